#pragma once

#include <string>
#include <system_error>

namespace honokaze {

// Why the system refused a file operation, sorted into the causes a user can act on, with what
// the system itself said (in the user's language where the system has one) for the rest. The
// tools put it in their own words (MakerTexts::cannotWrite).
struct SystemCause {
    enum class Kind {
        NoDrive,        // the path's drive is not there (Q:\x, a USB stick pulled out)
        NotReady,       // a drive without its disk
        PathMissing,    // a folder on the way is missing
        AccessDenied,   // no right to write there, or read-only
        InUse,          // another program has the file open
        DiskFull,       // no space left
        NameTooLong,    // the path or a name is longer than the system takes
        ReadOnlyDrive,  // write-protected medium
        FileInTheWay,   // a file stands where a folder should
        BadName,        // characters no file name holds (: * ? " < > |)
        Other,
    };

    Kind kind = Kind::Other;
    // What the system says of it (Other), UTF-8, and its code as a number.
    std::string systemText;
    long code = 0;

    // From a C++ library error: errno values natively (the C library's text is English).
    static SystemCause of(std::error_code error);
};

}  // namespace honokaze
