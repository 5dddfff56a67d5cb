#pragma once
// The costume tables and the numbers of the costume system: costume rows, costume affix rows by id
// and by item type, level requirements, feeding experience and gold, reforge and sale prices, and
// the chest rolls over a list of costumes. Built once at start from three "Core" sheets.

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/data/rows/CostumeRows.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/Loot.h"

namespace Framework::Progression {

using CostumeRow = std::shared_ptr<Framework::CostumeData>;
using CostumeAffixRow = std::shared_ptr<Framework::CostumeAffixData>;

class CostumeDatabase {
public:
    struct EatExpEntry {
        Data::ItemRarity Rarity = Data::ItemRarity::Normal;
        int Tier = 0, Exp = 0, Gold = 0;
    };
    struct SellPriceEntry {
        Data::ItemRarity Rarity = Data::ItemRarity::Normal;
        int Tier = 0, Price = 0;
    };

    // Without tables: no costumes, every lookup empty (the bare hub's).
    CostumeDatabase() = default;
    // A settings row that is short or names no rarity, or a second reforge row of one rarity,
    // throws std::invalid_argument naming the row: the game must not start on such data.
    CostumeDatabase(const std::vector<CostumeRow>& costumes, const std::vector<CostumeAffixRow>& affixes,
                    const std::vector<std::shared_ptr<Framework::CostumeSystemSetting>>& settings);

    const std::vector<CostumeRow>& CostumeList() const { return _costumes; }
    float BaseAffixIncrementPerLevel() const { return _baseAffixIncrementPerLevel; }

    const CostumeData* GetCostumeData(const std::string& setId, Data::SlotType slot, Data::ItemType itemType) const;
    const CostumeData* GetCostumeData(const std::string& id) const;
    // A missing id logs "Failed to find costume Affix from " and the id.
    bool FindCostumeAffixData(const std::string& id, const CostumeAffixData*& affixData) const;
    // Distinct rows of the item type's list (the "Weapon" list for every weapon type), in random
    // order: 2 for Rare, 3 for Legendary, none otherwise. A type without a list rolls none (logged once).
    std::vector<const CostumeAffixData*> AvailableRollAffixes(Data::ItemType itemType, Data::ItemRarity rarity) const;

    // The sale price of the rarity and tier grown by 5 % a level, truncated; 0 without an entry.
    int GetCostumePrice(Data::ItemRarity rarity, int tier, int level) const;
    // The gems of a costume reforge; -1 for a rarity without a price (logged once): the reforge
    // is refused then, never given away.
    int GetReforgeCost(Data::ItemRarity rarity) const;
    // The experience an enhance level needs: 0 below 1, the last entry from the list's length on.
    int GetCostumeLevelExpRequirements(Data::ItemRarity rarity, int level) const;
    // The bonus of a fed costume's first `level` enhance levels (past the list: the entries there are, logged once).
    int GetBonusExpFromLevel(int level) const;
    // (exp, gold) of feeding the costumes.
    std::pair<int, int> GetExpFromCostumeItem(std::span<const Items::ItemPtr> items) const;
    // The largest int for both without an entry.
    std::pair<int, int> GetCostumeEatExpAndGold(Data::ItemRarity rarity, int tier) const;

    // The skin of a set's piece; "Set0/" and the type's skin slot when the set has none.
    std::string GetGraphicSkinPath(const std::string& setId, Data::ItemType itemType) const;
    static std::string DefaultGraphicSkinPath(Data::ItemType itemType);

    // A chest's `total` costume loots spread over the costumes' (id, tier) weights. The weights of
    // the last list given are kept while the same list comes again.
    std::vector<LootPtr> RollCostume(const std::vector<const CostumeData*>& costumes, int total, float clusterNumber) const;
    // One costume of the rarity among those with tier weights, its tier by them; null when none.
    LootPtr RollCostume(const std::vector<const CostumeData*>& costumes, Data::ItemRarity rarity) const;
    // The next chest roll builds its weights afresh.
    void ForgetRollWeights() const { _rollKey.clear(); }

    const std::map<Data::ItemRarity, std::vector<int>>& CostumeLevelRequirements() const { return _levelRequirements; }
    const std::vector<int>& ExtraExpCompensionForEatCostumeLevel() const { return _extraExp; }
    const std::vector<EatExpEntry>& CostumeEatExp() const { return _eatExp; }
    const std::vector<SellPriceEntry>& CostumeSellPrice() const { return _sellPrice; }

private:
    struct RollKey {
        const CostumeData* Costume = nullptr;
        int Tier = 0;
    };
    void ReadSetting(const Framework::CostumeSystemSetting& row, std::size_t index);
    void LogOnce(const std::string& key, const std::string& text) const;

    std::vector<CostumeRow> _costumes;
    std::map<std::string, CostumeAffixRow, std::less<>> _affixById;
    std::map<std::string, std::vector<const CostumeAffixData*>, std::less<>> _affixByItemType;
    std::map<Data::ItemRarity, std::vector<int>> _levelRequirements;
    std::vector<int> _extraExp;
    std::vector<EatExpEntry> _eatExp;
    std::map<Data::ItemRarity, int> _reforgeCost;
    float _baseAffixIncrementPerLevel = 0.f;
    std::vector<SellPriceEntry> _sellPrice;
    std::map<std::string, std::string, std::less<>> _skinPaths;  // set id + item type name

    mutable std::vector<const CostumeData*> _rollKey;
    mutable std::vector<std::pair<RollKey, int>> _rollWeights;
    mutable std::set<std::string, std::less<>> _logged;
};

}  // namespace Framework::Progression
