#pragma once

#include <string>

#include "core/data/TextEncoding.h"

namespace honokaze {

// Every text the game logic shows. Japanese, as the whole program.
class Messages {
public:
    static constexpr const wchar_t* kAppTitle = L"ほのかぜ（日本語版） for Windows";

    // The failure message: the fault, the file it concerns, and that the program ends.
    static constexpr const wchar_t* kFileLabel = L"ファイル: ";
    static constexpr const wchar_t* kProgramEnds = L"プログラムを終了します。";
    static constexpr const wchar_t* kEnterNumber = L"数値を入力して下さい";
    static constexpr const wchar_t* kSpeedOutOfRange =
        L"読み上げ速度は 1 から 3000 までの数値で入力して下さい";
    // Next takes any speed the timer takes as an interval, beyond the slider's range.
    static constexpr const wchar_t* kNextSpeedOutOfRange =
        L"読み上げ速度は 0 から 65535 までの数値で入力して下さい";
    static constexpr const wchar_t* kEnterRemainingCount = L"残り枚数を数値で入力して下さい";
    static constexpr const wchar_t* kEmptyFrameFile = L"コマファイルに行がありません。";

    // What is wrong with a picture file.
    static constexpr const wchar_t* kBmpEmpty =
        L"画像ファイルが空です（0 バイト）。BMP 画像を置き直してください。";
    static constexpr const wchar_t* kBmpNotBmp = L"BMP 画像ではありません。";
    static constexpr const wchar_t* kBmpTruncated = L"BMP 画像が途中で切れています。";
    static constexpr const wchar_t* kBmpBadHeader = L"BMP 画像のヘッダーが壊れています。";
    static constexpr const wchar_t* kBmpTooLarge = L"BMP 画像の大きさが大きすぎます。";
    static constexpr const wchar_t* kBmpBadCompressedData = L"BMP 画像の圧縮データが壊れています。";
    static constexpr const wchar_t* kBmpUnsupported = L"この形式の BMP 画像には対応していません。";

    static std::wstring invalidFrameLine(int lineNumber) {
        return L"コマファイルの " + std::to_wstring(lineNumber) +
               L" 行目が Shift-JIS の文字として読めません。";
    }

    // A frame file saved in a Unicode form: the program reads code page 932 only, which
    // Notepad's list of encodings calls ANSI.
    static std::wstring frameFileEncoding(TextEncoding encoding) {
        return L"コマファイルが " + encodingName(encoding) +
               L" で保存されています。メモ帳で開き、「名前を付けて保存」で"
               L"文字コード（エンコード）を「ANSI」にして保存し直してください"
               L"（日本語の Windows では Shift-JIS になります）。";
    }

    // An encoding as Notepad's list names it.
    static std::wstring encodingName(TextEncoding encoding) {
        switch (encoding) {
            case TextEncoding::Utf8:
                return L"UTF-8";
            case TextEncoding::Utf8WithMark:
                return L"UTF-8 (BOM 付き)";
            case TextEncoding::Utf16Le:
                return L"UTF-16 LE";
            case TextEncoding::Utf16Be:
                return L"UTF-16 BE";
            case TextEncoding::Cp932:
                break;
        }
        return L"ANSI";
    }

    static std::wstring tooManyFrameLines(int frameTotal, int maxLines) {
        return L"コマファイルの行が多すぎます（" + std::to_wstring(frameTotal) +
               L" コマの読み上げでは " + std::to_wstring(maxLines) + L" 行まで）。";
    }

    // Installation files as they are met while the program runs.
    static constexpr const wchar_t* kNameTooLong = L"ファイル名が長すぎます。";
    static constexpr const wchar_t* kMissingFile = L"ファイルが見つかりません。";
    static constexpr const wchar_t* kMissingFolder = L"フォルダーが見つかりません。";
    static constexpr const wchar_t* kNotAFile =
        L"ファイルではなくフォルダーがあります。フォルダーを別の場所に移すか名前を変えて、"
        L"ファイルを置いてください。";
    static constexpr const wchar_t* kNoPermission = L"ファイルを読み込む権限がありません。";
    static constexpr const wchar_t* kCannotRead = L"ファイルを読み込めません。";
    static constexpr const wchar_t* kTooLarge = L"ファイルが大きすぎます。";

    static std::wstring frameFileShortened(int frame) {
        return L"読み上げの途中でコマファイルが短くなり、" + std::to_wstring(frame) +
               L" コマ目の行がありません。";
    }
};

}  // namespace honokaze
