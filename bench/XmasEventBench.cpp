// The Christmas event's costs: 1,000 "acdie" broadcasts of a monster's death with the event's
// charge listener reading the remote switch on each, against the same broadcasts without the
// event's listeners; and one roll of 1000 socks (the spread list, then the grants and popup
// queue) against 1000 plain grants of the same rows. "x_baseline" is the first over the second,
// measured side by side in one run; allocations per broadcast are counted.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/Config.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/services/FirebaseConfig.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"

namespace {

using namespace Framework;
using namespace Framework::Quests;
using Clock = std::chrono::steady_clock;

// Measures the Christmas event's charge listener and its sock roll, each against a plain version
// run inside the same iteration. XmasGame sets up the hub, the remote switch, one tagged monster
// and four sock rows, and holds the event manager in an optional so it can be removed and rebuilt.
// The benchmarks time both sides with their own steady clock and report the ratio as "x_baseline";
// the baseline runs while the library's timer is paused.
constexpr int kXmasDeaths = 1000;
constexpr int kXmasSocks = 1000;

// The constructor calls Build last, since the manager takes references into the hub and reads the
// rows and settings prepared before it.
struct XmasGame {
    XmasGame() {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        hub = MakeBareHub();
        hub->XmasManager.reset();  // the bench builds its own
        // A value below zero is taken to mean that the tracker does not exist yet, so a tracker is
        // created only where it is missing.
        for (const char* name :
             {"ARENA_WIN", "DAILY_PLAY_RAID", "DAILY_KILL_BOSS", "DAILY_KILL_MONSTER", "DAILY_KILL_ELITE"})
            if (Statistic::GetFloatValueFromTracker(name) < 0.f)
                StatisticDirector::NewFloatValueTracker(name);
        // The event is enabled by this default. It is set before Build, which gives the manager
        // the function that reads the switch.
        Host::Platform::Get<Host::Platform::IRemoteConfig>().SetDefaults({{"Xmas_Enabled", "True"}});
        // One point per normal monster makes 1,000 deaths worth exactly 1,000 points, which the
        // death benchmark checks.
        Data::Config::ChargeEvent_NormalMonster = 1;
        monster = &Host::GameObject::Create("Monster").AddComponent<Character::Actor>();
        monster->Tagger().AddTag("Monster");
        // The ratios are 1, 2, 3 and 4, but each sock pays the same 5 Gold, so whichever socks are
        // rolled, the grants cost the same.
        for (int i = 0; i < 4; ++i)
            socks.push_back(std::make_shared<SockRewards>(
                SockRewards{.Id = "Sock" + std::to_string(i),
                            .Ratio = 1.f + i,
                            .Rewards = {Data::LootType::Currency, "Gold", "5"}}));
        Build();
    }
    // The manager goes before the hub whose parts it was given, and the hub before the engine is
    // reset. The log settings are restored last.
    ~XmasGame() {
        xmas.reset();
        hub.reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // emplace replaces any manager already held. The point check in the death benchmark relies on
    // a rebuilt manager starting from zero.
    void Build() {
        xmas.emplace(socks, *hub->PlayerData, popup, *hub->LootHandler, *hub->LootFactory,
                     std::vector<std::shared_ptr<ChargePointRewards>>{},
                     XmasRemote{.Enabled = &FirebaseConfig::XmasEventEnabledOrOff, .EndDate = {}});
    }
    // Sends the same monster 1,000 times, so no objects are created or destroyed between
    // broadcasts. Used for both the measured and the baseline pass.
    void Deaths() const {
        for (int i = 0; i < kXmasDeaths; ++i)
            Tallowpine::EventSystem::Messenger::Broadcast<Character::Actor*>("acdie", monster);
    }
    BareHubPtr hub;
    Character::Actor* monster = nullptr;
    std::vector<std::shared_ptr<SockRewards>> socks;
    QuestServices popup;
    // Declared last so that it is destroyed before the hub, the rows and the popup services it was
    // built from.
    std::optional<XmasManager> xmas;
};

// Each iteration broadcasts with the manager alive, then removes it and broadcasts again as the
// baseline, then rebuilds it for the next round.
void BM_Xmas_ThousandMonsterDeathsWithTheEventOn(benchmark::State& state) {
    XmasGame game;
    Clock::duration withEvent{}, without{};
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        const auto start = Clock::now();
        game.Deaths();
        withEvent += Clock::now() - start;
        // Adds just what the broadcasts allocated, since the count before was read ahead of them
        // and the baseline pass lies outside this span.
        allocations += Bench::AllocationCounter::count() - before;
        state.PauseTiming();
        // Guards against timing a listener that ignored the deaths. SkipWithError marks the run as
        // failed but does not leave the loop body, so the rest of this pass still runs.
        if (game.xmas->ChargePoint() != kXmasDeaths) state.SkipWithError("the deaths did not all earn points");
        // Destroying the manager takes the event's listeners away, so the second round of deaths
        // has the bus without them.
        game.xmas.reset();
        const auto plainStart = Clock::now();
        game.Deaths();
        without += Clock::now() - plainStart;
        game.Build();
        state.ResumeTiming();
    }
    // Dividing two durations gives a plain number: 300 microseconds over 100 reads as 3.
    state.counters["x_baseline"] =
        std::chrono::duration<double>(withEvent) / std::chrono::duration<double>(without);
    // Each iteration makes 1,000 counted broadcasts, so the total is divided by iterations times
    // 1,000.
    state.counters["allocs_per_broadcast"] =
        static_cast<double>(allocations) /
        static_cast<double>(state.iterations() * static_cast<std::int64_t>(kXmasDeaths));
}
BENCHMARK(BM_Xmas_ThousandMonsterDeathsWithTheEventOn)->Unit(benchmark::kMicrosecond);

// Times one RollSock call for 1,000 socks, then makes 1,000 grants by hand with the same loot
// factory, loot handler and popup queue.
void BM_Xmas_ThousandSockRoll(benchmark::State& state) {
    XmasGame game;
    Clock::duration rolling{}, granting{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const int opened = game.xmas->RollSock(kXmasSocks);
        rolling += Clock::now() - start;
        state.PauseTiming();
        // A roll that opened fewer socks would look fast for the wrong reason, so it is reported
        // as an error.
        if (opened != kXmasSocks) state.SkipWithError("the roll did not open every sock");
        const auto plainStart = Clock::now();
        // The rows are taken in turn by i % 4, so each is granted 250 times, without the rolling
        // step.
        for (int i = 0; i < kXmasSocks; ++i) {
            const auto& row = game.socks[static_cast<std::size_t>(i) % game.socks.size()];
            LootPtr loot = game.hub->LootFactory->CreateLoot(row->Rewards);
            game.hub->LootHandler->HandleLoot(*loot);
            game.popup.Queue(loot);
        }
        granting += Clock::now() - plainStart;
        state.ResumeTiming();
    }
    // Totals over all iterations are compared, which evens out the noise of single passes.
    state.counters["x_baseline"] =
        std::chrono::duration<double>(rolling) / std::chrono::duration<double>(granting);
}
BENCHMARK(BM_Xmas_ThousandSockRoll)->Unit(benchmark::kMicrosecond);

}  // namespace
