#pragma once

#include <windows.h>

#include <shellapi.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/check_installation/CheckReport.h"
#include "tools/make_installation/InstallationOutcome.h"
#include "tools/make_installation/InstallationRequest.h"
#include "tools/organiser/TempoChoices.h"
#include "win32/common/UniqueHandles.h"
#include "win32/common/WindowBase.h"

namespace honokaze::win32 {

// The organiser's window: chooses a poems file, a folder and how the pictures look, makes the
// installation there on a worker thread with its progress and a Cancel that leaves the folder as
// it was, then checks it and lists what the check found, errors first. It checks any folder
// (chosen, dropped on the window or given to the program) and starts the program in a folder
// that passed. Every fault is a message that says what to do next.
class OrganiserWindow final : public WindowBase<OrganiserWindow> {
public:
    static constexpr const wchar_t* kClassName = L"HonokazeOrganiserWindow";

    // toolsFolder is the folder the window's program lies in (the package's tools folder); the
    // poems file there is the first choice. onClosed runs once the window is gone.
    OrganiserWindow(HINSTANCE instance, std::wstring toolsFolder, std::function<void()> onClosed);
    OrganiserWindow(const OrganiserWindow&) = delete;
    OrganiserWindow& operator=(const OrganiserWindow&) = delete;
    ~OrganiserWindow();

    bool create();
    void show(int showCommand);
    // What was dropped on the window or given to the program: a folder is checked, a file is
    // taken as the poems file.
    void take(const std::wstring& path);
    // The message loop's hook: the Tab key and the other keys of a dialog.
    bool translateMessage(MSG& message);

    HWND control(int id) const { return GetDlgItem(window_, id); }
    int dpi() const { return dpi_; }

private:
    friend class WindowBase<OrganiserWindow>;

    // What a job on the worker thread found, read by the window once the thread has ended.
    struct JobResult {
        std::optional<InstallationOutcome> made;
        std::optional<CheckReport> report;
        std::wstring failure;  // a failure of the machine itself (memory), in its words
    };

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void afterNcDestroy(HWND) { onClosed_(); }
    // A handler that failed: its message, and the window closes (a window that fails at its
    // start is not made).
    void fail(const std::wstring& failure);

    bool onCreate();
    void createControls();
    // Sets every control's place, the fonts and the report's columns for the window's DPI.
    void applyDpi();
    void fillChoices();
    void onCommand(int id, int code);
    void onBrowsePoems();
    void onBrowseFolder();
    void onMake(bool overwrite);
    void onCancel();
    void onCheck();
    void onPlay();
    void onCardsDone(int done, int total);
    void onJobDone();
    // What a make ended with: shown in the window, then asked (files of the organiser's own in
    // the way) or told (a fault) in a message.
    void showMade(const InstallationOutcome& outcome);
    void answerMade(const InstallationOutcome& outcome);
    void onDropFiles(HDROP drop);
    void onDpiChanged(int dpi, const RECT& suggested);
    void onClose();
    void onReportSelection();

    // Runs work on the worker thread; the window hears of its end with kJobDoneMessage.
    void startJob(bool making, std::function<void(JobResult&)> work);
    void updateControls();
    void showReport(const CheckReport& report, const std::wstring& folder);
    void clearReport();
    void setStatus(const std::wstring& text);
    void showError(const std::wstring& text) const;
    std::optional<InstallationRequest> request(bool overwrite) const;
    std::wstring text(int id) const;
    void setText(int id, const std::wstring& text);

    HINSTANCE instance_;
    std::wstring toolsFolder_;
    std::function<void()> onClosed_;
    std::vector<TempoChoice> tempos_;
    int dpi_ = 96;
    unique_hfont font_;

    std::thread worker_;
    JobResult result_;
    std::atomic<bool> cancelRequested_{false};
    bool busy_ = false;
    bool making_ = false;
    bool closeWhenDone_ = false;
    std::vector<std::wstring> reportDetails_;  // the whole text of each row, for the status line
    std::wstring checkedFolder_;               // the folder of the last check that passed
    HWND focusBeforeJob_ = nullptr;            // the control that had the keyboard
};

}  // namespace honokaze::win32
