#pragma once
// The blacksmith's rules on one item, changed in place: the enhance (gold for every item; ore and
// a success roll for legendary equipment, a failure setting it back but never below 20 and costing
// nothing), the reforge (new affixes) and the reroll (new values), both paid in the materials of
// the item's rarity plus one of each per kept affix, and both rolled from the stored blacksmith
// seed so a saved game repeats them. Dialogs, effects and refreshes are the screens'.

#include <functional>
#include <string>
#include <vector>

#include "game/features/items/EquipableItem.h"
#include "game/features/items/MaterialBag.h"

namespace Framework::Attributes {
class IStatGroup;
}
namespace Framework::Items {
class CurrencyBag;
class ItemFactory;
}  // namespace Framework::Items

namespace Framework::Progression {

class BlacksmithDatabase;

// The gold price of a plain enhance: the item's enhance price x "EnhanceCostReduction" (1 without
// the stat), truncated.
int NormalEnhancePrice(const Items::EquipableItem& item, const Attributes::IStatGroup* stats);

// Legendary equipment gambles; costumes and the other rarities always succeed for gold alone.
bool TakesLegendaryEnhancePath(const Items::EquipableItem& item);

enum class EnhanceOutcome {
    ShortOfMaterial,  // nothing changed; the screen offers the black market
    ShortOfGold,      // nothing changed; the wallet check showed its own notice
    Refused,          // at the maximum, no base row or no setting for the next level: nothing paid
    Raised,           // paid, one level up, "enhItem" sent
    Failed,           // legendary roll lost: set back, nothing paid, nothing sent
};

struct EnhanceResult {
    EnhanceOutcome Outcome = EnhanceOutcome::Refused;
    bool Legendary = false;
    int Price = 0;
    Data::MaterialType Material = Data::MaterialType::Alteration;
    int MaterialAmount = 0;
    // Legendary path, after the roll: the item as it was.
    Items::ItemPtr Before;
    // The result dialog replaces the plain effect: the item is at 20 or more and did not start at 19.
    bool ShowResultDialog = false;
    // Its form: the level rose (also after a failure below 19).
    bool ResultSuccess = false;
};

// The bags an operation pays from.
struct BlacksmithPurse {
    Items::CurrencyBag& Wallet;
    Items::MaterialBag& Materials;
    const Attributes::IStatGroup* Stats = nullptr;
};

class BlacksmithEnhancer {
public:
    BlacksmithEnhancer(const Items::ItemFactory& itemFactory, const BlacksmithDatabase& database)
        : _itemFactory(itemFactory), _database(database) {}

    // Ore is checked before gold. `hasEnoughGold` is the wallet check that shows its own notice
    // (the wallet itself is asked too). The legendary roll draws from the generator as it stands.
    EnhanceResult Enhance(Items::EquipableItem& item, const BlacksmithPurse& purse,
                          const std::function<bool(int gold)>& hasEnoughGold = {}) const;
    // Raises the item one level through the factory and, only when that happened, takes the gold
    // ("Blacksmith"/"Enhance") and the material and sends "enhItem".
    bool PayAndRaise(Items::EquipableItem& item, const BlacksmithPurse& purse, int gold, Data::MaterialType material,
                     int materialAmount) const;
    // The value the next enhance gives the base stat; the current one at the maximum.
    float NextBaseValue(const Items::EquipableItem& item) const;

private:
    const Items::ItemFactory& _itemFactory;
    const BlacksmithDatabase& _database;
};

// The text naming a missing ore: "{amount} {localized <type>_Name}" in light orange.
std::string MissingOreText(int amount, Data::MaterialType material);
// The text naming a missing reforge or reroll material: its localized name in yellow.
std::string MissingMaterialText(Data::MaterialType material);

// ---- reforge and reroll ----

enum class AffixOperation { Reforge, Reroll };

struct KeptAffixes {
    std::vector<Items::AffixPtr> Base, Primary, Secondary;
    int Count() const { return static_cast<int>(Base.size() + Primary.size() + Secondary.size()); }
    bool Holds(const Items::AffixPtr& affix) const;
};

// The list of that rarity, or none (a rarity without a list costs nothing).
MaterialCost* CostListOf(std::vector<MaterialCost>& lists, Data::ItemRarity rarity);
// Every material of the rarity's list asks its listed amount plus one per kept affix.
void ApplyKeepCount(std::vector<MaterialCost>& lists, Data::ItemRarity rarity, int keepCount);
// Every working amount of every rarity back to its listed amount.
void ResetWorkingAmounts(std::vector<MaterialCost>& lists);

// Rolls the item's base, primary and secondary affixes (reforge) or their values (reroll) again,
// keeping the kept ones, with the generator seeded from the stored blacksmith seed; the seed the
// roll ends on is stored back. The game's own draws go on as if nothing was drawn.
void RollBlacksmithAffixes(AffixOperation operation, const Items::ItemFactory& itemFactory, Items::EquipableItem& item,
                           const KeptAffixes& kept);
// Takes every material of the list by its working amount.
void PayMaterialCosts(Items::MaterialBag& materials, const std::vector<MaterialCostData>& costs);

// Whether the player can still wear the item after its affixes changed: it remembers the state
// last told and names the notice of a crossing once.
class LevelRequirementWatch {
public:
    void Reset(int playerLevel, int levelRequirement) { _met = playerLevel >= levelRequirement; }
    bool Met() const { return _met; }
    // "Noti_BlacksmithLvRequirementFailed" or "Noti_BlacksmithLvRequirementPassed" on a crossing,
    // else empty.
    std::string Check(int playerLevel, int levelRequirement);

private:
    bool _met = true;
};

}  // namespace Framework::Progression
