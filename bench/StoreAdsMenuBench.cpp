// The offer manager on the main menu: a visit of a spender whose level package was already shown
// this run (the "mainmenu" broadcast to every offer listener) against reading the same gates and
// flags in a plain function, and a warm 60 fps frame with a requested offer popup open (its ignore
// toggle shown) against an empty frame. Time and allocations per visit or frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogTemplates.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/shop/GameStoreAdsManager.h"
#include "game/features/shop/offers/IgnoreAdsForToday.h"
#include "game/features/shop/offers/PackageModalController.h"
#include "game/features/shop/offers/PackagePopups.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/packages/LevelPackageStoreItems.h"
#include "game/features/shop/packages/LimitSales.h"
#include "game/features/shop/packages/StarterPackages.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Selectable.h"
#include "tests/game/core/HookStubs.h"

namespace Framework::Shop {

// The level package and the bow package, showable and owned as the bench needs.
class BenchLevelPackage : public LevelPackageStoreItem {
public:
    // Makes the package's own show condition hold at any time, so whether it is offered in this
    // bench does not hang on that condition.
    bool CanShow() const override { return true; }
};
class BenchOwnedBow : public BowPackageStoreItem {
public:
    // Reports the bow package as bought without a purchase; the hand-read gates ask for this
    // ownership through Owned<BowPackageStoreItem>().
    bool Owned() const override { return true; }
};

}  // namespace Framework::Shop

namespace {

using namespace Framework;
using namespace Framework::Shop;

// Each benchmark below builds its own world, and the constructor ends with the first visit already
// made and its popup given time to open. What the benchmarks then time is the repeat visit or the
// settled frame, not the first showing.
struct StoreAdsMenuWorld {
    BareHubPtr hub;
    // The store manager is built on this factory, not on the hub's own LootFactory.
    LootFactory lootFactory;
    std::unique_ptr<StoreManager> store;
    // Handed to the offer manager together with memory. Both are plain members, so they are
    // destroyed after the destructor's body has already released offers.
    Save::TutorialSave tutorial;
    Tallowpine::SceneManagement::ShortTermMemory memory;
    std::unique_ptr<GameStoreAdsManager> offers;
    std::unique_ptr<Menus::MainMenuPresenter> page;

    StoreAdsMenuWorld() {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        // Engine and singleton state is process-wide and the benchmarks run one after another in
        // the same process, so it is cleared before anything is created.
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Host::GameObject& pools = Host::GameObject::Create("Pools");
        pools.AddComponent<Tallowpine::Pooling::PoolManager>().SetRoot(&Host::GameObject::Create("PoolRoot").transform());
        Tallowpine::UI::StockDialogTemplates::Register();
        auto* dialogs = &Host::GameObject::Create("Dialogs").AddComponent<Tallowpine::UI::ModalDialogManager>();
        dialogs->modalDialogData = Tallowpine::UI::StockDialogTemplates::Table();
        Host::TemplateRegistry::Register("bench-offers/PackageController", [](Host::GameObject& root) {
            auto& controller = root.AddComponent<PackageModalController>();
            controller.content = &Host::GameObject::CreateWithRect("Content", &root.transform()).transform();
        });
        // This entry joins the stock table before Initialize() runs, so the dialog manager is
        // initialised with the package controller already in its data.
        dialogs->modalDialogData.push_back(Tallowpine::UI::ModalDialogData::Of<PackageModalController>(
            DialogId::GenericOk, Host::TemplateRegistry::Get("bench-offers/PackageController")));
        dialogs->Initialize();
        Host::TemplateRegistry::Register("bench-offers/Package", [](Host::GameObject& root) {
            root.AddComponent<BaseModalStorePackage>();
            Host::GameObject& ignore = Host::GameObject::CreateWithRect("Ignore", &root.transform());
            ignore.AddComponent<IgnoreAdsForToday>().toggle =
                &Host::GameObject::CreateWithRect("Toggle", &ignore.transform()).AddComponent<Host::UI::Toggle>();
        });

        hub = MakeBareHub();
        // Both classes are registered under the name and type index of the game's base class while
        // the factory builds the bench subclass. Code that asks for LevelPackageStoreItem or
        // BowPackageStoreItem therefore meets the overrides above.
        store = std::make_unique<StoreManager>(
            *hub, *hub->StoreDatabase, dialogs, lootFactory,
            std::vector<StoreItemClass>{
                {"Framework.Shop.LevelPackageStoreItem", std::type_index(typeid(LevelPackageStoreItem)),
                 [] { return std::unique_ptr<IStoreItem>(std::make_unique<BenchLevelPackage>()); }},
                {"Framework.Shop.BowPackageStoreItem", std::type_index(typeid(BowPackageStoreItem)),
                 [] { return std::unique_ptr<IStoreItem>(std::make_unique<BenchOwnedBow>()); }}});
        // Gives each store item a row with its own id, all pointing at the one popup template
        // registered above. The loop walks the store's items and appends to the database's rows,
        // two separate containers, so the appends do not disturb the iteration.
        for (const auto& [id, item] : store->StoreItems) {
            auto row = std::make_shared<ShopItemData>();
            row->Id = id;
            row->PopupPrefabPath = "bench-offers/Package";
            hub->StoreDatabase->Rows.push_back(row);
        }
        // A negative value is taken to mean that no such tracker exists yet, so one is created
        // only then; the next line sets the amount in either case.
        if (Quests::Statistic::GetFloatValueFromTracker("CASH_SPEND") < 0) Quests::StatisticDirector::NewFloatValueTracker("CASH_SPEND");
        Quests::Statistic::SetFloatValueToTracker("CASH_SPEND", 4.99f, false);
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        // These values satisfy the gates that BM_StoreAdsMenuGatesByHand reads: 3 hours played
        // against a minimum of 0.25, and a completed stage selection.
        hub->PlayerData->PlayerInfo.SessionCount = 5;
        hub->PlayerData->PlayerInfo.TotalHoursPlay = 3.f;
        tutorial.CompleteSelectStage = true;
        // Created before the first Visit(), so the manager exists when that broadcast goes out.
        offers = std::make_unique<GameStoreAdsManager>(*store, *hub->PlayerData, *hub->StoreDatabase, tutorial, memory);

        Host::GameObject& ui = Host::GameObject::CreateWithRect("MenuUI");
        page = std::make_unique<Menus::MainMenuPresenter>(ui.AddComponent<Menus::MenuScenePresenter>(), ui.transform(),
                                                          TestHooks::StubUnsetHooks(Menus::MainMenuServices{}));
        // The lowest count that passes the OpenTimes >= 3 gate.
        page->OpenTimes = 3;
        // The run's level package shows once; every later visit finds its key.
        Visit();
        // 100 steps of 1/60 s make about 1.67 s of game time: 60 frames cover the one-second wait
        // and 40 are left for the load.
        for (int i = 0; i < 100; ++i) Host::Engine::Step(1.f / 60.f);  // the second's wait and the load
    }
    // Releases run from user to used: offers was built on the store, and the store on the hub.
    // They are explicit because members would otherwise be destroyed after this body, when
    // Engine::Reset() has already cleared the game objects that the page and the store were given.
    ~StoreAdsMenuWorld() {
        offers.reset();
        page.reset();
        store.reset();
        hub.reset();
        Data::Constant::Reset();
        Quests::Statistic::Reset();
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
    }
    void Visit() { Tallowpine::EventSystem::Messenger::Broadcast<Menus::MainMenuPresenter*>("mainmenu", page.get()); }
    bool PopupOpen() const { return !Host::FindObjectsOfType<BaseModalStorePackage>().empty(); }
};

void BM_StoreAdsMenuVisit(benchmark::State& state) {
    StoreAdsMenuWorld world;
    // Checks that the popup opened and that its key was recorded; without the key the loop would
    // time a first showing instead of a repeat visit. A skip raised here keeps the loop body from
    // running.
    if (!world.PopupOpen() || !world.offers->HadShowPackage("LevelPackage")) state.SkipWithError("the first visit showed no offer");
    std::size_t allocations = 0;
    std::int64_t visits = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        // No engine step runs between visits, so the figure covers only what the broadcast does
        // directly, not work left for a later frame.
        world.Visit();
        allocations += Bench::AllocationCounter::count() - before;
        ++visits;
    }
    state.counters["allocs/visit"] = static_cast<double>(allocations) / static_cast<double>(visits);
}
BENCHMARK(BM_StoreAdsMenuVisit);

// The same gates read by hand: the counters, the tutorial, the spending, the bow and the key.
void BM_StoreAdsMenuGatesByHand(benchmark::State& state) {
    // Uses the full world so that the gates are read from the same objects as in the visit
    // benchmark.
    StoreAdsMenuWorld world;
    const Save::PlayerInfo& info = world.hub->PlayerData->PlayerInfo;
    for (auto _ : state) {
        // With this world's values the first conditions hold (3 >= 3, 3.0 >= 0.25) and
        // CompleteSelectStage settles the inner "or", so CompleteFirstPlayAdventure is not read.
        // The key test comes last and is false, since the package was already shown; every gate
        // before it is thus evaluated on each pass, and offer ends up false.
        bool offer = world.page->OpenTimes >= 3 && info.TotalHoursPlay >= 0.25f &&
                     (world.tutorial.CompleteSelectStage || world.tutorial.CompleteFirstPlayAdventure) &&
                     Quests::Statistic::HadSpendMoney() && world.offers->Owned<BowPackageStoreItem>() &&
                     !world.offers->HadShowPackage("LevelPackage");
        // Keeps the compiler from dropping the reads, as nothing else uses the result.
        benchmark::DoNotOptimize(offer);
    }
}
BENCHMARK(BM_StoreAdsMenuGatesByHand);

// 60 fps frames of the world as it stands.
void StoreAdsMeasureFrames(benchmark::State& state) {
    // Takes no world because Engine::Step acts on the global engine; the caller must keep its
    // world alive until this returns.
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        // Advances game time by a fixed 1/60 s however long the step really takes, so the timing
        // is the cost of the work and not a 60 fps wait.
        Host::Engine::Step(1.f / 60.f);
        allocations += Bench::AllocationCounter::count() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_StoreAdsWarmFrameWithOfferOpen(benchmark::State& state) {
    StoreAdsMenuWorld world;
    if (!world.PopupOpen()) state.SkipWithError("no offer popup is open");
    StoreAdsMeasureFrames(state);
}
BENCHMARK(BM_StoreAdsWarmFrameWithOfferOpen);

// The same world with the popup closed: the frame's own cost.
void BM_StoreAdsWarmFrameWithoutOffer(benchmark::State& state) {
    StoreAdsMenuWorld world;
    for (auto* popup : Host::FindObjectsOfType<BaseModalStorePackage>()) Host::Destroy(popup->gameObject());
    // 20 untimed frames, a third of a second of game time, let the removal settle so that its cost
    // stays out of the measurement.
    for (int i = 0; i < 20; ++i) Host::Engine::Step(1.f / 60.f);
    StoreAdsMeasureFrames(state);
}
BENCHMARK(BM_StoreAdsWarmFrameWithoutOffer);

}  // namespace
