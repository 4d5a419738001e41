/*
 * Builds the organiser's messages that carry values, joining fixed Japanese wording with the
 * numbers, paths and reasons the caller passes in. The functions keep no state and return new
 * strings, so they can be called in any order. The size of the largest square picture is worked
 * out once from BmpInspector::kMaxPixels and shared by pixels() and badSize(), so both name the
 * same limit.
 */
#include "tools/organiser/OrganiserTexts.h"

#include <cstddef>

#include "core/data/BmpInspector.h"
#include "tools/make_installation/PacingPreset.h"

namespace honokaze {

namespace {

// Plain digits without grouping. A count passed as unsigned long long converts to long long here,
// so it prints correctly only up to the largest long long.
std::wstring number(long long value) {
    return std::to_wstring(value);
}

// What a pacing's name stands for.
std::wstring described(std::string_view name) {
    if (name == "current") {
        return L"今の読み";
    }
    if (name == "classic") {
        return L"昔の読み";
    }
    if (name == "even") {
        return L"どのかなも同じコマ数";
    }
    // A name without a description gives empty text, and tempo() then starts straight at the
    // bracketed name.
    return {};
}

// The side of the largest square picture the program takes.
constexpr long long squareSideOfLimit() {
    long long side = 1;
    // Tests the next side before stepping to it, so the loop ends on the last side that still
    // fits; a square exactly at the limit counts. With a limit of 16,777,216 pixels it stops at
    // 4096, because 4097 × 4097 is 16,785,409.
    while (static_cast<unsigned long long>((side + 1) * (side + 1)) <= BmpInspector::kMaxPixels) {
        ++side;
    }
    return side;
}

// Computed at compile time, one step for each pixel of side; a far larger limit could exceed the
// compiler's budget for constant evaluation.
constexpr long long kSquareSide = squareSideOfLimit();

std::wstring largestSquare() {
    return number(kSquareSide) + L"×" + number(kSquareSide);
}

}  // namespace

std::wstring OrganiserTexts::pixels() {
    return L"ピクセル（幅×高さ " + largestSquare() + L" まで）";
}

std::wstring OrganiserTexts::tempo(std::string_view name, const TempoPacer::Timing* timing,
                                   int speed) {
    // Widens char by char, which is right only while the pacing names are ASCII.
    const std::wstring shownName(name.begin(), name.end());
    // The default is what the demo installation is made with.
    const std::wstring demo = name == PacingPreset::kDefault ? L"。付属のデータの読み" : L"";
    std::wstring text = described(name) + L"（" + shownName + L"）";
    // No timing means the pacing isn't made of times, so the speed argument is ignored here.
    if (timing == nullptr) {
        return text + L" 速さを問いません" + demo;
    }
    // The seconds shown for a card are the sum of the stretches, not speed times frames: 1, 5, 6
    // and 3 give 15 even though the speed beside them is rounded.
    const int seconds =
        timing->breath + timing->upperVerse + timing->lowerVerse + timing->finalHold;
    return text + L" 間 " + number(timing->breath) + L"・上の句 " + number(timing->upperVerse) +
           L"・下の句 " + number(timing->lowerVerse) + L"・余韻 " + number(timing->finalHold) +
           L" 秒、速さ " + number(speed) + L" で 1 枚 " + number(seconds) + L" 秒" + demo;
}

std::wstring OrganiserTexts::making(int cardsDone, int cards) {
    return L"札を作っています: " + number(cardsDone) + L" / " + number(cards) + L" 枚";
}

std::wstring OrganiserTexts::checking(const std::wstring& folder) {
    return folder + L" を調べています…";
}

std::wstring OrganiserTexts::passed(const std::wstring& folder, int notes) {
    return folder + L" は使えます（エラー 0 件、注意 " + number(notes) +
           L" 件）。「遊ぶ」で読み上げを始められます。";
}

std::wstring OrganiserTexts::failed(const std::wstring& folder, int errors, int notes) {
    return folder + L" にはエラーが " + number(errors) + L" 件あります（注意 " + number(notes) +
           L" 件）。\n一覧のエラーを直してから、もう一度「検査」を押してください。";
}

std::wstring OrganiserTexts::badSize(int minimum, int maximumSide,
                                     unsigned long long maximumPixels) {
    // The pixel count is the caller's but the square comes from kSquareSide, so the sentence
    // agrees with itself only when the caller passes BmpInspector::kMaxPixels.
    return L"絵の大きさを直してください。\n幅と高さはそれぞれ " + number(minimum) + L" から " +
           number(maximumSide) + L" までの数で、幅×高さが " + number(maximumPixels) + L" 以下（" +
           largestSquare() +
           L" まで）でなければなりません。これより大きな絵は、ほのかぜが"
           L"読み込みません。";
}

std::wstring OrganiserTexts::makeFailed(const std::wstring& reason) {
    // The text promises an unchanged folder, so it fits only a failure after which the folder is
    // as it was before.
    return L"札を作れませんでした。フォルダーは元のままです。\n\n" + reason +
           L"\n\n直してから、もう一度「作成」を押してください。";
}

std::wstring OrganiserTexts::refused(const std::wstring& folder,
                                     const std::vector<std::wstring>& paths) {
    // Keeps the message box to a readable height: of 10 paths, 8 are listed and the last line
    // counts the other 2.
    constexpr std::size_t kShown = 8;
    std::wstring text = folder +
                        L" には、札づくりが作ったのではないファイル（作ったあとで変えられたものも）"
                        L"があり、作るとそれが置き換わるか消えます:\n";
    for (std::size_t at = 0; at < paths.size() && at < kShown; ++at) {
        text += L"  " + paths[at] + L"\n";
    }
    // The subtraction is unsigned, so it must stay behind this test; with exactly 8 paths no
    // closing line is added.
    if (paths.size() > kShown) {
        text += L"  ほか " + number(static_cast<long long>(paths.size() - kShown)) + L" 個\n";
    }
    // The wording ties はい to overwriting and いいえ to keeping, so the box that shows it needs Yes
    // and No buttons with those meanings.
    return text +
           L"\n残すときは「いいえ」を押し、それを別の場所に移してから、もう一度「作成」を"
           L"押してください。「はい」を押すと、それを置き換えたり消したりして作ります。";
}

std::wstring OrganiserTexts::cannotPlay(const std::wstring& program, const std::wstring& reason) {
    // The advice names honokaze.exe literally, whatever path is passed as program.
    return program + L" を起動できません: " + reason +
           L"\n\nフォルダーに honokaze.exe があるか確かめて、もう一度「遊ぶ」を押してください。";
}

std::wstring OrganiserTexts::dialogFailed(const std::wstring& reason) {
    return L"ファイルを選ぶ画面を開けません: " + reason +
           L"\n\nファイルやフォルダーの名前を欄に入力してください。";
}

std::wstring OrganiserTexts::unexpected(const std::wstring& what) {
    return L"予期しないエラーが起きました: " + what +
           L"\n\nもう一度試しても同じときは、ウィンドウを閉じて起動し直してください。";
}

std::wstring OrganiserTexts::closing(const std::wstring& failure) {
    return failure +
           L"\n\nウィンドウを閉じます。作成の途中だったときも、フォルダーは元のままです。"
           L"もう一度 make_cards.exe を起動してください。";
}

}  // namespace honokaze
