/*
 * Carries out one request from start to finish and turns its result, or the exceptions caught
 * here, into an InstallationOutcome. The options are checked before any file is read; then the
 * poems are parsed, the font is opened, the maker builds its files in memory, and the shipped
 * program and texts may join them. Only then does the writer receive the complete map, so a fault
 * in the earlier steps cannot leave a half-written folder. Helpers report trouble by throwing
 * InstallationError, which becomes a Failed outcome.
 */
#include "tools/make_installation/InstallationRun.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/data/PathRules.h"
#include "native/Utf8.h"
#include "tools/make_installation/Cp932Encoder.h"
#include "tools/make_installation/FolderAccess.h"
#include "tools/make_installation/InstallationError.h"
#include "tools/make_installation/InstallationWriter.h"
#include "tools/make_installation/MakerTexts.h"
#include "tools/make_installation/PoemFile.h"

namespace honokaze {

namespace {

namespace fs = std::filesystem;

// What the package puts beside the program (doc/CMakeLists.txt).
constexpr std::string_view kGuideFile = "README.txt";
constexpr std::string_view kLicenceFile = "LICENSE.txt";

// The name is taken as UTF-8 through u8string, so it does not depend on the system's narrow
// encoding.
std::string readFile(const std::string& file) {
    const fs::path path(std::u8string(file.begin(), file.end()));
    std::error_code error;
    // With an error code exists does not throw; a path that cannot be examined gives false and is
    // reported as not found.
    if (!fs::exists(path, error)) {
        throw InstallationError::in(file, MakerTexts::fileNotFound());
    }
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // The test is on the input stream, which is also in a failed state when the file did not open.
    // An empty file sets the fail bit on text only, so it passes here and returns an empty string.
    if (!stream || stream.bad()) {
        throw InstallationError::in(file, MakerTexts::cannotRead());
    }
    return text.str();
}

// The package's program and texts, when the tool runs from the package's tools folder: the
// program in the folder above it, the guide and the licences beside the program.
void addShippedProgram(const std::string& toolsFolder, InstallationMaker::Files& files) {
    if (toolsFolder.empty()) {
        return;
    }
    fs::path tools =
        fs::path(std::u8string(toolsFolder.begin(), toolsFolder.end())).lexically_normal();
    // Without this step parent_path would only strip the separator: "pkg/tools/" would give
    // "pkg/tools" as the package instead of "pkg".
    if (!tools.has_filename()) {
        tools = tools.parent_path();  // it ended in a separator
    }
    const fs::path package = tools.parent_path();
    const FolderAccess& access = FolderAccess::system();
    const std::string program = Utf8::ofWide(PathRules::kProgramFile);
    const auto at = [&](std::string_view name) {
        return package / fs::path(std::u8string(name.begin(), name.end()));
    };
    try {
        // No program in the folder above means the tool is not running from a package, so nothing
        // is copied and that is no fault.
        if (access.kindOf(at(program)) != FolderAccess::Kind::File) {
            return;
        }
        for (const std::string_view name : {std::string_view(program), kGuideFile, kLicenceFile}) {
            if (access.kindOf(at(name)) == FolderAccess::Kind::File) {
                // The bare name as key puts the file at the root of the installation, and the
                // writer treats it like the files that were made. A missing guide or licence is
                // passed over.
                files[std::string(name)] = access.read(at(name));
            }
        }
    } catch (const FolderFault& fault) {
        // Converted here so that the outcome names the path and the cause.
        const std::u8string where = fault.path.u8string();
        throw InstallationError::in(std::string(where.begin(), where.end()),
                                    MakerTexts::cannotReadFile(fault.cause));
    }
}

InstallationOutcome ended(InstallationOutcome::Status status, Wording message) {
    InstallationOutcome outcome;
    outcome.status = status;
    outcome.message = std::move(message);
    return outcome;
}

}  // namespace

InstallationOutcome InstallationRun::run(const InstallationRequest& request,
                                         const FontChoice& fonts, MakeProgress& progress) {
    using Status = InstallationOutcome::Status;
    try {
        if (request.overwrite && request.keepMine) {
            return ended(Status::Failed, MakerTexts::overwriteOrKeep());
        }
        if (!request.size.fits()) {
            return ended(Status::Failed,
                         MakerTexts::sizeTooLarge(request.size.width, request.size.height));
        }
        // The maker keeps references to the pacing, the glyphs and the encoder, so all three are
        // locals declared before it and outlive it.
        const std::unique_ptr<FramePacing> pacing = PacingPreset::named(request.tempo);
        if (!pacing) {
            return ended(Status::Failed, MakerTexts::badTempo(request.tempo));
        }
        const PoemFile poems = PoemFile::parse(readFile(request.poems), request.poems);
        const OpenedFont font = fonts.open(request.font);
        const Cp932Encoder encoder;
        const InstallationMaker maker(*font.glyphs, font.name, encoder, request.size, *pacing,
                                      request.heldEnd);
        InstallationMaker::Files files = maker.make(poems, progress);
        addShippedProgram(request.toolsFolder, files);
        progress.writing();
        using Others = InstallationWriter::Others;
        // Both options at once were turned down above, so the order of these tests decides
        // nothing; with neither set, files in the way make the writer refuse.
        const Others others = request.overwrite  ? Others::Replace
                              : request.keepMine ? Others::Keep
                                                 : Others::Refuse;
        // The writer's outcome is passed on as it is, and may be Refused as well as Written.
        return InstallationWriter(request.out).write(files, others, progress);
    } catch (const MakeCancelled&) {
        return ended(Status::Cancelled, MakerTexts::cancelled(request.out));
    } catch (const InstallationError& fault) {
        // Handlers are tried in order, so the specific ones must stay ahead of std::exception,
        // which catches what is left, such as a failed allocation.
        return ended(Status::Failed, fault.wording());
    } catch (const std::exception& fault) {
        return ended(Status::Failed, MakerTexts::unexpected(fault.what()));
    }
}

}  // namespace honokaze
