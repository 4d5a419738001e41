/*
 * Walks an icon group's directory for the entry with exactly the wanted width and depth, then
 * builds an icon from the RT_ICON resource that entry names. A missing or too short resource, or
 * no match, gives an empty handle. Resource memory belongs to the module, so only the returned
 * icon has to be destroyed.
 */
#include "win32/common/IconResource.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace honokaze::win32 {

namespace {

// The head of an RT_GROUP_ICON resource.
struct GroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
// The entries are read from directly behind the head, so padding here would shift every one of
// them.
static_assert(sizeof(GroupHeader) == 6);

std::span<const BYTE> resourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type) {
    const HRSRC found = FindResourceW(module, name, type);
    const HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const auto* bytes =
        loaded != nullptr ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    return bytes != nullptr ? std::span<const BYTE>(bytes, SizeofResource(module, found))
                            : std::span<const BYTE>();
}

}  // namespace

unique_hicon IconResource::load(HMODULE module, int groupId, int side, int bitsPerPixel) {
    const std::span<const BYTE> group =
        resourceBytes(module, MAKEINTRESOURCEW(groupId), RT_GROUP_ICON);
    if (group.size() < sizeof(GroupHeader)) {
        return {};
    }
    const auto* header = reinterpret_cast<const GroupHeader*>(group.data());
    // The header's count is capped by the entries that fit in the resource: 34 bytes hold (34 - 6)
    // / 14 = 2, even if the header says 3.
    const std::size_t count = std::min<std::size_t>(
        header->count, (group.size() - sizeof(GroupHeader)) / sizeof(IconResource::GroupEntry));
    const auto* entries =
        reinterpret_cast<const IconResource::GroupEntry*>(group.data() + sizeof(GroupHeader));
    for (std::size_t i = 0; i < count; ++i) {
        const IconResource::GroupEntry& entry = entries[i];
        const int width = entry.width == 0 ? 256 : entry.width;
        // Both must match exactly, so a 32-bit image is passed over when 8 bits are asked for. The
        // height is not compared.
        if (width != side || entry.bitsPerPixel != bitsPerPixel) {
            continue;
        }
        const std::span<const BYTE> image =
            resourceBytes(module, MAKEINTRESOURCEW(entry.id), RT_ICON);
        if (image.empty()) {
            return {};
        }
        // The cast only satisfies the parameter's type. Passing the image's own side means nothing
        // is scaled.
        return unique_hicon(CreateIconFromResourceEx(const_cast<BYTE*>(image.data()),
                                                     static_cast<DWORD>(image.size()), TRUE,
                                                     0x00030000, side, side, LR_DEFAULTCOLOR));
    }
    return {};
}

}  // namespace honokaze::win32
