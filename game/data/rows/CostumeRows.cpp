/*
 * Ties the costume and crafting row types to named properties and adds the few results computed
 * from them. Each Describe pairs a property name with a member pointer, while the other methods
 * read an already filled row to give an affix's base value, an order for recipes, or a text form.
 */
#include "game/data/rows/CostumeRows.h"

#include "game/data/rows/RowText.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"

namespace Framework {

using Data::RowSchema;

RowSchema<CostumeData> CostumeData::Describe() {
    using T = CostumeData;
    return RowSchema<T>("Framework.CostumeData")
        .Property("Id", &T::Id)
        .Property("SetId", &T::SetId)
        .Property("ValuePoint", &T::ValuePoint)
        .Property("Rarity", &T::Rarity)
        .Property("Slot", &T::Slot)
        .Property("ItemType", &T::ItemType)
        .Property("SkinPath", &T::SkinPath)
        .Property("TierRatio", &T::TierRatio)
        .Property("CharacterType", &T::CharacterType);
}

// The base value is the fifth parameter, hence the size test before reading index 4: a row with
// four parameters gives 0. The text is parsed again on each call, so the result follows changes to
// Params.
float CostumeAffixData::BaseValue() const {
    return Params.size() < 5 ? 0.f : Data::RSDConverterStagehostAOT::ParseReal<float>(Params[4]);
}

RowSchema<CostumeAffixData> CostumeAffixData::Describe() {
    using T = CostumeAffixData;
    return RowSchema<T>("Framework.CostumeAffixData")
        .Property("Id", &T::Id)
        .Property("ItemType", &T::ItemType)
        .Property("Params", &T::Params)
        .Property("GainPerLevel", &T::GainPerLevel)
        .Property("ValueFormat", &T::ValueFormat);
}

RowSchema<CostumeSystemSetting> CostumeSystemSetting::Describe() {
    using T = CostumeSystemSetting;
    return RowSchema<T>("Framework.CostumeSystemSetting")
        .Property("TypeId", &T::TypeId)
        .Property("ListIntValue", &T::ListIntValue)
        .Property("StringValue", &T::StringValue);
}

// Orders by craft level, then action cost, then gold price, with a null recipe ahead of a real
// one. Recipes with (5, 10, 300) and (5, 10, 200) tie twice, and the gold price then gives 1.
int CraftingRecipeData::Compare(const CraftingRecipeData* x, const CraftingRecipeData* y) {
    if (!x) return -1;
    if (!y) return 1;
    // Compares instead of subtracting, since the difference of two far-apart ints can overflow and
    // flip the sign.
    auto cmp = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
    // A nonzero result settles the order; 0 means a tie and falls through to the next field.
    if (int c = cmp(x->CraftLvl, y->CraftLvl)) return c;
    if (int c = cmp(x->ActionCost, y->ActionCost)) return c;
    return cmp(x->GoldPrice, y->GoldPrice);
}

// Covers only part of the row: TagKey, ItemLevel, MaterialsCost and Output are in the schema but
// not in this text, so two differing recipes can print alike.
std::string CraftingRecipeData::ToString() const {
    std::string s;
    RowText::AppendPair(s, "Id", Id);
    RowText::AppendPair(s, "TypeId", TypeId);
    RowText::AppendPair(s, "Active", RowText::Of(Active));
    RowText::AppendPair(s, "ItemType", RowText::Of(ItemType));
    RowText::AppendPair(s, "NameKey", NameKey);
    RowText::AppendPair(s, "Rarity", RowText::Of(Rarity));
    RowText::AppendPair(s, "CraftLvl", RowText::Of(CraftLvl));
    RowText::AppendPair(s, "MinuteProdTime", RowText::Of(MinuteProdTime));
    RowText::AppendPair(s, "ActionCost", RowText::Of(ActionCost));
    RowText::AppendPair(s, "ExpBonus", RowText::Of(ExpBonus));
    RowText::AppendPair(s, "GoldPrice", RowText::Of(GoldPrice));
    return s;
}

RowSchema<CraftingRecipeData> CraftingRecipeData::Describe() {
    using T = CraftingRecipeData;
    return RowSchema<T>("Framework.CraftingRecipeData")
        .Property("Id", &T::Id)
        .Property("TypeId", &T::TypeId)
        .Property("Active", &T::Active)
        .Property("ItemType", &T::ItemType)
        .Property("TagKey", &T::TagKey)
        .Property("NameKey", &T::NameKey)
        .Property("Rarity", &T::Rarity)
        .Property("CraftLvl", &T::CraftLvl)
        .Property("MinuteProdTime", &T::MinuteProdTime)
        .Property("ActionCost", &T::ActionCost)
        .Property("ExpBonus", &T::ExpBonus)
        .Property("GoldPrice", &T::GoldPrice)
        .Property("ItemLevel", &T::ItemLevel)
        .Property("MaterialsCost", &T::MaterialsCost)
        .Property("Output", &T::Output);
}

std::string CraftingSettingData::ToString() const {
    std::string s;
    RowText::AppendPair(s, "TypeId", TypeId);
    RowText::AppendPair(s, "IntValue1", RowText::Of(IntValue1));
    RowText::AppendPair(s, "IntValue2", RowText::Of(IntValue2));
    RowText::AppendPair(s, "StringValue", StringValue);
    return s;
}

RowSchema<CraftingSettingData> CraftingSettingData::Describe() {
    using T = CraftingSettingData;
    return RowSchema<T>("Framework.CraftingSettingData")
        .Property("TypeId", &T::TypeId)
        .Property("IntValue1", &T::IntValue1)
        .Property("IntValue2", &T::IntValue2)
        .Property("StringValue", &T::StringValue);
}

}  // namespace Framework
