/*
 * Builds single costume table rows in memory, so that a test can hand a database just the rows it
 * needs. The defaults describe the plainest valid row, and a test overrides only what it is about.
 * Each call returns a new shared row, so changing one does not touch another.
 */
#pragma once
// Costume table rows for tests: a costume piece, a costume affix and a system setting row.

#include <memory>
#include <string>
#include <vector>

#include "game/data/rows/CostumeRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Affixes.h"

namespace CostumeTest {

inline std::shared_ptr<Framework::CostumeData> CostumeRow(std::string id, std::string set, Framework::Data::ItemType type,
                                                          Framework::Data::ItemRarity rarity, std::vector<int> tiers = {1},
                                                          std::string skin = "") {
    auto row = std::make_shared<Framework::CostumeData>();
    row->Id = std::move(id);
    row->SetId = std::move(set);
    row->ItemType = type;
    // The slot is derived from the item type, so a row cannot pair a type with the wrong costume
    // slot.
    row->Slot = Framework::Data::EnumCollection::ToCostumeSlotType(type);
    row->Rarity = rarity;
    // The first weight belongs to tier 1, so the default {1} makes a piece that comes in tier 1
    // only.
    row->TierRatio.assign(tiers.begin(), tiers.end());
    row->SkinPath = std::move(skin);
    return row;
}

// A "Stat" affix on Hp rolling between lower and upper (its base value is upper).
inline std::shared_ptr<Framework::CostumeAffixData> AffixRow(std::string id, std::string type, float lower = 10.f, float upper = 10.f,
                                                             float gain = 1.5f) {
    auto row = std::make_shared<Framework::CostumeAffixData>();
    row->Id = std::move(id);
    row->ItemType = std::move(type);
    // The numbers are stored as text, in the same order as a table row has them. With the defaults
    // both ends are 10, which leaves nothing to chance.
    row->Params = {"Stat", "Hp", "Flat", Framework::Items::FloatToInvariantText(lower), Framework::Items::FloatToInvariantText(upper)};
    row->GainPerLevel = gain;
    row->ValueFormat = "+{0}";
    return row;
}

inline std::shared_ptr<Framework::CostumeSystemSetting> SettingRow(std::string type, std::vector<int> values, std::string text = "") {
    auto row = std::make_shared<Framework::CostumeSystemSetting>();
    row->TypeId = std::move(type);
    row->ListIntValue.assign(values.begin(), values.end());
    row->StringValue = std::move(text);
    return row;
}

}  // namespace CostumeTest
