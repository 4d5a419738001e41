#pragma once

#include <windows.h>

#include <optional>
#include <span>

#include "core/app/Command.h"
#include "core/app/GameController.h"
#include "core/app/TextBox.h"
#include "core/layout/AppliedLayout.h"
#include "core/layout/DisplayLayout.h"
#include "core/layout/TwipsRect.h"

namespace honokaze::win32 {

// The main window's child controls and menu entries, each once: what the window creates,
// what a click or a choice runs, which game command or box of the logic it is, and what a
// layout moves. The window keeps no other mapping of its own.
struct MainControls {
    enum class Kind { Picture, Label, PushButton, Edit, Slider };

    // One row names what it sets; what it leaves out has the default given here.
    struct Control {
        int id = 0;         // the form's name of the control (ControlId)
        TwipsRect place{};  // in the start-up layout, by the control's role (MainFormLayout)
        Kind kind = Kind::Label;
        const wchar_t* caption = nullptr;             // nullptr: none
        int fontSize = 0;                             // hundredths of a point; 0: no font
        DWORD style = 0;                              // beyond what the kind gives
        std::optional<Command> command{};             // the command whose availability it shows
        void (GameController::*onClick)() = nullptr;  // nullptr: clicks run nothing
        std::optional<TextBox> box{};                 // the box of the logic it is
        // The layout values that set its left edge, width and height; the others stay as in
        // `place`.
        std::optional<DisplayLayout::Target> left{};
        std::optional<DisplayLayout::Target> width{};
        std::optional<DisplayLayout::Target> height{};
        const wchar_t* mustFit = nullptr;  // text its font must show whole in its width
        int maxTyped = 0;                  // an edit's typing limit; 0: the control's own maximum
    };

    enum class Menu { File, Settings, Game, Help };

    struct MenuEntry {
        Menu menu = Menu::File;
        int id = 0;  // 0: a separator line
        const wchar_t* caption = nullptr;
        std::optional<Command> command{};
        void (GameController::*onChoose)() = nullptr;  // nullptr: the window's own entry
        UINT shortcut = 0;                             // a function key, or 0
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
    // The control whose left edge, width or height that layout value sets.
    static const Control* movedBy(DisplayLayout::Target target);
    // Where the control stands once the layouts applied so far have set their values.
    static TwipsRect place(const Control& control, const AppliedLayout& layout);

    // Whether the control stops at the Tab key.
    static bool takesFocus(const Control& control);
};

}  // namespace honokaze::win32
