// FolderAccess on a system without Win32: the C library's files (whose errno tells the cause)
// and the C++ library's folders.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/make_installation/FolderAccess.h"

namespace honokaze {

namespace {

namespace fs = std::filesystem;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Every failure in this class leaves through here as a FolderFault, carrying the path and the
// cause.
[[noreturn]] void fail(const fs::path& path, std::error_code error) {
    throw FolderFault{path, SystemCause::of(error)};
}

// Callers set errno to 0 before their first C call, so a stale value is not reported. If the
// library left it at 0, EIO stands in.
[[noreturn]] void failWithErrno(const fs::path& path) {
    fail(path, {errno != 0 ? errno : EIO, std::generic_category()});
}

class NativeFolderAccess : public FolderAccess {
public:
    Kind kindOf(const fs::path& path) const override {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        // Tested before error, because status() may set error for a missing path too, and that is
        // an answer here, not a fault.
        if (status.type() == fs::file_type::not_found) {
            return Kind::Missing;
        }
        if (error) {
            fail(path, error);
        }
        // Links are followed, so a link to a folder is a Folder; whatever else exists counts as
        // File.
        return fs::is_directory(status) ? Kind::Folder : Kind::File;
    }

    std::string read(const fs::path& file) const override {
        errno = 0;
        const UniqueFile stream(std::fopen(file.c_str(), "rb"));
        if (!stream) {
            failWithErrno(file);
        }
        std::string bytes;
        char buffer[1 << 16];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0) {
            bytes.append(buffer, got);
        }
        // fread() returns 0 both at the end and on a fault; only ferror() tells a complete file
        // from a cut one.
        if (std::ferror(stream.get())) {
            failWithErrno(file);
        }
        return bytes;
    }

    void create(const fs::path& file, std::string_view bytes) const override {
        errno = 0;
        // "x": refused when anything stands there.
        UniqueFile stream(std::fopen(file.c_str(), "wbx"));
        if (!stream) {
            failWithErrno(file);
        }
        const bool written =
            std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) == bytes.size();
        // Buffered bytes may reach the disk only at fclose(), so its result counts as well.
        // release() keeps the deleter from closing the stream a second time.
        if (!written || std::fclose(stream.release()) != 0) {
            // Saved before remove() can change errno; the partial file is then deleted so that a
            // failed create leaves none behind.
            const int cause = errno != 0 ? errno : EIO;
            std::error_code ignored;
            fs::remove(file, ignored);
            fail(file, {cause, std::generic_category()});
        }
    }

    void makeFolder(const fs::path& folder) const override {
        std::error_code error;
        // create_directory() returns false without an error when the folder already exists, which
        // is reported as file_exists.
        if (!fs::create_directory(folder, error)) {
            fail(folder, error ? error : std::make_error_code(std::errc::file_exists));
        }
    }

    void move(const fs::path& from, const fs::path& to) const override {
        // rename() would replace what stands at to.
        if (kindOf(to) != Kind::Missing) {
            fail(to, std::make_error_code(std::errc::file_exists));
        }
        std::error_code error;
        fs::rename(from, to, error);
        if (error) {
            fail(from, error);
        }
    }

    void removeFile(const fs::path& file) const override {
        std::error_code error;
        // remove() returns false without an error when nothing was there, so a missing file is a
        // fault too.
        if (!fs::remove(file, error) || error) {
            fail(file, error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
        }
    }

    // fs::remove() also takes folders but refuses one with entries, so contents are not lost.
    void removeEmptyFolder(const fs::path& folder) const override { removeFile(folder); }

    std::vector<fs::path> list(const fs::path& folder) const override {
        std::vector<fs::path> entries;
        std::error_code error;
        // A failed open or increment sets error and ends the loop; the check below then throws
        // instead of returning a partial list.
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            entries.push_back(entry->path());
        }
        if (error) {
            fail(folder, error);
        }
        return entries;
    }
};

}  // namespace

const FolderAccess& FolderAccess::system() {
    static const NativeFolderAccess access;
    return access;
}

}  // namespace honokaze
