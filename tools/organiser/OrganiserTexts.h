#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/make_installation/TempoPacer.h"

namespace honokaze {

// Every text the organiser's window shows: its captions and its messages, in Japanese. A
// message says what happened and what to do next; the maker's and the checker's own words come
// from their texts.
struct OrganiserTexts {
    static constexpr const wchar_t* kTitle = L"ほのかぜ 札づくり";

    static constexpr const wchar_t* kPoemsLabel = L"歌のファイル";
    static constexpr const wchar_t* kFolderLabel = L"フォルダー";
    static constexpr const wchar_t* kBrowse = L"選ぶ...";
    static constexpr const wchar_t* kTempoLabel = L"読み方";
    static constexpr const wchar_t* kFaceLabel = L"書体";
    static constexpr const wchar_t* kSizeLabel = L"絵の大きさ";
    static constexpr const wchar_t* kBy = L"×";
    static constexpr const wchar_t* kHeldEnd = L"読み終えたら、歌全体の絵を出す";
    static constexpr const wchar_t* kMake = L"作成";
    static constexpr const wchar_t* kCancel = L"中止";
    static constexpr const wchar_t* kCheck = L"検査";
    static constexpr const wchar_t* kPlay = L"遊ぶ";

    // The report's columns.
    static constexpr const wchar_t* kFileColumn = L"ファイル";
    static constexpr const wchar_t* kProblemColumn = L"問題";
    static constexpr const wchar_t* kUsedInColumn = L"使われている所";

    // The file dialogs.
    static constexpr const wchar_t* kChoosePoems = L"歌のファイルを選ぶ";
    static constexpr const wchar_t* kChooseFolder = L"札を作る、または調べるフォルダーを選ぶ";
    static constexpr const wchar_t* kTextFiles = L"テキスト ファイル (*.txt)";
    static constexpr const wchar_t* kAllFiles = L"すべてのファイル (*.*)";

    // "ピクセル（幅×高さ 4096×4096 まで）": the program's limit on a picture.
    static std::wstring pixels();
    // A pacing offered by name (PacingPreset): what it is, for one of times its stretches and
    // the reading speed (milliseconds a frame) that gives them, and for the default that the
    // demo installation is read so.
    static std::wstring tempo(std::string_view name, const TempoPacer::Timing* timing, int speed);

    // The line under the buttons.
    static constexpr const wchar_t* kReady =
        L"歌のファイルとフォルダーを選んで「作成」を押すと、札を作って調べます。\n"
        L"できているフォルダーは「検査」で調べます（ウィンドウに落としても調べます）。";
    static std::wstring making(int cardsDone, int cards);
    static constexpr const wchar_t* kCancelling = L"中止しています。フォルダーを元に戻しています…";
    static constexpr const wchar_t* kCancelled = L"作成を中止しました。フォルダーは元のままです。";
    static std::wstring checking(const std::wstring& folder);
    static std::wstring passed(const std::wstring& folder, int notes);
    static std::wstring failed(const std::wstring& folder, int errors, int notes);

    // Message boxes.
    static constexpr const wchar_t* kNoPoems =
        L"歌のファイルを選んでください。\n「選ぶ...」を押すと、tools フォルダーの poems.txt "
        L"などを選べます。";
    static constexpr const wchar_t* kNoFolder =
        L"フォルダーを選んでください。\n「選ぶ...」を押すと、札を作るフォルダーや調べる"
        L"フォルダーを選べます。";
    static constexpr const wchar_t* kNoFace =
        L"書体を選んでください。\n一覧が空のときは、明朝体などの日本語のフォントを Windows に"
        L"入れてから、もう一度起動してください。";
    static std::wstring badSize(int minimum, int maximumSide, unsigned long long maximumPixels);
    static std::wstring makeFailed(const std::wstring& reason);
    // The files of the organiser's own that a make would replace or remove (paths relative to
    // the folder), with the question whether to make it all the same.
    static std::wstring refused(const std::wstring& folder, const std::vector<std::wstring>& paths);
    static std::wstring cannotPlay(const std::wstring& program, const std::wstring& reason);
    static std::wstring dialogFailed(const std::wstring& reason);
    static std::wstring unexpected(const std::wstring& what);
    // A failure of the window itself (the shell's failure message), after which it closes.
    static std::wstring closing(const std::wstring& failure);
};

}  // namespace honokaze
