/*
 * Walks through an installation and gathers what it finds in a CheckReport. check() looks at the
 * folders and the program first, then at the frame files, and last at the pictures. That order
 * matters, because checkFrameFile() collects the picture names in NamedPictures and checkPicture()
 * is then run on them. File and picture faults become Problem entries and the walk goes on, but
 * without the installation folder it ends at once.
 */
#include "tools/check_installation/InstallationChecker.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>

#include "core/app/GameController.h"
#include "core/data/AppError.h"
#include "core/data/FileError.h"
#include "core/playback/CardTable.h"
#include "core/playback/FramePlayer.h"

namespace honokaze {

// access_ copies a struct of references, so the objects behind it must outlive the checker.
InstallationChecker::InstallationChecker(const InstallationAccess& access, std::wstring folder)
    : access_(access), paths_(std::move(folder)), reader_(access.files, access.decoder) {}

CheckReport InstallationChecker::check() const {
    CheckReport report;
    if (const std::optional<Problem> problem = folderFault(paths_.programFolder())) {
        // Nothing below could be found without this folder, so it is the only problem reported.
        report.problems.push_back(*problem);
        return report;
    }
    // The folder is what a game starts from: the program must lie in it.
    switch (access_.probe.kindOf(paths_.programFile())) {
        case PathKind::Missing:
            report.problems.push_back(problemAt(ProblemKind::ProgramMissing, paths_.programFile()));
            break;
        case PathKind::Folder:
            report.problems.push_back(problemAt(ProblemKind::NotAFile, paths_.programFile()));
            break;
        case PathKind::File:
            break;
    }
    // A missing folder is named once instead of every file in it.
    const std::optional<Problem> cardFault = folderFault(paths_.cardFolder());
    const bool haveCards = !cardFault;
    if (cardFault) {
        report.problems.push_back(*cardFault);
    }
    const std::optional<Problem> pictureFault = folderFault(paths_.pictureFolder());
    const bool havePictures = !pictureFault;
    if (pictureFault) {
        report.problems.push_back(*pictureFault);
    }

    NamedPictures named;
    // Without the card folder no names are collected, and only the title and end pictures are
    // checked.
    if (haveCards) {
        for (int card = CardTable::kFirstCard; card <= CardTable::kLastCard; ++card) {
            // The dereference relies on lookup() having an entry for each card number in this
            // range.
            const CardEntry entry = *CardTable::lookup(card);
            checkFrameFile(paths_.cardFrameFile(entry.fileEntry), entry.frameTotal, report, named);
        }
        checkFrameFile(paths_.testFrameFile(), GameController::kTestFrameTotal, report, named);
    }
    if (havePictures) {
        checkPicture(paths_.titlePicture(), PictureRole::Title, nullptr, report);
        checkPicture(paths_.endPicture(), PictureRole::End, nullptr, report);
        // Goes through order rather than the map, which would sort the pictures by name instead of
        // by first mention. at() finds each one because checkFrameFile() adds a new name to both.
        for (const std::wstring& line : named.order) {
            checkPicture(paths_.framePicture(line), PictureRole::Other, &named.uses.at(line),
                         report);
        }
    }
    return report;
}

void InstallationChecker::checkFrameFile(const std::wstring& path, int frameTotal,
                                         CheckReport& report, NamedPictures& named) const {
    // Counted before reading, so a file that cannot be read is still in the total.
    ++report.frameFilesChecked;
    std::shared_ptr<const FrameLines> lines;
    try {
        lines = reader_.read(path, static_cast<std::size_t>(FramePlayer::maxLines(frameTotal)));
    } catch (const FileError& error) {
        report.problems.push_back(fileProblem(error));
        return;
    }
    // One line for the whole file, whatever its lines would read as.
    if (const std::optional<TextEncoding> encoding = lines->foreignEncoding()) {
        Problem problem = problemAt(ProblemKind::FrameFileEncoding, path);
        problem.encoding = *encoding;
        report.problems.push_back(std::move(problem));
        return;
    }
    const int count = static_cast<int>(lines->size());
    if (count == 0) {
        report.problems.push_back(problemAt(ProblemKind::FrameFileEmpty, path));
        return;
    }

    // Starts as TooManyLines and changes kind below if the count is within the limit. For 40
    // frames, 30 lines become FewerLines, 45 lines MoreLines if the limit allows them, and 40
    // lines report nothing. None of these returns, so the names in the file are still collected.
    Problem counted = problemAt(ProblemKind::TooManyLines, path);
    counted.lines = count;
    counted.frameTotal = frameTotal;
    counted.maxLines = FramePlayer::maxLines(frameTotal);
    if (count > counted.maxLines) {
        report.problems.push_back(counted);
    } else if (count != frameTotal) {
        counted.kind = count < frameTotal ? ProblemKind::FewerLines : ProblemKind::MoreLines;
        report.problems.push_back(counted);
    }

    // Frame k shows line k mod count: the first min(count, frameTotal) lines are all shown, and
    // only a shown line fails when it is not Shift-JIS.
    const std::wstring shownIn = relative(path);
    for (int index = 0; index < std::min(count, frameTotal); ++index) {
        const std::optional<std::wstring_view> line = lines->line(static_cast<std::size_t>(index));
        if (!line) {
            Problem problem = problemAt(ProblemKind::FrameLineInvalid, path);
            problem.line = index + 1;
            report.problems.push_back(std::move(problem));
            continue;
        }
        const auto [use, isNew] = named.uses.try_emplace(std::wstring(*line));
        if (isNew) {
            use->second.namedIn = shownIn;
            use->second.namedAtLine = index + 1;
            named.order.emplace_back(*line);
        } else {
            ++use->second.otherNames;
        }
    }
}

std::optional<Problem> InstallationChecker::folderFault(const std::wstring& path) const {
    switch (access_.probe.kindOf(path)) {
        case PathKind::Missing:
            return problemAt(ProblemKind::FolderMissing, path);
        case PathKind::File:
            return problemAt(ProblemKind::NotAFolder, path);
        case PathKind::Folder:
            break;
    }
    return std::nullopt;
}

// use is null for the title and end pictures, which no frame line has to name.
void InstallationChecker::checkPicture(const std::wstring& path, PictureRole role,
                                       const PictureUse* use, CheckReport& report) const {
    ++report.picturesChecked;
    try {
        access_.pictures.load(path);
        return;
    } catch (const AppError&) {
    }
    Problem problem = pictureFault(path);
    problem.role = role;
    if (use) {
        problem.namedIn = use->namedIn;
        problem.namedAtLine = use->namedAtLine;
        problem.otherNames = use->otherNames;
    }
    report.problems.push_back(std::move(problem));
}

// Reads the file again and narrows the fault down in steps: a failed read, then a failed BMP
// check. If both pass this time, the loader itself must have refused the picture, which gives
// PictureRefused.
Problem InstallationChecker::pictureFault(const std::wstring& path) const {
    // The loader's message is the program's; the kind of fault is found again here so that
    // it can be told in either language.
    std::string bytes;
    try {
        bytes = access_.files.readAll(path);
    } catch (const FileError& error) {
        return fileProblem(error);
    }
    const std::variant<BmpInfo, BmpFault> checked = BmpInspector::check(bytes);
    if (const BmpFault* fault = std::get_if<BmpFault>(&checked)) {
        Problem problem = problemAt(ProblemKind::PictureUnusable, path);
        problem.bmpFault = *fault;
        return problem;
    }
    return problemAt(ProblemKind::PictureRefused, path);
}

// Missing and NotAFile have kinds of their own. Other causes stay FileUnreadable, and fileFault
// tells them apart.
Problem InstallationChecker::fileProblem(const FileError& error) const {
    Problem problem = problemAt(ProblemKind::FileUnreadable, error.file());
    problem.fileFault = error.cause();
    if (error.cause() == FileFault::Missing) {
        problem.kind = ProblemKind::FileMissing;
    } else if (error.cause() == FileFault::NotAFile) {
        problem.kind = ProblemKind::NotAFile;
    }
    return problem;
}

Problem InstallationChecker::problemAt(ProblemKind kind, const std::wstring& path) const {
    Problem problem;
    problem.kind = kind;
    problem.file = relative(path);
    return problem;
}

std::wstring InstallationChecker::relative(const std::wstring& path) const {
    // Every path is the folder, one separator and the rest (PathRules concatenates).
    const std::size_t prefix = paths_.programFolder().size() + 1;
    // For C:\karuta the prefix is 9 + 1 = 10 characters, so C:\karuta\fuda\004.fuda becomes
    // fuda\004.fuda. The folder itself is not longer than the prefix and is returned whole.
    return path.size() > prefix ? path.substr(prefix) : path;
}

}  // namespace honokaze
