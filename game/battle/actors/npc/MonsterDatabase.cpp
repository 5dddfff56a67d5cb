/*
 * Answers lookups of monster data from tables filled at construction. MonsterDatabase scans plain
 * lists of monsters and affixes and finds experience by level, while NewMonsterDatabase builds
 * keyed maps from sheets and rejects repeated keys. How a miss shows depends on the lookup: a log
 * entry with a null pointer, an empty list, a shared null row or an exception. Callers have to
 * handle the form that their method uses.
 */
#include "game/battle/actors/npc/MonsterDatabase.h"

#include <stdexcept>

#include "framework/util/TextFormat.h"
#include "game/data/sheets/RSDAsset.h"
#include "host/log/Log.h"

namespace Framework::Monsters {

namespace {

// A repeated key is a data error the construction does not survive.
template <class Map, class Key, class Row>
void InsertUniqueMonsterKey(Map& map, const Key& key, Row row, std::string_view what) {
    // emplace leaves an existing entry in place and reports false, so a repeat is never silently
    // dropped. A second level 3 row of kind "slime" throws with "repeated level of slime: 3".
    if (!map.emplace(key, std::move(row)).second)
        throw std::invalid_argument("NewMonsterDatabase: repeated " + std::string(what) + " " +
                                    Tallowpine::Util::Format("{0}", key));
}

}  // namespace

MonsterDatabase::MonsterDatabase(const std::vector<std::shared_ptr<MonsterData>>& monsters,
                                 const std::vector<std::shared_ptr<MonsterAffixData>>& affixes,
                                 const std::vector<std::shared_ptr<MonsterExpData>>& experience)
    : _monsters(monsters), _affixes(affixes) {
    // The level is the row's place in the list, counted from 0, so reordering or removing a row
    // shifts the levels after it.
    for (std::size_t i = 0; i < experience.size(); ++i) _experience.emplace(static_cast<int>(i), experience[i]);
}

// The first row with the id wins, since repeats are not rejected here. The result is null after a
// logged error, so it must be tested.
std::shared_ptr<MonsterData> MonsterDatabase::GetMonsterData(const std::string& id) const {
    for (const auto& row : _monsters)
        if (row && row->Id == id) return row;
    Host::Log::Error("Monster Id does not exist " + id);
    return nullptr;
}

// A row must carry every tag asked for. An empty tag list therefore returns all the non-null rows,
// and no match returns an empty list without logging.
std::vector<std::shared_ptr<MonsterData>> MonsterDatabase::GetMonsterData(std::span<const std::string> tags) const {
    std::vector<std::shared_ptr<MonsterData>> found;
    for (const auto& row : _monsters) {
        bool all = row != nullptr;
        for (const auto& tag : tags) all = all && row->HasTag(tag);
        if (all) found.push_back(row);
    }
    return found;
}

const MonsterExpData& MonsterDatabase::GetMonsterExpData(int monsterLevel) const {
    auto it = _experience.find(monsterLevel);
    // An unknown level, such as -1, and a null row both yield the shared null instance, so callers
    // get a valid reference without a null check.
    return it != _experience.end() && it->second ? *it->second : MonsterExpData::NullInstance();
}

// Matches on rarity alone; the overload that takes an id also weighs the monster's tags.
std::vector<std::shared_ptr<MonsterAffixData>> MonsterDatabase::GetAvailableMonsterAffixData(MonsterRarity monsterRarity) const {
    std::vector<std::shared_ptr<MonsterAffixData>> found;
    for (const auto& row : _affixes)
        if (row && row->MonsterRarity == monsterRarity) found.push_back(row);
    return found;
}

std::vector<std::shared_ptr<MonsterAffixData>> MonsterDatabase::GetAvailableMonsterAffixData(const std::string& id,
                                                                                             MonsterRarity monsterRarity) const {
    std::vector<std::shared_ptr<MonsterAffixData>> found;
    std::shared_ptr<MonsterData> monster = GetMonsterData(id);
    // An unknown id gives an empty list, the same result as a monster with no fitting affix; only
    // the error logged by GetMonsterData tells them apart.
    if (!monster) return found;
    for (const auto& row : _affixes)
        if (row && row->AppliesTo(monsterRarity, monster->Tags)) found.push_back(row);
    return found;
}

NewMonsterDatabase::NewMonsterDatabase(const Data::RSDAsset& monster) {
    for (auto& row : monster.GetSheet<NewData::MonsterPrefabData>()) InsertUniqueMonsterKey(_monsterTypes, row->Id, row, "monster kind");
    for (auto& row : monster.GetSheet<NewData::EliteSettingData>()) InsertUniqueMonsterKey(_eliteSettings, row->IDElite, row, "IDElite");
    for (auto& row : monster.GetSheet<NewData::DifficultyModifierData>())
        InsertUniqueMonsterKey(_difficultyMods, row->DifficultyId, row, "DifficultyId");
    // Needs _monsterTypes to be filled first, because each kind's id names the sheet that holds
    // its levels. A kind without level rows still gets an empty table, and its lookups end in the
    // warning.
    for (const auto& [kind, prefab] : _monsterTypes) {
        LevelRows levels;
        for (auto& row : monster.GetSheet<NewData::NewMonsterData>(kind))
            InsertUniqueMonsterKey(levels, row->Level, row, "level of " + kind + ":");
        _levels.emplace(kind, std::move(levels));
    }
}

// An unknown kind and an unknown level of a known kind both fall through to the same warning and
// null.
std::shared_ptr<NewData::NewMonsterData> NewMonsterDatabase::GetMonsterData(const std::string& id, int level) const {
    if (auto kind = _levels.find(id); kind != _levels.end())
        if (auto row = kind->second.find(level); row != kind->second.end()) return row->second;
    Host::Log::Warning(Tallowpine::Util::Format("Missing mosnter Id: {0}, level {1} ", id, level));
    return nullptr;
}

// Returns a reference and so has no null to offer: a missing kind throws std::out_of_range, which
// passes through both prefab getters.
const NewData::MonsterPrefabData& NewMonsterDatabase::KindOf(const std::string& monsterId) const {
    auto it = _monsterTypes.find(monsterId);
    if (it == _monsterTypes.end() || !it->second) throw std::out_of_range("No monster kind " + monsterId);
    return *it->second;
}

// The map entry's elite id takes part in the choice of prefab, whereas GetDefaultMonsterPrefab
// uses the kind alone.
const std::string& NewMonsterDatabase::GetMonsterPrefab(const NewData::MonsterMapData& entry) const {
    return KindOf(entry.EnemyId).PrefabFor(entry.EliteId);
}

const std::string& NewMonsterDatabase::GetDefaultMonsterPrefab(const std::string& monsterId) const {
    // The reference points into the row held by this database, so copy the string if it has to
    // outlive that row.
    return KindOf(monsterId).Prefab;
}

// A miss warns and returns null instead of throwing as KindOf does, so test the result before use.
std::shared_ptr<NewData::EliteSettingData> NewMonsterDatabase::GetEliteSettingData(int id) const {
    if (auto it = _eliteSettings.find(id); it != _eliteSettings.end()) return it->second;
    Host::Log::Warning(Tallowpine::Util::Format("Missing EliteSettingData Id: {0}", id));
    return nullptr;
}

std::shared_ptr<NewData::DifficultyModifierData> NewMonsterDatabase::GetDifficultyMod(const std::string& id) const {
    if (auto it = _difficultyMods.find(id); it != _difficultyMods.end()) return it->second;
    Host::Log::Warning("Missing DifficultyModifierData Id: " + id);
    return nullptr;
}

}  // namespace Framework::Monsters
