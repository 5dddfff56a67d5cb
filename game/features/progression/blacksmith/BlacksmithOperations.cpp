/*
 * Carries out the blacksmith's changes to an item and takes their cost. Enhance works in a fixed
 * order: find the price, check ore, check gold, then either raise the item directly or roll for
 * it, with PayAndRaise charging only after the factory has raised the item. For reforge and reroll
 * the caller combines separate steps: ApplyKeepCount sets the working amounts,
 * RollBlacksmithAffixes changes the item and PayMaterialCosts charges those amounts. The affix
 * rolls share one stored seed, which each roll reads and then replaces.
 */
#include "game/features/progression/blacksmith/BlacksmithOperations.h"

#include <algorithm>

#include "framework/events/Messenger.h"
#include "framework/util/EnumNames.h"
#include "framework/util/FormatExtensions.h"
#include "framework/util/MathUtils.h"
#include "framework/util/RandomStateScope.h"
#include "framework/util/TextFormat.h"
#include "game/battle/actors/stats/IStatGroup.h"
#include "game/core/ServiceLocator.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Progression {

int NormalEnhancePrice(const Items::EquipableItem& item, const Attributes::IStatGroup* stats) {
    const float reduction = stats && stats->HasStat("EnhanceCostReduction") ? stats->GetValue("EnhanceCostReduction", 1.f) : 1.f;
    // An enhance price of 101 with the stat at 0.5 gives 50.5, which is cut to 50.
    return static_cast<int>(item.EnhancePrice() * reduction);
}

bool TakesLegendaryEnhancePath(const Items::EquipableItem& item) {
    return item.Rarity == Data::ItemRarity::Legendary && !item.IsCostumeItem();
}

EnhanceResult BlacksmithEnhancer::Enhance(Items::EquipableItem& item, const BlacksmithPurse& purse,
                                          const std::function<bool(int gold)>& hasEnoughGold) const {
    EnhanceResult result;
    result.Legendary = TakesLegendaryEnhancePath(item);
    result.Price = NormalEnhancePrice(item, purse.Stats);
    if (result.Legendary) {
        const LegendaryEnhanceCost cost = _database.GetLegendaryEnhanceCost(item);
        result.Price = cost.Gold;
        result.Material = cost.MaterialType;
        result.MaterialAmount = cost.MaterialAmount;
        MaterialRuntime* held = nullptr;
        // A material the bag does not hold counts as 0, so a cost of 0 pieces still passes the
        // check below.
        const int have = purse.Materials.TryGetMaterialItem(cost.MaterialType, held) && held ? held->Amount() : 0;
        if (have < cost.MaterialAmount) {
            result.Outcome = EnhanceOutcome::ShortOfMaterial;
            return result;
        }
    }
    // The callback runs first, and when it says no the wallet is not asked. Without a callback the
    // wallet alone decides.
    const bool goldEnough = (!hasEnoughGold || hasEnoughGold(result.Price)) &&
                            purse.Wallet.HasEnough(Data::CurrencyType::Gold, static_cast<float>(result.Price));
    if (!goldEnough) {
        result.Outcome = EnhanceOutcome::ShortOfGold;
        return result;
    }
    if (!result.Legendary) {
        result.Outcome = PayAndRaise(item, purse, result.Price, result.Material, 0) ? EnhanceOutcome::Raised : EnhanceOutcome::Refused;
        return result;
    }
    // Without the next level's setting the gamble has no price or chance: refuse before anything moves.
    const BlackSmithLegendSetting* setting = _database.FindLegendBlacksmithSetting(item.EnhanceLevel() + 1);
    if (!setting) {
        Host::Log::Error("BlackSmithLegendSetting has no enhance level " + std::to_string(item.EnhanceLevel() + 1));
        return result;
    }
    // At the top a lost roll would still set the item back: nothing to gamble for.
    if (item.ReachMaxEnhanceLevel()) return result;
    // The roll changes the item in place, so its old state must be copied first; the level
    // comparison at the end reads this copy.
    result.Before = item.DeepCopy();
    if (Tallowpine::Math::MathUtils::RandomBoolean(setting->SuccessRate)) {
        // When the factory refuses, the outcome keeps its default, Refused, although Before is
        // already filled.
        if (!PayAndRaise(item, purse, result.Price, result.Material, result.MaterialAmount)) return result;
        result.Outcome = EnhanceOutcome::Raised;
    } else {
        // A lost roll is free: one level below the old one, never below 20.
        item.EnhanceToLevel(std::max(item.EnhanceLevel() - 2, 19));
        _itemFactory.EnhanceItem(item);
        result.Outcome = EnhanceOutcome::Failed;
    }
    const int before = result.Before->EnhanceLevel();
    // A win from 19 to 20 shows no dialog, and neither does a loss at 19; a win from 20 to 21
    // does.
    result.ShowResultDialog = item.EnhanceLevel() >= 20 && before != 19;
    result.ResultSuccess = before < item.EnhanceLevel();
    return result;
}

bool BlacksmithEnhancer::PayAndRaise(Items::EquipableItem& item, const BlacksmithPurse& purse, int gold, Data::MaterialType material,
                                     int materialAmount) const {
    // The factory goes first because its false means nothing may be charged. Whether the bags can
    // cover the cost is not checked here, so callers must do that before. The message goes out
    // last, when listeners already find the item raised and the cost taken.
    if (!_itemFactory.EnhanceItem(item)) return false;
    purse.Wallet.SubstractAmount(Data::CurrencyType::Gold, static_cast<float>(gold), "Blacksmith", "Enhance");
    if (materialAmount > 0) purse.Materials.UseMaterial(material, materialAmount);
    Tallowpine::EventSystem::Messenger::Broadcast<Items::EquipableItem*>("enhItem", &item);
    return true;
}

float BlacksmithEnhancer::NextBaseValue(const Items::EquipableItem& item) const {
    if (item.ReachMaxEnhanceLevel()) return item.BaseStatValue();
    return _itemFactory.NextEnhanceStatValue(item);
}

std::string MissingOreText(int amount, Data::MaterialType material) {
    const std::string name = ServiceLocatorUtils::Localize(Tallowpine::Util::EnumToString(material) + "_Name");
    return Tallowpine::Util::RichTextColorHelper::ToRichTextLightOrange(Tallowpine::Util::Format("{0} {1}", amount, name));
}

std::string MissingMaterialText(Data::MaterialType material) {
    return "<color=yellow>" + ServiceLocatorUtils::Localize(Tallowpine::Util::EnumToString(material) + "_Name") + "</color>";
}

bool KeptAffixes::Holds(const Items::AffixPtr& affix) const {
    for (const auto* list : {&Base, &Primary, &Secondary})
        if (std::find(list->begin(), list->end(), affix) != list->end()) return true;
    return false;
}

// The pointer refers into the caller's vector: writes through it change that list, and it is
// invalid once the vector reallocates.
MaterialCost* CostListOf(std::vector<MaterialCost>& lists, Data::ItemRarity rarity) {
    const auto it = std::find_if(lists.begin(), lists.end(), [rarity](const MaterialCost& c) { return c.ItemRarity == rarity; });
    return it == lists.end() ? nullptr : &*it;
}

void ApplyKeepCount(std::vector<MaterialCost>& lists, Data::ItemRarity rarity, int keepCount) {
    // The sum starts from the listed Amount, not from the last RuntimeAmount, so repeated calls do
    // not pile up: Amount 3 with two kept affixes gives 5 however often it is applied.
    if (MaterialCost* list = CostListOf(lists, rarity))
        for (MaterialCostData& cost : list->MaterialCosts) cost.RuntimeAmount = cost.Amount + keepCount;
}

void ResetWorkingAmounts(std::vector<MaterialCost>& lists) {
    for (MaterialCost& list : lists)
        for (MaterialCostData& cost : list.MaterialCosts) cost.RuntimeAmount = cost.Amount;
}

void RollBlacksmithAffixes(AffixOperation operation, const Items::ItemFactory& itemFactory, Items::EquipableItem& item,
                           const KeptAffixes& kept) {
    Tallowpine::Math::RandomStateScope seeded(Data::Constant::LastBlacksmithRandomSeed);
    if (operation == AffixOperation::Reforge) itemFactory.RerollAffixes(item, kept.Base, kept.Primary, kept.Secondary);
    else itemFactory.RerollAffixValues(item, kept.Base, kept.Primary, kept.Secondary);
    // This must run while the seeded scope is still alive. It then reads the state the roll ended
    // on, so the next roll continues from there; after the scope closes it would read the game's
    // own generator.
    Data::Constant::LastBlacksmithRandomSeed = Host::Random::SeedValue();
}

void PayMaterialCosts(Items::MaterialBag& materials, const std::vector<MaterialCostData>& costs) {
    // RuntimeAmount is what gets charged, so the kept-affix surcharge counts only if
    // ApplyKeepCount ran before.
    for (const MaterialCostData& cost : costs)
        if (cost.RuntimeAmount > 0) materials.UseMaterial(cost.MaterialType, cost.RuntimeAmount);
}

std::string LevelRequirementWatch::Check(int playerLevel, int levelRequirement) {
    // An equal level counts as met. After a Reset with the requirement met, level 28 against
    // requirement 30 returns the Failed notice once, and the same check again returns nothing; if
    // the requirement drops to 25, the Passed notice follows.
    const bool met = playerLevel >= levelRequirement;
    if (met == _met) return {};
    _met = met;
    return met ? "Noti_BlacksmithLvRequirementPassed" : "Noti_BlacksmithLvRequirementFailed";
}

}  // namespace Framework::Progression
