#pragma once
// Makes every statistic tracker (registered under its name) and wires float trackers to their
// sources: counts of bus events, values computed from their arguments, levels, and the rises or
// falls of an amount. Each wiring returns the tracker, so one tracker chains several sources.
// Bus listeners are permanent; they go when a game reset empties the bus.

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/events/Messenger.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticTrackers.h"

namespace Framework {
class ExpHandler;
class ResourceValue;
}  // namespace Framework

namespace Framework::Quests {

using TrackerPtr = std::shared_ptr<FloatValueTracker>;

class StatisticDirector {
public:
    StatisticDirector() = delete;

    // A taken name throws std::invalid_argument naming it; the first tracker stays registered.
    template <class T>
    static std::shared_ptr<T> CreateTracker(std::string name) {
        auto tracker = std::make_shared<T>();
        tracker->name = std::move(name);
        Statistic::Register(tracker);
        return tracker;
    }
    static TrackerPtr NewFloatValueTracker(std::string name) { return CreateTracker<FloatValueTracker>(std::move(name)); }
    static std::shared_ptr<CompleteMapDifficultyTracker> NewCompleteMapDifficultyTracker(std::string name) {
        return CreateTracker<CompleteMapDifficultyTracker>(std::move(name));
    }
    static std::shared_ptr<MaxItemSameRankTracker> NewMaxItemSameRankTracker(std::string trackName) {
        return CreateTracker<MaxItemSameRankTracker>(std::move(trackName));
    }
    static std::shared_ptr<TotalBundleItemTracker> NewTotalBundleItemTracker(std::string trackName) {
        return CreateTracker<TotalBundleItemTracker>(std::move(trackName));
    }
    static std::shared_ptr<TotalCraftItemTracker> NewTotalCraftTracker(std::string trackName) {
        return CreateTracker<TotalCraftItemTracker>(std::move(trackName));
    }
    static std::shared_ptr<TotalEquipableItemTracker> NewTotalEquipableItemTracker(std::string trackName) {
        return CreateTracker<TotalEquipableItemTracker>(std::move(trackName));
    }

    // The one kill tracker: built (registering its base counter under trackName) on the first
    // request after start-up or a reset; later requests get it whatever name they give.
    static TotalKillTracker& CreateNewKillTracker(const std::string& trackName);
    static TotalKillTracker& GetOrCreateNewKillTracker(const std::string& trackName) { return CreateNewKillTracker(trackName); }
    // Null before the first request.
    static TotalKillTracker* KillTracker();

    // ---- bus events ----

    // +1 and the change event per broadcast; Args are the event's argument types.
    template <class... Args>
    static const TrackerPtr& CountEventCall(const TrackerPtr& f, std::string_view eventKey) {
        Listen<Args...>(f, eventKey, [f = f.get()](Host::CallbackArg<Args>...) { f->AddAmount(1); });
        return f;
    }
    // Counts the broadcasts the predicate accepts; with four arguments it sees the first three.
    template <class... Args, class Predicate>
    static const TrackerPtr& CountEventCall(const TrackerPtr& f, std::string_view eventKey, Predicate canCountFunc) {
        Listen<Args...>(f, eventKey, [f = f.get(), canCount = std::move(canCountFunc)](Host::CallbackArg<Args>... args) {
            if (CallOnFirstThree(canCount, args...)) f->AddAmount(1);
        });
        return f;
    }
    // ChangeToAmount(action(arguments)).
    template <class... Args, class Action>
    static const TrackerPtr& ListenAndChangeValue(const TrackerPtr& tracker, std::string_view eventKey, Action action) {
        Listen<Args...>(tracker, eventKey, [t = tracker.get(), action = std::move(action)](Host::CallbackArg<Args>... args) {
            t->ChangeToAmount(static_cast<float>(action(args...)));
        });
        return tracker;
    }
    // ChangeToAmount(action(argument, Value)).
    template <class Arg, class Action>
    static const TrackerPtr& ListenAndChangeValueBasedOnOldValue(const TrackerPtr& tracker, std::string_view eventKey, Action action) {
        Listen<Arg>(tracker, eventKey, [t = tracker.get(), action = std::move(action)](Host::CallbackArg<Arg> arg) {
            t->ChangeToAmount(static_cast<float>(action(arg, t->Value())));
        });
        return tracker;
    }
    // AddAmount(action(arguments)), also when it is 0.
    template <class... Args, class Action>
    static const TrackerPtr& ListenAndAddValue(const TrackerPtr& tracker, std::string_view eventKey, Action action) {
        Listen<Args...>(tracker, eventKey, [t = tracker.get(), action = std::move(action)](Host::CallbackArg<Args>... args) {
            t->AddAmount(static_cast<float>(action(args...)));
        });
        return tracker;
    }

    // ---- watched objects ----

    // The new level after each single level step, with the change event.
    static const TrackerPtr& WatchResourceValue(const TrackerPtr& tracker, ExpHandler& expHandler);
    // Sum of the rises (or of the falls) of the amount, each watch with its own previous amount.
    static const TrackerPtr& WatchResourceAppendValue(const TrackerPtr& tracker, ResourceValue& resource);
    static const TrackerPtr& WatchConsumeResourceValue(const TrackerPtr& tracker, ResourceValue& resource);

private:
    friend class Statistic;
    // The registry's reset: the kill tracker and the level watches go with the trackers.
    static void Forget();

    // The bus holds the tracker through the handler, so a broadcast never reaches a freed one.
    template <class... Args, class Handler>
    static void Listen(const TrackerPtr& tracker, std::string_view eventKey, Handler handler) {
        Tallowpine::EventSystem::Messenger::AddListener(
            eventKey,
            Host::Callback<Args...>::Lambda(tracker.get(), 0,
                                            [keep = tracker, handler = std::move(handler)](Host::CallbackArg<Args>... args) {
                                                handler(args...);
                                            }),
            true);
    }

    template <class Predicate, class... A>
    static bool CallOnFirstThree(const Predicate& predicate, const A&... args) {
        if constexpr (sizeof...(A) <= 3) {
            return predicate(args...);
        } else {
            const auto all = std::forward_as_tuple(args...);
            return predicate(std::get<0>(all), std::get<1>(all), std::get<2>(all));
        }
    }
};

}  // namespace Framework::Quests
