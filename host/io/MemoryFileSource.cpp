/*
 * Keeps contents, write times, delays and failures in separate maps keyed by path. Folders don't
 * exist as entries; they are just the part of a path before a slash. Reads and changes check the
 * path, then any failure set for it, and only then look at the files, so a set failure wins over a
 * missing file. Writes stamp the path from a shared counter, while renames and links carry the old
 * stamp along.
 */
#include "host/io/MemoryFileSource.h"

#include <algorithm>

namespace Host {

// Puts a file in place even when a failure is set for its path, and replaces any content already
// there.
void MemoryFileSource::Add(std::string path, std::string content) {
    Files::CheckPath(path);
    // Must come before the next line, which moves path away.
    Stamp(path);
    files_[std::move(path)] = std::move(content);
}

// Forgets the content and the write time; a delay or failure set for the path stays. An unknown
// path is ignored.
void MemoryFileSource::Remove(std::string_view path) {
    if (auto it = files_.find(path); it != files_.end()) files_.erase(it);
    if (auto it = writeTimes_.find(path); it != writeTimes_.end()) writeTimes_.erase(it);
}

std::optional<std::string> MemoryFileSource::Content(std::string_view path) const {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

// Frames and seconds are separate fields of one entry, so a path given both waits for the frames
// first and then for the seconds. Negative values become 0.
void MemoryFileSource::SetDelayFrames(std::string path, int frames) { delays_[std::move(path)].frames = std::max(frames, 0); }

void MemoryFileSource::SetDelaySeconds(std::string path, double seconds) {
    // Written so that NaN, which fails every comparison, also becomes 0.
    delays_[std::move(path)].seconds = seconds > 0.0 ? seconds : 0.0;
}

void MemoryFileSource::SetFailure(std::string path, std::string reason, FileErrorKind kind, int code) {
    failures_[std::move(path)] = Failure{kind, std::move(reason), code};
}

void MemoryFileSource::ClearFailure(std::string_view path) {
    if (auto it = failures_.find(path); it != failures_.end()) failures_.erase(it);
}

std::string MemoryFileSource::Describe(std::string_view path) const { return "memory:" + std::string(path); }

void MemoryFileSource::ThrowIfFailing(std::string_view path) const {
    if (auto it = failures_.find(path); it != failures_.end())
        throw FileError(it->second.kind, Describe(path), it->second.reason, it->second.code);
}

std::string MemoryFileSource::ReadText(std::string_view path, EmptyFile empty) const {
    Files::CheckPath(path);
    ThrowIfFailing(path);
    auto it = files_.find(path);
    if (it == files_.end()) throw FileError(FileErrorKind::NotFound, Describe(path), "no such file");
    if (it->second.empty() && empty == EmptyFile::Refused) throw FileError(FileErrorKind::Empty, Describe(path), "is empty");
    return it->second;
}

// Takes the path by value because the coroutine can outlive the caller's string.
Task<std::string> MemoryFileSource::ReadTextAsync(std::string path, EmptyFile empty) const {
    Files::CheckPath(path);
    Delay delay;
    // Copied before the first wait, so changing the delay later doesn't affect a read already
    // under way.
    if (auto it = delays_.find(path); it != delays_.end()) delay = it->second;
    for (int i = 0; i < delay.frames; ++i) co_await NextFrame();
    if (delay.seconds > 0.0) co_await DelayUnscaled(delay.seconds);
    // Read when the wait is over: a failure set meanwhile is what the caller gets.
    co_return ReadText(path, empty);
}

bool MemoryFileSource::Exists(std::string_view path) const {
    try {
        Files::CheckPath(path);
    } catch (const FileError&) {
        return false;
    }
    // A set failure isn't consulted: a file whose reads fail still exists.
    return files_.contains(path);
}

std::vector<std::string> MemoryFileSource::List(std::string_view folder) const {
    Files::CheckPath(folder, true);
    // The slash keeps folder "map" from matching "maps/a.txt".
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    std::vector<std::string> names;
    for (const auto& [path, content] : files_) {
        if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string_view rest = std::string_view(path).substr(prefix.size());
        // Keeps direct children only: under "a", "a/x.txt" gives "x.txt", while "a/b/y.txt" leaves
        // "b/y.txt" and is skipped.
        if (rest.find('/') == std::string_view::npos) names.emplace_back(rest);
    }
    return names;  // a sorted map gives them in order
}

std::vector<FileEntry> MemoryFileSource::ListWithWriteTimes(std::string_view folder) const {
    std::vector<FileEntry> entries;
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    for (std::string& name : List(folder)) {
        // Looked up before the name is moved into the entry below.
        const auto it = writeTimes_.find(prefix + name);
        entries.push_back({std::move(name), it == writeTimes_.end() ? std::chrono::system_clock::time_point{} : it->second});
    }
    return entries;
}

void MemoryFileSource::SetWriteTime(std::string_view path, std::chrono::system_clock::time_point time) {
    writeTimes_[std::string(path)] = time;
}

void MemoryFileSource::Stamp(std::string_view path) {
    // The counter only goes up, so the first write is stamped 1 microsecond, the second 2, and
    // later writes compare as newer without a real clock.
    ++writeCount_;
    writeTimes_[std::string(path)] = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(writeCount_));
}

void MemoryFileSource::WriteAtomic(std::string_view path, std::string_view content, FolderSync) {
    Files::CheckPath(path);
    // Thrown before anything is stored, so a failed write leaves the old content and stamp.
    ThrowIfFailing(path);
    files_[std::string(path)] = std::string(content);
    Stamp(path);
}

// The file at `from` for a rename or link to `to`, after the checks both make.
std::map<std::string, std::string, std::less<>>::iterator MemoryFileSource::Source(std::string_view from,
                                                                                    std::string_view to) {
    Files::CheckPath(from);
    Files::CheckPath(to);
    ThrowIfFailing(from);
    ThrowIfFailing(to);
    auto it = files_.find(from);
    if (it == files_.end()) throw FileError(FileErrorKind::NotFound, Describe(from), "no such file");
    return it;
}

void MemoryFileSource::Move(std::string_view from, std::string_view to) {
    // Called for its checks alone; Replace finds the file again.
    Source(from, to);
    // Moving a file onto itself ends here too, since its own name is taken.
    if (files_.contains(to)) throw FileError(FileErrorKind::Exists, Describe(to), "is taken; nothing was moved");
    Replace(from, to);
}

void MemoryFileSource::Replace(std::string_view from, std::string_view to, FolderSync) {
    auto it = Source(from, to);
    // Content and stamp stay as they are, but only after the checks, so a missing file still
    // throws.
    if (from == to) return;
    // Taken out before the erase, which makes the iterator invalid.
    std::string content = std::move(it->second);
    files_.erase(it);
    files_[std::string(to)] = std::move(content);
    // A rename keeps the file's write time.
    auto stamp = writeTimes_.find(from);
    // Copied for the same reason. The target then gets this time in place of any stamp of its own.
    const auto time = stamp == writeTimes_.end() ? std::chrono::system_clock::time_point{} : stamp->second;
    if (stamp != writeTimes_.end()) writeTimes_.erase(stamp);
    writeTimes_[std::string(to)] = time;
}

void MemoryFileSource::Link(std::string_view from, std::string_view to, FolderSync) {
    auto it = Source(from, to);
    if (files_.contains(to)) throw FileError(FileErrorKind::Exists, Describe(to), "is taken; nothing was linked");
    // The content is copied, so later writes to one name don't show under the other.
    files_[std::string(to)] = it->second;
    if (auto stamp = writeTimes_.find(from); stamp != writeTimes_.end()) writeTimes_[std::string(to)] = stamp->second;
}

void MemoryFileSource::Delete(std::string_view path, FolderSync) {
    Files::CheckPath(path);
    ThrowIfFailing(path);
    // Deleting a missing file succeeds quietly, as it does in the folder source.
    Remove(path);
}

}  // namespace Host
