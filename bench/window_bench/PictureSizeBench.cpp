/*
 * Takes the picture area's size from a real window, then for each depth and enlargement factor
 * writes two BMP files and a test sequence that alternates them into a copy of the installation,
 * and times ticks in a new window on that copy. Pictures of different factors come from the same
 * drawings with their pixels repeated, so they differ in the pixels to read and not in the shapes.
 * The medians are compared within a depth and, at factor 1, between the two depths. One folder
 * serves each step in turn, so the steps must run one after another.
 */
#include "bench/window_bench/PictureSizeBench.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/BenchWindow.h"
#include "bench/support/ResultTable.h"
#include "bench/support/Samples.h"
#include "bench/support/Stopwatch.h"
#include "core/data/PathRules.h"
#include "win32/app/ControlId.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::bench {

namespace {

// measureDepth takes the medians by position, 0 as the base and 2 and 3 as 4x and 5x with 16 and
// 25 times the pixels, so this order and its step formula must change together.
constexpr int kFactors[] = {1, 2, 4, 5};
constexpr int kTicks = 150;  // two test sequences and a few ticks, the first few left out
// These ticks run but are not kept, which leaves 150 - 6 = 144 samples.
constexpr int kWarmUp = 6;
constexpr DWORD kPaceMs = 4;
constexpr double kStepGoal = 1.1;   // 5x's cost per pixel beside 4x's
constexpr double kDepthGoal = 2.0;  // the 24-bit picture's tick beside the 8-bit one's
// The low byte is blue, the order in which a BMP stores a pixel; the position here is the index
// that drawing() writes.
constexpr std::uint32_t kColours[] = {0xF4ECDC, 0x231F1A, 0x8C8577};  // ground, ink, edge

// Palette indices at the area's size: strokes of ink with an edge a pixel wide on the ground,
// seven to each cell of three by three. The middle row of cells is drawn anew for the second
// picture, as a glyph that changes.
std::vector<std::uint8_t> drawing(int width, int height, int variant) {
    // Starts as all zeros, the ground's index, so that only edges and ink need painting.
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    // The rectangle is clipped to the picture, with right and bottom exclusive. Ink (1) overwrites
    // what is there but an edge (2) only ground, so a later stroke's edge does not cut an earlier
    // stroke's ink.
    auto paint = [&](int left, int top, int right, int bottom, std::uint8_t index) {
        for (int y = std::max(top, 0); y < std::min(bottom, height); ++y) {
            for (int x = std::max(left, 0); x < std::min(right, width); ++x) {
                std::uint8_t& at = indices[static_cast<std::size_t>(y) * width + x];
                if (index == 1 || at == 0) {  // an edge never over the ink
                    at = index;
                }
            }
        }
    };
    const int cellWidth = width / 3;
    const int cellHeight = height / 3;
    for (int cell = 0; cell < 9; ++cell) {
        // The variant enters the seed just for cells 3 to 5, so the other six cells come out alike
        // in both pictures. Cell 0 starts from 7919 in both; cell 3 starts from 31676 for variant
        // 0 and from 136405 for variant 1.
        std::uint32_t seed = 7919u * static_cast<std::uint32_t>(cell + 1) +
                             (cell / 3 == 1 ? 104729u * static_cast<std::uint32_t>(variant) : 0);
        // Unsigned overflow wraps, so the same seed gives the same strokes on each run. The low 8
        // bits are dropped because in such a generator they repeat after few steps. The range must
        // be above 0.
        auto next = [&seed](int range) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
        };
        const int left = (cell % 3) * cellWidth;
        const int top = (cell / 3) * cellHeight;
        for (int stroke = 0; stroke < 7; ++stroke) {
            const bool across = next(2) == 0;
            // 40 to 79 percent of the cell, in whole pixels: at most 131 in a cell 167 wide.
            const int length = (across ? cellWidth : cellHeight) * (40 + next(40)) / 100;
            const int thickness =
                std::max(2, (across ? cellHeight : cellWidth) * (5 + next(5)) / 100);
            // Along its length a stroke starts at least a tenth into the cell and has 80 percent
            // of it as room; as the length is at most 79 percent, the range stays at least 1. In a
            // cell 167 wide, a length of 100 puts x 16 to 49 pixels from the left.
            const int x =
                left + cellWidth / 10 + next(cellWidth * 8 / 10 - (across ? length : 0) + 1);
            const int y =
                top + cellHeight / 10 + next(cellHeight * 8 / 10 - (across ? 0 : length) + 1);
            const int right = x + (across ? length : thickness);
            const int bottom = y + (across ? thickness : length);
            // The edge goes first, a pixel larger on each side, and the ink over its middle, which
            // leaves the rim.
            paint(x - 1, y - 1, right + 1, bottom + 1, 2);
            paint(x, y, right, bottom, 1);
        }
    }
    return indices;
}

void writeFile(const std::wstring& path, const std::string& bytes) {
    // Share mode 0 keeps others from opening the file until the handle closes on return.
    const win32::unique_hfile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!file ||
        !WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size()) {
        throw std::runtime_error("cannot write a picture of the benchmark");
    }
}

// Copies the value as it lies in memory, so T must be a plain number or a struct whose layout is
// the file's, as with the bitmap headers.
template <class T>
void append(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The drawing enlarged factor times by repeating its pixels, as an uncompressed bottom-up BMP
// of 8 bits (the three colours in a table of 256) or 24.
std::string bmp(const std::vector<std::uint8_t>& indices, int width, int height, int factor,
                int bits) {
    const int outWidth = width * factor;
    const int outHeight = height * factor;
    // Rows are padded to a multiple of 4 bytes: 501 pixels of 24 bits take 1503 bytes and get a
    // stride of 1504.
    const std::size_t stride = (static_cast<std::size_t>(outWidth) * bits + 31) / 32 * 4;
    const std::size_t table = bits == 8 ? 256 * sizeof(RGBQUAD) : 0;
    const std::size_t offset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + table;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = static_cast<DWORD>(offset);
    file.bfSize = static_cast<DWORD>(offset + stride * static_cast<std::size_t>(outHeight));
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = outWidth;
    // A positive height means bottom-up, which is why the rows below are written from the last to
    // the first.
    info.biHeight = outHeight;
    info.biPlanes = 1;
    info.biBitCount = static_cast<WORD>(bits);
    info.biCompression = BI_RGB;
    std::string bytes;
    bytes.reserve(file.bfSize);
    append(bytes, file);
    append(bytes, info);
    for (std::size_t i = 0; i < table / sizeof(RGBQUAD); ++i) {
        // The entries after the three colours are zero but must be there: biClrUsed stays 0, which
        // at 8 bits means a full table of 256.
        append(bytes, i < std::size(kColours) ? kColours[i] : 0u);  // B, G, R, 0 in memory
    }
    // Reused for each row; the pixels overwrite the same bytes and the padding stays zero.
    std::string row(stride, '\0');
    for (int y = outHeight - 1; y >= 0; --y) {
        // The integer division repeats a source row factor times, as x / factor does for pixels:
        // at factor 4, rows 0 to 3 read source row 0.
        const std::uint8_t* from = indices.data() + static_cast<std::size_t>(y / factor) * width;
        for (int x = 0; x < outWidth; ++x) {
            const std::uint8_t index = from[x / factor];
            if (bits == 8) {
                row[static_cast<std::size_t>(x)] = static_cast<char>(index);
            } else {
                for (int c = 0; c < 3; ++c) {
                    row[3 * static_cast<std::size_t>(x) + c] =
                        static_cast<char>(kColours[index] >> (8 * c));
                }
            }
        }
        bytes += row;
    }
    return bytes;
}

// A copy of the installation whose test sequence alternates the two pictures, of factor
// times the area's side at the given depth.
void prepareCopy(const std::wstring& installation, const std::filesystem::path& copy, int width,
                 int height, int factor, int bits) {
    // From the second factor on, the folder already holds these files, and without
    // overwrite_existing the copy would throw.
    std::filesystem::copy(installation, copy,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    const PathRules paths(copy.wstring());
    std::string frames;
    for (int variant = 0; variant < 2; ++variant) {
        const std::wstring name = L"bench_" + std::to_wstring(variant);
        writeFile(paths.framePicture(name),
                  bmp(drawing(width, height, variant), width, height, factor, bits));
    }
    // The count is even, so the last line names bench_1 and the first bench_0: a sequence played
    // again also begins with the other picture.
    for (int line = 0; line < 72; ++line) {
        frames += "bench_" + std::to_string(line % 2) + "\r\n";
    }
    writeFile(paths.testFrameFile(), frames);
}

// Test ticks at the start-up layout, paced as a 5 ms timer would, timed one by one.
Samples changedTicks(const std::wstring& installation) {
    BenchWindow bench(installation);
    bench.applyLayout(DisplayLayout::Size::Screen800x600);
    bench.typeSpeed(3000);  // the timer's own ticks, between the sent ones, come seldom
    Samples ticks;
    for (int i = 0; i < kTicks; ++i) {
        if (bench.state().phase == Phase::Ready) {  // a sequence of 72 ticks has ended
            bench.click(win32::cmdTestId);
        }
        // Copied before the tick, so that the check after it can tell a changed picture from one
        // shown again, which would not be the tick to measure.
        const std::wstring shown = bench.window().picturePath();
        const Stopwatch watch;
        bench.tick();
        const double ms = watch.elapsedMs();
        if (bench.window().picturePath() == shown) {
            throw std::runtime_error("a tick of the benchmark showed the same picture again");
        }
        // Messages the tick left behind are run outside the timed span.
        bench.pump();
        if (i >= kWarmUp) {
            ticks.add(ms);
        }
        // With no handles to wait for, this ends after 4 ms or sooner when a message arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPaceMs, QS_ALLINPUT);
        bench.pump();
    }
    if (!bench.failures().empty()) {
        throw std::runtime_error("the window failed during the ticks");
    }
    return ticks;
}

// The median of each factor's ticks, and the rows of one depth.
std::vector<double> measureDepth(const std::wstring& installation,
                                 const std::filesystem::path& copy, int width, int height,
                                 int bits) {
    std::vector<double> medians;
    for (const int factor : kFactors) {
        // The window of the factor before was destroyed when changedTicks returned, so no window
        // is open on the copy while its files are replaced.
        prepareCopy(installation, copy, width, height, factor, bits);
        medians.push_back(changedTicks(copy.wstring()).median());
    }
    std::string times;
    std::string perPixel;
    bool grows = true;
    for (std::size_t i = 0; i < medians.size(); ++i) {
        // The cost per pixel read beside 1x's: 2 ms at 1x and 16 ms at 4x give 16 / 16 / 2 = 0.5.
        // The flag stays true while no factor costs more per pixel than 1x.
        const double pixels = static_cast<double>(kFactors[i]) * kFactors[i];
        const double share = medians[i] / pixels / medians[0];
        grows = grows && share <= 1.0;
        times += (i > 0 ? " / " : "") + ResultTable::format(medians[i], 2, "");
        perPixel += (i > 0 ? " / " : "") + ResultTable::format(share, 2, "");
    }
    // With 16 ms at 4x and 26 ms at 5x this is 1.04 / 1.00 = 1.04, within the goal of 1.1.
    const double step = (medians[3] / 25) / (medians[2] / 16);
    const std::string depth = std::to_string(bits) + "-bit";
    ResultTable::row(
        "changed tick, " + depth + " picture of 1x / 2x / 4x / 5x the area's side (" +
            std::to_string(width) + "x" + std::to_string(height) + ")",
        "per pixel <= 1x's, 5x's <= " + ResultTable::format(kStepGoal, 1, "") + " x 4x's",
        times + " ms; per pixel read / 1x's: " + perPixel + "; 5x's / 4x's " +
            ResultTable::format(step, 2, ""),
        grows && step <= kStepGoal);
    return medians;
}

}  // namespace

void PictureSizeBench::run(const std::wstring& installation) {
    RECT area{};
    {
        // The block closes this window before the measured ones open. A client rectangle starts at
        // 0, 0, so right and bottom are the area's width and height.
        BenchWindow bench(installation);
        bench.applyLayout(DisplayLayout::Size::Screen800x600);
        GetClientRect(bench.window().control(win32::Image1Id), &area);
    }
    wchar_t temporary[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, temporary) == 0) {
        throw std::runtime_error("no temporary folder");
    }
    const std::filesystem::path copy = std::filesystem::path(temporary) / L"honokaze-bench-sizes";
    // A run that threw skipped the removal at the end and left its folder; a missing folder is no
    // error here.
    std::filesystem::remove_all(copy);
    const std::vector<double> indexed =
        measureDepth(installation, copy, area.right, area.bottom, 8);
    const std::vector<double> rgb = measureDepth(installation, copy, area.right, area.bottom, 24);
    std::filesystem::remove_all(copy);
    // Position 0 is factor 1, where both pictures have exactly the area's pixels and differ in
    // depth alone.
    const double ratio = rgb[0] / indexed[0];
    ResultTable::row("changed tick, 24-bit / 8-bit picture at the area's size", "<= 2.0 x",
                     ResultTable::format(ratio, 2, "x") + " (" +
                         ResultTable::format(rgb[0], 3, "ms") + " / " +
                         ResultTable::format(indexed[0], 3, "ms") + ")",
                     ratio <= kDepthGoal);
}

}  // namespace honokaze::bench
