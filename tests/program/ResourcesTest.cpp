/*
 * Checks the resources built into the program file without starting it. The file is mapped as data
 * for each test, resource() finds an entry by type, name and language, and the tests compare what
 * they find with the version header, the expected icon sizes and the manifest text. The pointers
 * resource() returns lead into that mapping, so they are good only while module_ holds the file.
 * The last test sets the program's manifest against that of the running test executable.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Version.h"
#include "resource.h"
#include "tests/program/ProgramProcess.h"
#include "win32/common/IconResource.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::testsupport {
namespace {

// Primary language 0x11 with sublanguage 1 shifted left by 10 gives 0x0411, the number the version
// test meets again.
constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

using GroupIconEntry = win32::IconResource::GroupEntry;

// The program file's resources, read without running it.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        module_.reset(LoadLibraryExW(ProgramProcess::programUnderTest().c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
        ASSERT_TRUE(module_) << GetLastError();
    }

    // The bytes of a resource in the given language, or nothing.
    std::pair<const BYTE*, DWORD> resource(const wchar_t* type, const wchar_t* name,
                                           WORD language) const {
        const HRSRC found = FindResourceExW(module_.get(), type, name, language);
        if (!found) {
            return {nullptr, 0};
        }
        const HGLOBAL loaded = LoadResource(module_.get(), found);
        return {static_cast<const BYTE*>(LockResource(loaded)),
                SizeofResource(module_.get(), found)};
    }

    win32::unique_hmodule module_;
};

TEST_F(ResourcesTest, EveryResourceIsJapanese) {
    const struct {
        const wchar_t* type;
        const wchar_t* name;
    } resources[] = {{RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO)},
                     {RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_HONOKAZE)},
                     {RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID}};
    for (const auto& [type, name] : resources) {
        // The type is a small number in pointer form, 16 for RT_VERSION, so it is traced as a
        // number; streamed as a string it would be read as an address.
        SCOPED_TRACE(reinterpret_cast<ULONG_PTR>(type));
        EXPECT_NE(resource(type, name, kJapanese).first, nullptr);
        // A second copy in English, 0x0409, could be picked instead by a user's language settings,
        // so there must be none.
        EXPECT_EQ(resource(type, name, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)).first,
                  nullptr);
    }
}

TEST_F(ResourcesTest, TheVersionIsTheProjectsInJapanese) {
    const auto [bytes, size] = resource(RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO), kJapanese);
    ASSERT_NE(bytes, nullptr);
    // VerQueryValueW wants a copy it may write to.
    std::vector<BYTE> copy(bytes, bytes + size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // The major version is the high word and MAKELONG takes the low word first: 3.2 would be
    // 0x00030002.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(HONOKAZE_VERSION_MINOR, HONOKAZE_VERSION_MAJOR));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    // One pair of language and code page is two WORDs; a second pair would make 8 bytes.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0411);
    EXPECT_EQ(translation[1], 1200);  // UTF-16

    wchar_t* text = nullptr;
    // The key spells the pair just checked in hexadecimal: 0411 is the language and 04B0 is 1200.
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\StringFileInfo\\041104B0\\ProductVersion",
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_STREQ(text, HONOKAZE_VERSION_WTEXT);
}

TEST_F(ResourcesTest, TheIconHasItsSizesAndEachLoads) {
    const auto [bytes, size] = resource(RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_HONOKAZE), kJapanese);
    ASSERT_NE(bytes, nullptr);
    // The group starts with three WORDs, the last being the number of images, so the entries begin
    // at byte 6. The size check keeps the loop below within the resource: nine entries of 14 bytes
    // make 6 + 126 = 132.
    const WORD count = reinterpret_cast<const WORD*>(bytes)[2];
    ASSERT_EQ(size, 6u + count * sizeof(GroupIconEntry));
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(bytes + 6);
    std::set<std::pair<int, int>> images;  // side, bits per pixel
    for (WORD index = 0; index < count; ++index) {
        EXPECT_EQ(entries[index].width, entries[index].height);
        // The width is stored in one byte, where 0 stands for 256.
        images.insert(
            {entries[index].width == 0 ? 256 : entries[index].width, entries[index].bitsPerPixel});
    }
    const std::set<std::pair<int, int>> expected = {
        {32, 8}, {16, 32}, {20, 32}, {24, 32}, {32, 32}, {40, 32}, {48, 32}, {64, 32}, {256, 32}};
    EXPECT_EQ(images, expected);

    for (const int side : {16, 20, 24, 32, 40, 48, 64, 256}) {
        SCOPED_TRACE(side);
        const win32::unique_hicon icon(static_cast<HICON>(
            LoadImageW(module_.get(), MAKEINTRESOURCEW(IDI_HONOKAZE), IMAGE_ICON, side, side, 0)));
        ASSERT_TRUE(icon);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon.get(), &info));
        // GetIconInfo makes two new bitmaps that the caller must delete, so both are owned at
        // once, the mask too although nothing reads it.
        const win32::unique_hbitmap colour(info.hbmColor);
        const win32::unique_hbitmap mask(info.hbmMask);
        BITMAP bitmap{};
        ASSERT_TRUE(GetObjectW(colour.get(), sizeof bitmap, &bitmap));
        EXPECT_EQ(bitmap.bmWidth, side) << "an image of its own size, not a stretched one";
        EXPECT_EQ(bitmap.bmHeight, side);
    }
}

TEST_F(ResourcesTest, TheAboutBoxFindsThe256ColourImageAtItsOwnSize) {
    // LoadImageW can be asked for a size but not for a bit depth; this lookup takes both.
    const win32::unique_hicon palette =
        win32::IconResource::load(module_.get(), IDI_HONOKAZE, 32, 8);
    ASSERT_TRUE(palette) << "the 32 x 32 image in 256 colours";
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(palette.get(), &info));
    const win32::unique_hbitmap colours(info.hbmColor);
    const win32::unique_hbitmap mask(info.hbmMask);
    BITMAP bitmap{};
    GetObjectW(colours.get(), sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 32);
    EXPECT_EQ(bitmap.bmHeight, 32);
    // Each request differs from the existing image in one value, 4 bits for 8 or 33 pixels for 32:
    // the lookup must give nothing rather than the nearest image.
    EXPECT_FALSE(win32::IconResource::load(module_.get(), IDI_HONOKAZE, 32, 4)) << "no such image";
    EXPECT_FALSE(win32::IconResource::load(module_.get(), IDI_HONOKAZE, 33, 8)) << "no such size";
}

TEST_F(ResourcesTest, TheManifestAsksForEachMonitorsResolution) {
    const auto [bytes, size] = resource(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID, kJapanese);
    ASSERT_NE(bytes, nullptr);
    // The resource need not end in a zero, so its size bounds the string.
    const std::string manifest(reinterpret_cast<const char*>(bytes), size);
    // Per monitor (version 2, else 1) from Windows 10 1607; where that is unknown, the system's.
    for (const char* setting :
         {"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
          "PerMonitorV2, PerMonitor</dpiAwareness>",
          "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true"
          "</dpiAware>"}) {
        EXPECT_NE(manifest.find(setting), std::string::npos) << setting << "\n" << manifest;
    }
}

// The test programs that drive the program's windows see the screen as it does: they carry
// its manifest (resources/ProgramManifest.rc), this one among them.
TEST_F(ResourcesTest, TheTestProgramCarriesTheProgramsManifest) {
    const auto [bytes, size] = resource(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID, kJapanese);
    ASSERT_NE(bytes, nullptr);
    // A null name gives the running executable and takes no reference, so there is nothing to
    // free.
    const HMODULE self = GetModuleHandleW(nullptr);
    const HRSRC found =
        FindResourceExW(self, RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID, kJapanese);
    ASSERT_NE(found, nullptr) << "a manifest for the test program";
    const auto* own = static_cast<const char*>(LockResource(LoadResource(self, found)));
    // The whole contents are compared, so a difference in white space alone fails.
    EXPECT_EQ(std::string(own, SizeofResource(self, found)),
              std::string(reinterpret_cast<const char*>(bytes), size));
}

}  // namespace
}  // namespace honokaze::testsupport
