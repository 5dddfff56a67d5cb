// The ads' per-frame work: a warm frame of the pooled ads manager with four outstanding tickets,
// the ad gift's update and an open ad-gift dialog refreshing its three gift buttons, against the
// same timers kept in a plain loop. Allocations are counted per frame (the goal is none).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/LootKinds.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/AdsManager.h"
#include "game/features/shop/AdsRewardsDialog.h"
#include "game/features/shop/IAdsManager.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Clock.h"

namespace AdsBenchFile {

// Ads that never finish loading: the tickets stay out.
class PendingRewarded : public Framework::IRewardVideoAd {
public:
    bool IsLoaded() const override { return false; }
    void Show() override {}
};

class PendingController : public Framework::BaseAdController {
protected:
    std::shared_ptr<Framework::IInterstitialAd> DoRequestInterstitialAd() override { return nullptr; }
    // Makes a separate ad for each request, so the outstanding tickets do not share one.
    std::shared_ptr<Framework::IRewardVideoAd> DoRequestRewardVideoAd() override { return std::make_shared<PendingRewarded>(); }
};

// A second ads source, handed to the gift manager and the dialog instead of the pooled manager. It
// is always ready and every show succeeds, so the pool's pending ads do not hold back the gift
// side.
class ReadyAds : public Framework::IAdsManager {
public:
    bool EnableInterstitialAd() const override { return false; }
    void EnableInterstitialAd(bool) override {}
    bool IsRewardedAdReady() const override { return true; }
    bool TryShowRewardedAd(std::string_view) override { return true; }
    void Initialize() override {}
    void Tick(float) override {}
    void Dispose() override {}
};

}  // namespace AdsBenchFile

HOST_REGISTER_TYPE(AdsBenchFile::PendingController, Framework::BaseAdController);

namespace {

using namespace Framework;
using AdsBenchFile::PendingController;

// Sets the pool size, the cap increase, the number of requests and the plain loop's countdowns, so
// both benchmarks carry the same number of tickets.
constexpr int kAdsBenchTickets = 4;
constexpr float kAdsBenchFrame = 1.f / 60.f;

std::shared_ptr<ShopItemData> AdsBenchRow(std::string id, std::vector<Data::LootParams> rewards) {
    auto row = std::make_shared<ShopItemData>();
    row->Id = std::move(id);
    row->RewardParams = std::move(rewards);
    return row;
}

// Holds the pooled manager, the gift manager and the open dialog that Frame drives together. The
// ads source, loot factory and loot handler are declared before the store and gifts built on them,
// so they are destroyed later.
struct AdsBenchScene {
    AdsBenchScene() {
        Host::Engine::Reset();
        // Pins the start time, so every run of the scene begins at the same moment.
        Host::Clock::SetManual(Host::Clock::HeadlessStart() + std::chrono::hours(10));
        auto& object = Host::GameObject::Create("Ads");
        object.AddComponent<PendingController>();
        pooled = &object.AddComponent<AdsManager>();
        // The pool's settings are all assigned before Initialize runs.
        pooled->autoLoad = true;
        pooled->rewardedPoolSize = kAdsBenchTickets;
        pooled->adLoadingInterval = 1e9f;  // the requests below are the only ones
        pooled->adCheckingInterval = 1e9f;
        // At 1/60 a frame this limit is about 60 billion frames away, so no ticket times out
        // during a run.
        pooled->requestTimeOut = 1e9f;
        pooled->Initialize();
        // Comes before the requests, so the cap has room for all four of them.
        pooled->IncreaseRewardedAdCap(kAdsBenchTickets);
        for (int i = 0; i < kAdsBenchTickets; ++i) pooled->RequestRewardedAd();

        // Ignores its parameters and gives an amount of 3, the same number the "g" row below asks
        // for.
        lootFactory.AddLootCreator(Data::LootType::Material, [](const Data::LootParams&) -> LootPtr {
            return std::make_shared<SimpleLoot<Data::LootType::Material>>(3);
        });
        // The first row lists "g" three times, one entry for each gift button, and "g" is the id
        // of the second row, which holds the actual material reward.
        store = std::make_unique<StoreDatabase>(
            std::vector<std::shared_ptr<ShopItemData>>{
                AdsBenchRow("watch_ads_gift", {Data::LootParams(Data::LootType::Data, "g"), Data::LootParams(Data::LootType::Data, "g"),
                                               Data::LootParams(Data::LootType::Data, "g")}),
                AdsBenchRow("g", {Data::LootParams(Data::LootType::Material, "Iron", "3")})},
            lootFactory, lootHandler, StoreDatabase::Services{});
        gifts = std::make_unique<AdsGiftManager>(ads, lootFactory, lootHandler, *store);
        gifts->StartUpdate();

        // The template has to be registered before the lookup on the next line, whose result is
        // dereferenced at once.
        AdsRewardsDialog::RegisterTemplate();
        dialog = Host::Instantiate(*Host::TemplateRegistry::Get(AdsRewardsDialog::TemplateKey())).GetComponent<AdsRewardsDialog>();
        Framework::AdsRewardsDialog::Services services;
        services.adsManager = &ads;
        services.giftManager = gifts.get();
        // The reward, save and slot callbacks do nothing, so the measured frame holds the dialog's
        // own refresh and not the work behind these hooks.
        services.queueReward = [](const Framework::LootPtr&) {};
        services.saveAsync = [] {};
        services.fillSlot = [](Framework::AdsGiftRewardSlot&, const Framework::LootPtr&) {};
        dialog->Setup(std::move(services));
        dialog->Show();
        for (int i = 0; i < 10; ++i) Frame();  // warm: the show's fade ends, the texts are written
    }
    // Takes things down in reverse of their building: the gift manager refers to the store, so it
    // goes first, and the engine's objects, the dialog among them, go last.
    ~AdsBenchScene() {
        gifts.reset();
        store.reset();
        Host::Engine::Reset();
    }
    // One game frame in a fixed order: the pool's timers, then the gift state, then the engine
    // step, so the dialog refreshes after the gift manager has updated.
    void Frame() {
        pooled->Tick(kAdsBenchFrame);
        gifts->Update();
        Host::Engine::Step(kAdsBenchFrame);  // the dialog's refresh
    }

    AdsManager* pooled = nullptr;
    AdsBenchFile::ReadyAds ads;
    LootFactory lootFactory;
    LootHandler lootHandler;
    std::unique_ptr<StoreDatabase> store;
    std::unique_ptr<AdsGiftManager> gifts;
    AdsRewardsDialog* dialog = nullptr;
};

void BM_AdsWarmFrame(benchmark::State& state) {
    AdsBenchScene scene;
    // Taken after the constructor's ten warm frames, so each timed frame runs at the moment the
    // warm-up reached.
    const auto start = Host::Clock::UtcNow();
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        // The clock stands still between frames so the shown seconds do not change.
        Host::Clock::SetManual(start);
        // Read after the clock is set, so the count covers the frame alone.
        const std::size_t before = Bench::AllocationCounter::count();
        scene.Frame();
        allocations += Bench::AllocationCounter::count() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Should show 4, as the ads never load and the timeout is out of reach; another number means
    // the frame carried a different load.
    state.counters["tickets"] = scene.pooled->RewardedPool()->RequestCount();
}
BENCHMARK(BM_AdsWarmFrame)->Unit(benchmark::kMicrosecond);

// The same timers in a plain loop: four countdowns, the refresh time's span, the gift wait.
void BM_AdsTimersAlone(benchmark::State& state) {
    using Tallowpine::Util::DateTimeExtension;
    // Each countdown falls by 1/60 a frame, reaches zero after about 180 frames and then stays
    // put, as the loop below subtracts only while the value is above 0.
    float countdowns[kAdsBenchTickets] = {3.f, 3.f, 3.f, 3.f};
    const auto next = DateTimeExtension::UtcNow() + std::chrono::hours(14);
    const auto lastWatch = DateTimeExtension::UtcNow() - std::chrono::days(1);
    std::size_t allocations = 0, frames = 0;
    // No real span matches -1 here, since the remaining time starts near 50,400 seconds, so the
    // first frame always stores its value.
    long long shown = -1;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        for (float& countdown : countdowns) countdown = countdown > 0.f ? countdown - kAdsBenchFrame : countdown;
        const auto now = DateTimeExtension::UtcNow();
        const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(next - now).count();
        // Stands for a text that is rewritten only when the whole second changes, not on every
        // frame.
        if (seconds != shown) shown = seconds;
        // The wait is over once the last watch plus 120 seconds lies in the past. With a watch one
        // day ago the difference is about -86,280 seconds, so this is true.
        const bool canWatch = lastWatch + std::chrono::seconds(120) - now < Tallowpine::Util::Ticks::zero();
        // Nothing else reads the countdowns or the flag, so without these two calls the optimiser
        // could drop the work being timed.
        benchmark::DoNotOptimize(countdowns);
        benchmark::DoNotOptimize(canWatch);
        allocations += Bench::AllocationCounter::count() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_AdsTimersAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
