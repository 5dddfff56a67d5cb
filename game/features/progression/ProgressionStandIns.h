#pragma once
// Thin stand-ins for costumes (the crafting and costume module) with the names and operations the
// save records use; pets are real (Pets.h). When the module lands, delete this file.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/features/items/ItemStandIns.h"
#include "game/features/progression/Pets.h"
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
    std::string SkinPath;
};
struct CostumeAffixData {
    std::string Id;
    std::string ItemType;  // the item type name whose costumes roll it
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
    // SetId followed by the ItemType name -> SkinPath.
    std::map<std::string, std::string, std::less<>> SkinPaths;
    // The skin of a costume set for an item type; "Set0/" and the type's skin slot when unknown.
    std::string GetSkinPath(const std::string& setId, Data::ItemType type) const;
    // The gem price of a reforge; std::out_of_range for a rarity without a "ReforgeCost" row.
    int GetReforgeCost(Data::ItemRarity rarity) const;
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
    // The chests' costume rolls (stand-ins, ChestLoots.cpp): `amount` costume loots spread evenly
    // over the candidates with the cluster range; one costume loot of the rarity among those with
    // tier weights, or none.
    std::vector<LootPtr> RollCostume(const std::vector<const CostumeData*>& candidates, int amount, float clusterNumber) const;
    LootPtr RollCostume(const std::vector<const CostumeData*>& candidates, Data::ItemRarity rarity) const;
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
    // A fresh primary affix for each costume affix row of the item's type, the old ones gone.
    void ReRollCostumeAffix(Items::EquipableItem& item) const;
};

}  // namespace Framework::Progression
