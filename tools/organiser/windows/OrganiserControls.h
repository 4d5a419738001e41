#pragma once

#include <span>

#include "core/layout/TwipsRect.h"

namespace honokaze::win32 {

// The organiser window's controls, each once: what it is, its caption and its place. Their order
// is the order of creation and of the Tab key.
struct OrganiserControls {
    enum class Kind {
        Label,
        PathEdit,
        NumberEdit,
        PushButton,
        DropList,
        CheckBox,
        Progress,
        Status,
        Report,
    };

    struct Control {
        int id;
        Kind kind;
        const wchar_t* caption;  // nullptr: none, or one made when the window is
        TwipsRect place;         // for a drop list, with its list dropped
    };

    static constexpr int kClientWidth = 11400;
    static constexpr int kClientHeight = 9210;
    static constexpr int kFontSize = 1125;  // hundredths of a point, as the program's dialogs
    // The report's columns, in twips, in the order of ReportRow's fields.
    static constexpr int kColumnWidths[] = {2550, 4800, 3300};

    static std::span<const Control> controls();
    static const Control* control(int id);
};

}  // namespace honokaze::win32
