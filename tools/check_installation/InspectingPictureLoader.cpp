/*
 * Reads a picture's bytes and checks them, letting exceptions reach the caller.
 */
#include "tools/check_installation/InspectingPictureLoader.h"

#include <string>

#include "core/data/BmpInspector.h"

namespace honokaze {

void InspectingPictureLoader::load(const std::wstring& path) const {
    BmpInspector::inspect(files_.readAll(path), path);
}

}  // namespace honokaze
