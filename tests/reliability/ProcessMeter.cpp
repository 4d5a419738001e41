/*
 * Measures another process from outside: its memory, GUI objects and loaded modules, through one
 * handle held for the object's lifetime. Modules are identified by time stamp and image size from
 * their PE header, read from the process's memory or from a file on disk through the same stampOf,
 * so a loaded module can be matched to a file whatever path it is listed under. Finding the
 * processes started from a folder needs no meter.
 */
#include "tests/reliability/ProcessMeter.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace honokaze::testsupport {

// Listing modules and reading their headers need PROCESS_VM_READ besides the query right.
ProcessMeter::ProcessMeter(DWORD processId)
    : process_(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId)) {
    if (process_ == nullptr) {
        throw std::runtime_error("cannot open the program's process");
    }
}

ProcessMeter::~ProcessMeter() {
    CloseHandle(process_);
}

ProcessMeter::Memory ProcessMeter::memory() const {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    // The extended structure begins with the plain one's fields, hence the cast; the size passed
    // tells the call to fill PrivateUsage too.
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process_, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters)) {
        throw std::runtime_error("cannot read the program's memory counters");
    }
    return Memory{counters.PagefileUsage, counters.PeakPagefileUsage, counters.PrivateUsage};
}

ProcessMeter::GuiObjects ProcessMeter::guiObjects() const {
    return GuiObjects{GetGuiResources(process_, GR_GDIOBJECTS),
                      GetGuiResources(process_, GR_USEROBJECTS)};
}

std::vector<ProcessMeter::Module> ProcessMeter::modules() const {
    std::vector<HMODULE> handles(256);
    DWORD needed = 0;
    // The call reports the bytes a full list needs: with 300 modules the first 256 slots fall
    // short, so the list grows to 300 and is read again. It loops because more modules may load
    // between two calls.
    while (true) {
        const DWORD bytes = static_cast<DWORD>(handles.size() * sizeof(HMODULE));
        if (!EnumProcessModulesEx(process_, handles.data(), bytes, &needed, LIST_MODULES_ALL)) {
            throw std::runtime_error("cannot list the program's modules");
        }
        if (needed <= bytes) {
            break;
        }
        handles.resize(needed / sizeof(HMODULE));
    }
    // Drops the unused slots, whose null handles would otherwise be looked up as modules.
    handles.resize(needed / sizeof(HMODULE));
    std::vector<Module> found;
    for (const HMODULE handle : handles) {
        wchar_t path[MAX_PATH * 2] = {};
        const DWORD length = GetModuleFileNameExW(process_, handle, path, MAX_PATH * 2);
        std::string header(4096, '\0');
        SIZE_T read = 0;
        // A module's handle is its base address in that process, where its headers are mapped. If
        // nothing can be read, the header becomes empty and stampOf returns a Module without a
        // stamp.
        ReadProcessMemory(process_, handle, header.data(), header.size(), &read);
        header.resize(read);
        Module module = stampOf(header);
        module.path.assign(path, length);
        found.push_back(std::move(module));
    }
    return found;
}

// A file that cannot be opened also ends as an empty header, so callers must check for a zero
// imageSize; path is left unset.
ProcessMeter::Module ProcessMeter::moduleFile(const std::wstring& path) {
    std::string header(4096, '\0');
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    DWORD read = 0;
    if (file != INVALID_HANDLE_VALUE) {
        ReadFile(file, header.data(), static_cast<DWORD>(header.size()), &read, nullptr);
        CloseHandle(file);
    }
    header.resize(read);
    return stampOf(header);
}

ProcessMeter::Module ProcessMeter::stampOf(const std::string& header) {
    Module module;
    IMAGE_DOS_HEADER dos{};
    if (header.size() < sizeof dos) {
        return module;
    }
    std::memcpy(&dos, header.data(), sizeof dos);
    IMAGE_NT_HEADERS64 nt{};
    const auto at = static_cast<std::size_t>(dos.e_lfanew);
    // A negative e_lfanew turns into a huge offset and is refused here; testing it before the
    // subtraction keeps that from wrapping round.
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || at > header.size() ||
        header.size() - at < sizeof nt) {
        return module;
    }
    std::memcpy(&nt, header.data() + at, sizeof nt);
    module.timeStamp = nt.FileHeader.TimeDateStamp;
    module.imageSize = nt.OptionalHeader.SizeOfImage;
    return module;
}

std::vector<DWORD> ProcessMeter::processesRunningFrom(const std::wstring& folder) {
    std::vector<DWORD> found;
    // The trailing backslash keeps C:\\app from matching C:\\app2.
    const std::wstring prefix = folder + L"\\";
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot list the processes");
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        const HANDLE process =
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        // A process may have ended since the snapshot or refuse access; it is passed over.
        if (process == nullptr) {
            continue;
        }
        wchar_t path[MAX_PATH * 2] = {};
        // Holds the buffer's capacity going in and the path's length coming out, so it is set anew
        // for each process.
        DWORD length = MAX_PATH * 2;
        if (QueryFullProcessImageNameW(process, 0, path, &length) &&
            std::wstring_view(path, length).starts_with(prefix)) {
            found.push_back(entry.th32ProcessID);
        }
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return found;
}

}  // namespace honokaze::testsupport
