/*
 * Most records here get both conversions from a macro that walks their field list. QuestSave is
 * written by hand because two of its fields must vanish from the output when empty instead of
 * becoming null. Its tree form (to_json) and its text form (WriteFieldsWhenPresent, which
 * SaveTextWriter::WriteRecord calls after the listed fields) must keep the same fields in the same
 * order, or the two outputs differ.
 */
#include "game/data/save/QuestRecords.h"

#include "game/data/save/SaveJsonFields.h"
#include "game/data/save/SaveText.h"

// The JSON conversions of the quest, reward, event, setting and account records, made here once.
namespace Framework::Save {

FRAMEWORK_SAVE_RECORD_JSON(AchievementProgressSave)
FRAMEWORK_SAVE_RECORD_JSON(AchievementSave)
FRAMEWORK_SAVE_RECORD_JSON(PointRewardSave)

// The two engine fields only when present: saves without them keep their form.
void to_json(Json& j, const QuestSave& r) {
    j = Json::object();
    VisitSaveFields(r, [&j](const char* key, const auto& value) { WriteField(j, key, value); });
    if (r.QuestState) j["QuestState"] = *r.QuestState;
    // The goals are held as JSON text and parsed here, so the file gets a nested value and not a
    // quoted string. Text that is not valid JSON makes parse throw.
    if (r.QuestGoalSaves) j["QuestGoalSaves"] = Json::parse(*r.QuestGoalSaves);
}

void from_json(const Json& j, QuestSave& r) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "QuestSave must be an object", &j);
    FieldCursor fields(j);
    VisitSaveFields(r, [&fields](const char* key, auto& value) { ReadField(fields, key, value); });
    // Null counts as missing: the optional keeps what it held, so an empty one is left out again
    // on the next write.
    if (const Json* state = fields.Find("QuestState"); state && !state->is_null())
        r.QuestState = state->get<int>();
    if (const Json* goals = fields.Find("QuestGoalSaves"); goals && !goals->is_null())
        r.QuestGoalSaves = goals->dump();
}

void WriteFieldsWhenPresent(SaveTextWriter& text, const QuestSave& r, bool& first) {
    if (r.QuestState) {
        text.FieldKey("QuestState", first);
        text.WriteField(*r.QuestState);
    }
    if (r.QuestGoalSaves) {
        text.FieldKey("QuestGoalSaves", first);
        text.Dump(Json::parse(*r.QuestGoalSaves));
    }
}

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
