#pragma once
// The two read-only monster tables, built once by the hub. The first generation (adventure, tower,
// tutorial and try stages, summons by id) keeps the "Core" rows as they stand; the second (wave
// and raid stages) keys the "Monster" sheet's templates, level rows and multipliers. They sit on
// the monster actor's floor so that summoning steps can look monsters up.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/IMonsterDatabase.h"

#include "game/data/rows/MonsterRows.h"

namespace Framework::Data {
class RSDAsset;
}

namespace Framework::Monsters {

class MonsterDatabase : public IMonsterDatabase {
public:
    MonsterDatabase(const std::vector<std::shared_ptr<MonsterData>>& monsters,
                    const std::vector<std::shared_ptr<MonsterAffixData>>& affixes,
                    const std::vector<std::shared_ptr<MonsterExpData>>& experience);

    // The first row with this id; none (and an error naming it) when no row has it.
    std::shared_ptr<MonsterData> GetMonsterData(const std::string& id) const override;
    // Every row carrying all the tags, in table order; no tags match every row.
    std::vector<std::shared_ptr<MonsterData>> GetMonsterData(std::span<const std::string> tags) const;
    // The row at position `monsterLevel` of the experience tab, else the null row.
    const MonsterExpData& GetMonsterExpData(int monsterLevel) const;
    std::vector<std::shared_ptr<MonsterAffixData>> GetAvailableMonsterAffixData(MonsterRarity monsterRarity) const;
    // Those whose tags the monster `id` all carries (an untagged row fits every monster).
    std::vector<std::shared_ptr<MonsterAffixData>> GetAvailableMonsterAffixData(const std::string& id,
                                                                                MonsterRarity monsterRarity) const;

    const std::vector<std::shared_ptr<MonsterData>>& Monsters() const { return _monsters; }
    const std::vector<std::shared_ptr<MonsterAffixData>>& Affixes() const { return _affixes; }

private:
    std::vector<std::shared_ptr<MonsterData>> _monsters;
    std::vector<std::shared_ptr<MonsterAffixData>> _affixes;
    // Keyed by row position: the tab's ids play no part.
    std::map<int, std::shared_ptr<MonsterExpData>> _experience;
};

class NewMonsterDatabase {
public:
    using LevelRows = std::map<int, std::shared_ptr<NewData::NewMonsterData>>;

    // The kinds the "Monster" sheet is written for; lookups use the maps only.
    static constexpr std::string_view kMonsterTypes[] = {
        "m1_mob", "m1_range", "m1_special", "m1_tank",    "m1_boss",  "m2_mob",  "m2_tank",
        "m2_range", "m2_special", "m2_boss", "m3_mob",    "m3_range", "m3_tank", "m3_special",
        "m3_boss",  "g_mob",      "g_tank",  "g_special", "g_boss"};

    // Throws std::invalid_argument on a repeated kind, elite id, difficulty id or level of a kind.
    explicit NewMonsterDatabase(const Data::RSDAsset& monster);

    // The level row of a kind; none with a warning when the kind or the level is missing.
    std::shared_ptr<NewData::NewMonsterData> GetMonsterData(const std::string& id, int level) const;
    // The template of one map entry by its elite id; std::out_of_range for an unknown kind.
    const std::string& GetMonsterPrefab(const NewData::MonsterMapData& entry) const;
    const std::string& GetDefaultMonsterPrefab(const std::string& monsterId) const;
    std::shared_ptr<NewData::EliteSettingData> GetEliteSettingData(int id) const;
    std::shared_ptr<NewData::DifficultyModifierData> GetDifficultyMod(const std::string& id) const;

    const std::map<std::string, std::shared_ptr<NewData::MonsterPrefabData>, std::less<>>& MonsterTypeDatabase() const {
        return _monsterTypes;
    }

private:
    const NewData::MonsterPrefabData& KindOf(const std::string& monsterId) const;

    std::map<std::string, std::shared_ptr<NewData::MonsterPrefabData>, std::less<>> _monsterTypes;
    std::map<int, std::shared_ptr<NewData::EliteSettingData>> _eliteSettings;
    std::map<std::string, std::shared_ptr<NewData::DifficultyModifierData>, std::less<>> _difficultyMods;
    std::map<std::string, LevelRows, std::less<>> _levels;
};

}  // namespace Framework::Monsters
