#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace honokaze::fuzz {

// A broken invariant: said on stderr, then abort() so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what, const std::wstring& detail = {}) {
    std::fprintf(stderr, "invariant broken: %s %ls\n", what, detail.c_str());
    std::abort();
}

inline void require(bool holds, const char* what, const std::wstring& detail = {}) {
    if (!holds) {
        fail(what, detail);
    }
}

}  // namespace honokaze::fuzz
