/*
 * Builds the equipment lookups from the sheet in the constructor and answers queries and random
 * picks from them. Base rows are grouped by item type, and the level, tag and name queries filter
 * those groups into new lists from which the random getters draw. Item levels are tied to player
 * levels through the tiers, which are walked in sheet order. Some queries clamp the item level
 * into the known range while others reject a level outside it, so the same bad level can give a
 * result in one and an empty list in another.
 */
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemDraws.h"

#include <algorithm>
#include <stdexcept>

#include "framework/util/EnumNames.h"
#include "framework/util/MathUtils.h"
#include "game/core/ItemGraphicSets.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/tables/EnumCollection.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Items {

namespace {

std::string TypeName(ItemType type) { return Tallowpine::Util::EnumToString(type); }

const BaseRows& SharedEmpty() {
    static const BaseRows empty;
    return empty;
}

// Both ends are inclusive: a row for levels 5 to 10 holds 5 and 10 but not 11.
bool Holds(const BaseEquipmentData& row, int level) { return row.ItemLevel.x <= level && level <= row.ItemLevel.y; }

}  // namespace

ItemDatabase::ItemDatabase(const Data::RSDAsset& sheet) : _sheet(sheet) {
    for (const auto& tier : sheet.GetSheet<TierData>()) {
        _tiers.push_back(tier);
        _maxItemLevel = std::max(_maxItemLevel, tier->LevelMax);
    }
    _numberOfTiers = static_cast<int>(_tiers.size());
    for (const auto& row : sheet.GetSheet<BaseEquipmentData>()) {
        // A linear search keeps the types in the order the sheet first names them. The
        // type-balanced pick builds its groups in that order, so changing it would change what a
        // given seed yields.
        auto it = std::find_if(_baseLookup.begin(), _baseLookup.end(), [&](const auto& e) { return e.first == row->ItemType; });
        if (it == _baseLookup.end()) it = _baseLookup.insert(_baseLookup.end(), {row->ItemType, {}});
        it->second.push_back(row);
    }
    for (const auto& set : sheet.GetSheet<EquipmentSetData>()) {
        _sets.push_back(set);
        // emplace refuses an existing key, which is how a repeated id is noticed.
        if (!_setLookup.emplace(set->Id, set).second)
            throw std::invalid_argument("Equipment set id " + set->Id + " occurs twice");
    }
    _distributions = sheet.GetSheet<SetDistributionData>();
    for (const auto& socket : sheet.GetSheet<SocketData>())
        if (!_socketLookup.emplace(socket->Slot, socket).second)
            throw std::invalid_argument("Socket data of slot " + Tallowpine::Util::EnumToString(socket->Slot) + " occurs twice");
    _rarities = sheet.GetSheet<RarityData>();
    // The graphic set ids are shared by the whole process, so building a database replaces those
    // of an earlier one. This runs after the duplicate checks, so a sheet rejected there leaves
    // the old ids untouched.
    ClearGraphicSetIds();
    for (const auto& set : _sets) ItemGraphicSets::Add(set->Id, set->GraphicSetId);
}

std::string ItemDatabase::GetGraphicSetId(const std::string& setId) { return ItemGraphicSets::Get(setId); }
void ItemDatabase::SetGraphicSetIds(const std::vector<EquipmentSetData>& sets) { ItemGraphicSets::Fill(sets); }
void ItemDatabase::ClearGraphicSetIds() { ItemGraphicSets::Clear(); }

Host::Color ItemDatabase::GetRarityColor(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::Magic: return {0.f, 0.5f, 1.f, 1.f};
        case ItemRarity::Rare: return {1.f, 0.92f, 0.016f, 1.f};
        case ItemRarity::Legendary: return {1.f, 0.f, 0.f, 1.f};
        case ItemRarity::Ancient: return {0.f, 1.f, 0.f, 1.f};
        default: return Host::Color::white();
    }
}

// The chain ends at Ancient, which is its own successor, so a caller that loops until the rarity
// stops changing will finish.
ItemRarity ItemDatabase::GetNextRarity(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::Normal: return ItemRarity::Magic;
        case ItemRarity::Magic: return ItemRarity::Rare;
        case ItemRarity::Rare: return ItemRarity::Legendary;
        default: return ItemRarity::Ancient;
    }
}

// The inner max matters when there are no tiers: the maximum level is then 0, and std::clamp with
// an upper bound below the lower one is undefined. With a maximum of 50, level 0 becomes 1 and
// level 60 becomes 50.
int ItemDatabase::Clamp(int level) const { return std::clamp(level, 1, std::max(1, _maxItemLevel)); }

bool ItemDatabase::TryGetSocketData(SlotType slot, std::shared_ptr<SocketData>& data) const {
    const auto it = _socketLookup.find(slot);
    data = it == _socketLookup.end() ? nullptr : it->second;
    return data != nullptr;
}

// An unknown id yields the first set of the sheet rather than null; null means that there are no
// sets at all. A caller therefore cannot tell from the result that its id was wrong.
SetRow ItemDatabase::GetSetById(const std::string& setId) const {
    const auto it = _setLookup.find(setId);
    if (it != _setLookup.end()) return it->second;
    return _sets.empty() ? nullptr : _sets.front();
}

// One shared tag is enough for a match. Sets without tags and sets not marked spawnable are left
// out, and an empty tag list matches nothing.
std::vector<SetRow> ItemDatabase::GetSetsByTags(const std::vector<std::string>& tags) const {
    std::vector<SetRow> out;
    for (const auto& set : _sets) {
        if (!set->Spawnable || set->Tags.empty()) continue;
        if (std::any_of(set->Tags.begin(), set->Tags.end(),
                        [&](const std::string& t) { return std::find(tags.begin(), tags.end(), t) != tags.end(); }))
            out.push_back(set);
    }
    return out;
}

// Tiers accumulate: tier 3 also returns the spawnable sets of tiers 1 and 2.
std::vector<SetRow> ItemDatabase::GetSetsByTier(int tier) const {
    std::vector<SetRow> out;
    for (const auto& set : _sets)
        if (set->Spawnable && set->SpawnTier <= tier) out.push_back(set);
    return out;
}

bool ItemDatabase::TryGetRandomSet(int tier, SetRow& set) const {
    const auto sets = GetSetsByTier(tier);
    set = sets.empty() ? nullptr : Uniform(sets);
    return set != nullptr;
}

// Unlike the overload with a tier, this draws from the full list, including sets not marked
// spawnable.
bool ItemDatabase::TryGetRandomSet(SetRow& set) const {
    set = _sets.empty() ? nullptr : Uniform(_sets);
    return set != nullptr;
}

std::vector<std::shared_ptr<SetDistributionData>> ItemDatabase::GetDistributeSetData(int itemLevel) const {
    const int level = Clamp(itemLevel);
    std::vector<std::shared_ptr<SetDistributionData>> out;
    for (const auto& d : _distributions)
        if (d->StartItemLevel <= level && level <= d->EndItemLevel) out.push_back(d);
    return out;
}

// Draws twice: first one distribution row whose level range covers the item level, then one set
// that shares a tag with that row. If the drawn row matches no set the call fails, without trying
// the other rows.
bool ItemDatabase::TryGetRandomDistributedSet(int itemLevel, SetRow& set) const {
    set = nullptr;
    const auto kept = GetDistributeSetData(itemLevel);
    if (kept.empty()) return false;
    const auto sets = GetSetsByTags(Uniform(kept)->SetTags);
    if (sets.empty()) return false;
    set = Uniform(sets);
    return true;
}

// The reference points into the lookup, or to a static empty list for an unknown type, so it stays
// valid as long as the database does.
const BaseRows& ItemDatabase::GetBaseEquipmentData(ItemType type) const {
    for (const auto& [t, rows] : _baseLookup)
        if (t == type) return rows;
    Host::Log::Error("Base item of type does not exist " + TypeName(type));
    return SharedEmpty();
}

namespace {
// Null tells an unknown type apart from a known one and logs nothing, so each caller decides
// whether a missing type is an error.
const BaseRows* RowsOf(const std::vector<std::pair<ItemType, BaseRows>>& lookup, ItemType type) {
    for (const auto& [t, rows] : lookup)
        if (t == type) return &rows;
    return nullptr;
}
}  // namespace

BaseRows ItemDatabase::GetBaseEquipmentData(ItemType type, const std::vector<std::string>& tags) const {
    BaseRows out;
    if (const BaseRows* rows = RowsOf(_baseLookup, type))
        for (const auto& row : *rows)
            if (row->HasTags(tags)) out.push_back(row);
    return out;
}

BaseRows ItemDatabase::GetBaseEquipmentData(ItemType type, int itemLevel, const std::vector<std::string>& tags) const {
    BaseRows out;
    // The level is checked as given and not clamped, so 0 or anything above the top tier gives an
    // empty list and a warning.
    if (itemLevel < 1 || itemLevel > _maxItemLevel) {
        Host::Log::Warning("not found base equipment data " + TypeName(type) + " - " + std::to_string(itemLevel));
        return out;
    }
    if (const BaseRows* rows = RowsOf(_baseLookup, type))
        for (const auto& row : *rows)
            if (Holds(*row, itemLevel) && row->HasTags(tags)) out.push_back(row);
    return out;
}

BaseRows ItemDatabase::GetBaseEquipmentData(ItemType type, int itemLevel) const {
    BaseRows out;
    if (itemLevel < 1 || itemLevel > _maxItemLevel) {
        Host::Log::Warning("not found base equipment data " + TypeName(type) + " - " + std::to_string(itemLevel));
        return out;
    }
    if (const BaseRows* rows = RowsOf(_baseLookup, type))
        for (const auto& row : *rows)
            if (Holds(*row, itemLevel)) out.push_back(row);
    // Here an empty result within the valid range is logged too, which the overload with tags does
    // not do.
    if (out.empty()) Host::Log::Warning("fail to find BaseEquipmentData " + TypeName(type) + " lv:" + std::to_string(itemLevel));
    return out;
}

BaseRows ItemDatabase::GetBaseEquipmentData(ItemType type, const std::string& typeName, int itemLevel) const {
    BaseRows out;
    const BaseRows* rows = RowsOf(_baseLookup, type);
    if (!rows) {
        Host::Log::Error("Base item of type does not exist " + TypeName(type));
        return out;
    }
    for (const auto& row : *rows)
        if (row->TypeName == typeName && Holds(*row, itemLevel)) out.push_back(row);
    return out;
}

bool ItemDatabase::TryGetBaseEquipmentData(ItemType type, const std::string& baseId, const BaseEquipmentData*& row) const {
    // The out pointer is set before any search, so it can be read even after a false result. A row
    // that is found stays owned by the database.
    row = &BaseEquipmentData::NullValue();
    const BaseRows* rows = RowsOf(_baseLookup, type);
    if (!rows) {
        Host::Log::Error("Base item of type does not exist " + TypeName(type));
        return false;
    }
    for (const auto& r : *rows)
        if (r->Id == baseId) {
            row = r.get();
            return true;
        }
    return false;
}

const BaseEquipmentData& ItemDatabase::GetRandomBaseEquipmentData(ItemType type) const {
    const BaseRows* rows = RowsOf(_baseLookup, type);
    if (!rows || rows->empty()) {
        Host::Log::Error("Base item of type does not exist " + TypeName(type));
        return BaseEquipmentData::NullValue();
    }
    return *Uniform(*rows);
}

// Collects the matching rows by type, draws one type and returns all of its matching rows. With
// nine helms and one ring matching, each type has a chance of one in two, where a draw over the
// rows would give the ring one in ten.
BaseRows ItemDatabase::TypeBalancedPick(int itemLevel, const std::vector<std::string>& tags, bool currentCharacterOnly) const {
    const int level = Clamp(itemLevel);
    std::vector<std::pair<ItemType, BaseRows>> groups;
    for (const auto& [type, rows] : _baseLookup)
        for (const auto& row : rows) {
            // A type gets a group only once one of its rows matches, so the draw below cannot land
            // on an empty group.
            if (!row->HasTags(tags) || !Holds(*row, level)) continue;
            auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == row->ItemType; });
            if (it == groups.end()) {
                it = groups.insert(groups.end(), {row->ItemType, {}});
                it->second.reserve(5);
            }
            it->second.push_back(row);
        }
    if (groups.empty()) return {};
    if (!currentCharacterOnly) return std::move(Uniform(groups).second);
    const auto& allowed = Data::EnumCollection::CurrentItemTypes();
    // Holds positions in groups, so the rows of the drawn type can be moved out instead of copied.
    std::vector<std::size_t> usable;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (std::find(allowed.begin(), allowed.end(), groups[i].first) != allowed.end()) usable.push_back(i);
    if (usable.empty()) return {};
    return std::move(groups[Uniform(usable)].second);
}

BaseRows ItemDatabase::GetBaseEquipmentData(int itemLevel, const std::vector<std::string>& tags) const {
    return TypeBalancedPick(itemLevel, tags, false);
}

BaseRows ItemDatabase::GetBaseEquipmentDataFilterCurrentCharacter(int itemLevel, const std::vector<std::string>& tags) const {
    return TypeBalancedPick(itemLevel, tags, true);
}

// The second draw picks among the rows of the type already drawn: if two types match and the drawn
// one has four rows, each of those has a chance of one in eight.
BaseRow ItemDatabase::GetRandomBaseEquipmentData(int itemLevel, const std::vector<std::string>& tags) const {
    const auto rows = GetBaseEquipmentData(itemLevel, tags);
    return rows.empty() ? nullptr : Uniform(rows);
}

BaseRow ItemDatabase::GetRandomBaseEquipmentDataFilterCurrentCharacter(int itemLevel, const std::vector<std::string>& tags) const {
    const auto rows = GetBaseEquipmentDataFilterCurrentCharacter(itemLevel, tags);
    return rows.empty() ? nullptr : Uniform(rows);
}

BaseRows ItemDatabase::GetBaseEquipmentData(const std::vector<std::string>& tags) const {
    BaseRows out;
    for (const auto& [type, rows] : _baseLookup)
        for (const auto& row : rows)
            if (row->HasTags(tags)) out.push_back(row);
    return out;
}

// This draw is over rows, not types, so a type with more matching rows comes up more often. The
// reference outlives the local list because the lookup shares ownership of the row.
const BaseEquipmentData& ItemDatabase::GetRandomBaseEquipmentData(const std::vector<std::string>& tags) const {
    const auto rows = GetBaseEquipmentData(tags);
    return rows.empty() ? BaseEquipmentData::NullValue() : *Uniform(rows);
}

// The level is not clamped, so one outside all tier bands gives 1, whereas TryGetItemTierData
// moves a level above the maximum back into range before it searches.
int ItemDatabase::LevelToTier(int level) const {
    for (const auto& tier : _tiers)
        if (tier->LevelMin <= level && level <= tier->LevelMax) return tier->TierId;
    return 1;
}

bool ItemDatabase::TryGetItemTierData(int itemLevel, std::shared_ptr<TierData>& tier) const {
    const int level = Clamp(itemLevel);
    for (const auto& t : _tiers)
        if (t->LevelMin <= level && level <= t->LevelMax) {
            tier = t;
            return true;
        }
    tier = nullptr;
    return false;
}

int ItemDatabase::RequirementOf(const TierData& tier, SlotType slot) {
    switch (slot) {
        case SlotType::Helm: return tier.Helm;
        case SlotType::Chest: return tier.Chest;
        case SlotType::Gloves: return tier.Gloves;
        case SlotType::Boots: return tier.Boots;
        case SlotType::Weapon: return tier.Weapon;
        case SlotType::Ring: return tier.Ring;
        case SlotType::Amulet: return tier.Amulet;
        default: return tier.Costume;
    }
}

int ItemDatabase::GetItemLevelRequirement(int itemLevel, SlotType slot) const {
    for (const auto& tier : _tiers)
        if (tier->LevelMin <= itemLevel && itemLevel <= tier->LevelMax) return RequirementOf(*tier, slot);
    return 1;
}

// Walks the tiers until one asks for more than the level plus the margin, leaving in itemLevel the
// top level of the last tier passed, or 0 if the first already fails. With requirements 1, 10 and
// 20, top levels 10, 20 and 30 and a margin of 1, level 12 passes two tiers, fails the third (12 <
// 19) and gives 20. False means every tier was passed. Requirements must rise in sheet order for
// this to work.
bool ItemDatabase::ItemLevel(SlotType slot, int requirementLevel, int levelMargin, int& itemLevel) const {
    const int level = Clamp(requirementLevel);
    itemLevel = 0;
    for (const auto& tier : _tiers) {
        switch (slot) {
            case SlotType::Weapon: case SlotType::Helm: case SlotType::Chest: case SlotType::Gloves: case SlotType::Boots:
            case SlotType::Ring: case SlotType::Amulet: break;
            default: throw std::logic_error("not implemented");
        }
        if (level < RequirementOf(*tier, slot) - levelMargin) return true;
        itemLevel = tier->LevelMax;
    }
    return false;
}

bool ItemDatabase::TryGetItemMaxLevelBasedOnRequirementLevel(SlotType slot, int requirementLevel, int& itemLevel) const {
    int tierLevel = 0;
    // A player who meets every tier goes on with the top tier's band, not level 1.
    ItemLevel(slot, requirementLevel, 1, tierLevel);
    // The result is the upper level of the last row that passes, so the rows must be sorted by
    // rising upper level, as the first one too high ends the search. With a tier level of 20 and
    // upper levels 10, 21 and 30, the 21 still passes because one level of slack is allowed, and
    // 30 stops the loop. If no row passes, the result is 1.
    int result = 1;
    const BaseRows* rows = RowsOf(_baseLookup, Data::EnumCollection::ToItemType(slot));
    if (rows)
        for (const auto& row : *rows) {
            if (!row->HasTag("All") || row->ItemLevel.x <= 0) continue;
            if (tierLevel < row->ItemLevel.y - 1) break;
            result = row->ItemLevel.y;
        }
    itemLevel = result;
    return true;
}

std::shared_ptr<RarityData> ItemDatabase::GetRarityData(ItemRarity rarity) const {
    // The enum value serves as the row index, so the rarity rows must be in enum order. A value
    // outside the list gives null.
    const int index = static_cast<int>(rarity);
    return index < 0 || index >= static_cast<int>(_rarities.size()) ? nullptr : _rarities[static_cast<std::size_t>(index)];
}

std::shared_ptr<AffixData> ItemDatabase::GetAffixData(const std::string& sheetName, const std::string& affixId) const {
    return _sheet.GetFromSheet<AffixData>(sheetName, affixId);
}

std::shared_ptr<AffixData> ItemDatabase::GetAffixData(const std::string& affixId) const {
    return _sheet.GetFromSheet<AffixData>(affixId);
}

ItemType ItemDatabase::RandomAccessoryType() const {
    return Tallowpine::Math::MathUtils::RandomBoolean(0.5f) ? ItemType::Ring : ItemType::Amulet;
}

// The upper bound of the integer range is exclusive, hence the added one to include the last tier.
int ItemDatabase::RandomTier() const { return Host::Random::Range(1, _numberOfTiers + 1); }

}  // namespace Framework::Items
