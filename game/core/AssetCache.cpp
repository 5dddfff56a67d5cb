/*
 * Loads sprite atlases on demand and keeps loaded assets under text ids. Both caches store
 * type-erased entries; a read through the IAssetCache templates goes to Find for the entry and
 * then to Cast for the type check. They differ in Cast: ResourceAssetCache also allows reading an
 * object as one of its base classes, SpriteAtlasCache only as the exact type stored. Clear drops
 * the ids listed as temporary and leaves the permanent ones.
 */
#include "game/core/AssetCache.h"

namespace Framework {

const Host::SpriteAtlasPtr& SpriteAtlasLoader::Atlas() {
    // A load that yields null is not remembered, so the next call tries again. Fetching the atlas
    // does not touch RefCount.
    if (!_atlas) _atlas = Host::SpriteAtlases::Load(_atlasResourcePath);
    return _atlas;
}

// RefCount is not consulted here, so a caller that respects it asks Releasable first.
void SpriteAtlasLoader::UnloadAtlas() {
    if (!_atlas) return;
    Host::SpriteAtlases::Unload(_atlas);
    _atlas.reset();
    RefCount = 0;
}

// --- ResourceAssetCache ----------------------------------------------------------------------

void ResourceAssetCache::CacheEntry(const std::string& id, CachedAsset asset, bool permanent) {
    // The first entry wins. Returning before the id is listed as temporary matters: otherwise a
    // temporary request for a permanent id would make Clear erase the permanent entry.
    if (_cache.count(id)) {
        Host::Log::Error("Duplicate caching id " + id);
        return;
    }
    _cache.emplace(id, std::move(asset));
    if (!permanent) _tempCacheIds.push_back(id);
}

void ResourceAssetCache::CacheAssetAsync(const std::string& id, std::function<void(Host::AssetPtr)> getter,
                                         bool permanent) {
    // A refused call starts no load and never runs getter.
    if (_cache.count(id)) {
        Host::Log::Error("Duplicate caching id " + id);
        return;
    }
    // The cache outlives the scene; a request finishing after it is gone does nothing.
    Host::Assets::Load(id).OnDone([this, id, getter = std::move(getter), permanent](const Host::AssetRequest& request) {
        Host::AssetPtr asset = request.asset();
        // Two requests for one id can both pass the check above while loading. CacheEntry then
        // refuses the later one, but its getter still receives the asset. A null asset is stored
        // as well, so HasCache says true while reads return null.
        CacheAsset<const Host::Asset>(id, asset, permanent);
        if (getter) getter(asset);
    });
}

const CachedAsset* ResourceAssetCache::Find(const std::string& id) const {
    const auto it = _cache.find(id);
    if (it == _cache.end()) {
        Host::Log::Error("Duplicate caching id " + id);
        return nullptr;
    }
    return &it->second;
}

void* ResourceAssetCache::Cast(const std::string& id, const CachedAsset& entry, std::type_index type,
                               const std::function<void*()>& asDerived) const {
    // asDerived tries the exact type first, then throws the stored pointer and catches it as the
    // requested type, which is how base classes are accepted.
    if (void* raw = asDerived()) return raw;
    Host::Log::Error("Cached asset id " + id + " expects type of " + entry.TypeName() + " but being casted to " +
                     Host::TypeRegistry::FullName(type));
    return nullptr;
}

void ResourceAssetCache::Clear() {
    // Pointers already handed out by reads share ownership of the object, so they stay valid after
    // the entry is erased.
    for (const std::string& id : _tempCacheIds) _cache.erase(id);
    _tempCacheIds.clear();
}

// --- SpriteAtlasCache ------------------------------------------------------------------------

void SpriteAtlasCache::CacheEntry(const std::string& id, CachedAsset asset, bool permanent) {
    if (_cache.count(id)) {
        Host::Log::Error("Dupplicate caching id " + id);
        return;
    }
    _cache.emplace(id, std::move(asset));
    if (!permanent) _tempCacheIds.push_back(id);
}

const CachedAsset* SpriteAtlasCache::Find(const std::string& id) const {
    const auto it = _cache.find(id);
    if (it == _cache.end()) {
        Host::Log::Error("Dupplicate caching id " + id);
        return nullptr;
    }
    return &it->second;
}

// The conversion callback is ignored: an object stored as a derived class cannot be read here as
// its base.
void* SpriteAtlasCache::Cast(const std::string& id, const CachedAsset& entry, std::type_index type,
                             const std::function<void*()>&) const {
    if (entry.type == type) return entry.object.get();
    Host::Log::Error("Wrong type of cached asset id " + id);
    return nullptr;
}

void SpriteAtlasCache::Clear() {
    for (const std::string& id : _tempCacheIds) _cache.erase(id);
    _tempCacheIds.clear();
}

}  // namespace Framework
