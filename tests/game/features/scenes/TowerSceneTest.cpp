// A tower floor headless through the scene manager: a greatsword hero in the tower's one room
// against a floor's waves of goblins and a 180 s countdown. The waves follow each other in the
// room; a win completes the floor, grants its reward once and offers the next floor; a loss (the
// hero down or the time up) offers a retry 3 s later.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/core/DeviceInfo.h"
#include "game/core/ServiceLocator.h"
#include "game/core/stats/StatKey.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Loot.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/MapRooms.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/TowerFloorDetail.h"
#include "game/features/scenes/TowerScene.h"
#include "game/features/scenes/TowerSceneHooks.h"
#include "game/features/stages/tower/TowerDatabase.h"
#include "game/features/stages/tower/TowerMemories.h"
#include "host/app/Application.h"
#include "host/audio/Audio.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/Objects.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/time/Time.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "tests/framework/scenes/SceneFixture.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"
#include "tests/game/features/monsters/MonsterKit.h"
#include "tests/game/features/scenes/BattleSceneKit.h"
#include "tests/game/features/items/CurrencyAmountLoot.h"
#include "game/hub/scenes/ProCamera2DManager.h"

namespace TowerSceneTesting {

namespace SM = Tallowpine::SceneManagement;
namespace Bus = Tallowpine::EventSystem;
using namespace Framework;
using Character::PlayerActor;

// The hub the tower controller is instantiated over. The services are null when the start scene
// creates it; Enter fills them in before it asks for the tower scene.
class TowerHub : public SM::BaseSceneManager {
public:
    std::shared_ptr<Progression::WeaponMasteryDatabase> WeaponMasteryDatabase;
    std::shared_ptr<Monsters::MonsterDatabase> MonsterDatabase;
    // The member has the same name as its type, so the type is written qualified. Unqualified, the
    // name would change its meaning inside the class.
    std::shared_ptr<Framework::TowerDatabase> TowerDatabase;
    std::shared_ptr<Stages::TowerProgression> towerProgress;
    std::shared_ptr<Framework::LootFactory> LootFactory;
    std::shared_ptr<Framework::LootHandler> LootHandler;
    std::shared_ptr<Framework::DeviceInfo> DeviceInfo;
};

using TowerScene = Stages::TowerSceneControllerOf<TowerHub>;

// A reward whose amount is a draw of the shared generator, so a preview that disturbed it shows.
using GemLoot = ItemsTest::CurrencyAmountLoot;

// Stands in for the real granting of a reward: it notes each amount it is given, so the size of
// `granted` is the number of grants.
class GemProcessor : public ILootProcessor {
public:
    // Must match the loot type that Enter registers its creator for and that the floor rows name
    // as their reward.
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    void ProcessingLoot(const ILoot& loot) override { granted.push_back(loot.Amount()); }
    std::vector<int> granted;
};

// What the bus carries out of the floor, in order (permanent listeners: scene loads drop the others).
struct TowerEars {
    // One entry per broadcast, such as "winTower 0" or "losetofir 0 0", so a test can compare both
    // the order and the number of messages.
    std::vector<std::string> heard;
    // Holds the subscriptions for as long as this object lives. The callbacks capture `this`, so
    // the object must not be moved or copied once Listen has run.
    std::vector<Bus::Subscription> subscriptions;
    void Listen() {
        subscriptions.emplace_back("winTower", Host::Callback<int>::Lambda(this, 1, [this](int floor) {
                                       heard.push_back("winTower " + std::to_string(floor));
                                   }), true);
        // The id grows with the list so that the listeners differ: on a first call the list holds
        // one entry, so "wintofir" gets 2 + 1 = 3 and "losetofir" 2 + 2 = 4, between winTower's 1
        // and EndGame's 9.
        for (const char* name : {"wintofir", "losetofir"})
            subscriptions.emplace_back(name, Host::Callback<int, int, float>::Lambda(this, 2 + static_cast<int>(subscriptions.size()),
                                                                                      [this, name](int hero, int floor, float) {
                                                                                          // Only the two whole numbers are written down; the
                                                                                          // float that comes with them is left out of the
                                                                                          // comparison.
                                                                                          heard.push_back(std::string(name) + " " + std::to_string(hero) + " " +
                                                                                                          std::to_string(floor));
                                                                                      }), true);
        subscriptions.emplace_back("EndGame", Host::Callback<>::Lambda(this, 9, [this] { heard.emplace_back("EndGame"); }), true);
    }
};

// Short form of a floor, turned into a full row by Floor. The defaults are a usable floor of one
// wave without a boss, so `{{}}` passed to Enter is a tower of one such floor and `{{}, {}}` a
// tower of two.
struct FloorSpec {
    // From 0 to 3, because Floor indexes arrays of three waves with it.
    int waves = 1;           // each wave: two goblins in one turn
    bool usable = true;
    std::string boss;
};

// SetUp only registers templates, hooks and the two scene builders; nothing is loaded yet. Enter
// loads the start scene, which makes the hub, fills the hub's services and then steps the engine
// until the tower is entered. Tests drive the scene from there and read the hooks' counters.
class TowerSceneTest : public SceneTesting::SceneFixture {
protected:
    // One frame at 60 a second, so 60 default steps are one second of game time at time scale 1.
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        SceneFixture::SetUp();
        // Setting BATTLE_LOG in the environment prints the whole fight down to Debug level;
        // otherwise the console stays almost silent.
        Host::Log::SetConsoleLevel(std::getenv("BATTLE_LOG") ? Host::LogLevel::Debug : Host::LogLevel::Exception);
        Host::Files::SetDataRoot(HeroStateKit::DataDir());
        Host::Skeleton::SkeletonDataCache::SetFolder(HeroStateKit::DataDir() / "skeletons");
        affixes = std::make_unique<Items::AffixFactory>();
        // A fixed seed makes every run draw the same numbers. Play seeds again with its own value.
        Host::Random::InitState(44);
        // Global state shared by the whole process, which is why TearDown resets it.
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        auto& hooks = sceneHooks;
        // Runs only when the scene asks for a factory. By then Enter must have set `hubDatabase`,
        // which is null until that point and is dereferenced here.
        hooks.makeMonsterFactory = [this] {
            return std::shared_ptr<AI::IMonsterFactory>(std::make_shared<Monsters::MonsterFactory>(*hubDatabase, *affixes));
        };
        // This and the hooks below replace saving, adverts, popups and the menu with counters and
        // lists that the tests read.
        hooks.saveGame = [this] { ++saves; };
        hooks.showInterstitial = [this](const std::string& placement) { interstitials.push_back(placement); };
        hooks.queueRewardPopup = [this](std::shared_ptr<ILoot>) { ++popups; };
        // The hub is looked up when the hook is called, not when it is set, because no hub exists
        // yet during SetUp.
        hooks.loadTowerScene = [] { Hub().LoadSceneAsync<TowerScene>(); };
        hooks.loadMenu = [this] { ++menuLoads; };
        hooks.makeSettings = [](Tallowpine::UI::BaseScenePresenter&, Host::Transform&) {
            return std::shared_ptr<Tallowpine::UI::BaseViewPresenter>();
        };
        Host::TemplateRegistry::Register("test/TowerHero", [](Host::GameObject& go) { BattleSceneKit::MakeHeroBody(go); });
        // The same one-room map under the normal and the low-end name, so either choice of the
        // scene loads.
        for (const char* map : {"Map_Tower", "Map_LowEnd_Tower"})
            Host::TemplateRegistry::Register(map, [](Host::GameObject& go) { go.AddComponent<Stages::MapRooms>().roomCount = 1; });
        const auto loading = Host::TemplateRegistry::Get("Loading");
        const auto transition = Host::TemplateRegistry::Get("Transition");
        // Ties each controller type to a scene name. The names must equal those registered with
        // the scene loader below, since the hub is asked for a scene by type.
        table = {std::make_shared<SM::SceneData>("TowerStart", typeid(SceneTesting::StartController), loading, transition, transition),
                 std::make_shared<SM::SceneData>("Tower", typeid(TowerScene), loading, transition, transition)};
        // The builder runs at load time and reads `table` through `this`, so the table only has to
        // be complete by then.
        Host::SceneLoader::Register("TowerStart", [this](Host::Scene& scene) {
            SceneTesting::BuildControllerScene<SceneTesting::StartController>(scene, "TowerStart");
            auto& hub = Host::GameObject::Create("Hub", scene).AddComponent<TowerHub>();
            hub._startingScene = typeid(SceneTesting::StartController);
            hub._sceneData = table;
        });
        Host::SceneLoader::Register("Tower", [this](Host::Scene& scene) {
            auto& camera = Host::GameObject::Create("Camera", scene);
            camera.AddComponent<Host::CameraKit::Camera2D>();
            camera.AddComponent<Host::CameraKit::CameraRooms2D>();
            camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
            camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
            auto& root = Host::GameObject::Create("Tower", scene);
            auto& controller = root.AddComponent<TowerScene>();
            // The fields, the hooks and the presenter are all set while the scene is being built,
            // before the controller is entered.
            controller.makeCameraManager = &Framework::MakeProCamera2DManager;
            controller._playerTemplate = Host::TemplateRegistry::Get("test/TowerHero");
            // Hands over the hooks as they stand when the scene is built, so Enter fills in the
            // last one before it requests the load.
            controller.SetSceneHooks(sceneHooks);
            auto& ui = Host::GameObject::CreateWithRect("Tower UI", scene);
            controller._scenePresenter = &ui.AddComponent<Stages::TowerScenePresenter>();
            // Builds the views under the same object that carries the presenter, so they are in
            // place when its presenters look for them.
            Stages::TowerScenePresenter::BuildViews(ui.transform());
        });
    }
    void TearDown() override {
        Data::Constant::Reset();
        // Tests slow the game or pause it, and the scale is global: left at 0 it would stop the
        // next test's game time.
        Host::Time::setTimeScale(1.f);
        Host::Log::Reset();
        SceneFixture::TearDown();
    }

    // A greatsword hero with just three stats: the given health and damage, and a damage reduction
    // of 0, so blows are neither weakened nor strengthened by it.
    static PlayerGameplayData Loadout(float hp, float damage) {
        PlayerGameplayData loadout;
        loadout.MasteryType = Data::ItemType::GreatSword;
        loadout.PlayerName = "Tester";
        loadout.AnimationPrefix = "sword/";
        loadout.BasicAttackPrefabPath = "Moves/GreatSword/BasicAttack";
        auto stats = std::make_shared<Attributes::StatGroup>();
        stats->AddStat(Attributes::StatKeys::Hp, hp, 0.f, 1e9f);
        stats->AddStat(Attributes::StatKeys::Damage, damage, 0.f, 1e9f);
        stats->AddStat(Attributes::StatKeys::DmgReduction, 0.f, -1e9f, 1e9f);
        loadout.Stats = stats;
        return loadout;
    }

    // Ids count from 0 and the names from 1: floor id 0 gets the row name "Floor_1". Enter passes
    // the position in its list as the id, so a row's index and its FloorId agree.
    static std::shared_ptr<TowerFloorData> Floor(int id, const FloorSpec& spec) {
        auto row = std::make_shared<TowerFloorData>();
        row->Id = "Floor_" + std::to_string(id + 1);
        row->FloorId = id;
        row->Usable = spec.usable;
        row->MonsterLevel = 1;
        row->MaxAtOnce = 4;
        // Follows from the two goblins in each wave, so three waves give 6. A boss is not counted
        // in.
        row->TotalMonsterNumber = 2 * spec.waves;
        row->MonsterIds = {"goblin"};
        row->BossId = spec.boss;
        // The row has separate members for each wave; these pointers let the loop treat them as
        // arrays. With two waves, the first two sets are filled and the third keeps its defaults.
        std::vector<Data::WaveMonsterInfo>* monsters[] = {&row->MonsterWave1, &row->MonsterWave2, &row->MonsterWave3};
        std::vector<Host::Vector2>* turns[] = {&row->Wave1, &row->Wave2, &row->Wave3};
        bool* present[] = {&row->HasWave1, &row->HasWave2, &row->HasWave3};
        for (int w = 0; w < spec.waves; ++w) {
            *monsters[w] = {{"goblin", 2}};
            *turns[w] = {{2.f, 0.f}};
            *present[w] = true;
        }
        // The "10" does not decide the amount in these tests, because the creator registered in
        // Enter ignores its parameters and draws a number.
        row->Reward = Data::LootParams(Data::LootType::Currency, "Gem", "10");
        return row;
    }

    // Loads the tower scene on the floors (floor 0 fought unless `fight` is given) and steps until
    // it is entered; nullptr when it never is.
    TowerScene* Enter(std::vector<FloorSpec> floors, float hp = 5000.f, float damage = 150.f, bool rememberFloor = false) {
        // The service locator has to outlive the change from the start scene to the tower, so its
        // object is kept across scene loads.
        Host::GameObject& services = Host::GameObject::Create("Services");
        services.AddComponent<ServiceLocator>();
        Host::DontDestroyOnLoad(services);
        // This load is finished when the call returns: the next line already uses the hub that the
        // start scene's builder made.
        Host::SceneLoader::LoadScene("TowerStart");
        auto& hub = *static_cast<TowerHub*>(SM::BaseSceneManager::Instance());
        auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
        mastery->MasteryType = Data::ItemType::GreatSword;
        // A coroutine lambda without captures, so the running task depends on nothing held in the
        // lambda object.
        mastery->SkeletonLoader = []() -> Host::Task<SkeletonDataHandle> {
            co_return Host::Skeleton::SkeletonDataCache::Load("hero/GreatSword");
        };
        hub.WeaponMasteryDatabase = std::make_shared<Progression::WeaponMasteryDatabase>();
        hub.WeaponMasteryDatabase->AddMastery(mastery);
        auto goblin = MonsterKit::Row("goblin", 60.f, 1.1f);
        goblin->PrefabPath = "monsters/MeleeGoblin";
        // Shares the goblin's prefab. Goblin and chief are the only rows in the database, so a
        // floor naming any other boss names an unknown one.
        auto chief = MonsterKit::Row("chief", 200.f, 1.1f, {"Monster", "Boss"});
        chief->PrefabPath = "monsters/MeleeGoblin";
        chief->NameKey = "GoblinChief";
        hub.MonsterDatabase = std::make_shared<Monsters::MonsterDatabase>(std::vector{goblin, chief},
                                                                          std::vector<std::shared_ptr<MonsterAffixData>>{},
                                                                          MonsterKit::ExperienceRows(5));
        // A borrowed pointer: the hub owns the database, so this is good only while that hub
        // lives. Each Enter sets it anew for the factory hook.
        hubDatabase = hub.MonsterDatabase.get();
        std::vector<std::shared_ptr<TowerFloorData>> rows;
        for (std::size_t i = 0; i < floors.size(); ++i) rows.push_back(Floor(static_cast<int>(i), floors[i]));
        hub.TowerDatabase = std::make_shared<TowerDatabase>(rows);
        hub.towerProgress = std::make_shared<Stages::TowerProgression>(*hub.TowerDatabase);
        // Applied before the tower loads, so the scene already sees these floors as done.
        for (int floor : climbed) hub.towerProgress->SetFloorCompletion(floor, true);
        hub.LootFactory = std::make_shared<LootFactory>();
        hub.LootFactory->AddLootCreator(Data::LootType::Currency,
                                        [](const LootParams&) { return std::make_shared<GemLoot>(Host::Random::Range(1, 1000)); });
        hub.LootHandler = std::make_shared<LootHandler>();
        // A new processor for every Enter, so the grants counted belong to the latest tower only.
        gems = std::make_shared<GemProcessor>();
        hub.LootHandler->AddLootProcessor(gems);
        hub.DeviceInfo = std::make_shared<Framework::DeviceInfo>();
        // The same loadout is offered in two ways, through the hub's memory here and through the
        // hook below, so the hero has the same health and damage whichever one the scene uses.
        hub.GetShortTermMemory()->Remember(std::make_shared<Stages::LocalPlayerMemory>(Loadout(hp, damage)));
        // Captures by value, because the hook is called after this function's parameters are gone.
        sceneHooks.createLocalPlayerData = [hp, damage] { return Loadout(hp, damage); };
        if (rememberFloor)
            hub.GetShortTermMemory()->Remember(std::make_shared<Stages::TowerFloorMemory>(rows[0], std::make_shared<GemLoot>(7)));
        // Only requests the load; the scene appears while the engine is stepped.
        hub.LoadSceneAsync<TowerScene>();
        return StepUntilEntered();
    }
    static TowerScene* StepUntilEntered() {
        // At most 200 steps of a quarter second, 50 s in all, ending as soon as the scene is
        // entered. The scene is looked up afresh on every pass, since it does not exist at first.
        for (int i = 0; i < 200 && !(Scene() && Scene()->IsEnter()); ++i) Host::Engine::Step(0.25f);
        TowerScene* scene = Scene();
        return scene && scene->IsEnter() ? scene : nullptr;
    }

    static TowerScene* Scene() { return Host::FindObjectOfType<TowerScene>(); }
    static TowerHub& Hub() { return *static_cast<TowerHub*>(SM::BaseSceneManager::Instance()); }
    static void Step(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) Host::Engine::Step(dt);
    }
    // Sets the health to 0 directly, so a test's outcome does not hang on the hero's reach or
    // damage. Entries in the list can be empty and are skipped.
    static void StrikeDownSpawned(TowerScene& scene) {
        for (const auto& monster : scene.Spawner()->SpawnedMonsters())
            if (monster) monster->Health().SetCurrentHealth(0.f);
    }
    // Kills every wave as it comes until the victory screen shows; false on a time-out.
    static bool WinByStrikes(TowerScene& scene) {
        // 3600 frames, or 60 s of game time at normal speed: well inside the 180 s countdown, so a
        // fresh floor is not lost to the clock while this runs.
        for (int i = 0; i < 60 * 60; ++i) {
            // The blows fall before the step, so the frame that follows already finds the wave
            // dead.
            if (scene.Spawner()) StrikeDownSpawned(scene);
            Step(1);
            if (scene.ScenePresenter()->Victory()->IsShowing()) return true;
        }
        return false;
    }
    // Calls the button's listeners directly, without a pointer or a raycast. A missing button
    // fails the test but ends only this function.
    static void Click(const Host::Handle<Host::UI::Button>& button) {
        ASSERT_TRUE(button);
        button->onClick.Invoke();
    }

    Stages::TowerSceneHooks sceneHooks;
    std::vector<int> climbed;  // floors complete before the scene loads
    Monsters::MonsterDatabase* hubDatabase = nullptr;
    std::unique_ptr<Items::AffixFactory> affixes;
    std::shared_ptr<GemProcessor> gems;
    // A test that calls TearDown and SetUp itself keeps the same fixture object, so these counts,
    // like `climbed` and `interstitials`, carry over into its next part.
    int saves = 0, popups = 0, menuLoads = 0;
    std::vector<std::string> interstitials;
};

TEST_F(TowerSceneTest, TheCountdownRunsInGameTimeAndStopsWithTheGame) {
    TowerScene* scene = Enter({{}});
    ASSERT_NE(scene, nullptr);
    Stages::FloorProgressView* bar = scene->ScenePresenter()->TowerProgress()->View();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->TimerText(), "3:00");
    EXPECT_EQ(bar->FloorText(), "Floor 1");
    EXPECT_EQ(scene->MapAssetPath(), "Map_Tower");
    EXPECT_EQ(scene->MusicSound(), "Music_Map");

    // The checks below measure from the value read here rather than from an assumed 180, so time
    // already spent since entering does not matter.
    const float start = scene->Countdown();
    Step(60);
    EXPECT_NEAR(scene->Countdown(), start - 1.f, 1e-3f);
    EXPECT_EQ(bar->TimerText(), "2:59");
    // At 0.3 speed, 60 frames are 1 s of real time but 0.3 s of game time, which makes 1.3 s
    // together with the second already run.
    Host::Time::setTimeScale(0.3f);
    Step(60);
    EXPECT_NEAR(scene->Countdown(), start - 1.3f, 1e-3f);

    // The pause menu stops it; continue lets it run again.
    Host::Time::setTimeScale(1.f);
    Click(bar->pauseButton);
    EXPECT_EQ(Host::Time::timeScale(), 0.f);
    EXPECT_TRUE(scene->ScenePresenter()->TowerProgress()->PauseMenu()->IsShowing());
    Step(60);
    EXPECT_NEAR(scene->Countdown(), start - 1.3f, 1e-3f);
    Click(scene->ScenePresenter()->TowerProgress()->PauseMenu()->continueButton);
    EXPECT_EQ(Host::Time::timeScale(), 1.f);

    ASSERT_TRUE(WinByStrikes(*scene));
    const float atEnd = scene->Countdown();
    // Two more seconds of frames must leave the countdown exactly where the win stopped it, hence
    // the comparison without a tolerance.
    Step(120);
    EXPECT_EQ(scene->Countdown(), atEnd);
}

TEST_F(TowerSceneTest, DyingAsTheTimeRunsOutIsOneLossAndAClearStageWithTheTimeUpAWin) {
    TowerEars ears;
    ears.Listen();
    {
        TowerScene* scene = Enter({{}});
        ASSERT_NE(scene, nullptr);
        // One frame of 179 s leaves about 1 s on the clock, so the 1.5 s frame after the hero's
        // health is set to 0 takes it below zero.
        Step(1, 179.f);
        scene->LocalPlayer()->Health().SetCurrentHealth(0.f);
        Step(1, 1.5f);  // the hero falls and the countdown passes 0 in the same frame
        // Ten more frames give a second loss the chance to be reported; the list must still hold a
        // single one.
        Step(10);
        EXPECT_EQ(ears.heard, (std::vector<std::string>{"losetofir 0 0", "EndGame"}));
        // The lose screen comes 3 s after the loss, and its retry opens the floor's detail.
        EXPECT_FALSE(scene->ScenePresenter()->Lose()->IsShowing());
        // With the ten frames before, 210 frames or 3.5 s have passed since the loss, just over
        // the 3 s wait. After the first ten, about 0.17 s, the screen had to be hidden.
        Step(200);
        ASSERT_TRUE(scene->ScenePresenter()->Lose()->IsShowing());
        Stages::FloorDetailPresenter* detail = scene->ScenePresenter()->FloorDetail();
        EXPECT_FALSE(detail->IsShowing());
        Click(scene->ScenePresenter()->Lose()->View()->retryButton);
        EXPECT_TRUE(detail->IsShowing());
        EXPECT_EQ(detail->FloorId(), 0);
        EXPECT_TRUE(detail->View()->IsFightButtonShown());
        EXPECT_FALSE(Hub().towerProgress->IsFloorCompleted(0));
    }
    ears.heard.clear();
    // Run by hand to get a fresh engine within one test. The scene pointer of the first part has
    // already gone out of scope, and GoogleTest's own TearDown pairs with the SetUp below.
    TearDown();
    SetUp();
    // The list below must hold each message once, so the listeners of the first part must no
    // longer hear anything after the teardown.
    ears.Listen();
    {
        // A floor without monsters is clear once spawning has run; one long frame also runs the
        // countdown out, and the next frame's checks find both.
        TowerScene* scene = Enter({{.waves = 0}});
        ASSERT_NE(scene, nullptr);
        // 200 s is more than the whole countdown, so the time is up after this single frame.
        Step(1, 200.f);
        EXPECT_TRUE(scene->TimeUp());
        Step(2);
        // The time was up, yet no loss is heard: a clear floor wins over a finished countdown.
        EXPECT_EQ(ears.heard, (std::vector<std::string>{"winTower 0", "wintofir 0 0", "EndGame"}));
        EXPECT_TRUE(Hub().towerProgress->IsFloorCompleted(0));
    }
}

TEST_F(TowerSceneTest, TheTimeUpCountsFromTheNextFramesChecksAndALowEndDeviceGetsTheLightMap) {
    Host::ApplicationSettings settings = Host::Application::Settings();
    // Set before Enter, because the map is chosen while the scene loads. With 1024 MB the device
    // counts as low-end.
    settings.systemMemoryMb = 1024;
    Host::Application::Configure(settings);
    TowerEars ears;
    ears.Listen();
    TowerScene* scene = Enter({{}});
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->MapAssetPath(), "Map_LowEnd_Tower");
    Step(1, 185.f);  // the countdown passes 0 after this frame's checks
    // The time is already up, but nothing has been broadcast: the verdict follows one frame after
    // the state.
    EXPECT_TRUE(scene->TimeUp());
    EXPECT_TRUE(ears.heard.empty());
    Step(1);
    EXPECT_EQ(ears.heard, (std::vector<std::string>{"losetofir 0 0", "EndGame"}));
}

TEST_F(TowerSceneTest, TheVictoryOffersTheNextFloorOnlyWhenItExistsAndIsUsable) {
    struct Case {
        const char* name;
        std::vector<FloorSpec> floors;
        bool next;
    };
    // Floor 0 is fought and won in every case; what differs is floor 1, which is absent, present
    // but not usable, or usable. Only the last may show the next-floor button.
    const Case cases[] = {{"the top floor", {{}}, false},
                          {"floor 1 coming soon", {{}, {.usable = false}}, false},
                          {"floor 1 usable", {{}, {}}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already run SetUp once, so each pass tears down first; the last pass is
        // cleaned up by the regular TearDown.
        TearDown();
        SetUp();
        TowerScene* scene = Enter(c.floors);
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(WinByStrikes(*scene));
        EXPECT_TRUE(Hub().towerProgress->IsFloorCompleted(0));
        EXPECT_EQ(scene->ScenePresenter()->Victory()->View()->IsNextFloorShown(), c.next);
        // The floor detail the victory screen opens can be closed again.
        EXPECT_TRUE(scene->ScenePresenter()->FloorDetail()->View()->IsCloseButtonShown());
    }
}

// Started without a floor memory the scene fights floor 0: a win completes floor 0, not the
// player's current floor further up.
TEST_F(TowerSceneTest, AWinWithoutAFloorMemoryCompletesTheFloorFoughtNotTheCurrentOne) {
    // With floor 0 done beforehand the player's current floor is 1, so completing the wrong floor
    // would show as "winTower 1" and a completed floor 1.
    climbed = {0};
    TowerEars ears;
    ears.Listen();
    TowerScene* scene = Enter({{}, {}, {}});
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(WinByStrikes(*scene));
    EXPECT_EQ(ears.heard.front(), "winTower 0");
    EXPECT_TRUE(Hub().towerProgress->IsFloorCompleted(0));
    EXPECT_FALSE(Hub().towerProgress->IsFloorCompleted(1));
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(Hub().towerProgress->CurrentFloor(), nullptr);
    EXPECT_EQ(Hub().towerProgress->CurrentFloor()->FloorId, 1);
}

// The result screens' exit buttons lead to the menu; the scene's own exit must not.
TEST_F(TowerSceneTest, LeavingTheSceneWithTheVictoryShownDoesNotLoadTheMenu) {
    TowerScene* scene = Enter({{}});
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(WinByStrikes(*scene));
    // Loads a new tower straight through the hub, with no button pressed, while the victory screen
    // is still up. The two seconds of frames after it let the old scene go.
    Hub().LoadSceneAsync<TowerScene>();
    Step(120);
    EXPECT_EQ(menuLoads, 0);
}

TEST_F(TowerSceneTest, ABossFloorPlaysTheBossMusicAndAnUnknownBossIsLeftOutOfTheFight) {
    {
        TowerScene* scene = Enter({{.boss = "chief"}});
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->MusicSound(), "Music_BossFight");
        // The boss comes before the last wave's first turn, with its bar.
        for (int i = 0; i < 600 && !scene->ScenePresenter()->BossView()->IsShowingBoss(); ++i) Step(1);
        // The loop above waits at most 600 frames, 10 s, for the bar, so a boss that never comes
        // fails here instead of hanging the test.
        EXPECT_TRUE(scene->ScenePresenter()->BossView()->IsShowingBoss());
    }
    TearDown();
    SetUp();
    // Started before Enter, because the warning is logged while the floor is being loaded.
    Host::LogCapture log;
    TowerScene* scene = Enter({{.boss = "ghost"}});
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(log.Contains("Tower floor 0 names the unknown boss ghost"));
    EXPECT_EQ(scene->MusicSound(), "Music_Map");
    // The floor can still be won, so the wave spawner does not wait for a boss that was never
    // made.
    ASSERT_TRUE(WinByStrikes(*scene));
    EXPECT_TRUE(Hub().towerProgress->IsFloorCompleted(0));
}

// Floor 0 of three waves, fought by a scripted hero (it walks to the nearest goblin with the pad
// and fells it once in reach) at 1/60 s a frame, to the victory screen and its Next; what
// happened, frame by frame.
struct FloorRun {
    // One line every 30 frames with the hero's place, its target, the wave and the countdown. Two
    // runs are compared line by line, and a failed run is printed from it.
    std::vector<std::string> trace;
    std::vector<std::string> heard;
    // Both lists use the same frame count, so a wave's start can be set against the clearing of
    // the one before.
    std::vector<int> waveStarts, waveClears;  // frames
    int frames = 0;
    bool victory = false;
};

class TowerFloorRunTest : public TowerSceneTest {
protected:
    // Plays one whole floor and returns what happened. For two runs to match, each needs a fresh
    // fixture and the same seed.
    FloorRun Play(int seed) {
        FloorRun run;
        // Before Enter, because creating loot draws from the same generator; seeding later would
        // leave those draws to the earlier state.
        Host::Random::InitState(seed);
        TowerEars ears;
        ears.Listen();
        TowerScene* scene = Enter({{.waves = 3}, {}});
        if (!scene) {
            // A failed entry leaves `victory` false and puts its reason in the trace, which the
            // caller prints.
            run.trace.emplace_back("not entered");
            return run;
        }
        PlayerActor* hero = scene->LocalPlayer();
        // Holds the wave subscription until Play returns. Its callback writes into `run` by
        // reference, and being declared later, this list is destroyed first.
        std::vector<Host::EventSubscription> waves;
        // Remembers whether the stick is held, so the start and end messages are sent only when
        // that changes, while the move message goes out every frame.
        bool moving = false;
        int clearedWave = -1;
        float lastTarget = 0.f;
        // 9000 frames are 150 s, less than the 180 s countdown, so a run that stalls ends here and
        // not by a loss on time.
        for (; run.frames < 60 * 150 && !hero->IsDead(); ++run.frames) {
            // Read again each frame, as it can still be null at first. The empty list then makes
            // sure the subscription is made just once.
            Stages::TowerWaveSpawner* spawner = scene->Spawner();
            if (spawner && waves.empty())
                waves.push_back(spawner->OnStartWave.Subscribe([&run](int, bool) { run.waveStarts.push_back(run.frames); }));
            if (scene->ScenePresenter()->Victory()->IsShowing()) break;
            const float x = hero->CachedTransform().position().x;
            // Starts at the hero's own place, so with no living goblin the distance is 0 and the
            // hero stops.
            float target = x;
            Character::Actor* nearest = nullptr;
            float best = 1e9f;
            if (spawner)
                for (const auto& monster : spawner->SpawnedMonsters())
                    if (monster && !monster->IsDead() && std::abs(monster->CachedTransform().position().x - x) < best) {
                        best = std::abs(monster->CachedTransform().position().x - x);
                        target = monster->CachedTransform().position().x;
                        nearest = monster.get();
                    }
            const float dx = target - x;
            // A goblin 4 units to the right gives a stick of (1, 0), one 4 units to the left (-1,
            // 0); at 1.5 or closer the hero lets go. Blows fall only on frames divisible by 12, at
            // most five a second.
            if (std::abs(dx) > 1.5f) {
                if (!moving) Bus::Messenger::Broadcast("injststart");
                moving = true;
                Bus::Messenger::Broadcast<Host::Vector2>("injstmv", {dx > 0.f ? 1.f : -1.f, 0.f});
            } else {
                if (moving) Bus::Messenger::Broadcast("injstend");
                moving = false;
                // In reach: the script's blow fells the goblin.
                if (nearest && run.frames % 12 == 0) nearest->Health().SetCurrentHealth(0.f);
            }
            lastTarget = target;
            Host::Engine::Step(kDt);
            // The frame at whose end the spawner waits with its wave clear: the controller lets
            // the next wave go in the following frame's step.
            if (spawner && spawner->WaitForNextWave() && spawner->IsWaveClear() && clearedWave != spawner->CurrentWaveId()) {
                // Noted so that a wave that stays clear for several frames is recorded only once.
                clearedWave = spawner->CurrentWaveId();
                run.waveClears.push_back(run.frames);
            }
            if (run.frames % 30 == 0) {
                char line[96];
                // Positions are those from before the step, the wave and the countdown those from
                // after it. Without a spawner the wave and the count read -1.
                std::snprintf(line, sizeof line, "%d %.3f %.3f %d %d %.2f", run.frames, static_cast<double>(x), static_cast<double>(lastTarget),
                              spawner ? spawner->CurrentWaveId() : -1, spawner ? spawner->SpawnedCount() : -1,
                              static_cast<double>(scene->Countdown()));
                run.trace.emplace_back(line);
            }
        }
        // Asked again after the loop, which also ends when the hero dies or the frame limit is
        // reached.
        run.victory = scene->ScenePresenter()->Victory()->IsShowing();
        run.heard = ears.heard;
        return run;
    }
};

TEST_F(TowerFloorRunTest, FloorZeroIsWonWaveAfterWaveInOneRoomAndNextOpensFloorOne) {
    const FloorRun run = Play(21);
    ASSERT_TRUE(run.victory) << ::testing::PrintToString(run.trace);
    EXPECT_EQ(run.heard, (std::vector<std::string>{"winTower 0", "wintofir 0 0", "EndGame"}));
    ASSERT_EQ(run.waveStarts.size(), 3u);
    // At least two: the clearing of waves one and two is certain to be recorded, while after the
    // last wave there may be nothing for the spawner to wait for.
    ASSERT_GE(run.waveClears.size(), 2u);
    // Each next wave starts in the first frame whose step finds the last one clear.
    EXPECT_EQ(run.waveStarts[1], run.waveClears[0] + 1);
    EXPECT_EQ(run.waveStarts[2], run.waveClears[1] + 1);

    TowerScene* scene = Scene();
    EXPECT_TRUE(Hub().towerProgress->IsFloorCompleted(0));
    // One grant, one save and one popup, although the screen is showing and the scene has gone on
    // stepping.
    ASSERT_EQ(gems->granted.size(), 1u);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(interstitials, (std::vector<std::string>{"TowerVictory"}));
    auto* victory = scene->ScenePresenter()->Victory();
    EXPECT_EQ(victory->View()->battleTimeText->text(), Stages::TowerVictoryPresenter::BattleTimeText(scene->Countdown()));
    ASSERT_TRUE(victory->View()->IsNextFloorShown());
    Click(victory->View()->nextFloorButton);
    Stages::FloorDetailPresenter* detail = scene->ScenePresenter()->FloorDetail();
    EXPECT_TRUE(detail->IsShowing());
    // The id counts from 0 and the title from 1, so floor id 1 reads "Floor 2".
    EXPECT_EQ(detail->FloorId(), 1);
    EXPECT_EQ(detail->View()->Title(), "Floor 2");
    EXPECT_TRUE(detail->View()->IsFightButtonShown());
    EXPECT_FALSE(detail->View()->IsStatusTextShown());
    // Showing the screen again grants nothing more.
    victory->Hide();
    victory->Show();
    EXPECT_EQ(gems->granted.size(), 1u);

    // Fight hands floor 1 and its reward (the preview's) to a new tower scene.
    const std::shared_ptr<ILoot> preview = detail->GetLoot(*Hub().TowerDatabase->Floors()[1]);
    // The preview was taken just before this click. The creator draws a new amount for each reward
    // it makes, so equal amounts below show that the previewed reward was passed on, not drawn
    // again.
    Click(detail->View()->fightButton);
    const auto memory = Hub().GetShortTermMemory()->RetrieveMemory<Stages::TowerFloorMemory>();
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->TowerFloorData->FloorId, 1);
    EXPECT_EQ(memory->Reward->Amount(), preview->Amount());
    // Waits until the old scene is gone. StepUntilEntered alone would return at once, because the
    // old tower still counts as entered. The old pointer is only compared here, not read.
    for (int i = 0; i < 200 && Scene() == scene; ++i) Host::Engine::Step(0.25f);
    TowerScene* next = StepUntilEntered();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->FloorData()->FloorId, 1);
    EXPECT_EQ(next->ScenePresenter()->TowerProgress()->View()->FloorText(), "Floor 2");

    TearDown();
    SetUp();
    const FloorRun again = Play(21);
    // Same seed, same fight: the whole trace must match, which fails as soon as anything in the
    // floor depends on something other than the seed and the fixed step.
    EXPECT_EQ(again.trace, run.trace);
    EXPECT_EQ(again.frames, run.frames);
    EXPECT_EQ(again.heard, run.heard);
    EXPECT_EQ(again.waveStarts, run.waveStarts);
}

TEST(TowerVictoryTime, WholeMinutesAndSeconds) {
    // Fractions are cut, not rounded: 125.7 s is 2 minutes and 5.7 s, shown as 5, and 59.99 s
    // stays below the minute. At 180 s the seconds are still written, as 0.
    EXPECT_EQ(Stages::TowerVictoryPresenter::BattleTimeText(125.7f), "2m 5s");
    EXPECT_EQ(Stages::TowerVictoryPresenter::BattleTimeText(59.99f), "0m 59s");
    EXPECT_EQ(Stages::TowerVictoryPresenter::BattleTimeText(180.f), "3m 0s");
}

}  // namespace TowerSceneTesting
