/*
 * Finds sprites by key and atlas tag and answers the host's requests for whole atlases. Initialize
 * picks one atlas set and installs the request handler; from then on GetIcon and OnAtlasRequest go
 * through that set's loaders and raise a loader's reference count for what they fetch. The typed
 * getters only choose keys and tags for GetIcon. With no set chosen, both paths answer null.
 */
#include "game/boot/presentation/IconDatabase.h"

#include <stdexcept>

#include "framework/util/EnumNames.h"
#include "host/log/Log.h"

namespace Framework {

void IconDatabase::AtlasSet::InitLookup() {
    _atlasLookup.clear();
    for (const auto& loader : _atlasLoaders) {
        if (!_atlasLookup.emplace(loader->AtlasTag(), loader).second)
            throw std::invalid_argument("Atlas tag used twice in set " + _folderName + ": " + loader->AtlasTag());
    }
}

void IconDatabase::AtlasSet::ReleaseUnusedAtlases() {
    for (const auto& loader : _atlasLoaders)
        if (loader->Releasable()) loader->UnloadAtlas();
}

void IconDatabase::AtlasSet::ReleaseAllAtlases() {
    for (const auto& loader : _atlasLoaders) loader->UnloadAtlas();
}

void IconDatabase::AtlasSet::ResetRefCount() {
    for (const auto& loader : _atlasLoaders) loader->ResetRefCount();
}

// The handler captures this object's address, so it must be replaced before the object is gone. A
// database that was never initialized leaves the handler alone.
IconDatabase::~IconDatabase() {
    if (_assetCache || _atlasSet) Host::SpriteAtlases::SetAtlasRequestHandler({});
}

void IconDatabase::Initialize(DeviceClass deviceClass, std::shared_ptr<IAssetCache> assetCache) {
    _atlasSet = nullptr;
    // The first set of the class wins. The chosen pointer leads into _atlasSets, so that vector
    // must not change afterwards. A duplicate tag throws before the cache and handler are
    // replaced.
    for (AtlasSet& set : _atlasSets) {
        if (set._deviceClass == deviceClass) {
            _atlasSet = &set;
            break;
        }
    }
    if (_atlasSet) _atlasSet->InitLookup();
    _assetCache = std::move(assetCache);
    Host::SpriteAtlases::SetAtlasRequestHandler(
        [this](const std::string& tag, const Host::SpriteAtlases::AtlasAction& action) { OnAtlasRequest(tag, action); });
}

Host::SpritePtr IconDatabase::GetIcon(const std::string& key, const std::string& atlasTag, bool permanentCache) {
    if (!_atlasSet || !_atlasSet->HasAtlasLoader(atlasTag)) return nullptr;
    SpriteAtlasLoader& loader = _atlasSet->GetSpriteLoader(atlasTag);
    const Host::SpriteAtlasPtr& atlas = loader.Atlas();
    // Keyed by the sprite key alone, whatever the atlas: keys are unique across atlases.
    if (_assetCache && _assetCache->HasCache(key)) return _assetCache->GetCache<Host::Sprite>(key);
    if (!atlas) return nullptr;
    Host::SpritePtr sprite = atlas->GetSprite(key);
    if (!sprite) return nullptr;
    // Raised only for a sprite taken from the atlas: while the cache keeps it, three requests for
    // one key count once.
    loader.IncreaseRefCount();
    if (_assetCache) _assetCache->CacheAsset(key, sprite, permanentCache);
    return sprite;
}

void IconDatabase::ReleaseUnusedAtlases() {
    if (_atlasSet) _atlasSet->ReleaseUnusedAtlases();
}

void IconDatabase::ResetRefCount() {
    if (_atlasSet) _atlasSet->ResetRefCount();
}

void IconDatabase::OnAtlasRequest(const std::string& atlasTag, const Host::SpriteAtlases::AtlasAction& action) {
    if (!_atlasSet || !_atlasSet->HasAtlasLoader(atlasTag)) {
        Host::Log::Error("There is no AtlasLoader of tag: " + atlasTag);
        // Answered with null instead of silence, so the requester learns that no atlas will come.
        if (action) action(nullptr);
        return;
    }
    SpriteAtlasLoader& loader = _atlasSet->GetSpriteLoader(atlasTag);
    const Host::SpriteAtlasPtr atlas = loader.Atlas();
    loader.IncreaseRefCount();
    if (action) action(atlas);
}

Host::SpritePtr IconDatabase::GetItemIcon(const std::string& iconId) {
    if (auto sprite = GetIcon(iconId, CostumeItemTag, false)) return sprite;
    return GetIcon(iconId, ItemTag, false);
}

Host::SpritePtr IconDatabase::GetLootIcon(const std::string& id) {
    // An id found only in the last atlas first goes through the four before it, asking each loader
    // for its atlas.
    for (const char* tag : {CurrencyTag, RuneTag, MaterialTag, BoosterTag, ItemTag})
        if (auto sprite = GetIcon(id, tag, false)) return sprite;
    return nullptr;
}

Host::SpritePtr IconDatabase::GetCurrencyIcon(Data::CurrencyType type) {
    return GetIcon("Icon_Currency_" + Tallowpine::Util::EnumToString(type), CurrencyTag, false);
}

}  // namespace Framework
