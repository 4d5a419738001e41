#pragma once

#include <windows.h>

#include <functional>

namespace honokaze::testsupport {

// Runs pump, which handles the messages waiting, until done holds, waiting up to sliceMs for
// new messages in between; false when done did not hold within patienceMs.
bool pumpUntil(const std::function<void()>& pump, const std::function<bool()>& done,
               ULONGLONG patienceMs, DWORD sliceMs);

}  // namespace honokaze::testsupport
