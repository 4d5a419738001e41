// The resampler on its own, natively, on pixels from a file: a binary PPM (P6) of RGB pixels,
// resampled as 32-bit pixels (what a picture of 24 or 32 bits is decoded to), or a binary PGM
// (P5) of palette indices with its palette (256 RGB triples), resampled as an indexed picture.
// Writes the target as a PPM and prints the time one resample of the whole target takes, so
// that a script can put the same pixels through other resamplers and compare both the times
// and the pixels (bench/resampler_bench/compare.py).
//
//     resampler_bench SOURCE TARGET_WIDTH TARGET_HEIGHT OUT.ppm [PALETTE]
//
// Prints "ms TIME": the fastest of several batches' mean, each batch a tenth of a second or
// more, after one resample to warm up.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/picture/PictureResampler.h"

namespace honokaze::bench {
namespace {

// A picture's pixels as the resampler reads them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> palette;

    SourcePixels source() const {
        if (palette.empty()) {
            return {reinterpret_cast<const std::uint8_t*>(pixels.data()),
                    static_cast<std::size_t>(width) * 4, width, height, nullptr};
        }
        return {indices.data(), static_cast<std::size_t>(width), width, height, palette.data()};
    }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A binary PGM or PPM of 8-bit samples: its magic, size and the bytes after the header.
struct Netpbm {
    std::string magic;
    int width = 0;
    int height = 0;
    std::string samples;
};

Netpbm parseNetpbm(const std::string& bytes) {
    Netpbm file;
    std::size_t at = 0;
    auto field = [&] {
        while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) {
            ++at;
        }
        const std::size_t begin = at;
        while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) {
            ++at;
        }
        return bytes.substr(begin, at - begin);
    };
    file.magic = field();
    file.width = std::stoi(field());
    file.height = std::stoi(field());
    if (field() != "255" || (file.magic != "P5" && file.magic != "P6")) {
        throw std::runtime_error("not a binary PGM or PPM of 8-bit samples");
    }
    file.samples = bytes.substr(at + 1);  // one white space ends the header
    const std::size_t channels = file.magic == "P6" ? 3 : 1;
    if (file.samples.size() !=
        static_cast<std::size_t>(file.width) * static_cast<std::size_t>(file.height) * channels) {
        throw std::runtime_error("the samples do not match the size");
    }
    return file;
}

std::uint32_t rgb(const std::string& bytes, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
    return std::uint32_t{byte(0)} << 16 | std::uint32_t{byte(1)} << 8 | byte(2);
}

Picture readPicture(const std::string& path, const char* palettePath) {
    const Netpbm file = parseNetpbm(readFile(path));
    Picture picture{file.width, file.height, {}, {}, {}};
    if (file.magic == "P6") {
        picture.pixels.resize(file.samples.size() / 3);
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            picture.pixels[i] = rgb(file.samples, 3 * i);
        }
        return picture;
    }
    if (palettePath == nullptr) {
        throw std::runtime_error("an indexed picture needs its palette");
    }
    const std::string colours = readFile(palettePath);
    if (colours.size() != 3 * 256) {
        throw std::runtime_error("a palette is 256 RGB triples");
    }
    for (std::size_t i = 0; i < 256; ++i) {
        picture.palette.push_back(rgb(colours, 3 * i));
    }
    picture.indices.assign(file.samples.begin(), file.samples.end());
    return picture;
}

void writePpm(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& pixels) {
    std::string bytes = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (const std::uint32_t pixel : pixels) {
        bytes.push_back(static_cast<char>(pixel >> 16));
        bytes.push_back(static_cast<char>(pixel >> 8));
        bytes.push_back(static_cast<char>(pixel));
    }
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// Milliseconds one call of work takes: the fastest of several batches' mean.
template <class Work>
double msEach(Work work) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBatches = 7;
    constexpr double kBatchMs = 100.0;
    work();
    double fastest = 0;
    int calls = 1;
    for (int batch = 0; batch < kBatches; ++batch) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < calls; ++i) {
            work();
        }
        const double ms = std::chrono::duration<double>(Clock::now() - start).count() * 1000.0;
        const double each = ms / calls;
        fastest = batch == 0 ? each : std::min(fastest, each);
        if (batch == 0) {
            calls = std::max(1, static_cast<int>(kBatchMs / std::max(each, 1e-3)));
        }
    }
    return fastest;
}

int run(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(
            stderr, "usage: resampler_bench SOURCE TARGET_WIDTH TARGET_HEIGHT OUT.ppm [PALETTE]\n");
        return 2;
    }
    const Picture picture = readPicture(argv[1], argc == 6 ? argv[5] : nullptr);
    const int width = std::stoi(argv[2]);
    const int height = std::stoi(argv[3]);
    PictureResampler resampler;
    resampler.prepare(picture.width, picture.height, width, height);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height));
    const SourcePixels source = picture.source();
    const double ms = msEach([&] {
        resampler.resample(source, {0, 0, width, height}, out.data());
    });
    writePpm(argv[4], width, height, out);
    std::printf("ms %.4f\n", ms);
    return 0;
}

}  // namespace
}  // namespace honokaze::bench

int main(int argc, char** argv) {
    try {
        return honokaze::bench::run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "resampler_bench: %s\n", error.what());
        return 1;
    }
}
