/*
 * Reads the user's decimal separator and signs from Windows into a NumberFormat, each with a plain
 * fallback of its own.
 */
#include "win32/app/LocaleNumberFormat.h"

#include <windows.h>

#include <cstddef>
#include <string>

namespace honokaze::win32 {

namespace {

std::wstring localeText(LCTYPE type, const wchar_t* fallback) {
    wchar_t buffer[16] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 16);
    // The length counts the closing null: 0 is a failure, 1 an empty text, and "," gives 2, of
    // which one character is kept.
    if (length <= 1) {
        return fallback;
    }
    return std::wstring(buffer, static_cast<std::size_t>(length - 1));
}

}  // namespace

NumberFormat LocaleNumberFormat::user() {
    NumberFormat format;
    format.decimalSeparator = localeText(LOCALE_SDECIMAL, L".");
    format.negativeSign = localeText(LOCALE_SNEGATIVESIGN, L"-");
    format.positiveSign = localeText(LOCALE_SPOSITIVESIGN, L"+");
    return format;
}

}  // namespace honokaze::win32
