// What the program leaves on the machine: nothing. It plays from a read-only folder, creates
// no file or folder in its own folder, %TEMP%, %APPDATA% or %LOCALAPPDATA% and no key under
// HKCU\Software, never loads a DLL planted beside it, and asks for no elevation.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/program/ProgramProcess.h"
#include "tests/reliability/FolderSnapshot.h"
#include "tests/reliability/ProcessMeter.h"
#include "tests/reliability/ProgramDriver.h"
#include "tests/reliability/RegistrySnapshot.h"
#include "tests/win32/support/TestInstallation.h"
#include "win32/app/ControlId.h"
#include "win32/dialogs/AboutBox.h"
#include "win32/dialogs/DisplaySizeDialog.h"

namespace honokaze::testsupport {
namespace {

using namespace win32;

constexpr DWORD kDeadline = 30000;  // only so that a hang ends the test
constexpr int kRegistryDepth = 4;
constexpr std::wstring_view kWineSettingsCache = L"Software\\Wine\\Temporary System Parameters";

// Names under which Windows programs have been made to load a stranger's DLL from their own
// folder: DLLs that system DLLs load on their behalf.
constexpr const wchar_t* kPlantedNames[] = {
    L"version.dll", L"uxtheme.dll",   L"dwmapi.dll", L"imm32.dll",    L"winmm.dll",
    L"msimg32.dll", L"cryptbase.dll", L"oleacc.dll", L"comctl32.dll", L"propsys.dll"};

std::wstring environment(const wchar_t* name) {
    wchar_t value[MAX_PATH * 2] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH * 2);
    return std::wstring(value, length);
}

// A Unix path as CTest passes it, in the form Wine's programs open.
std::wstring windowsPath(std::wstring path) {
    if (!path.empty() && path[0] == L'/') {
        for (wchar_t& c : path) {
            if (c == L'/') {
                c = L'\\';
            }
        }
        path = L"Z:" + path;
    }
    return path;
}

// Sets or clears FILE_ATTRIBUTE_READONLY on a folder, everything in it, and itself.
void setReadOnly(const std::wstring& folder, bool readOnly) {
    const DWORD attribute = readOnly ? FILE_ATTRIBUTE_READONLY : 0;
    walkTree(folder, [&](const std::wstring& path, bool isFolder, const WIN32_FIND_DATAW&) {
        SetFileAttributesW(path.c_str(),
                           isFolder ? FILE_ATTRIBUTE_DIRECTORY | attribute
                                    : (attribute != 0 ? attribute : FILE_ATTRIBUTE_NORMAL));
    });
    SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_DIRECTORY | attribute);
}

class FootprintTest : public ::testing::Test {
protected:
    void SetUp() override {
        install.writeWholeDeck();
        program = install.folder() + L"\\honokaze.exe";
        ASSERT_TRUE(CopyFileW(ProgramProcess::programUnderTest().c_str(), program.c_str(), FALSE));
    }

    void TearDown() override { setReadOnly(install.folder(), false); }

    // The test sequence, then the first cards of a game, with both dialogs opened on the way;
    // `meanwhile` runs once all of that has been used, before the program is closed.
    static void play(
        ProgramDriver& driver, const std::function<void()>& meanwhile = [] {}) {
        ASSERT_NE(driver.mainWindow(), nullptr) << "the program starts";
        driver.sliderToFirst();
        ASSERT_TRUE(
            ProgramDriver::waitFor([&] { return driver.text(Text1Id) == L"1"; }, kDeadline));
        driver.press(cmdTestId);
        ASSERT_TRUE(
            ProgramDriver::waitFor([&] { return !driver.enabled(cmdShuffleId); }, kDeadline));
        ASSERT_TRUE(
            ProgramDriver::waitFor([&] { return driver.enabled(cmdShuffleId); }, kDeadline));

        driver.choose(mnuVarId);
        const HWND about = driver.waitForWindow(AboutBox::kClassName, kDeadline);
        ASSERT_NE(about, nullptr);
        ProgramDriver::click(about, AboutBox::cmdOkId);
        driver.choose(mnuViewId);
        const HWND size = driver.waitForWindow(DisplaySizeDialog::kClassName, kDeadline);
        ASSERT_NE(size, nullptr);
        ProgramDriver::click(size, DisplaySizeDialog::cmdOkId);
        ASSERT_TRUE(
            ProgramDriver::waitFor([&] { return !IsWindow(size) && !IsWindow(about); }, kDeadline));

        driver.press(cmdShuffleId);
        ASSERT_TRUE(ProgramDriver::waitFor([&] { return driver.enabled(cmdStartId); }, kDeadline));
        driver.press(cmdStartId);
        for (int card = 1; card <= 3; ++card) {
            ASSERT_TRUE(
                ProgramDriver::waitFor([&] { return driver.enabled(cmdNextId); }, kDeadline));
            const std::wstring remaining = std::to_wstring(100 - card);
            driver.press(cmdNextId);
            ASSERT_TRUE(ProgramDriver::waitFor([&] { return driver.text(Text2Id) == remaining; },
                                               kDeadline));
        }
        EXPECT_EQ(driver.process().waitForMessageBox(0), nullptr) << "no failure";
        meanwhile();
        PostMessageW(driver.mainWindow(), WM_CLOSE, 0, 0);
        EXPECT_EQ(driver.process().waitForExit(), 0u);
    }

    TestInstallation install;
    std::wstring program;
};

TEST_F(FootprintTest, PlaysFromAReadOnlyFolderAndCreatesNothingAnywhere) {
    setReadOnly(install.folder(), true);
    const std::vector<std::wstring> folders = {install.folder(), environment(L"TEMP"),
                                               environment(L"APPDATA"),
                                               environment(L"LOCALAPPDATA")};
    std::vector<FolderSnapshot> before;
    for (const std::wstring& folder : folders) {
        ASSERT_FALSE(folder.empty());
        before.emplace_back(folder);
    }
    ASSERT_GT(before.front().size(), 200u) << "the installation is seen";
    const RegistrySnapshot registryBefore(HKEY_CURRENT_USER, L"Software", kRegistryDepth);

    {
        ProgramDriver driver(program);
        play(driver);
    }

    for (std::size_t i = 0; i < folders.size(); ++i) {
        EXPECT_EQ(before[i].createdOrChangedIn(FolderSnapshot(folders[i])),
                  std::vector<std::wstring>{})
            << "written in " << ::testing::PrintToString(folders[i]);
    }
    std::vector<std::wstring> createdKeys =
        registryBefore.createdIn(RegistrySnapshot(HKEY_CURRENT_USER, L"Software", kRegistryDepth));
    // Wine keeps the system settings a process reads in volatile keys of its own, created at the
    // first read (SPI_GETMOUSEHOVERTIME does it): that is Wine's bookkeeping, not a write.
    std::erase_if(createdKeys,
                  [](const std::wstring& key) { return key.starts_with(kWineSettingsCache); });
    EXPECT_EQ(createdKeys, std::vector<std::wstring>{})
        << "keys created under HKCU\\Software (" << registryBefore.size() << " before)";
}

TEST_F(FootprintTest, NeverLoadsADllPlantedBesideIt) {
    const std::wstring marker = windowsPath(environment(L"HONOKAZE_MARKER_DLL"));
    ASSERT_FALSE(marker.empty()) << "HONOKAZE_MARKER_DLL is not set";
    for (const wchar_t* name : kPlantedNames) {
        ASSERT_TRUE(CopyFileW(marker.c_str(), (install.folder() + L"\\" + name).c_str(), FALSE))
            << name;
    }

    // Wine names the DLLs it brings by the path where the planted file lies, so a module is the
    // planted one when its header is the marker's.
    const ProcessMeter::Module planted = ProcessMeter::moduleFile(marker);
    ASSERT_NE(planted.imageSize, 0u);
    std::vector<std::wstring> loadedFromItsFolder;
    {
        ProgramDriver driver(program);
        ASSERT_NE(driver.mainWindow(), nullptr) << "the program starts beside the planted DLLs";
        const std::function<void()> collect = [&] {
            for (const ProcessMeter::Module& module : driver.meter().modules()) {
                if (module.timeStamp == planted.timeStamp &&
                    module.imageSize == planted.imageSize) {
                    loadedFromItsFolder.push_back(module.path);
                }
            }
        };
        collect();
        play(driver, collect);
    }
    EXPECT_EQ(loadedFromItsFolder, std::vector<std::wstring>{});
    for (const wchar_t* name : kPlantedNames) {
        const std::wstring loaded = install.folder() + L"\\" + name + L".loaded";
        EXPECT_EQ(GetFileAttributesW(loaded.c_str()), INVALID_FILE_ATTRIBUTES)
            << "loaded: " << name;
    }
}

TEST(ManifestTest, AsksToRunAsItsInvokerWithoutElevation) {
    const std::wstring programFile = ProgramProcess::programUnderTest();
    const HMODULE image = LoadLibraryExW(programFile.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(image, nullptr);
    const HRSRC resource =
        FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_NE(resource, nullptr) << "a manifest for the process";
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(image, resource)));
    ASSERT_NE(bytes, nullptr);
    const std::string manifest(bytes, SizeofResource(image, resource));
    FreeLibrary(image);

    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
              std::string::npos)
        << manifest;
    EXPECT_EQ(manifest.find("requireAdministrator"), std::string::npos);
    EXPECT_EQ(manifest.find("highestAvailable"), std::string::npos);
}

}  // namespace
}  // namespace honokaze::testsupport
