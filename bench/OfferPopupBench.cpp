// A limit-sale group popup's countdown, one 60 fps frame at a time on the host clock, against the
// same remaining-time arithmetic in a plain loop. The label is rewritten only when the shown
// second changes; time and allocations per frame.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/AllocationCounter.h"
#include "framework/util/DateTimeExtension.h"
#include "game/features/shop/offers/PackagePopups.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/time/Clock.h"
#include "host/ui/Text.h"

namespace {

using Tallowpine::Util::DateTimeExtension;

constexpr auto kOfferFrame = std::chrono::microseconds(16667);

struct OfferCountdownWorld {
    Framework::Shop::LimitSaleGroupPackage* popup = nullptr;

    OfferCountdownWorld() {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::Clock::SetManual(Host::Clock::HeadlessStart());
        Host::GameObject& root = Host::GameObject::CreateWithRect("LimitSale");
        popup = &root.AddComponent<Framework::Shop::LimitSaleGroupPackage>();
        popup->countDownText = &Host::GameObject::CreateWithRect("CountDown", &root.transform()).AddComponent<Host::UI::Text>();
        popup->_resetTime = DateTimeExtension::UtcNow() + std::chrono::hours(30);
        popup->RefreshCountDown();  // warm: the prefix and the first text
    }
    ~OfferCountdownWorld() {
        Host::Clock::Reset();
        Host::Engine::Reset();
    }
};

void BM_OfferLimitSaleCountdownFrame(benchmark::State& state) {
    OfferCountdownWorld world;
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Host::Clock::Advance(kOfferFrame);
        const std::size_t before = Bench::AllocationCounter::count();
        world.popup->RefreshCountDown();
        allocations += Bench::AllocationCounter::count() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_OfferLimitSaleCountdownFrame);

// The same timer in a plain loop: the time left, in whole seconds.
void BM_OfferCountdownPlainTimer(benchmark::State& state) {
    OfferCountdownWorld world;
    const Tallowpine::Util::DateTime reset = *world.popup->_resetTime.value();
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Host::Clock::Advance(kOfferFrame);
        const std::size_t before = Bench::AllocationCounter::count();
        const auto left = DateTimeExtension::PreventNegative(reset - DateTimeExtension::UtcNow());
        benchmark::DoNotOptimize(std::chrono::duration_cast<std::chrono::seconds>(left).count());
        allocations += Bench::AllocationCounter::count() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_OfferCountdownPlainTimer);

}  // namespace
