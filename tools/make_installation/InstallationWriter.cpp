#include "tools/make_installation/InstallationWriter.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/make_installation/InstallationError.h"
#include "tools/make_installation/MakerTexts.h"

namespace honokaze {

namespace {

namespace fs = std::filesystem;

fs::path utf8Path(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// "50" for "50/あ.bmp"; the folders a relative path lies in, outermost first.
std::vector<std::string> foldersOf(const std::string& relative) {
    std::vector<std::string> folders;
    for (std::size_t slash = relative.find('/'); slash != std::string::npos;
         slash = relative.find('/', slash + 1)) {
        folders.push_back(relative.substr(0, slash));
    }
    return folders;
}

const std::string kRecordName(InstallationRecord::kFileName);

}  // namespace

// Filled in place: placed points into files and at recordBytes.
struct InstallationWriter::Plan {
    bool folderMissing = false;
    bool keep = false;  // the organiser's files in the way stay
    bool hadRecord = false;
    // What the outcome tells.
    std::vector<std::string> written;
    std::vector<std::string> replaced;
    std::vector<std::string> removed;
    std::vector<std::string> unchanged;
    std::vector<std::string> kept;
    std::vector<InstallationOutcome::InTheWay> inTheWay;
    // What the run does: moves these aside (files and folders), makes these folders, then puts
    // these files in place, each with its bytes.
    std::vector<std::string> aside;
    std::vector<std::string> folders;
    std::vector<std::pair<std::string, const std::string*>> placed;
    std::set<std::string> foldersSeen;
    InstallationRecord record;
    std::string recordBytes;
};

// The steps a run has taken, to take back in reverse order when it cannot finish.
class InstallationWriter::Transaction {
public:
    explicit Transaction(const FolderAccess& access) : access_(access) {}

    void madeFile(fs::path file) { steps_.push_back({Step::MadeFile, std::move(file), {}}); }
    void madeFolder(fs::path folder) {
        steps_.push_back({Step::MadeFolder, std::move(folder), {}});
    }
    void moved(fs::path from, fs::path to) {
        steps_.push_back({Step::Moved, std::move(from), std::move(to)});
    }

    // Takes every step back; what it could not put back, if anything.
    std::vector<fs::path> undo() {
        std::vector<fs::path> stuck;
        for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
            try {
                switch (step->kind) {
                    case Step::MadeFile:
                        access_.removeFile(step->path);
                        break;
                    case Step::MadeFolder:
                        access_.removeEmptyFolder(step->path);
                        break;
                    case Step::Moved:
                        access_.move(step->to, step->path);
                        break;
                }
            } catch (const FolderFault&) {
                // A folder the run made and cannot remove is only left over; a file it moved
                // aside and cannot put back is the organiser's, to be told of.
                if (step->kind == Step::Moved) {
                    stuck.push_back(step->path);
                }
            }
        }
        steps_.clear();
        return stuck;
    }

private:
    struct Step {
        enum Kind { MadeFile, MadeFolder, Moved } kind;
        fs::path path;  // what was made, or where a moved file or folder was
        fs::path to;
    };

    const FolderAccess& access_;
    std::vector<Step> steps_;
};

namespace {

// The folder without a last separator ("C:\karuta\" is C:\karuta), but a drive's root as it is.
fs::path folderPath(std::string_view name) {
    fs::path path = utf8Path(name);
    while (!path.has_filename() && path.has_relative_path()) {
        path = path.parent_path();
    }
    return path;
}

}  // namespace

InstallationWriter::InstallationWriter(std::string folderName, const FolderAccess& access)
    : folderName_(std::move(folderName)), folder_(folderPath(folderName_)), access_(access) {}

fs::path InstallationWriter::at(const std::string& relative) const {
    return folder_ / utf8Path(relative);
}

std::string InstallationWriter::read(const fs::path& path) const {
    try {
        return access_.read(path);
    } catch (const FolderFault& fault) {
        throw InstallationError::in(named(fault.path), MakerTexts::cannotReadFile(fault.cause));
    }
}

std::optional<InstallationRecord> InstallationWriter::oldRecord() const {
    const fs::path path = at(kRecordName);
    if (access_.kindOf(path) != FolderAccess::Kind::File) {
        return std::nullopt;
    }
    return InstallationRecord::parse(read(path));
}

bool InstallationWriter::planFile(Plan& plan, const std::string& relative, const std::string& bytes,
                                  const std::optional<InstallationRecord>& old) const {
    using Obstacle = InstallationOutcome::InTheWay::Reason;
    bool newFolder = plan.folderMissing;
    for (const std::string& folder : foldersOf(relative)) {
        if (!plan.foldersSeen.insert(folder).second) {
            newFolder = newFolder || std::find(plan.folders.begin(), plan.folders.end(), folder) !=
                                         plan.folders.end();
            continue;
        }
        const FolderAccess::Kind kind =
            newFolder ? FolderAccess::Kind::Missing : access_.kindOf(at(folder));
        if (kind == FolderAccess::Kind::File) {
            plan.inTheWay.push_back({folder, Obstacle::FileForFolder});
            plan.aside.push_back(folder);
            plan.removed.push_back(folder);
        }
        if (kind != FolderAccess::Kind::Folder) {
            plan.folders.push_back(folder);
            newFolder = true;
        }
    }
    const FolderAccess::Kind kind =
        newFolder ? FolderAccess::Kind::Missing : access_.kindOf(at(relative));
    if (kind == FolderAccess::Kind::Missing) {
        plan.written.push_back(relative);
        plan.placed.emplace_back(relative, &bytes);
        return true;
    }
    if (kind == FolderAccess::Kind::File) {
        const std::string existing = read(at(relative));
        if (existing == bytes) {
            plan.unchanged.push_back(relative);
            return true;
        }
        const bool recorded = old && old->names(relative);
        // The record is the maker's when it reads as one.
        const bool ours =
            relative == kRecordName ? old.has_value() : recorded && old->holds(relative, existing);
        // The record cannot be kept as the organiser's: the maker needs its own.
        if (!ours && plan.keep && relative != kRecordName) {
            plan.kept.push_back(relative);
            return false;
        }
        if (!ours) {
            plan.inTheWay.push_back({relative, recorded ? Obstacle::Changed : Obstacle::NotMade});
        }
    } else {
        plan.inTheWay.push_back({relative, Obstacle::Folder});
    }
    plan.aside.push_back(relative);
    plan.replaced.push_back(relative);
    plan.placed.emplace_back(relative, &bytes);
    return true;
}

void InstallationWriter::plan(const InstallationMaker::Files& files, Plan& plan) const {
    plan.folderMissing = access_.kindOf(folder_) == FolderAccess::Kind::Missing;
    const std::optional<InstallationRecord> old = plan.folderMissing ? std::nullopt : oldRecord();
    plan.hadRecord = old.has_value();
    for (const auto& [relative, bytes] : files) {
        if (planFile(plan, relative, bytes, old)) {
            plan.record.add(relative, bytes);
        }
    }
    if (old) {
        // The maker's earlier files this run does not make: gone when unchanged, kept as the
        // organiser's when changed.
        for (const auto& [relative, entry] : old->entries()) {
            if (files.contains(relative) ||
                access_.kindOf(at(relative)) != FolderAccess::Kind::File) {
                continue;
            }
            if (old->holds(relative, read(at(relative)))) {
                plan.aside.push_back(relative);
                plan.removed.push_back(relative);
            } else {
                plan.kept.push_back(relative);
            }
        }
    }
    // The record last, so that it names what the run leaves; a folder in its place was told.
    plan.recordBytes = plan.record.bytes();
    planFile(plan, kRecordName, plan.recordBytes, old);
    std::erase(plan.unchanged, kRecordName);
    std::erase(plan.written, kRecordName);
    std::erase(plan.replaced, kRecordName);
}

InstallationOutcome InstallationWriter::write(const InstallationMaker::Files& files, Others others,
                                              MakeProgress& progress) const {
    const fs::path staging = folder_ / kStagingName;
    const fs::path aside = folder_ / kAsideName;
    Plan plan;
    try {
        if (access_.kindOf(folder_) == FolderAccess::Kind::File) {
            throw InstallationError::in(folderName_, MakerTexts::notAFolder());
        }
        if (access_.kindOf(aside) != FolderAccess::Kind::Missing) {
            throw InstallationError::in(named(aside), MakerTexts::asideLeftBehind());
        }
        plan.keep = others == Others::Keep;
        this->plan(files, plan);
    } catch (const FolderFault& fault) {
        throw InstallationError::in(named(fault.path), MakerTexts::cannotWrite(fault.cause));
    }

    InstallationOutcome outcome;
    if (!plan.inTheWay.empty() && others != Others::Replace) {
        outcome.status = InstallationOutcome::Status::Refused;
        outcome.refused = std::move(plan.inTheWay);
        outcome.message = MakerTexts::refused(folderName_, outcome.refused,
                                              !plan.folderMissing && !plan.hadRecord);
        return outcome;
    }

    Transaction done(access_);
    const auto checkCancel = [&] {
        if (progress.cancelRequested()) {
            throw MakeCancelled{};
        }
    };
    try {
        try {
            // The installation folder and any folder above it that is missing.
            std::vector<fs::path> missing;
            for (fs::path up = folder_; !up.empty() && up != up.root_path() &&
                                        access_.kindOf(up) == FolderAccess::Kind::Missing;
                 up = up.parent_path()) {
                missing.insert(missing.begin(), up);
            }
            for (const fs::path& folder : missing) {
                access_.makeFolder(folder);
                done.madeFolder(folder);
            }
            if (access_.kindOf(staging) != FolderAccess::Kind::Missing) {
                removeTree(staging);  // an earlier run's, stopped before it could clear it
            }
            access_.makeFolder(staging);
            done.madeFolder(staging);
            std::set<std::string> stagedFolders;
            for (const auto& [relative, bytes] : plan.placed) {
                checkCancel();
                for (const std::string& folder : foldersOf(relative)) {
                    if (stagedFolders.insert(folder).second) {
                        access_.makeFolder(staging / utf8Path(folder));
                        done.madeFolder(staging / utf8Path(folder));
                    }
                }
                access_.create(staging / utf8Path(relative), *bytes);
                done.madeFile(staging / utf8Path(relative));
            }
            access_.makeFolder(aside);
            done.madeFolder(aside);
            std::set<std::string> asideFolders;
            for (const std::string& relative : plan.aside) {
                checkCancel();
                for (const std::string& folder : foldersOf(relative)) {
                    if (asideFolders.insert(folder).second) {
                        access_.makeFolder(aside / utf8Path(folder));
                        done.madeFolder(aside / utf8Path(folder));
                    }
                }
                access_.move(at(relative), aside / utf8Path(relative));
                done.moved(at(relative), aside / utf8Path(relative));
            }
            for (const std::string& folder : plan.folders) {
                access_.makeFolder(at(folder));
                done.madeFolder(at(folder));
            }
            for (const auto& [relative, bytes] : plan.placed) {
                checkCancel();
                access_.move(staging / utf8Path(relative), at(relative));
                done.moved(staging / utf8Path(relative), at(relative));
            }
        } catch (const FolderFault& fault) {
            throw InstallationError::in(named(fault.path), MakerTexts::cannotWrite(fault.cause));
        }
    } catch (...) {
        const std::vector<fs::path> stuck = done.undo();
        if (!stuck.empty()) {
            // Rare: the system refused to put something back. Say where it is.
            throw InstallationError::in(named(aside),
                                        MakerTexts::notPutBack(utf8Of(stuck.front())));
        }
        throw;
    }

    // Done: what was moved aside goes, and the staging folder (empty now) with it.
    std::vector<std::string> leftOver;
    for (const fs::path& folder : {aside, staging}) {
        try {
            removeTree(folder);
        } catch (const FolderFault& fault) {
            leftOver.push_back(named(fault.path));
        }
    }
    outcome.status = InstallationOutcome::Status::Written;
    outcome.written = std::move(plan.written);
    outcome.replaced = std::move(plan.replaced);
    outcome.removed = std::move(plan.removed);
    outcome.unchanged = std::move(plan.unchanged);
    outcome.kept = std::move(plan.kept);
    outcome.message = MakerTexts::wrote(folderName_, outcome, leftOver);
    return outcome;
}

void InstallationWriter::removeTree(const fs::path& path) const {
    if (access_.kindOf(path) == FolderAccess::Kind::Folder) {
        for (const fs::path& entry : access_.list(path)) {
            removeTree(entry);
        }
        access_.removeEmptyFolder(path);
    } else {
        access_.removeFile(path);
    }
}

std::string InstallationWriter::named(const fs::path& path) const {
    // A path inside the staging folder is told as where its file was to go.
    std::string text = utf8Of(path);
    const std::string staging = utf8Of(folder_ / kStagingName);
    if (text.starts_with(staging)) {
        text = utf8Of(folder_) + text.substr(staging.size());
    }
    return utf8Of(utf8Path(text).make_preferred());
}

}  // namespace honokaze
