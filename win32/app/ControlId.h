#pragma once

namespace honokaze::win32 {

// Every child control, menu entry and timer of the main window, by its name.
enum ControlId : int {
    // Controls; their order of creation and of the Tab key is MainControls'.
    cmdStartId = 101,
    Text1Id,
    HScroll1Id,
    cmdNextId,
    cmdShuffleId,
    Text2Id,
    cmdTestId,
    Image1Id = 120,
    Label1Id,
    Label2Id,

    // Menu entries.
    mnuResetId = 201,
    mnuExitId,
    mnuViewId,
    mnuStartId,
    mnuNextId,
    mnuShuffleId,
    mnuVarId,

    TimerAId = 1,
};

// The message TimerA's ticks arrive as, posted by its WindowTimer with TimerAId. A message of
// the window's own, so that a tick from the timer is told from a WM_TIMER sent from elsewhere.
constexpr unsigned TimerATickMessage = 0x8000 + 1;  // WM_APP + 1

}  // namespace honokaze::win32
