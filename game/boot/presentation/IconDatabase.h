#pragma once
// Every icon the screens show, by atlas tag and sprite key: atlases load on first use through
// their loaders, fetched sprites stay in the shared asset cache until the next change of scene,
// and the host's atlas requests (images naming an atlas by tag) are answered here. One atlas set
// per device class, so weaker phones use smaller atlases.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/boot/DeviceInfo.h"
#include "game/boot/presentation/AssetCache.h"
#include "game/boot/tables/GameEnums.h"

namespace Framework {

class IconDatabase {
public:
    static constexpr const char* CurrencyTag = "SpriteAt_Currency";
    static constexpr const char* CostumeItemTag = "SpriteAt_ItemCostume";
    static constexpr const char* RuneTag = "SpriteAt_Rune";
    static constexpr const char* MaterialTag = "SpriteAt_Material";
    static constexpr const char* BoosterTag = "SpriteAt_Booster";
    static constexpr const char* ItemTag = "SpriteAt_ItemBasic";
    static constexpr const char* ItemFrameTag = "SpriteAt_ItemFrame";
    static constexpr const char* GeneralTag = "SpriteAt_General";

    class AtlasSet {
    public:
        DeviceClass _deviceClass = DeviceClass::HighEnd;
        std::string _folderName;
        std::vector<std::shared_ptr<SpriteAtlasLoader>> _atlasLoaders;

        // A tag used twice is a data fault that stops start-up.
        void InitLookup();
        bool HasAtlasLoader(const std::string& atlasTag) const { return _atlasLookup.count(atlasTag) > 0; }
        SpriteAtlasLoader& GetSpriteLoader(const std::string& atlasTag) const { return *_atlasLookup.at(atlasTag); }
        void ReleaseUnusedAtlases();
        void ReleaseAllAtlases();
        void ResetRefCount();

    private:
        std::unordered_map<std::string, std::shared_ptr<SpriteAtlasLoader>> _atlasLookup;
    };

    std::vector<AtlasSet> _atlasSets;

    IconDatabase() = default;
    IconDatabase(const IconDatabase&) = delete;
    IconDatabase& operator=(const IconDatabase&) = delete;
    // Stops answering the host's atlas requests.
    ~IconDatabase();

    void Initialize(DeviceClass deviceClass, std::shared_ptr<IAssetCache> assetCache);
    Host::SpritePtr GetIcon(const std::string& key, const std::string& atlasTag, bool permanentCache);
    void ReleaseUnusedAtlases();
    void ResetRefCount();
    void OnAtlasRequest(const std::string& atlasTag, const Host::SpriteAtlases::AtlasAction& action);

    Host::SpritePtr GetItemIcon(const std::string& iconId);
    Host::SpritePtr GetLootIcon(const std::string& id);
    Host::SpritePtr GetCurrencyIcon(Data::CurrencyType type);
    Host::SpritePtr GetGeneralIcon(const std::string& iconId) { return GetIcon(iconId, GeneralTag, false); }

    const AtlasSet* ChosenSet() const { return _atlasSet; }

private:
    AtlasSet* _atlasSet = nullptr;
    std::shared_ptr<IAssetCache> _assetCache;
};

}  // namespace Framework
