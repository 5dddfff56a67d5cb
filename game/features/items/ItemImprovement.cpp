// Item improvement: enhancement, rarity upgrade, rerolls and the single-affix rolls they use.

#include <algorithm>

#include "framework/util/IListExtension.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/ItemDraws.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Items {

namespace {

// A kept affix must be the very object the item holds; an equal affix in another object counts as
// not kept and is rerolled.
bool Kept(const std::vector<AffixPtr>& kept, const AffixPtr& affix) {
    return std::find(kept.begin(), kept.end(), affix) != kept.end();  // by identity
}

}  // namespace

// Returns the current base stat plus one step. The step is a share of OriginalBaseStat, not of the
// current value, and never falls below MinEnhanceBase. With EnhanceMul 0.05, an original of 100
// and a minimum of 3, the step is 5; with an original of 40 it would be 2, so 3 is used. Without a
// tier the multiplier stays 0 and the minimum decides, unless it is negative.
float ItemFactory::GetEnhanceStatValue(const EquipableItem& item, const BaseEquipmentData& row) const {
    std::shared_ptr<TierData> tier;
    float mul = 0.f;
    if (_itemDatabase.TryGetItemTierData(item.ItemLevel(), tier)) mul = tier->EnhanceMul;
    else Host::Log::Warning("No item tier holds level " + std::to_string(item.ItemLevel()) + "; enhancing by MinEnhanceBase");
    return item.BaseStatValue() + std::max(mul * item.OriginalBaseStat, row.MinEnhanceBase);
}

// Legendary items other than costumes take their value from the blacksmith table; the rest,
// legendary costumes included, add a computed step. The base row is looked up before Enhance(), so
// an item without one is refused before anything on it changes.
bool ItemFactory::EnhanceItem(EquipableItem& item) const {
    if (item.Rarity == ItemRarity::Legendary && !item.IsCostumeItem()) return EnhanceLegendItem(item);
    const BaseEquipmentData* row = FindBaseRow(item);
    if (!row) return false;
    if (!item.Enhance()) return false;
    item.SetBaseStat(MakeBaseStat(*row, GetEnhanceStatValue(item, *row)));
    return true;
}

bool ItemFactory::EnhanceLegendItem(EquipableItem& item) const {
    const BaseEquipmentData* row = FindBaseRow(item);
    if (!row) return false;
    if (!item.Enhance()) return false;
    // The level is read after Enhance() has succeeded, so the table is asked for the level just
    // reached. NextEnhanceStatValue runs before any enhancement and has to add 1 itself.
    item.SetBaseStat(MakeBaseStat(*row, _blacksmithDatabase.GetLegendaryEnhanceBase(*row, item.EnhanceLevel())));
    return true;
}

// Previews the value without touching the item; 0 means that no base row was found.
float ItemFactory::NextEnhanceStatValue(const EquipableItem& item) const {
    const BaseEquipmentData* row = FindBaseRow(item);
    if (!row) return 0.f;
    if (item.Rarity != ItemRarity::Legendary) return GetEnhanceStatValue(item, *row);
    return _blacksmithDatabase.GetLegendaryEnhanceBase(*row, item.EnhanceLevel() + 1);
}

// Builds a new item of the higher rarity and leaves the old one as it is. The result is null
// whenever this returns false, which happens when the wanted rarity is not above the current one.
bool ItemFactory::UpgradeItemRarity(const EquipableItem& item, ItemRarity rarity, ItemPtr& upgradedItem) const {
    upgradedItem = nullptr;
    if (static_cast<int>(item.Rarity) >= static_cast<int>(rarity)) return false;
    const float baseStatValue = item.BaseStatValue();
    const BaseEquipmentData* row = FindBaseRow(item);
    // A missing base row does not stop the upgrade; the null row stands in for it.
    const BaseEquipmentData& base = row ? *row : BaseEquipmentData::NullValue();
    ItemPtr next = CreateRawItem(item.ItemType, rarity, item.ItemLevel(), base, item.SetData() ? std::const_pointer_cast<EquipmentSetData>(item.SetData()) : nullptr);
    RollBaseStat(*next, true);
    for (const auto& a : item.BaseAffixes()) next->AddBaseAffix(a);
    for (const auto& a : item.PrimaryAffixes()) next->AddPrimaryAffix(a);
    for (const auto& a : item.SecondaryAffixes()) next->AddSecondaryAffix(a);
    for (const auto& a : item.HiddenAffixes()) next->AddHiddenAffix(a);
    for (const auto& a : item.SpecialAffixes()) next->AddSpecialAffix(a);
    // The old sockets carry over once: a socket affix has already given the new item its sockets,
    // so those positions are filled in place and only the rest are added.
    const std::vector<SocketPtr>& carried = item.Sockets();
    for (std::size_t i = 0; i < carried.size(); ++i) {
        // With three old sockets and one already on the new item, index 0 is filled in place and
        // indexes 1 and 2 are added. Empty old sockets are added too, so their number is kept.
        ItemSocket& target = i < next->Sockets().size() ? *next->Sockets()[i] : next->AddSocket();
        if (carried[i]->IsUsed()) target.Add(carried[i]->Socketable());
    }
    const auto rarityRow = _itemDatabase.GetRarityData(rarity);
    // Tops up to the upper bound of the new rarity: with a bound of 4 and 2 affixes on the old
    // item, two more are rolled. A missing rarity row gives 0 - 2 = -2, and the loop does not run.
    const int p = (rarityRow ? rarityRow->PrimaryAffixNumber.y : 0) - item.PrimaryAffixNumber();
    const int s = (rarityRow ? rarityRow->SecondaryAffixNumber.y : 0) - item.SecondaryAffixNumber();
    for (int i = 0; i < p; ++i) {
        AffixPtr affix;
        // Rolling against the new item makes the carried affixes and those added by earlier passes
        // count as taken. A failed roll is not retried, so the item can end up below the bound.
        if (RollPrimaryAffix(*next, affix, false)) next->AddPrimaryAffix(std::move(affix));
    }
    for (int i = 0; i < s; ++i) {
        AffixPtr affix;
        if (RollSecondaryAffix(*next, affix, false)) next->AddSecondaryAffix(std::move(affix));
    }
    // Each replayed enhancement sets the base stat again, so the old item's value is applied only
    // after the last one.
    for (int i = 0; i < item.EnhanceLevel(); ++i) EnhanceItem(*next);
    CopyBaseStat(*next, baseStatValue);
    upgradedItem = std::move(next);
    return true;
}

namespace {
// Walks a shuffled pool for a row whose id and (unless duplicates are allowed) group the list lacks.
bool RollOne(const AffixFactory& factory, const EquipableItem& item, AffixRows candidates, bool duplicate, AffixPtr& affix,
             bool (EquipableItem::*hasId)(const std::string&) const, bool (EquipableItem::*hasGroup)(const std::string&) const) {
    // When duplicates are allowed, one draw settles it and nothing on the item is checked. The
    // pool must not be empty for that draw.
    if (duplicate) {
        if (candidates.empty()) return false;
        affix = factory.CreateAffixInstance(item.DataTier(), *Uniform(candidates));
        return true;
    }
    // The pool was passed by value, so shuffling it changes no one else's list.
    Tallowpine::Util::IListExtension::Shuffle(candidates);
    for (const AffixRow& row : candidates) {
        if ((item.*hasId)(row->Id)) continue;
        // The group is tested on the created instance, so a rejected candidate has already been
        // written to affix. Callers may use affix only when the result is true.
        affix = factory.CreateAffixInstance(item.DataTier(), *row);
        if (!(item.*hasGroup)(affix->GroupId)) return true;
    }
    return false;
}
}  // namespace

bool ItemFactory::RollPrimaryAffix(const EquipableItem& item, AffixPtr& affix, bool duplicate) const {
    return RollOne(_affixFactory, item, _primaryAffixRoller.GetAvailableAffixesAllTiers(item.ItemLevel(), item.Rarity, item.Tags()),
                   duplicate, affix, &EquipableItem::HasPrimaryAffix, &EquipableItem::HasPrimaryAffixType);
}

bool ItemFactory::RollSecondaryAffix(const EquipableItem& item, AffixPtr& affix, bool duplicate) const {
    return RollOne(_affixFactory, item,
                   _secondaryAffixRoller.GetAvailableAffixesAllTiers(item.ItemLevel(), item.Rarity, item.Tags()), duplicate,
                   affix, &EquipableItem::HasSecondaryAffix, &EquipableItem::HasSecondaryAffixType);
}

// Draws from the same-tier pool, unlike the primary and secondary rolls, and does not check what
// the item already has, so the same base affix can come up again.
bool ItemFactory::RollBaseAffix(const EquipableItem& item, AffixPtr& newAffix) const {
    const AffixRows candidates = _baseAffixRoller.GetAvailableAffixesSameTier(item.ItemLevel(), item.Rarity, item.Tags());
    if (candidates.empty()) return false;
    newAffix = _affixFactory.CreateAffixInstance(item.DataTier(), *Uniform(candidates));
    return true;
}

// Narrows the all-tier pool to one affix group and draws from what is left. If 3 of 10 rows belong
// to the group, one of those 3 is taken, possibly the row the item already has. On failure affix
// is the factory's null affix.
bool ItemFactory::TryRollAffixValue(const EquipableItem& item, const AffixRoller& affixRoller, const std::string& affixGroupId,
                                    AffixPtr& affix) const {
    affix = AffixFactory::Null();
    AffixRows candidates = affixRoller.GetAvailableAffixesAllTiers(item.ItemLevel(), item.Rarity, item.Tags());
    std::erase_if(candidates, [&](const AffixRow& row) { return row->AffixGroupId != affixGroupId; });
    if (candidates.empty()) return false;
    affix = _affixFactory.CreateAffixInstance(item.DataTier(), *Uniform(candidates));
    return true;
}

void ItemFactory::RerollAffixes(EquipableItem& item, const std::vector<AffixPtr>& keptBase, const std::vector<AffixPtr>& keptPrimary,
                                const std::vector<AffixPtr>& keptSecondary) const {
    // The kept lists may be the item's own lists: copy before clearing.
    const std::vector<AffixPtr> base = keptBase, primary = keptPrimary, secondary = keptSecondary;
    item.ClearBaseAffixes();
    item.ClearPrimaryAffixes();
    item.ClearSecondaryAffixes();
    // Kept affixes go back on before the rolls, which therefore start from an item that already
    // holds them.
    for (const auto& a : base) item.AddBaseAffix(a);
    for (const auto& a : primary) item.AddPrimaryAffix(a);
    for (const auto& a : secondary) item.AddSecondaryAffix(a);
    RerollAffixesKeepAll(item);
}

// Clears nothing: the rolls run on top of the affixes the item has now.
void ItemFactory::RerollAffixesKeepAll(EquipableItem& item) const {
    RollBaseAffixes(item);
    RollPrimaryAffixes(item, 0);
    RollSecondaryAffixes(item);
}

// Replaces the affixes that are not kept one by one, and an affix whose roll fails stays. The old
// affix is still on the item during its own roll, so a primary or secondary replacement must
// differ from it in both id and group. With groups A and B present, the roll for A can give C, and
// the roll for B must then avoid B and C.
void ItemFactory::RerollAffixesInPlace(EquipableItem& item, const std::vector<AffixPtr>& keptBase,
                                       const std::vector<AffixPtr>& keptPrimary,
                                       const std::vector<AffixPtr>& keptSecondary) const {
    // The loop runs over a copy because the swap changes the item's own list.
    for (const AffixPtr& old : std::vector<AffixPtr>(item.BaseAffixes())) {
        AffixPtr rolled;
        // The kept test comes first, so no roll is spent on a kept affix.
        if (!Kept(keptBase, old) && RollBaseAffix(item, rolled)) item.SwapBaseAffix(old, rolled);
    }
    for (const AffixPtr& old : std::vector<AffixPtr>(item.PrimaryAffixes())) {
        AffixPtr rolled;
        if (!Kept(keptPrimary, old) && RollPrimaryAffix(item, rolled, false)) item.SwapPrimaryAffix(old, rolled);
    }
    for (const AffixPtr& old : std::vector<AffixPtr>(item.SecondaryAffixes())) {
        AffixPtr rolled;
        if (!Kept(keptSecondary, old) && RollSecondaryAffix(item, rolled, false)) item.SwapSecondaryAffix(old, rolled);
    }
}

// Works like RerollAffixesInPlace, but each replacement comes from the old affix's own group, so
// the row may change while the group stays.
void ItemFactory::RerollAffixValues(EquipableItem& item, const std::vector<AffixPtr>& keptBase,
                                    const std::vector<AffixPtr>& keptPrimary,
                                    const std::vector<AffixPtr>& keptSecondary) const {
    for (const AffixPtr& old : std::vector<AffixPtr>(item.BaseAffixes())) {
        AffixPtr rolled;
        if (!Kept(keptBase, old) && TryRollAffixValue(item, _baseAffixRoller, old->GroupId, rolled)) item.SwapBaseAffix(old, rolled);
    }
    for (const AffixPtr& old : std::vector<AffixPtr>(item.PrimaryAffixes())) {
        AffixPtr rolled;
        if (!Kept(keptPrimary, old) && TryRollAffixValue(item, _primaryAffixRoller, old->GroupId, rolled))
            item.SwapPrimaryAffix(old, rolled);
    }
    for (const AffixPtr& old : std::vector<AffixPtr>(item.SecondaryAffixes())) {
        AffixPtr rolled;
        if (!Kept(keptSecondary, old) && TryRollAffixValue(item, _secondaryAffixRoller, old->GroupId, rolled))
            item.SwapSecondaryAffix(old, rolled);
    }
}

// Gives each affix one new roll within its group and swaps only if the first serialized number is
// strictly higher: 10 to 12 swaps, 10 to 10 does not. Further values are not compared.
void ItemFactory::RerollAffixValuesForBetter(EquipableItem& item) const {
    const auto firstNumber = [](const AffixPtr& a, float& value) {
        const auto values = a->SerializedValues();
        // An affix with no values, or whose first value is not a number, cannot be compared, and
        // the old one stays.
        return !values.empty() && TryParseInvariantFloat(values.front(), value);
    };
    const auto better = [&](const AffixPtr& old, const AffixRoller& pool, AffixPtr& rolled) {
        float was = 0.f, now = 0.f;
        return TryRollAffixValue(item, pool, old->GroupId, rolled) && firstNumber(old, was) && firstNumber(rolled, now) && now > was;
    };
    for (const AffixPtr& old : std::vector<AffixPtr>(item.BaseAffixes())) {
        AffixPtr rolled;
        if (better(old, _baseAffixRoller, rolled)) item.SwapBaseAffix(old, rolled);
    }
    for (const AffixPtr& old : std::vector<AffixPtr>(item.PrimaryAffixes())) {
        AffixPtr rolled;
        if (better(old, _primaryAffixRoller, rolled)) item.SwapPrimaryAffix(old, rolled);
    }
    for (const AffixPtr& old : std::vector<AffixPtr>(item.SecondaryAffixes())) {
        AffixPtr rolled;
        if (better(old, _secondaryAffixRoller, rolled)) item.SwapSecondaryAffix(old, rolled);
    }
}

}  // namespace Framework::Items
