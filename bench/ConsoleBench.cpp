// A developer console line against the call it makes: "add-gold(125)" parsed, its argument
// converted and the command run on the one live hub-like object, against calling the same member
// function directly. "x_baseline" is the console's time over the direct calls', measured side by
// side in the same loop. The console's reply is kept per line, as a developer sees it.

#include <benchmark/benchmark.h>

#include <chrono>

#include "host/console/Console.h"
#include "host/console/DeveloperSwitch.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kConsoleLines = 1000;

class ConsoleBenchWallet : public Host::Behaviour {
public:
    double gold = 0;
    void AddGold(float amount) { gold += amount; }
};

void BM_Console_ParsedCommandAgainstDirectCall(benchmark::State& state) {
    Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
    Host::Log::SetDebugChatter(false);
    Host::Engine::Reset();
    // A release build starts with the developer tools off; the bench measures them working.
    Host::DeveloperSwitch::Override(true);
    Host::Console::Declare("bench-add-gold", "Add gold", &ConsoleBenchWallet::AddGold);
    auto& wallet = Host::GameObject::Create("Hub").AddComponent<ConsoleBenchWallet>();
    Clock::duration parsed{}, direct{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kConsoleLines; ++i) benchmark::DoNotOptimize(Host::Console::Run("bench-add-gold(125)"));
        parsed += Clock::now() - start;
        state.PauseTiming();
        Host::Console::Reset();  // the lines written, not the declarations
        const auto directStart = Clock::now();
        for (int i = 0; i < kConsoleLines; ++i) {
            wallet.AddGold(125.f);
            benchmark::DoNotOptimize(wallet.gold);
        }
        direct += Clock::now() - directStart;
        state.ResumeTiming();
    }
    if (wallet.gold != 2.0 * 125.0 * kConsoleLines * static_cast<double>(state.iterations()))
        state.SkipWithError("the console did not run every line");
    state.counters["x_baseline"] = std::chrono::duration<double>(parsed) / std::chrono::duration<double>(direct);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kConsoleLines);
    Host::Console::Remove<ConsoleBenchWallet>();
    Host::Engine::Reset();
    Host::Log::Reset();
}
BENCHMARK(BM_Console_ParsedCommandAgainstDirectCall)->Unit(benchmark::kMicrosecond);

}  // namespace
