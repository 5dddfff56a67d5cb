#pragma once
// Thin stand-ins for costumes and pets (the crafting, costume, pet and mastery module) with the
// names and operations the save records use. When the module lands, delete this file.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/features/items/ItemStandIns.h"
#include "host/log/Log.h"

namespace Framework {
struct CostumeData;
struct CostumeAffixData;
struct CostumeSystemSetting;
struct PetData;
struct PetRarityData;
struct PetAffixData;
struct ExpData;
class IconDatabase;
class PlayerData;
}  // namespace Framework

namespace Framework::Progression {

using Items::AffixPtr;
using Items::ItemPtr;

// An affix known only by its id and saved values, until costume and pet affixes have their rows.
class StoredAffix : public Items::BaseAffix {
public:
    StoredAffix(std::string id, std::vector<std::string> values) : BaseAffix(std::move(id), "", ""), values_(std::move(values)) {}
    std::vector<std::string> SerializedValues() const override { return values_; }
    AffixPtr Clone() const override { return std::make_shared<StoredAffix>(*this); }
    void OnLocalizing(Items::SystemLanguage) override {}

private:
    std::vector<std::string> values_;
};

// A costume or pet item of a set the item database may not know: a set row of that id alone.
inline ItemPtr CreateStandInItem(Data::ItemType type, Data::SlotType slot, const std::string& setId, const std::string& baseTypeId,
                                 Data::ItemRarity rarity, int itemLevel) {
    auto set = std::make_shared<EquipmentSetData>();
    set->Id = setId;
    return Items::EquipableItem::Create(type, slot, "", baseTypeId, std::move(set), "", "", itemLevel, 0, 1, rarity, {}, 0.f, 0.f,
                                        100, Data::CharacterType::None);
}

// The costume pieces one hero wears, and which slots are shown.
class CostumeHandler {
public:
    explicit CostumeHandler(Data::CharacterType hero = Data::CharacterType::None, Items::SetBonusManager* setBonusManager = nullptr,
                            Attributes::IStatGroup* statGroup = nullptr)
        : Hero(hero), setBonusManager_(setBonusManager), stats_(statGroup) {}
    CostumeHandler(const CostumeHandler&) = delete;  // the handler is its affixes' source by address
    CostumeHandler& operator=(const CostumeHandler&) = delete;
    void RemoveAllAffixes() {
        for (const auto& item : Items) item->OnUnequip();
    }
    void ApplyAllAffixes() {
        if (!stats_) return;
        for (const auto& item : Items) item->OnEquip(*stats_);
    }
    void UpdateSetBonuses() { (void)setBonusManager_; }
    Data::CharacterType Hero;
    std::vector<ItemPtr> Items;
    std::map<Data::SlotType, bool> Active;

    void Equip(ItemPtr item) {
        item->IsEquipped = true;
        item->CurrentEquippedCharacter = Hero;
        std::erase_if(Items, [&](const ItemPtr& i) { return i->Slot == item->Slot; });
        Active.try_emplace(item->Slot, true);
        Items.push_back(std::move(item));
    }
    void UnequipAll() {
        for (auto& i : Items) i->IsEquipped = false;
        Items.clear();
    }
    bool IsCostumeActive(Data::SlotType slot) const {
        auto it = Active.find(slot);
        return it != Active.end() && it->second;
    }
    void SetActiveCostume(Data::SlotType slot, bool on) {
        auto it = Active.find(slot);
        if (it == Active.end()) {
            Host::Log::Error("Cannot find costume of slot " + std::to_string(static_cast<int>(slot)));
            return;
        }
        it->second = on;
    }

private:
    Items::SetBonusManager* setBonusManager_;
    Attributes::IStatGroup* stats_;
};

struct CostumeData {
    std::string SetId;
    Data::SlotType Slot = Data::SlotType::CostumeWeapon;
    Data::ItemType ItemType = Data::ItemType::GreatSword;
    std::string Id;
    Data::ItemRarity Rarity = Data::ItemRarity::Normal;
    std::vector<int> TierRatio;  // the weight of tier 1, 2, 3...; empty: none
};
struct CostumeAffixData {
    std::string Id;
};

class CostumeDatabase {
public:
    CostumeDatabase() = default;
    // The three row lists of the "Core" asset (CraftingStandIns.cpp).
    CostumeDatabase(const std::vector<std::shared_ptr<Framework::CostumeData>>& costumes,
                    const std::vector<std::shared_ptr<Framework::CostumeAffixData>>& affixes,
                    const std::vector<std::shared_ptr<Framework::CostumeSystemSetting>>& settings);
    std::vector<std::shared_ptr<Framework::CostumeSystemSetting>> Settings;
    std::vector<CostumeData> Costumes;
    std::vector<CostumeAffixData> Affixes;
    const CostumeData* GetCostumeData(const std::string& id) const {
        for (const auto& c : Costumes)
            if (c.Id == id) return &c;
        return nullptr;
    }
    const CostumeData* GetCostumeData(const std::string& setId, Data::SlotType slot, Data::ItemType type) const {
        for (const auto& c : Costumes)
            if (c.SetId == setId && c.Slot == slot && c.ItemType == type) return &c;
        return nullptr;
    }
    bool FindCostumeAffixData(const std::string& id, CostumeAffixData& out) const {
        for (const auto& a : Affixes)
            if (a.Id == id) {
                out = a;
                return true;
            }
        return false;
    }
};

class CostumeFactory {
public:
    CostumeFactory() = default;
    CostumeFactory(Items::ItemDatabase& itemDatabase, CostumeDatabase& costumeDatabase, Items::AffixFactory& affixFactory)
        : itemDatabase_(&itemDatabase), costumeDatabase_(&costumeDatabase), affixFactory_(&affixFactory) {}
    Items::ItemDatabase* itemDatabase_ = nullptr;
    CostumeDatabase* costumeDatabase_ = nullptr;
    Items::AffixFactory* affixFactory_ = nullptr;
    ItemPtr CreateCostumeItem(const CostumeData& costume, const BaseEquipmentData& base, int tier) const {
        auto item = CreateStandInItem(costume.ItemType, costume.Slot, costume.SetId, base.Id, Data::ItemRarity::Normal, 1);
        item->ItemTier = tier;
        item->AddPrimaryAffix(std::make_shared<StoredAffix>("RolledCostumeAffix", std::vector<std::string>{}));
        return item;
    }
    // A costume of the tier; its affix rolled when asked.
    ItemPtr CreateCostumeItem(const CostumeData& costume, int tier, bool rollAffix) const {
        auto item = CreateStandInItem(costume.ItemType, costume.Slot, costume.SetId, costume.Id, costume.Rarity, 1);
        item->ItemTier = tier;
        if (rollAffix) item->AddPrimaryAffix(std::make_shared<StoredAffix>("RolledCostumeAffix", std::vector<std::string>{}));
        return item;
    }
    // A costume built from an authored template.
    ItemPtr CreateCostumeItem(const Items::EquipableItemObjectData& data) const {
        auto item = CreateStandInItem(data.itemType, Data::EnumCollection::ToCostumeSlotType(data.itemType), data.setId, data.name,
                                      data.rarity, data.itemLevel);
        item->ItemTier = data.tierLevel;
        return item;
    }
    void AddCostumePrimaryAffixToItem(Items::EquipableItem& item, const CostumeAffixData& affix) const {
        item.AddPrimaryAffix(std::make_shared<StoredAffix>(affix.Id, std::vector<std::string>{}));
    }
    void RefreshCostumeInfo(Items::EquipableItem& item) const { (void)item; }
    void ReRollCostumeAffix(Items::EquipableItem& item) const { (void)item; }
};

struct PetData {
    std::string Id, Name;
    int Gem = 0;
    std::string PrefabPath;
    float BaseDamage = 0, DamagePerLevel = 0;
};

struct PetRarityData {
    Data::ItemRarity Rarity = Data::ItemRarity::Normal;
    float AtkCooldown = 0;
};

class PetDatabase {
public:
    PetDatabase() = default;
    // Empty pet, rarity and affix tables over the pet experience rows.
    explicit PetDatabase(const std::vector<std::shared_ptr<ExpData>>& expRows) : ExpRows(expRows) {}
    std::vector<std::shared_ptr<ExpData>> ExpRows;
    std::vector<std::shared_ptr<Framework::PetAffixData>> AffixRows;
    void AddPetData(const Framework::PetData& row);
    void AddPetRarity(Data::ItemRarity rarity, const Framework::PetRarityData& row);
    void AddPetAffixData(std::shared_ptr<Framework::PetAffixData> row) { AffixRows.push_back(std::move(row)); }
    std::vector<PetData> Pets;
    std::vector<PetRarityData> Rarities;
    bool TryGetPetData(const std::string& id, PetData& out) const {
        for (const auto& p : Pets)
            if (p.Id == id) {
                out = p;
                return true;
            }
        return false;
    }
    const PetRarityData* GetPetRarityData(Data::ItemRarity rarity) const {
        for (const auto& r : Rarities)
            if (r.Rarity == rarity) return &r;
        return nullptr;
    }
};

class PetRuntime {
public:
    std::string Id, PrefabPath;
    Data::ItemRarity Rarity = Data::ItemRarity::Normal;
    ItemPtr Item;
    int CurrentLevel = 1;
    float CurrentExp = 0;
    PetData Row;
    float GetDamageByLevel(int level) const { return Row.BaseDamage + Row.DamagePerLevel * static_cast<float>(level - 1); }
};
using PetPtr = std::shared_ptr<PetRuntime>;

class PetFactory;

class PetManager {
public:
    explicit PetManager(const PetDatabase& database) : database_(database) {}
    PetManager(const PetDatabase& database, PetFactory& petFactory, IconDatabase& iconDatabase, PlayerData& playerData)
        : database_(database), petFactory_(&petFactory), iconDatabase_(&iconDatabase), playerData_(&playerData) {}
    // Takes the pets' modifiers off the stats and puts every owned pet's stat affixes back: the
    // equipped pet's at full value, the others' at 0.3.
    void RefreshPetModifierToPlayer(Attributes::IStatGroup& playerStats);
    PetPtr CurrentEquipPet;
    std::vector<PetPtr> Pets;
    void Clear() {
        Pets.clear();
        CurrentEquipPet.reset();
    }
    // None for an id the pet database does not hold.
    PetPtr CreatePet(const std::string& id, Data::ItemRarity rarity, float exp, ItemPtr item) const {
        PetData row;
        if (!database_.TryGetPetData(id, row)) return nullptr;
        auto pet = std::make_shared<PetRuntime>();
        pet->Id = id;
        pet->PrefabPath = row.PrefabPath;
        pet->Rarity = rarity;
        pet->CurrentExp = exp;
        pet->Item = std::move(item);
        pet->Row = std::move(row);
        return pet;
    }
    void LoadPet(const std::string& id, Data::ItemRarity rarity, float exp, ItemPtr item) {
        if (auto pet = CreatePet(id, rarity, exp, std::move(item))) Pets.push_back(std::move(pet));
    }
    bool TryFindPetRuntime(const std::string& id, PetPtr& out) const {
        for (const auto& p : Pets)
            if (p->Id == id) {
                out = p;
                return true;
            }
        return false;
    }

private:
    const PetDatabase& database_;

public:
    PetFactory* petFactory_ = nullptr;
    IconDatabase* iconDatabase_ = nullptr;
    PlayerData* playerData_ = nullptr;
};

// A pet brought into battle, as the loadout carries it.
struct PetGameplayData {
    PetGameplayData(std::string id, std::string assetPath, float baseDamage, float attackTime, bool isEquipped, ItemPtr item)
        : Id(std::move(id)), PrefabPath(std::move(assetPath)), BaseDamage(baseDamage), AttackTime(attackTime),
          IsEquipped(isEquipped), PetItem(std::move(item)) {}
    std::string Id, PrefabPath;
    float BaseDamage, AttackTime;
    bool IsEquipped;
    ItemPtr PetItem;
};

class PetFactory {
public:
    PetFactory() = default;
    PetFactory(PetDatabase& petDatabase, Items::ItemDatabase& itemDatabase, Items::AffixFactory& affixFactory)
        : petDatabase_(&petDatabase), itemDatabase_(&itemDatabase), affixFactory_(&affixFactory) {}
    PetDatabase* petDatabase_ = nullptr;
    Items::ItemDatabase* itemDatabase_ = nullptr;
    Items::AffixFactory* affixFactory_ = nullptr;
    ItemPtr LoadPetEquipment(const PetData& pet, Data::ItemType type, Data::ItemRarity rarity, int itemLevel,
                             std::string setId, std::string baseTypeId, int enhanceLevel, float originalBaseStat,
                             float baseStat, const std::vector<Items::AffixSaveData>& hidden,
                             const std::vector<Items::AffixSaveData>& primary) const {
        (void)pet;
        // A pet's item has the pet slot whatever its type (the item factory maps only gear types).
        auto item = CreateStandInItem(type, Data::SlotType::Pet, setId, baseTypeId, rarity, itemLevel);
        item->OriginalBaseStat = originalBaseStat;
        item->EnhanceToLevel(enhanceLevel);
        item->SetBaseStat(Items::StatAffix::Create("base", "", "", "", Items::ModType::Flat, baseStat));
        for (const auto& a : hidden) item->AddHiddenAffix(std::make_shared<StoredAffix>(a.Id, a.SerializedValues));
        for (const auto& a : primary) item->AddPrimaryAffix(std::make_shared<StoredAffix>(a.Id, a.SerializedValues));
        return item;
    }
};

}  // namespace Framework::Progression
