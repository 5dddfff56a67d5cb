/*
 * Declares a catalogue that is filled in its constructor and afterwards only queried through const
 * methods, apart from the static graphic set ids, which anyone can replace. Lookups report a miss
 * in different ways: a null pointer, false with an out value, an empty list or a shared null row,
 * so callers must check the form that fits. Results by shared pointer keep their row alive, while
 * those by reference or raw pointer depend on the database.
 */
#pragma once
// The read-only catalogue of equipment data built once from the "Core" sheet asset: base types,
// item tiers, level requirements, sets and their distribution, sockets, rarities and affix rows.
// Its random picks draw from the shared generator.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/rows/ItemRows.h"
#include "game/data/tables/GameEnums.h"
#include "host/math/Vector.h"

namespace Framework::Data {
class RSDAsset;
}

namespace Framework::Items {

using Data::ItemRarity;
using Data::ItemType;
using Data::SlotType;
using BaseRow = std::shared_ptr<BaseEquipmentData>;
using BaseRows = std::vector<BaseRow>;
using SetRow = std::shared_ptr<EquipmentSetData>;

class ItemDatabase {
public:
    // Throws std::invalid_argument for a set id or a socket slot that occurs twice.
    explicit ItemDatabase(const Data::RSDAsset& sheet);

    int MaxItemLevel() const { return _maxItemLevel; }
    int NumberOfTiers() const { return _numberOfTiers; }

    // Process-wide: readable without an instance.
    static std::string GetGraphicSetId(const std::string& setId);
    static void SetGraphicSetIds(const std::vector<EquipmentSetData>& sets);
    static void ClearGraphicSetIds();
    static Host::Color GetRarityColor(ItemRarity rarity);
    static ItemRarity GetNextRarity(ItemRarity rarity);

    bool TryGetSocketData(SlotType slot, std::shared_ptr<SocketData>& data) const;
    // Falls back to the first set when the id is unknown.
    SetRow GetSetById(const std::string& setId) const;
    std::vector<SetRow> GetSetsByTags(const std::vector<std::string>& tags) const;
    std::vector<SetRow> GetSetsByTier(int tier) const;
    bool TryGetRandomSet(int tier, SetRow& set) const;
    bool TryGetRandomSet(SetRow& set) const;
    bool TryGetRandomDistributedSet(int itemLevel, SetRow& set) const;
    // The rows whose level range includes the clamped item level; ranges may overlap, so there can
    // be several.
    std::vector<std::shared_ptr<SetDistributionData>> GetDistributeSetData(int itemLevel) const;
    const std::vector<SetRow>& Sets() const { return _sets; }

    // Logs an error for an unknown type and returns an empty list.
    const BaseRows& GetBaseEquipmentData(ItemType type) const;
    BaseRows GetBaseEquipmentData(ItemType type, const std::vector<std::string>& tags) const;
    BaseRows GetBaseEquipmentData(ItemType type, int itemLevel, const std::vector<std::string>& tags) const;
    BaseRows GetBaseEquipmentData(ItemType type, int itemLevel) const;
    BaseRows GetBaseEquipmentData(ItemType type, const std::string& typeName, int itemLevel) const;
    // The out row is BaseEquipmentData::NullValue() when there is none.
    bool TryGetBaseEquipmentData(ItemType type, const std::string& baseId, const BaseEquipmentData*& row) const;
    // Gives BaseEquipmentData::NullValue() when the type has no rows, so the reference can be read
    // either way.
    const BaseEquipmentData& GetRandomBaseEquipmentData(ItemType type) const;
    // Type-balanced: every type with a matching row is equally likely, whatever its row count.
    BaseRows GetBaseEquipmentData(int itemLevel, const std::vector<std::string>& tags) const;
    // The same pick, limited to the item types in EnumCollection::CurrentItemTypes().
    BaseRows GetBaseEquipmentDataFilterCurrentCharacter(int itemLevel, const std::vector<std::string>& tags) const;
    // Null when no row matches level and tags.
    BaseRow GetRandomBaseEquipmentData(int itemLevel, const std::vector<std::string>& tags) const;
    BaseRow GetRandomBaseEquipmentDataFilterCurrentCharacter(int itemLevel, const std::vector<std::string>& tags) const;
    BaseRows GetBaseEquipmentData(const std::vector<std::string>& tags) const;
    const BaseEquipmentData& GetRandomBaseEquipmentData(const std::vector<std::string>& tags) const;

    int LevelToTier(int level) const;
    bool TryGetItemTierData(int itemLevel, std::shared_ptr<TierData>& tier) const;
    // Takes the level as given and returns 1 when no tier covers it.
    int GetItemLevelRequirement(int itemLevel, SlotType slot) const;
    // Throws std::logic_error for a slot other than weapon, armour, ring or amulet once there is
    // at least one tier. Otherwise it returns true, with at least level 1 when the rows are in
    // order.
    bool TryGetItemMaxLevelBasedOnRequirementLevel(SlotType slot, int requirementLevel, int& itemLevel) const;
    std::shared_ptr<RarityData> GetRarityData(ItemRarity rarity) const;
    std::shared_ptr<AffixData> GetAffixData(const std::string& sheetName, const std::string& affixId) const;
    std::shared_ptr<AffixData> GetAffixData(const std::string& affixId) const;
    ItemType RandomAccessoryType() const;
    int RandomTier() const;

private:
    // A slot without a case of its own reads the costume requirement.
    static int RequirementOf(const TierData& tier, SlotType slot);
    BaseRows TypeBalancedPick(int itemLevel, const std::vector<std::string>& tags, bool currentCharacterOnly) const;
    // Returns true when a tier stopped the walk and false when all were passed; itemLevel is set
    // in both cases.
    bool ItemLevel(SlotType slot, int requirementLevel, int levelMargin, int& itemLevel) const;
    int Clamp(int level) const;

    // Kept by reference for the affix lookups, so the sheet asset must outlive the database.
    const Data::RSDAsset& _sheet;
    std::vector<std::pair<ItemType, BaseRows>> _baseLookup;  // types in first-seen order
    std::vector<std::shared_ptr<TierData>> _tiers;           // key = position + 1
    // The highest LevelMax of all tiers, and the upper limit for clamping and range checks.
    int _maxItemLevel = 0;
    int _numberOfTiers = 0;
    std::vector<SetRow> _sets;
    std::map<std::string, SetRow, std::less<>> _setLookup;
    std::vector<std::shared_ptr<SetDistributionData>> _distributions;
    std::map<SlotType, std::shared_ptr<SocketData>> _socketLookup;
    // Indexed by the numeric value of ItemRarity.
    std::vector<std::shared_ptr<RarityData>> _rarities;
};

}  // namespace Framework::Items
