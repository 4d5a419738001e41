#pragma once

#include <windows.h>

namespace honokaze::testsupport {

// The objects this process holds, for tests that show nothing is left behind.
class LiveObjects {
public:
    // Its live GDI objects. Windows counts them for GetGuiResources; Wine's reports none, but its
    // handle table takes a bare slot number for any live object, so there the slots are asked
    // one by one.
    static DWORD gdi();
    // Its live USER objects (windows, menus, icons) as Windows counts them; none under Wine,
    // whose icons hold GDI bitmaps, which gdi() sees.
    static DWORD user();
};

}  // namespace honokaze::testsupport
