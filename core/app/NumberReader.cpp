/*
 * Turns numbers typed in the user's locale into doubles and doubles back into that form. Reading
 * narrows full-width characters, trims blanks, rewrites the text with ASCII signs and point and
 * hands it to from_chars, which ignores the locale; writing goes from 15 rounded digits in ASCII
 * to the locale's signs. The constructor narrows the format too, so that text and format are
 * compared in the same form. Text that is no number gives an empty optional, not an exception.
 */
#include "core/app/NumberReader.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace honokaze {

namespace {

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Full-width forms of ASCII (U+FF01 to U+FF5E) and the ideographic space, as an input method
// in full-width mode types them, read as their ASCII forms.
std::wstring narrow(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (c >= 0xFF01 && c <= 0xFF5E) {
            // The two ranges run in parallel: U+FF11, the full-width 1, is 0x10 past the start and
            // becomes 0x31.
            c = static_cast<wchar_t>(c - 0xFF01 + 0x21);
        } else if (c == 0x3000) {
            c = L' ';
        } else if (c == 0x2212) {  // MINUS SIGN
            c = L'-';
        }
        out.push_back(c);
    }
    return out;
}

bool startsWith(std::wstring_view text, std::size_t at, std::wstring_view prefix) {
    // An empty sign or separator must match nothing; otherwise an empty negative sign would turn
    // every number negative. The start may be at most text.size(), beyond which substr throws.
    return !prefix.empty() && text.substr(at, prefix.size()) == prefix;
}

// A finite value in scientific form with 15 significant digits: [-]d.dddddddddddddde[+-]x.
std::string scientific(double value) {
    char buffer[32];
    // One digit before the point and 14 after it make 15.
    std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    double back = 0.0;
    if (std::from_chars(buffer, written.ptr, back).ec == std::errc::result_out_of_range) {
        // Next to the largest double, 15 digits round past it: the shortest exact form then.
        written =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    }
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string();
}

// The value rounded to 15 significant digits, as Windows writes a double, in plain decimal
// form with no exponent and no trailing zeros: 0.1 for 0.10000000000000009, 1e20 in full.
std::string plainDecimal(double value) {
    const std::string text = std::isfinite(value) ? scientific(value) : std::string();
    const std::size_t mark = text.find('e');
    // NaN and the infinities arrive here as empty text and are written as nothing.
    if (mark == std::string::npos) {
        return {};
    }
    const bool negative = text.front() == '-';
    std::string digits;
    for (const char c : std::string_view(text).substr(0, mark)) {
        if (c != '.' && c != '-') {
            digits.push_back(c);
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    if (digits == "0") {
        return "0";  // no "-0"
    }
    int exponent = 0;
    // from_chars refuses a leading plus, so that sign is skipped.
    std::from_chars(text.data() + mark + (text[mark + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    const std::string sign = negative ? "-" : "";
    // 0.05 has the digit 5 and exponent -2, so one zero goes between point and digits.
    if (exponent < 0) {
        return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // exponent + 1 digits stand before the point: 1234.5 has digits 12345 and exponent 3 and
    // splits into 1234 and 5, while 500 has the single digit 5 and is filled up with two zeros.
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (whole >= digits.size()) {
        return sign + digits + std::string(whole - digits.size(), '0');
    }
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace

NumberReader::NumberReader(NumberFormat format) : format_(std::move(format)) {
    format_.decimalSeparator = narrow(format_.decimalSeparator);
    format_.negativeSign = narrow(format_.negativeSign);
    format_.positiveSign = narrow(format_.positiveSign);
}

std::optional<double> NumberReader::read(std::wstring_view input) const {
    const std::wstring text = narrow(input);
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    const std::optional<std::string> ascii =
        asciiForm(std::wstring_view(text).substr(begin, end - begin));
    if (!ascii) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [ptr, error] = std::from_chars(ascii->data(), ascii->data() + ascii->size(), value);
    // from_chars reports too large and too small alike and leaves value alone, so the exponent's
    // sign decides: 1e-400 reads as 0, 1e400 as nothing.
    if (error == std::errc::result_out_of_range) {
        if (ascii->find("e-") != std::string::npos) {
            return 0.0;  // too small to tell from zero
        }
        return std::nullopt;  // too large for a double
    }
    if (error != std::errc() || ptr != ascii->data() + ascii->size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    // Turns -0.0 into plain 0.0.
    return value == 0.0 ? 0.0 : value;
}

std::optional<std::string> NumberReader::asciiForm(std::wstring_view body) const {
    std::string ascii;  // the number in the form from_chars reads
    std::size_t at = 0;
    const auto digits = [&] {
        std::size_t count = 0;
        for (; at < body.size() && isDigit(body[at]); ++at, ++count) {
            ascii.push_back(static_cast<char>(body[at]));
        }
        return count;
    };
    if (startsWith(body, at, format_.negativeSign)) {
        ascii.push_back('-');
        at += format_.negativeSign.size();
    } else if (startsWith(body, at, format_.positiveSign)) {
        // The plus is left out of the ASCII form; from_chars takes one only in an exponent.
        at += format_.positiveSign.size();
    }
    std::size_t mantissaDigits = digits();
    if (startsWith(body, at, format_.decimalSeparator)) {
        at += format_.decimalSeparator.size();
        ascii.push_back('.');
        mantissaDigits += digits();
    }
    // 5. and .5 both pass with one digit; a lone separator or empty text does not.
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (at < body.size() && (body[at] == L'e' || body[at] == L'E')) {
        ++at;
        ascii.push_back('e');
        if (at < body.size() && (body[at] == L'-' || body[at] == L'+')) {
            ascii.push_back(static_cast<char>(body[at++]));
        }
        if (digits() == 0) {
            return std::nullopt;
        }
    }
    // Whatever is left over refuses the whole text, so 12x and 1 000 give nothing.
    if (at != body.size()) {
        return std::nullopt;
    }
    return ascii;
}

std::wstring NumberReader::write(double value) const {
    const std::string plain = plainDecimal(value);
    std::wstring out;
    for (const char c : plain) {
        if (c == '-') {
            // Without the fallback an empty sign in the format would write -5 as 5.
            out += format_.negativeSign.empty() ? L"-" : format_.negativeSign;
        } else if (c == '.') {
            out += format_.decimalSeparator.empty() ? L"." : format_.decimalSeparator;
        } else {
            out.push_back(static_cast<wchar_t>(c));
        }
    }
    return out;
}

double NumberReader::roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return floor + 1.0;
    }
    if (fraction < 0.5) {
        return floor;
    }
    // A tie: 2.5 goes to 2 and 3.5 to 4. For -0.5 the floor is -1, whose remainder is -1 and not
    // 0, so it goes up to 0.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

}  // namespace honokaze
