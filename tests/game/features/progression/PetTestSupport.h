/*
 * Supplies ready-filled rows so that a pet test names only the values it checks and takes defaults
 * for the rest. The rows are plain data that a test hands to its own pet database, and the helpers
 * share no state.
 */
#pragma once
// Small pet fixtures: an experience table (level n from 100 x (n - 1)), pet, rarity and affix rows.

#include <memory>
#include <string>
#include <vector>

#include "game/features/progression/Pets.h"

namespace PetTest {

inline std::vector<std::shared_ptr<Framework::ExpData>> PetExpRows(int levels = 60) {
    std::vector<std::shared_ptr<Framework::ExpData>> rows;
    for (int level = 1; level <= levels; ++level)
        rows.push_back(std::make_shared<Framework::ExpData>(std::to_string(level), 100 * (level - 1)));
    return rows;
}
// Must stay in step with the formula in PetExpRows. Level 7, for example, starts at 600.
inline std::int64_t ExpOfLevel(int level) { return 100 * (level - 1); }

inline Framework::PetData PetRow(std::string id, float baseDamage = 0.f, float perLevel = 0.f,
                                 Framework::Data::ItemRarity rarity = Framework::Data::ItemRarity::Normal) {
    Framework::PetData row;
    // The id is copied here and moved into Name on the next line, so the order matters. After that
    // only row.Id may be read, as the prefab path does.
    row.Id = id;
    row.Name = std::move(id);
    row.Usable = true;
    row.Rarity = rarity;
    row.BaseDamage = baseDamage;
    row.DmgPerLevel = perLevel;
    row.PrefabPath = "Pets/" + row.Id;
    return row;
}

inline Framework::PetRarityData RarityRow(Framework::Data::ItemRarity rarity, int affixNumber, int maxLevel = 50,
                                          float cooldown = 1.f) {
    // Spawn-related fields not set here keep the defaults of PetRarityData.
    Framework::PetRarityData row;
    row.Rarity = rarity;
    row.AffixNumber = affixNumber;
    row.MaxLevel = maxLevel;
    row.AtkCooldown = cooldown;
    return row;
}

// A flat stat affix on `stat`, worth `base` at level 1 and `gain` more per level.
inline Framework::PetAffixData AffixRow(std::string id, std::string stat = "Damage", float base = 10.f, float gain = 1.f) {
    Framework::PetAffixData row;
    row.Id = std::move(id);
    row.Spawnable = true;
    row.BaseParams = {"Stat", std::move(stat), "Flat", "1", "2"};
    row.BaseValue = base;
    row.GainPerLevel = gain;
    row.ValueFormat = "+{0}";
    return row;
}

}  // namespace PetTest
