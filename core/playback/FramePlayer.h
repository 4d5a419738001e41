#pragma once

#include <memory>
#include <string>

#include "core/app/GameState.h"
#include "core/app/MainView.h"
#include "core/data/FrameFileReader.h"
#include "core/data/PathRules.h"

namespace honokaze {

// One tick of a frame sequence, shared by card reading and the test.
class FramePlayer {
public:
    FramePlayer(GameState& state, MainView& view, const FrameFileReader& reader,
                const PathRules& paths);

    // Reads the whole frame file again, appends its lines to the frame list, shows the picture
    // of row frameNo and counts it. Returns true when this tick showed the sequence's
    // last frame; the sequence has then ended (counters 0, phase Ready, timer off).
    bool playFrameTick(const std::wstring& frameFile, int frameTotal);

    // How many lines a frame file may hold so that frameTotal copies fit into the frame list.
    static int maxLines(int frameTotal) { return FrameList::kMaxRows / frameTotal; }

private:
    void appendLines(const std::shared_ptr<const FrameLines>& read, const std::wstring& frameFile,
                     int frameTotal);
    // The picture path of row frameNo; throws AppError naming the frame file when the row is
    // missing or its line is not valid Shift-JIS.
    std::wstring shownPicture(const std::wstring& frameFile) const;

    GameState& state_;
    MainView& view_;
    const FrameFileReader& reader_;
    const PathRules& paths_;
};

}  // namespace honokaze
