/*
 * Holds what file sources share: the error type, the byte and task forms of reading, and the check
 * on relative paths. ReadBytes and the default ReadTextAsync both go through the virtual ReadText,
 * so an implementation's handling of empty files and errors applies to them too. Neither calls
 * CheckPath itself.
 */
#include "host/io/FileSource.h"

namespace Host {

// The base class is initialised first, so the message is built before path and reason are moved
// into the members.
FileError::FileError(FileErrorKind kind, std::string path, std::string reason, int code)
    : std::runtime_error(path + ": " + reason),
      kind_(kind),
      path_(std::move(path)),
      reason_(std::move(reason)),
      code_(code) {}

std::vector<std::byte> IFileSource::ReadBytes(std::string_view path, EmptyFile empty) const {
    const std::string text = ReadText(path, empty);
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return {first, first + text.size()};
}

Task<std::string> IFileSource::ReadTextAsync(std::string path, EmptyFile empty) const { co_return ReadText(path, empty); }

namespace Files {

void CheckPath(std::string_view path, bool allowRoot) {
    auto refuse = [&](const std::string& why) {
        throw FileError(FileErrorKind::InvalidPath, std::string(path), why);
    };
    if (path.empty()) {
        if (allowRoot) return;
        refuse("an empty path names no file");
    }
    if (path.front() == '/') refuse("an absolute path is refused: paths are relative to the root");
    if (path.find('\0') != std::string_view::npos) refuse("a path may not hold a NUL byte");
    if (path.find('\\') != std::string_view::npos) refuse("a path may not hold a backslash");
    std::size_t start = 0;
    while (true) {
        // Takes one part per turn: "a/b" checks "a", then "b". For "a/" the last start equals the
        // path's length, which substr accepts, and the empty part is refused.
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part == "..") refuse("\"..\" is refused: a path may not leave the root");
        if (part.empty() || part == ".") refuse("a path may not hold an empty or \".\" part");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
}

}  // namespace Files

}  // namespace Host
