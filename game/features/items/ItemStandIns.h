#pragma once
// Thin stand-ins for the items module (equipment items, affixes, sockets, factories, bags and
// handlers) with the names and operations the save records use. When the module lands, delete
// this file and include its headers instead.

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/battle/actors/stats/IStatGroup.h"
#include "game/battle/actors/stats/ResourceValue.h"
#include "framework/stat/Stat.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/LootStandIns.h"
#include "host/events/MulticastEvent.h"

namespace Framework {
struct SetBonusData;
struct EquipmentSetData;
struct AffixData;
struct RuneData;
struct LootTableData;
class PlayerData;
class IconDatabase;
class IAssetCache;
class IconSlotHandler;
namespace Data {
class RSDAsset;
}
namespace Progression {
class BlacksmithDatabase;
}
}  // namespace Framework

namespace Framework::Items {

using Data::CharacterType;
using Data::ItemRarity;
using Data::ItemType;
using Data::SlotType;

class BaseAffix {
public:
    BaseAffix(std::string id, std::vector<std::string> values) : Id(std::move(id)), SerializedValues(std::move(values)) {}
    virtual ~BaseAffix() = default;
    std::string Id;
    std::vector<std::string> SerializedValues;
    // What the affix does to its wearer's stats, when anything (the affix rows come with the module).
    Attributes::StatKey Stat;
    Attributes::StatModifierPtr Modifier;
};
using AffixPtr = std::shared_ptr<BaseAffix>;

// Lowers the level an item requires.
class ReduceLevelRequireAffix : public BaseAffix {
public:
    ReduceLevelRequireAffix(std::string id, std::string groupId, std::string desc, int levelReduction)
        : BaseAffix(std::move(id), {std::to_string(levelReduction)}),
          GroupId(std::move(groupId)),
          Desc(std::move(desc)),
          LevelReduction(levelReduction) {}
    std::string GroupId, Desc;
    int LevelReduction;
};

class ISocketable {
public:
    virtual ~ISocketable() = default;
    virtual std::string SocketType() const = 0;
    virtual std::vector<std::string> SerializedData() const = 0;
};

// A socketed thing known only by its key and data (runes come with the items module).
class StoredSocketable : public ISocketable {
public:
    StoredSocketable(std::string type, std::vector<std::string> data) : type_(std::move(type)), data_(std::move(data)) {}
    std::string SocketType() const override { return type_; }
    std::vector<std::string> SerializedData() const override { return data_; }

private:
    std::string type_;
    std::vector<std::string> data_;
};

class ItemSocket {
public:
    bool IsUsed() const { return socketable_ != nullptr; }
    const std::shared_ptr<ISocketable>& Socketable() const { return socketable_; }
    void Add(std::shared_ptr<ISocketable> s) { socketable_ = std::move(s); }

private:
    std::shared_ptr<ISocketable> socketable_;
};

class EquipableItem {
public:
    bool IsEquipped = false, IsLocked = false, IsNew = false;
    Data::ItemType ItemType = Data::ItemType::Helm;
    int ItemLevel = 0;
    float Exp = 0;
    int DataTier = 0;
    int ItemTier = 0;
    ItemRarity Rarity = ItemRarity::Normal;
    SlotType Slot = SlotType::Helm;
    std::string SetId, BaseTypeId;
    std::string BaseNameKey, _iconId;  // the base's name key and the item's own icon key
    // Its set's id followed by its base name key; never absent.
    std::string PossibleAlternativeIconId() const { return SetId + BaseNameKey; }
    float OriginalBaseStat = 0, BaseStatValue = 0;
    int EnhanceLevel = 0;
    int LevelRequirement = 1;
    CharacterType CurrentEquippedCharacter = CharacterType::None;
    std::vector<AffixPtr> HiddenAffixes, BaseAffixes, SpecialAffixes, PrimaryAffixes, SecondaryAffixes;
    std::vector<ItemSocket> Sockets;

    int SocketNumber() const { return static_cast<int>(Sockets.size()); }
    void AddSocket() { Sockets.emplace_back(); }
    bool TryGetSocket(int index, ItemSocket*& socket) {
        if (index < 0 || index >= SocketNumber()) return false;
        socket = &Sockets[static_cast<std::size_t>(index)];
        return true;
    }
    void AddHiddenAffix(AffixPtr affix) { HiddenAffixes.push_back(std::move(affix)); }
    bool IsCostumeItem() const { return Data::SlotTypeHelper::IsCostumeType(Slot); }
    void EnhanceToLevel(int level) { EnhanceLevel = level; }
    void ClearPrimaryAffixes() { PrimaryAffixes.clear(); }
};
using ItemPtr = std::shared_ptr<EquipableItem>;

struct AffixSaveData {
    std::string Id;
    std::vector<std::string> SerializedValues;
};

class AffixRoller;
class ItemDatabase;

class ItemFactory {
public:
    ItemFactory() = default;
    ItemFactory(PlayerData& playerData, ItemDatabase& itemDatabase, AffixFactory& affixFactory, AffixRoller& baseRoller,
                AffixRoller& primaryRoller, AffixRoller& secondaryRoller, AffixRoller& specialRoller,
                Progression::BlacksmithDatabase& blacksmithDatabase)
        : playerData_(&playerData), itemDatabase_(&itemDatabase), affixFactory_(&affixFactory),
          rollers_{&baseRoller, &primaryRoller, &secondaryRoller, &specialRoller}, blacksmithDatabase_(&blacksmithDatabase) {}
    PlayerData* playerData_ = nullptr;
    ItemDatabase* itemDatabase_ = nullptr;
    AffixFactory* affixFactory_ = nullptr;
    std::array<AffixRoller*, 4> rollers_{};
    Progression::BlacksmithDatabase* blacksmithDatabase_ = nullptr;
    ItemPtr CreateEquipment(ItemType type, ItemRarity rarity, int itemLevel, std::string setId, std::string baseTypeId,
                            float originalBaseStat, float baseStat, int enhanceLevel,
                            const std::vector<AffixSaveData>& hidden, const std::vector<AffixSaveData>& special,
                            const std::vector<AffixSaveData>& base, const std::vector<AffixSaveData>& primary,
                            const std::vector<AffixSaveData>& secondary) const {
        auto item = std::make_shared<EquipableItem>();
        item->ItemType = type;
        item->Slot = Data::EnumCollection::ToSlotType(type);
        item->Rarity = rarity;
        item->ItemLevel = itemLevel;
        item->SetId = std::move(setId);
        item->BaseTypeId = std::move(baseTypeId);
        item->OriginalBaseStat = originalBaseStat;
        item->BaseStatValue = baseStat;
        item->EnhanceLevel = enhanceLevel;
        auto fill = [](std::vector<AffixPtr>& to, const std::vector<AffixSaveData>& from) {
            for (const auto& a : from) to.push_back(std::make_shared<BaseAffix>(a.Id, a.SerializedValues));
        };
        fill(item->HiddenAffixes, hidden);
        fill(item->SpecialAffixes, special);
        fill(item->BaseAffixes, base);
        fill(item->PrimaryAffixes, primary);
        fill(item->SecondaryAffixes, secondary);
        return item;
    }
    ItemPtr CreateEquipmentNoSocket(ItemType type, ItemRarity rarity, int itemLevel, int levelRequirement,
                                    std::string setId) const {
        auto item = CreateEquipment(type, rarity, itemLevel, std::move(setId), {}, 0, 0, 0, {}, {}, {}, {}, {});
        item->LevelRequirement = levelRequirement;
        return item;
    }
};

class ISocketLoader {
public:
    virtual ~ISocketLoader() = default;
    virtual std::shared_ptr<ISocketable> LoadSocket(const std::vector<std::string>& data) const = 0;
};

class SocketFactory {
public:
    void AddSocketLoader(std::shared_ptr<ISocketLoader> loader) { Loaders.push_back(std::move(loader)); }
    std::vector<std::shared_ptr<ISocketLoader>> Loaders;
    // Every key loads as a stored socketable until the rune loaders land.
    std::shared_ptr<ISocketLoader> GetSocketLoader(const std::string& socketType) const {
        struct Loader : ISocketLoader {
            std::string type;
            std::shared_ptr<ISocketable> LoadSocket(const std::vector<std::string>& data) const override {
                return std::make_shared<StoredSocketable>(type, data);
            }
        };
        auto loader = std::make_shared<Loader>();
        loader->type = socketType;
        return loader;
    }
};

struct BaseEquipmentData {
    Data::ItemType ItemType = Data::ItemType::Helm;
    std::string Id;
    int Tier = 0;
};

class ItemDatabase {
public:
    ItemDatabase() = default;
    // Reads the bases and the tiers of the "Core" asset (ItemStandIns.cpp).
    explicit ItemDatabase(const Data::RSDAsset& core);
    int MaxItemLevel = 0;
    std::vector<BaseEquipmentData> Bases;
    bool TryGetBaseEquipmentData(ItemType type, const std::string& baseTypeId, BaseEquipmentData& data) const {
        for (const auto& b : Bases)
            if (b.ItemType == type && b.Id == baseTypeId) {
                data = b;
                return true;
            }
        return false;
    }

    // ---- graphic set ids (skin mixing): filled when the database is built from its sheet ----
    // The GraphicSetId of the equipment-set row whose Id is setId; "Set0" for an unknown set id or
    // before the table is filled.
    static std::string GetGraphicSetId(const std::string& setId);
    static void SetGraphicSetIds(const std::vector<EquipmentSetData>& sets);
    static void ClearGraphicSetIds();  // also on Engine::Reset
};

class AffixFactory;

class SetBonusManager {
public:
    SetBonusManager() = default;
    // The spawnable rows, kept for the set-bonus lookups of the items module.
    SetBonusManager(const std::vector<std::shared_ptr<SetBonusData>>& rows, AffixFactory& affixFactory);
    std::vector<std::shared_ptr<SetBonusData>> Rows;
};

// Puts the stat effects of worn items' affixes on a stat group and takes them off, with the
// wearer as their source.
inline void ApplyItemAffixes(const std::vector<ItemPtr>& items, Attributes::IStatGroup& stats, Attributes::ModifierSource source) {
    for (const auto& item : items)
        for (const auto* list : {&item->HiddenAffixes, &item->BaseAffixes, &item->SpecialAffixes, &item->PrimaryAffixes,
                                 &item->SecondaryAffixes})
            for (const auto& affix : *list)
                if (affix->Modifier) stats.AddModifier(affix->Stat, affix->Modifier, source);
}

// The items one hero wears.
class EquipmentHandler {
public:
    explicit EquipmentHandler(CharacterType hero = CharacterType::None, SetBonusManager* setBonusManager = nullptr,
                              Attributes::IStatGroup* statGroup = nullptr)
        : Hero(hero), setBonusManager_(setBonusManager), stats_(statGroup) {}
    EquipmentHandler(const EquipmentHandler&) = delete;  // the handler is its affixes' source by address
    EquipmentHandler& operator=(const EquipmentHandler&) = delete;
    CharacterType Hero;
    std::vector<ItemPtr> Items;
    bool HasEquippedItem(SlotType slot) const { return GetItem(slot) != nullptr; }
    ItemPtr GetEquipableItem(SlotType slot) const { return GetItem(slot); }
    void RemoveAllAffixes() {
        if (stats_) stats_->RemoveModifiersFromSource(this);
    }
    void ApplyAllAffixes() {
        if (stats_) ApplyItemAffixes(Items, *stats_, this);
    }
    void UpdateSetBonuses() { (void)setBonusManager_; }  // set bonuses come with the items module
    void Equip(ItemPtr item) {
        item->IsEquipped = true;
        item->CurrentEquippedCharacter = Hero;
        std::erase_if(Items, [&](const ItemPtr& i) { return i->Slot == item->Slot; });
        Items.push_back(item);
        OnEquipItem.Invoke(*item);
    }
    // The item just equipped, already in Items.
    Host::MulticastEvent<const EquipableItem&> OnEquipItem;
    void UnequipAll() {
        for (auto& i : Items) i->IsEquipped = false;
        Items.clear();
    }
    ItemPtr GetItem(SlotType slot) const {
        for (const auto& i : Items)
            if (i->Slot == slot) return i;
        return nullptr;
    }

private:
    SetBonusManager* setBonusManager_;
    Attributes::IStatGroup* stats_;
};

// One currency of the wallet: an amount whose gains pass through a gain stat.
class Currency : public ResourceValue {
public:
    Currency(std::string name, Data::CurrencyType type, float maxValue) : ResourceValue(maxValue), Name(std::move(name)), Type(type) {}
    std::string Name;
    Data::CurrencyType Type;
};

// The wallet (the rune and material bags are in LootStandIns.h).
class CurrencyBag {
public:
    CurrencyBag() = default;
    CurrencyBag(const CurrencyBag&) = delete;
    CurrencyBag& operator=(const CurrencyBag&) = delete;
    void AddCurrency(std::unique_ptr<Currency> currency) { currencies_.push_back(std::move(currency)); }
    // A type the bag does not hold is a programming error.
    Currency& GetCurrency(Data::CurrencyType type) const {
        for (const auto& c : currencies_)
            if (c->Type == type) return *c;
        throw std::out_of_range("CurrencyBag holds no currency " + std::string(Tallowpine::Util::EnumName(type)));
    }
    bool HasEnough(Data::CurrencyType type, float amount) const {
        return amount <= static_cast<float>(GetCurrency(type).TotalAmount());
    }
    const std::vector<std::unique_ptr<Currency>>& Currencies() const { return currencies_; }
    void SetAmount(Data::CurrencyType type, float amount) const { GetCurrency(type).SetAmount(amount, true); }

private:
    std::vector<std::unique_ptr<Currency>> currencies_;
};

class EquipmentBag {
public:
    EquipmentBag() = default;
    // A bag whose capacity follows the stat.
    EquipmentBag(Tallowpine::Stat::Stat& bagCapacity, RuneBag& runeBag, MaterialBag& materialBag)
        : BagCapacity(&bagCapacity), runeBag_(&runeBag), materialBag_(&materialBag) {}
    Tallowpine::Stat::Stat* BagCapacity = nullptr;
    RuneBag* runeBag_ = nullptr;
    MaterialBag* materialBag_ = nullptr;
    std::vector<ItemPtr> InventoryList;
    int ExpandCount = 0;
    int CapacityModifier = 0;
    int ExpandValue = 5;  // the tuning value EquipmentBagExpandValue
    void Clear() { InventoryList.clear(); }
    void ResetCapacity() { ExpandCount = CapacityModifier = 0; }
    void Expand() {
        ++ExpandCount;
        CapacityModifier = ExpandCount * ExpandValue;
    }
    void Add(ItemPtr item, bool markNew) {
        item->IsNew = markNew ? true : item->IsNew;
        InventoryList.push_back(item);
        OnAddNewItem.Invoke(*item);
    }
    // The item just stored.
    Host::MulticastEvent<const EquipableItem&> OnAddNewItem;
};

class Storage {
public:
    Storage() = default;
    Storage(Tallowpine::Stat::Stat& storageCapacityStat, RuneBag& runeBag, MaterialBag& materialBag)
        : StorageCapacity(&storageCapacityStat), runeBag_(&runeBag), materialBag_(&materialBag) {}
    Tallowpine::Stat::Stat* StorageCapacity = nullptr;
    RuneBag* runeBag_ = nullptr;
    MaterialBag* materialBag_ = nullptr;
    int ExpandCount = 0, CapacityModifier = 0;
    void ResetCapacity() { ExpandCount = CapacityModifier = 0; }
    void Expand(int amount) {
        ++ExpandCount;
        CapacityModifier += amount;
    }
};

// ---- What the start-up builds (the items module replaces these) ----

// An affix creator handles one affix type (the first parameter of an affix row).
class IAffixCreator {
public:
    virtual ~IAffixCreator() = default;
    virtual std::string AffixType() const = 0;
    virtual std::string GroupId(const std::vector<std::string>& params) const = 0;
};
class StatAffixCreator : public IAffixCreator {
public:
    std::string AffixType() const override { return "Stat"; }
    // The stat name and the mod type.
    std::string GroupId(const std::vector<std::string>& p) const override {
        return (p.size() > 1 ? p[1] : "") + (p.size() > 2 ? p[2] : "");
    }
};
class ReduceRequireLevelAffixCreator : public IAffixCreator {
public:
    std::string AffixType() const override { return "ReduceLevelRequire"; }
    std::string GroupId(const std::vector<std::string>&) const override { return "ReduceLvRequire"; }
};
class SocketAffixCreator : public IAffixCreator {
public:
    std::string AffixType() const override { return "Socket"; }
    std::string GroupId(const std::vector<std::string>&) const override { return "Socket"; }
};

class AffixFactory {
public:
    void AddAffixCreator(std::shared_ptr<IAffixCreator> creator) { Creators.push_back(std::move(creator)); }
    // The creator of the type; logs and gives none for a type without one.
    IAffixCreator* GetCreator(const std::string& affixType) const {
        for (const auto& c : Creators)
            if (c->AffixType() == affixType) return c.get();
        Host::Log::Error("There is no Affix Creator for Affix Type " + affixType);
        return nullptr;
    }
    std::vector<std::shared_ptr<IAffixCreator>> Creators;
};

// The roller of one affix tier: the spawnable rows with their group ids.
class AffixRoller {
public:
    AffixRoller(int maxItemLevel, const std::vector<std::shared_ptr<AffixData>>& rows, AffixFactory& affixFactory);
    int MaxItemLevel;
    std::vector<std::shared_ptr<AffixData>> Rows;
    AffixFactory& affixFactory_;
};

class RuneDatabase {
public:
    explicit RuneDatabase(const std::vector<std::shared_ptr<RuneData>>& rows) : Rows(rows) {}
    std::vector<std::shared_ptr<RuneData>> Rows;
};

class RuneFactory {
public:
    RuneFactory(RuneDatabase& runeDatabase, IconDatabase& iconDatabase, AffixFactory& affixFactory)
        : runeDatabase_(runeDatabase), iconDatabase_(iconDatabase), affixFactory_(affixFactory) {}
    RuneDatabase& runeDatabase_;
    IconDatabase& iconDatabase_;
    AffixFactory& affixFactory_;
};

class RuneSocketLoader : public ISocketLoader {
public:
    explicit RuneSocketLoader(RuneBag& runeBag) : runeBag_(runeBag) {}
    std::shared_ptr<ISocketable> LoadSocket(const std::vector<std::string>& data) const override {
        return std::make_shared<StoredSocketable>("Rune", data);
    }
    RuneBag& runeBag_;
};

class LootTableDatabase {
public:
    explicit LootTableDatabase(const std::vector<std::shared_ptr<LootTableData>>& rows) : Rows(rows) {}
    std::vector<std::shared_ptr<LootTableData>> Rows;
};

class ItemSlotFactory {
public:
    ItemSlotFactory(IAssetCache& assetCache, IconDatabase& iconDatabase, IconSlotHandler& iconSlotHandler)
        : assetCache_(assetCache), iconDatabase_(iconDatabase), iconSlotHandler_(iconSlotHandler) {}
    IAssetCache& assetCache_;
    IconDatabase& iconDatabase_;
    IconSlotHandler& iconSlotHandler_;
};

}  // namespace Framework::Items
