#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace honokaze {

// The record the maker keeps in the installation folder of every file it wrote there, with the
// file's size and SHA-256, so that a later run replaces or removes only those of its own files
// that nobody has changed since. A text file Notepad reads (UTF-8 with a byte order mark, CR
// LF), whose first line says in Japanese and English what it is:
//
//     # make_installation が作ったファイルの記録です。…
//     <sha256>\t<size>\t50/あ.bmp
class InstallationRecord {
public:
    static constexpr std::string_view kFileName = "make_installation.txt";

    struct Entry {
        std::uint64_t size = 0;
        std::string sha256;
    };

    // Nothing when the bytes are not such a record: then the file is not the maker's. Lines
    // that do not name a file inside the folder ("..", a root, a drive) are not taken.
    static std::optional<InstallationRecord> parse(std::string_view bytes);

    // path is relative, UTF-8, '/' between its parts.
    void add(const std::string& path, std::string_view bytes);
    // Whether the record names path with exactly these bytes: the maker's file, unchanged.
    bool holds(const std::string& path, std::string_view bytes) const;
    bool names(const std::string& path) const { return entries_.contains(path); }
    const std::map<std::string, Entry>& entries() const { return entries_; }

    std::string bytes() const;

private:
    std::map<std::string, Entry> entries_;
};

}  // namespace honokaze
