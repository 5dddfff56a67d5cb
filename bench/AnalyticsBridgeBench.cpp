// The analytics bridge's cost on a currency gain: 1,000 "addgold" broadcasts heard by the bridge
// (log line, event name by currency, three parameters), against logging the same event on the
// analytics service directly. "x_baseline" is the bridge's time over the direct calls', measured
// side by side in the same loop; the service only counts, so neither side grows a list.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "framework/events/Messenger.h"
#include "tests/support/BareHub.h"
#include "game/hub/rules/FirebaseEventListener.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/platform/Analytics.h"
#include "host/platform/Platform.h"

namespace {

using namespace Framework;
using Clock = std::chrono::steady_clock;
namespace P = Host::Platform;

constexpr int kBridgeBroadcasts = 1000;

class CountingAnalytics : public P::OfflineAnalytics {
public:
    long logged = 0;
    void LogEvent(std::string_view name, std::vector<P::AnalyticsParameter> parameters) override {
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(parameters);
        ++logged;
    }
};

void BM_AnalyticsBridge_AddGold(benchmark::State& state) {
    Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
    Host::Engine::Reset();
    BareHubPtr hub = MakeBareHub();
    Tallowpine::EventSystem::Messenger::Reset();
    auto analytics = std::make_shared<CountingAnalytics>();
    P::Set<P::IAnalytics>(analytics);
    auto bridge = std::make_unique<FirebaseEventListener>(*hub);
    bridge->StartListeners();
    const std::string location = "Adventure", product = "StageReward";
    Clock::duration bridged{}, direct{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBridgeBroadcasts; ++i)
            Tallowpine::EventSystem::Messenger::Broadcast<Data::CurrencyType, float, const std::string&, const std::string&>(
                "addgold", Data::CurrencyType::Gold, 125.f, location, product);
        bridged += Clock::now() - start;
        state.PauseTiming();
        const auto directStart = Clock::now();
        for (int i = 0; i < kBridgeBroadcasts; ++i)
            P::Get<P::IAnalytics>().LogEvent(
                "gold_source", {{"quantity", std::int64_t{125}}, {"location_id", location}, {"product_id", product}});
        direct += Clock::now() - directStart;
        state.ResumeTiming();
    }
    if (analytics->logged != 2L * kBridgeBroadcasts * static_cast<long>(state.iterations()))
        state.SkipWithError("the bridge did not log every gain");
    state.counters["x_baseline"] = std::chrono::duration<double>(bridged) / std::chrono::duration<double>(direct);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBridgeBroadcasts);
    bridge.reset();
    hub.reset();
    Host::Engine::Reset();
    Host::Log::Reset();
}
BENCHMARK(BM_AnalyticsBridge_AddGold)->Unit(benchmark::kMicrosecond);

}  // namespace
