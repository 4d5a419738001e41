/*
 * Holds two constant tables, one of the child controls and one of the menu entries, and the
 * lookups over them. MainWindow walks the tables to create its controls, menus and shortcut keys,
 * then comes back with an id, a command, a text box or a layout target to find the row concerned.
 * The lookups return pointers into the tables, so callers neither free them nor see them expire,
 * and get nullptr where no row matches. Nothing here changes at run time; positions altered by a
 * layout are worked out from the row and the AppliedLayout passed in.
 */
#include "win32/app/MainControls.h"

#include <algorithm>

#include "core/layout/MainFormLayout.h"
#include "win32/app/ControlId.h"
#include "win32/common/Captions.h"

namespace honokaze::win32 {

namespace {

using L = MainFormLayout;
using K = MainControls::Kind;
using C = Command;
using T = DisplayLayout::Target;
using G = GameController;
using M = MainControls::Menu;

// Row order matters beyond creation: MainWindow gives the first focus to the first enabled row
// that takes it, and when a focused button is disabled it searches onwards from that row, wrapping
// round at the end. A button and its menu entry carry different commands, such as StartButton and
// StartMenuEntry, so each is enabled on its own although both run the same GameController method.
constexpr MainControls::Control kControls[] = {
    {.id = Image1Id,
     .place = L::kPictureArea,
     .kind = K::Picture,
     .width = T::PictureWidth,
     .height = T::PictureHeight},
    {.id = Label2Id,
     .place = L::kCountLabel,
     .kind = K::Label,
     .caption = Captions::kLabel2,
     .fontSize = L::kCountLabelFont,
     .left = T::CountLabelLeft,
     .mustFit = Captions::kLabel2},
    {.id = Label1Id,
     .place = L::kSpeedLabel,
     .kind = K::Label,
     .caption = Captions::kLabel1,
     .fontSize = L::kSpeedLabelFont,
     .left = T::SpeedLabelLeft},
    // The Tab key's order from here on.
    {.id = cmdStartId,
     .place = L::kStartButton,
     .kind = K::PushButton,
     .caption = Captions::kCmdStart,
     .fontSize = L::kStartButtonFont,
     .command = C::StartButton,
     .onClick = &G::start,
     .left = T::StartButtonLeft},
    {.id = Text1Id,
     .place = L::kSpeedBox,
     .kind = K::Edit,
     .caption = L"",
     .fontSize = L::kSpeedBoxFont,
     .box = TextBox::SpeedBox,
     .left = T::SpeedBoxLeft},
    {.id = HScroll1Id, .place = L::kSpeedSlider, .kind = K::Slider, .left = T::SpeedSliderLeft},
    {.id = cmdNextId,
     .place = L::kNextButton,
     .kind = K::PushButton,
     .caption = Captions::kCmdNext,
     .fontSize = L::kNextButtonFont,
     .style = BS_DEFPUSHBUTTON,
     .command = C::NextButton,
     .onClick = &G::next,
     .left = T::NextButtonLeft},
    {.id = cmdShuffleId,
     .place = L::kShuffleButton,
     .kind = K::PushButton,
     .caption = Captions::kCmdShuffle,
     .fontSize = L::kShuffleButtonFont,
     .command = C::ShuffleButton,
     .onClick = &G::shuffle,
     .left = T::ShuffleButtonLeft},
    // The count's three digits must show whole, whatever face stands in.
    {.id = Text2Id,
     .place = L::kCountBox,
     .kind = K::Edit,
     .caption = L"",
     .fontSize = L::kCountBoxFont,
     .box = TextBox::CountBox,
     .left = T::CountBoxLeft,
     .mustFit = L"100",
     .maxTyped = L::kCountBoxMaxTyped},
    {.id = cmdTestId,
     .place = L::kTestButton,
     .kind = K::PushButton,
     .caption = Captions::kCmdTest,
     .fontSize = L::kTestButtonFont,
     .command = C::TestButton,
     .onClick = &G::test,
     .left = T::TestButtonLeft},
};

// MainWindow::buildMenu goes through the table once for each menu and takes only that menu's rows,
// so order counts only within a menu. A row without an id becomes a separator. A row with an id
// but no onChoose has to be handled by its id in MainWindow::onMenuCommand, or choosing it does
// nothing.
constexpr MainControls::MenuEntry kMenuEntries[] = {
    {.menu = M::File},  // the menu opens with a rule
    {.menu = M::File,
     .id = mnuResetId,
     .caption = Captions::kMnuReset,
     .command = C::ResetMenuEntry,
     .onChoose = &G::reset},
    {.menu = M::File},
    {.menu = M::File, .id = mnuExitId, .caption = Captions::kMnuExit},
    {.menu = M::Settings, .id = mnuViewId, .caption = Captions::kMnuView},
    {.menu = M::Game,
     .id = mnuStartId,
     .caption = Captions::kMnuStart,
     .command = C::StartMenuEntry,
     .onChoose = &G::start,
     .shortcut = VK_F1},
    {.menu = M::Game,
     .id = mnuNextId,
     .caption = Captions::kMnuNext,
     .command = C::NextMenuEntry,
     .onChoose = &G::next,
     .shortcut = VK_F2},
    {.menu = M::Game,
     .id = mnuShuffleId,
     .caption = Captions::kMnuShuffle,
     .command = C::ShuffleMenuEntry,
     .onChoose = &G::shuffle,
     .shortcut = VK_F12},
    {.menu = M::Help, .id = mnuVarId, .caption = Captions::kMnuVar},
};

// The first match wins, so a key shared by two rows would hide the later one.
template <typename Row, typename Match>
const Row* find(std::span<const Row> rows, Match match) {
    const auto found = std::find_if(rows.begin(), rows.end(), match);
    return found != rows.end() ? &*found : nullptr;
}

}  // namespace

std::span<const MainControls::Control> MainControls::controls() {
    return kControls;
}

std::span<const MainControls::MenuEntry> MainControls::menuEntries() {
    return kMenuEntries;
}

const wchar_t* MainControls::menuCaption(Menu menu) {
    switch (menu) {
        case Menu::File:
            return Captions::kMnuFile;
        case Menu::Settings:
            return Captions::kMnuEdit;
        case Menu::Game:
            return Captions::kMnuControl;
        case Menu::Help:
            return Captions::kMnuHelp;
    }
    // Reached only by a value outside the cases above; a Menu added without a case would get an
    // empty caption.
    return L"";
}

const MainControls::Control* MainControls::control(int id) {
    return find(controls(), [id](const Control& c) { return c.id == id; });
}

// Rows that leave box out hold an empty optional, which equals no TextBox, so they cannot match by
// accident. The lookups by command and by layout target rely on the same rule.
const MainControls::Control* MainControls::control(TextBox box) {
    return find(controls(), [box](const Control& c) { return c.box == box; });
}

// A command that belongs to a menu entry gives nullptr here, on which MainWindow::enable goes on
// to ask menuEntry.
const MainControls::Control* MainControls::control(Command command) {
    return find(controls(), [command](const Control& c) { return c.command == command; });
}

// Separators share the id 0, so 0 is refused; otherwise it would find the first separator, and
// MainWindow::onCommand would treat it as a chosen entry.
const MainControls::MenuEntry* MainControls::menuEntry(int id) {
    return find(menuEntries(), [id](const MenuEntry& e) { return id != 0 && e.id == id; });
}

const MainControls::MenuEntry* MainControls::menuEntry(Command command) {
    return find(menuEntries(), [command](const MenuEntry& e) { return e.command == command; });
}

// One control may answer to several targets: PictureWidth and PictureHeight both lead to the
// picture's row. WindowWidth and WindowHeight are in no row and give nullptr.
const MainControls::Control* MainControls::movedBy(DisplayLayout::Target target) {
    return find(controls(), [target](const Control& c) {
        return c.left == target || c.width == target || c.height == target;
    });
}

// The top edge is always the row's own, as no target replaces it. For the picture, width and
// height come from the layout while left and top stay at kPictureArea; a label with only a left
// target keeps its start-up size.
TwipsRect MainControls::place(const Control& control, const AppliedLayout& layout) {
    TwipsRect place = control.place;
    place.left = control.left ? layout[*control.left] : place.left;
    place.width = control.width ? layout[*control.width] : place.width;
    place.height = control.height ? layout[*control.height] : place.height;
    return place;
}

// These are the kinds that MainWindow's styleOf gives WS_TABSTOP. The two must agree, or the focus
// could be moved to a control that the Tab key passes over.
bool MainControls::takesFocus(const Control& control) {
    return control.kind == Kind::PushButton || control.kind == Kind::Edit ||
           control.kind == Kind::Slider;
}

}  // namespace honokaze::win32
