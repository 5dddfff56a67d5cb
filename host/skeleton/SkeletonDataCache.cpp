/*
 * Turns a skeleton key into parsed, shared data and remembers it only weakly, so the callers own
 * what they load. Load asks the table first, then checks the key, reads the text through
 * ReadSkeletonFile and parses it; a bad key, an unreadable file or a parse error ends in a log and
 * null, with nothing stored. LoadAsync waits for the asset loader and then takes the same path.
 * The table and the folder override share one static Cache, which Reset empties.
 */
#include "host/skeleton/SkeletonDataCache.h"

#include "host/assets/Assets.h"
#include "host/io/Files.h"
#include "host/io/FolderFileSource.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "host/log/Log.h"

namespace Host::Skeleton {

namespace {
struct Cache {
    // An entry keeps nothing alive: it stays behind, expired, once the last holder lets go.
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::weak_ptr<const SkeletonData>, std::less<>> entries;
    std::optional<std::filesystem::path> folder;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}
}  // namespace

// The one reader of skeleton files; the shared file source replaces it once it exists.
std::optional<std::string> ReadSkeletonFile(std::string_view key, std::string& error) {
    // Through the data root's file source, or a folder a test has set.
    try {
        if (const auto folder = SkeletonDataCache::FolderOverride()) return FolderFileSource(*folder).ReadText(std::string(key) + ".json");
        return Files::Source()->ReadText(SkeletonDataCache::AssetKey(key));
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

bool SkeletonDataCache::ValidKey(std::string_view key) {
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Checks the parts between slashes. For "ui/card" start goes 0, 3, 8 and the loop ends past
    // size 7; for "ui/" start reaches 3, equal to the size, so the empty last part is still seen
    // and refused.
    while (start <= key.size()) {
        const std::size_t end = std::min(key.find('/', start), key.size());
        const std::string_view part = key.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::Load(std::string_view key) {
    Cache& cache = TheCache();
    // Only keys that passed ValidKey are ever stored, so a hit needs no check of the key.
    if (auto it = cache.entries.find(key); it != cache.entries.end())
        if (auto data = it->second.lock()) return data;
    const std::string source = AssetKey(key);
    if (!ValidKey(key)) {
        Log::Error("Skeleton data \"" + source + "\": invalid key");
        return nullptr;
    }
    std::string error;
    std::optional<std::string> text = ReadSkeletonFile(key, error);
    if (!text) {
        Log::Error("Skeleton data \"" + source + "\": " + error);
        return nullptr;
    }
    try {
        auto data = SkeletonData::Parse(*text, source, std::string(key));
        // Replaces the expired entry of this key, if one was left behind.
        cache.entries[std::string(key)] = data;
        return data;
    } catch (const SkeletonDataError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

std::string SkeletonDataCache::AssetKey(std::string_view key) {
    std::string asset = "skeletons/";
    asset.append(key).append(".json");
    return asset;
}

// The key is taken by value because it is used again after the wait, when the caller's string
// could be gone.
Task<std::shared_ptr<const SkeletonData>> SkeletonDataCache::LoadAsync(std::string key) {
    // The loader counts and caches the file; the cache reads it into bones.
    (void)co_await Assets::LoadAsync(AssetKey(key));
    std::shared_ptr<const SkeletonData> data = Load(key);
    if (!data) throw AssetLoadError("no skeleton in " + AssetKey(key));
    co_return data;
}

bool SkeletonDataCache::IsLoaded(std::string_view key) {
    Cache& cache = TheCache();
    auto it = cache.entries.find(key);
    // An entry alone proves nothing, since expired ones stay in the table.
    return it != cache.entries.end() && !it->second.expired();
}

void SkeletonDataCache::Evict(std::string_view key) {
    Cache& cache = TheCache();
    if (auto it = cache.entries.find(key); it != cache.entries.end()) cache.entries.erase(it);
}

std::size_t SkeletonDataCache::loadedCount() {
    std::size_t n = 0;
    for (const auto& [key, data] : TheCache().entries)
        if (!data.expired()) ++n;
    return n;
}

void SkeletonDataCache::SetFolder(std::filesystem::path folder) { TheCache().folder = std::move(folder); }

std::optional<std::filesystem::path> SkeletonDataCache::FolderOverride() { return TheCache().folder; }

void SkeletonDataCache::Reset() {
    Cache& cache = TheCache();
    cache.entries.clear();
    cache.folder.reset();
}

}  // namespace Host::Skeleton
