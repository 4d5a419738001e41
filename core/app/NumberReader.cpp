#include "app/NumberReader.h"

#include <charconv>
#include <cmath>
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
    return !prefix.empty() && text.substr(at, prefix.size()) == prefix;
}

}  // namespace

NumberReader::NumberReader(NumberFormat format) : format_(std::move(format)) {
    format_.decimalSeparator = narrow(format_.decimalSeparator);
    format_.negativeSign = narrow(format_.negativeSign);
    format_.positiveSign = narrow(format_.positiveSign);
}

std::optional<double> NumberReader::read(std::wstring_view input) const {
    const std::wstring text = narrow(input);
    std::size_t at = 0;
    std::size_t end = text.size();
    while (at < end && isBlank(text[at])) {
        ++at;
    }
    while (end > at && isBlank(text[end - 1])) {
        --end;
    }
    const std::wstring_view body = std::wstring_view(text).substr(0, end);

    std::string ascii;  // the number in the form from_chars reads
    if (startsWith(body, at, format_.negativeSign)) {
        ascii.push_back('-');
        at += format_.negativeSign.size();
    } else if (startsWith(body, at, format_.positiveSign)) {
        at += format_.positiveSign.size();
    }

    std::size_t mantissaDigits = 0;
    while (at < end && isDigit(body[at])) {
        ascii.push_back(static_cast<char>(body[at++]));
        ++mantissaDigits;
    }
    if (startsWith(body, at, format_.decimalSeparator)) {
        at += format_.decimalSeparator.size();
        ascii.push_back('.');
        while (at < end && isDigit(body[at])) {
            ascii.push_back(static_cast<char>(body[at++]));
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }

    bool negativeExponent = false;
    if (at < end && (body[at] == L'e' || body[at] == L'E')) {
        ++at;
        ascii.push_back('e');
        if (at < end && (body[at] == L'-' || body[at] == L'+')) {
            negativeExponent = body[at] == L'-';
            ascii.push_back(static_cast<char>(body[at++]));
        }
        std::size_t exponentDigits = 0;
        while (at < end && isDigit(body[at])) {
            ascii.push_back(static_cast<char>(body[at++]));
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    if (at != end) {
        return std::nullopt;
    }

    double value = 0.0;
    const auto [ptr, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (negativeExponent) {
            return 0.0;  // too small to tell from zero
        }
        return std::nullopt;  // too large for a double
    }
    if (error != std::errc() || ptr != ascii.data() + ascii.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value == 0.0 ? 0.0 : value;
}

std::wstring NumberReader::write(double value) const {
    if (value == 0.0) {
        value = 0.0;  // no "-0"
    }
    char buffer[512];
    const auto [ptr, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::wstring out;
    if (error != std::errc()) {
        return out;
    }
    for (const char* c = buffer; c != ptr; ++c) {
        if (*c == '-') {
            out += format_.negativeSign.empty() ? L"-" : format_.negativeSign;
        } else if (*c == '.') {
            out += format_.decimalSeparator.empty() ? L"." : format_.decimalSeparator;
        } else {
            out.push_back(static_cast<wchar_t>(*c));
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
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

}  // namespace honokaze
