#include "playback/FramePlayer.h"

#include "app/Messages.h"
#include "data/AppError.h"

namespace honokaze {

FramePlayer::FramePlayer(GameState& state, MainView& view, const FrameFileReader& reader,
                         const PathRules& paths)
    : state_(state), view_(view), reader_(reader), paths_(paths) {}

bool FramePlayer::playFrameTick(const std::wstring& frameFile, int frameTotal) {
    FrameList& list = state_.frameList;
    for (std::wstring& line : reader_.readLines(frameFile)) {
        // Row numbers are 16-bit: the row past 32767 cannot be written.
        if (state_.listFill >= FrameList::kMaxRows) {
            throw AppError(Messages::tooManyFrameLines(frameTotal, maxLines(frameTotal)),
                           frameFile);
        }
        state_.frameLine = std::move(line);
        list.write(state_.listFill, paths_.framePicture(state_.frameLine));
        ++state_.listFill;
    }
    if (list.empty()) {
        throw AppError(Messages::kEmptyFrameFile, frameFile);
    }
    list.setCurrentRow(0);

    view_.showPicture(list.row(state_.frameNo));
    ++state_.frameNo;

    if (state_.frameNo == frameTotal) {
        state_.frameNo = 0;
        state_.listFill = 0;
        state_.phase = Phase::Ready;
        view_.setTimerEnabled(false);
        return true;
    }
    return false;
}

}  // namespace honokaze
