#include "data/AppError.h"

#include <utility>

#include "data/PathShortener.h"

namespace honokaze {

AppError::AppError(std::wstring fault, std::wstring file)
    : fault_(std::move(fault)), file_(std::move(file)) {}

std::wstring AppError::message() const {
    std::wstring text = fault_;
    if (!file_.empty()) {
        text += L"\n\n\u30D5\u30A1\u30A4\u30EB: " + PathShortener::shorten(file_);  // ファイル:
    }
    text +=
        L"\n\n\u30D7\u30ED\u30B0\u30E9\u30E0\u3092\u7D42\u4E86\u3057\u307E\u3059\u3002";  // プログラムを終了します。
    return text;
}

}  // namespace honokaze
