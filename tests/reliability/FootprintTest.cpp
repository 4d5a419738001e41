// What the program leaves on the machine: nothing. It plays from a read-only folder, creates
// no file or folder in its own folder, %TEMP%, %APPDATA% or %LOCALAPPDATA% and no key under
// HKCU\Software that bears its names, never loads a DLL planted beside it, and asks for no
// elevation.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tests/program/ProgramProcess.h"
#include "tests/reliability/FolderSnapshot.h"
#include "tests/reliability/ProcessMeter.h"
#include "tests/reliability/ProgramDriver.h"
#include "tests/reliability/RegistrySnapshot.h"
#include "tests/win32/support/TestEnvironment.h"
#include "tests/win32/support/TestInstallation.h"
#include "win32/app/ControlId.h"
#include "win32/dialogs/AboutBox.h"
#include "win32/dialogs/DisplaySizeDialog.h"

namespace honokaze::testsupport {
namespace {

using namespace win32;

constexpr DWORD kDeadline = 30000;  // only so that a hang ends the test
// Deep enough for a key named after the program under a shared one, as
// Software\Microsoft\Windows\CurrentVersion\App Paths\honokaze.exe is.
constexpr int kRegistryDepth = 6;
// The names a key of the program's would bear: its file and class names, its title and its
// maker's name (ほのかぜ制作室), and the folders it plays from here (ほのかぜ テスト …). Keys
// that Windows or Wine write while any program runs (the input method's, cached settings) do
// not bear them.
const std::vector<std::wstring> kProgramNames = {L"honokaze", L"ほのかぜ"};

// Names under which Windows programs have been made to load a stranger's DLL from their own
// folder: DLLs that system DLLs load on their behalf.
constexpr const wchar_t* kPlantedNames[] = {
    L"version.dll", L"uxtheme.dll",   L"dwmapi.dll", L"imm32.dll",    L"winmm.dll",
    L"msimg32.dll", L"cryptbase.dll", L"oleacc.dll", L"comctl32.dll", L"propsys.dll"};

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
    const std::vector<std::wstring> folders = {install.folder(), TestEnvironment::variable(L"TEMP"),
                                               TestEnvironment::variable(L"APPDATA"),
                                               TestEnvironment::variable(L"LOCALAPPDATA")};
    std::vector<FolderSnapshot> before;
    for (const std::wstring& folder : folders) {
        ASSERT_FALSE(folder.empty());
        before.emplace_back(folder);
    }
    ASSERT_GT(before.front().size(), 200u) << "the installation is seen";
    const RegistrySnapshot registryBefore(HKEY_CURRENT_USER, L"Software", kRegistryDepth,
                                          kProgramNames);

    {
        ProgramDriver driver(program);
        play(driver);
    }

    for (std::size_t i = 0; i < folders.size(); ++i) {
        EXPECT_EQ(before[i].createdOrChangedIn(FolderSnapshot(folders[i])),
                  std::vector<std::wstring>{})
            << "written in " << ::testing::PrintToString(folders[i]);
    }
    EXPECT_EQ(registryBefore.createdIn(
                  RegistrySnapshot(HKEY_CURRENT_USER, L"Software", kRegistryDepth, kProgramNames)),
              std::vector<std::wstring>{})
        << "keys created under HKCU\\Software (" << registryBefore.size() << " looked at)";
}

// What the footprint test relies on: a key created under one of the names is seen at any
// depth it looks at, in any case, and a key of another name is not.
TEST(RegistrySnapshotTest, SeesTheKeysCreatedUnderTheProgramsNamesOnly) {
    const std::wstring probe = L"Software\\HonokazeFootprintProbe";
    const std::wstring other = L"Software\\FootprintProbeOfAnother";
    const std::wstring nested = L"Software\\FootprintProbeOfAnother\\ほのかぜ";
    RegDeleteTreeW(HKEY_CURRENT_USER, probe.c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, other.c_str());
    const RegistrySnapshot before(HKEY_CURRENT_USER, L"Software", kRegistryDepth, kProgramNames);
    for (const std::wstring& path : {probe + L"\\Settings", nested}) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    const std::vector<std::wstring> created = before.createdIn(
        RegistrySnapshot(HKEY_CURRENT_USER, L"Software", kRegistryDepth, kProgramNames));
    RegDeleteTreeW(HKEY_CURRENT_USER, probe.c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, other.c_str());
    EXPECT_EQ(created, (std::vector<std::wstring>{nested, probe, probe + L"\\Settings"}));
    EXPECT_GT(before.size(), 0u) << "the registry is looked at";
}

TEST_F(FootprintTest, NeverLoadsADllPlantedBesideIt) {
    const std::wstring marker = TestEnvironment::path(L"HONOKAZE_MARKER_DLL");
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
