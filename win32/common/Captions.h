#pragma once

#include <string>

#include "Version.h"

namespace honokaze::win32 {

// Every text the Win32 shell shows of its own: the windows' captions, exactly as users know
// them, and the shell's messages. The game logic's texts are its Messages.
struct Captions {
    // The main window (its title is the application's title, Messages::kAppTitle).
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
    static constexpr const wchar_t* kMnuView = L"画面表示(&V)...";
    static constexpr const wchar_t* kMnuControl = L"操作(&C)";
    static constexpr const wchar_t* kMnuStart = L"開始(&G)\tF1";
    static constexpr const wchar_t* kMnuNext = L"次の札(&N)\tF2";
    static constexpr const wchar_t* kMnuShuffle = L"札をきる(&S)\tF12";
    static constexpr const wchar_t* kMnuHelp = L"ヘルプ(&H)";
    static constexpr const wchar_t* kMnuVar = L"バージョン情報(&A)...";

    // The display size dialog; the asterisks are full-width.
    static constexpr const wchar_t* kForm4 = L"画面表示の設定";
    static constexpr const wchar_t* kOpt800 = L"800＊600表示";
    static constexpr const wchar_t* kOpt1024 = L"1024＊768表示";

    // The About box.
    static constexpr const wchar_t* kForm3 = L"バージョン情報";
    static constexpr const wchar_t* kNameAndVersion =
        L"ほのかぜ（日本語版） For Windows Var " HONOKAZE_VERSION_WTEXT;
    static constexpr const wchar_t* kNoticeLine1 = HONOKAZE_COPYRIGHT_WTEXT;
    static constexpr const wchar_t* kNoticeLine2 = L"百人一首の読み手をつとめます。";

    static constexpr const wchar_t* kOk = L"OK";

    // The shell's messages.
    static constexpr const wchar_t* kGdiRefused = L"BMP 画像を表示用に変換できません。";
    static constexpr const wchar_t* kUnexpectedFailure = L"予期しないエラーが発生しました。";
    // What the system could not make, and its reason where it gave one.
    static constexpr const wchar_t* kWindow = L"ウィンドウ";
    static constexpr const wchar_t* kMenu = L"メニュー";
    static constexpr const wchar_t* kShortcutKeys = L"ショートカット キー";
    static std::wstring notCreated(const wchar_t* what, const std::wstring& reason) {
        const std::wstring text = std::wstring(what) + L"を作成できません";
        return reason.empty() ? text + L"。" : text + L": " + reason;
    }
    static std::wstring timerStopped(const std::wstring& reason) {
        return L"読み上げのタイマーが止まりました: " + reason;
    }
    // Started where the folders beside it are not: from inside the ZIP, or alone.
    static constexpr const wchar_t* kExtractFirst =
        L"読み上げに使うフォルダー（fuda と 50）が、このプログラムの横にありません。"
        L"ZIP "
        L"ファイルの中から直接起動したときや、プログラムだけを取り出したときにこうなります。\n\n"
        L"ZIP ファイルを右クリックして「すべて展開」を選び、展開してできたフォルダーの中の "
        L"honokaze.exe を起動してください。";
};

}  // namespace honokaze::win32
