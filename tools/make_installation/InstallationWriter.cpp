#include "tools/make_installation/InstallationWriter.h"

#include <cerrno>
#include <fstream>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "tools/make_installation/InstallationError.h"
#include "tools/make_installation/MakerTexts.h"

namespace honokaze {

namespace {

namespace fs = std::filesystem;

// Beside fuda and 50 while a run writes; the dot keeps them out of the way of a listing.
constexpr std::string_view kStagingName = ".make_installation.new";
constexpr std::string_view kOldName = ".make_installation.old";

fs::path utf8Path(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The first part of a relative path: the folder it goes into.
fs::path topFolder(const std::string& relative) {
    return *utf8Path(relative).begin();
}

}  // namespace

InstallationWriter::InstallationWriter(std::string folderName)
    : folderName_(std::move(folderName)), folder_(utf8Path(folderName_)) {}

InstallationOutcome InstallationWriter::write(const InstallationMaker::Files& files, bool,
                                              MakeProgress&) const {
    std::error_code error;
    const fs::file_status status = fs::status(folder_, error);
    if (fs::exists(status) && !fs::is_directory(status)) {
        throw InstallationError::in(folderName_, MakerTexts::notAFolder());
    }
    const bool made = !fs::exists(status);
    const fs::path staging = folder_ / kStagingName;
    const fs::path old = folder_ / kOldName;
    // What a failed run leaves goes; the old folders stay wherever a failed return left them.
    const auto discard = [&] {
        fs::remove_all(staging, error);
        fs::remove(old, error);
        if (made) {
            fs::remove_all(folder_, error);
        }
    };
    try {
        fs::create_directories(folder_);
        fs::remove_all(staging);
        fs::remove_all(old);
        writeStaged(staging, files);
        swapIn(staging, old, files);
    } catch (const fs::filesystem_error& failure) {
        discard();
        throw InstallationError::in(named(failure.path1()),
                                    MakerTexts::cannotWrite(failure.code()));
    } catch (const InstallationError&) {
        discard();
        throw;
    }
    fs::remove_all(old, error);
    fs::remove(staging, error);
    InstallationOutcome outcome;
    outcome.status = InstallationOutcome::Status::Written;
    for (const auto& [relative, bytes] : files) {
        outcome.written.push_back(relative);
    }
    outcome.message = MakerTexts::wrote(files.size(), folderName_);
    return outcome;
}

void InstallationWriter::writeStaged(const fs::path& staging,
                                     const InstallationMaker::Files& files) const {
    for (const auto& [relative, bytes] : files) {
        const fs::path path = staging / utf8Path(relative);
        fs::create_directories(path.parent_path());
        errno = 0;
        std::ofstream stream(path, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        stream.close();
        if (!stream) {
            const int cause = errno != 0 ? errno : EIO;
            throw InstallationError::in(named(folder_ / utf8Path(relative)),
                                        MakerTexts::cannotWrite({cause, std::generic_category()}));
        }
    }
}

void InstallationWriter::swapIn(const fs::path& staging, const fs::path& old,
                                const InstallationMaker::Files& files) const {
    std::set<fs::path> tops;
    for (const auto& [relative, bytes] : files) {
        tops.insert(topFolder(relative));
    }
    // The old folders move aside first; a refusal (a file of them held open) puts back those
    // already moved, so the installation stays whole.
    std::vector<fs::path> movedAside;
    try {
        fs::create_directories(old);
        for (const fs::path& top : tops) {
            if (fs::exists(folder_ / top)) {
                fs::rename(folder_ / top, old / top);
                movedAside.push_back(top);
            }
        }
        for (const fs::path& top : tops) {
            fs::rename(staging / top, folder_ / top);
        }
    } catch (const fs::filesystem_error&) {
        std::error_code error;
        for (const fs::path& top : movedAside) {
            fs::remove_all(folder_ / top, error);
            fs::rename(old / top, folder_ / top, error);
        }
        throw;
    }
}

std::string InstallationWriter::named(const fs::path& path) const {
    // A path inside the staging folder is told as where its file was to go.
    std::string text = utf8Of(path);
    const std::string staging = utf8Of(folder_ / kStagingName);
    if (text.starts_with(staging)) {
        text = utf8Of(folder_) + text.substr(staging.size());
    }
    return text;
}

}  // namespace honokaze
