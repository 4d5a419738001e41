/*
 * Takes one reading of what the process holds, for comparing readings with each other. Each figure
 * is first asked of the system, and a zero answer is taken as "not reported" and replaced by a
 * count made by hand. The hand counts probe the address space, the handle values or the window
 * list, so they take far longer than the system's own answer.
 */
#include "bench/support/ResourceCounter.h"

#include <psapi.h>

namespace honokaze::bench {

namespace {

DWORD liveGdiObjects() {
    const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted != 0) {
        return counted;
    }
    DWORD live = 0;
    for (std::uintptr_t slot = 1; slot <= 0xFFFF; ++slot) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0) {
            ++live;
        }
    }
    return live;
}

// EnumChildWindows also visits the children of children, so counting one per call covers the whole
// tree without recursion.
BOOL CALLBACK countChild(HWND, LPARAM count) {
    ++*reinterpret_cast<DWORD*>(count);
    return TRUE;
}

BOOL CALLBACK countTopLevel(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // EnumWindows lists the top-level windows of other processes too; only this one's count.
    if (process == GetCurrentProcessId()) {
        ++*reinterpret_cast<DWORD*>(count);
        EnumChildWindows(window, countChild, count);
    }
    return TRUE;
}

DWORD liveUserObjects() {
    const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    if (counted != 0) {
        return counted;
    }
    DWORD windows = 0;
    EnumWindows(countTopLevel, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Committed private memory, region by region, where the system reports none (Wine).
std::uint64_t committedPrivateBytes() {
    std::uint64_t total = 0;
    MEMORY_BASIC_INFORMATION region{};
    const char* at = nullptr;
    while (VirtualQuery(at, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) {
            total += region.RegionSize;
        }
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        // Stops when the end of a region does not lie beyond the address asked about, as after a
        // wrap at the top of the address space, which would otherwise loop for ever.
        if (next <= at) {
            break;
        }
        at = next;
    }
    return total;
}

// Live kernel handles, slot by slot, where the system reports none (Wine): handles take the
// lowest free slots, so the first 8192 hold them all.
DWORD liveHandles() {
    DWORD counted = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &counted) && counted != 0) {
        return counted;
    }
    DWORD live = 0;
    // Handle values are multiples of 4, and GetHandleInformation fails for a value that is not an
    // open handle.
    for (std::uintptr_t value = 4; value < 4 * 8192; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
            ++live;
        }
    }
    return live;
}

}  // namespace

Resources ResourceCounter::now() {
    Resources resources;
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
        resources.privateBytes = memory.PrivateUsage;
    }
    // Covers both a failed call and one that succeeds but reports zero.
    if (resources.privateBytes == 0) {
        resources.privateBytes = committedPrivateBytes();
    }
    resources.gdiObjects = liveGdiObjects();
    resources.userObjects = liveUserObjects();
    resources.handles = liveHandles();
    return resources;
}

}  // namespace honokaze::bench
