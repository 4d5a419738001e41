#pragma once

#include <string>

namespace honokaze::bench {

// The period between shown frames in the real window on its own timer, for speeds from 1 to
// 3000 ms, beside the period a plain SetTimer gives on the same machine.
class TempoBench {
public:
    static void run(const std::wstring& installation);
};

}  // namespace honokaze::bench
