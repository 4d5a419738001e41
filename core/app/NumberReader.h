#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/app/NumberFormat.h"

namespace honokaze {

// Reads and writes the numbers the user types into the two boxes, the way the user's locale
// writes them: an optional sign, decimal digits with an optional decimal separator, an optional
// exponent, blanks before and after. Full-width digits and signs, as a Japanese input method
// types them, count as their ASCII forms.
class NumberReader {
public:
    explicit NumberReader(NumberFormat format = {});

    // Nothing for text that is not such a number or whose value is too large for a double.
    std::optional<double> read(std::wstring_view text) const;

    // Plain decimal form rounded to 15 significant digits, never an exponent, no trailing
    // zeros: 99, -1, 1.5, 0.1 for 1.1 - 1.
    std::wstring write(double value) const;

    // To the nearest whole number, halfway cases to the even one (2.5 gives 2, 3.5 gives 4).
    static double roundHalfEven(double value);

private:
    // The number of text without its blanks in the form from_chars reads; nothing when it is
    // no such number.
    std::optional<std::string> asciiForm(std::wstring_view body) const;

    NumberFormat format_;
};

}  // namespace honokaze
