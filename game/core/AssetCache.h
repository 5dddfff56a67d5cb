#pragma once
// Sprite atlas loaders and the shared cache of loaded assets by text id. The cache keeps
// temporary entries (forgotten at every change of scene) apart from permanent ones; it never
// unloads anything, it only forgets. Every failure is logged and answered with nothing.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/assets/Assets.h"
#include "host/core/TypeLookup.h"
#include "host/log/Log.h"
#include "host/sprites/SpriteAtlas.h"

namespace Framework {

class SpriteAtlasLoader {
public:
    SpriteAtlasLoader(std::string atlasTag, std::string atlasResourcePath)
        : _tag(std::move(atlasTag)), _atlasResourcePath(std::move(atlasResourcePath)) {}

    const std::string& AtlasTag() const { return _tag; }
    const std::string& AtlasResourcePath() const { return _atlasResourcePath; }
    // Loads the atlas on first use.
    const Host::SpriteAtlasPtr& Atlas();
    bool IsLoaded() const { return _atlas != nullptr; }
    bool Releasable() const { return RefCount == 0; }
    void IncreaseRefCount() { ++RefCount; }
    void ResetRefCount() { RefCount = 0; }
    void UnloadAtlas();

    int RefCount = 0;

private:
    std::string _tag;
    std::string _atlasResourcePath;
    Host::SpriteAtlasPtr _atlas;
};

// One cached object with what it is, so a read as another type can be refused.
struct CachedAsset {
    std::shared_ptr<void> object;
    std::type_index type = typeid(void);
    // Throws the object as its own type: a catch of T* accepts T and its bases.
    std::function<void()> throwAs;

    template <class T> static CachedAsset Of(std::shared_ptr<T> asset) {
        CachedAsset cached;
        T* raw = asset.get();
        cached.type = typeid(T);
        cached.object = std::const_pointer_cast<std::remove_const_t<T>>(std::move(asset));
        cached.throwAs = [raw] { throw raw; };
        return cached;
    }
    template <class T> T* As() const {
        if (type == typeid(T)) return static_cast<T*>(object.get());
        try {
            throwAs();
        } catch (T* asT) {
            return asT;
        } catch (...) {
        }
        return nullptr;
    }
    std::string TypeName() const { return Host::TypeRegistry::FullName(type); }
};

class IAssetCache {
public:
    virtual ~IAssetCache() = default;
    template <class T> void CacheAsset(const std::string& id, std::shared_ptr<T> asset, bool permanent) {
        CacheEntry(id, CachedAsset::Of(std::move(asset)), permanent);
    }
    // The asset loader's text assets, loaded by id as key.
    virtual void CacheAssetAsync(const std::string& id, std::function<void(Host::AssetPtr)> getter, bool permanent) = 0;
    template <class T> bool TryGetCache(const std::string& id, std::shared_ptr<T>& asset) {
        asset = Read<T>(id, /*reportEmpty=*/false);
        return asset != nullptr;
    }
    template <class T> std::shared_ptr<T> GetCache(const std::string& id) { return Read<T>(id, true); }
    virtual bool HasCache(const std::string& id) const = 0;
    virtual void Clear() = 0;

protected:
    virtual void CacheEntry(const std::string& id, CachedAsset asset, bool permanent) = 0;
    // The entry, or null with the implementation's log for an id not cached.
    virtual const CachedAsset* Find(const std::string& id) const = 0;
    // Whether the entry may be read as `type` (logs the implementation's mismatch text).
    virtual void* Cast(const std::string& id, const CachedAsset& entry, std::type_index type,
                       const std::function<void*()>& asDerived) const = 0;

private:
    template <class T> std::shared_ptr<T> Read(const std::string& id, bool reportEmpty) {
        const CachedAsset* entry = Find(id);
        if (!entry) return nullptr;
        if (!entry->object) {
            if (reportEmpty) Host::Log::Error("Cached asset does not exist " + id);
            return nullptr;
        }
        void* raw = Cast(id, *entry, typeid(T), [entry] { return static_cast<void*>(entry->template As<T>()); });
        if (!raw) return nullptr;
        return std::shared_ptr<T>(entry->object, static_cast<T*>(raw));
    }
};

class ResourceAssetCache : public IAssetCache {
public:
    ResourceAssetCache() { _tempCacheIds.reserve(100); }
    void CacheAssetAsync(const std::string& id, std::function<void(Host::AssetPtr)> getter, bool permanent) override;
    bool HasCache(const std::string& id) const override { return _cache.count(id) > 0; }
    void Clear() override;
    int temporaryCount() const { return static_cast<int>(_tempCacheIds.size()); }

protected:
    void CacheEntry(const std::string& id, CachedAsset asset, bool permanent) override;
    const CachedAsset* Find(const std::string& id) const override;
    void* Cast(const std::string& id, const CachedAsset& entry, std::type_index type,
               const std::function<void*()>& asDerived) const override;

private:
    std::unordered_map<std::string, CachedAsset> _cache;
    std::vector<std::string> _tempCacheIds;
};

// The same interface over one atlas; nothing in the game makes one.
class SpriteAtlasCache : public IAssetCache {
public:
    explicit SpriteAtlasCache(Host::SpriteAtlasPtr atlas) : _atlas(std::move(atlas)) { _tempCacheIds.reserve(30); }
    void CacheAssetAsync(const std::string&, std::function<void(Host::AssetPtr)>, bool) override {}
    bool HasCache(const std::string& id) const override { return _cache.count(id) > 0; }
    void Clear() override;

protected:
    void CacheEntry(const std::string& id, CachedAsset asset, bool permanent) override;
    const CachedAsset* Find(const std::string& id) const override;
    void* Cast(const std::string& id, const CachedAsset& entry, std::type_index type,
               const std::function<void*()>& asDerived) const override;

private:
    Host::SpriteAtlasPtr _atlas;
    std::unordered_map<std::string, CachedAsset> _cache;
    std::vector<std::string> _tempCacheIds;
};

}  // namespace Framework
