#pragma once
// One affix pool: the rows of one affix sheet, and which of them an item may get by item level,
// rarity and tags. Rows are compared by identity; every query returns a new list.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/rows/ItemRows.h"
#include "game/features/items/Affixes.h"

namespace Framework::Items {

using AffixRow = std::shared_ptr<AffixData>;
using AffixRows = std::vector<AffixRow>;

class AffixRoller {
public:
    AffixRoller(int maxItemLevel, const AffixRows& affixDataCollection, const AffixFactory& affixFactory);

    const AffixRows& Affixes() const { return _affixs; }
    bool TryGetAffixData(const std::string& id, AffixRow& row) const;
    AffixRows GetAvailableAffixes(int itemLvl, ItemRarity rarity) const;
    AffixRows GetAvailableAffixesSameTier(int itemLvl, ItemRarity rarity, const std::vector<std::string>& tags) const;
    // Looks at one level drawn from 1 to itemLvl (one draw, always).
    AffixRows GetAvailableAffixesAllTiers(int itemLvl, ItemRarity rarity, const std::vector<std::string>& tags) const;
    AffixRows GetOtherAvailableAffixes(int itemLvl, ItemRarity rarity, const std::vector<std::string>& tags,
                                       const std::vector<AffixPtr>& existingAffixes) const;

private:
    AffixRows Query(int level, ItemRarity rarity, const std::vector<std::string>& tags,
                    const std::vector<AffixPtr>* existing) const;

    std::map<int, AffixRows> _itemLevelAffixes;
    std::map<ItemRarity, AffixRows> _rarityAffixes;
    std::unordered_map<std::string, AffixRows> _taggedAffixes;
    AffixRows _affixs;
};

}  // namespace Framework::Items
