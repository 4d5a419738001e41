#pragma once

namespace honokaze {

// The game commands whose availability the handlers switch. A button and its menu entry are
// separate commands: the handlers set them in separate steps and they can differ.
enum class Command {
    cmdStart,
    mnuStart,
    cmdNext,
    mnuNext,
    cmdShuffle,
    mnuShuffle,
    cmdTest,
    mnuReset,
};

inline constexpr Command kAllCommands[] = {
    Command::cmdStart,   Command::mnuStart,   Command::cmdNext, Command::mnuNext,
    Command::cmdShuffle, Command::mnuShuffle, Command::cmdTest, Command::mnuReset};

}  // namespace honokaze
