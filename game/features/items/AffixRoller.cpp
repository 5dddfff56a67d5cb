/*
 * Sorts the spawnable rows of one pool into three indexes, by item level, rarity and tag, and
 * answers each query by intersecting them. The constructor also writes a group id into each row it
 * indexes, so the creators must be in the factory before a pool is built; a row without a creator
 * gets an empty id. The tag queries share Query, which walks the tag lists and checks the other
 * two indexes, while GetAvailableAffixes starts from the level list and ignores tags.
 */
#include "game/features/items/AffixRoller.h"

#include <algorithm>

#include "framework/util/EnumNames.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Items {

namespace {
bool Contains(const AffixRows& rows, const AffixData* row) {
    return std::any_of(rows.begin(), rows.end(), [&](const AffixRow& r) { return r.get() == row; });
}
}  // namespace

AffixRoller::AffixRoller(int maxItemLevel, const AffixRows& affixDataCollection, const AffixFactory& affixFactory)
    : _affixs(affixDataCollection) {
    for (const AffixRow& row : affixDataCollection) {
        if (!row->Spawnable) continue;
        row->AffixGroupId = affixFactory.GetAffixGroupId(*row);
        // An end below the start means no upper limit of its own: start 5, end 0 and maxItemLevel
        // 50 file the row under levels 5 to 50.
        const int last = row->EndItemLvl < row->StartItemLvl ? maxItemLevel : row->EndItemLvl;
        for (int level = row->StartItemLvl; level <= last; ++level) _itemLevelAffixes[level].push_back(row);
        for (ItemRarity rarity : row->Rarities) _rarityAffixes[rarity].push_back(row);
        for (const std::string& tag : row->ItemTags) _taggedAffixes[tag].push_back(row);
    }
}

bool AffixRoller::TryGetAffixData(const std::string& id, AffixRow& row) const {
    // Searches the whole pool and not the indexes, so rows that cannot spawn are found too.
    for (const AffixRow& r : _affixs)
        if (r->Id == id) {
            row = r;
            return true;
        }
    row = nullptr;
    return false;
}

AffixRows AffixRoller::GetAvailableAffixes(int itemLvl, ItemRarity rarity) const {
    const auto level = _itemLevelAffixes.find(itemLvl);
    const auto rare = _rarityAffixes.find(rarity);
    // An unindexed level or rarity is logged here; the tag queries return an empty list silently.
    if (level == _itemLevelAffixes.end()) {
        Host::Log::Error("Affixes does not have Tier " + std::to_string(itemLvl));
        return {};
    }
    if (rare == _rarityAffixes.end()) {
        Host::Log::Error("Affixes does not have Rarity " + Tallowpine::Util::EnumToString(rarity));
        return {};
    }
    AffixRows out;
    for (const AffixRow& row : level->second)
        if (Contains(rare->second, row.get()) && !Contains(out, row.get())) out.push_back(row);
    return out;
}

AffixRows AffixRoller::Query(int level, ItemRarity rarity, const std::vector<std::string>& tags,
                             const std::vector<AffixPtr>* existing) const {
    const auto levelRows = _itemLevelAffixes.find(level);
    const auto rarityRows = _rarityAffixes.find(rarity);
    if (levelRows == _itemLevelAffixes.end() || rarityRows == _rarityAffixes.end()) return {};
    AffixRows out;
    for (const std::string& tag : tags) {
        const auto tagged = _taggedAffixes.find(tag);
        if (tagged == _taggedAffixes.end()) continue;
        for (const AffixRow& row : tagged->second) {
            // Excludes by row id, not by group: another row of the same group can still be
            // offered.
            if (existing && std::any_of(existing->begin(), existing->end(), [&](const AffixPtr& a) { return a->Id == row->Id; }))
                continue;
            // A row tagged both "sword" and "melee" turns up twice when both tags are asked for,
            // but is listed once.
            if (Contains(out, row.get())) continue;
            if (Contains(levelRows->second, row.get()) && Contains(rarityRows->second, row.get())) out.push_back(row);
        }
    }
    return out;
}

AffixRows AffixRoller::GetAvailableAffixesSameTier(int itemLvl, ItemRarity rarity, const std::vector<std::string>& tags) const {
    return Query(itemLvl, rarity, tags, nullptr);
}

AffixRows AffixRoller::GetAvailableAffixesAllTiers(int itemLvl, ItemRarity rarity, const std::vector<std::string>& tags) const {
    if (!_itemLevelAffixes.contains(itemLvl) || !_rarityAffixes.contains(rarity)) return {};
    // The upper bound is exclusive, hence the + 1: itemLvl 10 draws 1 to 10. The drawn level may
    // have no rows, and Query then returns an empty list.
    const int level = Host::Random::Range(1, itemLvl + 1);
    return Query(level, rarity, tags, nullptr);
}

AffixRows AffixRoller::GetOtherAvailableAffixes(int itemLvl, ItemRarity rarity, const std::vector<std::string>& tags,
                                                const std::vector<AffixPtr>& existingAffixes) const {
    return Query(itemLvl, rarity, tags, &existingAffixes);
}

}  // namespace Framework::Items
