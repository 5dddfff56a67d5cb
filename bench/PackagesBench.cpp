// A main-menu visit heard by two owned level-up packages (every passed rung claimed, so no
// reminder opens) and the running daily-gem package (today's gems collected), against reading the
// same items' flags in a plain loop; and a warm frame with the starter's, the limited sale's and the
// daily gems' popups counting down. Time and allocations per visit and per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/events/Messenger.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/shop/packages/LevelPackageStoreItems.h"
#include "game/features/shop/packages/LimitSales.h"
#include "game/features/shop/packages/StarterPackagePopups.h"
#include "game/features/shop/packages/StarterPackages.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/hub/boot/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/save/SaveGameStore.h"
#include "host/time/Clock.h"
#include "host/ui/Text.h"

namespace {

using namespace Framework;
using namespace Framework::Shop;

constexpr auto kPackagesFrame = std::chrono::microseconds(16667);

// A bare game at level 40 owning the Warrior's and the Witch's ladders (all claimed) and a daily
// gem package bought today.
struct PackagesBenchGame {
    BareHubPtr hub;
    LevelPackageStoreItem* warrior = nullptr;
    LevelPackageStoreItemWitch* witch = nullptr;
    DailyGemPackageStoreItem* daily = nullptr;

    PackagesBenchGame() {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Clock::SetManual(Host::Clock::HeadlessStart() + std::chrono::hours(10));
        Host::SaveGame::SaveStore::SetSource(std::make_shared<Host::MemoryFileSource>());
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        hub = MakeBareHub();
        StoreManager& store = *hub->StoreManager;
        store.ItemServices.playerLevel = [] { return 40; };
        warrior = store.GetStoreItem<LevelPackageStoreItem>();
        witch = store.GetStoreItem<LevelPackageStoreItemWitch>();
        daily = store.GetStoreItem<DailyGemPackageStoreItem>();
        std::vector<LootParams> rungs;
        for (int lv : {5, 10, 15, 20, 30}) rungs.emplace_back(Data::LootType::Data, std::to_string(lv), "100", "Currency", "Gold", "500");
        for (LevelPackageStoreItem* package : {warrior, static_cast<LevelPackageStoreItem*>(witch)}) {
            Row(package->ItemId(), rungs);
            package->ReadSave("True;True;True;True;True;True");
            package->Init(*hub);
        }
        Row(daily->ItemId(), {LootParams(Data::LootType::Null, "DailyGem", "50", "30")});
        daily->Init(*hub);
        daily->OnBuyItem(*hub, nullptr);
    }
    ~PackagesBenchGame() {
        hub.reset();
        Data::Constant::CurrentCharacter = Data::CharacterType::None;
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Clock::Reset();
        Host::Engine::Reset();
    }
    void Row(const std::string& id, std::vector<LootParams> rewards) {
        auto row = std::make_shared<ShopItemData>();
        row->Id = id;
        row->PopupPrefabPath = "Popups/Bench";
        row->RewardParams = std::move(rewards);
        hub->StoreDatabase->Rows.push_back(row);
    }
};

void BM_PackagesMainMenuVisit(benchmark::State& state) {
    PackagesBenchGame game;
    std::size_t allocations = 0;
    std::int64_t visits = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        Tallowpine::EventSystem::Messenger::Broadcast<Menus::MainMenuPresenter*>("mainmenu", nullptr);
        allocations += Bench::AllocationCounter::count() - before;
        ++visits;
    }
    state.counters["allocs/visit"] = static_cast<double>(allocations) / static_cast<double>(visits);
}
BENCHMARK(BM_PackagesMainMenuVisit);

// The same items' flags read directly: owned, every claim flag, the daily gems' last day.
void BM_PackagesReadFlags(benchmark::State& state) {
    PackagesBenchGame game;
    std::size_t allocations = 0;
    std::int64_t visits = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        int unclaimed = 0;
        for (const LevelPackageStoreItem* package : {static_cast<const LevelPackageStoreItem*>(game.warrior), static_cast<const LevelPackageStoreItem*>(game.witch)})
            if (package->Owned())
                for (const bool claimed : package->ClaimsIndex()) unclaimed += claimed ? 0 : 1;
        benchmark::DoNotOptimize(unclaimed);
        benchmark::DoNotOptimize(game.daily->Owned() && game.daily->LastRewardDate() < Tallowpine::Util::DateTimeExtension::UtcNow());
        allocations += Bench::AllocationCounter::count() - before;
        ++visits;
    }
    state.counters["allocs/visit"] = static_cast<double>(allocations) / static_cast<double>(visits);
}
BENCHMARK(BM_PackagesReadFlags);

// The starter's, the limited sale's and the daily gems' popups open, one 60 fps frame at a time
// after their first text.
void BM_PackagesPopupCountdownFrame(benchmark::State& state) {
    PackagesBenchGame game;
    Host::GameObject& starterRoot = Host::GameObject::CreateWithRect("Starter");
    auto& starter = starterRoot.AddComponent<StarterPackage>();
    starter.timeLeft = &Host::GameObject::CreateWithRect("TimeLeft", &starterRoot.transform()).AddComponent<Host::UI::Text>();
    starter.removeDate = Tallowpine::Util::DateTimeExtension::UtcNow() + std::chrono::hours(50);
    Host::GameObject& dailyRoot = Host::GameObject::CreateWithRect("DailyGem");
    auto& dailyPopup = dailyRoot.AddComponent<DailyGemPackageModal>();
    dailyPopup.informationText = &Host::GameObject::CreateWithRect("Info", &dailyRoot.transform()).AddComponent<Host::UI::Text>();
    dailyPopup._dailyGemPackage = game.daily;
    Host::GameObject& saleRoot = Host::GameObject::CreateWithRect("LimitSale");
    auto& sale = saleRoot.AddComponent<LimitSaleOfferMenuGroupPackage>();
    sale.countDownText = &Host::GameObject::CreateWithRect("CountDown", &saleRoot.transform()).AddComponent<Host::UI::Text>();
    sale._resetTime = std::optional<Tallowpine::Util::DateTime>(Tallowpine::Util::DateTimeExtension::UtcNow() + std::chrono::hours(8));
    starter.RefreshTimeLeft();
    sale.RefreshCountDown();
    dailyPopup.RefreshInformation();
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Host::Clock::Advance(kPackagesFrame);
        const std::size_t before = Bench::AllocationCounter::count();
        starter.RefreshTimeLeft();
        sale.RefreshCountDown();
        dailyPopup.RefreshInformation();
        allocations += Bench::AllocationCounter::count() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
// A fixed count keeps the clock (an hour at most) before the next day's gems are due.
BENCHMARK(BM_PackagesPopupCountdownFrame)->Iterations(200000);

}  // namespace
