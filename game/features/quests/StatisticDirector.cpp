/*
 * Holds the kill tracker and the level subscriptions, and wires float trackers to levels and
 * resource amounts. A level watch overwrites its tracker with the level reported, while an amount
 * watch adds up changes in one direction. Forget drops the kill tracker and the level watches;
 * amount listeners are handed to the resource and are not kept here.
 */
#include "game/features/quests/StatisticDirector.h"

#include <cmath>
#include <vector>

#include "game/battle/actors/stats/ExpHandler.h"
#include "game/battle/actors/stats/ResourceValue.h"

namespace Framework::Quests {

namespace {

struct DirectorState {
    std::unique_ptr<TotalKillTracker> killTracker;
    std::vector<Host::EventSubscription> levelWatches;
};

// Never destroyed: the kill tracker leaves the event bus when it goes, which at exit may already
// be gone. Every engine reset empties it.
DirectorState& State() {
    static auto* state = new DirectorState();
    return *state;
}

// Rises or falls of one resource, with the previous amount this watch has seen.
const TrackerPtr& WatchAmount(const TrackerPtr& tracker, ResourceValue& resource, bool rises) {
    // The previous amount starts at the current one, so stock held before the watch is not
    // counted.
    resource.AddListener(Host::Callback<float>::Lambda(
        tracker.get(), rises ? 1 : 2, [tracker, rises, previous = resource.TotalAmountFloat()](float newAmount) mutable {
            const float difference = newAmount - previous;
            // Updated on changes in both directions. Going 100, 70, 90, a rise watch adds 20 and a
            // fall watch adds 30; without this step the rise would be measured against 100 and
            // missed.
            previous = newAmount;
            if (rises ? difference > 0 : difference < 0) tracker->AddAmount(std::abs(difference));
        }));
    return tracker;
}

}  // namespace

TotalKillTracker& StatisticDirector::CreateNewKillTracker(const std::string& trackName) {
    // Must be a reference, so that the new tracker lands in the shared state.
    auto& killTracker = State().killTracker;
    if (!killTracker) killTracker = std::make_unique<TotalKillTracker>(trackName);
    return *killTracker;
}

TotalKillTracker* StatisticDirector::KillTracker() { return State().killTracker.get(); }

void StatisticDirector::Forget() {
    DirectorState& state = State();
    state.killTracker.reset();
    state.levelWatches.clear();
}

const TrackerPtr& StatisticDirector::WatchResourceValue(const TrackerPtr& tracker, ExpHandler& expHandler) {
    State().levelWatches.push_back(expHandler.OnLevelChanged.Subscribe([tracker](int, int newLevel) {
        tracker->SetValue(static_cast<float>(newLevel));
        tracker->SendChangeEvents(tracker->Value());
    }));
    return tracker;
}

const TrackerPtr& StatisticDirector::WatchResourceAppendValue(const TrackerPtr& tracker, ResourceValue& resource) {
    return WatchAmount(tracker, resource, true);
}

const TrackerPtr& StatisticDirector::WatchConsumeResourceValue(const TrackerPtr& tracker, ResourceValue& resource) {
    return WatchAmount(tracker, resource, false);
}

}  // namespace Framework::Quests
