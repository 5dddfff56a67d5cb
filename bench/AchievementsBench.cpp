// One change of a counter that jumps past five tiers of a series: five completions, each tracking
// the next tier, broadcasting "finachieve" and re-checking at once, against the same five
// comparisons and index steps in a plain loop. "x_baseline" is the jump's time over the loop's,
// measured side by side; allocations per jump are counted (a completion subscribes the next tier).

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/AllocationCounter.h"
#include "framework/events/Messenger.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/StatisticDirector.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "tests/game/data/rows/SheetTestSupport.h"

namespace {

using namespace Framework;
using namespace Framework::Quests;
using Clock = std::chrono::steady_clock;

// Times a single tracker write that carries one achievement series through its whole list of
// thresholds. The fixture builds the hub, trackers, sheet and database once. Each iteration
// rewinds the series with the timer paused, writes 5 to the tracker, then runs the plain loop on
// the same numbers. Two steady-clock sums feed the ratio, apart from the benchmark's own timer.
constexpr int kTiers = 5;

struct AchievementGame {
    AchievementGame() {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        hub = MakeBareHub();
        Statistic::Reset();
        // Both trackers are made after Statistic::Reset and before the database, whose only series
        // row refers to KILLS by name.
        StatisticDirector::NewFloatValueTracker("TOTAL_ACHIEVEMENT_POINTS");
        kills = StatisticDirector::NewFloatValueTracker("KILLS");
        // RequiredParams and RankRewardPoints hold five entries each. They have to stay in step
        // with kTiers, the conditions array and the jump to 5 in the benchmark.
        sheet = Data::RSDAsset("Core", {{"AchievementSeriesData", "Framework.AchievementSeriesData"},
                                        {"AchievementRankData", "Framework.AchievementRankData"}},
                               R"j({"AchievementSeriesData": [{"Id": "K", "Category": "Challenge", "TrackerName": "KILLS",
                                   "RequiredParams": "1,2,3,4,5", "RankRewardPoints": "1,1,1,1,1", "LootParam": "",
                                   "SeriesNameKey": "K", "DescKey": "d", "IconName": "i", "Characters": "All"}],
                                   "AchievementRankData": [{"Id": "R", "NameKey": "R", "Points": "0"}]})j");
        sheet.Init(RowsTest::MakeSerializer());
        database = std::make_unique<AchievementDatabase>(sheet, *hub->AffixFactory, *hub->PlayerData, *hub->LootFactory,
                                                         *hub->LootHandler, QuestServices{});
        series = database->SeriesAchievement.Find("K");
    }
    ~AchievementGame() {
        // The database was built from the hub's factories and handlers, so it goes first, while
        // they still exist.
        database.reset();
        hub.reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // Puts the series back at its first tier. The counter drops to 0 before tracking starts, so
    // the first threshold, 1, is not already met when the series begins to watch.
    void Rewind() {
        kills->SetValue(0);
        series->CurrentAchievementCheckIndex = 0;
        series->StartSeriesTracking();
    }
    BareHubPtr hub;
    TrackerPtr kills;
    Data::RSDAsset sheet;
    std::unique_ptr<AchievementDatabase> database;
    AchievementSeries* series = nullptr;
};

void BM_Achievements_TrackerJumpCompletesFiveTiers(benchmark::State& state) {
    AchievementGame game;
    const float conditions[kTiers] = {1, 2, 3, 4, 5};
    Clock::duration jumping{}, baseline{};
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Rewind();
        state.ResumeTiming();
        // The allocation readings sit outside the two clock readings, so taking them adds nothing
        // to the jump's time.
        const std::size_t before = Bench::AllocationCounter::count();
        const auto start = Clock::now();
        game.kills->ChangeToAmount(5);
        jumping += Clock::now() - start;
        allocations += Bench::AllocationCounter::count() - before;
        state.PauseTiming();
        // A series that stops early would look fast, so the run is marked as an error unless the
        // index went from 0 to 5.
        if (game.series->CurrentAchievementCheckIndex != kTiers) state.SkipWithError("the jump did not complete five tiers");
        const auto plainStart = Clock::now();
        int index = 0;
        float value = 5;
        // Hides the 5 from the optimiser, which could otherwise fold the loop into a constant. The
        // index passes 1, 2, 3, 4 and 5, then the bound test stops it before conditions[5] is
        // read.
        benchmark::DoNotOptimize(value);
        while (index < kTiers && value >= conditions[index]) ++index;
        benchmark::DoNotOptimize(index);
        baseline += Clock::now() - plainStart;
        state.ResumeTiming();
    }
    // Both sums cover the same iterations, so their ratio needs no per-iteration division.
    state.counters["x_baseline"] = std::chrono::duration<double>(jumping) / std::chrono::duration<double>(baseline);
    state.counters["allocs_per_jump"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Achievements_TrackerJumpCompletesFiveTiers)->Unit(benchmark::kMicrosecond);

}  // namespace
