/*
 * Tallies what is picked up and later pays the tally into the real stores. Each pickup goes into
 * one private Contents, where currencies and experience are running totals, items a plain list,
 * and runes and materials lists of kind and count. The getters read that tally, and each Apply
 * method copies one part of it into the bag it is handed without emptying it, so the contents can
 * still be shown after the grant. ApplyOnce runs the four Apply methods behind a flag; called on
 * their own, they neither check nor set it.
 */
#include "game/core/LootBag.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "framework/events/Messenger.h"
#include "game/battle/actors/stats/ResourceValue.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"

namespace Framework::Items {

using Tallowpine::EventSystem::Messenger;

struct LootBag::Contents {
    CurrencyBag currencies;
    ResourceValue playerExp{FLT_MAX};
    ResourceValue masteryExp{FLT_MAX};
    std::vector<ItemPtr> items;
    // Kept as lists: a battle picks up a handful of kinds, and first pick-up order matters.
    std::vector<std::pair<std::shared_ptr<const RuneData>, int>> runes;
    std::vector<std::pair<MaterialRuntime*, int>> materials;
    bool applied = false;

    // The only currency types this bag tracks. For another type PickupCurrency drops the amount,
    // AddCurrencyModifiers does nothing and GetCurrency gives 0, so a new kind of pickup has to be
    // added here first.
    Contents() {
        for (Data::CurrencyType type : {Data::CurrencyType::Gold, Data::CurrencyType::Gem, Data::CurrencyType::GoldDungeonTicket})
            currencies.AddCurrency(std::make_unique<Currency>("", type, FLT_MAX));
    }
};

LootBag::LootBag() : _contents(std::make_unique<Contents>()) {}
// Defaulted here and not in the class, because unique_ptr needs the complete Contents type to
// delete it.
LootBag::~LootBag() = default;

void LootBag::AddCurrencyModifiers(Data::CurrencyType type, const std::vector<Tallowpine::Stat::StatModifierPtr>& modifiers) {
    if (!_contents->currencies.HasCurrencyType(type)) return;
    Currency& currency = _contents->currencies.GetCurrency(type);
    for (const auto& modifier : modifiers) currency.AddModifier(modifier);
}

// Added silently, since this is only the tally; ApplyCurrencies names a location and product when
// the real bag is paid.
void LootBag::PickupCurrency(Data::CurrencyType type, float amount) {
    if (_contents->currencies.HasCurrencyType(type)) _contents->currencies.AddAmount(type, amount, true);
}

void LootBag::PickupItem(ItemPtr item) { _contents->items.push_back(std::move(item)); }

// Matches the very same item object, not one with equal stats, and erases one entry at most. An
// item that is not in the bag changes nothing.
void LootBag::RemoveItem(const ItemPtr& item) {
    auto& items = _contents->items;
    if (auto it = std::find(items.begin(), items.end(), item); it != items.end()) items.erase(it);
}

namespace {
// Finds the count of a kind, or appends the kind with 0, for the caller to increment: picking up
// A, B, A leaves (A, 2), (B, 1). Kinds are compared by object address, which works for shared and
// raw pointers alike but needs a non-null key. The reference is good only until the next append,
// which may move the list.
template <class List, class Key>
int& LootBagCountOf(List& list, const Key& key) {
    for (auto& [k, count] : list)
        if (&*k == &*key) return count;
    return list.emplace_back(key, 0).second;
}
// The read-only counterpart: an unknown kind gives 0 and is not added.
template <class List, class Key>
int LootBagCountIn(const List& list, const Key* key) {
    for (const auto& [k, count] : list)
        if (&*k == key) return count;
    return 0;
}
}  // namespace

void LootBag::Pickup(std::shared_ptr<const RuneData> rune) {
    if (rune) ++LootBagCountOf(_contents->runes, rune);
}

void LootBag::PickupMaterial(MaterialRuntime* material) {
    if (material) ++LootBagCountOf(_contents->materials, material);
}

void LootBag::AddPlayerExp(float amount) { _contents->playerExp.Add(amount, true); }
void LootBag::AddMasteryExp(float amount) { _contents->masteryExp.Add(amount, true); }

float LootBag::GetCurrency(Data::CurrencyType type) const {
    if (!_contents->currencies.HasCurrencyType(type)) return 0.f;
    return static_cast<float>(_contents->currencies.GetCurrency(type).TotalAmount());
}

int LootBag::GainedPlayerExp() const { return _contents->playerExp.TotalAmount(); }
int LootBag::GainedMasteryExp() const { return _contents->masteryExp.TotalAmount(); }
float LootBag::PlayerExp() const { return _contents->playerExp.TotalAmountFloat(); }
float LootBag::MasteryExp() const { return _contents->masteryExp.TotalAmountFloat(); }
const std::vector<ItemPtr>& LootBag::Items() const { return _contents->items; }
const CurrencyBag& LootBag::CurrencyTally() const { return _contents->currencies; }

// Each kind once, in order of first pick-up; GetRuneCount gives the number of each.
std::vector<std::shared_ptr<const RuneData>> LootBag::Runes() const {
    std::vector<std::shared_ptr<const RuneData>> result;
    for (const auto& [rune, count] : _contents->runes) result.push_back(rune);
    return result;
}

std::vector<MaterialRuntime*> LootBag::Materials() const {
    std::vector<MaterialRuntime*> result;
    for (const auto& [material, count] : _contents->materials) result.push_back(material);
    return result;
}

int LootBag::GetRuneCount(const RuneData& rune) const { return LootBagCountIn(_contents->runes, &rune); }
int LootBag::GetMaterialCount(const MaterialRuntime& material) const { return LootBagCountIn(_contents->materials, &material); }

void LootBag::ApplyCurrencies(const CurrencyBag& currencyBag) const {
    // Walks the receiving bag's currencies, so a tallied type that bag lacks is not paid.
    for (const auto& currency : currencyBag.Currencies()) {
        const float amount = GetCurrency(currency->Type);
        // Also passes over the types this bag does not track, whose amount reads as 0, so they
        // cause neither a payment nor a broadcast.
        if (amount < 1.f) continue;
        currencyBag.AddAmount(currency->Type, amount, "Adventure", "Pickup");
        Messenger::Broadcast<Data::CurrencyType, float>("addCucLoot", currency->Type, amount);
    }
}

void LootBag::ApplyItems(EquipmentBag& equipmentBag) const {
    for (const auto& item : _contents->items) {
        // Sent before the item is added, while the currency message above goes out after its
        // payment; listeners of the two see the stores at different stages.
        Messenger::Broadcast<EquipableItem*>("coiflobag", item.get());
        equipmentBag.AddItemToInventory(item, true);
    }
}

void LootBag::ApplyRunes(RuneBag& runeBag) const {
    for (const auto& [rune, count] : _contents->runes) runeBag.AddRune(rune->Type, rune->Level, count, true);
}

void LootBag::ApplyMaterial(MaterialBag& materialBag) const {
    for (const auto& [material, count] : _contents->materials) materialBag.AddMaterial(material->MaterialType, count, true);
}

bool LootBag::ApplyOnce(const CurrencyBag& currencyBag, EquipmentBag& equipmentBag, RuneBag& runeBag,
                        MaterialBag& materialBag) {
    if (_contents->applied) return false;
    // Set before anything is granted, because the steps below broadcast messages: a listener that
    // calls ApplyOnce again gets false and not a second grant.
    _contents->applied = true;
    ApplyCurrencies(currencyBag);
    ApplyItems(equipmentBag);
    ApplyRunes(runeBag);
    ApplyMaterial(materialBag);
    return true;
}

bool LootBag::Applied() const {
    return _contents->applied;
}

std::string LootBag::ToString() const {
    std::string text = "<b>--- Loot Bag ---</b>\n";
    for (const auto& item : _contents->items) text += item->ToString() + "\n";
    return text;
}

}  // namespace Framework::Items
