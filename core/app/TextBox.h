#pragma once

namespace honokaze {

// The two text boxes the handlers read and write.
enum class TextBox {
    Text1,  // the speed box: milliseconds per frame
    Text2,  // the remaining-card count
};

}  // namespace honokaze
