#pragma once
// What the blacksmith's tests share: an item sheet whose Rare and better items carry base, primary
// and secondary affixes (legendary ones enhance to 30), and legendary settings for every level.

#include <memory>
#include <vector>

#include "game/data/rows/ItemRows.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace BlacksmithTest {

inline ItemsTest::ItemSheetRows Sheet() {
    using namespace ItemsTest;
    ItemSheetRows rows;
    rows.tiers = {TierRow(1, 1, 60, 1)};
    rows.rarities = {RarityRow("Normal", "(0;0)", "(0;0)", "(0;0)"), RarityRow("Magic", "(0;0)", "(1;1)", "(0;0)"),
                     RarityRow("Rare", "(1;1)", "(2;2)", "(1;1)"), RarityRow("Legendary", "(1;1)", "(2;2)", "(1;1)", 30),
                     RarityRow("Ancient", "(1;1)", "(2;2)", "(1;1)")};
    rows.bases = {BaseEquipmentRow("G1", "GreatSword", "Weapon", "(1;60)"), BaseEquipmentRow("H1", "Helm", "Helm", "(1;60)")};
    rows.sets = {EquipmentSetRow("Set1")};
    rows.distributions = {DistributionRow(1, 60)};
    rows.baseAffixes = {AffixSheetRow("B1", "Stat,Hp,Flat,1,500"), AffixSheetRow("B2", "Stat,Armor,Flat,1,500")};
    rows.primaryAffixes = {AffixSheetRow("P1", "Stat,Hp,Flat,1,500"), AffixSheetRow("P2", "Stat,Damage,Flat,1,500"),
                           AffixSheetRow("P3", "Stat,Armor,Flat,1,500"), AffixSheetRow("P4", "Stat,Dodge,Flat,1,500")};
    rows.secondaryAffixes = {AffixSheetRow("S1", "Stat,CritChance,Flat,1,500"), AffixSheetRow("S2", "Stat,CritDamage,Flat,1,500")};
    return rows;
}

// Gold 10 x level, 3 weapon ore, the given share of the base value and chance.
inline std::shared_ptr<Framework::BlackSmithLegendSetting> LegendRow(int level, float rate, float mul = 0.1f) {
    auto row = std::make_shared<Framework::BlackSmithLegendSetting>();
    row->EnhanceLevel = level;
    row->BaseStatMul = mul;
    row->EnhanceGoldCost = 10.f * static_cast<float>(level);
    row->MaterialCost = Framework::Data::LootParams(Framework::Data::LootType::Material, "3", "HQ_Ore_Weapon");
    row->SuccessRate = rate;
    return row;
}

// Levels 1..last: sure below 20, `rateFrom20` from there on.
inline std::vector<std::shared_ptr<Framework::BlackSmithLegendSetting>> LegendRows(float rateBelow20, float rateFrom20, int last = 30) {
    std::vector<std::shared_ptr<Framework::BlackSmithLegendSetting>> rows;
    for (int level = 1; level <= last; ++level) rows.push_back(LegendRow(level, level < 20 ? rateBelow20 : rateFrom20));
    return rows;
}

}  // namespace BlacksmithTest
