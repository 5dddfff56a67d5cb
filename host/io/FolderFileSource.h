#pragma once
// The file source over a folder on disk. Reads take regular files only, up to a size cap, and
// never block: a FIFO or a device is refused after a non-blocking open and fstat.

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "host/io/FileSource.h"

namespace Host {

class FolderFileSource final : public IFileSource {
public:
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{64} << 20;

    explicit FolderFileSource(std::filesystem::path root, std::size_t maxBytes = kDefaultMaxBytes);

    const std::filesystem::path& Root() const { return root_; }
    std::size_t MaxBytes() const { return maxBytes_; }

    std::string ReadText(std::string_view path, EmptyFile empty = EmptyFile::Refused) const override;
    bool Exists(std::string_view path) const override;
    std::vector<std::string> List(std::string_view folder) const override;
    std::vector<FileEntry> ListWithWriteTimes(std::string_view folder) const override;
    void WriteAtomic(std::string_view path, std::string_view content, FolderSync sync = FolderSync::Now) override;
    void Move(std::string_view from, std::string_view to) override;
    void Replace(std::string_view from, std::string_view to, FolderSync sync = FolderSync::Now) override;
    void Link(std::string_view from, std::string_view to, FolderSync sync = FolderSync::Now) override;
    void Delete(std::string_view path, FolderSync sync = FolderSync::Now) override;
    void SyncFolder(std::string_view folder) override;
    std::string Describe(std::string_view path) const override;

    // Test seam: called before each step of a write, move, replace, link or delete ("write",
    // "fsync", "rename", "move", "replace", "link", "delete", "fsync-folder") with the path (the
    // folder's for a deferred flush). It may throw (a failing disk) or end the process (a crash at
    // that point).
    using StepHook = std::function<void(std::string_view step, std::string_view path)>;
    void SetStepHook(StepHook hook) { stepHook_ = std::move(hook); }

private:
    std::filesystem::path Full(std::string_view path) const;
    void Step(std::string_view step, std::string_view path) const;
    void FlushFolder(const std::filesystem::path& folder) const;
    void AfterChange(std::string_view path, const std::filesystem::path& folder, FolderSync sync) const;

    std::filesystem::path root_;
    std::size_t maxBytes_;
    StepHook stepHook_;
};

// The file a write temporary left by a crash was to replace: "preferences.json" for
// ".preferences.json.AbC123" ("." + the name + "." + the six letters or digits of the temporary-file
// call); nothing for any other name.
std::optional<std::string_view> WriteTemporaryTarget(std::string_view name);

}  // namespace Host
