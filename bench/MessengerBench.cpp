// A broadcast to N handlers against the loops a game programmer would write without the bus over
// the same listeners and functions: plain member-function calls, and calls through a listener
// interface. Each bus case broadcasts by name and by a held EventKey ("/key" cases). Every
// broadcast case fails if the broadcasts allocated.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/events/Messenger.h"

namespace {

using Tallowpine::EventSystem::Callback;
using Tallowpine::EventSystem::EventKey;
using Tallowpine::EventSystem::Messenger;

struct GoldTotal {
    void OnGold(int gold) { total += gold; }
    long long total = 0;
};

class IGoldListener {
public:
    virtual ~IGoldListener() = default;
    virtual void OnGold(int gold) = 0;
};
// Two implementations, mixed, so the interface calls stay real virtual calls.
class GoldCounter : public IGoldListener {
public:
    void OnGold(int gold) override { total += gold; }
    long long total = 0;
};
class GoldDoubler : public IGoldListener {
public:
    void OnGold(int gold) override { total += 2 * gold; }
    long long total = 0;
};

std::vector<std::unique_ptr<IGoldListener>> MakeListeners(int n) {
    std::vector<std::unique_ptr<IGoldListener>> listeners;
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 0)
            listeners.push_back(std::make_unique<GoldCounter>());
        else
            listeners.push_back(std::make_unique<GoldDoubler>());
    }
    return listeners;
}

// The event sits among others and has a permanent-table neighbour, as in the game.
void FillOtherEvents() {
    for (const char* other : {"acdie", "damresult", "cadstage", "resetgame", "winad", "charLUp"})
        Messenger::AddListener(other, Callback<>::Lambda(nullptr, 0, [] {}));
    Messenger::AddListener("snapshpl", Callback<>::Lambda(nullptr, 0, [] {}), true);
}

// Broadcasts by name when range(1) is 0, by a held key otherwise.
void MeasureBroadcasts(benchmark::State& state) {
    int gold = 1;
    const EventKey key("addgold");
    const bool byKey = state.range(1) != 0;
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        benchmark::DoNotOptimize(gold);
        if (byKey)
            Messenger::Broadcast(key, gold);
        else
            Messenger::Broadcast("addgold", gold);
        benchmark::ClobberMemory();
    }
    const std::size_t allocations = Bench::AllocationCounter::count() - before;
    state.counters["allocs"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("a broadcast allocated");
    Messenger::Reset();
}

template <class Listener>
void MeasureDirectCalls(benchmark::State& state, const std::vector<Listener*>& listeners) {
    int gold = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gold);
        for (Listener* listener : listeners) listener->OnGold(gold);
        benchmark::ClobberMemory();
    }
}

void BM_Messenger_DirectMemberCalls(benchmark::State& state) {
    std::vector<GoldTotal> totals(static_cast<std::size_t>(state.range(0)));
    std::vector<GoldTotal*> listeners;
    for (auto& t : totals) listeners.push_back(&t);
    MeasureDirectCalls(state, listeners);
}

void BM_Messenger_BroadcastToMembers(benchmark::State& state) {
    Messenger::Reset();
    std::vector<GoldTotal> totals(static_cast<std::size_t>(state.range(0)));
    FillOtherEvents();
    for (auto& t : totals) Messenger::AddListener("addgold", Callback<int>::Bind<&GoldTotal::OnGold>(t));
    MeasureBroadcasts(state);
}

void BM_Messenger_DirectInterfaceCalls(benchmark::State& state) {
    const auto owned = MakeListeners(static_cast<int>(state.range(0)));
    std::vector<IGoldListener*> listeners;
    for (const auto& l : owned) listeners.push_back(l.get());
    MeasureDirectCalls(state, listeners);
}

void BM_Messenger_BroadcastToInterfaces(benchmark::State& state) {
    Messenger::Reset();
    const auto owned = MakeListeners(static_cast<int>(state.range(0)));
    FillOtherEvents();
    for (const auto& l : owned) Messenger::AddListener("addgold", Callback<int>::Bind<&IGoldListener::OnGold>(*l));
    MeasureBroadcasts(state);
}

BENCHMARK(BM_Messenger_DirectMemberCalls)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_Messenger_BroadcastToMembers)->ArgsProduct({{1, 8, 64}, {0, 1}})->ArgNames({"", "key"});
BENCHMARK(BM_Messenger_DirectInterfaceCalls)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_Messenger_BroadcastToInterfaces)->ArgsProduct({{1, 8, 64}, {0, 1}})->ArgNames({"", "key"});

}  // namespace
