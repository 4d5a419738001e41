#include "core/playback/FramePlayer.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/app/Messages.h"
#include "core/data/AppError.h"

namespace honokaze {

FramePlayer::FramePlayer(GameState& state, MainView& view, const FrameFileReader& reader,
                         const PathRules& paths)
    : state_(state), view_(view), reader_(reader), paths_(paths) {}

bool FramePlayer::playFrameTick(const std::wstring& frameFile, int frameTotal) {
    FrameList& list = state_.frameList;
    // Lines past the most a sequence of frameTotal frames can use are counted, not kept.
    const auto keep = static_cast<std::size_t>(maxLines(frameTotal));
    appendLines(reader_.read(frameFile, keep, list.lastRead()), frameFile, frameTotal);
    if (list.empty()) {
        throw AppError(Messages::kEmptyFrameFile, frameFile);
    }
    list.setCurrentRow(0);

    view_.showPicture(shownPicture(frameFile));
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

void FramePlayer::appendLines(const std::shared_ptr<const FrameLines>& read,
                              const std::wstring& frameFile, int frameTotal) {
    if (const std::optional<TextEncoding> encoding = read->foreignEncoding()) {
        throw AppError(Messages::frameFileEncoding(*encoding), frameFile);
    }
    for (std::size_t line = 0; line < read->size(); ++line) {
        // Row numbers are 16-bit: the row past 32767 cannot be written.
        if (state_.listFill >= FrameList::kMaxRows) {
            throw AppError(Messages::tooManyFrameLines(frameTotal, maxLines(frameTotal)),
                           frameFile);
        }
        state_.frameList.write(state_.listFill, read, line);
        ++state_.listFill;
    }
    if (!read->empty()) {
        // An unreadable last line leaves empty text: it names no picture that is opened.
        state_.frameLine = read->line(read->size() - 1).value_or(std::wstring_view());
    }
}

std::wstring FramePlayer::shownPicture(const std::wstring& frameFile) const {
    const FrameList& list = state_.frameList;
    // Fewer rows than frames shown: the file became shorter while its sequence played.
    if (state_.frameNo >= list.size()) {
        throw AppError(Messages::frameFileShortened(state_.frameNo + 1), frameFile);
    }
    const FrameList::Row row = list.row(state_.frameNo);
    const std::optional<std::wstring_view> line = row.read.line(row.line);
    if (!line) {
        throw AppError(Messages::invalidFrameLine(static_cast<int>(row.line) + 1), frameFile);
    }
    return paths_.framePicture(*line);
}

}  // namespace honokaze
