#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/make_installation/FolderAccess.h"
#include "tools/make_installation/InstallationMaker.h"
#include "tools/make_installation/InstallationOutcome.h"
#include "tools/make_installation/InstallationRecord.h"
#include "tools/make_installation/MakeProgress.h"

namespace honokaze {

// Puts an installation's files into its folder without losing anything of the organiser's:
//
// - It replaces or removes only files its record (InstallationRecord, kept in the folder) names
//   as its own and that are unchanged since; a file with the very bytes it would write is left
//   alone and taken into the record. Anything else in the way (a file not in the record or
//   changed since, a folder where a file goes, a file where a folder goes) makes it refuse and
//   change nothing, unless it is asked to replace those, or to keep those files and write the
//   rest. Other files in the folder are never touched.
// - A run either completes or changes nothing: every file is written into a staging folder
//   inside the installation folder first (the same drive, so that a move is a rename), then
//   each file the run replaces or removes is moved aside into a second folder there, and each
//   new file is moved into its place, one by one. A refusal of the system (a file another
//   program holds, a full disk) or a cancel moves everything back, in reverse order, and
//   removes what the run made, the installation folder too when the run made it.
class InstallationWriter {
public:
    // folderName is the folder as the user gave it, for messages (UTF-8).
    explicit InstallationWriter(std::string folderName,
                                const FolderAccess& access = FolderAccess::system());

    // What becomes of the organiser's files in the way of the maker's (files the record does not
    // name, or changed since): the run refuses, replaces them, or keeps them and writes the rest.
    // Folders where files go, and files where folders go, cannot be kept.
    enum class Others { Refuse, Replace, Keep };

    // Throws InstallationError naming the path that failed and why, MakeCancelled when progress
    // asks for it; either way the folder is as it was. A refusal is an outcome, not a throw.
    InstallationOutcome write(const InstallationMaker::Files& files, Others others,
                              MakeProgress& progress) const;

    // Beside the installation while a run writes; a dot keeps them out of the way of a listing.
    static constexpr std::string_view kStagingName = ".make.new";
    static constexpr std::string_view kAsideName = ".make.old";

private:
    struct Plan;
    class Transaction;

    void plan(const InstallationMaker::Files& files, Plan& plan) const;
    // Whether the file is the maker's once the run is done: written, or there already.
    bool planFile(Plan& plan, const std::string& relative, const std::string& bytes,
                  const std::optional<InstallationRecord>& old) const;
    // The record an earlier run left, if the file there reads as one.
    std::optional<InstallationRecord> oldRecord() const;
    std::string read(const std::filesystem::path& path) const;
    void removeTree(const std::filesystem::path& path) const;
    std::filesystem::path at(const std::string& relative) const;
    std::string named(const std::filesystem::path& path) const;

    std::string folderName_;
    std::filesystem::path folder_;
    const FolderAccess& access_;
};

}  // namespace honokaze
