/*
 * Builds the text of the fatal failure box: the fault, the labelled and shortened path unless the
 * path is empty, then the closing line, with blank lines between.
 */
#include "core/data/AppError.h"

#include <utility>

#include "core/app/Messages.h"
#include "core/data/PathShortener.h"

namespace honokaze {

AppError::AppError(std::wstring fault, std::wstring file)
    : fault_(std::move(fault)), file_(std::move(file)) {}

std::wstring AppError::message() const {
    std::wstring text = fault_;
    if (!file_.empty()) {
        text += L"\n\n" + std::wstring(Messages::kFileLabel) + PathShortener::shorten(file_);
    }
    text += L"\n\n" + std::wstring(Messages::kProgramEnds);
    return text;
}

}  // namespace honokaze
