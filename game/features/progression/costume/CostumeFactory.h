#pragma once
// Turns costume rows into costume items and keeps their numbers derived: at enhance level L the
// base stat is b x (1 + BaseAffixIncrementPerLevel x L) and each primary affix BaseValue +
// GainPerLevel x L, whatever creation rolled. Only the choice of affixes and the tier are random,
// so a save keeps those and a refresh rebuilds the rest.

#include <string>
#include <vector>

#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/progression/costume/CostumeDatabase.h"

namespace Framework::Progression {

class CostumeFactory {
public:
    static constexpr int kMaxEnhanceLevel = 30;

    // Without tables: makes nothing (the bare hub's).
    CostumeFactory() = default;
    CostumeFactory(Items::ItemDatabase& itemDatabase, CostumeDatabase& costumeDatabase, Items::AffixFactory& affixFactory)
        : _itemDatabase(&itemDatabase), _costumeDatabase(&costumeDatabase), _affixFactory(&affixFactory) {}

    // A random tier 1..3, affixes rolled.
    Items::ItemPtr CreateCostumeItem(const CostumeData& costumeData) const;
    // Null, logged, when the costume has no base row of its rarity and tier.
    Items::ItemPtr CreateCostumeItem(const CostumeData& costumeData, int tier, bool rollAffix) const;
    // Null, logged, for a set without that piece.
    Items::ItemPtr CreateCostumeItem(const std::string& setId, Data::SlotType slotType, Data::ItemType itemType) const;
    // From an authored description: its set, type and tier; its own affix lists are not used.
    Items::ItemPtr CreateCostumeItem(const Items::EquipableItemObjectData& data) const;
    // The bare item of the base row: no affixes, no refresh (the save loader adds the saved ones).
    Items::ItemPtr CreateCostumeItem(const CostumeData& costumeData, const BaseEquipmentData& baseEquipmentData, int tier) const;

    // New primary affixes from the rows AvailableRollAffixes gives, the old ones gone.
    void ReRollCostumeAffix(Items::EquipableItem& item) const;
    void AddCostumePrimaryAffixToItem(Items::EquipableItem& item, const CostumeAffixData& affixData) const;
    // One level up to the maximum, then a refresh.
    void EnhanceCostume(Items::EquipableItem& item) const;
    void RefreshCostumeInfo(Items::EquipableItem& item) const;
    bool TryRefreshCostumeItemBaseStat(Items::EquipableItem& item) const;
    void RefreshCostumeAffixStat(Items::EquipableItem& item) const;
    // A rolled base stat from the row (the refresh then sets its value).
    void SetBaseStat(Items::EquipableItem& item, const BaseEquipmentData& baseEquipmentData) const;
    // Chest, Helm, Gloves, Boots, then the GreatSword, Bow, Hammer, Orb and Fighter pieces; null
    // for a piece the set lacks.
    std::vector<Items::ItemPtr> CreateFullSetCostume(const std::string& setId) const;

private:
    // The base rows tagged "Costume", the rarity and "Tier" + tier.
    Items::BaseRows CostumeBaseRows(Data::ItemType itemType, Data::ItemRarity rarity, int tier) const;

    Items::ItemDatabase* _itemDatabase = nullptr;
    CostumeDatabase* _costumeDatabase = nullptr;
    Items::AffixFactory* _affixFactory = nullptr;
};

}  // namespace Framework::Progression
