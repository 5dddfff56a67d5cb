/*
 * Builds the schemas that tie text names to the members of the economy and reward records, one
 * Describe per record type. A schema is a chain of name and member-pointer pairs returned by
 * value, and Describe is static, so it needs no row to exist. The names are plain strings:
 * renaming a C++ member leaves them as they are, and a new member stays out of the schema until it
 * gets its own entry. Besides the schemas there is a text dump of a shop offer and one shared
 * empty gift-code row, which lives on between calls.
 */
#include "game/data/rows/EconomyRows.h"

#include "game/data/rows/RowText.h"

namespace Framework {

using Data::RowSchema;

// Rank is registered as an ordinary value and there is no Id entry, so moving a row changes its
// key even when its Rank stays the same.
RowSchema<VipPlayerData> VipPlayerData::Describe() {
    using T = VipPlayerData;
    return RowSchema<T>("Framework.VipPlayerData")
        .Property("Rank", &T::Rank)
        .Property("Point", &T::Point)
        .Property("InstantRewards", &T::InstantRewards)
        .Property("DailyRewards", &T::DailyRewards)
        .Property("StaminaBonus", &T::StaminaBonus)
        .Property("InventoryBonus", &T::InventoryBonus)
        .Property("StorageBonus", &T::StorageBonus)
        .Property("GoldExp", &T::GoldExp)
        .Property("PlayerExp", &T::PlayerExp)
        .Property("MasteryExp", &T::MasteryExp)
        .Property("PetExp", &T::PetExp)
        .Property("AutoPlay", &T::AutoPlay)
        .Property("AutoRepeat", &T::AutoRepeat)
        .Property("AutoNextStage", &T::AutoNextStage)
        .Property("EnhanceCostReduction", &T::EnhanceCostReduction)
        .Property("RaidBonusTicket", &T::RaidBonusTicket)
        .Property("GiantKeyQuest", &T::GiantKeyQuest)
        .Property("MagicalKeyQuest", &T::MagicalKeyQuest)
        .Property("DarknessKeyQuest", &T::DarknessKeyQuest);
}

std::string ShopItemData::ToString() const {
    std::string rewards;
    // The reward texts are joined first because AppendPair takes one value per name. The loop puts
    // nothing between two rewards, and an offer without rewards yields an empty text.
    for (const auto& r : RewardParams) rewards += r.ToString();
    std::string s;
    RowText::AppendPair(s, "Id", Id);
    // Inside the struct, ShopCategory names the data member and hides the enum of the same name;
    // the type has to be written Framework::ShopCategory.
    RowText::AppendPair(s, "ShopCategory", RowText::Of(ShopCategory));
    RowText::AppendPair(s, "NameKey", NameKey);
    RowText::AppendPair(s, "ShopDescKey", ShopDescKey);
    RowText::AppendPair(s, "FullDescKey", FullDescKey);
    RowText::AppendPair(s, "RewardParams", rewards);
    RowText::AppendPair(s, "Price", RowText::Of(Price));
    RowText::AppendPair(s, "OriginalSalePrice", RowText::Of(OriginalSalePrice));
    RowText::AppendPair(s, "SalePercentage", RowText::Of(SalePercentage));
    RowText::AppendPair(s, "ShopIconName", ShopIconName);
    RowText::AppendPair(s, "PopupPrefabPath", PopupPrefabPath);
    return s;
}

// Holds more than ToString prints: Characters, DynamicValue, Configs and GroupTag are registered
// here but left out of the dump. ShopCategory is later tested bit by bit in InCategory, so a value
// of 3 would answer yes for both 1 and 2.
RowSchema<ShopItemData> ShopItemData::Describe() {
    using T = ShopItemData;
    return RowSchema<T>("Framework.ShopItemData")
        .Field("Id", &T::Id)
        .Field("ShopCategory", &T::ShopCategory)
        .Field("Characters", &T::Characters)
        .Field("NameKey", &T::NameKey)
        .Field("ShopDescKey", &T::ShopDescKey)
        .Field("FullDescKey", &T::FullDescKey)
        .Field("RewardParams", &T::RewardParams)
        .Field("Price", &T::Price)
        .Field("OriginalSalePrice", &T::OriginalSalePrice)
        .Field("SalePercentage", &T::SalePercentage)
        .Field("ShopIconName", &T::ShopIconName)
        .Field("PopupPrefabPath", &T::PopupPrefabPath)
        .Field("DynamicValue", &T::DynamicValue)
        .Field("Configs", &T::Configs)
        .Field("GroupTag", &T::GroupTag);
}

// Value is bound to a string member, so the setting stays text at this stage and becomes a number
// only where it is used.
RowSchema<PiggyBankSettingData> PiggyBankSettingData::Describe() {
    using T = PiggyBankSettingData;
    return RowSchema<T>("Framework.PiggyBankSettingData").Property("Id", &T::Id).Property("Value", &T::Value);
}

// Row order matters besides Id: the settings travel in BlackMarketSettings of the leading rows, so
// inserting an offer among them shifts which settings a position holds.
RowSchema<BlackMarketItemData> BlackMarketItemData::Describe() {
    using T = BlackMarketItemData;
    return RowSchema<T>("Framework.BlackMarketItemData")
        .Field("Id", &T::Id)
        .Field("LootParam", &T::LootParam)
        .Field("Price", &T::Price)
        .Field("Weight", &T::Weight)
        .Field("BlackMarketSettings", &T::BlackMarketSettings)
        .Field("FakeSalePercent", &T::FakeSalePercent);
}

// LootParams is the list member here; it shares its name with the record type, which is why the
// header spells the type Data::LootParams.
RowSchema<DailyQuestData> DailyQuestData::Describe() {
    using T = DailyQuestData;
    return RowSchema<T>("Framework.DailyQuestData")
        .Property("Id", &T::Id)
        .Property("Active", &T::Active)
        .Property("QuestIcon", &T::QuestIcon)
        .Property("QuestName", &T::QuestName)
        .Property("Description", &T::Description)
        .Property("Point", &T::Point)
        .Property("LootParams", &T::LootParams)
        .Property("TrackerKey", &T::TrackerKey)
        .Property("TrackerValue", &T::TrackerValue)
        .Property("RedirectTo", &T::RedirectTo)
        .Property("LevelBonus", &T::LevelBonus);
}

// LootParam is a single record here, while AchievementSeriesData and DailyRewardRSData use the
// same name for a list.
RowSchema<PointRewardData> PointRewardData::Describe() {
    using T = PointRewardData;
    return RowSchema<T>("Framework.PointRewardData")
        .Property("Id", &T::Id)
        .Property("Point", &T::Point)
        .Property("LootParam", &T::LootParam)
        .Property("Difficulty", &T::Difficulty)
        .Property("LevelBonus", &T::LevelBonus);
}

// Levels() takes its count from RequiredParams alone: three entries mean three levels, whatever
// the length of RankRewardPoints and LootParam.
RowSchema<AchievementSeriesData> AchievementSeriesData::Describe() {
    using T = AchievementSeriesData;
    return RowSchema<T>("Framework.AchievementSeriesData")
        .Property("Id", &T::Id)
        .Property("Category", &T::Category)
        .Property("CustomAchievementClassName", &T::CustomAchievementClassName)
        .Property("TrackerName", &T::TrackerName)
        .Property("RequiredParams", &T::RequiredParams)
        .Property("RankRewardPoints", &T::RankRewardPoints)
        .Property("LootParam", &T::LootParam)
        .Property("SeriesNameKey", &T::SeriesNameKey)
        .Property("DescKey", &T::DescKey)
        .Property("IconName", &T::IconName)
        .Property("Characters", &T::Characters);
}

// RewardParams holds affix records (Data::AffixParams), unlike the member of that name in
// ShopItemData, which holds loot records.
RowSchema<AchievementRankData> AchievementRankData::Describe() {
    using T = AchievementRankData;
    return RowSchema<T>("Framework.AchievementRankData")
        .Property("Id", &T::Id)
        .Property("NameKey", &T::NameKey)
        .Property("RewardParams", &T::RewardParams)
        .Property("Points", &T::Points)
        .Property("IconName", &T::IconName)
        .Property("DescKey", &T::DescKey);
}

RowSchema<DailyRewardRSData> DailyRewardRSData::Describe() {
    using T = DailyRewardRSData;
    return RowSchema<T>("Framework.DailyRewardRSData")
        .Property("Id", &T::Id)
        .Property("Day", &T::Day)
        .Property("LootParam", &T::LootParam)
        .Property("OverrideIcon", &T::OverrideIcon);
}

RowSchema<ArenaRankData> ArenaRankData::Describe() {
    using T = ArenaRankData;
    return RowSchema<T>("Framework.ArenaRankData")
        .Field("Id", &T::Id)
        .Field("RankName", &T::RankName)
        .Field("Points", &T::Points)
        .Field("IconName", &T::IconName);
}

// The loots member has no entry because it is no cell value: it is derived from LootParams after
// the rows are read.
RowSchema<ArenaDailyReward> ArenaDailyReward::Describe() {
    using T = ArenaDailyReward;
    return RowSchema<T>("Framework.ArenaDailyReward")
        .Property("Id", &T::Id)
        .Property("RequireWin", &T::RequireWin)
        .Property("LootParams", &T::LootParams);
}

// As in ArenaDailyReward, loots is left out because it is built later. RankReq and
// TopRankRequirement are both loaded for every rank; which one decides depends on whether RankReq
// is Ranker.
RowSchema<ArenaRankRewardData> ArenaRankRewardData::Describe() {
    using T = ArenaRankRewardData;
    return RowSchema<T>("Framework.ArenaRankRewardData")
        .Field("Id", &T::Id)
        .Field("RankIcon", &T::RankIcon)
        .Field("RankNameKey", &T::RankNameKey)
        .Field("DescKey", &T::DescKey)
        .Field("RankReq", &T::RankReq)
        .Field("TopRankRequirement", &T::TopRankRequirement)
        .Field("LootRewards", &T::LootRewards);
}

const GiftcodeRewardData& GiftcodeRewardData::Empty() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. As a const object without an initializer it needs a default for every member; a new
    // plain int without one would not compile.
    static const GiftcodeRewardData value;
    return value;
}

RowSchema<GiftcodeRewardData> GiftcodeRewardData::Describe() {
    using T = GiftcodeRewardData;
    return RowSchema<T>("Framework.GiftcodeRewardData").Property("Id", &T::Id).Property("Rewards", &T::Rewards);
}

// Day is bound as text, and Rewards is one loot record despite its plural name.
RowSchema<ChristmasLoginRewards> ChristmasLoginRewards::Describe() {
    using T = ChristmasLoginRewards;
    return RowSchema<T>("Framework.ChristmasLoginRewards").Field("Day", &T::Day).Field("Rewards", &T::Rewards);
}

RowSchema<SockRewards> SockRewards::Describe() {
    using T = SockRewards;
    return RowSchema<T>("Framework.SockRewards")
        .Field("Id", &T::Id)
        .Field("Ratio", &T::Ratio)
        .Field("Rewards", &T::Rewards);
}

// Rewards is a list here, whereas SockRewards and ChristmasLoginRewards hold a single record under
// that name.
RowSchema<ChargePointRewards> ChargePointRewards::Describe() {
    using T = ChargePointRewards;
    return RowSchema<T>("Framework.ChargePointRewards")
        .Field("Id", &T::Id)
        .Field("Point", &T::Point)
        .Field("Rewards", &T::Rewards);
}

}  // namespace Framework
