/*
 * Builds the installation as a map from relative path to file bytes, without touching the disk.
 * The work starts in make: characters are checked first, then each card gets its frame file and
 * pictures, then the test poem does, and the rest, title and end pictures come last. Frame files
 * refer to pictures by name, and the pictures are stored under paths built from the same names, so
 * the two must stay in step. The set of characters already drawn passes from poem to poem, so a
 * shared kana is painted once. A fault leaves as an exception and the unfinished map is dropped.
 */
#include "tools/make_installation/InstallationMaker.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string_view>

#include "core/app/GameController.h"
#include "core/data/PathRules.h"
#include "core/playback/CardTable.h"
#include "native/Utf8.h"
#include "tools/image/BmpWriter.h"
#include "tools/make_installation/FrameFileWriter.h"
#include "tools/make_installation/FramePacer.h"
#include "tools/make_installation/InstallationError.h"
#include "tools/make_installation/MakerTexts.h"
#include "tools/make_installation/PicturePainter.h"

namespace honokaze {

namespace {

// The result goes back through picturePath, which appends the same extension, so the title and end
// pictures land under the very file names PathRules gives. The comparison is case-sensitive, and a
// name without the extension comes back whole.
std::u32string withoutExtension(std::wstring_view file) {
    std::u32string name = Utf8::fromWide(file);
    const std::u32string extension = Utf8::fromWide(PathRules::kPictureExtension);
    // The length test must come first: for a name shorter than the extension the subtraction would
    // wrap round and compare would throw.
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
        name.resize(name.size() - extension.size());
    }
    return name;
}

std::string folderPath(std::wstring_view folder, std::wstring_view file) {
    return Utf8::encode(Utf8::fromWide(folder)) + "/" + Utf8::encode(Utf8::fromWide(file));
}

}  // namespace

InstallationMaker::InstallationMaker(const GlyphSource& glyphs, std::string fontName,
                                     const Cp932Encoder& encoder, PictureSize size,
                                     const FramePacing& pacing, HeldEnd heldEnd)
    : glyphs_(glyphs),
      fontName_(std::move(fontName)),
      encoder_(encoder),
      size_(size),
      pacing_(pacing),
      heldEnd_(heldEnd) {}

// The constructor keeps only a reference to its pacing, so the default has to outlive every maker;
// a function-local static does, where a temporary would dangle.
const FramePacing& InstallationMaker::defaultPacing() {
    static const FramePacer pacer;
    return pacer;
}

std::string InstallationMaker::cardPath(int card) {
    return folderPath(PathRules::kCardFolder, CardTable::fileName(card));
}

std::string InstallationMaker::testPath() {
    return folderPath(PathRules::kCardFolder, PathRules::kTestFrameFile);
}

std::string InstallationMaker::picturePath(std::u32string_view name) {
    return Utf8::encode(Utf8::fromWide(PathRules::kPictureFolder)) + "/" + Utf8::encode(name) +
           Utf8::encode(Utf8::fromWide(PathRules::kPictureExtension));
}

std::u32string InstallationMaker::titleName() {
    return withoutExtension(PathRules::kTitlePicture);
}

std::u32string InstallationMaker::endName() {
    return withoutExtension(PathRules::kEndPicture);
}

std::u32string InstallationMaker::wholePoemName(std::string_view key) {
    // Appended, not added: GCC 12 at -O3 warns falsely of an overlap in literal + string.
    std::u32string name = U"\u6B4C";
    name.append(key.begin(), key.end());  // keys are ASCII
    return name;
}

// Each character must pass two tests because it is used twice: its CP932 form goes into the frame
// file as a name, and its glyph is painted into a picture. The first failure throws, so later
// faults are not gathered.
void InstallationMaker::checkCharacters(const PoemFile& poems) const {
    for (const Poem& poem : poems.poems()) {
        for (const std::u32string& phrase : poem.phrases) {
            for (const char32_t character : phrase) {
                if (!encoder_.canEncode(character)) {
                    throw InstallationError::at(poems.fileName(), poem.line,
                                                MakerTexts::noCp932Form(poem.key, character));
                }
                if (!glyphs_.hasGlyph(character)) {
                    throw InstallationError::at(
                        poems.fileName(), poem.line,
                        MakerTexts::noGlyph(poem.key, character, fontName_));
                }
            }
        }
    }
    // This text belongs to no poem, so a missing glyph is reported against the font instead of a
    // poem line.
    for (const char32_t character : PicturePainter::fixedText()) {
        if (!glyphs_.hasGlyph(character)) {
            throw InstallationError::in(fontName_, MakerTexts::noFixedGlyph(character));
        }
    }
}

std::string InstallationMaker::frameFile(const PoemFile& poems, const Poem& poem, int frameTotal,
                                         int card) const {
    // The pacing gives one picture name per frame, or nothing when the poem needs more frames than
    // frameTotal; the message then states the minimum.
    auto frames = pacing_.pace(poem.phrases, frameTotal);
    if (!frames) {
        throw InstallationError::at(
            poems.fileName(), poem.line,
            MakerTexts::tooFewFrames(poem.key, pacing_.minimumFrames(poem.phrases), card,
                                     frameTotal));
    }
    if (heldEnd_ == HeldEnd::WholePoem) {
        // The smaller of the two counts keeps the fill from starting before the first frame. With
        // 100 names and a hold of 30, entries 70 to 99 are overwritten with the whole-poem name;
        // with only 20 names, all 20 are.
        const auto held =
            std::min(frames->size(), static_cast<std::size_t>(pacing_.holdFrames(frameTotal)));
        std::fill(frames->end() - static_cast<std::ptrdiff_t>(held), frames->end(),
                  wholePoemName(poem.key));
    }
    const auto bytes = FrameFileWriter(encoder_).bytes(*frames);
    if (!bytes) {
        // checkCharacters has passed every kana, so only the other names (the rest, the whole poem)
        // can fail here.
        throw InstallationError::in(poems.fileName(), MakerTexts::nameWithoutCp932Form());
    }
    return *bytes;
}

void InstallationMaker::drawPictures(const PicturePainter& painter, const Poem& poem,
                                     std::set<char32_t>& drawn, Files& files) const {
    const Palette palette = PicturePainter::palette();
    // Kana and poem pictures are mostly paper and compress well.
    for (const std::u32string& phrase : poem.phrases) {
        for (const char32_t character : phrase) {
            // insert reports true only for a character not yet in the set, so い in a second poem
            // is neither painted nor compressed again.
            if (drawn.insert(character).second) {
                files[picturePath(std::u32string(1, character))] =
                    BmpWriter::write(painter.kana(character), palette, BmpEncoding::Rle8);
            }
        }
    }
    // This must follow the same condition as frameFile, or the frames would name a whole-poem
    // picture that was not made. The name comes from the poem's key, so two poems sharing a key
    // would share one picture, the later one.
    if (heldEnd_ == HeldEnd::WholePoem) {
        files[picturePath(wholePoemName(poem.key))] =
            BmpWriter::write(painter.poem(poem.phrases), palette, BmpEncoding::Rle8);
    }
}

InstallationMaker::Files InstallationMaker::make(const PoemFile& poems,
                                                 MakeProgress& progress) const {
    checkCharacters(poems);

    const PicturePainter painter(glyphs_, size_);
    Files files;
    std::set<char32_t> drawn;
    constexpr int kCards = CardTable::kLastCard - CardTable::kFirstCard + 1;
    for (int card = CardTable::kFirstCard; card <= CardTable::kLastCard; ++card) {
        // Asked before each card, so a cancel waits for at most one card's work, and is not looked
        // at again here once the last card has begun.
        if (progress.cancelRequested()) {
            throw MakeCancelled{};
        }
        const Poem& poem = poems.card(card);
        // The result of lookup is used without a check, so every number from kFirstCard to
        // kLastCard must have an entry in the table.
        files[cardPath(card)] = frameFile(poems, poem, CardTable::lookup(card)->frameTotal, card);
        drawPictures(painter, poem, drawn, files);
        progress.cardsDone(card - CardTable::kFirstCard + 1, kCards);
    }
    // Using the same drawn set as the cards means the test adds pictures only for kana that no
    // card has used.
    files[testPath()] = frameFile(poems, poems.test(), GameController::kTestFrameTotal, 0);
    drawPictures(painter, poems.test(), drawn, files);

    // The plain pictures stay BI_RGB.
    const Palette palette = PicturePainter::palette();
    // The rest, title and end pictures depend on no poem, so they are painted once, after the
    // loop.
    files[picturePath(FramePacing::kRestName)] =
        BmpWriter::write(painter.rest(), palette, BmpEncoding::Uncompressed);
    files[picturePath(titleName())] =
        BmpWriter::write(painter.title(), palette, BmpEncoding::Uncompressed);
    files[picturePath(endName())] =
        BmpWriter::write(painter.end(), palette, BmpEncoding::Uncompressed);
    return files;
}

}  // namespace honokaze
