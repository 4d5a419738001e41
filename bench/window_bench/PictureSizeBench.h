#pragma once

#include <string>

namespace honokaze::bench {

// The whole tick in the real window when every tick shows another picture, for pictures of 1,
// 2, 4 and 5 times the side of the start-up layout's picture area, 8-bit and 24-bit: drawn
// text on a plain ground, the two pictures of a test sequence differing in a band of a third
// of the area. Each size runs on a copy of the installation in the temporary folder, whose
// test sequence alternates the two. Prints the median tick of each, the cost per pixel read
// beside that of the area's size, and the 24-bit picture's tick beside the 8-bit one's.
class PictureSizeBench {
public:
    static void run(const std::wstring& installation);
};

}  // namespace honokaze::bench
