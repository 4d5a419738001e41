#pragma once

#include <string>

#include "core/data/FileSource.h"
#include "tools/check_installation/PictureLoader.h"

namespace honokaze {

// The program's check of a picture without a decoder: the file is read and must pass
// BmpInspector, which is everything the program asks of it before GDI decodes it.
class InspectingPictureLoader final : public PictureLoader {
public:
    explicit InspectingPictureLoader(const FileSource& files) : files_(files) {}

    void load(const std::wstring& path) const override;

private:
    const FileSource& files_;
};

}  // namespace honokaze
