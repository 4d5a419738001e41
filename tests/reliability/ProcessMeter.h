#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace honokaze::testsupport {

// Memory, handles and modules of another process, read from outside through a handle of its
// own, opened while the process runs so that the figures stay readable up to its end.
class ProcessMeter {
public:
    struct Memory {
        std::size_t pagefile = 0;      // committed bytes now
        std::size_t peakPagefile = 0;  // the most ever committed
        std::size_t privateBytes = 0;
    };
    struct GuiObjects {
        DWORD gdi = 0;
        DWORD user = 0;
        // Wine answers 0 for every process, which no real process with a window has.
        bool measurable() const { return gdi != 0 || user != 0; }
    };

    // A loaded module: where the system says it comes from, and the stamp and size in its PE
    // header, which tell one build of a DLL from another whatever its name.
    struct Module {
        std::wstring path;
        DWORD timeStamp = 0;
        DWORD imageSize = 0;
    };

    explicit ProcessMeter(DWORD processId);
    ProcessMeter(const ProcessMeter&) = delete;
    ProcessMeter& operator=(const ProcessMeter&) = delete;
    ~ProcessMeter();

    Memory memory() const;
    GuiObjects guiObjects() const;
    std::vector<Module> modules() const;
    // The stamp and size of a DLL file's PE header (the path left empty).
    static Module moduleFile(const std::wstring& path);

    // The processes whose program file lies in the folder, by id.
    static std::vector<DWORD> processesRunningFrom(const std::wstring& folder);

    static double megabytes(std::size_t bytes) {
        return static_cast<double>(bytes) / (1024.0 * 1024.0);
    }

private:
    static Module stampOf(const std::string& header);

    HANDLE process_;
};

}  // namespace honokaze::testsupport
