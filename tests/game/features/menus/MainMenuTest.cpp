// The main page: its texts, the gates behind its buttons, the arena's sign-in, what it runs for the
// other scenes each time it shows, the new VIP rewards and the red dots.

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/ui/AsyncViewLoader.h"
#include "framework/ui/TransitionMap.h"
#include "game/core/GameModeManager.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/save/QuestRecords.h"
#include "game/core/TryStageMemories.h"
#include "game/features/menus/CharacterSelection.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/CommunityPresenter.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/TopMenuRewardPresenter.h"
#include "game/features/shop/packages/LimitSales.h"
#include "game/features/shop/packages/StarterPackages.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/TryStageWriters.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "host/prefs/Preferences.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "tests/game/features/menus/MenuTestSupport.h"
#include "game/features/shop/chests/ChestShops.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using Menus::MainView;
using Tallowpine::UI::MenuButton;

using MainPageGate = MenuTest::FixedGate;

// Counts how often the red dots are asked.
class MainPageCountingCondition : public Tallowpine::UI::NotifyCondition {
public:
    // Stays null until MainPageButton points it at the fixture's counter; Validate checks for
    // that, so a condition without a counter can still be asked.
    int* calls = nullptr;
    bool Validate(Tallowpine::SceneManagement::BaseSceneManager*) override {
        if (calls) ++*calls;
        return false;
    }
};

// Builds one button under the page with its Button, its dot image and a single counting condition.
// The tests hand the same counter to every button they build, so one pass over the red dots can
// raise it by several. That is why tests compare the counter before and after and don't expect an
// exact total.
MenuButton& MainPageButton(Host::GameObject& page, const char* name, int* validations) {
    Host::GameObject& object = Host::GameObject::CreateWithRect(name, &page.transform());
    auto& button = object.AddComponent<MenuButton>();
    button._button = &object.AddComponent<Host::UI::Button>();
    Host::GameObject& dot = Host::GameObject::CreateWithRect("Dot", &object.transform());
    button._notiImage = &dot.AddComponent<Host::UI::Image>();
    auto& condition = object.AddComponent<MainPageCountingCondition>();
    condition.calls = validations;
    button._conditions.emplace_back(&condition);
    return button;
}

// Tests prepare the gates, hooks and memories first and then call Enter, which copies the services
// into the scene and shows the page. A hook replaced after Enter doesn't reach that page, while
// fields the hooks read through the fixture, such as signedIn, can change at any moment. Nearly
// everything the page does outwardly lands in the events list, in order, so a test can compare
// whole sequences.
class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake assets go into the menu world here, and the fixture keeps its own pointer to
        // them, so Loads can later read what the scene asked to load.
        memoryHub = &MenuTest::StartMenuWorld(assets);
        hub = MakeBareHub();
        // The gates start closed, so a test has to call Unlock for each feature it wants to reach.
        for (GameMode mode : {GameMode::TowerOfLust, GameMode::Arena, GameMode::Workshop, GameMode::Pet, GameMode::BlackMarket, GameMode::Heroes,
                              GameMode::SecretShop, GameMode::RaidMode})
            modes.AddGameMode(std::make_shared<MainPageGate>(mode, false));
        // Two of the tutorial steps are done from the start. CompleteFirstPlayAdventure is left
        // alone, and the VIP reward test uses that to hold the dialog back.
        tutorial.CompleteCharacterCreation = tutorial.CompleteSelectStage = true;
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        hub->PlayerData->PlayerInfo.CreateCharacter(Data::CharacterType::Warrior, Save::CharacterInfo("Aria"));
        services.gameModeManager = &modes;
        services.vipManager = hub->VipManager.get();
        services.tutorialSave = &tutorial;
        // The seconds are added only for a positive duration and are cut to a whole number: 4.0
        // gives "notice Noti_DailyQuestUpdate 4s", while 0 gives just "notice
        // Noti_CannotUnlockTower".
        services.autoHideNotice = [this](const std::string& text, float duration) {
            events.push_back("notice " + text + (duration > 0 ? " " + std::to_string(static_cast<int>(duration)) + "s" : ""));
        };
        // These hooks read the fixture's fields when called, not when set. The arena test can
        // therefore sign in and then gain an id between clicks on the same page, although the
        // services were copied long before.
        services.isSignedIn = [this] { return signedIn; };
        services.userId = [this] { return userId; };
        services.openSignIn = [this] { events.push_back("sign-in"); };
        // The callback is kept and not run, so the test decides when the dialog hides and can
        // check the state before and after.
        services.showOkDialog = [this](const std::string& text, std::function<void()> onHidden) {
            events.push_back("ok " + text);
            okHidden = std::move(onHidden);
        };
        services.queueRewards = [this](const std::vector<LootPtr>& rewards) { events.push_back("queued " + std::to_string(rewards.size())); };
        // Notes each question and reports a pending try once: with tryPending true the first call
        // returns true and clears the flag, and the next returns false. The note is written in
        // both cases, so "try asked" appears on every showing that gets this far.
        services.takeTryCharacterMemory = [this] {
            events.push_back("try asked");
            return std::exchange(tryPending, false);
        };
        // Both listeners are bound to this fixture object, and GoogleTest makes a new one for each
        // test. TearDown resets the Messenger so that no later broadcast calls into a destroyed
        // fixture.
        Tallowpine::EventSystem::Messenger::AddListener("mainmenu", Host::Callback(*this, &MainMenuTest::OnMainMenu));
        Tallowpine::EventSystem::Messenger::AddListener("arena_click", Host::Callback(*this, &MainMenuTest::OnArenaClick));
    }
    void TearDown() override {
        // Released by hand before the resets below. As a plain member it would otherwise be
        // destroyed with the fixture, after the engine and the singleton registries were already
        // reset.
        hub.reset();
        // The Witch test writes a preference; clearing them all keeps it out of the next test.
        Host::Preferences::DeleteAll();
        Tallowpine::UI::ViewAssets::Reset();
        Tallowpine::UI::TransitionMap::Enable();
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Host::Log::Reset();
    }
    // Writes down the page's open count, so "mainmenu 1" and "mainmenu 2" tell a first showing
    // from a second.
    void OnMainMenu(Menus::MainMenuPresenter* page) { events.push_back("mainmenu " + std::to_string(page->OpenTimes)); }
    void OnArenaClick() { events.push_back("arena_click"); }

    // The menu scene with a full main page; every button's red dot counts its checks.
    Menus::MenuScenePresenter& Enter(bool withGifts = false) {
        // The order matters: the view tree comes first, then the loaders, then the services, and
        // last the controller's Initialize and Enter. When this returns, the page has already been
        // shown once and the events of that showing are in the list, so tests interested in a
        // later step clear the list first.
        controller = &Host::GameObject::Create("MenuSceneController").AddComponent<MenuSceneController>();
        Host::GameObject& ui = Host::GameObject::CreateWithRect("MenuUI");
        Host::GameObject& main = Host::GameObject::CreateWithRect("Main", &ui.transform());
        view = &main.AddComponent<MainView>();
        // Each pair joins a field of the view, as a pointer to member, with an object name. The
        // loop makes the button and stores its address in that field, so a new button on the view
        // needs just one more pair here.
        for (auto [field, name] : std::initializer_list<std::pair<MainView::MenuButtonHandle MainView::*, const char*>>{
                 {&MainView::_adventureButton, "Adventure"}, {&MainView::_towerButton, "Tower"},  {&MainView::_pvpButton, "Arena"},
                 {&MainView::_petButton, "Pet"},             {&MainView::_blackMarket, "Market"}, {&MainView::characterSelectionButton, "Heroes"},
                 {&MainView::craftingButton, "Crafting"},    {&MainView::_chestShopButton, "Chests"}, {&MainView::raidButton, "Raid"},
                 {&MainView::chrismasButton, "Xmas"},        {&MainView::_hotBtn, "Hot"},         {&MainView::_invetoryButton, "Inventory"}})
            view->*field = &MainPageButton(main, name, &validations);
        view->_playerNameText = &Host::GameObject::CreateWithRect("Name", &main.transform()).AddComponent<Host::UI::Text>();
        view->_playerLevelText = &Host::GameObject::CreateWithRect("Level", &main.transform()).AddComponent<Host::UI::Text>();
        view->_vipText = &Host::GameObject::CreateWithRect("Vip", &main.transform()).AddComponent<Host::UI::Text>();
        view->_expBar = &Host::GameObject::CreateWithRect("Exp", &main.transform()).AddComponent<Host::UI::Image>();
        // Has to run before the services are copied below, because AddGiftGroup also puts the
        // store manager and the store database into them.
        if (withGifts) gifts = &AddGiftGroup();
        auto& menu = ui.AddComponent<Menus::MenuScenePresenter>();
        // Each loader gets its own asset key, and these keys are what Loads returns: opening the
        // arena shows up there as "ui/Arena".
        for (auto [loader, key] : std::initializer_list<std::pair<Host::Handle<Tallowpine::UI::AsyncViewLoader> Menus::MenuScenePresenter::*, const char*>>{
                 {&Menus::MenuScenePresenter::_arenaLoader, "ui/Arena"},
                 {&Menus::MenuScenePresenter::characterSelectionLoader, "ui/CharacterSelection"},
                 {&Menus::MenuScenePresenter::_inventoryLoader, "ui/Inventory"}}) {
            auto& added = Host::GameObject::CreateWithRect(key, &ui.transform()).AddComponent<Tallowpine::UI::AsyncViewLoader>();
            added._viewAssetReference = key;
            menu.*loader = &added;
        }
        controller->_scenePresenter = &menu;
        Menus::MenuSceneServices scene;
        scene.playerData = hub->PlayerData.get();
        scene.tutorialSave = &tutorial;
        // This is a copy. The player data is added to the copy alone, and later changes to the
        // fixture's services no longer touch this page.
        scene.mainMenu = services;
        scene.mainMenu.playerData = hub->PlayerData.get();
        menu.SetServices(TestHooks::StubUnsetHooks(std::move(scene)));
        controller->Initialize(*memoryHub);
        // Enter shows the main page right away, which runs the left memories, the "mainmenu"
        // broadcast and the question about a hero try before the call returns.
        controller->Enter();
        return menu;
    }
    // The offer group beside the page, with its seven buttons shown and a countdown.
    Menus::GiftGroupView& AddGiftGroup() {
        // The group hangs under the page's view, so the view must exist by now; Enter creates it
        // before it calls this.
        Host::GameObject& group = Host::GameObject::CreateWithRect("Gifts", &view->transform());
        // This local hides the fixture's field of the same name. The field is set by Enter from
        // the returned reference.
        auto& gifts = group.AddComponent<Menus::GiftGroupView>();
        using G = Menus::GiftGroupView;
        for (G::ButtonHandle G::*field : {&G::firstPurchaseButton, &G::starterPkgButton, &G::beginnerPkgButton, &G::bowPkgButton,
                                          &G::hammerPkgButton, &G::limitedSale, &G::skipInterstitialAds})
            gifts.*field = &Host::GameObject::CreateWithRect("Offer", &group.transform()).AddComponent<Host::UI::Button>();
        gifts.limitSaleCountdown = &Host::GameObject::CreateWithRect("Countdown", &group.transform()).AddComponent<Host::UI::Text>();
        services.storeManager = hub->StoreManager.get();
        services.storeDatabase = hub->StoreDatabase.get();
        return gifts;
    }
    // Reads the button's own active flag and not the state of its parents. A test can thus still
    // ask about an offer after the page has hidden.
    static bool Shown(const Menus::GiftGroupView::ButtonHandle& button) { return button->gameObject().activeSelf(); }
    // Fetches the page's child presenter. The local shared pointer ends with the call, so the
    // returned reference is good only while the page keeps that child.
    Menus::TopMenuRewardPresenter& Gifts() {
        std::shared_ptr<Menus::TopMenuRewardPresenter> gifts;
        EXPECT_TRUE(Page().TryGetChild(gifts));
        return *gifts;
    }
    // Usable only after Enter, since the controller is null until then.
    Menus::MainMenuPresenter& Page() { return *controller->ScenePresenter()->GetViewPresenter<Menus::MainMenuPresenter>(); }
    // The page holds a pointer to this same mode manager, so the change counts before and after
    // Enter. For buttons on a page already shown, the gate test hides and shows the page again
    // before it looks.
    void Unlock(GameMode mode) { modes.GetGameMode(mode)->SetUnlock(true); }
    // Fires the click event directly, with no pointer input involved.
    static void Click(const MainView::MenuButtonHandle& button) { button->_button->onClick.Invoke(); }
    // Lists the requested loads in order. Running a load's callback by hand doesn't take it off
    // the list, so an unchanged size also proves that no second load was started.
    std::vector<std::string> Loads() const {
        std::vector<std::string> keys;
        for (const auto& [key, done] : assets->pending) keys.push_back(key);
        return keys;
    }
    Tallowpine::SceneManagement::ShortTermMemory& Memory() { return *memoryHub->GetShortTermMemory(); }

    BareHubPtr hub;
    // Not owned: it points at the hub that StartMenuWorld returned by reference.
    MenuTest::MemoryHub* memoryHub = nullptr;
    MenuSceneController* controller = nullptr;
    MainView* view = nullptr;
    Menus::GiftGroupView* gifts = nullptr;
    GameModeManager modes;
    Save::TutorialSave tutorial;
    Menus::MainMenuServices services;
    std::vector<std::string> events;
    // One counter for all the buttons' conditions.
    int validations = 0;
    bool signedIn = false, tryPending = false;
    std::string userId;
    // Empty until an OK dialog has been asked for, so testing it for a value also tells whether
    // the dialog appeared.
    std::function<void()> okHidden;
    std::shared_ptr<MenuTest::FakeViewAssets> assets = std::make_shared<MenuTest::FakeViewAssets>();
};

TEST_F(MainMenuTest, ThePageShowsTheHeroAndTheVipRank) {
    // Rank 1 needs 10 points and rank 2 needs 50. The 12 points set below pass the first mark but
    // not the second, so the page must say "Level 1".
    hub->VipManager->VipDataList = {std::make_shared<VipPlayerData>(VipPlayerData{.Rank = 1, .Point = 10}),
                             std::make_shared<VipPlayerData>(VipPlayerData{.Rank = 2, .Point = 50})};
    hub->VipManager->SetVipPoints(12);
    Enter();
    EXPECT_EQ(view->_playerLevelText->text(), "Lv " + std::to_string(hub->PlayerData->PlayerLevel()));
    EXPECT_EQ(view->_playerNameText->text(), "Aria");
    EXPECT_FLOAT_EQ(view->_expBar->fillAmount(), hub->PlayerData->ExpProgress());
    EXPECT_EQ(view->_vipText->text(), "Level 1");
    EXPECT_EQ(hub->VipManager->CurrentRank(), 1);  // recalculated on showing
}

// Each gated button shows only while its gate is open; the seasonal one follows the remote switch.
TEST_F(MainMenuTest, GatedButtonsFollowTheirGatesAndTheSeasonalSwitch) {
    // Pairs each mode with the button it gates. The loops below print the mode's number on
    // failure, which shows the pair at fault.
    const std::pair<GameMode, MainView::MenuButtonHandle MainView::*> gates[] = {
        {GameMode::TowerOfLust, &MainView::_towerButton},  {GameMode::Arena, &MainView::_pvpButton},
        {GameMode::Pet, &MainView::_petButton},            {GameMode::BlackMarket, &MainView::_blackMarket},
        {GameMode::Heroes, &MainView::characterSelectionButton}, {GameMode::Workshop, &MainView::craftingButton},
        {GameMode::SecretShop, &MainView::_chestShopButton}, {GameMode::RaidMode, &MainView::raidButton}};
    Enter();
    for (const auto& [mode, field] : gates) EXPECT_FALSE(MainView::IsButtonActive(view->*field)) << static_cast<int>(mode);
    for (const auto& [mode, field] : gates) Unlock(mode);
    // The page is hidden and shown again so that it reads the gates, which were opened after its
    // first showing.
    Page().Hide();
    Page().Show();
    for (const auto& [mode, field] : gates) EXPECT_TRUE(MainView::IsButtonActive(view->*field)) << static_cast<int>(mode);
    EXPECT_FALSE(MainView::IsButtonActive(view->chrismasButton));  // switched off remotely
    EXPECT_FALSE(MainView::IsButtonActive(view->_hotBtn));         // no store, no hot deal
}

TEST_F(MainMenuTest, LockedFeaturesAnswerWithTheirNoticeAndOpenNothing) {
    Menus::MenuScenePresenter& menu = Enter();
    // The handlers are called directly, because the closed gates keep these buttons inactive. Each
    // handler must therefore check its gate by itself and not rely on the button being hidden.
    Page().OnClickTower();
    Page().OnClickArena();
    Page().OnClickCrafting();
    // The first two entries come from Enter's showing. The three notices carry no seconds because
    // they were given no positive duration.
    EXPECT_EQ(events, (std::vector<std::string>{"mainmenu 1", "try asked", "notice Noti_CannotUnlockTower", "notice Noti_CannotUnlockArena",
                                                "notice Noti_CannotUnlockCrafting"}));
    EXPECT_TRUE(Page().IsShowing());
    // No pending load means that no other screen was even requested.
    EXPECT_TRUE(assets->pending.empty());
    (void)menu;
}

// Signed out the arena button opens only the sign-in; signed in without an id it does nothing;
// with one it says so and opens the arena.
TEST_F(MainMenuTest, TheArenaButtonAsksForTheSignInFirst) {
    // The gate is opened first; with it closed a click would end at the locked notice and never
    // reach the sign-in check.
    Unlock(GameMode::Arena);
    Enter();
    // Drops what the showing itself recorded, so the exact comparisons below see the click alone.
    events.clear();
    Click(view->_pvpButton);
    EXPECT_EQ(events, std::vector<std::string>{"sign-in"});
    EXPECT_TRUE(Page().IsShowing());

    events.clear();
    // Signed in, but userId is still empty: the in-between state in which the click must leave
    // everything as it was.
    signedIn = true;
    Click(view->_pvpButton);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Page().IsShowing());

    userId = "u-1";
    Click(view->_pvpButton);
    EXPECT_EQ(events, std::vector<std::string>{"arena_click"});
    // The page is already hidden although the arena's asset is still pending, so hiding doesn't
    // wait for the load to finish.
    EXPECT_FALSE(Page().IsShowing());
    EXPECT_EQ(Loads(), std::vector<std::string>{"ui/Arena"});
}

// What other scenes left runs in order: the daily-quest notice, "mainmenu", the page action, then
// the hero try's return to the hero screen.
TEST_F(MainMenuTest, LeftActionsRunAfterMainMenuAndTheTryOpensTheHeroScreenLast) {
    // Both memories must be in place before Enter, since the first showing consumes them.
    Memory().Remember(Menus::RefreshDailyQuestMemory());
    // Records the open count at the moment the action runs. The value 1 shows that this showing
    // had already been counted.
    Memory().Remember(Menus::DoActionMainMenuMemory([this](Menus::MainMenuPresenter& page) {
        events.push_back("action at " + std::to_string(page.OpenTimes));
    }));
    tryPending = true;
    Enter();
    // The list is compared whole, so a change in the order of these steps fails here even if each
    // of them still happens.
    EXPECT_EQ(events, (std::vector<std::string>{"notice Noti_DailyQuestUpdate 4s", "mainmenu 1", "action at 1", "try asked"}));
    EXPECT_FALSE(Memory().HasMemory<Menus::RefreshDailyQuestMemory>());
    EXPECT_FALSE(Memory().HasMemory<Menus::DoActionMainMenuMemory>());
    // The pending try has already sent the player on: the page is hidden and the hero screen's
    // load is requested.
    EXPECT_FALSE(Page().IsShowing());
    EXPECT_EQ(Loads(), std::vector<std::string>{"ui/CharacterSelection"});

    events.clear();
    // A second showing finds both memories gone and the try flag cleared, so just the broadcast
    // and the question remain.
    Page().Show();
    EXPECT_EQ(events, (std::vector<std::string>{"mainmenu 2", "try asked"}));
}

// A Witch try's way back: the page takes the record (as the hub's hook does) and the hero screen
// opens once, on the Witch's tab; the scene memories do not open it a second time.
TEST_F(MainMenuTest, AWitchTryComesBackThroughThePageToTheWitchsTabOnce) {
    // Replaces the fixture's simple flag with one that looks at the real memory and forgets it as
    // it answers: the first call returns true, a later one false. It must be set before Enter
    // copies the services.
    services.takeTryCharacterMemory = [this] {
        if (!Memory().HasMemory<Stages::TryCharacterMemory>()) return false;
        Memory().Forget<Stages::TryCharacterMemory>();
        return true;
    };
    Memory().Remember(std::make_shared<Stages::TryCharacterMemory>("Set11", std::vector<Data::ItemType>{}, true, Data::ItemType::Orb,
                                                                   std::vector<int>{0, 1, 3}));
    // The current hero is the Warrior from SetUp, so a Witch selected below can come only from the
    // try. The preference is expected back at 0 once the screen has opened, so it doesn't choose
    // the Witch again next time.
    Host::Preferences::SetInt(Shop::TryStageWriters::kJustTryWitchCharacter, 1);
    Enter();
    EXPECT_FALSE(Memory().HasMemory<Stages::TryCharacterMemory>());
    // An ASSERT, because pending[0] is used below and would be out of range on an empty list.
    ASSERT_EQ(Loads(), std::vector<std::string>{"ui/CharacterSelection"});
    Host::GameObject& screen = Host::GameObject::CreateWithRect("Screen", Host::Scenes::Assets());
    auto& heroes = Host::GameObject::CreateWithRect("Heroes", &screen.transform()).AddComponent<Menus::CharacterSelectionView>();
    // One entry for each playable hero, so the screen has a Witch tab to select.
    for (Data::CharacterType hero : PlayerData::AllHeroes()) {
        Menus::CharacterSelectionView::Character entry;
        entry.characterType = hero;
        heroes.Characters.push_back(entry);
    }
    // Finishes the load by hand with the screen built above. The selection presenter is looked up
    // only after this.
    assets->pending[0].second(Tallowpine::UI::AsyncOperationStatus::Succeeded, &screen);
    auto selection = controller->ScenePresenter()->GetViewPresenter<Menus::CharacterSelectionPresenter>();
    ASSERT_TRUE(selection);
    EXPECT_TRUE(selection->IsShowing());
    EXPECT_EQ(selection->SelectedCharacter(), Data::CharacterType::Witch);
    EXPECT_EQ(Host::Preferences::GetInt(Shop::TryStageWriters::kJustTryWitchCharacter), 0);
    // Still the one load from before: nothing asked for the hero screen a second time.
    EXPECT_EQ(assets->pending.size(), 1u);
}

// New VIP rewards wait for the three first walks; the OK dialog's hiding queues them once.
TEST_F(MainMenuTest, NewVipRewardsWaitForTheFirstWalksThenQueueOnceTheDialogHides) {
    // Two null entries are enough, because the hook records just how many rewards were queued.
    hub->VipManager->CacheVipRewardsForShow = {nullptr, nullptr};
    Enter();
    // Counts the events that begin with "ok "; rfind with position 0 matches at the start of the
    // text alone. One of the three tutorial steps is still open here, so no dialog may appear and
    // the rewards stay cached.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("ok ", 0) == 0; }), 0);
    EXPECT_EQ(hub->VipManager->CacheVipRewardsForShow.size(), 2u);

    tutorial.CompleteFirstPlayAdventure = true;
    events.clear();
    Page().Hide();
    Page().Show();
    // An ASSERT, because okHidden is called below and calling an empty std::function throws.
    ASSERT_TRUE(okHidden);
    EXPECT_NE(std::find(events.begin(), events.end(), "ok Noti_NewVipRank"), events.end());
    const int before = validations;
    // Plays the part of the dialog hiding. The rewards are queued and the cache emptied at this
    // point, not when the dialog was shown.
    okHidden();
    EXPECT_EQ(events.back(), "queued 2");
    EXPECT_TRUE(hub->VipManager->CacheVipRewardsForShow.empty());
    EXPECT_GT(validations, before);  // the red dots are checked again

    // Cleared so that a value found after the next showing could come only from a new dialog. The
    // cache is empty by now, so none is expected.
    okHidden = nullptr;
    Page().Hide();
    Page().Show();
    EXPECT_FALSE(okHidden);
}

// The red dots are checked on showing, then on every 90th frame while the page shows.
TEST_F(MainMenuTest, RedDotsAreCheckedOnShowingAndEveryNinetiethFrame) {
    Enter();
    EXPECT_GT(validations, 0);
    // One pass may ask several conditions, so the loop counts the frames on which the counter
    // moved and not the size of the change.
    int checks = 0, last = validations;
    // Counted from the showing, checks are due on frames 90 and 180. The 181st frame would catch
    // an extra one straight after the second.
    for (int frame = 0; frame < 181; ++frame) {
        // The engine's frame advances first and the scene's Execute is then called by hand, the
        // same pair the hidden-page loop below uses.
        Host::Engine::Step(1.f / 60.f);
        controller->ScenePresenter()->Execute();
        if (validations != last) ++checks;
        last = validations;
    }
    EXPECT_EQ(checks, 2);
    Page().Hide();
    // Longer than a full interval of 90 frames, so a check that kept running on the hidden page
    // would show in the counter.
    for (int frame = 0; frame < 91; ++frame) {
        Host::Engine::Step(1.f / 60.f);
        controller->ScenePresenter()->Execute();
    }
    EXPECT_EQ(validations, last);
}

TEST_F(MainMenuTest, SignInGiftIsTakenWhenSignedInElseTheSignInOpens) {
    std::function<void()> ok;
    // Records both texts joined by " / " and keeps the button's callback. It captures locals by
    // reference, so it may be called only while this test body runs.
    services.showSignInGift = [&](const std::string& content, const std::string& okText, std::function<void()> onOk) {
        events.push_back(content + " / " + okText);
        ok = std::move(onOk);
    };
    Enter();
    events.clear();
    Page().ConfirmLogin();
    ASSERT_TRUE(ok);
    // signedIn is still false, so pressing OK takes the branch that opens the sign-in.
    ok();
    EXPECT_EQ(events, (std::vector<std::string>{"Noti_SignInGift / signin", "sign-in"}));
}

TEST_F(MainMenuTest, TheMainMenuSettingsOpenThePrivacyPolicyFromTheCommunityButton) {
    // This test doesn't call Enter; it builds its own scene with just the settings and community
    // views.
    Host::GameObject& ui = Host::GameObject::CreateWithRect("SettingsUI");
    auto& scene = ui.AddComponent<Menus::MenuScenePresenter>();
    SettingsView& settingsView = SettingsView::Create(ui.transform());
    settingsView.communityButton = &Host::GameObject::CreateWithRect("Community", &settingsView.transform()).AddComponent<Host::UI::Button>();
    std::vector<std::string> opened;
    Save::SettingSave save;
    Menus::CommunityView::Create(ui.transform());
    auto community = std::make_shared<Menus::CommunityPresenter>(scene, ui.transform(), hub->PlayerData->PlayerInfo, hub->PlayerData->CurrencyBag,
                                                                 *hub->SaveLoadManager, *hub->RewardsEffectManager, *hub->IconSlotHandler,
                                                                 TestHooks::StubUnsetHooks(Menus::CommunityServices{}));
    auto settings = std::make_shared<Menus::MainMenuSettingsPresenter>(
        scene, ui.transform(), save, hub->PlayerData->PlayerInfo, *hub->LootFactory, *hub->LootHandler, *hub->RewardsEffectManager,
        [&opened](const std::string& address) { opened.push_back(address); }, TestHooks::StubUnsetHooks(SettingsServices{}), community);
    // The settings are never shown in this test, so Inititalize alone must connect the community
    // button.
    settings->Inititalize();
    settingsView.communityButton->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{Menus::MainMenuSettingsPresenter::kPrivacyPolicyAddress});
    ASSERT_TRUE(settings->Community());
    // The presenter passed to the constructor above must have become a child of the settings.
    EXPECT_TRUE(settings->Community()->IsChildPresenter());
}

TEST_F(MainMenuTest, OnlyTheWarriorSeesTheBowAndHammerOffersAndOffersNotDueStayHidden) {
    // SetUp made the Warrior the current hero, so the bow and hammer offers are due on this first
    // showing.
    Enter(true);
    EXPECT_TRUE(Shown(gifts->bowPkgButton));
    EXPECT_TRUE(Shown(gifts->hammerPkgButton));
    EXPECT_TRUE(Shown(gifts->beginnerPkgButton));  // not bought, no unlock condition
    // The first-purchase gift is never offered; no starter date was loaded; no sale window opened.
    for (const Menus::GiftGroupView::ButtonHandle* notDue : {&gifts->firstPurchaseButton, &gifts->starterPkgButton, &gifts->limitedSale})
        EXPECT_FALSE(Shown(*notDue));
    for (const auto hero : {Data::CharacterType::Witch, Data::CharacterType::Fighter}) {
        Data::Constant::CurrentCharacter = hero;
        // Changing the current hero moves no button by itself; the refresh reads it again.
        Gifts().RefreshButtons();
        EXPECT_FALSE(Shown(gifts->bowPkgButton));
        EXPECT_FALSE(Shown(gifts->hammerPkgButton));
    }
}

TEST_F(MainMenuTest, APurchaseWhileThePageShowsRefreshesEveryOfferButtonAndNotOnceItHides) {
    Enter(true);
    ASSERT_TRUE(Shown(gifts->bowPkgButton));
    // Forced visible although it isn't due. Finding it hidden afterwards proves that the purchase
    // refreshed this button too and not just the ones that depend on the hero.
    gifts->starterPkgButton->gameObject().SetActive(true);
    Data::Constant::CurrentCharacter = Data::CharacterType::Witch;
    // The event carries no item here, so the refresh can't depend on which package was bought.
    hub->StoreDatabase->OnPurchaseSuccess.Invoke(nullptr);
    EXPECT_FALSE(Shown(gifts->bowPkgButton));
    EXPECT_FALSE(Shown(gifts->starterPkgButton));

    Page().Hide();
    // Back to the Warrior, for whom the bow offer is due again. If the hidden page still answered
    // the purchase, the button would reappear, so its staying hidden is a real check.
    Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
    hub->StoreDatabase->OnPurchaseSuccess.Invoke(nullptr);
    EXPECT_FALSE(Shown(gifts->bowPkgButton));
}

TEST_F(MainMenuTest, TheSaleCountdownReadsZeroWithoutAResetTimeAndTheFirstPurchaseClaimHidesItsButton) {
    Enter(true);
    // The countdown text is read after one Execute by hand.
    Page().Execute();
    EXPECT_EQ(gifts->limitSaleCountdown->text(), "0 seconds");
    // This button is hidden by default, so it is shown first; otherwise the check after the
    // broadcast would pass without the broadcast doing anything.
    gifts->firstPurchaseButton->gameObject().SetActive(true);
    Tallowpine::EventSystem::Messenger::Broadcast("claimFirstPurchase");
    EXPECT_FALSE(Shown(gifts->firstPurchaseButton));
}

TEST_F(MainMenuTest, TheRemoteNoAdsChoicePicksWhichPackageTheButtonStandsFor) {
    // 1 (also the reader's fallback) stands for the first package, any other value for the second.
    services.skipInterstitialAdsPackage = [] { return 1; };
    Enter(true);
    EXPECT_NE(Gifts().skipInterstitialAdsStoreItem1, nullptr);
    EXPECT_EQ(Gifts().skipInterstitialAdsStoreItem2, nullptr);
    // The presenter that Enter made keeps its own copy of the old choice, so a second presenter is
    // built with the new one. The value 3 shows that the second package isn't tied to the number
    // 2.
    services.skipInterstitialAdsPackage = [] { return 3; };
    auto next = std::make_shared<Menus::TopMenuRewardPresenter>(*controller->ScenePresenter(), view->transform(),
        Menus::TopMenuRewardServices{.storeManager = hub->StoreManager.get(),
                                                                    .storeDatabase = hub->StoreDatabase.get(),
                                                                    .skipInterstitialAdsPackage = services.skipInterstitialAdsPackage});
    next->Inititalize();
    EXPECT_EQ(next->skipInterstitialAdsStoreItem1, nullptr);
    EXPECT_NE(next->skipInterstitialAdsStoreItem2, nullptr);
}

}  // namespace
