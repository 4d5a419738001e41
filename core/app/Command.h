#pragma once

namespace honokaze {

// The game commands whose availability the handlers switch. A button and its menu entry are
// separate commands: the handlers set them in separate steps and they can differ.
enum class Command {
    StartButton,
    StartMenuEntry,
    NextButton,
    NextMenuEntry,
    ShuffleButton,
    ShuffleMenuEntry,
    TestButton,
    ResetMenuEntry,
};

inline constexpr Command kAllCommands[] = {Command::StartButton,   Command::StartMenuEntry,
                                           Command::NextButton,    Command::NextMenuEntry,
                                           Command::ShuffleButton, Command::ShuffleMenuEntry,
                                           Command::TestButton,    Command::ResetMenuEntry};

}  // namespace honokaze
