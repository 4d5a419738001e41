#pragma once

#include <string>

namespace honokaze::bench {

// Starts a program, waits until its window shows and it waits for input (by then the program
// has painted its title picture), closes it and waits for it to end.
class StartupProbe {
public:
    // Milliseconds from CreateProcess to the window shown and idle; throws std::runtime_error
    // when the program does not start or show a window.
    static double measure(const std::wstring& program);
};

}  // namespace honokaze::bench
