/*
 * Hooks one object onto the game's event bus and turns what it hears into analytics events.
 * StartListeners and StopListeners both run ChangeListeners, whose single table ties each bus key
 * to a handler; the handlers reshape their arguments into named parameters and pass them to
 * LogAnalytics, the one way out to the platform service. Win, lose and currency handlers share
 * LogAdventure, LogBattle and LogCurrency, so their parameters stay alike. Player level and power
 * are read through the hub when an event fires, and two ad handlers only raise counters in the
 * profile. The listening_ flag keeps adding and removing in strict pairs.
 */
#include "game/hub/rules/FirebaseEventListener.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/util/DateTimeExtension.h"
#include "framework/util/EnumNames.h"
#include "game/data/rows/StageRows.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/Statistic.h"
#include "game/hub/GameSceneManager.h"
#include "host/log/Log.h"
#include "host/platform/Analytics.h"
#include "host/platform/Platform.h"
#include "host/prefs/Preferences.h"

namespace Framework {

namespace FirebaseEventListenerFile {

using Tallowpine::EventSystem::Messenger;
using Parameters = std::vector<Host::Platform::AnalyticsParameter>;

// The default argument lets events without parameters be logged by name alone. The list is taken
// by value and moved on, so callers can build it in place.
void LogAnalytics(const char* name, Parameters parameters = {}) {
    Host::Platform::Get<Host::Platform::IAnalytics>().LogEvent(name, std::move(parameters));
}

// Rounds towards positive infinity, so a fraction still counts as a whole unit: 12.1 becomes 13,
// 12.0 stays 12 and 0.2 becomes 1.
std::int64_t RoundedUp(double value) { return static_cast<std::int64_t>(std::ceil(value)); }
std::string RoundedUpText(double value) { return std::to_string(RoundedUp(value)); }

// Builds the text for the local log, not for analytics. The "%g" format drops trailing zeros, so
// 150.0 prints as 150 and 2.5 as 2.5.
std::string CurrencyLine(Data::CurrencyType type, float amount, const std::string& location, const std::string& productId) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", static_cast<double>(amount));
    return std::string(Tallowpine::Util::EnumName(type)) + ' ' + number + ' ' + location + ' ' + productId;
}

// Args is deduced from the handler's signature, so one helper serves handlers with any parameter
// list. Add is a compile-time switch, and each instance contains just one of the two calls.
template <bool Add, class... Args>
void Listen(FirebaseEventListener& self, std::string_view event, void (FirebaseEventListener::*handler)(Args...)) {
    // Both branches build the callback from the same object and handler and pass the same flag.
    // Keep them identical, since the removal describes its target only through these values.
    if constexpr (Add)
        Messenger::AddListener(event, Host::Callback(self, handler), true);
    else
        Messenger::RemoveListener(event, Host::Callback(self, handler), true);
}

// The three stages whose first Normal completion is told once per device.
struct Milestone {
    // Map and stage are 0-based, as the stage event delivers them, while the event names count
    // from 1: map 0, stage 9 is "finish_normal_1_10".
    int mapId;
    int stageId;
    const char* event;
    // Key of the stored flag that marks the milestone as told. Renaming it makes devices that
    // already reported the milestone report it once more.
    const char* preference;
};
// The map and stage pairs must stay distinct, because the search in OnCompleteAdventureStage stops
// at the first match.
constexpr Milestone kMilestones[] = {
    {0, 9, "finish_normal_1_10", "EventCompleteMap1_10"},
    {1, 6, "finish_normal_2_7", "EventCompleteMap2_7"},
    {2, 0, "finish_normal_3_1", "EventCompleteMap3_1"},
};

}  // namespace FirebaseEventListenerFile


// The callbacks are bound to this object, so they have to leave the bus before it is gone. After
// an earlier StopListeners this does nothing.
FirebaseEventListener::~FirebaseEventListener() { StopListeners(); }

// Shifts all three numbers to the 1-based form players see: difficulty 0, map 0, stage 9 is
// formatted from 1, 1 and 10.
std::string FirebaseEventListener::StageText(int difficulty, int mapId, int stageId) {
    return GameSceneManager::FormatStage(difficulty + 1, mapId + 1, stageId + 1);
}

// One list for both directions, so a handler added is always a handler removed.
template <bool Add>
void FirebaseEventListener::ChangeListeners() {
    using L = FirebaseEventListener;
    // The strings are bus keys and must match the sender's text exactly; they are not the
    // analytics names. "losetofir", for example, leads to OnLoseTower, which logs "lose". A
    // handler's parameter types are part of the bond too, so change them together with the code
    // that raises the event.
    FirebaseEventListenerFile::Listen<Add>(*this, "ConsumeCurrency", &L::OnConsumeCurrency);
    FirebaseEventListenerFile::Listen<Add>(*this, "charLUp", &L::OnCharacterLevelUp);
    FirebaseEventListenerFile::Listen<Add>(*this, "bsucbbeca", &L::OnBuySuccess);
    FirebaseEventListenerFile::Listen<Add>(*this, "losead", &L::OnLoseAdventure);
    FirebaseEventListenerFile::Listen<Add>(*this, "winad", &L::OnWinAdventure);
    FirebaseEventListenerFile::Listen<Add>(*this, "losearena", &L::OnLoseArena);
    FirebaseEventListenerFile::Listen<Add>(*this, "winare", &L::OnWinArena);
    FirebaseEventListenerFile::Listen<Add>(*this, "losetofir", &L::OnLoseTower);
    FirebaseEventListenerFile::Listen<Add>(*this, "wintofir", &L::OnWinTower);
    FirebaseEventListenerFile::Listen<Add>(*this, "comptutstage", &L::OnCompleteTutorialStage);
    FirebaseEventListenerFile::Listen<Add>(*this, "purclick", &L::OnPurchaseClick);
    FirebaseEventListenerFile::Listen<Add>(*this, "piggy_click", &L::OnPiggyClick);
    FirebaseEventListenerFile::Listen<Add>(*this, "arena_click", &L::OnArenaClick);
    FirebaseEventListenerFile::Listen<Add>(*this, "tower_click", &L::OnTowerClick);
    FirebaseEventListenerFile::Listen<Add>(*this, "ad_reward_claim", &L::OnAdRewardClaim);
    FirebaseEventListenerFile::Listen<Add>(*this, "open3times", &L::OnOpenThreeTimes);
    FirebaseEventListenerFile::Listen<Add>(*this, "addgold", &L::OnAddCurrency);
    FirebaseEventListenerFile::Listen<Add>(*this, "showInterstitialAd", &L::OnShowInterstitialAd);
    FirebaseEventListenerFile::Listen<Add>(*this, "showRewardAd", &L::OnShowRewardAd);
    FirebaseEventListenerFile::Listen<Add>(*this, "snapshpl", &L::OnSnapshot);
    FirebaseEventListenerFile::Listen<Add>(*this, "cadstage", &L::OnCompleteAdventureStage);
    FirebaseEventListenerFile::Listen<Add>(*this, "rateGame", &L::OnRateGame);
    FirebaseEventListenerFile::Listen<Add>(*this, "SendServerSaveGame", &L::OnSendServerSaveGame);
    FirebaseEventListenerFile::Listen<Add>(*this, "showVip", &L::OnShowVip);
    FirebaseEventListenerFile::Listen<Add>(*this, "playraid", &L::OnPlayRaid);
    FirebaseEventListenerFile::Listen<Add>(*this, "gainExp", &L::OnGainExp);
    FirebaseEventListenerFile::Listen<Add>(*this, "EndRaid", &L::OnEndRaid);
    FirebaseEventListenerFile::Listen<Add>(*this, "impressionAdSuccess", &L::OnImpressionAdSuccess);
}

// Without the guard, a second call would hand the same handlers to the bus again.
void FirebaseEventListener::StartListeners() {
    if (listening_) return;
    listening_ = true;
    ChangeListeners<true>();
}

// Does nothing unless listening, which makes it fit to be called by hand and again from the
// destructor. StartListeners can be used again afterwards.
void FirebaseEventListener::StopListeners() {
    if (!listening_) return;
    listening_ = false;
    ChangeListeners<false>();
}

// Takes both possible event names and lets the currency type choose, so gaining and spending share
// one parameter layout.
void FirebaseEventListener::LogCurrency(const char* gemEvent, const char* goldEvent, Data::CurrencyType type,
                                        float amount, const std::string& location, const std::string& productId) {
    // Currencies other than gems and gold leave the name null and send no analytics event.
    const char* name = type == Data::CurrencyType::Gem ? gemEvent : type == Data::CurrencyType::Gold ? goldEvent : nullptr;
    if (!name) return;
    // The amount is sent as a whole number, rounded up: spending 0.2 is reported as 1.
    FirebaseEventListenerFile::LogAnalytics(name, {{"quantity", FirebaseEventListenerFile::RoundedUp(amount)}, {"location_id", location}, {"product_id", productId}});
}

// The local log line is written for every currency type, before LogCurrency drops those that have
// no analytics event.
void FirebaseEventListener::OnConsumeCurrency(Data::CurrencyType type, float amount, const std::string& location,
                                              const std::string& productId) {
    Host::Log::Info(FirebaseEventListenerFile::CurrencyLine(type, amount, location, productId));
    LogCurrency("gem_consume", "gold_consume", type, amount, location, productId);
}

void FirebaseEventListener::OnAddCurrency(Data::CurrencyType type, float amount, const std::string& location,
                                          const std::string& productId) {
    Host::Log::Info("Gain " + FirebaseEventListenerFile::CurrencyLine(type, amount, location, productId));
    LogCurrency("gem_source", "gold_source", type, amount, location, productId);
}

// Hero and level go out as integers but power as rounded-up text: 1234.2 is sent as "1235".
// Without a loaded profile the power is "0".
void FirebaseEventListener::OnCharacterLevelUp(int heroId, int level) {
    const PlayerData* player = gameSceneManager_.PlayerData.get();
    FirebaseEventListenerFile::LogAnalytics(kLevelUpEvent, {{kLevelUpCharacter, std::int64_t{heroId}},
                                 {kLevelUpLevel, std::int64_t{level}},
                                 {"power", FirebaseEventListenerFile::RoundedUpText(player ? player->Power() : 0)}});
}

// The spending tracker is read at the moment the event arrives, so this relies on running before
// the purchase is added to it. A total up to and including 0.1 still counts as nothing spent, and
// a purchase without a product id is ignored.
void FirebaseEventListener::OnBuySuccess(Host::Platform::StorePurchase purchase) {
    // Only the first real-money purchase: the money counter still reads nothing spent.
    if (purchase.productId.empty() || Quests::Statistic::GetFloatValueFromTracker("CASH_SPEND") > 0.1f) return;
    Host::Log::Info("FIRST BUY " + purchase.productId);
    FirebaseEventListenerFile::LogAnalytics("first_buy", {{"ProductId", purchase.productId}});
}

// Adventure battles have their own helper because they also carry the player's level and power,
// which LogBattle leaves out.
void FirebaseEventListener::LogAdventure(const char* name, int heroId, const AdventureLevelData* stage,
                                         float duration) const {
    // Without stage data there is no stage_id to report, so the whole event is dropped. A missing
    // profile is milder: the event still goes out, with level and power "0".
    if (!stage) return;
    const PlayerData* player = gameSceneManager_.PlayerData.get();
    FirebaseEventListenerFile::LogAnalytics(name, {{"mode_id", std::string("adventure")},
                        {"hero_id", std::int64_t{heroId}},
                        {"stage_id", StageText(static_cast<int>(stage->Difficulty), stage->MapId, stage->StageId)},
                        {"stage_duration", FirebaseEventListenerFile::RoundedUpText(duration)},
                        {"level", FirebaseEventListenerFile::RoundedUpText(player ? player->PlayerLevel() : 0)},
                        {"power", FirebaseEventListenerFile::RoundedUpText(player ? player->Power() : 0)}});
}

// Shared by arena and tower. The stage id is ready-made text: the opponent string for the arena,
// the floor number for the tower. It is taken by value so that callers can move theirs in.
void FirebaseEventListener::LogBattle(const char* name, const char* mode, int heroId, std::string stageId, float duration) {
    FirebaseEventListenerFile::LogAnalytics(name, {{"mode_id", std::string(mode)},
                        {"hero_id", std::int64_t{heroId}},
                        {"stage_id", std::move(stageId)},
                        {"stage_duration", FirebaseEventListenerFile::RoundedUpText(duration)}});
}

void FirebaseEventListener::OnLoseAdventure(int heroId, const AdventureLevelData* stage, float duration) {
    LogAdventure("lose", heroId, stage, duration);
}
void FirebaseEventListener::OnWinAdventure(int heroId, const AdventureLevelData* stage, float duration) {
    LogAdventure("win", heroId, stage, duration);
}
void FirebaseEventListener::OnLoseArena(int heroId, std::string opponent, float duration) {
    LogBattle("lose", "arena", heroId, std::move(opponent), duration);
}
void FirebaseEventListener::OnWinArena(int heroId, std::string opponent, float duration) {
    LogBattle("win", "arena", heroId, std::move(opponent), duration);
}
// The floor number is sent as it arrives, without the +1 that StageText applies to adventure
// stages. Floor 5 becomes "5".
void FirebaseEventListener::OnLoseTower(int heroId, int floorId, float duration) {
    LogBattle("lose", "ascension", heroId, std::to_string(floorId), duration);
}
void FirebaseEventListener::OnWinTower(int heroId, int floorId, float duration) {
    LogBattle("win", "ascension", heroId, std::to_string(floorId), duration);
}

// The step id is a fixed "0", because the event brings no step of its own.
void FirebaseEventListener::OnCompleteTutorialStage() { FirebaseEventListenerFile::LogAnalytics("tutorial_complete", {{"step_id", std::string("0")}}); }
void FirebaseEventListener::OnPurchaseClick() { FirebaseEventListenerFile::LogAnalytics("purchase_click"); }
void FirebaseEventListener::OnPiggyClick() { FirebaseEventListenerFile::LogAnalytics("piggy_click"); }
void FirebaseEventListener::OnArenaClick() { FirebaseEventListenerFile::LogAnalytics("arena_click"); }
// Towers are called "ascension" in analytics, here as in the mode_id of the tower battles.
void FirebaseEventListener::OnTowerClick() { FirebaseEventListenerFile::LogAnalytics("ascension_click"); }
void FirebaseEventListener::OnOpenThreeTimes() { FirebaseEventListenerFile::LogAnalytics(kOpenThreeTimesEvent); }
void FirebaseEventListener::OnRateGame() { FirebaseEventListenerFile::LogAnalytics("user_show_rategame"); }
void FirebaseEventListener::OnSendServerSaveGame() { FirebaseEventListenerFile::LogAnalytics("user_savegame"); }
void FirebaseEventListener::OnShowVip() { FirebaseEventListenerFile::LogAnalytics("vip_click"); }

void FirebaseEventListener::OnAdRewardClaim(std::string location, std::string productId) {
    FirebaseEventListenerFile::LogAnalytics("ad_reward_claim", {{"location_id", std::move(location)}, {"product_id", std::move(productId)}});
}

// This handler and the next send nothing to analytics; they only count in the profile. An ad shown
// while no profile is loaded goes uncounted.
void FirebaseEventListener::OnShowInterstitialAd() {
    if (PlayerData* player = gameSceneManager_.PlayerData.get()) ++player->PlayerInfo.InterstitialCount;
}

void FirebaseEventListener::OnShowRewardAd() {
    if (PlayerData* player = gameSceneManager_.PlayerData.get()) ++player->PlayerInfo.RewardAdCount;
}

// The dollar amount is rounded to cents before sending, and exact halves go to the even cent:
// 0.125 becomes 0.12 and 0.375 becomes 0.38.
void FirebaseEventListener::OnSnapshot(SnapshotData snapshot) {
    // Joins the play counts with dashes, so counts 1, 3 and 2 become "1-3-2". A missing or empty
    // list gives an empty string, and the parameter is still sent.
    std::string wins;
    if (snapshot.PlayCountFirstWinNormal)
        for (const int count : *snapshot.PlayCountFirstWinNormal) {
            // The dash goes in front of every count but the first, so there is none at the end.
            if (!wins.empty()) wins += '-';
            wins += std::to_string(count);
        }
    // Two decimals, halves to even (the default rounding mode of nearbyint).
    const double usd = std::nearbyint(static_cast<double>(snapshot.Usd) * 100.0) / 100.0;
    FirebaseEventListenerFile::LogAnalytics(kSnapshotEvent, {{"usd", usd},
                                  {"gem_current", std::int64_t{snapshot.CurrentGem}},
                                  {"gold_current", std::int64_t{snapshot.CurrentGold}},
                                  {"level_current", std::int64_t{snapshot.CurrentLevel}},
                                  {"vip_level", std::int64_t{snapshot.VipLevel}},
                                  {"hero_number", std::int64_t{snapshot.HeroNumber}},
                                  {"interstitial_ad_count", std::int64_t{snapshot.InterstitialCount}},
                                  {"rewared_ad_count", std::int64_t{snapshot.RewardedAdCount}},
                                  {"stage_max", snapshot.MaxStage},
                                  {"stage_last_played", snapshot.LastPlayedStage},
                                  {"first_open", Tallowpine::Util::DateTimeExtension::ToISO8601(snapshot.FirstOpen)},
                                  {"play_count_win_normal", std::move(wins)}});
}

void FirebaseEventListener::OnCompleteAdventureStage(int difficulty, int mapId, int stageId) {
    // The milestones concern Normal only; the same map and stage on another difficulty must not
    // use up the flag.
    if (difficulty != static_cast<int>(Data::Difficulty::Normal)) return;
    for (const FirebaseEventListenerFile::Milestone& milestone : FirebaseEventListenerFile::kMilestones) {
        if (milestone.mapId != mapId || milestone.stageId != stageId) continue;
        // A non-zero flag means this device has already told the milestone. The first Normal win
        // of map 0, stage 9 passes here and sets the flag to 1; the next one returns.
        if (Host::Preferences::GetInt(milestone.preference, 0) != 0) return;
        FirebaseEventListenerFile::LogAnalytics(milestone.event);
        // Written only after the event has been handed over, so an interruption between the two
        // calls leads to a repeat, not to a lost milestone.
        Host::Preferences::SetInt(milestone.preference, 1);
        return;
    }
}

void FirebaseEventListener::OnPlayRaid(const RaidModeData* raid) {
    if (!raid) return;
    FirebaseEventListenerFile::LogAnalytics("raid_play", {{"raid_type", std::string(Tallowpine::Util::EnumName(raid->RaidType))},
                               {"raid_map_id", raid->RaidId}});
}

// Experience keeps its fraction, unlike the currency amounts, which are rounded up.
void FirebaseEventListener::OnGainExp(float amount, const std::string& productId) {
    FirebaseEventListenerFile::LogAnalytics("exp_claim", {{"exp_point", static_cast<double>(amount)}, {"product_id", productId}});
}

// The result picks the event name, and both names carry the same parameters. The time is sent as a
// plain number in full precision, whereas the other battle events send rounded-up text.
void FirebaseEventListener::OnEndRaid(bool won, const RaidModeData* raid, float time, int playerLevel) {
    if (!raid) return;
    FirebaseEventListenerFile::LogAnalytics(won ? "raid_mode_win" : "raid_mode_lose",
                 {{"mode_id", std::string(Tallowpine::Util::EnumName(raid->RaidType))},
                  {"stage_id", raid->RaidId},
                  {"stage_duration", static_cast<double>(time)},
                  {"user_level", std::int64_t{playerLevel}}});
}

// Revenue is forwarded as the text it arrives in, and the currency is always given as USD.
void FirebaseEventListener::OnImpressionAdSuccess(std::string platform, std::string source, std::string unit,
                                                  std::string format, std::string revenue) {
    FirebaseEventListenerFile::LogAnalytics("ad_impression", {{"ad_platform", std::move(platform)},
                                   {"ad_source", std::move(source)},
                                   {"ad_unit_name", std::move(unit)},
                                   {"ad_format", std::move(format)},
                                   {"currency", std::string("USD")},
                                   {"value", std::move(revenue)}});
}

}  // namespace Framework
