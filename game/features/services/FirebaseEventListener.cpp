/*
 * Passes three game events from the message bus to the analytics service. StartListeners
 * subscribes the handlers and StopListeners takes them off again, with listening_ keeping the two
 * in step. Each handler shapes its event's data into named parameters and sends them through Log,
 * which looks up the service at the time of the event.
 */
#include "game/features/services/FirebaseEventListener.h"

#include "framework/events/Messenger.h"
#include "host/platform/Analytics.h"
#include "host/platform/Platform.h"

namespace Framework {

namespace {
using Tallowpine::EventSystem::Messenger;
using Host::Platform::AnalyticsParameter;

void Log(const char* name, std::vector<AnalyticsParameter> parameters) {
    Host::Platform::Get<Host::Platform::IAnalytics>().LogEvent(name, std::move(parameters));
}
}  // namespace

// The callbacks are bound to this object, so they must leave the bus before it is gone.
FirebaseEventListener::~FirebaseEventListener() { StopListeners(); }

void FirebaseEventListener::StartListeners() {
    if (listening_) return;
    listening_ = true;
    Messenger::AddListener("snapshpl", Host::Callback(*this, &FirebaseEventListener::OnSnapshot), true);
    Messenger::AddListener("charLUp", Host::Callback(*this, &FirebaseEventListener::OnCharacterLevelUp), true);
    Messenger::AddListener("open3times", Host::Callback(*this, &FirebaseEventListener::OnOpenThreeTimes), true);
}

void FirebaseEventListener::StopListeners() {
    if (!listening_) return;
    listening_ = false;
    // Removal builds new callbacks, so event name, method and the permanent flag must repeat those
    // in StartListeners. A listener added there needs its partner here.
    Messenger::RemoveListener("snapshpl", Host::Callback(*this, &FirebaseEventListener::OnSnapshot), true);
    Messenger::RemoveListener("charLUp", Host::Callback(*this, &FirebaseEventListener::OnCharacterLevelUp), true);
    Messenger::RemoveListener("open3times", Host::Callback(*this, &FirebaseEventListener::OnOpenThreeTimes), true);
}

void FirebaseEventListener::OnSnapshot(SnapshotData snapshot) {
    std::string wins;
    // The win counts may be absent, which leaves the text empty. Counts 3, 1 and 2 become "3,1,2";
    // the comma goes in before each count but the first.
    if (snapshot.PlayCountFirstWinNormal)
        for (const int count : *snapshot.PlayCountFirstWinNormal) {
            if (!wins.empty()) wins += ',';
            wins += std::to_string(count);
        }
    // The braces around std::int64_t allow widening only, so a field changed to a type that does
    // not fit fails to compile.
    Log(kSnapshotEvent, {{"usd", static_cast<double>(snapshot.Usd)},
                         {"vip_level", std::int64_t{snapshot.VipLevel}},
                         {"max_stage", snapshot.MaxStage},
                         {"first_open", Tallowpine::Util::DateTimeExtension::ToISO8601(snapshot.FirstOpen)},
                         {"last_played_stage", snapshot.LastPlayedStage},
                         {"interstitial_count", std::int64_t{snapshot.InterstitialCount}},
                         {"rewarded_ad_count", std::int64_t{snapshot.RewardedAdCount}},
                         {"current_gold", std::int64_t{snapshot.CurrentGold}},
                         {"current_gem", std::int64_t{snapshot.CurrentGem}},
                         {"hero_number", std::int64_t{snapshot.HeroNumber}},
                         {"current_level", std::int64_t{snapshot.CurrentLevel}},
                         {"play_count_first_win_normal", wins}});
}

void FirebaseEventListener::OnCharacterLevelUp(int characterId, int level) {
    Log(kLevelUpEvent, {{"character", std::int64_t{characterId}}, {"level", std::int64_t{level}}});
}

void FirebaseEventListener::OnOpenThreeTimes() { Log(kOpenThreeTimesEvent, {}); }

}  // namespace Framework
