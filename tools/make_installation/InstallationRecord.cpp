/*
 * Reads and writes the text record of files with their sizes and digests, and tells whether a file
 * still matches its entry. Parsing is strict about the heading, which decides whether the text is
 * a record at all, but lenient about the lines below it, where a malformed one is skipped. Parsing
 * and adding fill the same map, keyed by path, which the lookups and the text output then use.
 */
#include "tools/make_installation/InstallationRecord.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "tools/make_installation/MakerTexts.h"
#include "tools/make_installation/Sha256.h"

namespace honokaze {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Inside the folder: relative, no part that climbs out or names a drive.
bool inside(std::string_view path) {
    // A colon is refused anywhere in the path, not just after a drive letter, and a leading
    // backslash counts as a root like a slash.
    if (path.empty() || path.front() == '/' || path.front() == '\\' ||
        path.find(':') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The loop also runs when start equals the size, so a trailing separator is caught: "50/"
    // gives "50", then an empty part at 3, and is refused. "50/a.bmp" ends with start at 9, past
    // its size of 8, and passes.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool isDigest(std::string_view text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::optional<InstallationRecord> InstallationRecord::parse(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    InstallationRecord record;
    bool first = true;
    while (!bytes.empty()) {
        // A last line without a line feed ends at the end of the text, and the smaller count below
        // keeps remove_prefix within bounds.
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (first) {
            if (line != MakerTexts::recordHeading()) {
                return std::nullopt;
            }
            first = false;
            continue;
        }
        const std::size_t tab = line.find('\t');
        const std::size_t secondTab =
            tab == std::string_view::npos ? tab : line.find('\t', tab + 1);
        if (line.starts_with('#') || secondTab == std::string_view::npos) {
            continue;
        }
        Entry entry;
        entry.sha256 = std::string(line.substr(0, tab));
        const std::string_view size = line.substr(tab + 1, secondTab - tab - 1);
        const auto [sizeEnd, fault] =
            std::from_chars(size.data(), size.data() + size.size(), entry.size);
        const std::string_view path = line.substr(secondTab + 1);
        // The number must fill its whole field: "12x" stops at the x and is dropped, as is an
        // empty or overflowing size. When a path occurs twice, the later valid line wins.
        if (isDigest(entry.sha256) && fault == std::errc() &&
            sizeEnd == size.data() + size.size() && inside(path)) {
            record.entries_[std::string(path)] = std::move(entry);
        }
    }
    // No line was read, as with empty input or a lone byte order mark. A heading alone is still a
    // record, with no entries.
    if (first) {
        return std::nullopt;
    }
    return record;
}

void InstallationRecord::add(const std::string& path, std::string_view bytes) {
    entries_[path] = Entry{bytes.size(), Sha256::hex(bytes)};
}

// The size is compared first, so the digest is computed only when the sizes agree.
bool InstallationRecord::holds(const std::string& path, std::string_view bytes) const {
    const auto found = entries_.find(path);
    return found != entries_.end() && found->second.size == bytes.size() &&
           found->second.sha256 == Sha256::hex(bytes);
}

// The map keeps paths sorted, so equal entries give equal bytes whatever order they were added in,
// and InstallationWriter can see by comparison that the record has not changed.
std::string InstallationRecord::bytes() const {
    std::string text(kByteOrderMark);
    text.append(MakerTexts::recordHeading()).append("\r\n");
    text.append(MakerTexts::recordNote()).append("\r\n");
    for (const auto& [path, entry] : entries_) {
        text.append(entry.sha256)
            .append("\t")
            .append(std::to_string(entry.size))
            .append("\t")
            .append(path)
            .append("\r\n");
    }
    return text;
}

}  // namespace honokaze
