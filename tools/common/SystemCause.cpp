/*
 * Sorts a C++ library error into a cause a user can act on and keeps its number and message beside
 * it.
 */
#include "tools/common/SystemCause.h"

namespace honokaze {

SystemCause SystemCause::of(std::error_code error) {
    // The portable condition is compared, not the raw value, so one errc test can match codes of
    // different categories.
    const std::error_condition condition = error.default_error_condition();
    SystemCause cause;
    // The number kept is the original code, not the condition's.
    cause.code = error.value();
    cause.systemText = error.message();
    if (condition == std::errc::permission_denied ||
        condition == std::errc::operation_not_permitted) {
        cause.kind = Kind::AccessDenied;
    } else if (condition == std::errc::read_only_file_system) {
        cause.kind = Kind::ReadOnlyDrive;
    } else if (condition == std::errc::no_space_on_device ||
               condition == std::errc::file_too_large) {
        cause.kind = Kind::DiskFull;
    } else if (condition == std::errc::not_a_directory) {
        cause.kind = Kind::FileInTheWay;
    } else if (condition == std::errc::device_or_resource_busy ||
               condition == std::errc::text_file_busy) {
        cause.kind = Kind::InUse;
    } else if (condition == std::errc::filename_too_long) {
        cause.kind = Kind::NameTooLong;
    } else if (condition == std::errc::no_such_file_or_directory ||
               condition == std::errc::no_such_device) {
        // A condition matched by none of these tests leaves kind at its default, Other.
        cause.kind = Kind::PathMissing;
    }
    return cause;
}

}  // namespace honokaze
