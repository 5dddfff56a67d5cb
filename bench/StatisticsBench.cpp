// The statistics as the game wires them: one "acdie" broadcast through every counter that hears it
// (the kill group's 4 tags x 4 difficulties and 3 bosses, the 3 daily kill counts, one tracked
// daily quest), against adding to as many floats in a plain loop; and the save copy of every
// registered tracker against writing the same name -> value map as JSON. "x_baseline" is the
// path's time over the baseline's, measured side by side in the same loop.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <chrono>

#include "bench/AllocationCounter.h"
#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/quests/StatisticManager.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using namespace Framework::Quests;
using Clock = std::chrono::steady_clock;

constexpr int kBroadcasts = 1000;
// What one death of a boss that is also elite, a monster and Shiva on Master moves: two tag
// counts, their Master counts, the Shiva-Master count, the total, and the three daily counts.
constexpr int kCountsPerDeath = 9;

// The game's trackers over a bare hub, a quest tracking the daily monster count, kills tracked.
struct WiredGame {
    WiredGame() {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        hub = MakeBareHub();
        // Only this game's counters: the bare hub's own quest manager and its listeners go.
        Statistic::Reset();
        Tallowpine::EventSystem::Messenger::Reset();
        std::vector<std::shared_ptr<DailyQuestData>> quests{std::make_shared<DailyQuestData>(
            DailyQuestData{.Id = "kill", .Active = true, .TrackerKey = "DAILY_KILL_MONSTER", .TrackerValue = 1e9f})};
        points = std::make_unique<PointRewardController>(*hub->LootFactory, std::vector<std::shared_ptr<PointRewardData>>{});
        quest = std::make_unique<DailyQuestManager>(quests, hub->PlayerData->AdventureProgression, *points, *hub->LootFactory,
                                                    *hub->LootHandler, TestHooks::StubUnsetHooks(QuestServices{}), *hub->PlayerData);
        quest->ResetDailyQuest();
        quest->StartTrackingQuest();
        hub->gameObject().AddComponent<StatisticManager>().Init(*hub->PlayerData, *hub->CraftingManager);
        hub->PlayerData->AdventureProgression.CurrentDifficulty = Data::Difficulty::Master;
        StatisticDirector::GetOrCreateNewKillTracker("TOTAL_KILL").StartTracking();
        boss = &Host::GameObject::Create("Shiva").AddComponent<Character::Actor>();
        for (const char* tag : {"Boss", "Elite", "Monster", "Shiva"}) boss->Tagger().AddTag(tag);
    }
    ~WiredGame() {
        quest.reset();
        points.reset();
        hub.reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    BareHubPtr hub;
    std::unique_ptr<PointRewardController> points;
    std::unique_ptr<DailyQuestManager> quest;
    Character::Actor* boss = nullptr;
};

void BM_Statistics_ActorDieBroadcasts(benchmark::State& state) {
    WiredGame game;
    float plain[kCountsPerDeath] = {};
    for (int i = 0; i < 16; ++i) Tallowpine::EventSystem::Messenger::Broadcast<Character::Actor*>("acdie", game.boss);  // warm
    Clock::duration wired{}, baseline{};
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        const auto start = Clock::now();
        for (int i = 0; i < kBroadcasts; ++i) Tallowpine::EventSystem::Messenger::Broadcast<Character::Actor*>("acdie", game.boss);
        wired += Clock::now() - start;
        allocations += Bench::AllocationCounter::count() - before;
        state.PauseTiming();
        const auto plainStart = Clock::now();
        for (int i = 0; i < kBroadcasts; ++i) {
            for (float& f : plain) f += 1;
            benchmark::DoNotOptimize(plain);
        }
        baseline += Clock::now() - plainStart;
        state.ResumeTiming();
    }
    if (Statistic::GetFloatValueFromTracker("TOTAL_KILL_SHIVA_MASTER") < kBroadcasts) state.SkipWithError("the kills were not counted");
    state.counters["x_baseline"] = std::chrono::duration<double>(wired) / std::chrono::duration<double>(baseline);
    state.counters["allocs_per_broadcast"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBroadcasts);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBroadcasts);
}
BENCHMARK(BM_Statistics_ActorDieBroadcasts)->Unit(benchmark::kMicrosecond);

void BM_Statistics_SaveCopy(benchmark::State& state) {
    WiredGame game;
    Save::StatisticSave save;
    Clock::duration copying{}, baseline{};
    for (auto _ : state) {
        const auto start = Clock::now();
        StatisticManager::SaveAllStatistic(save);
        benchmark::DoNotOptimize(save);
        copying += Clock::now() - start;
        state.PauseTiming();
        const auto jsonStart = Clock::now();
        nlohmann::json map = nlohmann::json::object();
        for (const auto& tracker : Statistic::AllTrackers()) {
            std::shared_ptr<FloatValueTracker> f;
            map[tracker->Name()] = Statistic::TryGetTracker(tracker->Name(), f) ? f->Value() : 0.f;
        }
        benchmark::DoNotOptimize(map.dump());
        baseline += Clock::now() - jsonStart;
        state.ResumeTiming();
    }
    state.counters["trackers"] = static_cast<double>(Statistic::AllTrackers().size());
    state.counters["x_baseline"] = std::chrono::duration<double>(copying) / std::chrono::duration<double>(baseline);
}
BENCHMARK(BM_Statistics_SaveCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
