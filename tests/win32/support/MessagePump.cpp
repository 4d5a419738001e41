/*
 * Alternates between pumping messages and testing a condition on the calling thread.
 */
#include "tests/win32/support/MessagePump.h"

namespace honokaze::testsupport {

bool pumpUntil(const std::function<void()>& pump, const std::function<bool()>& done,
               ULONGLONG patienceMs, DWORD sliceMs) {
    const ULONGLONG until = GetTickCount64() + patienceMs;
    for (;;) {
        pump();
        if (done()) {
            return true;
        }
        // Checked only after done, so a patience of 0 still gives one pump and one test.
        if (GetTickCount64() >= until) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, sliceMs, QS_ALLINPUT);
    }
}

}  // namespace honokaze::testsupport
