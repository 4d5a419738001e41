/*
 * Turns the organiser window's input into one background job at a time and shows what the job
 * found. Messages reach handleMessage, whose handlers read the controls and pass a closure to
 * startJob. The worker fills result_ and posts kJobDoneMessage, and onJobDone joins it before
 * reading that result. Controls are touched on the window's thread only, so closures carry copies
 * of the text they need, and cancelRequested_ is the atomic flag by which the window stops a make.
 * updateControls derives what is enabled from busy_, making_, cancelRequested_ and checkedFolder_,
 * so it has to run after these change.
 */
#include "tools/organiser/windows/OrganiserWindow.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <utility>

#include "core/data/PathRules.h"
#include "core/layout/Twips.h"
#include "native/Utf8.h"
#include "resource.h"
#include "tools/check_installation/CheckerTexts.h"
#include "tools/check_installation/InstallationChecker.h"
#include "tools/check_installation/windows/Win32InstallationAccess.h"
#include "tools/make_installation/InstallationRun.h"
#include "tools/make_installation/MakerTexts.h"
#include "tools/make_installation/windows/GdiGlyphSource.h"
#include "tools/organiser/OrganiserTexts.h"
#include "tools/organiser/PictureSizeEntry.h"
#include "tools/organiser/ReportRows.h"
#include "tools/organiser/windows/FileDialogs.h"
#include "tools/organiser/windows/OrganiserControlId.h"
#include "tools/organiser/windows/OrganiserControls.h"
#include "win32/common/ChildControl.h"
#include "win32/common/Dpi.h"
#include "win32/common/JapaneseFont.h"
#include "win32/common/SystemError.h"

namespace honokaze::win32 {

namespace {

// There is no sizing border and no maximize box, because the controls have fixed places and
// nothing lays them out again for another size.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;

// What the worker thread posts to the window.
constexpr UINT kCardsDoneMessage = WM_APP + 1;  // wParam: cards done, lParam: of how many
// Carries no parameters: the result waits in result_, which the window reads after joining the
// thread.
constexpr UINT kJobDoneMessage = WM_APP + 2;

constexpr const wchar_t* kPoemsFile = L"poems.txt";

using Kind = OrganiserControls::Kind;

struct KindStyle {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

// SS_NOPREFIX keeps an ampersand in a path or caption as a character instead of an underline.
// Labels stay on one line, while the status text wraps. ES_NUMBER limits typing only, and other
// text can still be pasted, so request() reads the sizes through PictureSizeEntry all the same.
// LVS_NOSORTHEADER suits a report whose rows must stay in the order of reportDetails_.
KindStyle styleOf(Kind kind) {
    switch (kind) {
        case Kind::Label:
            return {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
        case Kind::PathEdit:
            return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case Kind::NumberEdit:
            return {L"EDIT", ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case Kind::PushButton:
            return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
        case Kind::DropList:
            return {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
        case Kind::CheckBox:
            return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
        case Kind::Progress:
            return {PROGRESS_CLASSW, 0, 0};
        case Kind::Status:
            return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
        case Kind::Report:
            return {WC_LISTVIEWW,
                    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_TABSTOP,
                    WS_EX_CLIENTEDGE};
    }
    // Reached only by a value outside the enumeration, since each named kind returns above.
    return {L"STATIC", 0, 0};
}

// The pixels label's text is made at run time, so it cannot stand in the constant table. Other
// rows without a caption get an empty one.
std::wstring captionOf(const OrganiserControls::Control& row) {
    if (row.id == PixelsLabelId) {
        return OrganiserTexts::pixels();
    }
    return row.caption != nullptr ? row.caption : L"";
}

// The outer size of a window whose client area has the organiser's size at a DPI.
SIZE outerSize(int dpi) {
    // A twip is 1/1440 inch, so at 96 DPI the client area is 11400 * 96 / 1440 = 760 by 9210 * 96
    // / 1440 = 614 pixels. The caption and borders are added to that.
    const RECT client{0, 0, Twips::toPixels(OrganiserControls::kClientWidth, dpi),
                      Twips::toPixels(OrganiserControls::kClientHeight, dpi)};
    const RECT outer = Dpi::outerRect(client, kWindowStyle, false, kWindowExStyle, dpi);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so it must be ruled out first
// or a missing path would count as a folder.
bool isFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring widened(const char* text) {
    return Utf8::wideOf(text != nullptr ? text : "");
}

// A path without the separators typed after it ("C:\karuta\" is "C:\karuta"), but a drive's root
// as it is.
std::wstring trimmed(std::wstring path) {
    // The size test keeps a lone separator, and the second test stops at a drive's root. "C:\\"
    // with two separators has four characters, loses one, and stays as "C:\" with three, because
    // "C:" alone would mean the current folder of that drive.
    while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/') &&
           !(path.size() == 3 && path[1] == L':')) {
        path.pop_back();
    }
    return path;
}

// Adds a separator only where the folder has none at its end: "C:\tools" and "C:\tools\" both give
// "C:\tools\poems.txt".
std::wstring joined(const std::wstring& folder, const wchar_t* name) {
    const bool endsInSeparator =
        !folder.empty() && (folder.back() == L'\\' || folder.back() == L'/');
    return folder + (endsInSeparator ? L"" : L"\\") + name;
}

// A path the maker names ("50/あ.bmp") as Windows shows it.
std::wstring shownPath(const std::string& path) {
    std::wstring shown = Utf8::wideOf(path);
    std::replace(shown.begin(), shown.end(), L'/', L'\\');
    return shown;
}

// One file in the way, for the question: the organiser's own files are what it is about; any
// other reason (changed since it was made, a folder in a file's place) is told.
std::wstring lineOf(const InstallationOutcome::InTheWay& inTheWay) {
    if (inTheWay.reason == InstallationOutcome::InTheWay::Reason::NotMade) {
        return shownPath(inTheWay.path);
    }
    return shownPath(inTheWay.path) + L"（" +
           Utf8::wideOf(MakerTexts::inTheWay(inTheWay.reason).japanese) + L"）";
}

// Tells the window of the maker's progress, and answers its question with the Cancel button's.
class WindowProgress final : public MakeProgress {
public:
    // Lives on the worker's stack for one make. It refers to the window object's own flag, which
    // stays valid because the destructor joins the worker before the members go.
    WindowProgress(HWND window, const std::atomic<bool>& cancel)
        : window_(window), cancel_(cancel) {}

    // Posts rather than sends, so the worker never waits for the window's thread. A sent message
    // would deadlock with a join, where that thread is itself waiting for the worker.
    void cardsDone(int done, int total) override {
        PostMessageW(window_, kCardsDoneMessage, static_cast<WPARAM>(done), total);
    }
    bool cancelRequested() const override { return cancel_.load(); }

private:
    HWND window_;
    const std::atomic<bool>& cancel_;
};

// Runs on the worker thread, after a make or for a check alone. It makes its own access object and
// shares nothing with the window.
CheckReport checked(const std::wstring& folder) {
    const Win32InstallationAccess access;
    return InstallationChecker(access.access(), folder).check();
}

}  // namespace

OrganiserWindow::OrganiserWindow(HINSTANCE instance, std::wstring toolsFolder,
                                 std::function<void()> onClosed)
    : instance_(instance),
      toolsFolder_(std::move(toolsFolder)),
      onClosed_(std::move(onClosed)),
      tempos_(TempoChoices::all()) {}

OrganiserWindow::~OrganiserWindow() {
    // The order matters. The flag lets a running make stop early, and the join must come before
    // the members are destroyed, since the worker writes result_ and reads cancelRequested_.
    // Destroying a std::thread that is still joinable would end the program.
    cancelRequested_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

bool OrganiserWindow::create() {
    registerClass(instance_, kClassName, IDI_HONOKAZE);
    // The window does not exist yet, so the system's DPI serves for its first size. onCreate runs
    // inside the creation call and replaces it with the window's own DPI.
    dpi_ = Dpi::ofSystem();
    createTopLevel(instance_, kClassName, OrganiserTexts::kTitle, kWindowStyle, kWindowExStyle,
                   nullptr, Twips::toPixels(OrganiserControls::kClientWidth, dpi_),
                   Twips::toPixels(OrganiserControls::kClientHeight, dpi_), nullptr, dpi_);
    return window_ != nullptr;
}

void OrganiserWindow::show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(control(MakeButtonId));
}

bool OrganiserWindow::translateMessage(MSG& message) {
    // Takes only messages for this window or its children. False leaves the message to the
    // caller's loop for the usual translation and dispatch.
    if (window_ == nullptr || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) {
        return false;
    }
    return IsDialogMessageW(window_, &message) != FALSE;
}

LRESULT OrganiserWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // A result of -1 to WM_CREATE makes Windows abandon the window, so one without its
            // controls never appears.
            return onCreate() ? 0 : -1;
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            // Item changes also arrive when a row loses its selection, so the handler asks the
            // list what is selected now instead of reading the notification.
            if (header.idFrom == static_cast<UINT_PTR>(ReportListId) &&
                header.code == LVN_ITEMCHANGED) {
                onReportSelection();
            }
            return 0;
        }
        case kCardsDoneMessage:
            onCardsDone(static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case kJobDoneMessage:
            onJobDone();
            return 0;
        case WM_DROPFILES:
            onDropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_DPICHANGED:
            onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        // IsDialogMessageW asks this when Enter is pressed. Naming the focused button as the
        // default makes Enter press it.
        case DM_GETDEFID: {
            // Enter presses the push button that has the focus, and no other.
            const int focused = GetDlgCtrlID(GetFocus());
            const OrganiserControls::Control* row = OrganiserControls::control(focused);
            if (row != nullptr && row->kind == Kind::PushButton) {
                return MAKELRESULT(focused, DC_HASDEFID);
            }
            return 0;
        }
        case WM_CLOSE:
            onClose();
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

bool OrganiserWindow::onCreate() {
    // The DPI comes first because createControls and applyDpi both scale by it. updateControls
    // comes last because it reads the folder box and sets the state of controls that must exist by
    // then.
    dpi_ = Dpi::ofWindow(window_);
    createControls();
    applyDpi();
    fillChoices();
    updateControls();
    return control(ReportListId) != nullptr;
}

void OrganiserWindow::createControls() {
    for (const OrganiserControls::Control& row : OrganiserControls::controls()) {
        const KindStyle kind = styleOf(row.kind);
        ChildControl::create(window_, instance_, kind.className, captionOf(row).c_str(), kind.style,
                             kind.exStyle, row.id, row.place, dpi_, nullptr);
    }
    const HWND report = control(ReportListId);
    ListView_SetExtendedListViewStyle(report,
                                      LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_DOUBLEBUFFER);
    const wchar_t* columns[] = {OrganiserTexts::kFileColumn, OrganiserTexts::kProblemColumn,
                                OrganiserTexts::kUsedInColumn};
    // The column's number also indexes kColumnWidths, so the headings here and the widths there
    // must agree in count and order.
    for (int column = 0; column < static_cast<int>(std::size(columns)); ++column) {
        LVCOLUMNW item{};
        item.mask = LVCF_TEXT | LVCF_WIDTH;
        item.pszText = const_cast<wchar_t*>(columns[column]);
        item.cx = Twips::toPixels(OrganiserControls::kColumnWidths[column], dpi_);
        ListView_InsertColumn(report, column, &item);
    }
    SendMessageW(control(ProgressId), PBM_SETRANGE32, 0, 100);
}

// Used at creation and after each change of DPI. It scales again from the twips in the table and
// not from the present pixels, so rounding does not build up as the window moves between monitors.
void OrganiserWindow::applyDpi() {
    font_ =
        JapaneseFont::create(JapaneseFont::chooseFace(), OrganiserControls::kFontSize, dpi_, false);
    for (const OrganiserControls::Control& row : OrganiserControls::controls()) {
        const HWND child = control(row.id);
        SetWindowPos(child, nullptr, Twips::toPixels(row.place.left, dpi_),
                     Twips::toPixels(row.place.top, dpi_), Twips::toPixels(row.place.width, dpi_),
                     Twips::toPixels(row.place.height, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
    }
    for (int column = 0; column < static_cast<int>(std::size(OrganiserControls::kColumnWidths));
         ++column) {
        ListView_SetColumnWidth(control(ReportListId), column,
                                Twips::toPixels(OrganiserControls::kColumnWidths[column], dpi_));
    }
    const SIZE size = outerSize(dpi_);
    SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OrganiserWindow::fillChoices() {
    const std::wstring poems = joined(toolsFolder_, kPoemsFile);
    // A missing file leaves the box empty, and request() then asks for one when a make is started.
    if (GetFileAttributesW(poems.c_str()) != INVALID_FILE_ATTRIBUTES) {
        setText(PoemsEditId, poems);
    }
    const InstallationRequest defaults;
    const HWND tempo = control(TempoListId);
    // The list has no sorting style, so each caption's position equals its index in tempos_.
    // request() relies on this to turn the selection back into a name.
    for (std::size_t at = 0; at < tempos_.size(); ++at) {
        SendMessageW(tempo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(tempos_[at].caption.c_str()));
        if (tempos_[at].name == defaults.tempo) {
            SendMessageW(tempo, CB_SETCURSEL, at, 0);
        }
    }
    const HWND faces = control(FaceListId);
    for (const std::wstring& face : JapaneseFont::installedFaces()) {
        SendMessageW(faces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
    }
    // The maker's own first choice, where one of its faces is installed.
    for (const wchar_t* face : GdiGlyphSource::kDefaultFaces) {
        // A start of -1 searches the whole list. The loop stops at the first match, so the order
        // of kDefaultFaces is the order of preference.
        const LRESULT at = SendMessageW(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(face));
        if (at != CB_ERR) {
            SendMessageW(faces, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
            break;
        }
    }
    // Else the first Japanese face there is: a Windows without the Japanese supplemental fonts
    // has none of the maker's, but Gothic ones.
    if (SendMessageW(faces, CB_GETCURSEL, 0, 0) == CB_ERR) {
        // With no faces at all the list is empty and this selects nothing. The face then reads as
        // empty text, which request() reports.
        SendMessageW(faces, CB_SETCURSEL, 0, 0);
    }
    setText(WidthEditId, std::to_wstring(defaults.size.width));
    setText(HeightEditId, std::to_wstring(defaults.size.height));
    SendMessageW(
        control(HeldEndCheckId), BM_SETCHECK,
        defaults.heldEnd == InstallationMaker::HeldEnd::WholePoem ? BST_CHECKED : BST_UNCHECKED, 0);
}

void OrganiserWindow::onCommand(int id, int code) {
    // Comes before the busy test because it starts nothing. Text set by the program raises
    // EN_CHANGE as well, so a browsed or dropped folder updates the Play button too.
    if (id == FolderEditId && code == EN_CHANGE) {
        updateControls();  // a folder other than the one checked is not to be played
        return;
    }
    // While a job runs only Cancel gets through. This keeps startJob from being entered twice,
    // which would assign over a running thread.
    if (code != BN_CLICKED || (busy_ && id != CancelButtonId)) {
        return;
    }
    switch (id) {
        case PoemsBrowseId:
            onBrowsePoems();
            break;
        case FolderBrowseId:
            onBrowseFolder();
            break;
        case MakeButtonId:
            onMake(false);
            break;
        case CancelButtonId:
            onCancel();
            break;
        case CheckButtonId:
            onCheck();
            break;
        case PlayButtonId:
            onPlay();
            break;
        default:
            break;
    }
}

void OrganiserWindow::onBrowsePoems() {
    try {
        if (const std::optional<std::wstring> chosen =
                FileDialogs::choosePoems(window_, text(PoemsEditId))) {
            setText(PoemsEditId, *chosen);
        }
    } catch (const FileDialogs::DialogError& error) {
        showError(OrganiserTexts::dialogFailed(SystemError::describe(error.result)));
    }
}

void OrganiserWindow::onBrowseFolder() {
    try {
        if (const std::optional<std::wstring> chosen =
                FileDialogs::chooseFolder(window_, text(FolderEditId))) {
            setText(FolderEditId, *chosen);
        }
    } catch (const FileDialogs::DialogError& error) {
        showError(OrganiserTexts::dialogFailed(SystemError::describe(error.result)));
    }
}

// Reads the controls into a request, or shows one message for the first thing wrong and returns
// nothing. The order of the tests is poems, folder, face, then size, so a window with neither
// poems nor folder speaks of the poems only.
std::optional<InstallationRequest> OrganiserWindow::request(bool overwrite) const {
    const std::wstring poems = text(PoemsEditId);
    const std::wstring folder = trimmed(text(FolderEditId));
    const LRESULT tempo = SendMessageW(control(TempoListId), CB_GETCURSEL, 0, 0);
    const std::wstring face = text(FaceListId);
    const std::optional<PictureSize> size =
        PictureSizeEntry::read(text(WidthEditId), text(HeightEditId));
    if (poems.empty()) {
        showError(OrganiserTexts::kNoPoems);
        return std::nullopt;
    }
    if (folder.empty()) {
        showError(OrganiserTexts::kNoFolder);
        return std::nullopt;
    }
    if (face.empty()) {
        showError(OrganiserTexts::kNoFace);
        return std::nullopt;
    }
    if (!size) {
        showError(OrganiserTexts::badSize(PictureSize::kMinimumSide, PictureSize::kMaximumSide,
                                          PictureSize::kMaximumPixels));
        return std::nullopt;
    }
    InstallationRequest made;
    made.poems = Utf8::ofWide(poems);
    made.out = Utf8::ofWide(folder);
    made.font = Utf8::ofWide(face);
    made.size = *size;
    // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected. The request then keeps its
    // default tempo.
    if (tempo >= 0 && static_cast<std::size_t>(tempo) < tempos_.size()) {
        made.tempo = tempos_[static_cast<std::size_t>(tempo)].name;
    }
    made.heldEnd = SendMessageW(control(HeldEndCheckId), BM_GETCHECK, 0, 0) == BST_CHECKED
                       ? InstallationMaker::HeldEnd::WholePoem
                       : InstallationMaker::HeldEnd::LastKana;
    made.overwrite = overwrite;
    made.toolsFolder = Utf8::ofWide(toolsFolder_);
    return made;
}

void OrganiserWindow::onMake(bool overwrite) {
    const std::optional<InstallationRequest> made = request(overwrite);
    if (!made) {
        return;
    }
    const std::wstring folder = trimmed(text(FolderEditId));
    clearReport();
    SendMessageW(control(ProgressId), PBM_SETPOS, 0, 0);
    setStatus(OrganiserTexts::making(0, 100));
    const HWND window = window_;
    // The request and the folder are captured by value, because the worker must not read the
    // controls. Only a make that was written is checked afterwards, so after a cancelled, refused
    // or failed one the report stays empty.
    startJob(true, [made = *made, folder, window, this](JobResult& result) {
        WindowProgress progress(window, cancelRequested_);
        result.made = InstallationRun::run(made, GdiGlyphSource::choice(), progress);
        if (result.made->status == InstallationOutcome::Status::Written) {
            result.report = checked(folder);
        }
    });
}

void OrganiserWindow::onCancel() {
    if (!making_) {
        return;
    }
    // Only raises the flag. The worker sees it when it next asks the progress object, and the
    // controls come back once onJobDone runs.
    cancelRequested_ = true;
    setStatus(OrganiserTexts::kCancelling);
    EnableWindow(control(CancelButtonId), FALSE);
}

void OrganiserWindow::onCheck() {
    const std::wstring folder = trimmed(text(FolderEditId));
    if (folder.empty()) {
        showError(OrganiserTexts::kNoFolder);
        return;
    }
    clearReport();
    setStatus(OrganiserTexts::checking(folder));
    // Passes false for making, so Cancel stays off: a check does not look at the flag.
    startJob(false, [folder](JobResult& result) { result.report = checked(folder); });
}

void OrganiserWindow::onPlay() {
    // The program finds its data beside itself: the copy in the folder, started there.
    const std::wstring folder = trimmed(text(FolderEditId));
    const std::wstring program = PathRules(folder).programFile();
    // The quotes keep a path with spaces as one argument. The string is not const because
    // CreateProcessW may write into the command line.
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &started)) {
        showError(OrganiserTexts::cannotPlay(program, SystemError::describe(GetLastError())));
        return;
    }
    // These close the two handles on return. The started program goes on running without them.
    const unique_handle process(started.hProcess);
    const unique_handle thread(started.hThread);
}

// Must be called on the window's thread with no worker left to join, because assigning to a
// joinable std::thread ends the program. onJobDone joins before it leads to another job.
void OrganiserWindow::startJob(bool making, std::function<void(JobResult&)> work) {
    result_ = JobResult{};
    cancelRequested_ = false;
    busy_ = true;
    making_ = making;
    checkedFolder_.clear();
    // The keyboard stays with the window while its controls are off, and comes back after.
    const HWND focus = GetFocus();
    focusBeforeJob_ = focus != nullptr && IsChild(window_, focus) ? focus : control(MakeButtonId);
    updateControls();
    if (GetActiveWindow() == window_) {
        // Comes after updateControls, which has just switched Cancel on for a make. A check has no
        // Cancel, so the window itself holds the keyboard.
        SetFocus(making ? control(CancelButtonId) : window_);
    }
    const HWND window = window_;
    worker_ = std::thread([this, window, work = std::move(work)] {
        // An exception leaving a thread's function would end the program, so it becomes text in
        // the result. The message is posted last, in either case, or the window would stay busy.
        try {
            work(result_);
        } catch (const std::exception& error) {
            result_.failure = widened(error.what());
        } catch (...) {
            result_.failure = L"?";
        }
        PostMessageW(window, kJobDoneMessage, 0, 0);
    });
}

void OrganiserWindow::onCardsDone(int done, int total) {
    // Progress posted before the worker saw the flag can still arrive after Cancel, and must not
    // overwrite the cancelling text.
    if (!busy_ || cancelRequested_) {
        return;
    }
    SendMessageW(control(ProgressId), PBM_SETRANGE32, 0, total);
    SendMessageW(control(ProgressId), PBM_SETPOS, static_cast<WPARAM>(done), 0);
    setStatus(OrganiserTexts::making(done, total));
}

void OrganiserWindow::onJobDone() {
    if (worker_.joinable()) {
        // The join makes the worker's writes to result_ visible here. It is short, since posting
        // this message was the thread's last step.
        worker_.join();
    }
    busy_ = false;
    making_ = false;
    if (closeWhenDone_) {
        // Destroying the window runs onClosed_, so nothing of this object is used after it.
        DestroyWindow(window_);
        return;
    }
    // Everything the job found is shown before the controls come back, so that whoever sees
    // them on sees it too; a message that asks or tells comes last.
    const JobResult result = std::move(result_);
    if (result.failure.empty()) {
        if (result.report) {
            showReport(*result.report, trimmed(text(FolderEditId)));
        }
        if (result.made) {
            showMade(*result.made);
        }
    } else {
        setStatus(OrganiserTexts::kReady);
    }
    updateControls();
    // Focus goes back only after updateControls, since a disabled control cannot take it. It is
    // left alone if the user has moved to another control, such as the report, or to another
    // window.
    const HWND focus = GetFocus();
    if (GetActiveWindow() == window_ &&
        (focus == window_ || focus == control(CancelButtonId) || focus == nullptr)) {
        SetFocus(focusBeforeJob_);
    }
    if (!result.failure.empty()) {
        showError(OrganiserTexts::unexpected(result.failure));
    } else if (result.made) {
        answerMade(*result.made);
    }
}

void OrganiserWindow::showMade(const InstallationOutcome& outcome) {
    const bool written = outcome.status == InstallationOutcome::Status::Written;
    SendMessageW(control(ProgressId), PBM_SETPOS, written ? 100 : 0, 0);
    switch (outcome.status) {
        case InstallationOutcome::Status::Written:
            // The report was shown first and left its verdict in the status line. The maker's
            // message goes above that text, so reversing the two calls would lose it.
            setStatus(Utf8::wideOf(outcome.message.in(Language::Japanese)) + L"\n" +
                      text(StatusLabelId));
            break;
        case InstallationOutcome::Status::Cancelled:
        case InstallationOutcome::Status::Refused:
            setStatus(OrganiserTexts::kCancelled);
            break;
        case InstallationOutcome::Status::Failed:
            setStatus(OrganiserTexts::kReady);
            break;
    }
}

void OrganiserWindow::answerMade(const InstallationOutcome& outcome) {
    if (outcome.status == InstallationOutcome::Status::Failed) {
        showError(OrganiserTexts::makeFailed(Utf8::wideOf(outcome.message.in(Language::Japanese))));
        return;
    }
    // Written and cancelled makes need no answer, as the status line has told of them already.
    if (outcome.status != InstallationOutcome::Status::Refused) {
        return;
    }
    std::vector<std::wstring> paths;
    for (const InstallationOutcome::InTheWay& inTheWay : outcome.refused) {
        paths.push_back(lineOf(inTheWay));
    }
    const std::wstring question = OrganiserTexts::refused(trimmed(text(FolderEditId)), paths);
    // No is the default button, so a hasty Enter does not overwrite. Yes reads the controls again
    // through request(), this time with overwrite set.
    if (MessageBoxW(window_, question.c_str(), OrganiserTexts::kTitle,
                    MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING) == IDYES) {
        onMake(true);
    }
}

void OrganiserWindow::showReport(const CheckReport& report, const std::wstring& folder) {
    clearReport();
    const HWND list = control(ReportListId);
    const CheckerTexts texts(Language::Japanese);
    const std::vector<ReportRow> rows = ReportRows::of(report, texts);
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const ReportRow& row = rows[at];
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(at);
        item.pszText = const_cast<wchar_t*>(row.file.c_str());
        const int index = ListView_InsertItem(list, &item);
        ListView_SetItemText(list, index, 1, const_cast<wchar_t*>(row.problem.c_str()));
        ListView_SetItemText(list, index, 2, const_cast<wchar_t*>(row.usedIn.c_str()));
        // One entry for each row, at the same index, so a selected row finds its full text. A row
        // with an empty third column gets two lines, not three.
        reportDetails_.push_back(row.file + L"\n" + row.problem +
                                 (row.usedIn.empty() ? L"" : L"\n" + row.usedIn));
    }
    if (report.passed()) {
        // Only a pass records the folder, which is what lets updateControls switch Play on.
        // startJob cleared it, so a failed check leaves Play off.
        checkedFolder_ = folder;
        setStatus(OrganiserTexts::passed(folder, report.noteCount()));
    } else {
        setStatus(OrganiserTexts::failed(folder, report.errorCount(), report.noteCount()));
    }
}

void OrganiserWindow::clearReport() {
    ListView_DeleteAllItems(control(ReportListId));
    reportDetails_.clear();
}

void OrganiserWindow::onReportSelection() {
    const int selected = ListView_GetNextItem(control(ReportListId), -1, LVNI_SELECTED);
    // A selection of -1 means no row is selected, and the status line then keeps its text. The
    // upper bound guards against a notification while the rows and their details differ in count.
    if (selected >= 0 && static_cast<std::size_t>(selected) < reportDetails_.size()) {
        setStatus(reportDetails_[static_cast<std::size_t>(selected)]);
    }
}

void OrganiserWindow::updateControls() {
    for (const OrganiserControls::Control& row : OrganiserControls::controls()) {
        bool enabled = !busy_;
        if (row.id == CancelButtonId) {
            enabled = making_ && !cancelRequested_;
        } else if (row.id == PlayButtonId) {
            // Compares trimmed text, so "C:\karuta\" still matches a checked "C:\karuta". Editing
            // the box to another folder turns Play off, and typing the checked one again turns it
            // back on.
            enabled =
                !busy_ && !checkedFolder_.empty() && trimmed(text(FolderEditId)) == checkedFolder_;
        } else if (row.kind == Kind::Progress || row.kind == Kind::Status ||
                   row.kind == Kind::Report) {
            // The report stays usable during a job, and the status and progress are not greyed.
            enabled = true;
        }
        EnableWindow(control(row.id), enabled ? TRUE : FALSE);
    }
    // Drops are refused during a job, as take() would ignore them anyway.
    DragAcceptFiles(window_, busy_ ? FALSE : TRUE);
}

void OrganiserWindow::take(const std::wstring& path) {
    if (busy_ || path.empty()) {
        return;
    }
    if (isFolder(path) || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        // Something not there is looked for as a folder, and the check says it is missing.
        setText(FolderEditId, path);
        onCheck();
        return;
    }
    setText(PoemsEditId, path);
}

void OrganiserWindow::onDropFiles(HDROP drop) {
    std::wstring path;
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    if (length > 0) {
        // The length reported leaves out the closing null, so one more character is given for the
        // copy and cut off afterwards. Only the first of several dropped files is read.
        path.resize(length + 1);
        DragQueryFileW(drop, 0, path.data(), length + 1);
        path.resize(length);
    }
    DragFinish(drop);
    take(path);
}

void OrganiserWindow::onDpiChanged(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    // The position comes from the suggested rectangle. applyDpi then sets the size from the table
    // without moving the window.
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    applyDpi();
}

void OrganiserWindow::onClose() {
    if (!busy_) {
        DestroyWindow(window_);
        return;
    }
    // A make stops and leaves the folder as it was; the window goes once the worker is done.
    closeWhenDone_ = true;
    cancelRequested_ = true;
    // A check does not read the flag, so it runs to its end before the window goes. A make stops
    // when it next asks.
    setStatus(OrganiserTexts::kCancelling);
    updateControls();
}

void OrganiserWindow::fail(const std::wstring& failure) {
    showError(OrganiserTexts::closing(failure));
    if (IsWindowVisible(window_)) {
        // Posted, so the failed handler returns before the window closes. It arrives at onClose,
        // which waits for a running job.
        PostMessageW(window_, WM_CLOSE, 0, 0);  // a make stops first and leaves the folder
    }
}

void OrganiserWindow::setStatus(const std::wstring& text) {
    setText(StatusLabelId, text);
}

void OrganiserWindow::showError(const std::wstring& text) const {
    MessageBoxW(window_, text.c_str(), OrganiserTexts::kTitle, MB_OK | MB_ICONWARNING);
}

std::wstring OrganiserWindow::text(int id) const {
    const HWND child = control(id);
    // The length may be larger than the real text and leaves out the null, so the buffer has one
    // character more and is cut to the count actually copied. For a drop list this is the selected
    // entry, or empty text when there is none.
    std::wstring value(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
    value.resize(static_cast<std::size_t>(
        GetWindowTextW(child, value.data(), static_cast<int>(value.size()))));
    return value;
}

void OrganiserWindow::setText(int id, const std::wstring& text) {
    SetWindowTextW(control(id), text.c_str());
}

}  // namespace honokaze::win32
