/*
 * Builds the checker's printed texts, each in Japanese or English as language_ decides. problem()
 * makes a whole line by joining file(), severity(), fault() and namedBy(), while the public ones
 * among these parts can also be called alone to fill a table. fault() turns the kind of a Problem
 * into words and hands file, encoding and BMP faults to helpers of their own. Several Japanese
 * branches take their words from Messages, FileError and BmpInspector, and the English ones are
 * mostly written here. The methods are const and share just the language and the separator, so
 * they can be called in any order.
 */
#include "tools/check_installation/CheckerTexts.h"

#include <algorithm>

#include "core/app/Messages.h"
#include "core/data/FileError.h"
#include "core/data/FileSource.h"

namespace honokaze {

namespace {

std::wstring number(int value) {
    return std::to_wstring(value);
}

}  // namespace

CheckerTexts::CheckerTexts(Language language, wchar_t separator)
    : language_(language), separator_(separator) {}

std::wstring CheckerTexts::problem(const Problem& problem) const {
    return file(problem) + L": " + severity(problem) + L": " + fault(problem) + namedBy(problem);
}

// The role text ends in a space of its own, so it can stand directly before the path. A line of 0
// means the problem belongs to the whole file, and then no number is added.
std::wstring CheckerTexts::file(const Problem& problem) const {
    std::wstring text = role(problem.role) + shown(problem.file);
    if (problem.line > 0) {
        text += L":" + number(problem.line);
    }
    return text;
}

std::wstring CheckerTexts::severity(const Problem& problem) const {
    if (english()) {
        return problem.isNote() ? L"note" : L"error";
    }
    return problem.isNote() ? L"注意" : L"エラー";
}

// Each case may read only the Problem fields that its kind has filled in, because the others still
// hold their defaults. A new ProblemKind needs a case here, or it would get the conversion text at
// the end.
std::wstring CheckerTexts::fault(const Problem& problem) const {
    // Both numbers are made before the switch because several cases share them, and an initialised
    // variable declared inside one case could not be jumped over by the next. For kinds without
    // counts they are "0" and go unused.
    const std::wstring lines = number(problem.lines);
    const std::wstring frames = number(problem.frameTotal);
    switch (problem.kind) {
        case ProblemKind::FolderMissing:
            return english() ? L"folder not found" : Messages::kMissingFolder;
        case ProblemKind::NotAFolder:
            return english() ? L"not a folder" : L"フォルダーではありません。";
        case ProblemKind::ProgramMissing:
            return english() ? L"the program is missing: copy honokaze.exe from the package into "
                               L"this folder, or make the folder with the package's "
                               L"tools\\make_installation, which copies it"
                             : L"プログラムがありません。配布された honokaze.exe をこのフォルダーに"
                               L"コピーするか、配布されたフォルダーの tools にある "
                               L"make_installation でこのフォルダーを作ってください（honokaze.exe "
                               L"もコピーされます）。";
        // This kind and NotAFile already imply their cause, so it is passed as a constant.
        // FileUnreadable covers several causes and has to read problem.fileFault.
        case ProblemKind::FileMissing:
            return fileFault(FileFault::Missing);
        case ProblemKind::NotAFile:
            return fileFault(FileFault::NotAFile);
        case ProblemKind::FileUnreadable:
            return fileFault(problem.fileFault);
        case ProblemKind::FrameFileEncoding:
            return english() ? L"the frame file is saved as " + encodingName(problem.encoding) +
                                   L"; open it in Notepad, choose Save As and save it again "
                                   L"with the encoding ANSI (Shift-JIS on a Japanese Windows)"
                             : Messages::frameFileEncoding(problem.encoding);
        // The English text leaves out the line number because file() has already put it after the
        // path.
        case ProblemKind::FrameLineInvalid:
            return english() ? L"the line is not Shift-JIS (code page 932) text or holds a NUL byte"
                             : Messages::invalidFrameLine(problem.line);
        case ProblemKind::FrameFileEmpty:
            return english() ? L"the frame file has no lines" : Messages::kEmptyFrameFile;
        // The Japanese message is given just the frame total and the limit, so the file's own line
        // count follows as a second sentence.
        case ProblemKind::TooManyLines:
            return english() ? lines + L" lines, but a sequence of " + frames +
                                   L" frames allows at most " + number(problem.maxLines)
                             : Messages::tooManyFrameLines(problem.frameTotal, problem.maxLines) +
                                   L"このファイルは " + lines + L" 行です。";
        // With 30 lines and 40 frames the English text is "30 lines for 40 frames: the lines
        // repeat from the first".
        case ProblemKind::FewerLines:
            return english() ? lines + L" lines for " + frames +
                                   L" frames: the lines repeat from the first"
                             : frames + L" コマに対して行が " + lines +
                                   L" 行しかないため、最初の行から繰り返して表示されます。";
        case ProblemKind::MoreLines:
            return english()
                       ? lines + L" lines for " + frames + L" frames: lines " +
                             number(problem.frameTotal + 1) + L" to " + lines + L" are never shown"
                       : frames + L" コマに対して行が " + lines + L" 行あるため、" +
                             number(problem.frameTotal + 1) + L" 行目から後は表示されません。";
        case ProblemKind::PictureUnusable:
            return bmpFault(problem.bmpFault);
        // Leaves the switch for the return below it, which also gives the function a result for a
        // value that no case matches.
        case ProblemKind::PictureRefused:
            break;
    }
    return english() ? L"Windows cannot convert the BMP picture for display"
                     : L"BMP 画像を表示用に変換できません。";
}

// Japanese uses FileError's own description, so the wording stays the same as the program's. A new
// FileFault needs an English case here, or it reads as "the file cannot be read".
std::wstring CheckerTexts::fileFault(FileFault fault) const {
    if (!english()) {
        return FileError::describe(fault);
    }
    switch (fault) {
        case FileFault::Missing:
            return L"file not found";
        case FileFault::FolderMissing:
            return L"folder not found";
        case FileFault::NotAFile:
            return L"a folder stands where this file should be: move or rename it and put the "
                   L"file there";
        case FileFault::NoPermission:
            return L"no permission to read the file";
        case FileFault::TooLarge:
            // Shifting right by 20 divides by 1048576 and so turns bytes into whole MiB, rounding
            // down: 16777216 bytes would read as 16. The shift comes before the cast, so that the
            // smaller number is what has to fit in an int.
            return L"the file is too large (at most " +
                   number(static_cast<int>(FileSource::kMaxFileBytes >> 20)) + L" MiB)";
        case FileFault::NameTooLong:
            return L"the file name is too long";
        case FileFault::Unreadable:
            break;
    }
    return L"the file cannot be read";
}

// Called for English texts only. Utf8WithMark gets a wording of its own here, and the other
// encodings keep the name Messages gives them.
std::wstring CheckerTexts::encodingName(TextEncoding encoding) const {
    return encoding == TextEncoding::Utf8WithMark ? L"UTF-8 with BOM"
                                                  : Messages::encodingName(encoding);
}

// Works like fileFault(): the program's description in Japanese, a case for each fault in English,
// and Unsupported sharing the return at the end.
std::wstring CheckerTexts::bmpFault(BmpFault fault) const {
    if (!english()) {
        return BmpInspector::describe(fault);
    }
    switch (fault) {
        case BmpFault::Empty:
            return L"the picture file is empty";
        case BmpFault::NotBmp:
            return L"not a BMP picture";
        case BmpFault::Truncated:
            return L"the BMP picture is cut short";
        case BmpFault::BadHeader:
            return L"the BMP picture's header is broken";
        case BmpFault::TooLarge:
            // The pixel limit goes to std::to_wstring directly, which keeps its type, whereas
            // number() would first convert it to int.
            return L"the BMP picture is too large (at most " + number(BmpInspector::kMaxSide) +
                   L" pixels a side and " + std::to_wstring(BmpInspector::kMaxPixels) +
                   L" pixels in all)";
        case BmpFault::BadCompressedData:
            return L"the BMP picture's compressed data is broken";
        case BmpFault::Unsupported:
            break;
    }
    return L"this kind of BMP picture is not supported";
}

// Gives the bracketed ending of a problem line. It is empty for a problem that no frame file line
// led to, such as one with the title picture.
std::wstring CheckerTexts::namedBy(const Problem& problem) const {
    if (problem.namedIn.empty()) {
        return {};
    }
    return english() ? L" (named in " + usedIn(problem) + L")"
                     : L"（" + usedIn(problem) + L"で使われています）";
}

// Tests namedIn again because it is also called without namedBy(), and a place without a file name
// would read as ":0".
std::wstring CheckerTexts::usedIn(const Problem& problem) const {
    if (problem.namedIn.empty()) {
        return {};
    }
    const std::wstring place = shown(problem.namedIn);
    const std::wstring line = number(problem.namedAtLine);
    if (english()) {
        std::wstring text = place + L":" + line;
        if (problem.otherNames > 0) {
            text += L" and " + number(problem.otherNames) +
                    (problem.otherNames == 1 ? L" more line" : L" more lines");
        }
        return text;
    }
    std::wstring text = place + L" の " + line + L" 行目";
    if (problem.otherNames > 0) {
        text += L"ほか " + number(problem.otherNames) + L" 行";
    }
    return text;
}

// The trailing space is part of each text, since file() adds the path straight after it. Other
// gives an empty string, so those paths stand alone.
std::wstring CheckerTexts::role(PictureRole role) const {
    switch (role) {
        case PictureRole::Title:
            return english() ? L"title picture " : L"題の絵 ";
        case PictureRole::End:
            return english() ? L"end picture " : L"終わりの絵 ";
        case PictureRole::Other:
            break;
    }
    return {};
}

// In English the singular is used for exactly 1, so a clean count reads "0 errors" and a single
// note "1 note.".
std::wstring CheckerTexts::summary(const CheckReport& report) const {
    const std::wstring files = number(report.frameFilesChecked);
    const std::wstring pictures = number(report.picturesChecked);
    const std::wstring errors = number(report.errorCount());
    const std::wstring notes = number(report.noteCount());
    if (english()) {
        return L"Checked " + files + L" frame files and " + pictures + L" pictures: " + errors +
               (report.errorCount() == 1 ? L" error, " : L" errors, ") + notes +
               (report.noteCount() == 1 ? L" note." : L" notes.");
    }
    return L"コマファイル " + files + L" 個と絵 " + pictures + L" 枚を調べました。エラー " +
           errors + L" 件、注意 " + notes + L" 件。";
}

// folderOptional changes two places that must agree: the brackets around FOLDER and the sentence
// about leaving it out. The exit statuses are written out as digits in both languages, so they
// have to be kept in step with the constants of CheckCommand by hand. The last line has no line
// break because whoever prints the text adds one.
std::wstring CheckerTexts::usage(bool folderOptional) const {
    if (english()) {
        // The first literal is wrapped in std::wstring because two plain literals cannot be joined
        // with +.
        return std::wstring(folderOptional ? L"usage: check_installation [--lang ja|en] [FOLDER]\n"
                                           : L"usage: check_installation [--lang ja|en] FOLDER\n") +
               L"Checks the installation in FOLDER (its fuda and 50 folders) for everything a\n"
               L"game and the test use, and prints one line for each problem.\n" +
               (folderOptional
                    ? L"Without FOLDER: the folder above tools, or the checker's own folder.\n"
                    : L"") +
               L"--lang=en works too; \"--\" ends the options (for a folder named -x).\n"
               L"Exit status: 0 usable, 1 a game or the test would fail, 2 bad command line.";
    }
    return std::wstring(folderOptional
                            ? L"使い方: check_installation [--lang ja|en] [フォルダー]\n"
                            : L"使い方: check_installation [--lang ja|en] フォルダー\n") +
           L"フォルダー（fuda と 50 のフォルダーがあるところ）のファイルを、勝負とテストで使う\n"
           L"ものすべてについて調べ、問題ごとに 1 行で知らせます。\n" +
           (folderOptional
                ? L"フォルダーを指定しないときは、tools フォルダーの一つ上のフォルダー（tools\n"
                  L"の中にないときはこのプログラムのあるフォルダー）を調べます。\n"
                : L"") +
           L"--lang=en とも書けます。\"--\" のあとはオプションとして読みません（-x という名前の\n"
           L"フォルダーなど）。\n"
           L"終了コード: 0 使える、1 勝負かテストが途中で止まる、2 コマンドラインの誤り。";
}

// The view is copied into a std::wstring so that it can be joined to the literals with +.
std::wstring CheckerTexts::extraArgument(std::wstring_view argument) const {
    return english() ? L"one folder only: \"" + std::wstring(argument) + L"\" is one too many"
                     : L"フォルダーは一つだけ指定してください: \"" + std::wstring(argument) +
                           L"\" は余分です";
}

std::wstring CheckerTexts::missingFolder() const {
    return english() ? L"no folder given" : L"フォルダーを指定してください";
}

std::wstring CheckerTexts::failed(std::wstring_view what) const {
    return english() ? L"the check stopped: " + std::wstring(what)
                     : L"調べている途中で止まりました: " + std::wstring(what);
}

std::wstring CheckerTexts::pressAnyKey() const {
    return english() ? L"Press any key to close this window."
                     : L"何かキーを押すと、このウィンドウを閉じます。";
}

// Takes the path by value and changes that copy, so the Problem keeps its backslashes. With '/' as
// the separator fuda\004.fuda is shown as fuda/004.fuda, and with the default the replacement
// changes nothing.
std::wstring CheckerTexts::shown(std::wstring path) const {
    std::replace(path.begin(), path.end(), L'\\', separator_);
    return path;
}

}  // namespace honokaze
