#pragma once
// Rows of the economy and reward tables: VIP ranks, shop offers, the piggy bank, the black market,
// daily quests and their point rewards, achievements, the daily-reward calendar, the arena, gift
// codes ("Core") and the seasonal event's login, sock and charge-point rewards ("Xmas").

#include <memory>
#include <string>
#include <vector>

#include "game/data/rows/RowEnums.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/sheets/List.h"
#include "game/data/sheets/RowSchema.h"

namespace Framework {

class ILoot;  // a granted reward (items and loot)

// One VIP rank (no id: keyed by position); rows stand in rising Point order.
struct VipPlayerData {
    int Rank = 0;
    int Point = 0;
    std::vector<Data::LootParams> InstantRewards;
    std::vector<Data::LootParams> DailyRewards;
    float StaminaBonus = 0.f, InventoryBonus = 0.f, StorageBonus = 0.f;
    float GoldExp = 0.f, PlayerExp = 0.f, MasteryExp = 0.f, PetExp = 0.f;
    bool AutoPlay = false, AutoRepeat = false, AutoNextStage = false;
    float EnhanceCostReduction = 0.f;
    int RaidBonusTicket = 0;
    int GiantKeyQuest = 0, MagicalKeyQuest = 0, DarknessKeyQuest = 0;
    static Data::RowSchema<VipPlayerData> Describe();
};

struct ShopItemData {
    std::string Id;
    Framework::ShopCategory ShopCategory = Framework::ShopCategory::None;
    CharacterType Characters = CharacterType::None;
    std::string NameKey, ShopDescKey, FullDescKey;
    std::vector<Data::LootParams> RewardParams;
    float Price = 0.f;
    float OriginalSalePrice = 0.f;
    float SalePercentage = 0.f;
    std::string ShopIconName;
    std::string PopupPrefabPath;  // present: the offer is a popup package
    std::string DynamicValue;     // gem price as a whole number; absent or not one: no gem button
    Data::ConfigData Configs;
    std::string GroupTag;

    bool InCategory(Framework::ShopCategory c) const {
        return (static_cast<int>(ShopCategory) & static_cast<int>(c)) != 0;
    }
    std::string ToString() const;
    static Data::RowSchema<ShopItemData> Describe();
};

struct PiggyBankSettingData {
    std::string Id;
    std::string Value;  // read as a float by the piggy bank
    static Data::RowSchema<PiggyBankSettingData> Describe();
};

// One black-market offer; the first five rows also carry the market's settings.
struct BlackMarketItemData {
    std::string Id;
    Data::LootParams LootParam;
    int Price = 0;
    float Weight = 0.f;
    std::vector<std::string> BlackMarketSettings;
    int FakeSalePercent = 0;
    static Data::RowSchema<BlackMarketItemData> Describe();
};

struct DailyQuestData {
    std::string Id;
    bool Active = false;
    std::string QuestIcon;
    std::string QuestName;
    std::string Description;
    int Point = 0;
    std::vector<Data::LootParams> LootParams;
    std::string TrackerKey;
    float TrackerValue = 0.f;
    std::string RedirectTo;
    float LevelBonus = 0.f;
    static Data::RowSchema<DailyQuestData> Describe();
};

struct PointRewardData {
    std::string Id;
    int Point = 0;
    Data::LootParams LootParam;
    Framework::Difficulty Difficulty = Framework::Difficulty::Normal;
    float LevelBonus = 0.f;
    static Data::RowSchema<PointRewardData> Describe();
};

struct AchievementSeriesData {
    std::string Id;
    AchievementCategory Category = AchievementCategory::None;
    std::string CustomAchievementClassName;
    std::string TrackerName;  // empty: the series is skipped
    std::vector<std::string> RequiredParams;  // one per level
    std::vector<int> RankRewardPoints;
    std::vector<Data::LootParams> LootParam;
    std::string SeriesNameKey;
    std::string DescKey;
    std::string IconName;
    CharacterType Characters = CharacterType::None;
    int Levels() const { return static_cast<int>(RequiredParams.size()); }
    static Data::RowSchema<AchievementSeriesData> Describe();
};

struct AchievementRankData {
    std::string Id;
    std::string NameKey;
    std::vector<Data::AffixParams> RewardParams;
    int Points = 0;
    std::string IconName;
    std::string DescKey;
    static Data::RowSchema<AchievementRankData> Describe();
};

// One day of the daily-reward calendar; the row at position i is day i + 1.
struct DailyRewardRSData {
    std::string Id;
    int Day = 0;
    std::vector<Data::LootParams> LootParam;  // only the first entry is granted
    std::string OverrideIcon;
    static Data::RowSchema<DailyRewardRSData> Describe();
};

struct ArenaRankData {
    std::string Id;
    ArenaRank RankName = ArenaRank::Bronze;
    int Points = 0;
    std::string IconName;
    static Data::RowSchema<ArenaRankData> Describe();
};

struct ArenaDailyReward {
    std::string Id;
    int RequireWin = 0;
    std::vector<Data::LootParams> LootParams;
    std::vector<std::shared_ptr<ILoot>> loots;  // built at start-up from LootParams
    static Data::RowSchema<ArenaDailyReward> Describe();
};

struct ArenaRankRewardData {
    std::string Id;
    std::string RankIcon;
    std::string RankNameKey;
    std::string DescKey;
    ArenaRank RankReq = ArenaRank::Bronze;  // Ranker: by leaderboard position
    int TopRankRequirement = 0;
    std::vector<Data::LootParams> LootRewards;
    std::vector<std::shared_ptr<ILoot>> loots;  // built at start-up
    static Data::RowSchema<ArenaRankRewardData> Describe();
};

struct GiftcodeRewardData {
    std::string Id;
    std::vector<Data::LootParams> Rewards;
    // The row an unknown reward id yields.
    static const GiftcodeRewardData& Empty();
    static Data::RowSchema<GiftcodeRewardData> Describe();
};

// One day of the seasonal login calendar (no id: keyed by position).
struct ChristmasLoginRewards {
    std::string Day;  // a whole number as text; claimed days are remembered by it
    Data::LootParams Rewards;
    static Data::RowSchema<ChristmasLoginRewards> Describe();
};

struct SockRewards {
    std::string Id;
    float Ratio = 0.f;
    Data::LootParams Rewards;
    static Data::RowSchema<SockRewards> Describe();
};

struct ChargePointRewards {
    std::string Id;
    int Point = 0;
    std::vector<Data::LootParams> Rewards;
    static Data::RowSchema<ChargePointRewards> Describe();
};

}  // namespace Framework
