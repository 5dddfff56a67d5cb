#pragma once
// Every icon the screens show, by atlas tag and sprite key: atlases load on first use through
// their loaders, fetched sprites stay in the shared asset cache until the next change of scene,
// and the host's atlas requests (images naming an atlas by tag) are answered here. One atlas set
// per device class, so weaker phones use smaller atlases.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/DeviceInfo.h"
#include "game/core/AssetCache.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ui/SlotIconSource.h"

namespace Framework {

class IconDatabase : public Items::ISlotIconSource {
public:
    static constexpr const char* CurrencyTag = "SpriteAt_Currency";
    static constexpr const char* CostumeItemTag = "SpriteAt_ItemCostume";
    static constexpr const char* RuneTag = "SpriteAt_Rune";
    static constexpr const char* MaterialTag = "SpriteAt_Material";
    static constexpr const char* BoosterTag = "SpriteAt_Booster";
    static constexpr const char* ItemTag = "SpriteAt_ItemBasic";
    static constexpr const char* ItemFrameTag = "SpriteAt_ItemFrame";
    static constexpr const char* GeneralTag = "SpriteAt_General";
    static constexpr const char* ShopTag = "SpriteAt_Shop";
    static constexpr const char* AchievementTag = "SpriteAt_Achievement";
    static constexpr const char* RankTag = "SpriteAt_Rank";
    static constexpr const char* PassiveTag = "SpriteAt_PassiveSkill";
    static constexpr const char* ChargeTag = "SpriteAt_ChargeSkill";
    static constexpr const char* FlagTag = "SpriteAt_Flag";
    static constexpr const char* MasteryTag = "SpriteAt_Mastery";
    static constexpr const char* PetIconTag = "SpriteAt_PetAvatar";
    static constexpr const char* PetSkillIconTag = "SpriteAt_PetSkill";
    static constexpr const char* PackageTag = "SpriteAt_Package";
    static constexpr const char* MenuUI = "SpriteAt_MenuUI";
    static constexpr const char* QuestIcon = "SpriteAt_QuestIcon";
    static constexpr const char* ActiveTag = "SpriteAt_ActiveSkill";
    // Every tag, in the order of the table above; one loader per tag in a full atlas set.
    static const std::vector<std::string>& AllTags();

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
    // The built-in atlas sets: one per device class, folder "atlases/<DeviceClass>", one loader per
    // tag at "atlases/<DeviceClass>/<Tag>.json" of the built-in resources (tools/make_atlases.py).
    static std::vector<AtlasSet> BuiltinAtlasSets();
    // Shown when an avatar key has no sprite; the gold coin used in battle.
    Host::SpritePtr _defaultAvatar;
    Host::SpritePtr _ingameGoldIcon;

    IconDatabase() = default;
    IconDatabase(const IconDatabase&) = delete;
    IconDatabase& operator=(const IconDatabase&) = delete;
    // Stops answering the host's atlas requests.
    ~IconDatabase();

    void Initialize(const DeviceInfo& deviceInfo, std::shared_ptr<IAssetCache> assetCache) {
        Initialize(deviceInfo.GetDeviceClass(), std::move(assetCache));
    }
    void Initialize(DeviceClass deviceClass, std::shared_ptr<IAssetCache> assetCache);
    Host::SpritePtr GetIcon(const std::string& key, const std::string& atlasTag, bool permanentCache);
    void ReleaseUnusedAtlases();
    void ResetRefCount();
    void OnAtlasRequest(const std::string& atlasTag, const Host::SpriteAtlases::AtlasAction& action);

    // Lookups: a sprite, or nothing when the atlas or the sprite is missing.
    Host::SpritePtr GetQuestIcon(const std::string& id);
    Host::SpritePtr GetAvatar(const std::string& id);
    Host::SpritePtr GetAvatar(Data::CharacterType characterType) { return GetAvatar(GetAvatarKey(characterType)); }
    static std::string GetAvatarKey(Data::CharacterType characterType);
    Host::SpritePtr GetPetIcon(const std::string& id) { return GetIcon(id, PetIconTag, false); }
    Host::SpritePtr GetPetSkillIcon(const std::string& id) { return GetIcon(id, PetSkillIconTag, false); }
    Host::SpritePtr GetLootIcon(const std::string& id);
    Host::SpritePtr GetPackageIcon(const std::string& iconId) { return GetIcon(iconId, PackageTag, false); }
    Host::SpritePtr GetDailyRewardIcon(const std::string& iconId) { return GetIcon(iconId, PackageTag, false); }
    Host::SpritePtr GetGeneralIcon(const std::string& iconId) { return GetIcon(iconId, GeneralTag, false); }
    Host::SpritePtr GetVipIcon() { return GetIcon("Icon_Vip", GeneralTag, false); }
    Host::SpritePtr GetMasteryIcon(Data::ItemType mastery);
    Host::SpritePtr GetMasteryIcon(const std::string& mastery) { return GetIcon(mastery, MasteryTag, false); }
    Host::SpritePtr GetShopIcon(const std::string& iconId) { return GetIcon(iconId, ShopTag, false); }
    Host::SpritePtr GetBoosterIcon(const std::string& iconId) { return GetIcon(iconId, BoosterTag, false); }
    Host::SpritePtr GetBoosterIconByBoosterId(const std::string& boosterId);
    Host::SpritePtr GetAchievementIcon(const std::string& iconId);
    Host::SpritePtr GetRankIcon(const std::string& iconId) { return GetIcon(iconId, RankTag, false); }
    // The item's alternative icon (its set's id and base name key) first, then its own icon.
    Host::SpritePtr GetItemIcon(const Items::EquipableItem& item);
    Host::SpritePtr GetItemIcon(const std::string& iconId);
    Host::SpritePtr GetActiveSkillIcon(const std::string& iconName) { return GetIcon(iconName, ActiveTag, false); }
    Host::SpritePtr GetPassiveSkillIcon(const std::string& iconName) { return GetIcon(iconName, PassiveTag, false); }
    Host::SpritePtr GetChargeSkillIcon(const std::string& iconName) { return GetIcon(iconName, ChargeTag, false); }
    // A currency type missing from the game's list is refused with an error (std::out_of_range).
    Host::SpritePtr GetCurrencyIcon(Data::CurrencyType type);
    Host::SpritePtr GetGoldTicketIcon() { return GetIcon("Icon_Currency_GoldDungeonTicket", CurrencyTag, false); }
    Host::SpritePtr GetStaminaIcon() { return GetIcon("Icon_Currency_Stamina", CurrencyTag, false); }
    Host::SpritePtr GetCraftEnergyIcon() { return GetIcon("Icon_Currency_Craft", CurrencyTag, false); }
    Host::SpritePtr GetExpIcon() { return GetIcon("Icon_Exp", CurrencyTag, false); }
    Host::SpritePtr GetArenaTicketIcon() { return GetIcon("Icon_Arena_Ticket", CurrencyTag, false); }
    Host::SpritePtr GetGoldInGameIcon() const { return _ingameGoldIcon; }
    Host::SpritePtr GetItemSlotFrame(Data::ItemRarity rarity);
    Host::SpritePtr GetCostumeSlotFrame(Data::ItemRarity rarity);
    Host::SpritePtr GetRuneIcon(Data::RuneType runeType);
    Host::SpritePtr GetRandomRuneIcon() { return GetIcon("Icon_RandomRune", RuneTag, false); }
    Host::SpritePtr GetRuneFrameIcon(Data::RuneType runeType);
    Host::SpritePtr GetMaterialIcon(Data::MaterialType materialType);
    Host::SpritePtr GetCountryFlag(const std::string& isoCode) { return GetIcon(isoCode, FlagTag, false); }

    // "Icon_Currency_" + the type's name, for every currency type of the game's list.
    const std::map<Data::CurrencyType, std::string>& CurrencyKeyLookup() const { return _currencyKeyLookup; }

    const AtlasSet* ChosenSet() const { return _atlasSet; }

private:
    AtlasSet* _atlasSet = nullptr;
    std::shared_ptr<IAssetCache> _assetCache;
    std::map<Data::CurrencyType, std::string> _currencyKeyLookup;
};

// Inline icon tags for rich text labels: the number is the icon's index in the label's inline
// sprite sheet.
class TextMeshIconKey {
public:
    static std::string GetCurrencyIconKey(Data::CurrencyType currencyType);
    static std::string ToCurrencyRichText(const std::string& text, Data::CurrencyType currencyType);
    static std::string ToCurrencyRichText(int amount, Data::CurrencyType currencyType);
    // Truncated toward zero.
    static std::string ToCurrencyRichText(float amount, Data::CurrencyType currencyType);
    static std::string ToStaminaRichText(int amount);
    static std::string ToArenaTicketRichText(int amount);
    static std::string ToGoldTicketRichText(int amount);
    static std::string ToCraftEnergyRichText(int amount);
};

}  // namespace Framework
