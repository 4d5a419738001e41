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

// clang-format off
constexpr MainControls::Control kControls[] = {
    // id          kind           caption               place              font                   style             command             click          box                left                  must fit          typed
    {Image1Id,     K::Picture,    nullptr,              L::kPictureArea,   0,                     0,                {},                 nullptr,       {},                {},                   nullptr,          0},
    {Label2Id,     K::Label,      Captions::kLabel2,    L::kCountLabel,    L::kCountLabelFont,    0,                {},                 nullptr,       {},                T::CountLabelLeft,    Captions::kLabel2, 0},
    {Label1Id,     K::Label,      Captions::kLabel1,    L::kSpeedLabel,    L::kSpeedLabelFont,    0,                {},                 nullptr,       {},                T::SpeedLabelLeft,    Captions::kLabel1, 0},
    // The Tab key's order from here on.
    {cmdStartId,   K::PushButton, Captions::kCmdStart,  L::kStartButton,   L::kStartButtonFont,   0,                C::StartButton,     &G::start,     {},                T::StartButtonLeft,   nullptr,          0},
    {Text1Id,      K::Edit,       L"",                  L::kSpeedBox,      L::kSpeedBoxFont,      0,                {},                 nullptr,       TextBox::SpeedBox, T::SpeedBoxLeft,      nullptr,          0},
    {HScroll1Id,   K::Slider,     nullptr,              L::kSpeedSlider,   0,                     0,                {},                 nullptr,       {},                T::SpeedSliderLeft,   nullptr,          0},
    {cmdNextId,    K::PushButton, Captions::kCmdNext,   L::kNextButton,    L::kNextButtonFont,    BS_DEFPUSHBUTTON, C::NextButton,      &G::next,      {},                T::NextButtonLeft,    nullptr,          0},
    {cmdShuffleId, K::PushButton, Captions::kCmdShuffle, L::kShuffleButton, L::kShuffleButtonFont, 0,               C::ShuffleButton,   &G::shuffle,   {},                T::ShuffleButtonLeft, nullptr,          0},
    // The count's three digits must show whole, whatever face stands in.
    {Text2Id,      K::Edit,       L"",                  L::kCountBox,      L::kCountBoxFont,      0,                {},                 nullptr,       TextBox::CountBox, T::CountBoxLeft,      L"100",           L::kCountBoxMaxTyped},
    {cmdTestId,    K::PushButton, Captions::kCmdTest,   L::kTestButton,    L::kTestButtonFont,    0,                C::TestButton,      &G::test,      {},                T::TestButtonLeft,    nullptr,          0},
};

constexpr MainControls::MenuEntry kMenuEntries[] = {
    // menu        id            caption                 command              choose            shortcut
    {M::File,      0,            nullptr,                {},                  nullptr,          0},  // the menu opens with a rule
    {M::File,      mnuResetId,   Captions::kMnuReset,    C::ResetMenuEntry,   &G::reset,        0},
    {M::File,      0,            nullptr,                {},                  nullptr,          0},
    {M::File,      mnuExitId,    Captions::kMnuExit,     {},                  nullptr,          0},
    {M::Settings,  mnuViewId,    Captions::kMnuView,     {},                  nullptr,          0},
    {M::Game,      mnuStartId,   Captions::kMnuStart,    C::StartMenuEntry,   &G::start,        VK_F1},
    {M::Game,      mnuNextId,    Captions::kMnuNext,     C::NextMenuEntry,    &G::next,         VK_F2},
    {M::Game,      mnuShuffleId, Captions::kMnuShuffle,  C::ShuffleMenuEntry, &G::shuffle,      VK_F12},
    {M::Help,      mnuVarId,     Captions::kMnuVar,      {},                  nullptr,          0},
};
// clang-format on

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
    return L"";
}

const MainControls::Control* MainControls::control(int id) {
    return find(controls(), [id](const Control& c) { return c.id == id; });
}

const MainControls::Control* MainControls::control(TextBox box) {
    return find(controls(), [box](const Control& c) { return c.box == box; });
}

const MainControls::Control* MainControls::control(Command command) {
    return find(controls(), [command](const Control& c) { return c.command == command; });
}

const MainControls::MenuEntry* MainControls::menuEntry(int id) {
    return find(menuEntries(), [id](const MenuEntry& e) { return id != 0 && e.id == id; });
}

const MainControls::MenuEntry* MainControls::menuEntry(Command command) {
    return find(menuEntries(), [command](const MenuEntry& e) { return e.command == command; });
}

const MainControls::Control* MainControls::movedBy(DisplayLayout::Target target) {
    return find(controls(), [target](const Control& c) { return c.left == target; });
}

bool MainControls::takesFocus(const Control& control) {
    return control.kind == Kind::PushButton || control.kind == Kind::Edit ||
           control.kind == Kind::Slider;
}

}  // namespace honokaze::win32
