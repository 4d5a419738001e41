#include "win32/common/InputMethod.h"

#include <imm.h>

#include "win32/common/UniqueHandles.h"

namespace honokaze::win32 {

namespace {

// imm32 from the system folder, looked up when first needed: user32 has loaded it already
// wherever an input method runs.
struct Imm {
    using GetContext = HIMC(WINAPI*)(HWND);
    using ReleaseContext = BOOL(WINAPI*)(HWND, HIMC);
    using GetCompositionString = LONG(WINAPI*)(HIMC, DWORD, LPVOID, DWORD);
    using NotifyIme = BOOL(WINAPI*)(HIMC, DWORD, DWORD, DWORD);

    Imm() : module(LoadLibraryExW(L"imm32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        if (module) {
            getContext = function<GetContext>("ImmGetContext");
            releaseContext = function<ReleaseContext>("ImmReleaseContext");
            getCompositionString = function<GetCompositionString>("ImmGetCompositionStringW");
            notifyIme = function<NotifyIme>("ImmNotifyIME");
        }
    }
    template <typename Function>
    Function function(const char* name) const {
        return reinterpret_cast<Function>(
            reinterpret_cast<void*>(GetProcAddress(module.get(), name)));
    }
    bool usable() const {
        return getContext != nullptr && releaseContext != nullptr &&
               getCompositionString != nullptr && notifyIme != nullptr;
    }

    unique_hmodule module;
    GetContext getContext = nullptr;
    ReleaseContext releaseContext = nullptr;
    GetCompositionString getCompositionString = nullptr;
    NotifyIme notifyIme = nullptr;
};

}  // namespace

void InputMethod::confirmComposition(HWND window) {
    static const Imm imm;
    if (window == nullptr || !imm.usable()) {
        return;
    }
    const HIMC context = imm.getContext(window);
    if (context == nullptr) {
        return;
    }
    const bool composing = imm.getCompositionString(context, GCS_COMPSTR, nullptr, 0) > 0;
    if (composing) {
        imm.notifyIme(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    }
    imm.releaseContext(window, context);
    if (!composing) {
        return;
    }
    // The confirmed text comes as messages to the window, sent or posted (the result of
    // WM_IME_COMPOSITION, then WM_IME_CHAR or WM_CHAR): those posted are handled now, before
    // anything reads the window's text.
    MSG message;
    while (PeekMessageW(&message, window, WM_IME_STARTCOMPOSITION, WM_IME_KEYLAST, PM_REMOVE) ||
           PeekMessageW(&message, window, WM_IME_CHAR, WM_IME_CHAR, PM_REMOVE) ||
           PeekMessageW(&message, window, WM_CHAR, WM_CHAR, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

}  // namespace honokaze::win32
