#include "game/data/save/QuestRecords.h"

#include "game/data/save/SaveJsonFields.h"

// The JSON conversions of the quest, reward, event, setting and account records, made here once.
namespace Framework::Save {

FRAMEWORK_SAVE_RECORD_JSON(AchievementProgressSave)
FRAMEWORK_SAVE_RECORD_JSON(AchievementSave)
FRAMEWORK_SAVE_RECORD_JSON(PointRewardSave)
FRAMEWORK_SAVE_RECORD_JSON(QuestSave)
FRAMEWORK_SAVE_RECORD_JSON(DailyQuestSave)
FRAMEWORK_SAVE_RECORD_JSON(DailyRewardSaveData)
FRAMEWORK_SAVE_RECORD_JSON(StatisticSave)
FRAMEWORK_SAVE_RECORD_JSON(XmasSave)
FRAMEWORK_SAVE_RECORD_JSON(TutorialSave)
FRAMEWORK_SAVE_RECORD_JSON(SettingSave)
FRAMEWORK_SAVE_RECORD_JSON(UserAnalyticSave)
FRAMEWORK_SAVE_RECORD_JSON(ArenaSave)
FRAMEWORK_SAVE_RECORD_JSON(AccountSave)

}  // namespace Framework::Save
