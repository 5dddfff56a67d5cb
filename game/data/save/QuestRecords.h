#pragma once
// The remaining save records: achievements, daily quests, the daily-reward calendar, statistics,
// the seasonal event, tutorial flags, settings, offer analytics, the arena and the account.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/tables/GameEnums.h"
#include "game/data/save/SaveJson.h"

namespace Framework::Save {

struct AchievementProgressSave {
    NullableString SeriesName;
    int CurrentLevelInSeries = 0;
    int IsTaken = 0;
};
FRAMEWORK_SAVE_RECORD(AchievementProgressSave, SeriesName, CurrentLevelInSeries, IsTaken)

struct AchievementSave {
    std::vector<AchievementProgressSave> AchievementSaves;
};
FRAMEWORK_SAVE_RECORD(AchievementSave, AchievementSaves)

struct PointRewardSave {
    NullableString Id;
    bool Receive = false;
};
FRAMEWORK_SAVE_RECORD(PointRewardSave, Id, Receive)

// QuestState (inactive 0, active 1, success 2, fail 3) and QuestGoalSaves are kept for the quest
// engine; the daily quests neither fill nor read them. They are written only when present (the
// goal saves as the JSON text they were read as), so a save carrying them keeps them.
struct QuestSave {
    NullableString QuestDataId;
    bool ReceiveReward = false;
    std::optional<int> QuestState;
    NullableString QuestGoalSaves;
};
FRAMEWORK_SAVE_RECORD(QuestSave, QuestDataId, ReceiveReward)
class SaveTextWriter;
// The save's writer puts the two engine fields after the others, as to_json does.
void WriteFieldsWhenPresent(SaveTextWriter& text, const QuestSave& r, bool& first);

struct DailyQuestSave {
    NullableString StartQuestTime;
    NullableString EndQuestTime;
    int CurrentPoint = 0;
    std::vector<PointRewardSave> PointRewards;
    std::vector<QuestSave> QuestSaves;
    Data::Difficulty LastDifficulty = Data::Difficulty::Normal;
};
FRAMEWORK_SAVE_RECORD(DailyQuestSave, StartQuestTime, EndQuestTime, CurrentPoint, PointRewards, QuestSaves,
                      LastDifficulty)

struct DailyRewardSaveData {
    NullableString FirstDayTaken;
    NullableString ResetDay;
    int LastDayReceiveDoubleReward = 0;
    std::vector<bool> DailyRewardDaysTaken;
    bool SecondMonth = false;
};
FRAMEWORK_SAVE_RECORD(DailyRewardSaveData, FirstDayTaken, ResetDay, LastDayReceiveDoubleReward, DailyRewardDaysTaken,
                      SecondMonth)

struct StatisticSave {
    std::map<std::string, std::string> Statistics;
};
FRAMEWORK_SAVE_RECORD(StatisticSave, Statistics)

struct XmasSave {
    std::map<std::string, bool> ClaimedXmasDailyGift;
    int XmasChargePoint = 0;
    std::map<std::string, bool> ClaimedXmasChargePoint;
    NullableString XmasStartDate;  // day 0 of the event; kept, or every start would forget it
};
FRAMEWORK_SAVE_RECORD(XmasSave, ClaimedXmasDailyGift, XmasChargePoint, ClaimedXmasChargePoint, XmasStartDate)

struct TutorialSave {
    bool CompleteFirstPlayAdventure = false;
    bool CompleteTutorialStage = false;
    bool CompleteCharacterCreation = false;
    bool CompleteSelectStage = false;
    bool CompleteWeaponMastery = false;
    bool CompleteChargeMastery = false;
    bool CompleteEquipRune = false;
    bool CompleteWeaponSwitch = false;
    bool CompleteCrafting = false;
    bool CompleteEnhanceItem = false;
    // The tutorial stage's starting resources were given to this profile (saved with them, so a
    // visit left before the stage was done does not give them again).
    bool GrantedTutorialResources = false;
    bool JustShowInventoryEnhanceTut = false;  // not written

    bool IsFinishAllTut() const {
        return CompleteFirstPlayAdventure && CompleteTutorialStage && CompleteCharacterCreation && CompleteSelectStage &&
               CompleteEnhanceItem && CompleteWeaponMastery && CompleteChargeMastery && CompleteEquipRune;
    }
    // Every Complete flag, for the developer panel; the inventory's running-tutorial mark stays.
    void FinishTut() {
        CompleteFirstPlayAdventure = CompleteTutorialStage = CompleteCharacterCreation = CompleteSelectStage = true;
        CompleteWeaponMastery = CompleteChargeMastery = CompleteEquipRune = CompleteWeaponSwitch = true;
        CompleteCrafting = CompleteEnhanceItem = true;
    }
};
FRAMEWORK_SAVE_RECORD(TutorialSave, CompleteFirstPlayAdventure, CompleteTutorialStage,
                      CompleteCharacterCreation, CompleteSelectStage, CompleteWeaponMastery,
                      CompleteChargeMastery, CompleteEquipRune, CompleteWeaponSwitch, CompleteCrafting,
                      CompleteEnhanceItem, GrantedTutorialResources)

// The host platform's language numbers.
enum class SystemLanguage : int {
    Afrikaans = 0, Chinese = 6, English = 10, Indonesian = 20, Korean = 23, Portuguese = 28, Russian = 30,
    Spanish = 34, Thai = 36, Vietnamese = 39,
};

struct SettingSave {
    float MusicVolume = 1;
    float SFXVolume = 1;
    SystemLanguage CurrentLanguage = SystemLanguage::English;
};
FRAMEWORK_SAVE_RECORD(SettingSave, MusicVolume, SFXVolume, CurrentLanguage)

struct UserAnalyticSave {
    int DeclineOfferCount = 0;
    int PayForOfferCount = 0;
    NullableString NextWhalePeriodTime;
    float WhaleCashSpentInPeriod = 0;
    int ShowBeginnerPackCount = 0, ShowBowPackCount = 0, ShowDailyGemPackCount = 0, ShowHammerPackCount = 0,
        ShowLevelUpPackCount = 0, ShowStarterPackCount = 0;
    bool BuyBeginnerPackFirstTime = false, BuyBowPackFirstTime = false, BuyDailyGemPackFirstTime = false,
         BuyHammerPackFirstTime = false, BuyLevelUpPackFirstTime = false, BuyStarterPackFirstTime = false;
};
FRAMEWORK_SAVE_RECORD(UserAnalyticSave, DeclineOfferCount, PayForOfferCount, NextWhalePeriodTime,
                      WhaleCashSpentInPeriod, ShowBeginnerPackCount, ShowBowPackCount, ShowDailyGemPackCount,
                      ShowHammerPackCount, ShowLevelUpPackCount, ShowStarterPackCount, BuyBeginnerPackFirstTime,
                      BuyBowPackFirstTime, BuyDailyGemPackFirstTime, BuyHammerPackFirstTime, BuyLevelUpPackFirstTime,
                      BuyStarterPackFirstTime)

struct ArenaSave {
    bool Unlock = false;
    NullableString LastDailyRewardDateTime;
    int LastSeason = 0;
    int DailyRewardReceiveIndex = 0;
    bool NeedRefreshNewEnemy = false;
};
FRAMEWORK_SAVE_RECORD(ArenaSave, Unlock, LastDailyRewardDateTime, LastSeason, DailyRewardReceiveIndex,
                      NeedRefreshNewEnemy)

enum class AccountType : int { None = 0, Facebook = 1, Google = 2, Apple = 3, AppleGameCenter = 4, DeviceUniqueIdentifier = 5 };

struct AccountSave {
    NullableString LastSaveTime;
    NullableString AccountName;
    NullableString UserId;
    AccountType AccountTypeString = AccountType::None;
};
FRAMEWORK_SAVE_RECORD(AccountSave, LastSaveTime, AccountName, UserId, AccountTypeString)

}  // namespace Framework::Save
