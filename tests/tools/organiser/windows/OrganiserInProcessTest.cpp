// The organiser's window in the test's own process: what is dropped on it, and its controls at
// the screen's resolution (this suite runs at 96 and at 144 DPI).

#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "core/layout/Twips.h"
#include "tests/win32/support/MessagePump.h"
#include "tests/win32/support/TestInstallation.h"
#include "tools/make_installation/PacingPreset.h"
#include "tools/organiser/OrganiserTexts.h"
#include "tools/organiser/windows/OrganiserControlId.h"
#include "tools/organiser/windows/OrganiserControls.h"
#include "tools/organiser/windows/OrganiserWindow.h"
#include "win32/common/Dpi.h"
#include "win32/common/FittingFont.h"
#include "win32/common/JapaneseFont.h"

namespace honokaze::win32 {
namespace {

using testsupport::TestInstallation;
using Kind = OrganiserControls::Kind;

// What Explorer hands a window when one file or folder is dropped on it.
HDROP droppedPath(const std::wstring& path) {
    // A drop list ends each path with a null and the whole list with one more, hence the 2: a path
    // of 10 characters takes 12 * 2 = 24 bytes after the header.
    const std::size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
    // GHND fills the block with zeros, so both closing nulls are there without being written.
    const HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // The offset of the path from the start of the block; fWide tells the receiver that it is in
    // wide characters.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(),
                path.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    // The block is not freed here: by the shell's convention it belongs to the window that
    // receives WM_DROPFILES.
    return static_cast<HDROP>(memory);
}

std::wstring textOf(HWND control) {
    // Zeroed, so a control without text gives an empty string; a longer text is cut at 2047
    // characters.
    wchar_t text[2048] = {};
    GetWindowTextW(control, text, 2048);
    return text;
}

// The window lives on the test's own thread, so its posted messages are handled only while a test
// pumps. Sent messages run their handler before SendMessageW returns, which is why some tests
// check right after sending.
class OrganiserInProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A static local, so the control classes are registered once for the process, however many
        // tests run.
        static bool initialised = [] {
            INITCOMMONCONTROLSEX controls{
                sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
            return InitCommonControlsEx(&controls) != FALSE;
        }();
        ASSERT_TRUE(initialised);
        // The callback holds this fixture, so the window must not outlive it; TearDown destroys
        // the window first.
        window_ = std::make_unique<OrganiserWindow>(GetModuleHandleW(nullptr), tools_.folder(),
                                                    [this] { closed_ = true; });
        ASSERT_TRUE(window_->create());
        window_->show(SW_SHOWNOACTIVATE);
        pump();
    }

    void TearDown() override {
        // The pump afterwards clears what the destroyed window left in the queue, with window_
        // already null, which pump() allows for.
        window_.reset();
        pump();
    }

    void pump() {
        MSG message;
        // Empties the queue and returns without waiting for more.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // The window sees each message first; one that it has taken must not be dispatched a
            // second time.
            if (window_ != nullptr && window_->translateMessage(message)) {
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    bool pumpUntil(const std::function<bool()>& done) {
        // Pumps between looks at the condition, because a plain sleep would keep the window from
        // doing the work that is waited for.
        return testsupport::pumpUntil([this] { pump(); }, done, 60000, 10);
    }

    HWND control(int id) const { return window_->control(id); }
    bool enabled(int id) const { return IsWindowEnabled(control(id)) != FALSE; }

    TestInstallation tools_;  // where the window's program would lie: no poems there
    std::unique_ptr<OrganiserWindow> window_;
    bool closed_ = false;
};

TEST_F(OrganiserInProcessTest, AFolderDroppedOnTheWindowIsChecked) {
    TestInstallation deck;
    deck.writeWholeDeck();
    // The one error planted in an otherwise whole deck.
    deck.remove(deck.pictureFolder() + L"\\c5.bmp");
    SendMessageW(window_->hwnd(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(droppedPath(deck.folder())), 0);
    EXPECT_EQ(textOf(control(FolderEditId)), deck.folder());
    ASSERT_TRUE(pumpUntil([&] {
        // Rows are asked for as well, since an empty list would let the loop below pass without
        // testing anything.
        return enabled(CheckButtonId) && ListView_GetItemCount(control(ReportListId)) > 0;
    }));
    const HWND list = control(ReportListId);
    bool named = false;
    bool noteSeen = false;
    for (int item = 0; item < ListView_GetItemCount(list); ++item) {
        wchar_t file[512] = {};
        wchar_t problem[1024] = {};
        ListView_GetItemText(list, item, 0, file, 512);
        ListView_GetItemText(list, item, 1, problem, 1024);
        const bool note = std::wstring(problem).starts_with(L"注意: ");
        // Once a note has been seen every later row must be a note: error, note, error fails at
        // the third row.
        EXPECT_TRUE(note || !noteSeen) << "errors before notes: " << item;
        noteSeen = noteSeen || note;
        named = named || std::wstring(file) == L"50\\c5.bmp";
    }
    EXPECT_TRUE(named);
    EXPECT_FALSE(enabled(PlayButtonId));
}

TEST_F(OrganiserInProcessTest, AFileDroppedOnTheWindowIsThePoemsFile) {
    // The name is Japanese, so the path must come through the drop in wide characters.
    const std::wstring poems = tools_.folder() + L"\\自分の歌.txt";
    tools_.writeFile(poems, "001\tあ い う え お\r\n");
    SendMessageW(window_->hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(droppedPath(poems)), 0);
    EXPECT_EQ(textOf(control(PoemsEditId)), poems);
    EXPECT_EQ(textOf(control(FolderEditId)), L"");
    // Checked without pumping, straight after the drop's handler has returned.
    EXPECT_TRUE(enabled(MakeButtonId)) << "nothing started";
    EXPECT_EQ(ListView_GetItemCount(control(ReportListId)), 0);
}

TEST_F(OrganiserInProcessTest, ControlsStandInTheirPlacesAtTheScreensResolution) {
    const int dpi = Dpi::ofSystem();  // the one screen's
    ASSERT_EQ(window_->dpi(), dpi);
    RECT client{};
    GetClientRect(window_->hwnd(), &client);
    EXPECT_EQ(client.right, Twips::toPixels(OrganiserControls::kClientWidth, dpi));
    EXPECT_EQ(client.bottom, Twips::toPixels(OrganiserControls::kClientHeight, dpi));
    for (const OrganiserControls::Control& row : OrganiserControls::controls()) {
        // Adds the control's id to a failure, as the coordinates alone would not tell which
        // control is out of place.
        SCOPED_TRACE(row.id);
        RECT place{};
        GetWindowRect(control(row.id), &place);
        // GetWindowRect answers in screen coordinates. The rectangle is passed as two points, so
        // both corners are moved into the window's client area, where the table's places are
        // measured.
        MapWindowPoints(nullptr, window_->hwnd(), reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, Twips::toPixels(row.place.left, dpi));
        EXPECT_EQ(place.top, Twips::toPixels(row.place.top, dpi));
        // Width and height are compared as sizes, not through the right and bottom edges, because
        // rounding a sum can differ by a pixel from adding rounded parts.
        EXPECT_EQ(place.right - place.left, Twips::toPixels(row.place.width, dpi));
        if (row.kind != Kind::DropList) {  // a drop list's height is its list's, dropped
            EXPECT_EQ(place.bottom - place.top, Twips::toPixels(row.place.height, dpi));
        }
    }
}

TEST_F(OrganiserInProcessTest, EveryCaptionShowsWhole) {
    const int dpi = window_->dpi();
    // Measures with the font the control really uses. spare is the width in pixels that the
    // control needs besides its text, and area.right is the full client width because a client
    // area starts at 0.
    const auto fits = [&](int id, const std::wstring& text, int spare) {
        const HWND child = control(id);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
        // Leaves just this lambda when it fails; the loops go on to the next control.
        ASSERT_NE(font, nullptr);
        RECT area{};
        GetClientRect(child, &area);
        EXPECT_LE(FittingFont::textWidth(font, text) + spare, area.right)
            << ::testing::PrintToString(text);
    };
    for (const OrganiserControls::Control& row : OrganiserControls::controls()) {
        switch (row.kind) {
            case Kind::Label:
                fits(row.id, textOf(control(row.id)), 0);
                break;
            case Kind::PushButton:
                // 180 twips are an eighth of an inch: 12 pixels at 96 DPI, 18 at 144.
                fits(row.id, textOf(control(row.id)), Twips::toPixels(180, dpi));
                break;
            case Kind::CheckBox:
                // Room for the check mark and a gap of 120 twips, which is 8 pixels at 96 DPI and
                // 12 at 144.
                fits(row.id, textOf(control(row.id)),
                     GetSystemMetrics(SM_CXMENUCHECK) + Twips::toPixels(120, dpi));
                break;
            default:
                break;
        }
    }
    // Every pacing says all it says inside its list, beside the list's arrow.
    const HWND tempo = control(TempoListId);
    ASSERT_EQ(SendMessageW(tempo, CB_GETCOUNT, 0, 0),
              static_cast<LRESULT>(PacingPreset::names().size()));
    for (int item = 0; item < SendMessageW(tempo, CB_GETCOUNT, 0, 0); ++item) {
        wchar_t caption[512] = {};
        // CB_GETLBTEXT takes no buffer size, so the buffer has to be larger than the longest
        // caption.
        SendMessageW(tempo, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(caption));
        fits(TempoListId, caption, GetSystemMetrics(SM_CXVSCROLL) + Twips::toPixels(120, dpi));
    }
}

TEST_F(OrganiserInProcessTest, TheFacesAreTheInstalledJapaneseOnesWithoutVerticalOnes) {
    const HWND faces = control(FaceListId);
    const LRESULT count = SendMessageW(faces, CB_GETCOUNT, 0, 0);
    // Fatal, since with no faces the loop would pass without testing one.
    ASSERT_GT(count, 0);
    for (int item = 0; item < count; ++item) {
        wchar_t face[LF_FACESIZE] = {};
        SendMessageW(faces, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(face));
        // Windows lists the vertical variant of a font under its name with @ in front.
        EXPECT_NE(face[0], L'@') << ::testing::PrintToString(std::wstring(face));
        EXPECT_TRUE(JapaneseFont::isInstalled(face))
            << ::testing::PrintToString(std::wstring(face));
    }
    EXPECT_NE(SendMessageW(faces, CB_GETCURSEL, 0, 0), CB_ERR) << "a face is chosen";
}

}  // namespace
}  // namespace honokaze::win32
