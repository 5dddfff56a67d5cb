// The offers that pop up on their own: once a run per key after a cancellable second, the main
// menu's gates and choices, the starter offer after the early loss, the need events before and
// after spending, the heroes' packs after the twelfth stages, and the ignore toggle.

#include "game/features/shop/GameStoreAdsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/StageRows.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/shop/heroes/HeroStoreItems.h"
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
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Selectable.h"
#include "tests/framework/ui/DialogFixture.h"
#include "tests/game/core/HookStubs.h"

namespace Framework::Shop {

// A real offer class whose showing and ownership the test decides.
template <class T> class ScriptedOffer : public T {
public:
    // Only the two answers that gate an offer are replaced. Everything else, such as the item's
    // id, still comes from the real class T.
    bool CanShow() const override { return showable; }
    bool Owned() const override { return owned; }
    // By default an item can be offered; a test changes a flag to take it out of the running.
    bool showable = true;
    bool owned = false;
};

}  // namespace Framework::Shop

namespace Framework {
namespace {

using namespace Shop;
using Tallowpine::EventSystem::Messenger;

// Registers under the type of T, not of ScriptedOffer<T>, so a lookup for the real class finds the
// scripted one. The factory makes a ScriptedOffer<T>, which the cast in Offer relies on.
template <class T> StoreItemClass OfferClass(const char* name) {
    return {std::string("Framework.Shop.") + name, std::type_index(typeid(T)),
            [] { return std::unique_ptr<IStoreItem>(std::make_unique<ScriptedOffer<T>>()); }};
}

// Holds a real store with scripted items, a bare hub and a dialog manager whose popups are small
// templates. Tests set the player's state, make the manager, send the game's messages and read
// which popups opened.
class GameStoreAdsManagerTest : public DialogTesting::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        hub = MakeBareHub();
        Host::TemplateRegistry::Register("test-offers/PackageController", [](Host::GameObject& root) {
            auto& controller = root.AddComponent<PackageModalController>();
            controller.content = &Host::GameObject::CreateWithRect("Content", &root.transform()).transform();
        });
        // The dialog list must be filled before Initialize is called on the manager.
        manager->modalDialogData.push_back(Tallowpine::UI::ModalDialogData::Of<PackageModalController>(
            DialogId::GenericOk, Host::TemplateRegistry::Get("test-offers/PackageController")));
        manager->Initialize();
        // A popup with the ignore toggle, authored visible: the popup hides it itself.
        Host::TemplateRegistry::Register("test-offers/Package", [](Host::GameObject& root) {
            root.AddComponent<BaseModalStorePackage>();
            Host::GameObject& ignore = Host::GameObject::CreateWithRect("Ignore", &root.transform());
            auto& component = ignore.AddComponent<IgnoreAdsForToday>();
            component.toggle = &Host::GameObject::CreateWithRect("Toggle", &ignore.transform()).AddComponent<Host::UI::Toggle>();
        });
        // Offer and IdOf use the result of GetStoreItem without a check, so an offer class that a
        // test names has to be in this list.
        store = std::make_unique<StoreManager>(
            *hub, *hub->StoreDatabase, manager, lootFactory,
            std::vector<StoreItemClass>{OfferClass<BeginnerPackageStoreItem>("BeginnerPackageStoreItem"),
                                        OfferClass<StarterPackageStoreItem>("StarterPackageStoreItem"),
                                        OfferClass<LevelPackageStoreItem>("LevelPackageStoreItem"),
                                        OfferClass<LevelPackageStoreItemWitch>("LevelPackageStoreItemWitch"),
                                        OfferClass<BowPackageStoreItem>("BowPackageStoreItem"),
                                        OfferClass<HammerPackageStoreItem>("HammerPackageStoreItem"),
                                        OfferClass<DailyGemPackageStoreItem>("DailyGemPackageStoreItem"),
                                        OfferClass<GoldPackageGroupStoreItem>("GoldPackageGroupStoreItem"),
                                        OfferClass<AdventurePackageGroupStoreItem>("AdventurePackageGroupStoreItem"),
                                        OfferClass<RunePackageGroupStoreItem>("RunePackageGroupStoreItem"),
                                        OfferClass<ReforgeMaterialGroupStoreItem>("ReforgeMaterialGroupStoreItem"),
                                        OfferClass<WitchCostumeUnlockStoreItem>("WitchCostumeUnlockStoreItem"),
                                        OfferClass<FighterCostumeUnlockStoreItem>("FighterCostumeUnlockStoreItem")});
        // Every item gets a row with the same popup template. The popups look alike, and only the
        // row's id tells which item was offered.
        for (const auto& [id, item] : store->StoreItems) {
            auto row = std::make_shared<ShopItemData>();
            row->Id = id;
            row->PopupPrefabPath = "test-offers/Package";
            hub->StoreDatabase->Rows.push_back(row);
        }
        // A negative value is taken to mean that the tracker does not exist yet. It is created
        // here so that Spend has something to write to.
        if (Quests::Statistic::GetFloatValueFromTracker("CASH_SPEND") < 0) Quests::StatisticDirector::NewFloatValueTracker("CASH_SPEND");
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        // One hour lies between the menu's lower gate of a quarter hour and the upper limit of
        // twelve hours for the starter offer, so neither gets in a test's way by default.
        Info().TotalHoursPlay = 1.f;
        tutorial.CompleteSelectStage = true;
    }
    void TearDown() override {
        // Torn down from user to used: the manager refers to the store and the hub, and the store
        // to the hub. Another order would leave a live object pointing at a freed one.
        offers.reset();
        page.reset();
        store.reset();
        hub.reset();
        // The current hero and the trackers are static and would carry over into the next test.
        Data::Constant::Reset();
        Quests::Statistic::Reset();
        DialogFixture::TearDown();
    }

    Save::PlayerInfo& Info() { return hub->PlayerData->PlayerInfo; }
    // Session count and spending are set before the manager is made, because it decides at
    // construction whether it already answers the need events. Session 3 or money spent switches
    // them on; session 2 without spending does not.
    void Make(int session, bool spent = false) {
        Info().SessionCount = session;
        if (spent) Spend();
        offers = std::make_unique<GameStoreAdsManager>(*store, *hub->PlayerData, *hub->StoreDatabase, tutorial, memory);
    }
    // The exact amount does not matter to the tests; what counts is that it is above zero.
    static void Spend() { Quests::Statistic::SetFloatValueToTracker("CASH_SPEND", 4.99f, false); }
    // The cast holds because OfferClass makes a ScriptedOffer<T> for each class in the store.
    template <class T> ScriptedOffer<T>& Offer() { return *static_cast<ScriptedOffer<T>*>(store->GetStoreItem<T>()); }
    template <class T> std::string IdOf() { return store->GetStoreItem<T>()->ItemId(); }

    // The ids of the popups open now.
    static std::vector<std::string> Open() {
        std::vector<std::string> ids;
        // A popup that is being destroyed, or that has no shop row yet, does not count as open.
        for (auto* popup : Host::FindObjectsOfType<BaseModalStorePackage>())
            if (!popup->IsDestroyed.get() && popup->cacheShopItemData.get()) ids.push_back(popup->cacheShopItemData.get()->Id);
        return ids;
    }
    static void CloseAll() {
        for (auto* popup : Host::FindObjectsOfType<BaseModalStorePackage>()) Host::Destroy(popup->gameObject());
        // Gives the destruction some frames to finish, so the next check does not find the old
        // popups.
        Frames(10);
    }
    // Waits out the second and the popup's load, then closes what opened.
    std::vector<std::string> Settle() {
        // Fifteen frames are 0.75 seconds, so one is 0.05 and thirty are 1.5: the second of
        // waiting plus half a second for the popup to load.
        Frames(30);
        auto ids = Open();
        CloseAll();
        return ids;
    }

    // Built at the first use and then kept, so that repeated visits within a test come from one
    // and the same page.
    Menus::MainMenuPresenter& Page() {
        if (!page) {
            Host::GameObject& ui = Host::GameObject::CreateWithRect("MenuUI");
            auto& scene = ui.AddComponent<Menus::MenuScenePresenter>();
            // Hooks that the test leaves unset are stubbed, so the page can be built without the
            // services of a real menu.
            page = std::make_unique<Menus::MainMenuPresenter>(scene, ui.transform(), TestHooks::StubUnsetHooks(Menus::MainMenuServices{}));
        }
        return *page;
    }
    std::vector<std::string> VisitMenu(int openTimes = 3) {
        // This must come before the broadcast for two reasons: the listener reads the count, and
        // the call to Page makes sure that the pointer sent below is not null.
        Page().OpenTimes = openTimes;
        Messenger::Broadcast<Menus::MainMenuPresenter*>("mainmenu", page.get());
        return Settle();
    }

    BareHubPtr hub;
    LootFactory lootFactory;
    std::unique_ptr<StoreManager> store;
    // Tests change this after the manager is made and expect it to notice, so the manager works on
    // this object and the object must outlive it.
    Save::TutorialSave tutorial;
    Tallowpine::SceneManagement::ShortTermMemory memory;
    std::unique_ptr<GameStoreAdsManager> offers;
    std::unique_ptr<Menus::MainMenuPresenter> page;
};

using Ids = std::vector<std::string>;

// The key is what is used up, not the item, and it is used up by the popup that appears and not by
// the request.
TEST_F(GameStoreAdsManagerTest, AKeyShowsOnceARunAfterASecondAndIsRecordedOnlyOnceShown) {
    Make(3);
    offers->ShowPackage<BeginnerPackageStoreItem>("key");
    Frames(15);  // 0.75 s
    EXPECT_TRUE(Open().empty());
    // If the key were recorded at the request, an offer cancelled during its second would be lost
    // for the whole run.
    EXPECT_FALSE(offers->HadShowPackage("key"));
    EXPECT_EQ(Settle(), Ids{IdOf<BeginnerPackageStoreItem>()});
    EXPECT_TRUE(offers->HadShowPackage("key"));

    offers->ShowPackage<BeginnerPackageStoreItem>("key");
    // A different item under the same key is refused as well.
    offers->ShowPackage<StarterPackageStoreItem>("key");
    EXPECT_TRUE(Settle().empty());

    // Two requests waiting on one new key show one popup.
    offers->ShowPackage<StarterPackageStoreItem>("twice");
    offers->ShowPackage<StarterPackageStoreItem>("twice");
    // Neither request finds the key recorded when it starts, so the key has to be checked once
    // more after the wait. Without that the second would open its own popup.
    EXPECT_EQ(Settle(), Ids{IdOf<StarterPackageStoreItem>()});
}

// An offer that never appears must leave its key free, whatever stopped it: ownership, the item's
// own answer, or a cancel.
TEST_F(GameStoreAdsManagerTest, OwnedOrUnshowableItemsAndCancelledWaitsRecordNothing) {
    Make(3);
    Offer<StarterPackageStoreItem>().owned = true;
    offers->ShowPackage<StarterPackageStoreItem>("owned");
    Offer<BeginnerPackageStoreItem>().showable = false;
    offers->ShowPackage<BeginnerPackageStoreItem>("hidden");
    EXPECT_TRUE(Settle().empty());
    EXPECT_FALSE(offers->HadShowPackage("owned"));
    EXPECT_FALSE(offers->HadShowPackage("hidden"));

    Offer<BeginnerPackageStoreItem>().showable = true;
    Host::CancellationTokenSource cancel;
    Host::LogCapture logs;
    offers->ShowPackage<BeginnerPackageStoreItem>("cancelled", cancel.Token());
    // Half a second in, so the cancel lands in the middle of the wait.
    Frames(10);
    cancel.Cancel();
    EXPECT_TRUE(Settle().empty());
    EXPECT_FALSE(offers->HadShowPackage("cancelled"));
    // A cancel is a normal end for the waiting task and must not surface in the log as an error or
    // an exception.
    EXPECT_TRUE(logs.texts(Host::LogLevel::Error).empty());
    EXPECT_TRUE(logs.texts(Host::LogLevel::Exception).empty());
    // The key can be offered again later.
    offers->ShowPackage<BeginnerPackageStoreItem>("cancelled");
    EXPECT_EQ(Settle(), Ids{IdOf<BeginnerPackageStoreItem>()});
}

TEST_F(GameStoreAdsManagerTest, ANewPlayerIsOfferedTheBeginnerPackageOnTheMenuFromSessionTwoOn) {
    Make(1);
    EXPECT_TRUE(VisitMenu().empty());
    // Make builds the new manager before the assignment frees the old one. Without this reset both
    // would exist for a moment, and each takes part in the same messages.
    offers.reset();
    Make(2);
    EXPECT_TRUE(VisitMenu(2).empty());  // the menu's third showing at the earliest
    // With the default of three openings the offer appears, whereas two were not enough.
    EXPECT_EQ(VisitMenu(), Ids{IdOf<BeginnerPackageStoreItem>()});
    EXPECT_TRUE(offers->HadShowPackage("FirstLoadGameBeginner"));
    EXPECT_TRUE(VisitMenu(4).empty());  // once a run
}

// Two gates are tried one at a time: play time first, then the tutorial.
TEST_F(GameStoreAdsManagerTest, TheMenuWaitsForAQuarterHourAndTheFirstStageTutorial) {
    Make(2);
    Info().TotalHoursPlay = 0.24f;
    EXPECT_TRUE(VisitMenu().empty());
    // 0.25 hours is 15 minutes and passes, so the limit is inclusive; 0.24 hours, 14.4 minutes,
    // did not. The tutorial gate is closed in the next step so that it alone is tested.
    Info().TotalHoursPlay = 0.25f;
    tutorial.CompleteSelectStage = false;
    EXPECT_TRUE(VisitMenu().empty());
    // CompleteSelectStage is still false here, so either of the two tutorial flags is enough to
    // open the gate.
    tutorial.CompleteFirstPlayAdventure = true;
    EXPECT_EQ(VisitMenu(), Ids{IdOf<BeginnerPackageStoreItem>()});
}

TEST_F(GameStoreAdsManagerTest, NeedEventsStaySilentForANewPlayerUntilAPurchaseCompletes) {
    Make(2);
    // Session 2 and nothing spent: the manager exists and serves the menu, but does not answer the
    // need events yet.
    EXPECT_FALSE(offers->IsInit());
    Messenger::Broadcast<std::string>("ShowGemPkg", "NotEnoughGemInAdventure");
    EXPECT_TRUE(Settle().empty());
    auto gems = std::make_shared<ShopItemData>();
    gems->Id = "gem100";
    // The notice of a finished purchase switches the need events on within the same run, with no
    // new manager.
    hub->StoreDatabase->OnPurchaseSuccess.Invoke(gems);
    EXPECT_TRUE(offers->IsInit());
    Messenger::Broadcast<std::string>("ShowGemPkg", "NotEnoughGemInAdventure");
    EXPECT_EQ(Settle(), Ids{IdOf<BeginnerPackageStoreItem>()});
    // The player still counts as one who has not spent, as the beginner package and the key show.
    // That key is a fixed prefix followed by the message's argument.
    EXPECT_TRUE(offers->HadShowPackage("ShowGemPackageButNotSpendMoneyNotEnoughGemInAdventure"));
}

// The same message leads to two different offers, depending on whether money has been spent.
TEST_F(GameStoreAdsManagerTest, TheGemNeedShowsOnceBeforeSpendingAndOnceAfterUnderItsOwnKey) {
    Make(3);
    ASSERT_TRUE(offers->IsInit());
    Messenger::Broadcast<std::string>("ShowGemPkg", "NotEnoughGemInAdventure");
    EXPECT_EQ(Settle(), Ids{IdOf<BeginnerPackageStoreItem>()});
    Messenger::Broadcast<std::string>("ShowGemPkg", "NotEnoughGemInAdventure");
    EXPECT_TRUE(Settle().empty());
    // Spending changes the key from the prefixed one to the bare argument. The earlier popup
    // therefore does not block the new offer, and each of the two still appears only once.
    Spend();
    Messenger::Broadcast<std::string>("ShowGemPkg", "NotEnoughGemInAdventure");
    EXPECT_EQ(Settle(), Ids{IdOf<DailyGemPackageStoreItem>()});
    EXPECT_TRUE(offers->HadShowPackage("NotEnoughGemInAdventure"));
    Messenger::Broadcast<std::string>("ShowGemPkg", "NotEnoughGemInAdventure");
    EXPECT_TRUE(Settle().empty());
}

// One manager serves all the cases in a row. That works because every event records its own key,
// so no case uses up another's.
TEST_F(GameStoreAdsManagerTest, EachNeedEventOffersItsItemUnderItsKey) {
    Make(1, true);  // money spent: on from the start
    struct Case {
        const char* event;
        const char* arg;
        std::string item;
        const char* key;
    } cases[] = {
        {"ShowGoldPkg", "NotEnoughGold", IdOf<GoldPackageGroupStoreItem>(), "NotEnoughGold"},
        {"ShowAdventurePackage", "NotEnoughBoosterInMenu", IdOf<AdventurePackageGroupStoreItem>(), "NotEnoughBoosterInMenu"},
        {"ShowRunePkg", "RuneInSecreShop", IdOf<RunePackageGroupStoreItem>(), "RuneInSecreShop"},
    };
    for (const Case& c : cases) {
        Messenger::Broadcast<std::string>(c.event, c.arg);
        // The event name is added to the message, since a failure inside the loop would not tell
        // which case it was.
        EXPECT_EQ(Settle(), Ids{c.item}) << c.event;
        EXPECT_TRUE(offers->HadShowPackage(c.key)) << c.event;
    }
    // The blacksmith's needs wait for its tutorial.
    Messenger::Broadcast<std::string>("ShowReforgePkg", "reforgePackage");
    EXPECT_TRUE(Settle().empty());
    tutorial.CompleteEnhanceItem = true;
    // The refused attempt above recorded no key, so the same message succeeds as soon as the
    // tutorial flag is set.
    Messenger::Broadcast<std::string>("ShowReforgePkg", "reforgePackage");
    EXPECT_EQ(Settle(), Ids{IdOf<ReforgeMaterialGroupStoreItem>()});
}

TEST_F(GameStoreAdsManagerTest, ASpenderWithTheBowSeesOneLevelPackageARunAcrossHeroes) {
    Make(3, true);
    // Owning the bow takes its pack out of the running, which leaves the level package for this
    // visit.
    Offer<BowPackageStoreItem>().owned = true;
    Data::Constant::CurrentCharacter = Data::CharacterType::Fighter;  // offered the Warrior's ladder
    EXPECT_EQ(VisitMenu(), Ids{IdOf<LevelPackageStoreItem>()});
    Data::Constant::CurrentCharacter = Data::CharacterType::Witch;
    // The Witch has a level package of her own, but the Fighter's visit has used up the run's only
    // one.
    EXPECT_TRUE(VisitMenu(4).empty());

    offers.reset();  // a new run
    // Built directly and not through Make, because session count and spending are to stay as they
    // are. The record of shown keys belongs to the old manager and goes with it.
    offers = std::make_unique<GameStoreAdsManager>(*store, *hub->PlayerData, *hub->StoreDatabase, tutorial, memory);
    // The hero is still the Witch, and with a fresh record her own package is the one offered.
    EXPECT_EQ(VisitMenu(), Ids{IdOf<LevelPackageStoreItemWitch>()});
}

// The loss itself opens nothing. It leaves an action in the short-term memory, and the popup
// follows when the menu runs that action.
TEST_F(GameStoreAdsManagerTest, LosingTheTwelfthStageEarlyLeavesTheStarterForTheNextMenuVisit) {
    Make(3);
    AdventureLevelData stage;
    stage.MapId = 0;
    // Stages count from zero, so 11 is the twelfth.
    stage.StageId = 11;
    const auto lose = [](const AdventureLevelData& data) {
        // The message types are written out in full, because the stage must be sent as a pointer
        // to const and not as the type deduced from the argument.
        Messenger::Broadcast<int, const AdventureLevelData*, float>("losead", 1, &data, 30.f);
    };
    Info().TotalHoursPlay = 12.f;
    // Twelve hours is already too late, while 11.9 hours below still qualifies: the limit is
    // exclusive.
    lose(stage);
    EXPECT_FALSE(memory.HasMemory<Menus::DoActionMainMenuMemory>());

    Info().TotalHoursPlay = 11.9f;
    AdventureLevelData hard = stage;
    hard.Difficulty = Framework::Difficulty::Hard;
    AdventureLevelData other = stage;
    other.StageId = 10;
    // Each of these differs from the qualifying loss in one respect only, the difficulty or the
    // stage, so each condition is tested by itself.
    lose(hard);
    lose(other);
    EXPECT_FALSE(memory.HasMemory<Menus::DoActionMainMenuMemory>());

    lose(stage);
    auto action = memory.RetrieveMemory<Menus::DoActionMainMenuMemory>();
    ASSERT_NE(action, nullptr);
    // Plays the part of the menu opening. The offer then goes through the usual second, which is
    // why Settle is needed.
    action->OnOpenMenuScene(Page());
    EXPECT_EQ(Settle(), Ids{IdOf<StarterPackageStoreItem>()});
    EXPECT_TRUE(offers->HadShowPackage("StarterPackStage12"));
}

// Offered on every qualifying win until owned, and the ignore toggle does not stop them (they
// were offered once a run and never after the toggle).
TEST_F(GameStoreAdsManagerTest, TheHeroPacksFollowEveryTwelfthStageWonAtNormalUntilOwned) {
    Make(1);  // a new player who spent nothing: the packs wait for neither
    using Framework::Difficulty;
    // A won stage: "cadstage" when it ends, then its victory screen.
    const auto win = [](Difficulty difficulty, int map, int stageId) {
        // Both messages are sent for each win, in the order a real win sends them, so the tests do
        // not depend on which of the two an offer listens to.
        Messenger::Broadcast<int, int, int>("cadstage", static_cast<int>(difficulty), map, stageId);
        AdventureLevelData stage;
        stage.Difficulty = difficulty;
        stage.MapId = map;
        stage.StageId = stageId;
        Messenger::Broadcast<const AdventureLevelData*>("AdventureWinAdsSpot", &stage);
    };
    struct Win {
        Difficulty difficulty;
        int map, stage;
    };
    // Near misses around the two qualifying wins, which are stage 11 on map 0 and stage 11 on map
    // 1, both at Normal: wrong difficulty, wrong stage, or a map with no hero pack.
    for (const Win other : {Win{Difficulty::Hard, 0, 11}, Win{Difficulty::Normal, 0, 10}, Win{Difficulty::Hard, 1, 11},
                            Win{Difficulty::Normal, 1, 12}, Win{Difficulty::Normal, 2, 11}})
        win(other.difficulty, other.map, other.stage);
    EXPECT_TRUE(Settle().empty());

    // Each stage offers only its own hero's pack, and an owned pack records nothing.
    Offer<WitchCostumeUnlockStoreItem>().owned = true;
    // The Fighter's pack is not owned at this point, so if this stage offered it by mistake, it
    // would turn up in the check below.
    win(Difficulty::Normal, 0, 11);
    Offer<WitchCostumeUnlockStoreItem>().owned = false;
    Offer<FighterCostumeUnlockStoreItem>().owned = true;
    win(Difficulty::Normal, 1, 11);
    // Set back before a single frame has run. The silence that follows shows that ownership was
    // judged when the win arrived and not after the wait.
    Offer<FighterCostumeUnlockStoreItem>().owned = false;
    EXPECT_TRUE(Settle().empty());

    // The Witch's shows on the victory screen itself, without the offers' usual second.
    win(Difficulty::Normal, 0, 11);
    // Two frames are a tenth of a second, far too short for an offer that waits its second.
    Frames(2);
    EXPECT_EQ(Open(), Ids{IdOf<WitchCostumeUnlockStoreItem>()});
    CloseAll();

    win(Difficulty::Normal, 1, 11);
    Frames(15);  // 0.75 s
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(Settle(), Ids{IdOf<FighterCostumeUnlockStoreItem>()});

    CloseAll();

    // Won again in the same run, with automatic offers switched off: offered again.
    GameStoreAdsManager::IgnoreAllPackage = true;
    // Two rules of the other offers are broken on purpose here: the pack was already shown in this
    // run, and the ignore flag is set. Neither may stop it.
    win(Difficulty::Normal, 0, 11);
    Frames(2);
    EXPECT_EQ(Open(), Ids{IdOf<WitchCostumeUnlockStoreItem>()});
    CloseAll();
    win(Difficulty::Normal, 1, 11);
    // The Fighter's pack still takes its usual second, so this check waits and does not look after
    // two frames.
    EXPECT_EQ(Settle(), Ids{IdOf<FighterCostumeUnlockStoreItem>()});
}

TEST_F(GameStoreAdsManagerTest, TheIgnoreToggleShowsOnRequestedPopupsAndStopsEveryLaterOffer) {
    Make(3);
    offers->ShowPackage<BeginnerPackageStoreItem>("first");
    // The same wait as in Settle, but the popup is left open so that its toggle can be examined.
    Frames(30);
    auto popups = Host::FindObjectsOfType<BaseModalStorePackage>();
    ASSERT_EQ(popups.size(), 1u);
    auto* ignore = popups.front()->gameObject().GetComponentInChildren<IgnoreAdsForToday>(true);
    ASSERT_NE(ignore, nullptr);
    // An offer that came up by itself must have switched the component on, since that is what
    // makes the toggle visible.
    ASSERT_TRUE(ignore->Enabled());
    Host::UI::Toggle& toggle = *ignore->toggle.get();
    EXPECT_TRUE(toggle.gameObject().activeSelf());
    // Acts as the player's tap: the change of the toggle has to reach the static flag that the
    // manager reads.
    toggle.SetIsOn(true);
    EXPECT_TRUE(GameStoreAdsManager::IgnoreAllPackage);
    CloseAll();

    offers->ShowPackage<StarterPackageStoreItem>("second");
    // The toggle stops need events as well as direct requests.
    Messenger::Broadcast<std::string>("ShowRunePkg", "RuneInSecreShop");
    EXPECT_TRUE(Settle().empty());
    // With the flag set, even a key that was never used reads as shown, the same answer that stops
    // a repeated offer.
    EXPECT_TRUE(offers->HadShowPackage("anything"));
}

// The flag is static and belongs to no manager, so the engine reset, which stands for a restart
// here, has to clear it. No fixture is needed for that.
TEST(GameStoreAdsFlagsTest, TheIgnoreChoiceLastsUntilTheGameRestarts) {
    GameStoreAdsManager::IgnoreAllPackage = true;
    Host::Engine::Reset();
    EXPECT_FALSE(GameStoreAdsManager::IgnoreAllPackage);
}

TEST_F(GameStoreAdsManagerTest, APopupOpenedFromTheShopKeepsItsToggleHidden) {
    Make(3);
    // Goes straight to the store, past the manager, so there is no key and no waiting second; five
    // frames are enough for the popup to open.
    store->ShowPopup<BeginnerPackageStoreItem>();
    Frames(5);
    auto popups = Host::FindObjectsOfType<BaseModalStorePackage>();
    ASSERT_EQ(popups.size(), 1u);
    auto* ignore = popups.front()->gameObject().GetComponentInChildren<IgnoreAdsForToday>(true);
    ASSERT_NE(ignore, nullptr);
    // The template has the toggle visible. Hidden here, it shows that the popup turned it off
    // because nobody asked for the ignore choice.
    EXPECT_FALSE(ignore->Enabled());
    EXPECT_FALSE(ignore->toggle.get()->gameObject().activeSelf());
}

}  // namespace
}  // namespace Framework
