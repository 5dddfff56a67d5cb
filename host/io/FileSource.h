#pragma once
// Where the game's files come from: one interface for reading files by a relative path under a
// root (the data folder, the save folder) and, for the save store, replacing a file atomically.
// The folder implementation reads the disk; MemoryFileSource stands in for it in tests.

#include <cstddef>
#include <stdexcept>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "host/deferred/Task.h"

namespace Host {

enum class FileErrorKind {
    InvalidPath,     // absolute, "..", empty part: refused before touching anything
    NotFound,
    NotRegularFile,  // a directory, a device, a FIFO, a socket
    Empty,           // a file of no bytes where content is required
    TooLarge,        // over the source's size cap
    Exists,          // a move whose target is taken
    Io,              // anything else the system said (permission, disk full, ...)
};

// what() is "<path>: <reason>"; the path is where the file is (on disk, or in memory). code() is
// the system's error number where there was one (ENOSPC for a full disk), else 0.
class FileError : public std::runtime_error {
public:
    FileError(FileErrorKind kind, std::string path, std::string reason, int code = 0);
    FileErrorKind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }
    int code() const { return code_; }

private:
    FileErrorKind kind_;
    std::string path_;
    std::string reason_;
    int code_ = 0;
};

enum class EmptyFile { Refused, Allowed };

// A regular file of a folder and when its content was last written.
struct FileEntry {
    std::string name;
    std::chrono::system_clock::time_point writeTime;
};

// Whether a change to a folder (a file replaced, linked or deleted) is flushed to disk before the
// call returns, or left for one SyncFolder after several changes in the same folder.
enum class FolderSync { Now, Deferred };

// Paths are relative, '/'-separated and stay under the root. Every call throws FileError.
class IFileSource {
public:
    virtual ~IFileSource() = default;

    virtual std::string ReadText(std::string_view path, EmptyFile empty = EmptyFile::Refused) const = 0;
    std::vector<std::byte> ReadBytes(std::string_view path, EmptyFile empty = EmptyFile::Refused) const;
    // Completes with the text or fails with the FileError. The source must outlive the task.
    virtual Task<std::string> ReadTextAsync(std::string path, EmptyFile empty = EmptyFile::Refused) const;

    // True for a regular file at `path`; false for anything else, a bad path included.
    virtual bool Exists(std::string_view path) const = 0;
    // Names of the regular files directly in `folder` ("" is the root), sorted.
    virtual std::vector<std::string> List(std::string_view folder) const = 0;
    // The same files, sorted by name, each with its last write time.
    virtual std::vector<FileEntry> ListWithWriteTimes(std::string_view folder) const = 0;

    // Replaces `path` with `content` so that a crash leaves the old file or the new one, never a
    // mix, and the new one survives a power cut once this returns (deferred: once the folder is
    // synced). Missing folders are made.
    virtual void WriteAtomic(std::string_view path, std::string_view content, FolderSync sync = FolderSync::Now) = 0;
    // Renames a file; never replaces one (FileErrorKind::Exists).
    virtual void Move(std::string_view from, std::string_view to) = 0;
    // Renames a file over another in one step: `to` is the old file or `from`, never missing.
    virtual void Replace(std::string_view from, std::string_view to, FolderSync sync = FolderSync::Now) = 0;
    // Gives the file a second name, sharing its bytes (a copy where the file system has no hard
    // links); never replaces one (FileErrorKind::Exists). Only for files that are replaced by a
    // rename and never written in place, so the bytes under both names stay what they were.
    virtual void Link(std::string_view from, std::string_view to, FolderSync sync = FolderSync::Now) = 0;
    // Removes a file; a missing one is no error. The removal lasts a power cut once this returns.
    virtual void Delete(std::string_view path, FolderSync sync = FolderSync::Now) = 0;
    // Flushes the folder's entries ("" is the root): the deferred changes in it last a power cut.
    virtual void SyncFolder(std::string_view folder) = 0;

    // Where `path` is, for messages (the file on disk for a folder).
    virtual std::string Describe(std::string_view path) const = 0;
};

namespace Files {

// Throws FileErrorKind::InvalidPath for a path that could leave the root: empty (unless
// `allowRoot`), absolute, with a ".." / "." / empty part, a backslash or a NUL byte.
void CheckPath(std::string_view path, bool allowRoot = false);

}  // namespace Files

}  // namespace Host
