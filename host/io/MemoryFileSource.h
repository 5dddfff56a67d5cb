#pragma once
// A file source in memory for tests: files by path, a delay per path for asynchronous reads
// (frames or unscaled seconds of host time, waited on the task loop) and a failure per path.

#include <map>
#include <optional>
#include <string>

#include "host/io/FileSource.h"

namespace Host {

class MemoryFileSource final : public IFileSource {
public:
    void Add(std::string path, std::string content);
    void Remove(std::string_view path);
    // The file's content now (what a WriteAtomic left), or nothing.
    std::optional<std::string> Content(std::string_view path) const;

    // Asynchronous reads of `path` wait this long before they read; synchronous reads don't wait.
    void SetDelayFrames(std::string path, int frames);
    void SetDelaySeconds(std::string path, double seconds);
    // Every read, write, move and link of `path` fails with this error until cleared.
    void SetFailure(std::string path, std::string reason, FileErrorKind kind = FileErrorKind::Io, int code = 0);
    void ClearFailure(std::string_view path);

    std::string ReadText(std::string_view path, EmptyFile empty = EmptyFile::Refused) const override;
    Task<std::string> ReadTextAsync(std::string path, EmptyFile empty = EmptyFile::Refused) const override;
    bool Exists(std::string_view path) const override;
    std::vector<std::string> List(std::string_view folder) const override;
    // Write times count up from the epoch, one microsecond per write, unless a test sets one.
    std::vector<FileEntry> ListWithWriteTimes(std::string_view folder) const override;
    void SetWriteTime(std::string_view path, std::chrono::system_clock::time_point time);
    void WriteAtomic(std::string_view path, std::string_view content, FolderSync sync = FolderSync::Now) override;
    void Move(std::string_view from, std::string_view to) override;
    void Replace(std::string_view from, std::string_view to, FolderSync sync = FolderSync::Now) override;
    void Link(std::string_view from, std::string_view to, FolderSync sync = FolderSync::Now) override;
    void Delete(std::string_view path, FolderSync sync = FolderSync::Now) override;
    void SyncFolder(std::string_view) override {}
    std::string Describe(std::string_view path) const override;

private:
    struct Delay {
        int frames = 0;
        double seconds = 0.0;
    };
    struct Failure {
        FileErrorKind kind;
        std::string reason;
        int code = 0;
    };
    void ThrowIfFailing(std::string_view path) const;
    std::map<std::string, std::string, std::less<>>::iterator Source(std::string_view from, std::string_view to);

    std::map<std::string, std::string, std::less<>> files_;
    std::map<std::string, Delay, std::less<>> delays_;
    std::map<std::string, Failure, std::less<>> failures_;
    std::map<std::string, std::chrono::system_clock::time_point, std::less<>> writeTimes_;
    std::chrono::microseconds writeCount_{0};
    void Stamp(std::string_view path);
};

}  // namespace Host
