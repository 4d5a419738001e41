/*
 * Fixed wide-string captions for a window's title, labels, buttons and menus. They are
 * compile-time constants with static storage, so a pointer to one stays valid for as long as the
 * program runs. In the menu texts an ampersand marks the letter that chooses the entry from the
 * keyboard.
 */
#pragma once

namespace honokaze::win32 {

// The main window's captions, exactly as users know them.
struct Captions {
    static constexpr const wchar_t* kForm1 = L"ほのかぜ（日本語版） for Windows";
    static constexpr const wchar_t* kLabel2 = L"残";
    static constexpr const wchar_t* kLabel1 = L"読み上げ速度";
    static constexpr const wchar_t* kCmdTest = L"テスト";
    static constexpr const wchar_t* kCmdStart = L"開始";
    static constexpr const wchar_t* kCmdNext = L"次の札";
    static constexpr const wchar_t* kCmdShuffle = L"札をきる";

    static constexpr const wchar_t* kMnuFile = L"ファイル(&F)";
    static constexpr const wchar_t* kMnuReset = L"リセット(&R)";
    static constexpr const wchar_t* kMnuExit = L"閉じる(&X)";
    static constexpr const wchar_t* kMnuEdit = L"設定(&E)";
    static constexpr const wchar_t* kMnuAction = L"動作(&A)...";
    static constexpr const wchar_t* kMnuView = L"画面表示(&V)...";
    static constexpr const wchar_t* kMnuControl = L"操作(&C)";
    // What follows the tab is only drawn as a column at the right of the entry and binds no key,
    // so the accelerator table has to name the same key.
    static constexpr const wchar_t* kMnuStart = L"開始(&G)\tF1";
    static constexpr const wchar_t* kMnuNext = L"次の札(&N)\tF2";
    static constexpr const wchar_t* kMnuShuffle = L"札をきる(&S)\tF12";
    static constexpr const wchar_t* kMnuHelp = L"ヘルプ(&H)";
    static constexpr const wchar_t* kMnuVar = L"バージョン情報(&A)...";
};

}  // namespace honokaze::win32
