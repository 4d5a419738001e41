#pragma once

#include <string>

namespace honokaze {

// Loads a picture as the program does before it shows one, and throws it away.
class PictureLoader {
public:
    virtual ~PictureLoader() = default;

    // Throws AppError naming the file when the program could not show it.
    virtual void load(const std::wstring& path) const = 0;
};

}  // namespace honokaze
