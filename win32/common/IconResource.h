#pragma once

#include <windows.h>

#include "win32/common/UniqueHandles.h"

namespace honokaze::win32 {

// One image of an icon resource, picked by its size and depth. LoadImage picks by the screen
// instead: on a true-colour screen it takes a 32-bit image where the icon has one.
class IconResource {
public:
#pragma pack(push, 2)
    // One entry of an RT_GROUP_ICON resource's directory, which follows a head of three WORDs.
    struct GroupEntry {
        BYTE width;  // 0 for 256
        BYTE height;
        BYTE colours;
        BYTE reserved;
        WORD planes;
        WORD bitsPerPixel;
        DWORD bytes;
        WORD id;  // of its RT_ICON resource
    };
#pragma pack(pop)

    // The image of the icon group groupId with that side and bits per pixel, at its own size;
    // nothing when the group has no such image.
    static unique_hicon load(HMODULE module, int groupId, int side, int bitsPerPixel);
};

}  // namespace honokaze::win32
