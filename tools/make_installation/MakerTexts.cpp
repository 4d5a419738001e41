/*
 * Turns faults, refusals and results into sentences for the user, nearly always as a Wording that
 * carries the Japanese and the English text side by side. The helpers at the top do the shared
 * formatting: they quote input, describe a character, show a path or put a system error into
 * words, and the methods below set the results into fixed sentences. Nothing here reads or writes
 * files or keeps state, so the order of calls does not matter. The help text is put together from
 * pieces whose line breaks and column widths have to fit one another. The two languages are
 * written out separately, so a change of meaning has to be made in both.
 */
#include "tools/make_installation/MakerTexts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "native/Utf8.h"
#include "tools/make_installation/InstallationRecord.h"
#include "tools/make_installation/PacingPreset.h"
#include "tools/make_installation/PictureSize.h"

namespace honokaze {

namespace {

// Takes sizes and counts without narrowing them; the places that hold an int call std::to_string
// themselves.
std::string number(std::size_t value) {
    return std::to_string(value);
}

// The text between two marks; appended, not added, as GCC 12 at -O3 warns falsely of an
// overlap in "'" + text.
std::string marked(char mark, const std::string& text) {
    // The round brackets choose the constructor for one copy of mark; with braces, 1 would be
    // taken as a character of its own.
    std::string result(1, mark);
    result += text;
    result += mark;
    return result;
}

// "'あ' (U+3042)"
std::string described(char32_t character) {
    return marked('\'', Utf8::encode(character)) + " (" + Utf8::codePoint(character) + ")";
}

// The largest picture as a square, "4096 x 4096", as people picture the pixel limit.
std::string largestSquare() {
    // Counts up to the whole square root, rounded down, so the square named never exceeds the
    // limit: with a limit of 20 it stops at 4, as 5 x 5 is 25. The 64-bit type keeps the products
    // from overflowing on the way.
    std::uint64_t side = 1;
    while ((side + 1) * (side + 1) <= PictureSize::kMaximumPixels) {
        ++side;
    }
    return std::to_string(side) + " x " + std::to_string(side);
}

// "32 - 16384": the lengths a side may take.
std::string sideRange() {
    return std::to_string(PictureSize::kMinimumSide) + " - " +
           std::to_string(PictureSize::kMaximumSide);
}

// Used for text the user typed, so that an empty value or a stray blank can be seen in the
// message. Quotes inside the text are not escaped.
std::string quoted(const std::string& text) {
    return marked('"', text);
}

// Why the system refused, in plain words where it is a common cause, with what to do.
Wording reason(const SystemCause& cause) {
    using Kind = SystemCause::Kind;
    // Each known cause returns from its case, so what follows the switch serves Other. Every
    // Japanese reason is a full sentence with its own 。 and every English one a clause without a
    // full stop; a new cause must keep to that, because the callers add nothing after it.
    switch (cause.kind) {
        case Kind::NoDrive:
            return {
                "そのドライブがありません。ドライブの文字を確かめるか、USB メモリーなどを"
                "差し込んでから、もう一度実行してください。",
                "there is no such drive; check the drive letter, or plug the USB stick in"};
        case Kind::NotReady:
            return {"ドライブの準備ができていません（ディスクが入っていません）。",
                    "the drive is not ready (no disk in it)"};
        case Kind::PathMissing:
            return {"途中のフォルダーがありません。", "a folder on the way is missing"};
        case Kind::AccessDenied:
            return {
                "書き込む権限がないか、読み取り専用か、ほかのプログラムが使っています。"
                "ほかのフォルダー（ドキュメントの中など）を選ぶか、使っているプログラムを"
                "閉じてください。",
                "access is denied: no right to write there, read-only, or another program "
                "has it open"};
        case Kind::InUse:
            return {
                "ほかのプログラムが使っています。そのプログラム（ほのかぜなど）を閉じてから、"
                "もう一度実行してください。",
                "another program has it open; close that program and run again"};
        case Kind::DiskFull:
            return {"ディスクがいっぱいです。空きを作るか、ほかのドライブを選んでください。",
                    "the disk is full; make room or choose another drive"};
        case Kind::NameTooLong:
            return {
                "パスか名前が長すぎます（Windows のパスは 260 文字未満、名前は 255 文字まで）。"
                "浅いフォルダーを選んでください。",
                "the path or a name is too long (Windows paths stay under 260 characters, "
                "names within 255); choose a folder nearer the drive's root"};
        case Kind::ReadOnlyDrive:
            return {"書き込みが禁止されたドライブです（SD カードのロックや CD など）。",
                    "the drive is write-protected"};
        case Kind::FileInTheWay:
            return {"途中にフォルダーでないファイルがあります。",
                    "a file stands where a folder should"};
        case Kind::BadName:
            return {"名前に使えない文字（: * ? \" < > |）があります。",
                    "a name holds a character no file name can (: * ? \" < > |)"};
        case Kind::Other:
            break;
    }
    // With no known cause, the system's number is given so that the user can look it up. The
    // system's own text joins it when there is one: code 5 with the text "X" reads "X (5)" in
    // English, and without a text "system error 5".
    const std::string code = std::to_string(cause.code);
    if (cause.systemText.empty()) {
        return {"システムのエラー " + code + " です。", "system error " + code};
    }
    return {"システムのエラーです（" + code + ": " + cause.systemText + "）。",
            cause.systemText + " (" + code + ")"};
}

// A relative path as this system writes it: 50\あ.bmp on Windows.
std::string shown(const std::string& relative) {
    // The path is built from char8_t so that the bytes are read as UTF-8. From a plain
    // std::string, Windows would read them in its narrow code page and garble the kana in picture
    // names.
    const std::filesystem::path path(std::u8string(relative.begin(), relative.end()));
    // make_preferred changes the path it is called on, and path is const, so a temporary copy
    // takes the change. Where / is already the system's separator, the text stays as it was.
    const std::u8string text = std::filesystem::path(path).make_preferred().u8string();
    // char8_t and char are distinct types, so the bytes are copied over one by one; they stay
    // UTF-8.
    return std::string(text.begin(), text.end());
}

// The names of a few files, or none when there are many: one line in each language.
constexpr std::size_t kNamedAtMost = 8;

// Joins all the paths it is given and does not look at kNamedAtMost; a caller that wants the limit
// has to test it first. An empty list gives two empty strings.
Wording listed(const std::vector<std::string>& paths) {
    Wording names;
    for (const std::string& path : paths) {
        // The separator goes in front of every name but the first, so none is left over at the
        // end: two files read "a、b" here and "a, b" in English.
        names.japanese += (names.japanese.empty() ? "" : "、") + shown(path);
        names.english += (names.english.empty() ? "" : ", ") + shown(path);
    }
    return names;
}

// The part of the help ahead of the --font entry. It ends with a line break because help() puts
// that entry directly after it, at the start of a line. The lines are broken by hand, with the
// descriptions starting 20 columns in, a Japanese character counting as two.
std::string japaneseHelpBeforeFont() {
    return "フォルダーにインストールを作ります: fuda/001.fuda から fuda/100.fuda と\n"
           "fuda/test.fuda（1 行に絵の名前一つ、コードページ 932、CR LF、札やテストのコマ数と\n"
           "同じ行数）、50/*.bmp（歌に使う仮名それぞれの絵、間の絵「間」、題の絵「題」、\n"
           "終わりの絵「９」、歌ごとの絵）。配布されたフォルダーの tools から実行すると、\n"
           "honokaze.exe と README.txt、LICENSE.txt もコピーするので、そのまま遊べます。\n"
           "作ったファイルは記録（make_installation.txt）に残し、次に作るときは、記録にあって\n"
           "変えられていないファイルだけを置き換え、消します。ほかのファイル（自分で\n"
           "差し替えた絵やメモ）に重なるときは何も変えずに知らせます。歌に誤りがあるとき、\n"
           "書き込みに失敗したときも何も変えません。\n\n"
           "  --poems ファイル  歌のファイル（UTF-8、UTF-16、Shift-JIS）: 1 行に「キー<TAB>\n"
           "                    仮名の五つの句」、句の間は空白一つ（全角でも）、キーは 001\n"
           "                    から 100 と test（tools/poems.txt が例です）\n"
           "  --out フォルダー  インストールのフォルダー。なければ作ります\n";
}

std::string japaneseHelpAfterFont() {
    // Starts with a line break because the font lines before it end without one. The side range
    // and the largest square are worked out from PictureSize, but the defaults, frame counts and
    // preset names are plain text here and have to be changed by hand along with the code they
    // describe.
    return "\n  --width N         絵の幅（ピクセル）。既定は 722\n"
           "  --height N        絵の高さ（ピクセル）。既定は 673（722 x 673 は大きいレイアウトの\n"
           "                    96 DPI での絵の大きさ）。どちらも " +
           sideRange() +
           "、幅 x 高さは\n"
           "                    プログラムが表示できる " +
           largestSquare() +
           " ピクセルまで\n"
           "  --tempo NAME      札の 70、72、74 コマへの歌の割り振り:\n"
           "                      even     既定: 仮名ごとに同じコマ数、句の間に 2 コマ、\n"
           "                               上の句と下の句の間に 5 コマの休み、最後の仮名は\n"
           "                               4 コマ長く\n"
           "                      current  今の競技かるたの読み方: 間 1 秒、上の句 6 秒、\n"
           "                               下の句 5 秒、最後の音を 3 秒\n"
           "                      classic  前の読み方: 間 1 秒、上の句 5 秒、下の句 4 秒、\n"
           "                               最後の音を 3 秒\n"
           "  --held-end WHAT   最後の音を保つコマに出すもの: poem（既定。歌全体を仮名で書いた\n"
           "                    絵。名前は「歌」とキー: 50/歌001.bmp から 50/歌100.bmp、\n"
           "                    50/歌test.bmp）か kana（最後の仮名）。既定の even と poem で\n"
           "                    デモと同じものができます\n"
           "  --overwrite       記録にないファイルや、作ったあとで変えられたファイルも置き換え、\n"
           "                    消します（差し替えた絵やメモも失われます）\n"
           "  --keep-mine       記録にないファイルや、作ったあとで変えられたファイルはそのまま\n"
           "                    残し、ほかを作ります（自分の題の絵を使い続けるときに）\n"
           "  --lang ja|en      メッセージの言葉。既定は ja\n"
           "  --help            この説明を表示します\n\n"
           "--width=900 のようにも書けます。\"--\" のあとはオプションとして読みません。\n"
           "終了コード: 0 書き込んだ、1 入力の誤りか書き込みの失敗（ファイルと行を示します）、\n"
           "2 コマンドラインの誤り。";
}

// The English counterpart of japaneseHelpBeforeFont, with the same duty to end in a line break.
// Its descriptions start 17 columns in.
std::string englishHelpBeforeFont() {
    return "Makes an installation in DIR: fuda/001.fuda to fuda/100.fuda and fuda/test.fuda\n"
           "(one picture name per line, code page 932, CR LF, exactly as many lines as the\n"
           "card or the test shows frames) and 50/*.bmp (a picture of each kana the poems\n"
           "use, the rest picture 間, the title picture 題, the end picture ９ and a picture\n"
           "of each poem). Run from the package's tools folder, it copies honokaze.exe,\n"
           "README.txt and LICENSE.txt too, so that DIR is ready to play. It records what it\n"
           "wrote (make_installation.txt); a later run replaces and removes only the files\n"
           "of that record that are unchanged, and changes nothing, naming them, when other\n"
           "files (pictures you replaced, notes) are in the way. Nothing changes either when\n"
           "the poems have a fault or writing fails.\n\n"
           "  --poems FILE   the poems (UTF-8, UTF-16 or Shift-JIS): \"key<TAB>five phrases in\n"
           "                 kana\" per line, one space (or a full-width one) between phrases,\n"
           "                 keys 001 to 100 and test (tools/poems.txt shows the form)\n"
           "  --out DIR      the installation folder, made when missing\n";
}

// Follows the font lines as the Japanese part does, and takes the same two limits from
// PictureSize. Where an option is too long for the column, such as --held-end WHAT, its
// description starts further right and the next lines go back to the column.
std::string englishHelpAfterFont() {
    return "\n  --width N      picture width in pixels; default 722\n"
           "  --height N     picture height in pixels; default 673 (722 x 673 is the picture\n"
           "                 area of the program's large layout at 96 DPI). Each " +
           sideRange() +
           ",\n"
           "                 width x height at most the " +
           largestSquare() +
           " pixels the program shows\n"
           "  --tempo NAME   how each poem is spread over its card's 70, 72 or 74 frames:\n"
           "                   even     the default: every kana a like share of the frames,\n"
           "                            2 rest frames between phrases, 5 between the verses,\n"
           "                            the last kana held 4 frames more\n"
           "                   current  after today's reading rules of competitive karuta: a\n"
           "                            breath of 1 s (the rest picture), the upper verse\n"
           "                            6 s, the lower verse 5 s, its last sound held 3 s\n"
           "                   classic  after the older rules: breath 1 s, upper verse 5 s,\n"
           "                            lower verse 4 s, hold 3 s\n"
           "                 The four stretches share the frames in proportion to their\n"
           "                 times, a verse's kana share theirs evenly; at 214 ms a frame a\n"
           "                 card of 70 frames takes the 15 s of the current rules.\n"
           "  --held-end WHAT  what the frames that hold the last sound show: poem (the\n"
           "                 default: a picture of the whole poem in kana, named 歌 and the\n"
           "                 poem's key: 50/歌001.bmp to 50/歌100.bmp, 50/歌test.bmp) or kana\n"
           "                 (the last kana). The defaults, even and poem, make the demo.\n"
           "  --overwrite    replace and remove also files not in the record or changed since\n"
           "                 (pictures you replaced and your notes are lost)\n"
           "  --keep-mine    keep those files as they are and write the rest (to go on with\n"
           "                 a title picture of your own)\n"
           "  --lang ja|en   the language of the messages; default ja\n"
           "  --help         show this text\n\n"
           "Options may also be written --width=900; \"--\" ends the options.\n"
           "Exit status: 0 written, 1 a fault in the input or in writing (named with its\n"
           "file and line), 2 a bad command line.";
}

}  // namespace

Wording MakerTexts::noKeyAndPhrases() {
    return {"キー、TAB、五つの句の順に書いてください。", "expected a key, a TAB and five phrases"};
}

// The key is shown in quotes, so a missing one appears as "" and a blank caught in it is visible.
Wording MakerTexts::unknownKey(const std::string& key) {
    return {"キー " + quoted(key) + " は使えません（001 から 100 か test）。",
            "unknown key " + quoted(key) + " (expected 001 to 100 or test)"};
}

Wording MakerTexts::poemAgain(const std::string& key, int firstLine) {
    const std::string line = std::to_string(firstLine);
    return {key + " の歌が二度あります（最初は " + line + " 行目）。",
            "poem " + key + " again (first on line " + line + ")"};
}

Wording MakerTexts::notUtf8() {
    return {"この行は UTF-8 の文字として読めません。", "the line is not valid UTF-8"};
}

Wording MakerTexts::notCp932() {
    return {"この行は Shift-JIS（ANSI）の文字として読めません。",
            "the line is not valid Shift-JIS (ANSI) text"};
}

// Speaks of the whole file, where the two messages above speak of a single line, and therefore
// advises saving it again.
Wording MakerTexts::notUtf16() {
    return {"UTF-16 のファイルとして読めません。UTF-8 で保存し直してください。",
            "the file is not valid UTF-16; save it again as UTF-8"};
}

// count is the number of phrases found; the five expected is written into both sentences.
Wording MakerTexts::phraseCount(const std::string& key, std::size_t count) {
    return {key + " の歌の句が " + number(count) +
                " 個です。五つの句を空白一つずつで区切ってください。",
            "poem " + key + " has " + number(count) +
                " phrases, expected 5 separated by one space each"};
}

// A misplaced space gets one of three messages, by whether it stands before, between or after the
// phrases, since the user mends each in a different spot.
Wording MakerTexts::leadingSpace(const std::string& key) {
    return {key + " の歌が空白で始まっています。TAB のすぐあとに最初の句を書いてください。",
            "poem " + key + " starts with a space: write the first phrase right after the TAB"};
}

// phrase is printed as it comes, so it must count from 1: a 2 means the gap between the second and
// the third phrase.
Wording MakerTexts::doubledSpace(const std::string& key, std::size_t phrase) {
    return {key + " の歌の第 " + number(phrase) +
                " 句のあとに空白が二つ続いています。句の間の空白は一つだけにしてください。",
            "poem " + key + " has two spaces in a row after phrase " + number(phrase) +
                ": one space between phrases"};
}

Wording MakerTexts::trailingSpace(const std::string& key) {
    return {key + " の歌の終わりに空白があります。消してください。",
            "poem " + key + " ends with a space: remove it"};
}

// The code point stands beside the character so that look-alikes, and characters that do not show
// on screen, can still be told apart.
Wording MakerTexts::notKana(const std::string& key, char32_t character) {
    return {key + " の歌に仮名でない文字 " + described(character) + " があります。",
            "poem " + key + " has " + described(character) + ", which is not kana"};
}

// Expects at least one key; an empty list would announce that 0 poems are missing. All the keys
// are named, with no limit on their number.
Wording MakerTexts::poemsMissing(const std::vector<std::string>& keys) {
    std::string list;
    for (const std::string& key : keys) {
        list += (list.empty() ? "" : ", ") + key;
    }
    // One missing poem gets a sentence in the singular without a count. Two, such as 007 and test,
    // read "2 poems are missing: 007, test".
    if (keys.size() == 1) {
        return {list + " の歌がありません。", "poem " + list + " is missing"};
    }
    return {number(keys.size()) + " 首の歌がありません: " + list + "。",
            number(keys.size()) + " poems are missing: " + list};
}

// count leaves out the faults already shown, as the text sends the reader back to "those above"
// and calls these further ones.
Wording MakerTexts::moreFaults(std::size_t count) {
    return {"ほかに " + number(count) +
                " 件の誤りがあります。上の誤りを直してから、もう一度実行してください。",
            number(count) + " more faults; mend those above and run again"};
}

// Concerns the frame file to be written, not the reading of the poems: Unicode has kana that code
// page 932 lacks, such as ゔ (U+3094), so a properly read UTF-8 poem can still end here.
Wording MakerTexts::noCp932Form(const std::string& key, char32_t character) {
    return {key + " の歌の " + described(character) +
                " は、コマファイルの Shift-JIS（コードページ 932）で書けません。",
            "poem " + key + " has " + described(character) +
                ", which has no Shift-JIS (code page 932) form for the frame file"};
}

Wording MakerTexts::nameWithoutCp932Form() {
    return {"絵の名前を Shift-JIS（コードページ 932）で書けません。",
            "a picture name has no CP932 form"};
}

// Names the poem as well as the font, since the user can mend this at either end: by changing the
// poem or by choosing another font.
Wording MakerTexts::noGlyph(const std::string& key, char32_t character, const std::string& font) {
    return {key + " の歌の " + described(character) + " は、フォント " + font + " にありません。",
            "poem " + key + " has " + described(character) + ", which the font " + font +
                " has no glyph for"};
}

// For characters that come from no poem, hence no key. Changing the poems cannot help here, only
// another font.
Wording MakerTexts::noFixedGlyph(char32_t character) {
    return {"題の絵か終わりの絵に描く " + described(character) + " がこのフォントにありません。",
            "the font has no glyph for " + described(character) +
                ", which the title or end picture shows"};
}

// A card of 0 stands for the test, which has no card number. With key 012, needed 71, card 12 and
// frameTotal 70 the English reads "poem 012 needs at least 71 frames, but card 12 shows 70".
Wording MakerTexts::tooFewFrames(const std::string& key, int needed, int card, int frameTotal) {
    const std::string frames = std::to_string(frameTotal);
    const std::string least = std::to_string(needed);
    // The underscore keeps the text apart from the parameter card, whose number the two tests for
    // 0 still need.
    const std::string card_ = std::to_string(card);
    return {key + " の歌には " + least + " コマ以上要りますが、" +
                (card == 0 ? "テスト" : "札 " + card_) + "は " + frames + " コマです。",
            "poem " + key + " needs at least " + least + " frames, but " +
                (card == 0 ? "the test" : "card " + card_) + " shows " + frames};
}

Wording MakerTexts::fontNotFound() {
    return {"フォントが見つかりません。", "font not found"};
}

Wording MakerTexts::notAFont() {
    return {"開けるフォントではありません。", "not a font FreeType can open"};
}

Wording MakerTexts::noUnicodeMap() {
    return {"このフォントには Unicode の文字表がありません。",
            "the font has no Unicode character map"};
}

Wording MakerTexts::cannotRender(char32_t character) {
    return {described(character) + " を描けません。", "could not render " + described(character)};
}

Wording MakerTexts::fileNotFound() {
    return {"ファイルが見つかりません。", "file not found"};
}

Wording MakerTexts::cannotRead() {
    return {"読み込めません。", "cannot be read"};
}

Wording MakerTexts::notAFolder() {
    return {"フォルダーではありません。", "not a folder"};
}

// Sets the cause after a fixed opening in each language, so a full disk reads "cannot be written:
// the disk is full; make room or choose another drive". reason() brings its own ending, which is
// why nothing follows it.
Wording MakerTexts::cannotWrite(const SystemCause& cause) {
    const Wording why = reason(cause);
    return {"書き込めません: " + why.japanese, "cannot be written: " + why.english};
}

// Like cannotRead, but for a failure whose system cause is known and can be explained.
Wording MakerTexts::cannotReadFile(const SystemCause& cause) {
    const Wording why = reason(cause);
    return {"読み込めません: " + why.japanese, "cannot be read: " + why.english};
}

// Builds the report of a finished run in steps: one sentence with four counts, then the names
// where a list is short, then the files kept, then the folders that could not be removed. The
// later parts start with their own line break, so those left out leave no blank line.
Wording MakerTexts::wrote(const std::string& folder, const InstallationOutcome& outcome,
                          const std::vector<std::string>& leftOver) {
    // The counts are given even when they are 0, as in "wrote to DIR: 3 new files, 1 replaced, 0
    // removed, 205 left as they were the same."
    Wording text{
        folder + " に書きました: 新しいファイル " + number(outcome.written.size()) +
            " 個、置き換えたファイル " + number(outcome.replaced.size()) + " 個、消したファイル " +
            number(outcome.removed.size()) + " 個、前と同じで触れなかったファイル " +
            number(outcome.unchanged.size()) + " 個。",
        "wrote to " + folder + ": " + number(outcome.written.size()) + " new files, " +
            number(outcome.replaced.size()) + " replaced, " + number(outcome.removed.size()) +
            " removed, " + number(outcome.unchanged.size()) + " left as they were the same."};
    // Adds to text through the reference it captures, in both languages at once, so the calls
    // below fix the order of the lines.
    const auto line = [&](const std::vector<std::string>& paths, const std::string& japanese,
                          const std::string& english) {
        // Names appear for one to eight files. With nine or more, as in a first run that makes a
        // hundred cards, the count above has to do.
        if (!paths.empty() && paths.size() <= kNamedAtMost) {
            const Wording names = listed(paths);
            text.japanese += "\n  " + japanese + ": " + names.japanese;
            text.english += "\n  " + english + ": " + names.english;
        }
    };
    line(outcome.written, "新しいファイル", "new");
    line(outcome.replaced, "置き換えたファイル", "replaced");
    line(outcome.removed, "消したファイル", "removed");
    // Kept files are missing from the counts at the top, so this is where the user learns of them.
    // They are all named, whatever their number, as these are the places where the folder differs
    // from what the maker would have written.
    if (!outcome.kept.empty()) {
        const Wording names = listed(outcome.kept);
        text.japanese +=
            "\n  make_installation の記録にないか、作ったあとで変えられているので、"
            "そのまま残したファイル " +
            number(outcome.kept.size()) + " 個: " + names.japanese;
        text.english +=
            "\n  kept as they are, not in make_installation's record or changed since: " +
            names.english;
    }
    // A folder left behind does not turn the run into a failure: the report above still stands,
    // and this only asks the user to tidy up.
    if (!leftOver.empty()) {
        text.japanese += "\n  作業用のフォルダーを消せませんでした（あとで消してください）: " +
                         listed(leftOver).japanese;
        text.english += "\n  could not remove the run's own folder (remove it later): " +
                        listed(leftOver).english;
    }
    return text;
}

// Gives a short phrase without a full stop, because refused() sets it in brackets after a path.
// Inside this method the name reason means the parameter, not the helper for system causes.
Wording MakerTexts::inTheWay(InstallationOutcome::InTheWay::Reason reason) {
    using Reason = InstallationOutcome::InTheWay::Reason;
    switch (reason) {
        // Leaves the switch for the return at the end, which gives the NotMade wording and also
        // makes sure that there is a result for any value without a case.
        case Reason::NotMade:
            break;
        case Reason::Changed:
            return {"make_installation が作ったあとで変えられています",
                    "changed since make_installation wrote it"};
        case Reason::Folder:
            return {"ファイルを置く場所にあるフォルダーです", "a folder where a file goes"};
        case Reason::FileForFolder:
            return {"フォルダーを作る場所にあるファイルです", "a file where a folder goes"};
    }
    return {"make_installation の記録にありません", "not in make_installation's record"};
}

// Builds the refusal in a fixed order: the heading with the full count, the remark on a missing
// record, up to eight items with their reasons, the number of the rest, and last the advice on
// which option to give.
Wording MakerTexts::refused(const std::string& folder,
                            const std::vector<InstallationOutcome::InTheWay>& inTheWay,
                            bool withoutRecord) {
    const std::string count = number(inTheWay.size());
    Wording text{folder + ": 次の " + count +
                     " 個は make_installation の記録にないか、作ったあとで変えられているので、"
                     "置き換えも削除もせず、何も変えずに止めました:",
                 folder + ": " + count +
                     " things here are not in make_installation's record, or were changed since "
                     "it made them; rather than replace or remove them, this run changed nothing:"};
    if (withoutRecord) {
        // Both headings end in an ASCII colon, a single byte, so size() - 1 is the place just
        // before it. A full-width colon takes three bytes in UTF-8 and would be cut apart. This
        // has to happen before the items are added, while the colon is still the last character.
        text.japanese.insert(text.japanese.size() - 1,  // before the colon
                             "（このフォルダーには記録 " +
                                 std::string(InstallationRecord::kFileName) +
                                 " がないので、前に作ったファイルも見分けられません）");
        // The English remark brings its own leading space, so the heading ends "changed nothing
        // (the folder holds no record, ...):".
        text.english.insert(text.english.size() - 1,
                            " (the folder holds no record, " +
                                std::string(InstallationRecord::kFileName) +
                                ", so the files an earlier run made cannot be told either)");
    }
    for (std::size_t index = 0; index < inTheWay.size() && index < kNamedAtMost; ++index) {
        // The class name is needed because the parameter inTheWay hides the method of the same
        // name.
        const Wording why = MakerTexts::inTheWay(inTheWay[index].reason);
        text.japanese += "\n  " + shown(inTheWay[index].path) + "（" + why.japanese + "）";
        text.english += "\n  " + shown(inTheWay[index].path) + " (" + why.english + ")";
    }
    // The test also guards the subtraction, which is unsigned and would wrap round to a huge
    // number for fewer than eight items. With 11 items, eight are named and the last line says
    // "and 3 more".
    if (inTheWay.size() > kNamedAtMost) {
        const std::string more = number(inTheWay.size() - kNamedAtMost);
        text.japanese += "\n  ほか " + more + " 個";
        text.english += "\n  and " + more + " more";
    }
    // Files can stay where they are; a folder, or a file where a folder goes, cannot.
    const bool keepable = std::all_of(
        inTheWay.begin(), inTheWay.end(), [](const InstallationOutcome::InTheWay& item) {
            // The record's own name is ruled out whatever the reason, because a run keeps its
            // record under that name and so cannot leave another file there.
            return item.path != InstallationRecord::kFileName &&
                   (item.reason == InstallationOutcome::InTheWay::Reason::NotMade ||
                    item.reason == InstallationOutcome::InTheWay::Reason::Changed);
        });
    // --keep-mine is offered only when every item can stay. A single folder in a file's place is
    // enough to switch to the other advice, since keeping the rest would not clear the way.
    if (keepable) {
        text.japanese +=
            "\nそれらを残してほかのファイルを作るなら --keep-mine を、置き換えて"
            "消してよいなら --overwrite を付けて、もう一度実行してください。";
        text.english +=
            "\nGive --keep-mine to keep them and write the rest, or --overwrite to "
            "let this run replace them too.";
    } else {
        // Here the user has to move things out by hand first, and the text says that --overwrite
        // removes them as well as replacing them.
        text.japanese +=
            "\n残したいものは別のフォルダーに移してから、もう一度実行してください。"
            "置き換えて消してよいなら、--overwrite を付けて実行してください。";
        text.english +=
            "\nMove what you want to keep to another folder and run again, or give "
            "--overwrite to let this run replace and remove them too.";
    }
    return text;
}

// Says "this folder" without naming it, so it has to be shown together with the folder's path.
// Moving the files back comes first in the advice because that folder may hold the only copies of
// what was being replaced.
Wording MakerTexts::asideLeftBehind() {
    return {
        "前の実行が途中で終わり、置き換える前のファイルがこのフォルダーに残っています。"
        "中のファイルを元の場所に戻すか、要らなければこのフォルダーを消してから、もう一度"
        "実行してください。",
        "an earlier run stopped halfway and left the files it was replacing in this folder; "
        "move them back, or remove the folder if you do not need them, and run again"};
}

// path is the thing that could not be put back, while "this folder" is the one that still holds
// it; the folder's own path has to be shown beside the message.
Wording MakerTexts::notPutBack(const std::string& path) {
    return {"書き込みに失敗し、元に戻せないものがあります（" + path +
                "）。このフォルダーに残っているので、元の場所に戻してください。",
            "writing failed, and " + path +
                " could not be put back; it is in this folder, move it back yourself"};
}

// The promise that the folder is as it was rests on InstallationWriter, which undoes its moves
// before MakeCancelled leaves it.
Wording MakerTexts::cancelled(const std::string& folder) {
    return {"取り消しました。" + folder + " は元のままです。",
            "cancelled; " + folder + " is as it was"};
}

// Returns one string with both languages instead of a Wording, so the record reads the same
// whatever --lang says. It has no line break at its end; the caller has to add one.
std::string MakerTexts::recordHeading() {
    return "# make_installation が作ったファイルの記録です / the files make_installation wrote";
}

// One long line behind a single #. A line break put into the text would leave what follows without
// that mark.
std::string MakerTexts::recordNote() {
    return "# ここにあって変わっていないファイルだけを、次に作るときに置き換え、消します。"
           "消すと、次はどのファイルも置き換えません / the next run replaces and removes only "
           "the files listed here, unchanged; without this record it replaces none";
}

// what goes into both sentences untranslated, as it comes. The advice on smaller pictures and
// closing programs helps where memory ran out. Like cancelled(), this text promises an unchanged
// folder, so it suits only failures after which that is true.
Wording MakerTexts::unexpected(const std::string& what) {
    return {"思いがけないエラーで止まりました（" + what +
                "）。フォルダーは元のままです。絵を小さくするか、ほかのプログラムを閉じてから、"
                "もう一度実行してください。",
            "stopped by an unexpected error (" + what +
                "); the folder is as it was. Try smaller pictures, or close other programs, and "
                "run again"};
}

// fontArgument is the word that stands for the option's value: FILE gives "[--font FILE]" in both
// languages. The text ends without a line break, which leaves the spacing after it to the caller.
Wording MakerTexts::usage(const std::string& fontArgument) {
    const std::string font = "[--font " + fontArgument + "]";
    return {
        "使い方: make_installation --poems ファイル --out フォルダー " + font +
            "\n                           [--width N] [--height N] [--tempo even|current|classic]"
            "\n                           [--held-end poem|kana] [--overwrite|--keep-mine]"
            "\n                           [--lang ja|en]"
            "\n        make_installation --help",
        "usage: make_installation --poems FILE --out DIR " + font +
            " [--width N] [--height N]"
            "\n                         [--tempo even|current|classic] [--held-end poem|kana]"
            "\n                         [--overwrite|--keep-mine] [--lang ja|en]"
            "\n       make_installation --help"};
}

// Sets the usage, the options before --font, the --font entry and the remaining options one after
// another. fontLines comes from outside, so the description can suit either a font file or a font
// name; it must not end in a line break.
Wording MakerTexts::help(const std::string& fontArgument, const Wording& fontLines) {
    const Wording head = usage(fontArgument);
    // The option's column is 18 wide in Japanese (its words are two columns each), 15 in English.
    const auto font = [&](std::size_t column) {
        // The 7 is the length of "--font " with its space; the two blanks in front are not part of
        // column. FILE in the English column gets 15 - 7 - 4 = 4 spaces, so its description starts
        // 17 in, like the others. The length is counted in bytes and the subtraction is unsigned,
        // so fontArgument should be ASCII and at most 8 long; beyond that the English count would
        // wrap round.
        return "  --font " + fontArgument + std::string(column - 7 - fontArgument.size(), ' ');
    };
    return {head.japanese + "\n\n" + japaneseHelpBeforeFont() + font(18) + fontLines.japanese +
                japaneseHelpAfterFont(),
            head.english + "\n\n" + englishHelpBeforeFont() + font(15) + fontLines.english +
                englishHelpAfterFont()};
}

// Written to stand as fontLines in help(): the indents of 20 and 17 spaces match its two columns,
// and there is no line break at the end.
Wording MakerTexts::fontFileHelp(const std::string& defaultFont) {
    // Without a default font the help says "none", in the Japanese text too. The local name hides
    // the helper shown(), so the path is printed exactly as given.
    const std::string shown = defaultFont.empty() ? "none" : defaultFont;
    return {
        "絵を描く TrueType か OpenType のフォントのファイル。既定は\n                    " + shown,
        "TrueType or OpenType font the pictures are drawn with; default:\n                 " +
            shown};
}

// Lists the names in the order given, which matters because the text says that the first one found
// is used.
Wording MakerTexts::fontFaceHelp(const std::vector<std::string>& faces) {
    std::string japanese;
    std::string english;
    for (std::size_t index = 0; index < faces.size(); ++index) {
        // Starts a new line before every second name, so two share a line: A, B and C read "A, B,"
        // and then "C" below. The first name has an even index too, which is why the joins test
        // for index 0 before they look at breaks.
        const bool breaks = index % 2 == 0;
        japanese += (index == 0 ? "" : breaks ? "、\n                    " : "、") + faces[index];
        english += (index == 0 ? "" : breaks ? ",\n                 " : ", ") + faces[index];
    }
    return {
        "絵を描く、Windows に入っているフォントの名前。既定は次のうち最初に\n"
        "                    見つかったもの:\n                    " +
            japanese,
        "a font installed on Windows, by name; default:\n"
        "                 the first found of\n                 " +
            english};
}

Wording MakerTexts::required() {
    return {"--poems と --out を指定してください", "--poems and --out are required"};
}

// In quotes, so that an empty argument, as an unset shell variable in quotes leaves behind, can be
// seen.
Wording MakerTexts::unexpectedArgument(const std::string& argument) {
    return {"余分な引数です: " + quoted(argument), "unexpected argument " + quoted(argument)};
}

// option is printed as given and so needs its dashes, and value is the text as typed, which need
// not be a number. With limits of 32 and 16384, "--width" and "20" give: --width wants a whole
// number from 32 to 16384, not "20".
Wording MakerTexts::badSide(const std::string& option, const std::string& value) {
    const std::string least = std::to_string(PictureSize::kMinimumSide);
    const std::string most = std::to_string(PictureSize::kMaximumSide);
    return {
        option + " には " + least + " から " + most + " までの整数を指定してください（" +
            quoted(value) + " ではなく）",
        option + " wants a whole number from " + least + " to " + most + ", not " + quoted(value)};
}

// For a picture whose area is over the limit even where each side is within its own range, hence
// the advice to make either one smaller.
Wording MakerTexts::sizeTooLarge(int width, int height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    // Each side is widened before the multiplication, so the product is not formed in int. Both
    // must be zero or more, as a negative one would turn into a huge unsigned number. 5000 x 4000
    // is shown as 20000000 pixels.
    const std::string pixels =
        number(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const std::string most = number(PictureSize::kMaximumPixels);
    return {"絵の大きさ " + size + " は " + pixels + " ピクセルで、プログラムが表示できる " + most +
                " ピクセル（" + largestSquare() +
                "）を超えます。--width か --height を小さくしてください",
            "a picture of " + size + " has " + pixels + " pixels, more than the " + most + " (" +
                largestSquare() + ") the program shows; give a smaller --width or --height"};
}

Wording MakerTexts::overwriteOrKeep() {
    return {"--overwrite と --keep-mine は一緒に指定できません",
            "--overwrite and --keep-mine cannot go together"};
}

Wording MakerTexts::badTempo(const std::string& value) {
    std::string names;
    // The names come from PacingPreset, so a new preset appears in this message by itself; usage()
    // and the help texts spell the names out and have to be changed by hand.
    for (const std::string_view name : PacingPreset::names()) {
        // The view is made into a std::string first, because the separator is a plain character
        // pointer and the two cannot be added directly.
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return {
        "--tempo には " + names + " のどれかを指定してください（" + quoted(value) + " ではなく）",
        "--tempo wants one of " + names + ", not " + quoted(value)};
}

Wording MakerTexts::noFont() {
    return {"フォントがありません: --font を指定してください", "no font: give --font"};
}

// The two choices are written out here, unlike those of badTempo, so a new one has to be added to
// both sentences.
Wording MakerTexts::badHeldEnd(const std::string& value) {
    return {"--held-end には kana か poem を指定してください（" + quoted(value) + " ではなく）",
            "--held-end wants kana or poem, not " + quoted(value)};
}

}  // namespace honokaze
