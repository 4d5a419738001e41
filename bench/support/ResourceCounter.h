#pragma once

#include <windows.h>

#include <cstdint>

namespace honokaze::bench {

// What this process holds: private bytes, GDI objects, USER objects and kernel handles.
struct Resources {
    std::uint64_t privateBytes = 0;
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
    DWORD handles = 0;
};

// Counts them the way Windows reports them. Where Wine reports none, they are counted another
// way: private bytes as the committed private regions of the address space, GDI objects slot
// by slot in its handle table (a bare slot number names a live object), kernel handles slot by
// slot too, and USER objects as the process's windows, the USER objects a reading could leave
// behind (message boxes, dialogs).
class ResourceCounter {
public:
    static Resources now();
};

}  // namespace honokaze::bench
