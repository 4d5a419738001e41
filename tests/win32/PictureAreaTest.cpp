#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/data/BmpDecoder.h"
#include "core/data/BmpInspector.h"
#include "core/data/PathRules.h"
#include "core/layout/DisplayLayout.h"
#include "core/layout/Twips.h"
#include "core/picture/PictureResampler.h"
#include "tests/win32/MainWindowFixture.h"
#include "win32/common/UniqueHandles.h"
#include "win32/data/Win32FileSource.h"

namespace honokaze::win32 {
namespace {

// Pixels as 0x00RRGGBB rows, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rows;
};

// The demo installation's title picture in the picture area: what the screen shows inside the
// area's border, against the core's resampling of the same file.
class PictureAreaTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
#ifdef HONOKAZE_DEMO_FOLDER
        const std::string folder = HONOKAZE_DEMO_FOLDER;
        title_ = Win32FileSource().readAll(std::wstring(folder.begin(), folder.end()) + L"\\" +
                                           std::wstring(PathRules::kPictureFolder) + L"\\" +
                                           std::wstring(PathRules::kTitlePicture));
        install.writeFile(install.pictureFolder() + L"\\" + std::wstring(PathRules::kTitlePicture),
                          title_);
#else
        GTEST_SKIP() << "built without the demo installation";
#endif
    }

    // The title resampled to the given size by the core, from the file's own pixels.
    Pixels resampledTitle(int width, int height) const {
        return resampled(title_, width, height);
    }

    // An 8-bpp file resampled to the given size by the core.
    static Pixels resampled(const std::string& file, int width, int height) {
        const BmpInfo info = BmpInspector::inspect(file, L"picture");
        std::vector<std::uint8_t> indices;
        BmpDecoder::decodeIndexed(file, info, 0, indices);
        const BmpDecoder::Palette palette = BmpDecoder::palette(file, info);
        PictureResampler resampler;
        resampler.prepare(info.width, info.height, width, height);
        Pixels out{width, height,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(width) *
                                              static_cast<std::size_t>(height))};
        resampler.resample({indices.data(), static_cast<std::size_t>(info.width), info.width,
                            info.height, palette.data()},
                           {0, 0, width, height}, out.rows.data());
        return out;
    }

    // The picture area's pixels inside its border, read back from the screen, as far as they
    // lie on it.
    Pixels shown() const {
        const HWND area = control(Image1Id);
        RECT client{};
        GetClientRect(area, &client);
        POINT origin{0, 0};
        ClientToScreen(area, &origin);
        Pixels out;
        out.width = std::min<int>(client.right, GetSystemMetrics(SM_CXSCREEN) - origin.x);
        out.height = std::min<int>(client.bottom, GetSystemMetrics(SM_CYSCREEN) - origin.y);
        out.rows.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));

        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = out.width;
        info.bmiHeader.biHeight = -out.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        const unique_hbitmap bitmap(
            CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        const unique_hdc memory(CreateCompatibleDC(nullptr));
        const WindowDc screen(area);
        {
            const SelectObjectScope selected(memory.get(), bitmap.get());
            BitBlt(memory.get(), 0, 0, out.width, out.height, screen.get(), 0, 0, SRCCOPY);
            GdiFlush();
        }
        const auto* read = static_cast<const std::uint32_t*>(bits);
        std::transform(read, read + out.rows.size(), out.rows.begin(),
                       [](std::uint32_t p) { return p & 0xFFFFFFu; });
        return out;
    }

    // The other controls over the area, in its client coordinates: in the large layout the area
    // reaches under Label2.
    std::vector<RECT> covered() const {
        std::vector<RECT> rects;
        const HWND area = control(Image1Id);
        for (HWND child = GetWindow(window->hwnd(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            RECT rect{};
            if (child != area && IsWindowVisible(child) && GetWindowRect(child, &rect)) {
                MapWindowPoints(HWND_DESKTOP, area, reinterpret_cast<POINT*>(&rect), 2);
                rects.push_back(rect);
            }
        }
        return rects;
    }

    // Shows the layout and compares what the area shows with the core's result.
    void expectTheTitleResampled(DisplayLayout::Size size, const char* name) {
        SCOPED_TRACE(name);
        for (const DisplayLayout::Step& step : DisplayLayout::steps(size)) {
            window->applyLayoutStep(step);
        }
        pump();
        expectTheAreaToShow(title_);
    }

    // Compares what the area shows with the core's resampling of file.
    void expectTheAreaToShow(const std::string& file) {
        RECT client{};
        GetClientRect(control(Image1Id), &client);
        const Pixels want = resampled(file, client.right, client.bottom);
        const Pixels got = shown();
        ASSERT_GT(got.width * got.height, want.width * want.height / 2) << "mostly off the screen";
        const std::vector<RECT> others = covered();
        int largest = 0;
        int inexact = 0;
        RECT where{got.width, got.height, 0, 0};  // the pixels that differ lie inside
        for (int y = 0; y < got.height; ++y) {
            for (int x = 0; x < got.width; ++x) {
                if (std::any_of(others.begin(), others.end(), [&](const RECT& r) {
                        return PtInRect(&r, POINT{x, y});
                    })) {
                    continue;
                }
                const std::uint32_t a = got.rows[static_cast<std::size_t>(y * got.width + x)];
                const std::uint32_t b = want.rows[static_cast<std::size_t>(y * want.width + x)];
                for (int shift = 0; shift < 24; shift += 8) {
                    const int difference =
                        std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
                    largest = std::max(largest, difference);
                    inexact += difference != 0 ? 1 : 0;
                    if (difference > 2) {
                        where = {std::min<LONG>(where.left, x), std::min<LONG>(where.top, y),
                                 std::max<LONG>(where.right, x + 1),
                                 std::max<LONG>(where.bottom, y + 1)};
                    }
                }
            }
        }
        EXPECT_LE(largest, 2) << inexact << " channels differ, of " << got.width << " x "
                              << got.height << " pixels, in " << where.left << "," << where.top
                              << " - " << where.right << "," << where.bottom;
    }

    // The picture with every colour of its table turned round.
    static std::string turnedRound(std::string picture) {
        const BmpInfo info = BmpInspector::inspect(picture, L"title");
        for (std::uint32_t entry = 0; entry < info.paletteEntries; ++entry) {
            for (std::size_t channel = 0; channel < 3; ++channel) {
                picture[info.paletteOffset + entry * info.paletteEntryBytes + channel] ^= '\xFF';
            }
        }
        return picture;
    }

    std::string title_;
};

TEST_F(PictureAreaTest, ShowsTheTitleResampledAtBothLayouts) {
    ASSERT_TRUE(open());
    expectTheTitleResampled(DisplayLayout::Size::Screen800x600, "start-up layout");
    expectTheTitleResampled(DisplayLayout::Size::Screen1024x768, "large layout");
}

TEST_F(PictureAreaTest, APictureShownAfterAPartOfTheAreaWasRepaintedCoversAllOfIt) {
    // The area's own DC is the one its painting gets too: a paint of a part of it leaves the
    // DC free to draw all of the next picture.
    ASSERT_TRUE(open());
    const HWND area = control(Image1Id);
    const RECT part{0, 0, 20, 20};
    InvalidateRect(area, &part, FALSE);
    UpdateWindow(area);
    const std::wstring path = install.pictureFolder() + L"\\裏返し.bmp";
    const std::string other = turnedRound(title_);
    install.writeFile(path, other);
    window->showPicture(path);
    pump();
    expectTheAreaToShow(other);
}

TEST_F(PictureAreaTest, APictureShownAfterTheAreaGrewCoversAllOfIt) {
    // The area keeps its DC from its first picture on: a picture shown through it once the
    // large layout has made the area larger reaches its new edges.
    ASSERT_TRUE(open());
    for (const DisplayLayout::Step& step :
         DisplayLayout::steps(DisplayLayout::Size::Screen1024x768)) {
        window->applyLayoutStep(step);
    }
    pump();
    const std::string other = turnedRound(title_);
    const std::wstring path = install.pictureFolder() + L"\\裏返し.bmp";
    install.writeFile(path, other);
    window->showPicture(path);
    pump();
    expectTheAreaToShow(other);
}

TEST_F(PictureAreaTest, IsResampledAnewAtEachResolution) {
    ASSERT_TRUE(open());
    for (const int dpi : {144, 120, 96}) {
        SCOPED_TRACE(dpi);
        changeDpi(
            window->hwnd(), dpi,
            suggestedFor(window->hwnd(), Twips::toPixels(9825, dpi), Twips::toPixels(7920, dpi)));
        RECT area;
        GetWindowRect(control(Image1Id), &area);
        EXPECT_EQ(area.right - area.left, Twips::toPixels(7545, dpi));
        EXPECT_EQ(area.bottom - area.top, Twips::toPixels(7680, dpi));
        expectTheAreaToShow(title_);
    }
}

}  // namespace
}  // namespace honokaze::win32
