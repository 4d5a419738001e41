#pragma once

#include <string>

#include "core/app/Command.h"

namespace honokaze::testsupport {

// The game commands' availability as a row of 0 and 1 in the order of kAllCommands:
// cmdStart mnuStart cmdNext mnuNext cmdShuffle mnuShuffle cmdTest mnuReset. The rows the game
// passes through, for the tests of the logic and of the window alike.
class Availability {
public:
    static constexpr const char* kReady = "00001111";  // start-up, deck end, test end, Reset
    static constexpr const char* kShuffled = "11000101";
    static constexpr const char* kStartedCard = "00010001";
    static constexpr const char* kCardEnded = "00110001";
    static constexpr const char* kNextCard = "00000001";
    static constexpr const char* kTestPlaying = "00000010";

    // The row of what enabled says of each command.
    template <typename Enabled>
    static std::string row(const Enabled& enabled) {
        std::string row;
        for (Command command : kAllCommands) {
            row += enabled(command) ? '1' : '0';
        }
        return row;
    }
};

}  // namespace honokaze::testsupport
