#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/SystemCause.h"
#include "tools/make_installation/InstallationOutcome.h"
#include "tools/make_installation/Wording.h"

namespace honokaze {

// Every text make_installation shows, in Japanese (the default) and English, UTF-8.
class MakerTexts {
public:
    // The poems file.
    static Wording noKeyAndPhrases();
    static Wording unknownKey(const std::string& key);
    static Wording poemAgain(const std::string& key, int firstLine);
    static Wording notUtf8();
    static Wording notCp932();
    static Wording notUtf16();
    static Wording phraseCount(const std::string& key, std::size_t count);
    static Wording leadingSpace(const std::string& key);
    // phrase: the phrase the spaces follow, from 1.
    static Wording doubledSpace(const std::string& key, std::size_t phrase);
    static Wording trailingSpace(const std::string& key);
    static Wording notKana(const std::string& key, char32_t character);
    static Wording poemsMissing(const std::vector<std::string>& keys);
    // count faults found past those shown.
    static Wording moreFaults(std::size_t count);

    // What the installation needs of the poems and the font. card is 0 for the test.
    static Wording noCp932Form(const std::string& key, char32_t character);
    static Wording nameWithoutCp932Form();
    static Wording noGlyph(const std::string& key, char32_t character, const std::string& font);
    static Wording noFixedGlyph(char32_t character);
    static Wording tooFewFrames(const std::string& key, int needed, int card, int frameTotal);

    // The font.
    static Wording fontNotFound();
    static Wording notAFont();
    static Wording noUnicodeMap();
    static Wording cannotRender(char32_t character);

    // Files and folders.
    static Wording fileNotFound();
    static Wording cannotRead();
    static Wording notAFolder();
    static Wording cannotWrite(const SystemCause& cause);
    static Wording cannotReadFile(const SystemCause& cause);
    // What was written, replaced and removed (counts, and names where few); leftOver are the
    // run's own folders the system would not let it remove.
    static Wording wrote(const std::string& folder, const InstallationOutcome& outcome,
                         const std::vector<std::string>& leftOver);
    static Wording cancelled(const std::string& folder);
    // Anything else that stopped a run (memory ran out), with what the library said.
    static Wording unexpected(const std::string& what);
    // What stands in the way, the first few by name, and how to let the maker replace them.
    // withoutRecord: the folder holds no record, so the maker's own files are not known either.
    static Wording refused(const std::string& folder,
                           const std::vector<InstallationOutcome::InTheWay>& inTheWay,
                           bool withoutRecord = false);
    static Wording inTheWay(InstallationOutcome::InTheWay::Reason reason);
    // An earlier run stopped between moving files aside and putting them back.
    static Wording asideLeftBehind();
    // A failed run could not move this back (the message names the folder it lies in).
    static Wording notPutBack(const std::string& path);

    // The record's first lines (InstallationRecord), in both languages at once: the first is how
    // the maker knows its record.
    static std::string recordHeading();
    static std::string recordNote();

    // The command line.
    // fontArgument is what --font takes on this platform: FILE or NAME.
    static Wording usage(const std::string& fontArgument);
    // fontLines tell what --font takes and its default, as fontFileHelp and fontFaceHelp do.
    static Wording help(const std::string& fontArgument, const Wording& fontLines);
    static Wording fontFileHelp(const std::string& defaultFont);
    // faces are the default faces in the order they are tried, two to a line.
    static Wording fontFaceHelp(const std::vector<std::string>& faces);
    static Wording required();
    static Wording unexpectedArgument(const std::string& argument);
    static Wording badSide(const std::string& option, const std::string& value);
    // More pixels in all than the program shows.
    static Wording sizeTooLarge(int width, int height);
    static Wording badTempo(const std::string& value);
    static Wording badHeldEnd(const std::string& value);
    static Wording overwriteOrKeep();
    static Wording noFont();
};

}  // namespace honokaze
