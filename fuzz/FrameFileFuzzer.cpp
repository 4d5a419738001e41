// Frame-file bytes as the installation could hold them: read line by line, decoded from code page
// 932, turned into picture paths, and played as a whole test sequence. Only AppError naming the
// file may come out, and only for a shown line that really is not code page 932, for a file
// without lines, past the row limit or saved in a Unicode form.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/GameState.h"
#include "core/app/Messages.h"
#include "core/data/AppError.h"
#include "core/data/FrameFileReader.h"
#include "core/data/FrameLines.h"
#include "core/data/LineSplitter.h"
#include "core/data/PathRules.h"
#include "core/playback/FramePlayer.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/HandCp932Decoder.h"
#include "native/IconvCp932Decoder.h"
#include "tests/support/FakeView.h"
#include "tests/support/MemoryFileSource.h"

using namespace honokaze;
using namespace honokaze::fuzz;

namespace {

const PathRules kPaths(L"C:\\k");

bool decodable(const HandCp932Decoder& decoder, std::string_view raw) {
    return raw.find('\0') == std::string_view::npos && decoder.decode(raw).has_value();
}

// Where both decoders take a line, they read the same characters; the table never takes a line
// that the byte rules refuse.
void compareWithIconv(const HandCp932Decoder& hand, const IconvCp932Decoder& table,
                      std::string_view raw) {
    const std::optional<std::wstring> byRules = hand.decode(raw);
    const std::optional<std::wstring> byTable = table.decode(raw);
    if (!byTable) {
        return;
    }
    require(byRules.has_value(), "iconv takes a line the byte rules refuse");
    require(byRules->size() == byTable->size(),
            "the decoders read a different number of characters");
    for (std::size_t i = 0; i < byRules->size(); ++i) {
        const wchar_t c = (*byRules)[i];
        require(HandCp932Decoder::isStandIn(c) || c == (*byTable)[i],
                "the decoders read different characters");
    }
}

void checkPicturePath(const std::wstring& line) {
    const std::wstring path = kPaths.framePicture(line);
    const std::wstring prefix = kPaths.pictureFolder() + L"\\";
    require(path.size() == prefix.size() + line.size() + PathRules::kPictureExtension.size(),
            "a picture path adds or drops characters", path);
    require(path.compare(0, prefix.size(), prefix) == 0,
            "a picture path outside the picture folder", path);
    require(path.compare(prefix.size(), line.size(), line) == 0, "a picture path changes its line",
            path);
    require(std::wstring_view(path).ends_with(PathRules::kPictureExtension),
            "a picture path without .bmp", path);
}

// The lines split from the bytes: none holds a line end, and together with the line ends they
// are every byte.
void checkSplitting(const HandCp932Decoder& hand, const IconvCp932Decoder& table,
                    const std::string& bytes, const std::vector<std::string_view>& raws) {
    std::size_t lineBytes = 0;
    for (const std::string_view raw : raws) {
        require(raw.find_first_of("\r\n") == std::string_view::npos, "a line holds a line end");
        lineBytes += raw.size();
        compareWithIconv(hand, table, raw);
    }
    std::size_t lineEndBytes = 0;
    for (const char c : bytes) {
        lineEndBytes += c == '\r' || c == '\n' ? 1 : 0;
    }
    require(lineBytes + lineEndBytes == bytes.size(), "bytes lost or added between the lines");
}

// The lines a test sequence keeps; the rest are counted.
const std::size_t kKept = static_cast<std::size_t>(FramePlayer::maxLines(72));

// Valid code page 932 is never taken for UTF-8: a file is only when some kept line is not.
void checkEncoding(const HandCp932Decoder& hand, const FrameLines& lines,
                   const std::vector<std::string_view>& raws) {
    if (lines.foreignEncoding() != TextEncoding::Utf8) {
        return;
    }
    bool allDecodable = true;
    for (std::size_t i = 0; i < std::min(raws.size(), kKept); ++i) {
        allDecodable = allDecodable && decodable(hand, raws[i]);
    }
    require(!allDecodable, "code page 932 text taken for UTF-8");
}

// A line that cannot be decoded is kept as unreadable, in its place; every other line reads
// what its bytes say, as far as lines are kept.
void checkReading(const HandCp932Decoder& hand, const FrameFileReader& reader,
                  const std::wstring& file, const std::vector<std::string_view>& raws) {
    const std::shared_ptr<const FrameLines> lines = reader.read(file, kKept);
    require(lines->size() == raws.size(), "lines lost or added");
    checkEncoding(hand, *lines, raws);
    if (lines->foreignEncoding()) {
        return;
    }
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::optional<std::wstring_view> line = lines->line(i);
        require(line.has_value() == (i < kKept && decodable(hand, raws[i])),
                "a line read as it should not be");
        if (line) {
            const std::wstring text(*line);
            require(text == *hand.decode(raws[i]), "a line is not what its bytes say", text);
            require(text.find_first_of(std::wstring_view(L"\r\n\0", 3)) == std::wstring::npos,
                    "a line holds a line end or NUL", text);
            checkPicturePath(text);
        }
    }
    require(reader.read(file, kKept, lines) == lines, "the same bytes read again are not shared");
}

// A whole test sequence over the same file: tick t shows line (t - 1) modulo the lines, and
// fails where t copies of the lines no longer fit into the frame list.
void checkPlaying(const HandCp932Decoder& hand, const FrameFileReader& reader,
                  const std::wstring& file, const std::vector<std::string_view>& raws) {
    constexpr int kTotal = 72;
    GameState state;
    state.phase = Phase::Reading;
    testsupport::FakeView view;
    view.keepPictures = false;
    view.timerOn = true;
    FramePlayer player(state, view, reader, kPaths);
    const std::size_t count = raws.size();
    const std::optional<TextEncoding> foreign = reader.read(file, kKept)->foreignEncoding();
    const std::size_t overflowTick =
        count == 0 ? 1 : static_cast<std::size_t>(FrameList::kMaxRows) / count + 1;
    // Longer files are played for their first tick only: the row limit has unit tests of its
    // own.
    const std::size_t ticks = count <= static_cast<std::size_t>(kTotal) ? kTotal : 1;
    for (std::size_t tick = 1; tick <= ticks; ++tick) {
        const bool playable = !foreign && count > 0 && tick < overflowTick &&
                              decodable(hand, raws[(tick - 1) % count]);
        try {
            const bool ended = player.playFrameTick(file, kTotal);
            require(playable, "a tick played a file that cannot be played");
            require(view.pictureCount == tick &&
                        view.picture == kPaths.framePicture(*hand.decode(raws[(tick - 1) % count])),
                    "a tick showed another picture", view.picture);
            require(ended == (tick == kTotal), "the sequence ended at another tick");
            if (ended) {
                require(state.frameNo == 0 && state.listFill == 0 && state.phase == Phase::Ready &&
                            !view.timerOn,
                        "an ended sequence left its counters or the timer");
            }
        } catch (const AppError& error) {
            // Only the line a tick shows fails it when it cannot be decoded.
            const bool badShownLine = !foreign && count > 0 && tick < overflowTick && !playable;
            const bool expected =
                (foreign && tick == 1 && error.fault() == Messages::frameFileEncoding(*foreign)) ||
                (badShownLine && error.fault() == Messages::invalidFrameLine(
                                                      static_cast<int>((tick - 1) % count + 1))) ||
                (!foreign && tick == 1 && count == 0 &&
                 error.fault() == Messages::kEmptyFrameFile) ||
                (tick == overflowTick &&
                 error.fault() ==
                     Messages::tooManyFrameLines(kTotal, FramePlayer::maxLines(kTotal)));
            require(expected, "a tick failed where it should not", error.fault());
            require(error.file() == file, "the failure names another file", error.file());
            require(view.pictureCount == tick - 1, "a failed tick showed a picture");
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const HandCp932Decoder hand;
    static const IconvCp932Decoder table;

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::wstring file = kPaths.testFrameFile();
    testsupport::MemoryFileSource files;
    files.files[file] = bytes;
    const std::vector<std::string_view> raws = LineSplitter::split(bytes);
    const FrameFileReader reader(files, hand);

    checkSplitting(hand, table, bytes, raws);
    checkReading(hand, reader, file, raws);
    checkPlaying(hand, reader, file, raws);
    return 0;
}
