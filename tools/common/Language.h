#pragma once

namespace honokaze {

// The language the installation tools speak: Japanese, the program's own, unless --lang en.
enum class Language { Japanese, English };

}  // namespace honokaze
