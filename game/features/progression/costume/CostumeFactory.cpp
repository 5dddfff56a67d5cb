/*
 * Builds costume items from table rows and recomputes their stats. Creation finds the base row by
 * type, rarity and tier, makes a bare item, rolls affixes if asked, and ends with a refresh;
 * enhancing raises the level and runs the same refresh. The refresh works from the rows and the
 * current level rather than from the item's present numbers, so repeating it does not compound.
 * The factory keeps raw pointers to the item database, costume database and affix factory, which
 * must outlive it; with them unset, creation returns null.
 */
#include "game/features/progression/costume/CostumeFactory.h"

#include <algorithm>

#include "framework/util/EnumNames.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "game/data/tables/EnumCollection.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Progression {

namespace CostumeFactoryText {

// Falls back to English when no localization manager is registered, so affix text can be written
// without one.
Tallowpine::Localization::SystemLanguage CurrentLanguage() {
    if (const auto manager = ServiceLocator::LocalizationManager()) return manager->CurrentLanguage();
    return Tallowpine::Localization::SystemLanguage::English;
}

// Sets a stat affix's value and writes its text again.
void SetStatValue(Items::BaseAffix& affix, float value) {
    // An affix of another kind, or a stat affix without a modifier, is left as it is; callers may
    // therefore pass any affix. The text is rebuilt after the value is set, or it would show the
    // old number.
    auto* stat = dynamic_cast<Items::StatAffix*>(&affix);
    if (!stat || !stat->Modifier()) return;
    stat->Modifier()->SetValue(value);
    stat->OnLocalizing(CurrentLanguage());
}

// Folds the weapon types into one name, the same rule AvailableRollAffixes uses to choose its
// list.
std::string TypeListName(Data::ItemType type) {
    return Data::EnumCollection::IsWeaponType(type) ? std::string("Weapon") : Tallowpine::Util::EnumToString(type);
}

}  // namespace CostumeFactoryText

Items::BaseRows CostumeFactory::CostumeBaseRows(Data::ItemType itemType, Data::ItemRarity rarity, int tier) const {
    // An empty result stands for no database as well as no match, and callers treat both as a
    // missing base row.
    if (!_itemDatabase) return {};
    return _itemDatabase->GetBaseEquipmentData(
        itemType, std::vector<std::string>{"Costume", Tallowpine::Util::EnumToString(rarity), "Tier" + std::to_string(tier)});
}

Items::ItemPtr CostumeFactory::CreateCostumeItem(const CostumeData& costumeData) const {
    // The upper bound is exclusive, so 4 gives tiers 1, 2 and 3.
    return CreateCostumeItem(costumeData, Host::Random::Range(1, 4), true);
}

Items::ItemPtr CostumeFactory::CreateCostumeItem(const CostumeData& costumeData, int tier, bool rollAffix) const {
    using Tallowpine::Util::EnumToString;
    using Tallowpine::Util::Format;
    const Items::BaseRows rows = CostumeBaseRows(costumeData.ItemType, costumeData.Rarity, tier);
    if (rows.empty()) {
        Host::Log::Error(Format("Not found costume base data {0} -Rarity:{1} -Tier:{2}", costumeData.Id, EnumToString(costumeData.Rarity), tier));
        return nullptr;
    }
    // Duplicates are reported but do not stop creation; the first row is used.
    if (rows.size() > 1)
        Host::Log::Warning(Format("Duplicate equipment costume base data {0} -Rarity:{1} -Tier:{2}. Found {3}, Expect 1", costumeData.Id,
                                  EnumToString(costumeData.Rarity), tier, static_cast<int>(rows.size())));
    Items::ItemPtr item = CreateCostumeItem(costumeData, *rows.front(), tier);
    // Rolling comes before the refresh because the refresh walks the affixes already on the item.
    // Without rolling, the item still gets its base stat there.
    if (rollAffix) ReRollCostumeAffix(*item);
    RefreshCostumeInfo(*item);
    return item;
}

Items::ItemPtr CostumeFactory::CreateCostumeItem(const std::string& setId, Data::SlotType slotType, Data::ItemType itemType) const {
    // No costume database is handled like an unknown piece: logged, then null.
    const CostumeData* row = _costumeDatabase ? _costumeDatabase->GetCostumeData(setId, slotType, itemType) : nullptr;
    if (!row) {
        Host::Log::Error(Tallowpine::Util::Format("Costume item not found {0} {1} {2}", setId, Tallowpine::Util::EnumToString(slotType),
                                                  Tallowpine::Util::EnumToString(itemType)));
        return nullptr;
    }
    return CreateCostumeItem(*row);
}

Items::ItemPtr CostumeFactory::CreateCostumeItem(const Items::EquipableItemObjectData& data) const {
    // The description is looked up by the costume slot derived from its item type, since the row
    // must match on set, slot and type together.
    const CostumeData* row = _costumeDatabase ? _costumeDatabase->GetCostumeData(
                                                    data.setId, Data::EnumCollection::ToCostumeSlotType(data.itemType), data.itemType)
                                              : nullptr;
    if (!row) {
        Host::Log::Error(Tallowpine::Util::Format("Costume item not found {0} {1} {2}", data.setId,
                                                  Tallowpine::Util::EnumToString(Data::EnumCollection::ToCostumeSlotType(data.itemType)),
                                                  Tallowpine::Util::EnumToString(data.itemType)));
        return nullptr;
    }
    return CreateCostumeItem(*row, data.tierLevel, true);
}

Items::ItemPtr CostumeFactory::CreateCostumeItem(const CostumeData& costumeData, const BaseEquipmentData& base, int tier) const {
    std::shared_ptr<const EquipmentSetData> set = _itemDatabase ? _itemDatabase->GetSetById(costumeData.SetId) : nullptr;
    // The item database answers an unknown set with its default one; a costume keeps its own id.
    if (!set || set->Id != costumeData.SetId) {
        // The substitute set carries nothing but the id. It is also used when there is no item
        // database or the set is unknown.
        auto own = std::make_shared<EquipmentSetData>();
        own->Id = costumeData.SetId;
        set = std::move(own);
    }
    // Priced at level 0, which is the table price without level growth; without a costume database
    // the price is 0.
    const int price = _costumeDatabase ? _costumeDatabase->GetCostumePrice(costumeData.Rarity, tier, 0) : 0;
    // The set id joined with the type name has the same form as the skin path key in
    // CostumeDatabase. kMaxEnhanceLevel goes in here.
    Items::ItemPtr item = Items::EquipableItem::Create(
        costumeData.ItemType, costumeData.Slot, costumeData.SetId + Tallowpine::Util::EnumToString(costumeData.ItemType), base.Id,
        std::move(set), base.BaseName, "Costume", costumeData.ValuePoint, 1, 1, costumeData.Rarity, {}, static_cast<float>(price), 0.f,
        kMaxEnhanceLevel, Data::CharacterTypeExtensions::GetAllowEquipCharacter(costumeData.CharacterType, costumeData.ItemType));
    item->ItemTier = tier;
    item->IsLocked = false;
    return item;
}

void CostumeFactory::ReRollCostumeAffix(Items::EquipableItem& item) const {
    // Clears first, so an item of a rarity that rolls nothing, or a factory without a costume
    // database, ends with no primary affixes.
    item.ClearPrimaryAffixes();
    if (!_costumeDatabase) return;
    for (const CostumeAffixData* row : _costumeDatabase->AvailableRollAffixes(item.ItemType, item.Rarity))
        AddCostumePrimaryAffixToItem(item, *row);
}

void CostumeFactory::AddCostumePrimaryAffixToItem(Items::EquipableItem& item, const CostumeAffixData& affixData) const {
    if (!_affixFactory) return;
    Items::AffixPtr affix = _affixFactory->CreateAffixInstance(affixData.Id, affixData.Params, nullptr, 1);
    // The factory can answer with its shared Null affix as well as a null pointer; both are kept
    // off the item.
    if (!affix || affix == Items::AffixFactory::Null()) {
        Host::Log::Error("Costume affix " + affixData.Id + " makes no affix");
        return;
    }
    if (auto* stat = dynamic_cast<Items::StatAffix*>(affix.get()))
        CostumeFactoryText::SetStatValue(*stat, stat->Value() + affixData.GainPerLevel * static_cast<float>(std::max(0, item.EnhanceLevel())));
    item.AddPrimaryAffix(std::move(affix));
}

void CostumeFactory::EnhanceCostume(Items::EquipableItem& item) const {
    if (item.ReachMaxEnhanceLevel()) return;
    // The level must rise before the refresh, which reads it to compute the numbers. At the
    // maximum level the call does nothing.
    item.Enhance();
    RefreshCostumeInfo(item);
}

void CostumeFactory::RefreshCostumeInfo(Items::EquipableItem& item) const {
    // The result is not checked: affixes are refreshed even when no base row was found.
    TryRefreshCostumeItemBaseStat(item);
    RefreshCostumeAffixStat(item);
}

bool CostumeFactory::TryRefreshCostumeItemBaseStat(Items::EquipableItem& item) const {
    using Tallowpine::Util::EnumToString;
    using Tallowpine::Util::Format;
    if (!_itemDatabase || !_costumeDatabase) return false;
    Items::BaseRows rows = CostumeBaseRows(item.ItemType, item.Rarity, item.ItemTier);
    if (rows.size() > 1)
        Host::Log::Warning(Format("Duplicate equipment costume base data {0} -Rarity:{1} -Tier:{2}. Found {3}, Expect 1",
                                  EnumToString(item.ItemType), EnumToString(item.Rarity), item.ItemTier, static_cast<int>(rows.size())));
    if (rows.empty()) {
        Host::Log::Warning(Format("Not found base equipment Costume data for {0} {1} Tier:{2}. Default to first costume",
                                  EnumToString(item.ItemType), EnumToString(item.Rarity), item.ItemTier));
        // Drops the tier tag and takes the first costume row of the type and rarity, so an item
        // with an unlisted tier still gets a base stat. If this finds nothing either, the method
        // returns false with the item's base stat untouched.
        rows = _itemDatabase->GetBaseEquipmentData(item.ItemType, std::vector<std::string>{"Costume", EnumToString(item.Rarity)});
    }
    if (rows.empty()) {
        Host::Log::Error("failed to find default costume base value");
        return false;
    }
    const BaseEquipmentData& row = *rows.front();
    // Replaces the base affix with a new one from the row, then the lines below overwrite its
    // rolled value. The stat name and modifier type thus follow the table.
    SetBaseStat(item, row);
    const float level = static_cast<float>(item.EnhanceLevel());
    if (const auto& base = item.BaseStatAffix())
        CostumeFactoryText::SetStatValue(*base, row.BaseStat.x * (_costumeDatabase->BaseAffixIncrementPerLevel() * level + 1.f));
    return true;
}

void CostumeFactory::RefreshCostumeAffixStat(Items::EquipableItem& item) const {
    if (!_costumeDatabase) return;
    const float level = static_cast<float>(std::max(0, item.EnhanceLevel()));
    for (const Items::AffixPtr& affix : item.PrimaryAffixes()) {
        const CostumeAffixData* row = nullptr;
        // The affix id is the link back to its table row. An affix with no row keeps its present
        // value, and the lookup logs a warning.
        if (!affix || !_costumeDatabase->FindCostumeAffixData(affix->Id, row)) continue;
        // Row base 5 with gain 0.5 at level 10 gives 10, whatever the affix held before.
        CostumeFactoryText::SetStatValue(*affix, row->BaseValue() + row->GainPerLevel * level);
    }
}

void CostumeFactory::SetBaseStat(Items::EquipableItem& item, const BaseEquipmentData& row) const {
    // The order matters: the roll times its multiplier is the formula's input, and the rarity
    // factor applies to the formula's output. Without a formula, roll 10, multiplier 1.2 and
    // rarity factor 1.5 give 18. Each call draws random numbers, so a refresh advances the random
    // sequence too.
    float value = Host::Random::Range(row.BaseStat.x, row.BaseStat.y) * Host::Random::Range(row.Multiply.x, row.Multiply.y);
    if (!row.Formula.Empty()) value = row.Formula.Calculate(value, item.DataTier());
    if (_itemDatabase)
        if (const auto rarity = _itemDatabase->GetRarityData(item.Rarity))
            value *= Host::Random::Range(rarity->BaseStatMul.x, rarity->BaseStatMul.y);
    item.OriginalBaseStat = value;
    const std::string mod = Tallowpine::Util::EnumToString(row.ModType);
    // The first argument joins stat name, modifier type and type list name, with "Weapon" for
    // weapon types. The cast of ModType relies on both enums numbering their values alike.
    item.SetBaseStat(Items::StatAffix::Create(row.BaseStatName + "_" + mod + "_" + CostumeFactoryText::TypeListName(item.ItemType), "",
                                              "Base_" + row.BaseStatName + "_" + mod, row.BaseStatName,
                                              static_cast<Items::ModType>(row.ModType), value));
}

std::vector<Items::ItemPtr> CostumeFactory::CreateFullSetCostume(const std::string& setId) const {
    using Data::ItemType;
    // The order here is the order of the result, so callers can rely on a piece's position.
    static constexpr ItemType kPieces[] = {ItemType::Chest,      ItemType::Helm,  ItemType::Gloves, ItemType::Boots,  ItemType::GreatSword,
                                           ItemType::Bow,        ItemType::Hammer, ItemType::Orb,   ItemType::Fighter};
    std::vector<Items::ItemPtr> items;
    items.reserve(std::size(kPieces));
    for (ItemType type : kPieces) {
        const Data::SlotType slot = Data::EnumCollection::ToCostumeSlotType(type);
        const CostumeData* row = _costumeDatabase ? _costumeDatabase->GetCostumeData(setId, slot, type) : nullptr;
        // A null keeps the place of a missing piece, so later pieces do not shift. Checking the
        // row first also avoids the error the set id overload logs. An entry can be null for lack
        // of a base row as well, and each piece rolls its own tier.
        items.push_back(row ? CreateCostumeItem(*row) : nullptr);
    }
    return items;
}

}  // namespace Framework::Progression
