/*
 * Counts the GDI and USER objects of the current process by asking the system, with a slower way
 * for GDI.
 */
#include "tests/win32/support/LiveObjects.h"

#include <cstdint>

namespace honokaze::testsupport {

DWORD LiveObjects::gdi() {
    const DWORD counted = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    // Zero is taken as no count kept, so the walk decides.
    if (counted != 0) {
        return counted;
    }
    DWORD live = 0;
    for (std::uintptr_t slot = 1; slot <= 0xFFFF; ++slot) {
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0) {
            ++live;
        }
    }
    return live;
}

DWORD LiveObjects::user() {
    return ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
}

}  // namespace honokaze::testsupport
