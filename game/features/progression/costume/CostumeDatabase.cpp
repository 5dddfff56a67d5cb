/*
 * Turns three row lists into lookup tables once, in the constructor, and then answers costume
 * questions from them. Costume and affix rows are indexed first; each settings row then goes
 * through ReadSetting, where its TypeId picks the table it feeds and a malformed row stops
 * construction with an exception. Lookups hand out raw pointers into rows the tables hold, and a
 * missing entry gives a fallback value instead of a throw. Chest rolls and one-time logging write
 * mutable members from const methods, so const here does not mean free of side effects, and
 * concurrent callers would share that state.
 */
#include "game/features/progression/costume/CostumeDatabase.h"

#include <algorithm>
#include <stdexcept>

#include "framework/util/EnumNames.h"
#include "framework/util/MathUtils.h"
#include "framework/util/SpotifyRandom.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Affixes.h"
#include "game/features/progression/ProgressionLoots.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Progression {

namespace CostumeDatabaseRows {

// Prefix of the refusal messages, so a bad row can be found by its position, type and string
// value.
std::string Describe(const Framework::CostumeSystemSetting& row, std::size_t index) {
    return "CostumeSystemSetting row " + std::to_string(index) + " (" + row.TypeId + " " + row.StringValue + ")";
}

// The list's first `count` values, or the row is refused.
const Data::List<int>& Needs(const Framework::CostumeSystemSetting& row, std::size_t index, std::size_t count) {
    // Only a minimum: a longer list passes and its extra values are ignored. The returned
    // reference points into the row, so it is good only while the row lives.
    if (row.ListIntValue.size() < count)
        throw std::invalid_argument(Describe(row, index) + ": needs " + std::to_string(count) + " values");
    return row.ListIntValue;
}

Data::ItemRarity RarityOf(const Framework::CostumeSystemSetting& row, std::size_t index) {
    if (const auto rarity = Tallowpine::Util::EnumParse<Data::ItemRarity>(row.StringValue, false)) return *rarity;
    throw std::invalid_argument(Describe(row, index) + ": names no rarity");
}

// Values are start, step and count, so {100, 50, 4} appends 100, 150, 200, 250. A count of zero or
// less appends nothing. Because it appends, several rows can describe one curve in segments, and
// their order in the sheet is the order of the levels.
void AppendSteps(std::vector<int>& into, const Data::List<int>& values) {
    for (int i = 0; i < values[2]; ++i) into.push_back(values[0] + values[1] * i);
}

}  // namespace CostumeDatabaseRows

CostumeDatabase::CostumeDatabase(const std::vector<CostumeRow>& costumes, const std::vector<CostumeAffixRow>& affixes,
                                 const std::vector<std::shared_ptr<Framework::CostumeSystemSetting>>& settings) {
    for (const auto& row : costumes) {
        if (!row) continue;
        _costumes.push_back(row);
        // The key joins set id and type name, and GetGraphicSkinPath must build it the same way.
        // With two rows of one set and type, the first path stays.
        _skinPaths.try_emplace(row->SetId + Tallowpine::Util::EnumToString(row->ItemType), row->SkinPath);
    }
    for (const auto& row : affixes) {
        if (!row) continue;
        if (!_affixById.try_emplace(row->Id, row).second) Host::Log::Warning("Costume affix " + row->Id + " appears twice; the first row stays");
        _affixByItemType[row->ItemType].push_back(row.get());
    }
    // The index counts skipped rows too, so the one in an error message is the zero-based position
    // in the list as given.
    for (std::size_t i = 0; i < settings.size(); ++i)
        if (settings[i] && !settings[i]->TypeId.empty()) ReadSetting(*settings[i], i);
}

// Dispatches on TypeId; a type without a branch here is ignored without a message. StringValue
// holds a rarity name in some types and a number in BaseAffixPercentIncreasePerLevel, while the
// feeding bonus does not read it.
void CostumeDatabase::ReadSetting(const Framework::CostumeSystemSetting& row, std::size_t index) {
    using namespace CostumeDatabaseRows;
    const std::string& type = row.TypeId;
    if (type == "CostumeLevelRequirement") {
        const auto& v = Needs(row, index, 3);
        AppendSteps(_levelRequirements[RarityOf(row, index)], v);
    } else if (type == "CostumeExtraEatExpBasedOnLevel") {
        AppendSteps(_extraExp, Needs(row, index, 3));
    } else if (type == "CostumeEatExp") {
        const auto& v = Needs(row, index, 3);
        // The values are tier, experience and gold, in that order. Repeated rarity and tier pairs
        // are not refused; the lookups take the first.
        _eatExp.push_back({RarityOf(row, index), v[0], v[1], v[2]});
    } else if (type == "ReforgeCost") {
        const auto& v = Needs(row, index, 1);
        // try_emplace leaves the first price in place and reports the clash, which is how a second
        // row is noticed.
        if (!_reforgeCost.try_emplace(RarityOf(row, index), v[0]).second)
            throw std::invalid_argument(Describe(row, index) + ": a second reforge price of the rarity");
    } else if (type == "BaseAffixPercentIncreasePerLevel") {
        if (!Items::TryParseInvariantFloat(row.StringValue, _baseAffixIncrementPerLevel))
            throw std::invalid_argument(Describe(row, index) + ": no number");
    } else if (type == "CostumeSellPrice") {
        const auto& v = Needs(row, index, 3);
        const Data::ItemRarity rarity = RarityOf(row, index);
        // One row carries the prices of tiers 1 to 3: {100, 250, 600} becomes tier 1 at 100, tier
        // 2 at 250 and tier 3 at 600.
        for (int tier = 1; tier <= 3; ++tier) _sellPrice.push_back({rarity, tier, v[static_cast<std::size_t>(tier - 1)]});
    }
}

void CostumeDatabase::LogOnce(const std::string& key, const std::string& text) const {
    // insert reports whether the key is new, so a repeat is silent for the life of this object.
    // Callers put a word such as "reforge " before the name to keep kinds of message apart.
    if (_logged.insert(key).second) Host::Log::Error(text);
}

const CostumeData* CostumeDatabase::GetCostumeData(const std::string& setId, Data::SlotType slot, Data::ItemType itemType) const {
    // A linear scan in sheet order, so the first match wins when rows repeat. The pointer stays
    // owned by _costumes; callers must not delete it.
    for (const auto& row : _costumes)
        if (row->SetId == setId && row->Slot == slot && row->ItemType == itemType) return row.get();
    return nullptr;
}

const CostumeData* CostumeDatabase::GetCostumeData(const std::string& id) const {
    for (const auto& row : _costumes)
        if (row->Id == id) return row.get();
    return nullptr;
}

bool CostumeDatabase::FindCostumeAffixData(const std::string& id, const CostumeAffixData*& affixData) const {
    const auto it = _affixById.find(id);
    // The out parameter is written on a miss too, as null, so a stale pointer from an earlier call
    // cannot survive.
    affixData = it == _affixById.end() ? nullptr : it->second.get();
    if (!affixData) Host::Log::Warning("Failed to find costume Affix from " + id);
    return affixData != nullptr;
}

std::vector<const CostumeAffixData*> CostumeDatabase::AvailableRollAffixes(Data::ItemType itemType, Data::ItemRarity rarity) const {
    std::size_t count = 0;
    if (rarity == Data::ItemRarity::Rare) count = 2;
    else if (rarity == Data::ItemRarity::Legendary) count = 3;
    // Leaves before the list lookup, so a rarity that rolls nothing never logs a missing list.
    if (count == 0) return {};
    const std::string listName =
        Data::EnumCollection::IsWeaponType(itemType) ? std::string("Weapon") : Tallowpine::Util::EnumToString(itemType);
    const auto list = _affixByItemType.find(listName);
    if (list == _affixByItemType.end()) {
        LogOnce("affixes " + listName, "No costume affix list for item type " + listName + "; the costume rolls no affixes");
        return {};
    }
    // A random key per row, then the rows by key: a uniform choice of distinct rows.
    std::vector<std::pair<float, const CostumeAffixData*>> keyed;
    keyed.reserve(list->second.size());
    for (const CostumeAffixData* row : list->second) keyed.emplace_back(Host::Random::value(), row);
    // Keys 0.8, 0.1 and 0.5 for rows A, B and C give the order B, C, A; a Rare item takes B and C.
    // A list shorter than the count yields all its rows.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const CostumeAffixData*> out;
    for (std::size_t i = 0; i < keyed.size() && i < count; ++i) out.push_back(keyed[i].second);
    return out;
}

int CostumeDatabase::GetCostumePrice(Data::ItemRarity rarity, int tier, int level) const {
    for (const SellPriceEntry& entry : _sellPrice)
        if (entry.Rarity == rarity && entry.Tier == tier)
            return static_cast<int>(static_cast<float>(entry.Price) * (1.f + 0.05f * static_cast<float>(level)));
    return 0;
}

int CostumeDatabase::GetReforgeCost(Data::ItemRarity rarity) const {
    if (const auto it = _reforgeCost.find(rarity); it != _reforgeCost.end()) return it->second;
    const std::string name = Tallowpine::Util::EnumToString(rarity);
    LogOnce("reforge " + name, "No costume reforge price for rarity " + name + "; the reforge is refused");
    // Negative, so that a price of 0 in the sheet stays distinct from no price; callers must test
    // for it before charging.
    return -1;
}

int CostumeDatabase::GetCostumeLevelExpRequirements(Data::ItemRarity rarity, int level) const {
    if (level < 1) return 0;
    const auto it = _levelRequirements.find(rarity);
    if (it == _levelRequirements.end() || it->second.empty()) return 0;
    const std::vector<int>& list = it->second;
    // With entries 100, 150, 200, 250, level 2 reads index 1 and gives 150, while level 4 and
    // everything above give 250.
    if (level >= static_cast<int>(list.size())) return list.back();
    return list[static_cast<std::size_t>(level - 1)];
}

int CostumeDatabase::GetBonusExpFromLevel(int level) const {
    // The level is part of the log key, so each level past the list is reported once.
    if (level > static_cast<int>(_extraExp.size()))
        LogOnce("bonus " + std::to_string(level), "Costume feeding bonus has no entry for level " + std::to_string(level) +
                                                      "; the entries there are count");
    int sum = 0;
    // Entries are increments, not totals: with 5, 10, 15, 20, level 3 gives 5 + 10 + 15 = 30.
    // Level 0 or below gives 0.
    for (int i = 0; i < level && i < static_cast<int>(_extraExp.size()); ++i) sum += _extraExp[static_cast<std::size_t>(i)];
    return sum;
}

std::pair<int, int> CostumeDatabase::GetExpFromCostumeItem(std::span<const Items::ItemPtr> items) const {
    int exp = 0, gold = 0;
    for (const Items::ItemPtr& item : items) {
        if (!item) continue;
        for (const EatExpEntry& entry : _eatExp) {
            // An item whose rarity and tier have no entry adds nothing at all, its level bonus
            // included. The break below stops at the first match, so repeated entries do not count
            // twice.
            if (entry.Rarity != item->Rarity || entry.Tier != item->ItemTier) continue;
            exp += entry.Exp;
            gold += entry.Gold;
            if (item->EnhanceLevel() >= 1) exp += GetBonusExpFromLevel(item->EnhanceLevel());
            break;
        }
    }
    return {exp, gold};
}

std::pair<int, int> CostumeDatabase::GetCostumeEatExpAndGold(Data::ItemRarity rarity, int tier) const {
    for (const EatExpEntry& entry : _eatExp)
        if (entry.Rarity == rarity && entry.Tier == tier) return {entry.Exp, entry.Gold};
    // Unlike the feeding sum above, a miss here is a huge number; adding to it would overflow, so
    // compare before doing arithmetic.
    return {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
}

std::string CostumeDatabase::GetGraphicSkinPath(const std::string& setId, Data::ItemType itemType) const {
    // Only a missing key leads to the default; a row with an empty SkinPath returns that empty
    // path.
    if (const auto it = _skinPaths.find(setId + Tallowpine::Util::EnumToString(itemType)); it != _skinPaths.end()) return it->second;
    return DefaultGraphicSkinPath(itemType);
}

std::string CostumeDatabase::DefaultGraphicSkinPath(Data::ItemType itemType) {
    for (const auto& [type, slotName] : Data::EnumCollection::ItemSlotMapping())
        if (type == itemType) return "Set0/" + std::string(slotName);
    return "Set0/";
}

std::vector<LootPtr> CostumeDatabase::RollCostume(const std::vector<const CostumeData*>& costumes, int total,
                                                  float clusterNumber) const {
    // Compares the pointers and their order, not the rows' contents, so tier ratios edited in
    // place do not cause a rebuild by themselves.
    if (_rollKey != costumes || _rollWeights.empty()) {
        _rollKey = costumes;
        _rollWeights.clear();
        for (const CostumeData* costume : costumes)
            if (costume)
                for (std::size_t i = 0; i < costume->TierRatio.size(); ++i)
                    _rollWeights.push_back({RollKey{costume, static_cast<int>(i) + 1}, costume->TierRatio[i]});
    }
    const int length = 10 * static_cast<int>(_rollWeights.size());
    const auto keys = Tallowpine::Math::SpotifyRandom::ReturnRandomList(_rollWeights, length, clusterNumber);
    std::vector<LootPtr> loots;
    // The negative total is raised to 0 before the cast, since -1 as size_t would be enormous.
    // Fewer loots than asked come back when the key list is shorter than total.
    const std::size_t take = std::min(keys.size(), static_cast<std::size_t>(std::max(total, 0)));
    loots.reserve(take);
    for (std::size_t i = 0; i < take; ++i) loots.push_back(std::make_shared<CostumeLoot>(*keys[i].Costume, keys[i].Tier));
    return loots;
}

LootPtr CostumeDatabase::RollCostume(const std::vector<const CostumeData*>& costumes, Data::ItemRarity rarity) const {
    std::vector<const CostumeData*> ofRarity;
    for (const CostumeData* costume : costumes)
        if (costume && costume->Rarity == rarity && !costume->TierRatio.empty()) ofRarity.push_back(costume);
    if (ofRarity.empty()) return nullptr;
    // Range leaves out its upper bound for ints, so the size itself is never used as an index. The
    // costume is picked without regard to its weights; they decide the tier alone.
    const CostumeData& costume = *ofRarity[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(ofRarity.size())))];
    const int tier = Tallowpine::Math::MathUtils::RandomIndexWeighted(std::span<const int>(costume.TierRatio)) + 1;
    return std::make_shared<CostumeLoot>(costume, tier);
}

}  // namespace Framework::Progression
