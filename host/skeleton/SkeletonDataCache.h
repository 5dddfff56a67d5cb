#pragma once
// Skeleton data by key ("hero", "ui/card"): read from <folder>/<key>.json on first use, shared
// while anyone holds it and released when the last holder lets go. The files are read through
// ReadSkeletonFile, the one place that touches the disk.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/deferred/Task.h"
#include "host/skeleton/SkeletonData.h"

namespace Host::Skeleton {

// The text of <folder>/<key>.json; nullopt with `error` set when it cannot be read.
std::optional<std::string> ReadSkeletonFile(std::string_view key, std::string& error);

class SkeletonDataCache {
public:
    // Null, with one error log naming the file and what is wrong, for a bad key or a bad file.
    static std::shared_ptr<const SkeletonData> Load(std::string_view key);
    // The asset loader's key of a skeleton: "pets/pet2" is "skeletons/pets/pet2.json". A bare
    // skeleton key is no asset key (the loader refuses its folder).
    static std::string AssetKey(std::string_view key);
    // Through the asset loader (counted, completing on a later frame), then Load; fails with
    // AssetLoadError when the file cannot be had or holds no skeleton.
    static Task<std::shared_ptr<const SkeletonData>> LoadAsync(std::string key);
    // Loaded and still held by someone.
    static bool IsLoaded(std::string_view key);
    // The next Load reads the file again (holders keep what they have).
    static void Evict(std::string_view key);
    static std::size_t loadedCount();

    // $RPG_DATA_DIR/skeletons, else data/skeletons; tests point it at their fixtures.
    static void SetFolder(std::filesystem::path folder);
    // The folder a test set, else none: files come from skeletons/ under the data root.
    static std::optional<std::filesystem::path> FolderOverride();

    // Keys are relative paths without "..", backslashes or a leading "/".
    static bool ValidKey(std::string_view key);

    static void Reset();
};

}  // namespace Host::Skeleton
