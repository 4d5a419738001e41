#pragma once

#include <windows.h>

#include <optional>
#include <span>

#include "core/app/Command.h"
#include "core/app/GameController.h"
#include "core/app/TextBox.h"
#include "core/layout/DisplayLayout.h"
#include "core/layout/TwipsRect.h"

namespace honokaze::win32 {

// The main window's child controls and menu entries, each once: what the window creates,
// what a click or a choice runs, which game command or box of the logic it is, and what a
// layout moves. The window keeps no other mapping of its own.
struct MainControls {
    enum class Kind { Picture, Label, PushButton, Edit, Slider };

    struct Control {
        int id;
        Kind kind;
        const wchar_t* caption;                     // nullptr: none
        TwipsRect place;                            // in the start-up layout
        int fontSize;                               // hundredths of a point; 0: no font
        DWORD style;                                // beyond what the kind gives
        std::optional<Command> command;             // the command whose availability it shows
        void (GameController::*onClick)();          // nullptr: clicks run nothing
        std::optional<TextBox> box;                 // the box of the logic it is
        std::optional<DisplayLayout::Target> left;  // the layout value that sets its left edge
        const wchar_t* mustFit;  // text its font must show whole in its width, or nullptr
        int maxTyped;            // an edit's typing limit; 0: the control's own maximum
    };

    enum class Menu { File, Settings, Game, Help };

    struct MenuEntry {
        Menu menu;
        int id;  // 0: a separator line
        const wchar_t* caption;
        std::optional<Command> command;
        void (GameController::*onChoose)();  // nullptr: the window's own entry
        UINT shortcut;                       // a function key, or 0
    };

    // In the order of creation, which is the Tab key's order for the controls that take the
    // focus; the others come first.
    static std::span<const Control> controls();
    // In the order the menus show them.
    static std::span<const MenuEntry> menuEntries();
    static const wchar_t* menuCaption(Menu menu);

    static const Control* control(int id);
    static const Control* control(TextBox box);
    static const Control* control(Command command);
    static const MenuEntry* menuEntry(int id);
    static const MenuEntry* menuEntry(Command command);
    static const Control* movedBy(DisplayLayout::Target target);

    // Whether the control stops at the Tab key.
    static bool takesFocus(const Control& control);
};

}  // namespace honokaze::win32
