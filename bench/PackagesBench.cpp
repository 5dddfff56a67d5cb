// A main-menu visit on a real main page heard by every offer listener: the offer manager (a
// spender who owns the bow and this hero's ladder), two owned level-up packages each with passed
// unclaimed rungs (so both reminders open), and the running daily-gem package (today's gems
// collected); against reading the same items' flags and the offer manager's gates in a plain loop.
// The same visit with every rung claimed shows the listeners' own cost, without the reminders.
// And a warm frame with the starter's, the limited sale's and the daily gems' popups counting
// down. Time and allocations per visit and per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/events/Messenger.h"
#include "framework/scenes/ShortTermMemory.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/save/QuestRecords.h"
#include "game/core/DeviceInfo.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/shop/GameStoreAdsManager.h"
#include "game/features/shop/packages/LevelPackageStoreItems.h"
#include "game/features/shop/packages/LevelUpPackageScreens.h"
#include "game/features/shop/packages/LimitSales.h"
#include "game/features/shop/packages/StarterPackagePopups.h"
#include "game/features/shop/packages/StarterPackages.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreManager.h"
#include "tests/support/BareHub.h"
#include "game/features/items/ui/IconDatabase.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/save/SaveGameStore.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Clock.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using namespace Framework::Shop;

constexpr auto kPackagesFrame = std::chrono::microseconds(16667);
constexpr const char* kPackagesReminder = "bench-packages/LevelUp";

// The reminder's layout: the ladder with one row template (label, claim button, marks, an icon
// slot), the totals and the buttons, no animation.
void BuildPackagesReminder(Host::GameObject& root) {
    root.AddComponent<Host::UI::Canvas>();
    auto& popup = root.AddComponent<LevelUpPackageModalPopup>();
    popup.skipAnim = true;
    const auto label = [](Host::GameObject& parent, const char* name) {
        return &Host::GameObject::CreateWithRect(name, &parent.transform()).AddComponent<Host::UI::Text>();
    };
    const auto button = [](Host::GameObject& parent, const char* name) {
        return &Host::GameObject::CreateWithRect(name, &parent.transform()).AddComponent<Host::UI::Button>();
    };
    popup.rootContent = &Host::GameObject::CreateWithRect("Ladder", &root.transform()).transform();
    Host::GameObject& line = Host::GameObject::CreateWithRect("Rung", &root.transform());
    auto& rung = line.AddComponent<LvPackage>();
    rung.LevelRequirementText = label(line, "Level");
    rung.claimButton = button(line, "Claim");
    rung.claimedMark = &Host::GameObject::CreateWithRect("Claimed", &line.transform());
    rung.notReachedMark = &Host::GameObject::CreateWithRect("NotReached", &line.transform());
    rung.slotRoot = &Host::GameObject::CreateWithRect("Slots", &line.transform()).transform();
    Host::GameObject& slotObject = Host::GameObject::CreateWithRect("Slot", &line.transform());
    auto& slot = slotObject.AddComponent<SelectableIconSlot>();
    slot.shinyEffect = &Host::GameObject::CreateWithRect("Shine", &slotObject.transform());
    rung.iconSlotTemplate = &slot;
    rung.highlightBackground = &line.AddComponent<Host::UI::Image>();
    popup.lvPackageTemplate = &rung;
    popup.totalGemText = label(root, "TotalGems");
    popup.levelText = label(root, "Level");
    popup.BuyButton = button(root, "Buy");
    popup.CloseButton = button(root, "Close");
    popup.saleBadge = &Host::GameObject::CreateWithRect("Badge", &root.transform());
}

// A bare game at level 40 owning the Warrior's and the Witch's ladders (rungs at 5, 10, 15, 20
// and 30: all claimed, or the last two not yet) and a daily gem package bought today; a spender
// who owns the bow, at the main page's third show, with the offer manager listening.
struct PackagesBenchGame {
    BareHubPtr hub;
    Tallowpine::SceneManagement::ShortTermMemory memory;
    std::unique_ptr<GameStoreAdsManager> offers;
    std::unique_ptr<Menus::MainMenuPresenter> page;
    LevelPackageStoreItem* warrior = nullptr;
    LevelPackageStoreItemWitch* witch = nullptr;
    DailyGemPackageStoreItem* daily = nullptr;

    explicit PackagesBenchGame(bool unclaimedRungs = false) {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Clock::SetManual(Host::Clock::HeadlessStart() + std::chrono::hours(10));
        Host::SaveGame::SaveStore::SetSource(std::make_shared<Host::MemoryFileSource>());
        Host::TemplateRegistry::Register(kPackagesReminder, &BuildPackagesReminder);
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        hub = MakeBareHub();
        // The game's icons, as the boot sets them up: the reminder's rungs show gem and gold icons.
        hub->IconDatabase().Initialize(DeviceClass::HighEnd, hub->ResourceAssetCache);
        StoreManager& store = *hub->StoreManager;
        store.ItemServices.playerLevel = [] { return 40; };
        warrior = store.GetStoreItem<LevelPackageStoreItem>();
        witch = store.GetStoreItem<LevelPackageStoreItemWitch>();
        daily = store.GetStoreItem<DailyGemPackageStoreItem>();
        std::vector<LootParams> rungs;
        for (int lv : {5, 10, 15, 20, 30}) rungs.emplace_back(Data::LootType::Data, std::to_string(lv), "100", "Currency", "Gold", "500");
        for (LevelPackageStoreItem* package : {warrior, static_cast<LevelPackageStoreItem*>(witch)}) {
            Row(package->ItemId(), rungs, kPackagesReminder);
            package->ReadSave(unclaimedRungs ? "True;True;True;True;False;False" : "True;True;True;True;True;True");
            package->Init(*hub);
        }
        Row(daily->ItemId(), {LootParams(Data::LootType::Null, "DailyGem", "50", "30")}, "Popups/Bench");
        daily->Init(*hub);
        daily->OnBuyItem(*hub, nullptr);
        store.GetStoreItem<BowPackageStoreItem>()->ReadSave("True;True");

        if (Quests::Statistic::GetFloatValueFromTracker("CASH_SPEND") < 0) Quests::StatisticDirector::NewFloatValueTracker("CASH_SPEND");
        Quests::Statistic::SetFloatValueToTracker("CASH_SPEND", 4.99f, false);
        hub->PlayerData->PlayerInfo.SessionCount = 5;
        hub->PlayerData->PlayerInfo.TotalHoursPlay = 3.f;
        hub->TutorialSave->CompleteSelectStage = true;
        offers = std::make_unique<GameStoreAdsManager>(store, *hub->PlayerData, *hub->StoreDatabase, *hub->TutorialSave, memory);
        Host::GameObject& ui = Host::GameObject::CreateWithRect("MenuUI");
        page = std::make_unique<Menus::MainMenuPresenter>(ui.AddComponent<Menus::MenuScenePresenter>(), ui.transform(),
                                                          TestHooks::StubUnsetHooks(Menus::MainMenuServices{}));
        page->OpenTimes = 3;
    }
    ~PackagesBenchGame() {
        offers.reset();
        page.reset();
        hub.reset();
        Data::Constant::Reset();
        Quests::Statistic::Reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Clock::Reset();
        Host::Engine::Reset();
    }
    void Row(const std::string& id, std::vector<LootParams> rewards, const char* popup) {
        auto row = std::make_shared<ShopItemData>();
        row->Id = id;
        row->PopupPrefabPath = popup;
        row->RewardParams = std::move(rewards);
        hub->StoreDatabase->Rows.push_back(row);
    }
    // The main page's show; the reminders open within it.
    void Visit() {
        Tallowpine::EventSystem::Messenger::Broadcast<Menus::MainMenuPresenter*>("mainmenu", page.get());
    }
    static std::vector<LevelUpPackageModalPopup*> Reminders() { return Host::FindObjectsOfType<LevelUpPackageModalPopup>(); }
    // The player closes what opened, as the reminder's close button does.
    static void CloseReminders() {
        for (LevelUpPackageModalPopup* popup : Reminders()) popup->Hide();
        Host::Engine::Step(1.f / 60.f);
    }
};

void PackagesMeasureVisits(benchmark::State& state, PackagesBenchGame& game, std::size_t reminders) {
    // The offer manager must reach its last gate: a spender with the bow, this hero's ladder owned.
    if (!Quests::Statistic::HadSpendMoney() || !game.offers->Owned<BowPackageStoreItem>() || !game.offers->Owned<LevelPackageStoreItem>())
        state.SkipWithError("the offer manager stops before its last gate");
    game.Visit();
    if (PackagesBenchGame::Reminders().size() != reminders) state.SkipWithError("the visit opened an unexpected number of reminders");
    for (const LevelUpPackageModalPopup* popup : PackagesBenchGame::Reminders())
        if (popup->LvPackages.value().size() != game.warrior->RequireLevel().size()) state.SkipWithError("a reminder's ladder was not filled");
    PackagesBenchGame::CloseReminders();
    if (!PackagesBenchGame::Reminders().empty()) state.SkipWithError("a reminder stayed open");
    std::size_t allocations = 0;
    std::int64_t visits = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        game.Visit();
        allocations += Bench::AllocationCounter::count() - before;
        ++visits;
        if (reminders > 0) {
            state.PauseTiming();
            PackagesBenchGame::CloseReminders();
            state.ResumeTiming();
        }
    }
    state.counters["allocs/visit"] = static_cast<double>(allocations) / static_cast<double>(visits);
}

// Two ladders with passed unclaimed rungs: both reminders open on every visit (closed between
// visits, outside the timing).
void BM_PackagesMainMenuVisit(benchmark::State& state) {
    PackagesBenchGame game(true);
    PackagesMeasureVisits(state, game, 2);
}
BENCHMARK(BM_PackagesMainMenuVisit);

// Every rung claimed: the same listeners, no reminder.
void BM_PackagesMainMenuVisitAllClaimed(benchmark::State& state) {
    PackagesBenchGame game(false);
    PackagesMeasureVisits(state, game, 0);
}
BENCHMARK(BM_PackagesMainMenuVisitAllClaimed);

// The same items' flags and the offer manager's gates read directly: the page's shows, the hours,
// the tutorial, the spending, the bow and the ladder owned, every claim flag against its level,
// the daily gems' last day.
void BM_PackagesReadFlags(benchmark::State& state) {
    PackagesBenchGame game(true);
    const Save::PlayerInfo& info = game.hub->PlayerData->PlayerInfo;
    const int level = game.hub->StoreManager->ItemServices.playerLevel();
    std::size_t allocations = 0;
    std::int64_t visits = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        const bool offer = game.page->OpenTimes >= 3 && info.TotalHoursPlay >= 0.25f && game.hub->TutorialSave->CompleteSelectStage &&
                           Quests::Statistic::HadSpendMoney() && game.offers->Owned<BowPackageStoreItem>() &&
                           !game.offers->Owned<LevelPackageStoreItem>();
        benchmark::DoNotOptimize(offer);
        int unclaimed = 0;
        for (const LevelPackageStoreItem* package : {static_cast<const LevelPackageStoreItem*>(game.warrior), static_cast<const LevelPackageStoreItem*>(game.witch)})
            if (package->Owned())
                for (std::size_t i = 0; i < package->RequireLevel().size(); ++i)
                    unclaimed += package->RequireLevel()[i] < level && !package->ClaimsIndex()[i] ? 1 : 0;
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
