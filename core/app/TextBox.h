#pragma once

namespace honokaze {

// The two text boxes the handlers read and write.
enum class TextBox {
    SpeedBox,  // milliseconds per frame (the window's Text1)
    CountBox,  // the remaining-card count (the window's Text2)
};

}  // namespace honokaze
