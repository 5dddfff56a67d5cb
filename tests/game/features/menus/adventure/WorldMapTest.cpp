// The world map: a new profile's first map, switching difficulties and maps, the star chests, and
// the checks before the stage detail opens.

#include "game/features/menus/adventure/MapSelectionPresenter.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "game/core/GameModeManager.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootKinds.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "tests/game/core/HookStubs.h"
#include "tests/game/features/menus/adventure/AdventureScreenSupport.h"

namespace {

using namespace Framework;
using namespace AdventureScreens;
using Data::Difficulty;

// SetUp builds the presenter over hand-made views and a bare hub, and the service hooks write what
// they receive into the fixture's vectors and counters. SetUp never calls Show, so a test can
// arrange stages, stars or difficulties first. It then calls Show, clicks buttons or switches tabs
// as a player would, and reads the result from the views, the progression and the recorded calls.
class WorldMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        hub = MakeBareHub();
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        // The progression is emptied before the new adventure is set up, so each test starts with
        // only the first stage of Normal's first map open.
        Progress().ClearMapProgression();
        Progress().SetUpNewAdventure();
        core = AdventureCoreSheet();
        maps = std::make_unique<Stages::AdventureMapDatabase>(core);
        hub->BoosterDatabase = std::make_shared<Items::BoosterDatabase>();
        // The chest's gems reach the hub's currencies through this processor, and the chest test
        // reads its balance there.
        hub->LootHandler->AddLootProcessor(std::make_shared<CurrencyLootProcessor>(*hub->currencies));
        // The first number of each reward is the stars it asks for. Twelve stages with three stars
        // each give 36, the last threshold, and four such stages give 12, the first.
        rewards = {MapRewardInstance(12, std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, 30)),
                   MapRewardInstance(24, std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, 60)),
                   MapRewardInstance(36, std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, 90))};

        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<ScreenScene>();
        manager = &root->AddComponent<ScreenController>();
        InstallSceneLoads(*manager, loads);
        views = BuildWorldMapViews(*root);
        BuildStageDetailView(*root);
        static_cast<Tallowpine::UI::BaseScenePresenter&>(*scene).Initialize(*manager);

        auto detail = std::make_shared<StageDetailPresenter>(
            *scene, root->transform(), *hub->PlayerData, *hub->BoosterDatabase, *maps, Progress(),
            *hub->EnergyController, *hub->ItemDatabase, *hub->VipManager, memory,
            TestHooks::StubUnsetHooks(StageDetailServices{}));
        // The written return type matters: without it the lambda would return a copy, and the
        // caller would hold a reference to a temporary. Difficulty and map are ignored, so every
        // map offers the same three rewards.
        const MapRewardLookup lookup = [this](Difficulty, int) -> const std::vector<MapRewardInstance>& { return rewards; };
        auto list = std::make_shared<MapRewardPresenter>(*scene, root->transform(), lookup, [](const ILoot&) { return std::string("gem"); },
                                                         Progress());
        MapSelectionServices services;
        services.ShowOk = [this](const std::string& text, const std::string& button, std::function<void()> onClose) {
            // A button name is joined on with a slash, so one string checks both:
            // "Noti_StorageFull" with button "Storage" is recorded as "Noti_StorageFull/Storage",
            // while an empty button leaves the text alone.
            oks.push_back(text + (button.empty() ? "" : "/" + button));
            // The close handler is kept, not run, so a test decides when the player dismisses the
            // dialog.
            closeOk = std::move(onClose);
        };
        services.OpenMenuScreen = [this](const std::string& screen) { screens.push_back(screen); };
        services.ShowRewardPopup = [this](const LootPtr& loot) { popups.push_back(loot); };
        services.SaveGameAsync = [this] { ++saves; };
        // The presenter and the reward list are given the same lookup, so the chests on the map
        // and the rows in the list come from the same rewards.
        worldMap = std::make_shared<MapSelectionPresenter>(
            *scene, root->transform(), detail, list, *hub->PlayerData, *maps, Progress(), lookup,
            *hub->LootHandler, *hub->Storage, modes, ads, TestHooks::StubUnsetHooks(services));
        scene->AddViewPresenter(worldMap);
    }
    // The presenter was built on the hub's player data, so the fixture lets go of it before the
    // hub. The static state is reset last, which keeps one test's character, messages and objects
    // out of the next.
    void TearDown() override {
        worldMap.reset();
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    Stages::AdventureProgression& Progress() { return hub->PlayerData->AdventureProgression; }
    // The index is checked by at(): a wrong one throws instead of reading past the slots, and a
    // negative one turns into a huge unsigned value that throws as well.
    LevelSelectionSlot& Slot(int i) { return *views.map->stageSlots.at(static_cast<std::size_t>(i)); }
    StarRewardButton& Chest(int i) { return *views.map->starRewardButtons.at(static_cast<std::size_t>(i)); }
    // The switch goes through the view's own selector, so the tests also cover the link from the
    // tabs to the presenter.
    void Tab(Difficulty d) { views.difficulties->SelectDifficulty(d); }

    BareHubPtr hub;
    Data::RSDAsset core;
    std::unique_ptr<Stages::AdventureMapDatabase> maps;
    // The lookup hands out references into this vector, so it must stay unchanged in size while
    // the presenters are in use.
    std::vector<MapRewardInstance> rewards;
    Host::GameObject* root = nullptr;
    ScreenScene* scene = nullptr;
    ScreenController* manager = nullptr;
    SceneLoads loads;
    WorldMapViews views;
    Tallowpine::SceneManagement::ShortTermMemory memory;
    GameModeManager modes;
    FakeAds ads;
    std::shared_ptr<MapSelectionPresenter> worldMap;
    std::vector<std::string> oks, screens;
    std::function<void()> closeOk;
    std::vector<LootPtr> popups;
    int saves = 0;
};

TEST_F(WorldMapTest, ANewProfileShowsTheFirstStageOpenAndHighlighted) {
    worldMap->Show();
    EXPECT_EQ(worldMap->ShownDifficulty(), Difficulty::Normal);
    EXPECT_EQ(worldMap->ShownMapId(), 0);
    EXPECT_FALSE(Slot(0).Locked());
    EXPECT_EQ(Slot(0).levelNameText->text(), "1-1");
    for (int s = 1; s < 12; ++s) EXPECT_TRUE(Slot(s).Locked()) << s;
    EXPECT_TRUE(views.map->highlight->activeSelf());
    // The highlight's place is compared only after a frame has run. A frame of zero seconds runs
    // the per-frame work without moving time on.
    Host::Engine::Step(0.f);
    EXPECT_EQ(views.map->highlight->transform().position(), Slot(0).transform().position());
    // White marks a path not yet walked; the next test finds red on a path that leads to an open
    // stage.
    for (const auto& path : views.map->stagePaths)
        EXPECT_EQ(path->GetComponentInChildren<Host::UI::Image>()->color, Host::Color::white());
    EXPECT_EQ(views.map->starCountText->text(), "0");
    EXPECT_FLOAT_EQ(views.map->starProgressBar->fillAmount(), 0.f);
    EXPECT_FALSE(views.map->previousMapButton->gameObject().activeSelf());
    EXPECT_TRUE(views.map->nextMapButton->gameObject().activeSelf());
    EXPECT_EQ(views.map->background->sprite, "maps/Forest");
    EXPECT_EQ(views.map->mapNameText->text(), "WORLDMAP_MAPNAME_0");
    // Only Normal's tab is open.
    EXPECT_FALSE(views.difficulties->buttons[0]->lockImage->activeSelf());
    EXPECT_TRUE(views.difficulties->buttons[1]->lockImage->activeSelf());
}

TEST_F(WorldMapTest, ALowerDifficultyOpensOnItsLastMapAndTheHighestOnItsNewest) {
    Progress().UnlockDifficulty(Difficulty::Hard);
    Progress().GetMapProgression(Difficulty::Hard, 0)->UnlockStage(0);
    // Normal gets its whole map 0 and one stage of map 1, but nothing on map 2. That the Normal
    // tab still opens on map 2 shows that a lower difficulty goes by the last map, not by the
    // newest open one.
    Progress().GetMapProgression(Difficulty::Normal, 0)->UnlockAllStages();
    Progress().GetMapProgression(Difficulty::Normal, 1)->UnlockStage(0);
    worldMap->Show();
    // Going to Normal first makes the move to Hard a real change of difficulty, whichever tab Show
    // opened on.
    Tab(Difficulty::Normal);
    Tab(Difficulty::Hard);
    EXPECT_EQ(worldMap->ShownMapId(), 0);
    EXPECT_TRUE(views.map->highlight->activeSelf());
    EXPECT_EQ(Slot(0).difficultyImage->sprite, "stage/Hard");
    Tab(Difficulty::Normal);
    EXPECT_EQ(worldMap->ShownMapId(), 2);
    EXPECT_FALSE(views.map->highlight->activeSelf());
    EXPECT_FALSE(views.map->nextMapButton->gameObject().activeSelf());
    worldMap->ChangeMap(1);  // past the last map: stays
    EXPECT_EQ(worldMap->ShownMapId(), 2);
    // The argument is an offset, not a map id: from map 2, a step of -2 lands on map 0.
    worldMap->ChangeMap(-2);
    EXPECT_EQ(worldMap->ShownMapId(), 0);
    // Map 0 of Normal is open to its last stage: every path up to it is walked.
    EXPECT_EQ(views.map->stagePaths[10]->GetComponentInChildren<Host::UI::Image>()->color, (Host::Color{1.f, 0.f, 0.f, 1.f}));
}

TEST_F(WorldMapTest, TwelveStarsOpenTheFirstChestOnce) {
    auto* map = Progress().GetMapProgression(Difficulty::Normal, 0);
    // Four stages with three stars each make exactly 12, so the first chest is tested at its
    // threshold, and the second, at 24, stays out of reach.
    for (int s = 0; s < 4; ++s) {
        map->UnlockStage(s);
        map->SetStarNumber(s, 3);
    }
    worldMap->Show();
    EXPECT_EQ(views.map->starCountText->text(), "12");
    EXPECT_TRUE(Chest(0).CanCollected());
    EXPECT_EQ(Chest(0).icon->sprite, "chest/Available");
    EXPECT_FALSE(Chest(1).CanCollected());
    EXPECT_EQ(Chest(1).icon->sprite, "chest/Normal");

    // The balance is read before the click and the difference is checked, so the test doesn't
    // depend on what a new profile starts with.
    const float gems = hub->currencies->GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat();
    Chest(0).button->onClick.Invoke();
    EXPECT_FLOAT_EQ(hub->currencies->GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat() - gems, 30.f);
    EXPECT_TRUE(map->IsRewardCollected(0));
    EXPECT_EQ(Chest(0).icon->sprite, "chest/Collected");
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->ProductId, "StarReward");
    EXPECT_EQ(saves, 1);
    // A chest that can be collected pays out at once, without opening the reward list.
    EXPECT_FALSE(worldMap->MapReward()->IsShowing());

    // Collected, and a chest not yet reached: the reward list, nothing granted.
    Chest(0).button->onClick.Invoke();
    EXPECT_TRUE(worldMap->MapReward()->IsShowing());
    // The list is hidden again so that the next check proves the click on the third chest opened
    // it.
    worldMap->MapReward()->Hide();
    Chest(2).button->onClick.Invoke();
    EXPECT_TRUE(worldMap->MapReward()->IsShowing());
    // The count still stands at the one save from the first click, so neither of the later clicks
    // granted or saved anything.
    EXPECT_EQ(saves, 1);
    const auto& slots = views.rewards->slots;
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[1]->starCountText->text(), "24");
    EXPECT_TRUE(slots[0]->claimedOverlay->activeSelf());
    EXPECT_FALSE(slots[1]->claimedOverlay->activeSelf());
}

TEST_F(WorldMapTest, APressedSlotShrinksAndComesBack) {
    LevelSelectionSlot& slot = Slot(0);
    slot.OnPointerDown({});
    // Fifteen frames of 0.02 make 0.3 seconds, enough for the shrink to 0.8 to finish; the ten
    // frames after the release give 0.2 seconds for the way back. The map is never shown, since
    // the slot handles the pointer itself.
    Host::Engine::StepFrames(15, 0.02f);
    EXPECT_NEAR(slot.transform().localScale().x, 0.8f, 1e-4f);
    slot.OnPointerUp({});
    Host::Engine::StepFrames(10, 0.02f);
    EXPECT_NEAR(slot.transform().localScale().x, 1.f, 1e-4f);
}

TEST_F(WorldMapTest, AStageOpensOnlyWhenOpenAndTheBagsHaveRoom) {
    worldMap->Show();
    // The second stage is locked on a new profile, and its notice comes alone: the full bag, which
    // would also refuse, isn't reported for a locked stage.
    Slot(1).button->onClick.Invoke();
    EXPECT_EQ(oks, std::vector<std::string>{"Noti_ClearPrevStage"});
    // The bare hub's bag holds nothing: at its capacity, it refuses.
    ASSERT_TRUE(hub->PlayerData->EquipmentBag.Full());
    Slot(0).button->onClick.Invoke();
    EXPECT_EQ(oks.back(), "Noti_InventoryFull");
    EXPECT_FALSE(worldMap->StageDetail()->IsShowing());
    // Neither refusal counts a stage selection ad; the count goes up only when the detail really
    // opens, as the roomy profile's test shows.
    EXPECT_EQ(ads.stageSelectionInterstitials, 0);
}

// The same screens on a profile whose bag has room.
class RoomyWorldMapTest : public WorldMapTest {
protected:
    // The base SetUp runs first and supplies the scene, views and hub; only the detail and map
    // presenters are then built again on the roomy profile.
    void SetUp() override {
        WorldMapTest::SetUp();
        profile = std::make_unique<RoomyProfile>(*hub);
        auto detail = std::make_shared<StageDetailPresenter>(
            *scene, root->transform(), profile->player, *hub->BoosterDatabase, *maps,
            profile->player.AdventureProgression, *hub->EnergyController, *hub->ItemDatabase,
            *hub->VipManager, memory, TestHooks::StubUnsetHooks(StageDetailServices{}));
        MapSelectionServices services;
        services.ShowOk = [this](const std::string& text, const std::string& button, std::function<void()> onClose) {
            oks.push_back(text + (button.empty() ? "" : "/" + button));
            closeOk = std::move(onClose);
        };
        services.OpenMenuScreen = [this](const std::string& screen) { screens.push_back(screen); };
        // The base's presenter leaves the scene before the new one is added, or two world maps
        // would drive the same views.
        scene->RemoveViewPresenter(*worldMap);
        // The reward list and its lookup are null here, so tests on this fixture must stay away
        // from the star chests.
        worldMap = std::make_shared<MapSelectionPresenter>(
            *scene, root->transform(), detail, nullptr, profile->player, *maps,
            profile->player.AdventureProgression, nullptr, *hub->LootHandler, profile->storage, modes, ads,
            TestHooks::StubUnsetHooks(services));
        scene->AddViewPresenter(worldMap);
    }
    // The profile was built on the hub, so it goes after the presenter that uses it and before the
    // base TearDown releases the hub.
    void TearDown() override {
        worldMap.reset();
        profile.reset();
        WorldMapTest::TearDown();
    }
    std::unique_ptr<RoomyProfile> profile;
};

TEST_F(RoomyWorldMapTest, AnOpenStageOpensTheDetailAndAFullStorageSendsToIt) {
    worldMap->Show();
    Slot(0).button->onClick.Invoke();
    ASSERT_TRUE(worldMap->StageDetail()->IsShowing());
    EXPECT_EQ(worldMap->StageDetail()->Difficulty, Difficulty::Normal);
    EXPECT_EQ(worldMap->StageDetail()->StageId, 0);
    EXPECT_EQ(ads.stageSelectionInterstitials, 1);
    worldMap->StageDetail()->Hide();

    // A capacity of zero makes the empty storage count as full, so the same slot that opened the
    // detail a moment ago is now refused.
    profile->storageCapacity.SetBaseValue(0.f);
    Slot(0).button->onClick.Invoke();
    EXPECT_EQ(oks, std::vector<std::string>{"Noti_StorageFull/Storage"});
    EXPECT_FALSE(worldMap->StageDetail()->IsShowing());
    // Closing the notice is what opens the storage screen and hides the map, so the test runs the
    // kept handler by hand.
    closeOk();
    EXPECT_EQ(screens, std::vector<std::string>{"Storage"});
    EXPECT_FALSE(worldMap->IsShowing());
}

}  // namespace
