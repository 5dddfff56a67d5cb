/*
 * Looks up icon sprites by atlas tag and key for one device class, and builds the inline icon tags
 * used in rich text. Initialize has to run first: it picks the atlas set, indexes its loaders,
 * stores the asset cache and installs the host's atlas handler, and until then GetIcon returns
 * nothing. The sprite getters go through GetIcon, some trying a second atlas or a default when the
 * first lookup is empty. GetIcon and OnAtlasRequest both raise the loader's reference count, which
 * ResetRefCount clears again. The rich text helpers at the end use none of this state.
 */
#include "game/features/items/ui/IconDatabase.h"

#include <stdexcept>

#include "framework/util/EnumNames.h"
#include "game/features/items/LootKinds.h"
#include "game/data/tables/EnumCollection.h"
#include "host/log/Log.h"

namespace Framework {

// Rebuilds the index from the loader list, so it can run again after the list changes. List and
// index share ownership of each loader, and HasAtlasLoader sees only what was indexed here.
void IconDatabase::AtlasSet::InitLookup() {
    _atlasLookup.clear();
    for (const auto& loader : _atlasLoaders) {
        // emplace leaves the first entry in place and reports false for a repeated tag, which is
        // how a duplicate is noticed.
        if (!_atlasLookup.emplace(loader->AtlasTag(), loader).second)
            throw std::invalid_argument("Atlas tag used twice in set " + _folderName + ": " + loader->AtlasTag());
    }
}

// Each loader decides through Releasable whether it may go; ReleaseAllAtlases below does not ask.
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

IconDatabase::~IconDatabase() {
    if (_assetCache || _atlasSet) Host::SpriteAtlases::SetAtlasRequestHandler({});
}

// Can be called again to change device class or cache, since the chosen set and the currency keys
// are rebuilt from nothing.
void IconDatabase::Initialize(DeviceClass deviceClass, std::shared_ptr<IAssetCache> assetCache) {
    _atlasSet = nullptr;
    for (AtlasSet& set : _atlasSets) {
        if (set._deviceClass == deviceClass) {
            // Points into _atlasSets, so that vector must not grow, shrink or be replaced while
            // the set is in use. When no set matches, the pointer stays null and atlas lookups
            // find nothing.
            _atlasSet = &set;
            break;
        }
    }
    // A duplicate tag throws here, before the cache, the currency keys and the handler are
    // replaced.
    if (_atlasSet) _atlasSet->InitLookup();
    _assetCache = std::move(assetCache);
    _currencyKeyLookup.clear();
    for (Data::CurrencyType type : Data::EnumCollection::CurrencyTypes()) {
        // Gold, for example, is stored under the key Icon_Currency_Gold.
        std::string key = "Icon_Currency_";
        key += Tallowpine::Util::EnumToString(type);
        _currencyKeyLookup.emplace(type, std::move(key));
    }
    // The lambda keeps this, so the database must outlive the time its handler is installed.
    Host::SpriteAtlases::SetAtlasRequestHandler(
        [this](const std::string& tag, const Host::SpriteAtlases::AtlasAction& action) { OnAtlasRequest(tag, action); });
}

// Returns null when there is no chosen set, no loader for the tag, no atlas or no sprite of that
// key. A null result is not cached, so the next call searches again.
Host::SpritePtr IconDatabase::GetIcon(const std::string& key, const std::string& atlasTag, bool permanentCache) {
    if (!_atlasSet || !_atlasSet->HasAtlasLoader(atlasTag)) return nullptr;
    SpriteAtlasLoader& loader = _atlasSet->GetSpriteLoader(atlasTag);
    const Host::SpriteAtlasPtr& atlas = loader.Atlas();
    // Keyed by the sprite key alone, whatever the atlas: keys are unique across atlases.
    if (_assetCache && _assetCache->HasCache(key)) return _assetCache->GetCache<Host::Sprite>(key);
    if (!atlas) return nullptr;
    Host::SpritePtr sprite = atlas->GetSprite(key);
    if (!sprite) return nullptr;
    // Counted once per sprite taken from the atlas; a cache hit returns earlier and leaves the
    // count alone.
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

// Answers the host with the atlas, or with null for an unknown tag, so that a waiting request
// still gets its callback.
void IconDatabase::OnAtlasRequest(const std::string& atlasTag, const Host::SpriteAtlases::AtlasAction& action) {
    if (!_atlasSet || !_atlasSet->HasAtlasLoader(atlasTag)) {
        Host::Log::Error("There is no AtlasLoader of tag: " + atlasTag);
        if (action) action(nullptr);
        return;
    }
    SpriteAtlasLoader& loader = _atlasSet->GetSpriteLoader(atlasTag);
    const Host::SpriteAtlasPtr atlas = loader.Atlas();
    loader.IncreaseRefCount();
    if (action) action(atlas);
}

// Drives BuiltinAtlasSets: a tag constant left out of this list gets no built-in loader, and icons
// asked for under it come back null. The list is built on the first call and then shared.
const std::vector<std::string>& IconDatabase::AllTags() {
    static const std::vector<std::string> tags = {
        CurrencyTag, CostumeItemTag, RuneTag, MaterialTag, BoosterTag, ItemTag, ItemFrameTag, ShopTag, AchievementTag,
        RankTag, PassiveTag, ChargeTag, FlagTag, MasteryTag, PetIconTag, PetSkillIconTag, PackageTag, GeneralTag,
        MenuUI, QuestIcon, ActiveTag};
    return tags;
}

// Only describes the atlases. The tag index is left empty because Initialize builds it for the one
// set it chooses.
std::vector<IconDatabase::AtlasSet> IconDatabase::BuiltinAtlasSets() {
    std::vector<AtlasSet> sets;
    for (DeviceClass deviceClass : {DeviceClass::LowEnd, DeviceClass::MidEnd, DeviceClass::HighEnd}) {
        AtlasSet set;
        set._deviceClass = deviceClass;
        set._folderName = "atlases/";
        set._folderName += ToString(deviceClass);
        for (const std::string& tag : AllTags()) {
            std::string path = set._folderName;
            path += '/';
            path += tag;
            path += ".json";
            set._atlasLoaders.push_back(std::make_shared<SpriteAtlasLoader>(tag, std::move(path)));
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

Host::SpritePtr IconDatabase::GetQuestIcon(const std::string& id) {
    if (id.empty()) return nullptr;
    return GetIcon(id, QuestIcon, false);
}

// An empty id skips the lookup; an id with no sprite in the menu atlas ends at the same default,
// which is itself null until someone assigns it.
Host::SpritePtr IconDatabase::GetAvatar(const std::string& id) {
    if (id.empty()) return _defaultAvatar;
    if (auto sprite = GetIcon(id, MenuUI, false)) return sprite;
    return _defaultAvatar;
}

std::string IconDatabase::GetAvatarKey(Data::CharacterType characterType) {
    switch (characterType) {
        case Data::CharacterType::Warrior: return "Icon_Avatar_Warrior";
        case Data::CharacterType::Witch: return "Icon_Avatar_Witch";
        case Data::CharacterType::Fighter: return "Icon_Avatar_Fighter";
        // Any other character type gets the empty frame picture's key, so GetAvatar still has a
        // key to try.
        default: return "Icon_Avatar_Khung";
    }
}

Host::SpritePtr IconDatabase::GetMasteryIcon(Data::ItemType mastery) {
    std::string key = "Icon_Mastery_";
    key += Tallowpine::Util::EnumToString(mastery);
    return GetIcon(key, MasteryTag, false);
}

Host::SpritePtr IconDatabase::GetBoosterIconByBoosterId(const std::string& boosterId) {
    std::string key = "Icon_Booster_";
    key += boosterId;
    return GetIcon(key, BoosterTag, false);
}

// Achievements may also use menu pictures, so the menu atlas is tried second.
Host::SpritePtr IconDatabase::GetAchievementIcon(const std::string& iconId) {
    if (auto sprite = GetIcon(iconId, AchievementTag, false)) return sprite;
    return GetIcon(iconId, MenuUI, false);
}

// Up to four lookups: the alternative id in the costume and then the basic atlas, followed by the
// item's own id in the same two.
Host::SpritePtr IconDatabase::GetItemIcon(const Items::EquipableItem& item) {
    if (auto sprite = GetItemIcon(item.PossibleAlternativeIconId())) return sprite;
    return GetItemIcon(item.IconId());
}

Host::SpritePtr IconDatabase::GetItemSlotFrame(Data::ItemRarity rarity) {
    return GetIcon(Tallowpine::Util::EnumToString(rarity), ItemFrameTag, false);
}

// Just two frames are used for costumes: every rarity other than Legendary gets the Rare one.
Host::SpritePtr IconDatabase::GetCostumeSlotFrame(Data::ItemRarity rarity) {
    return GetIcon(rarity == Data::ItemRarity::Legendary ? "Legendary" : "Rare", ItemFrameTag, false);
}

Host::SpritePtr IconDatabase::GetRuneIcon(Data::RuneType runeType) {
    return GetIcon(Tallowpine::Util::EnumToString(runeType), RuneTag, false);
}

Host::SpritePtr IconDatabase::GetRuneFrameIcon(Data::RuneType runeType) {
    std::string key = "Img_KhungRune_";
    key += Tallowpine::Util::EnumToString(runeType);
    return GetIcon(key, RuneTag, false);
}

Host::SpritePtr IconDatabase::GetMaterialIcon(Data::MaterialType materialType) {
    return GetIcon(Tallowpine::Util::EnumToString(materialType), MaterialTag, false);
}

Host::SpritePtr IconDatabase::GetItemIcon(const std::string& iconId) {
    if (auto sprite = GetIcon(iconId, CostumeItemTag, false)) return sprite;
    return GetIcon(iconId, ItemTag, false);
}

// The id does not say which kind of loot it names, so the atlases are tried in this order and the
// first sprite wins. A material id is missed in the currency and rune atlases before it is found.
Host::SpritePtr IconDatabase::GetLootIcon(const std::string& id) {
    for (const char* tag : {CurrencyTag, RuneTag, MaterialTag, BoosterTag, ItemTag})
        if (auto sprite = GetIcon(id, tag, false)) return sprite;
    return nullptr;
}

Host::SpritePtr IconDatabase::GetCurrencyIcon(Data::CurrencyType type) {
    return GetIcon(_currencyKeyLookup.at(type), CurrencyTag, false);
}

std::string TextMeshIconKey::GetCurrencyIconKey(Data::CurrencyType currencyType) { return CurrencyInlineIconKey(currencyType); }

std::string TextMeshIconKey::ToCurrencyRichText(const std::string& text, Data::CurrencyType currencyType) {
    std::string out = text;
    out += GetCurrencyIconKey(currencyType);
    return out;
}

std::string TextMeshIconKey::ToCurrencyRichText(int amount, Data::CurrencyType currencyType) {
    return ToCurrencyRichText(std::to_string(amount), currencyType);
}

std::string TextMeshIconKey::ToCurrencyRichText(float amount, Data::CurrencyType currencyType) {
    // Goes through long long so amounts beyond the int range survive: 3000000000.f gives
    // 3000000000, and 1234.9f gives 1234.
    return ToCurrencyRichText(std::to_string(static_cast<long long>(amount)), currencyType);
}

namespace {
// The number comes first and the tag follows without a space: 5 stamina becomes 5<sprite=2>.
std::string WithSprite(int amount, const char* tag) {
    std::string out = std::to_string(amount);
    out += tag;
    return out;
}
}  // namespace

std::string TextMeshIconKey::ToStaminaRichText(int amount) { return WithSprite(amount, "<sprite=2>"); }
std::string TextMeshIconKey::ToArenaTicketRichText(int amount) { return WithSprite(amount, "<sprite=4>"); }
std::string TextMeshIconKey::ToGoldTicketRichText(int amount) { return WithSprite(amount, "<sprite=5>"); }
std::string TextMeshIconKey::ToCraftEnergyRichText(int amount) { return WithSprite(amount, "<sprite=6>"); }

}  // namespace Framework
