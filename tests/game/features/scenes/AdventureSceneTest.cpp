// An adventure stage headless through the scene manager: a greatsword hero on a map of three
// rooms fights two waves of goblins. Between the waves the heroes walk right; the next room opens
// only once every living hero stands past its trigger. The stage ends in a win with its stars, its
// events and the pull of the drops, or in a defeat that a revive takes back once.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/scenes/AssetPreloader.h"
#include "framework/scenes/PreloadableTree.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/core/DeviceInfo.h"
#include "game/core/MapSelectionMemory.h"
#include "game/core/ServiceLocator.h"
#include "game/core/stats/StatKey.h"
#include "game/battle/bots/AIBehaviorDatabase.h"
#include "game/data/rows/MonsterRows.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/DropObjects.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/scenes/AdventureScene.h"
#include "game/features/scenes/AdventureVictoryScreen.h"
#include "game/features/scenes/BattleLootScreens.h"
#include "game/features/scenes/MapRooms.h"
#include "game/features/scenes/events/GraveActor.h"
#include "game/features/scenes/events/GraveResurrectionEvent.h"
#include "game/features/scenes/events/StageEventSetUp.h"
#include "game/features/scenes/events/StageEvents.h"
#include "tests/support/BareHub.h"
#include "host/app/Application.h"
#include "host/assets/Assets.h"
#include "host/audio/Audio.h"
#include "host/behaviour/BehaviourTree.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/prefs/Preferences.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/time/Time.h"
#include "tests/framework/scenes/SceneFixture.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/monsters/MonsterKit.h"
#include "tests/game/features/scenes/AdventureStageKit.h"
#include "tests/game/features/scenes/BattleSceneKit.h"
#include "tests/game/features/scenes/QuietSceneHooks.h"

namespace AdventureSceneTesting {

namespace SM = Tallowpine::SceneManagement;
namespace Bus = Tallowpine::EventSystem;
using namespace Framework;
using Character::PlayerActor;

using AdventureHub = AdventureStageKit::Hub;
using AdventureScene = AdventureStageKit::Scene;

// What the bus carries out of the stage, in order (permanent listeners: the scene loads drop the others).
struct StageEars {
    // All listeners append to this one list, so tests can compare the order across different
    // events and not only their number.
    std::vector<std::string> heard;
    // Holds the subscriptions for the lifetime of the object; tests keep the object alive until
    // they have read the list.
    std::vector<Bus::Subscription> subscriptions;
    // Has to run before the stage is entered, otherwise the start event could pass unheard. Events
    // with arguments are written out as text, for example "cadstage 0 0 0" or "winad
    // Normal_M0_S0", so one list of strings can hold them all.
    void Listen() {
        subscriptions.emplace_back("cadstage", Host::Callback<int, int, int>::Lambda(this, 1, [this](int d, int m, int s) {
                                       heard.push_back("cadstage " + std::to_string(d) + " " + std::to_string(m) + " " + std::to_string(s));
                                   }), true);
        subscriptions.emplace_back("winad", Host::Callback<int, const AdventureLevelData*, float>::Lambda(
                                                this, 2, [this](int, const AdventureLevelData* row, float) { heard.push_back("winad " + row->Id); }), true);
        subscriptions.emplace_back("losead", Host::Callback<int, const AdventureLevelData*, float>::Lambda(
                                                 this, 3, [this](int, const AdventureLevelData* row, float) { heard.push_back("losead " + row->Id); }), true);
        // Three subscriptions exist when this loop starts, so the listener numbers become 13, 14
        // and 15 and do not collide with 1, 2 and 3 above.
        for (const char* name : {"startAdStage", "EndGame", "EndAdventureGame"})
            subscriptions.emplace_back(name, Host::Callback<>::Lambda(this, 10 + static_cast<int>(subscriptions.size()),
                                                                        [this, name] { heard.emplace_back(name); }), true);
    }
};

// Supplies a complete stage without built-in tables: templates, scene table, hub and monster rows
// are made here. Several tests call TearDown and SetUp by hand to get a second clean world, so
// both must work more than once per test.
class AdventureSceneTest : public SceneTesting::SceneFixture {
protected:
    // One frame at 60 per second; the frame limits in the tests convert to time with it, so 180
    // steps are three seconds.
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        SceneFixture::SetUp();
        // Setting BATTLE_LOG in the environment prints the battle's debug output; without it, only
        // exceptions reach the console.
        Host::Log::SetConsoleLevel(std::getenv("BATTLE_LOG") ? Host::LogLevel::Debug : Host::LogLevel::Exception);
        Host::Files::SetDataRoot(HeroStateKit::DataDir());
        Host::Assets::Reset();  // the bots' trees are read from the data folder
        Host::Skeleton::SkeletonDataCache::SetFolder(HeroStateKit::DataDir() / "skeletons");
        // Kept in the fixture because the monster factory and a booster database are handed this
        // object by reference, so it has to last while they are in use.
        affixes = std::make_unique<Items::AffixFactory>();
        affixes->AddAffixCreator(std::make_shared<Items::StatAffixCreator>());
        // A fixed seed makes the random draws of a stage repeat from run to run.
        Host::Random::InitState(44);
        // The lambda reads hubDatabase when the scene asks for its factory, not now. The pointer
        // therefore has to be set before the stage loads, which Enter does.
        sceneHooks.makeMonsterFactory = [this](const Stages::AdventureSceneServices&) {
            return std::shared_ptr<AI::IMonsterFactory>(std::make_shared<Monsters::MonsterFactory>(*hubDatabase, *affixes));
        };
        // Three bodies are registered: a plain hero for tests that steer it themselves, a bot hero
        // for auto-fight, and an ally that is an NpcPlayerActor.
        Host::TemplateRegistry::Register("test/AdventureHero", [](Host::GameObject& go) { BattleSceneKit::MakeHeroBody(go); });
        Host::TemplateRegistry::Register("test/AdventureBotHero", &AdventureStageKit::MakeBotHero<>);
        Host::TemplateRegistry::Register("test/AdventureAlly", &AdventureStageKit::MakeBotHero<Character::NpcPlayerActor>);
        // The low-end variant is registered for map 1 only, the map on which the device test
        // enters its stage.
        for (const char* map : {"Map_0", "Map_1", "Map_LowEnd_1"})
            Host::TemplateRegistry::Register(map, [](Host::GameObject& go) { go.AddComponent<Stages::MapRooms>(); });
        const auto loading = Host::TemplateRegistry::Get("Loading");
        const auto transition = Host::TemplateRegistry::Get("Transition");
        // The hub finds a scene by the type listed here, so each entry's name must equal the one
        // registered with the loader below.
        table = {std::make_shared<SM::SceneData>("AdventureStart", typeid(SceneTesting::StartController), loading, transition, transition),
                 std::make_shared<SM::SceneData>("Adventure", typeid(AdventureScene), loading, transition, transition)};
        // Runs at every load of the start scene and creates the hub there, with the scene table
        // already filled in.
        Host::SceneLoader::Register("AdventureStart", [this](Host::Scene& scene) {
            SceneTesting::BuildControllerScene<SceneTesting::StartController>(scene, "AdventureStart");
            auto& hub = Host::GameObject::Create("Hub", scene).AddComponent<AdventureHub>();
            hub._startingScene = typeid(SceneTesting::StartController);
            hub._sceneData = table;
        });
        // Template name and hooks are read when the scene is built, so a test may change
        // heroTemplate or sceneHooks at any point before Enter.
        Host::SceneLoader::Register("Adventure", [this](Host::Scene& scene) {
            AdventureStageKit::BuildScene(scene, heroTemplate, sceneHooks)._allyTemplate =
                Host::TemplateRegistry::Get("test/AdventureAlly");
        });
    }
    // Undoes process-wide state a stage may leave behind: the stored auto-play choice and the
    // slowed time scale, which falls to 0.3 at a win. The base fixture is torn down last.
    void TearDown() override {
        Host::Preferences::DeleteKey(Controls::PadEvents::AutoPlayKey);
        Host::Time::setTimeScale(1.f);
        Host::Log::Reset();
        SceneFixture::TearDown();
    }

    // The default damage of 40 is what the map modifier test builds on when it expects 45.
    static PlayerGameplayData Loadout(float hp = 500.f, float damage = 40.f) { return AdventureStageKit::Loadout(hp, damage); }

    // Wave 1: two goblins; wave 2: one goblin and, when asked, the boss.
    static std::shared_ptr<AdventureLevelData> Stage(int mapId, std::string boss = "") {
        // The id follows the map, so map 0 gives "Normal_M0_S0", the name the event lists expect.
        // The total of 3 is the sum of both waves' goblins.
        auto row = std::make_shared<AdventureLevelData>();
        row->Id = "Normal_M" + std::to_string(mapId) + "_S0";
        row->MapId = mapId;
        row->MonsterLevel = 1;
        row->MaxAtOnce = 3;
        row->TotalMonsterNumber = 3;
        row->MonsterIds = {"goblin"};
        row->BossId = std::move(boss);
        row->MonsterWave1 = {{"goblin", 2}};
        row->Wave1 = {{2.f, 0.f}};
        row->MonsterWave2 = {{"goblin", 1}};
        row->Wave2 = {{1.f, 0.f}};
        // These flags stand beside the wave lists and have to agree with them; the one-wave test
        // clears both the flag and the lists.
        row->HasWave1 = row->HasWave2 = true;
        return row;
    }

    // Loads the stage and steps until it is entered; nullptr when it never is. `setUp` completes
    // the hub before the load.
    std::shared_ptr<AdventureLevelData> enteredRow;
    // The order inside is binding: the start scene creates the hub, the hub is filled, the
    // memories are stored, and only then does the stage load and read them. Callers must check the
    // result, because a stage that is never entered gives nullptr.
    AdventureScene* Enter(std::shared_ptr<AdventureLevelData> row, bool lowEnd = false,
                          std::function<void(AdventureHub&)> setUp = nullptr, PlayerGameplayData loadout = Loadout()) {
        // The service locator sits on an object that survives scene loads, so it is still there
        // when the stage replaces the start scene.
        Host::GameObject& services = Host::GameObject::Create("Services");
        services.AddComponent<ServiceLocator>();
        Host::DontDestroyOnLoad(services);
        Host::SceneLoader::LoadScene("AdventureStart");
        // The cast holds because the start scene registered in SetUp creates an AdventureHub as
        // its scene manager.
        auto& hub = *static_cast<AdventureHub*>(SM::BaseSceneManager::Instance());
        AdventureStageKit::AddGreatSwordMastery(hub);
        auto goblin = MonsterKit::Row("goblin", 60.f, 1.1f);
        goblin->PrefabPath = "monsters/MeleeGoblin";
        // The boss row differs from the goblin in health, tags and name but uses the same prefab,
        // so no second monster template is needed.
        auto chief = MonsterKit::Row("chief", 200.f, 1.1f, {"Monster", "Boss"});
        chief->PrefabPath = "monsters/MeleeGoblin";
        chief->NameKey = "GoblinChief";
        hub.MonsterDatabase = std::make_shared<Monsters::MonsterDatabase>(std::vector{goblin, chief},
                                                                          std::vector<std::shared_ptr<MonsterAffixData>>{},
                                                                          MonsterKit::ExperienceRows(5));
        // Borrowed from the hub for the monster factory. A setUp callback that replaces the hub's
        // database has to update this pointer as well, as Play does.
        hubDatabase = hub.MonsterDatabase.get();
        if (lowEnd) {
            // Copies the current settings and changes the memory alone, so everything else about
            // the device stays as configured. This happens before DeviceInfo is created below.
            Host::ApplicationSettings settings = Host::Application::Settings();
            settings.systemMemoryMb = 1024;
            Host::Application::Configure(settings);
        }
        hub.DeviceInfo = std::make_shared<Framework::DeviceInfo>();
        // Runs after the defaults, so a test can replace any of them, and before the load, so the
        // stage sees the result.
        if (setUp) setUp(hub);
        hub.GetShortTermMemory()->Remember(std::make_shared<Stages::LocalPlayerMemory>(std::move(loadout)));
        auto selection = std::make_shared<Stages::MapSelectionMemory>();
        enteredRow = std::move(row);  // the memory knows the row weakly, as the map database's
        selection->LevelData = enteredRow;
        hub.GetShortTermMemory()->Remember(selection);
        hub.LoadSceneAsync<AdventureScene>();
        // Up to 200 steps of a quarter second allow 50 seconds of engine time for loading and
        // transitions; the loop ends as soon as the stage reports that it is entered.
        for (int i = 0; i < 200 && !(Scene() && Scene()->IsEnter()); ++i) Host::Engine::Step(0.25f);
        AdventureScene* scene = Scene();
        return scene && scene->IsEnter() ? scene : nullptr;
    }

    // Searches anew at each call, because loads create and destroy the scene object. The result is
    // null while another scene is active.
    static AdventureScene* Scene() { return Host::FindObjectOfType<AdventureScene>(); }

    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) Host::Engine::Step(kDt);
    }
    // Steps until the wave's monsters are out, then strikes each down; returns false on a time-out.
    static bool ClearWave(AdventureScene& scene, int expected) {
        Stages::AdventureSpawner* spawner = scene.StageSpawner();
        // Waits up to 600 frames, ten seconds, for the expected number to be out together. Fewer
        // count as a failure, so a wave that is only partly out is not struck down early.
        for (int i = 0; i < 600 && spawner->SpawnedCount() < expected; ++i) Step(1);
        if (spawner->SpawnedCount() < expected) return false;
        // Entries can be empty, hence the check. Setting health to zero leaves the dying itself to
        // the monster, which is why the next loop has to wait.
        for (const auto& monster : spawner->SpawnedMonsters())
            if (monster) monster->Health().SetCurrentHealth(0.f);
        // The count drops only as the deaths are processed, for which 120 frames, two seconds, are
        // allowed.
        for (int i = 0; i < 120 && spawner->SpawnedCount() > 0; ++i) Step(1);
        return spawner->SpawnedCount() == 0;
    }
    // Moves the hero at once, without walking, and puts it on the ground line at y = 0.
    static void PlaceAt(PlayerActor& hero, float x) { hero.transform().SetPosition({x, 0.f, 0.f}); }

    // Starts from hooks that stay quiet; a test replaces the single ones it wants to observe
    // before it enters the stage.
    Stages::AdventureSceneHooks sceneHooks = SceneTesting::QuietAdventureHooks();
    std::string heroTemplate = "test/AdventureHero";
    // Not owned: the hub holds the database, so the pointer is meaningful only while that hub
    // exists.
    Monsters::MonsterDatabase* hubDatabase = nullptr;
    std::unique_ptr<Items::AffixFactory> affixes;
};

// One star is the base, and both limits are inclusive: 0.6 health at 120 seconds gives 3, while
// 0.59 at 120.1 seconds misses both and gives 1. The last two cases earn one extra star each, one
// by health and one by time.
TEST(AdventureStars, HealthAndTimeEachAddAStar) {
    struct Case {
        float health, seconds;
        int stars;
    };
    for (const Case& c : {Case{0.6f, 120.f, 3}, Case{0.59f, 120.1f, 1}, Case{1.f, 200.f, 2}, Case{0.1f, 30.f, 2}})
        EXPECT_EQ(Stages::AdventureStage::StarsFor(c.health, c.seconds), c.stars) << c.health << " " << c.seconds;
}

// Two choices in one entry: the boss id selects the music and requests the boss template, and 1024
// MB of memory selects the light variant of map 1.
TEST_F(AdventureSceneTest, AStageWithABossPlaysTheBossMusicAndALowEndDeviceItsLightMap) {
    AdventureScene* scene = Enter(Stage(1, "chief"), true);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->MusicSound(), "Music_BossFight");
    EXPECT_NE(scene->RequestedTemplate("boss"), nullptr);
    EXPECT_EQ(scene->MapAssetPath(), "Map_LowEnd_1");
}

// Follows one stage from entry to win and checks at each step which bounds apply. The map's bound,
// the hero's movement bound and the camera limits change at different moments, and the test keeps
// the three apart.
TEST_F(AdventureSceneTest, RoomByRoomTheLivingHeroesOpenTheNextRoomAndTheWinCountsStars) {
    StageEars ears;
    ears.Listen();
    AdventureScene* scene = Enter(Stage(0));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->MusicSound(), "Music_Map");
    EXPECT_EQ(scene->RequestedTemplate("boss"), nullptr);
    EXPECT_EQ(scene->MapAssetPath(), "Map_0");
    PlayerActor* hero = scene->LocalPlayer();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(scene->MapBound(), Host::Bound2D(0.f, 20.f, 0.f, 10.f));
    EXPECT_EQ(hero->MovementEngine().MovementBound(), Host::Bound2D(0.f, 20.f, 0.f, 10.f));
    EXPECT_EQ(scene->NumberOfWaves(), 2);
    Stages::BoosterBuffPresenter* strip = scene->ScenePresenter()->BoosterStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->IsShowing());
    auto* limits = Host::FindObjectOfType<Host::CameraKit::CameraNumericBoundaries2D>();
    ASSERT_NE(limits, nullptr);
    // In a closed room the camera may see half a unit past each side, so a room from 0 to 20 gives
    // limits of -0.5 and 20.5.
    EXPECT_FLOAT_EQ(limits->leftBoundary, -0.5f);
    EXPECT_FLOAT_EQ(limits->rightBoundary, 20.5f);

    // An ally hero joins the stage's heroes as the grave's ally does.
    Host::GameObject* allyTemplate = scene->_playerTemplate.get();
    ASSERT_NE(allyTemplate, nullptr);
    auto* ally = Tallowpine::Pooling::PoolFactory::Spawn<PlayerActor>(*allyTemplate, {5.f, 0.f, 0.f}, Host::Rotation::identity()).get();
    ASSERT_NE(ally, nullptr);
    // The set-up call is what enlists the actor: afterwards the stage counts two heroes, and both
    // matter when the next room is to open.
    scene->SetupPlayerActor(*ally, "local", scene->LocalPlayerData(), scene->TeamManager()->GetTeamModel(0));
    ASSERT_EQ(scene->PlayerActors().size(), 2u);

    ASSERT_TRUE(ClearWave(*scene, 2));
    Step(2);
    EXPECT_TRUE(scene->IsEnteringWave());
    // The stage's bound already names the second room, although the heroes are still in the first.
    EXPECT_EQ(scene->MapBound(), Host::Bound2D(20.f, 40.f, 0.f, 10.f));
    // The trigger lies two units inside the new room, which begins at 20.
    EXPECT_FLOAT_EQ(scene->TriggerNextRoomX(), 22.f);
    // While the heroes walk, the movement bound joins both rooms, 0 to 40; with the new room's
    // bound alone they would be cut off from where they stand.
    EXPECT_EQ(hero->MovementEngine().MovementBound(), Host::Bound2D(0.f, 40.f, 0.f, 10.f));
    EXPECT_FLOAT_EQ(limits->leftBoundary, 0.f);  // the camera spans both rooms
    EXPECT_FLOAT_EQ(limits->rightBoundary, 40.f);

    PlaceAt(*ally, 30.f);
    PlaceAt(*hero, 22.f);  // exactly at the trigger: not past it
    // A few frames let the stage look at the new positions; the check is made while stepping, not
    // when a hero is moved.
    Step(3);
    EXPECT_TRUE(scene->IsEnteringWave());
    PlaceAt(*hero, 23.f);
    PlaceAt(*ally, 10.f);  // a living ally behind holds the room
    Step(3);
    EXPECT_TRUE(scene->IsEnteringWave());
    ally->SetIsDead(true);  // a dead one does not
    Step(2);
    EXPECT_FALSE(scene->IsEnteringWave());
    // Opening the room closes the way back: the left edge moves from 0 to 20 for the hero.
    EXPECT_FLOAT_EQ(hero->MovementEngine().MovementBound().XLow, 20.f);
    EXPECT_FLOAT_EQ(hero->MovementEngine().MovementBound().XHigh, 40.f);
    // Half a second for the camera, whose limits follow later than the hero's and end at the
    // room's edges plus the half-unit margin.
    Step(30);  // the room transition ends
    EXPECT_FLOAT_EQ(limits->leftBoundary, 19.5f);
    EXPECT_FLOAT_EQ(limits->rightBoundary, 40.5f);

    // The second wave has a single goblin, since the stage was made without a boss.
    ASSERT_TRUE(ClearWave(*scene, 1));
    Step(2);
    EXPECT_FALSE(scene->IsEnteringWave());  // the last wave: no prompt, no bounds moved
    EXPECT_EQ(scene->MapBound(), Host::Bound2D(20.f, 40.f, 0.f, 10.f));
    EXPECT_TRUE(scene->EndGame());
    // The win slows time until the drops have been pulled in. Leaving the scale at 0.3 would slow
    // everything after it, so its return to 1 is checked below.
    EXPECT_FLOAT_EQ(Host::Time::timeScale(), 0.3f);
    // The pull needs its own time after the win, so up to 400 frames are allowed and success is
    // asserted separately.
    for (int i = 0; i < 400 && !scene->LootPullDone(); ++i) Step(1);
    EXPECT_TRUE(scene->LootPullDone());
    EXPECT_FLOAT_EQ(Host::Time::timeScale(), 1.f);
    // Both star conditions of StarsFor hold here: the hero kept at least 0.6 of its health and the
    // stage took no more than 120 seconds.
    EXPECT_EQ(scene->Stars(), 3);
    // The drops were pulled by the hero's own magnet; the HUD, booster strip included, is off.
    const auto* magnet = hero->gameObject().GetComponentInChildren<Items::LootMagnetPlayer>();
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(magnet->hero.get(), hero);
    EXPECT_FALSE(strip->IsShowing());
    // The whole sequence is compared, so an event sent twice or in another order fails the test as
    // well.
    const std::vector<std::string> expected{"startAdStage", "cadstage 0 0 0", "winad Normal_M0_S0", "EndGame", "EndAdventureGame"};
    EXPECT_EQ(ears.heard, expected);
}

// Covers the revive from the stage's side. The stage must leave its ended state, guard the hero
// for a limited time and still be able to end again.
TEST_F(AdventureSceneTest, ARevivedHeroFightsOnAtFullHealthGuardedForThreeSecondsAndCanFallAgain) {
    StageEars ears;
    ears.Listen();
    AdventureScene* scene = Enter(Stage(0));
    ASSERT_NE(scene, nullptr);
    PlayerActor* hero = scene->LocalPlayer();
    ASSERT_NE(hero, nullptr);
    Step(5);
    hero->Health().SetCurrentHealth(0.f);
    // The defeat is noticed while stepping, so up to one second is allowed for it.
    for (int i = 0; i < 60 && !scene->EndGame(); ++i) Step(1);
    ASSERT_TRUE(scene->EndGame());
    EXPECT_TRUE(hero->IsDead());
    // Taken as a baseline, since the loadout may already hold some reduction; the fallback of -1
    // would show a hero without the stat.
    const float reduction = hero->Stats().GetValue(Attributes::StatKeys::DmgReduction, -1.f);

    // Sends the event the defeat screen sends, with the same value of 100. The checks right after
    // it take no step, so the revive has to be complete when the broadcast returns.
    Bus::Messenger::Broadcast<float>("resurrectAd", 100.f);
    EXPECT_FALSE(scene->EndGame());
    EXPECT_FALSE(hero->IsDead());
    EXPECT_FLOAT_EQ(hero->Health().CurrentHealth(), hero->Health().MaxHealth());
    // The guard is a plain bonus of 10 on damage reduction, added to whatever the hero had before.
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Attributes::StatKeys::DmgReduction, -1.f), reduction + 10.f);
    // That is 185 frames, five more than three seconds, so the guard must have ended, and ended
    // without touching the baseline.
    Step(60 * 3 + 5);
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Attributes::StatKeys::DmgReduction, -1.f), reduction);

    hero->Health().SetCurrentHealth(0.f);
    for (int i = 0; i < 60 && !scene->EndGame(); ++i) Step(1);
    EXPECT_TRUE(scene->EndGame());
    // A revive does not count as a new start: the start event appears once, while the three events
    // of a defeat appear for each fall.
    const std::vector<std::string> expected{"startAdStage", "losead Normal_M0_S0", "EndGame", "EndAdventureGame",
                                            "losead Normal_M0_S0", "EndGame", "EndAdventureGame"};
    EXPECT_EQ(ears.heard, expected);
}

// The first call creates the ally and the second must reuse it. Creating another would leave two
// allies in the scene and three heroes in the stage's list.
TEST_F(AdventureSceneTest, TheGravesAllyIsSpawnedOnceAndRaisedAgainBesideTheHero) {
    AdventureScene* scene = Enter(Stage(0));
    ASSERT_NE(scene, nullptr);
    PlayerActor* hero = scene->LocalPlayer();
    ASSERT_NE(hero, nullptr);
    PlaceAt(*hero, 4.f);
    // The task is started without waiting for its end, so a few frames have to pass before the
    // ally can be looked up.
    scene->CreateNpcPlayer(scene->LocalPlayerData()).Forget();
    Step(3);
    Character::NpcPlayerActor* ally = scene->Ally();
    ASSERT_NE(ally, nullptr);
    // The ally appears three units to the right of the hero: 4 gives 7 here, and 10 gives 13 in
    // the second round.
    EXPECT_FLOAT_EQ(ally->CachedTransform().position().x, 7.f);
    EXPECT_TRUE(ally->EnableAI());
    // The ally has to share the hero's limits, or it could leave the room the hero is kept in.
    EXPECT_EQ(ally->MovementEngine().MovementBound(), hero->MovementEngine().MovementBound());
    EXPECT_EQ(scene->PlayerActors().size(), 2u);

    // The ally must be properly dead before the second call, so half a second passes between the
    // two.
    ally->Health().SetCurrentHealth(0.f);
    Step(30);
    PlaceAt(*hero, 10.f);
    scene->CreateNpcPlayer(scene->LocalPlayerData()).Forget();
    Step(3);
    EXPECT_EQ(scene->Ally(), ally);
    EXPECT_EQ(Host::FindObjectsOfType<Character::NpcPlayerActor>().size(), 1u);
    EXPECT_FALSE(ally->IsDead());
    EXPECT_FLOAT_EQ(ally->Health().CurrentHealth(), ally->Health().MaxHealth());
    EXPECT_FLOAT_EQ(ally->CachedTransform().position().x, 13.f);
    // Still two: raising the ally again must not enlist it a second time.
    EXPECT_EQ(scene->PlayerActors().size(), 2u);
}

// The row's events are built at enter and started a second after it, ahead of the first wave: a
// mini-elite drawn for wave 0 of a one-wave stage joins it. An id this scene has no creator for
// ("MiniElite" is the tower's) becomes the null event.
TEST_F(AdventureSceneTest, TheRowsEventsStartAheadOfTheFirstWaveAndHearTheSpawner) {
    // Cuts the shared stage to a single wave by clearing the flag, both wave lists and the total
    // together, so the row stays consistent.
    auto row = Stage(0);
    row->HasWave2 = false;
    row->MonsterWave2.clear();
    row->Wave2.clear();
    row->TotalMonsterNumber = 2;
    // The events are given as text in the sheet's own format and go through the same parser, so
    // reading them is covered too.
    row->SetEvents(Data::List<Data::StageEventParams>(
        Data::RSDConverterStagehostAOT::ParseStageEventParamsArray("(MiniEliteRandWave;1;Rare;Monster),(MiniElite;1;0;0;Magic;Monster)")));
    AdventureScene* scene = Enter(row);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->StageEvents(), nullptr);
    const auto& events = scene->StageEvents()->StageEvents();
    ASSERT_EQ(events.size(), 2u);
    // The null event keeps its place in the list, so the event at an index still belongs to the
    // row's entry at that index.
    EXPECT_EQ(events[1], Stages::NullStageEvent::Instance());
    // At entry the event is built but not started; it changes to Executing only once the stage has
    // begun.
    EXPECT_EQ(events[0]->EventState(), Stages::StageEventState::Ready);
    const AI::NpcActor* elite = nullptr;
    // Looks after each frame for up to three seconds. The elite is recognised by its rarity,
    // because all the monsters here share one list.
    for (int i = 0; i < 180 && !elite; ++i) {
        Step(1);
        for (const auto& monster : scene->StageSpawner()->SpawnedMonsters())
            if (const auto* npc = dynamic_cast<const AI::NpcActor*>(monster.get()); npc && npc->MonsterRarity() == MonsterRarity::Rare)
                elite = npc;
    }
    ASSERT_NE(elite, nullptr);
    // The level is the stage's 1 plus the numeric value of the rarity, so a rare monster stands
    // above the goblins around it.
    EXPECT_EQ(elite->MonsterLevel(), 1 + static_cast<int>(MonsterRarity::Rare));
    EXPECT_EQ(events[0]->EventState(), Stages::StageEventState::Executing);
    // Two goblins and the elite make three. Waiting for only two could strike the wave before the
    // elite has joined.
    ASSERT_TRUE(ClearWave(*scene, 3));
    Step(2);
    EXPECT_TRUE(scene->EndGame());
    EXPECT_EQ(events[0]->EventState(), Stages::StageEventState::Completed);  // its wave has ended
}

// An "AutoFight" booster asks for the hero's trees with the assets and, at the stage start, hands
// the hero to its bot; the booster is spent once. Without it, and without the VIP right, no tree
// is asked for and the pad keeps the hero.
TEST_F(AdventureSceneTest, AnAutoFightBoosterBringsTheHerosTreesAndGivesTheHeroToItsBot) {
    heroTemplate = "test/AdventureBotHero";
    // Builds one behaviour row, so the table below reads as id, weapon, kind and path.
    const auto treeRow = [](std::string id, Data::ItemType weapon, BehaviorType type, std::string path) {
        auto r = std::make_shared<AIBehaviorData>();
        r->Id = std::move(id);
        r->ItemType = weapon;
        r->BehaviorType = type;
        r->BehaviorPath = std::move(path);
        return r;
    };
    const std::vector<std::shared_ptr<AIBehaviorData>> rows{
        treeRow("-1", Data::ItemType::Helm, BehaviorType::None, "AI/Empty"),
        treeRow("gsBase", Data::ItemType::GreatSword, BehaviorType::BaseBehavior, "AI/GreatSword/Base"),
        treeRow("gsAttack", Data::ItemType::GreatSword, BehaviorType::BasicAttack, "AI/GreatSword/BasicAttack")};
    // The second pass is the counter-proof: same stage and same stock, but the booster was not
    // taken in, so each expectation must turn around.
    for (const bool booster : {true, false}) {
        const auto boosters = std::make_shared<Items::BoosterDatabase>();
        BoosterRuntime& autoFight = boosters->Add(BoosterId::AutoFight);
        // Starting with two shows that exactly one is spent; a stock of one could not tell
        // spending once from emptying the stock.
        autoFight.SetAmount(2);
        // Capturing by reference is fine here, because Enter calls the function before it returns
        // and does not keep it.
        AdventureScene* scene = Enter(Stage(0), false, [&](AdventureHub& hub) {
            hub.AIBehaviorDatabase = std::make_shared<Monsters::AIBehaviorDatabase>(rows);
            hub.BoosterDatabase = boosters;
            if (booster)
                hub.GetShortTermMemory()->Remember(
                    std::make_shared<UseBoosterMemory>(std::vector<std::string>{BoosterId::AutoFight}));
        });
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->FreeAutoFight(), booster);
        auto* preloader = SM::BaseSceneManager::Instance()->Preloader();
        // The three row paths and "AI/Main", which no row names, are requested together or not at
        // all.
        for (const char* path : {"AI/Main", "AI/Empty", "AI/GreatSword/Base", "AI/GreatSword/BasicAttack"})
            EXPECT_EQ(preloader->HasRequest<Host::BehaviourTrees::TreeAsset>(path), booster) << path;
        PlayerActor* hero = scene->LocalPlayer();
        ASSERT_NE(hero, nullptr);
        auto* tree = hero->GetComponent<Character::BehaviourTreeInput>();
        // Seventy frames are a little over a second, enough to pass the start of the stage, when
        // the hero is handed over.
        Step(70);  // past the stage start
        EXPECT_EQ(hero->EnableAI(), booster);
        EXPECT_EQ(tree->Active(), booster);
        // An active bot also needs a tree to run, so the external behaviour is checked beside the
        // active flag.
        EXPECT_EQ(tree->BehaviorTree()->ExternalBehavior() != nullptr, booster);
        EXPECT_EQ(autoFight.Amount(), booster ? 1 : 2);
        auto* hub = static_cast<AdventureHub*>(SM::BaseSceneManager::Instance());
        // Leaves the stage through the manager before the teardown, so the scene ends in the
        // ordinary way and not by the engine's reset.
        hub->LoadSceneAsync<SceneTesting::StartController>();
        for (int i = 0; i < 100 && Scene(); ++i) Host::Engine::Step(0.25f);
        TearDown();
        SetUp();
        heroTemplate = "test/AdventureBotHero";
    }
}

// A booster taken in is spent and its affix put on the hero; a gold booster's find multiplier then
// scales the stage's gold pick-ups, and gems stay as they drop.
TEST_F(AdventureSceneTest, AGoldBoosterIsSpentAndScalesTheStagesGoldPickUps) {
    // The booster's affix is a stat modifier on GoldFindMul of kind PercentAdd with 0.5, which
    // turns a base of 1 into 1.5.
    auto row = std::make_shared<BoosterData>();
    row->Id = "Gold";
    row->Capacity = 5;
    row->AffixParams = {"Stat", "GoldFindMul", "PercentAdd", "0.5", "0.5"};
    const auto boosters =
        std::make_shared<Items::BoosterDatabase>(std::vector<std::shared_ptr<BoosterData>>{row}, *affixes);
    BoosterRuntime* gold = nullptr;
    ASSERT_TRUE(boosters->TryGetBoosterInstance("Gold", gold));
    // A stock of one lets the test see the spending as a drop to 0.
    gold->SetAmount(1);
    PlayerGameplayData loadout = Loadout();
    // Gives the hero the gold multiplier with a base of 1, so the 0.5 has something to scale.
    std::static_pointer_cast<Attributes::StatGroup>(loadout.Stats)->AddStat(Attributes::StatKeys::GoldFindMul, 1.f, 0.f, 1e9f);
    AdventureScene* scene = Enter(
        Stage(0), false,
        [&](AdventureHub& hub) {
            hub.BoosterDatabase = boosters;
            hub.GetShortTermMemory()->Remember(
                std::make_shared<UseBoosterMemory>(std::vector<std::string>{"Gold"}));
        },
        loadout);
    ASSERT_NE(scene, nullptr);
    PlayerActor* hero = scene->LocalPlayer();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(gold->Amount(), 0);
    // One modifier and not more: the affix must be put on the hero once for the booster that was
    // taken in.
    EXPECT_EQ(hero->Stats().GetModifiers(Attributes::StatKeys::GoldFindMul).size(), 1u);
    auto bag = hero->LootBag();
    ASSERT_NE(bag, nullptr);
    // Ten gold become 15 through the multiplier of 1.5, while the same ten gems stay 10, so the
    // scaling depends on the currency.
    bag->PickupCurrency(Data::CurrencyType::Gold, 10.f);
    bag->PickupCurrency(Data::CurrencyType::Gem, 10.f);
    EXPECT_FLOAT_EQ(bag->GetCurrency(Data::CurrencyType::Gold), 15.f);
    EXPECT_FLOAT_EQ(bag->GetCurrency(Data::CurrencyType::Gem), 10.f);
}

// The row's map modifiers join the stage's teams: the heroes' one on the hero, the monsters' one
// on every monster the spawner makes.
TEST_F(AdventureSceneTest, TheRowsMapModifiersHoldForTheStagesTeams) {
    auto row = Stage(0);
    // The second argument is the team: 0 for the heroes, 1 for the monsters. One modifier adds a
    // flat 5 and the other is a percentage, so both kinds are covered.
    row->MapModifiers = {
        std::make_shared<const Attributes::TeamModifier>("Mod_HeroDamage", 0, "Damage", Tallowpine::Stat::StatModType::Flat, 5.f),
        std::make_shared<const Attributes::TeamModifier>("Mod_MonsterHp", 1, "Hp", Tallowpine::Stat::StatModType::PercentAdd, 1.f)};
    AdventureScene* scene = Enter(row);
    ASSERT_NE(scene, nullptr);
    PlayerActor* hero = scene->LocalPlayer();
    ASSERT_NE(hero, nullptr);
    // The loadout's 40 damage plus the flat 5.
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Attributes::StatKeys::Damage, 0.f), 45.f);
    Stages::AdventureSpawner* spawner = scene->StageSpawner();
    // Modifiers on monsters can be read only once some are out, for which up to five seconds are
    // allowed.
    for (int i = 0; i < 300 && spawner->SpawnedCount() == 0; ++i) Step(1);
    ASSERT_GT(spawner->SpawnedCount(), 0);
    for (const auto& monster : spawner->SpawnedMonsters()) {
        ASSERT_NE(monster.get(), nullptr);
        // Counts modifiers instead of comparing health, so the check does not depend on how a
        // monster's health is worked out.
        EXPECT_EQ(monster->Stats().GetModifiers(Attributes::StatKeys::Hp).size(), 1u);
    }
}

// Stage 1-1 ("Normal_M0_S0") as the built-in data gives it, on "Map_0", with its events, played at
// 1/60 s a frame until the victory screen, then left. The hero fights under its auto-fight tree
// (an "AutoFight" booster taken in), or scripted through the pad (walk to the nearest monster,
// attack in reach, walk into the next room), which keeps the touch controls' road covered. What
// it did, every half second.
struct OneOneRun {
    // Compared line by line between two runs of the same seed, so the first differing line shows
    // when they part.
    std::vector<std::string> trace;
    std::vector<std::string> heard;
    // The frame at which the run ended; reaching the limit of 60 * 240 means that it did not
    // finish in time.
    int frames = 0;
    int saves = 0;
    // Stays 0 when the profile has no entry for the stage, which the test then reports as fewer
    // than one star.
    int starsOfOneOne = 0;
    bool oneTwoUnlocked = false;
    bool victoryShown = false;
};

// Plays a real stage from the built-in tables on a real profile, unlike the parent's tests with
// their hand-made rows. The profile, its hub and the table asset are members because the loaded
// scene works on them while it plays.
class AdventureOneOneTest : public AdventureSceneTest {
protected:
    // Plays the stage once and returns plain values, so the result can be compared after the scene
    // is gone. If the row is not found or the stage is not entered, it returns early with an empty
    // trace, which the test checks first.
    OneOneRun Play(int seed, bool autoFight) {
        OneOneRun run;
        heroTemplate = autoFight ? "test/AdventureBotHero" : "test/AdventureHero";
        const auto boosters = std::make_shared<Items::BoosterDatabase>();
        boosters->Add(BoosterId::AutoFight).SetAmount(1);
        // Replaces the seed set in SetUp, so equal arguments give equal runs.
        Host::Random::InitState(seed);
        // A process-wide value, cleared again by Constant::Reset before the function returns.
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        bareHub = MakeBareHub();
        Host::DontDestroyOnLoad(bareHub->gameObject());  // its profile outlives the scene loads
        profile = bareHub->PlayerData;
        // Only the "Core" asset is initialised, since the name is tested first, and it is moved
        // into the member that keeps its rows available while the stage is played.
        for (auto& asset : ReadSheetAssets(RowsTest::SheetsDir()))
            if (asset.SheetName == "Core" && asset.Init(RowsTest::MakeSerializer())) core = std::move(asset);
        std::shared_ptr<AdventureLevelData> oneOne;
        for (const auto& row : core.GetSheet<AdventureLevelData>())
            if (row->Id == "Normal_M0_S0") oneOne = row;
        if (!oneOne) return run;
        sceneHooks.saveGame = [&run] { ++run.saves; };
        StageEars ears;
        ears.Listen();
        AdventureScene* scene = Enter(
            oneOne, false,
            [this, autoFight, boosters](AdventureHub& hub) {
                AdventureStageKit::UseBuiltInData(hub, core, profile);
                // Taken again after the built-in data is in place, because the monster factory
                // follows this pointer and the hub may now hold another database than the one
                // Enter created.
                hubDatabase = hub.MonsterDatabase.get();
                hub.BoosterDatabase = boosters;
                if (autoFight)
                    hub.GetShortTermMemory()->Remember(
                        std::make_shared<UseBoosterMemory>(std::vector<std::string>{BoosterId::AutoFight}));
            },
            Loadout(5000.f, 150.f));
        if (!scene) return run;
        PlayerActor* hero = scene->LocalPlayer();
        Stages::AdventureSpawner* spawner = scene->StageSpawner();
        bool moving = false;
        // Ends at the first of three events: the drops are collected, the hero has fallen, or four
        // minutes of frames have passed. The limit keeps a stuck stage from running without end.
        for (; run.frames < 60 * 240 && !scene->LootPullDone() && !hero->IsDead(); ++run.frames) {
            // Read before the step, so a trace line shows where the hero stood when the frame
            // began.
            const float x = hero->CachedTransform().position().x;
            // The bot needs no input, so this branch only steps and records; the pad script below
            // is skipped.
            if (autoFight) {
                Host::Engine::Step(kDt);
                Trace(run, *scene, *hero, x);
                continue;
            }
            float target = x;
            bool fight = false;
            // Aims one unit beyond the trigger, 23 for a trigger at 22, because standing exactly
            // on it does not open the room.
            if (scene->IsEnteringWave()) {
                target = scene->TriggerNextRoomX() + 1.f;
            } else {
                // Picks the nearest living monster by horizontal distance. With none in sight the
                // target stays at the hero's own place, so it neither walks nor strikes.
                float best = 1e9f;
                for (const auto& monster : spawner->SpawnedMonsters())
                    if (monster && !monster->IsDead() && std::abs(monster->CachedTransform().position().x - x) < best) {
                        best = std::abs(monster->CachedTransform().position().x - x);
                        target = monster->CachedTransform().position().x;
                        fight = true;
                    }
            }
            const float dx = target - x;
            // Within one unit the hero counts as being in reach and stops walking, which also
            // keeps it from stepping back and forth around the target.
            if (std::abs(dx) > 1.f) {
                // The stick's start is sent only when walking begins and its end only when it
                // stops, while the direction goes out on each walking frame, as a held touch stick
                // would do.
                if (!moving) Bus::Messenger::Broadcast("injststart");
                moving = true;
                Bus::Messenger::Broadcast<Host::Vector2>("injstmv", {dx > 0.f ? 1.f : -1.f, 0.f});
            } else {
                if (moving) Bus::Messenger::Broadcast("injstend");
                moving = false;
                // Taps attack on every twelfth frame, five times a second, and only with a living
                // monster as target.
                if (fight && run.frames % 12 == 0) Bus::Messenger::Broadcast("inatk");
            }
            Host::Engine::Step(kDt);
            Trace(run, *scene, *hero, x);
        }
        // Has to be read while the stage is still loaded, since leaving it destroys its
        // presenters.
        if (auto* victory = scene->ScenePresenter()->Victory()) run.victoryShown = victory->IsShowing();
        auto& progression = profile->AdventureProgression;
        if (auto* map = progression.GetMapProgression(Data::Difficulty::Normal, 0))
            for (const auto& stage : map->StageProgressions)
                if (stage.StageId == 0) run.starsOfOneOne = stage.StarNumber;
        // Winning stage 0 of the map should open stage 1, so the lock is read from the profile.
        run.oneTwoUnlocked = !progression.IsStageLocked(Data::Difficulty::Normal, 0, 1);
        auto* hub = static_cast<AdventureHub*>(SM::BaseSceneManager::Instance());
        // Leaves the stage as a player would; the test expects one save over the whole run, up to
        // and including this exit.
        hub->LoadSceneAsync<SceneTesting::StartController>();
        for (int i = 0; i < 100 && Scene(); ++i) Host::Engine::Step(0.25f);
        // Copied after the exit, so an event sent while leaving would be in the list too.
        run.heard = ears.heard;
        Data::Constant::Reset();
        profile.reset();
        // A kept object: the engine reset of the fixture destroys it with the rest.
        static_cast<void>(bareHub.release());
        return run;
    }
    // Samples one frame in thirty. Position, wave, number of monsters, walking or fighting, and
    // the hero's state go on one line, so two runs can be compared as plain text.
    static void Trace(OneOneRun& run, AdventureScene& scene, PlayerActor& hero, float x) {
        if (run.frames % 30 != 0) return;
        const Stages::AdventureSpawner* spawner = scene.StageSpawner();
        const auto* state = hero.CurrentState();
        char line[128];
        // The length passed to snprintf bounds the line, so a long state name is cut and not
        // written past the buffer. Three decimals are enough to show small differences in
        // position.
        std::snprintf(line, sizeof line, "%d %.3f %d %d %s %s", run.frames, static_cast<double>(x), spawner->CurrentWaveId(),
                      spawner->SpawnedCount(), scene.IsEnteringWave() ? "walk" : "fight",
                      state ? std::string(Host::TypeRegistry::ShortName(typeid(*state))).c_str() : "-");
        run.trace.emplace_back(line);
    }
    BareHubPtr bareHub;
    // Shares ownership of the bare hub's profile, which is how the results can still be read after
    // play.
    std::shared_ptr<PlayerData> profile;
    Data::RSDAsset core;
};

// Plays the stage with both ways of control, and each of them twice. The first run is checked
// against the expected outcome and the second against the first, so anything that does not follow
// from the seed shows up as a difference.
TEST_F(AdventureOneOneTest, StageOneOneIsWonRoomByRoomToTheVictoryScreenAndSavedOnceOnExit) {
    for (const bool autoFight : {true, false}) {
        SCOPED_TRACE(autoFight ? "auto-fight" : "scripted");
        const OneOneRun run = Play(11, autoFight);
        // An empty trace means that Play returned early, and the remaining checks would say little
        // about the cause.
        ASSERT_FALSE(run.trace.empty());
        EXPECT_TRUE(run.victoryShown);
        const std::vector<std::string> expected{"startAdStage", "cadstage 0 0 0", "winad Normal_M0_S0", "EndGame", "EndAdventureGame"};
        EXPECT_EQ(run.heard, expected);
        EXPECT_GE(run.starsOfOneOne, 1);
        EXPECT_TRUE(run.oneTwoUnlocked);
        EXPECT_EQ(run.saves, 1);
        // One sampled "walk" line is enough to show that the stage really went through the passage
        // between two rooms.
        bool walked = false;
        for (const auto& line : run.trace) walked = walked || line.find("walk") != std::string::npos;
        EXPECT_TRUE(walked);
        EXPECT_LT(run.frames, 60 * 240);

        // The second run needs a world built from scratch; state left by the first would make the
        // comparison meaningless.
        TearDown();
        SetUp();
        const OneOneRun again = Play(11, autoFight);
        EXPECT_EQ(again.trace, run.trace);
        EXPECT_EQ(again.frames, run.frames);
        EXPECT_EQ(again.heard, run.heard);
        TearDown();
        SetUp();
    }
}

// A chance-1 grave in room 0: the hero raises its ally, the ally falls, the grave stands where it
// fell and raises the same ally again; a second run from the same seed repeats it frame by frame.
class AdventureGraveTest : public AdventureSceneTest {
protected:
    // Each frame's grave and ally places, written to `trace`.
    struct GraveRoom {
        // The pointers belong to the scene and last only as long as it does; just the event is
        // co-owned here.
        AdventureScene* scene = nullptr;
        std::shared_ptr<Stages::GraveEvent> event;
        Stages::GraveActor* grave = nullptr;
        PlayerActor* hero = nullptr;
        // Filled in by hand, so tests can touch the grave at a chosen moment without waiting for
        // physics to report a contact.
        Host::Physics::Contact2D contact;  // the hero touching the grave
    };
    // Stage 0 with a grave that always comes; null members when the scene did not build it.
    GraveRoom EnterGraveRoom() {
        // Repeated before each entry, because the comparison run takes place in the same process
        // and has to get its grave too.
        Stages::GraveResurrectionCreator::ResetGraveSpawnedForTests();
        // This hub has no item tables or masteries to build a fake fighter from: the ally is the
        // hero's own loadout under another name.
        auto previous = sceneHooks.fillStageEventSources;
        // Calls the earlier hook first and then replaces only the maker of the ally's loadout.
        // Entering twice in one test wraps the hook twice, with the same result.
        sceneHooks.fillStageEventSources = [previous](Stages::StageEventSources& sources) {
            previous(sources);
            sources.grave.makeAllyLoadout = [](const PlayerGameplayData& origin) {
                // Works on a copy, so the new name goes to the ally and the hero keeps its own.
                PlayerGameplayData ally = origin;
                ally.PlayerName = "Ally";
                return ally;
            };
        };
        auto row = Stage(0);
        row->SetEvents(Data::List<Data::StageEventParams>(
            Data::RSDConverterStagehostAOT::ParseStageEventParamsArray("(GraveResurrection;1;0)")));
        GraveRoom room;
        room.scene = Enter(row);
        if (!room.scene) return room;
        // If the scene had put the null event in this place, the cast would give null and the
        // grave would stay null, which callers check.
        room.event = std::dynamic_pointer_cast<Stages::GraveEvent>(room.scene->StageEvents()->StageEvents().at(0));
        room.grave = room.event ? room.event->Grave() : nullptr;
        room.hero = room.scene->LocalPlayer();
        if (!room.hero) return room;
        room.hero->Tagger().AddTag("Player");  // as the built-in hero template has it
        // The contact needs both the hero's object and the player layer; together with the tag
        // above they describe the hero to the grave.
        room.contact.otherGameObject = &room.hero->gameObject();
        room.contact.otherLayer = Stages::GraveActor::kPlayerLayer;
        return room;
    }
    // Returns nothing so that ASSERT can be used, and fills the trace through its parameter. Each
    // round raises the ally, lets it fall and waits for the grave to stand again.
    void RaiseTwice(std::vector<std::string>& trace) {
        GraveRoom room = EnterGraveRoom();
        ASSERT_NE(room.scene, nullptr);
        ASSERT_NE(room.grave, nullptr);
        ASSERT_NE(room.hero, nullptr);
        AdventureScene* scene = room.scene;
        const auto& event = room.event;
        Stages::GraveActor* grave = room.grave;
        PlayerActor* hero = room.hero;
        const Host::Physics::Contact2D& contact = room.contact;
        for (int raise = 1; raise <= 2; ++raise) {
            // Remembered before the raise, because the grave later moves to wherever the ally
            // falls.
            const float graveX = grave->CachedTransform().position().x;
            // The touch comes before the interaction, in the order a player would cause them.
            grave->OnTriggerEnter2D(contact);
            grave->Interact();
            // The grave switches itself off once the ally is raised. Up to four seconds are
            // allowed, and each frame goes into the trace.
            for (int i = 0; i < 240 && grave->gameObject().activeSelf(); ++i) {
                Step(1);
                trace.push_back(Frame(*grave, scene->Ally()));
            }
            Character::NpcPlayerActor* ally = scene->Ally();
            ASSERT_NE(ally, nullptr) << raise;
            EXPECT_FALSE(grave->gameObject().activeSelf()) << raise;
            EXPECT_NEAR(ally->CachedTransform().position().x, graveX, 0.5f) << raise;
            EXPECT_EQ(event->EventState(), Stages::StageEventState::Completed);
            // A raise must not leave the hero invincible once it is complete.
            EXPECT_FALSE(hero->Health().Invincible());
            ally->Health().SetCurrentHealth(0.f);
            for (int i = 0; i < 240 && !grave->gameObject().activeSelf(); ++i) {
                Step(1);
                trace.push_back(Frame(*grave, scene->Ally()));
            }
            ASSERT_TRUE(grave->gameObject().activeSelf()) << raise;
            // One death is counted per round, so the count equals the number of raises so far.
            EXPECT_EQ(grave->DeadCount(), raise);
            // The tolerance is much tighter than at the raise: the grave takes the ally's own
            // place, while the raised ally only has to appear near the grave.
            EXPECT_NEAR(grave->CachedTransform().position().x, ally->CachedTransform().position().x, 0.01f);
            // Ends the touch, so the next round begins with a new contact.
            grave->OnTriggerExit2D(contact);
        }
        // After two raises there is still a single ally in the scene, the same one used again.
        EXPECT_EQ(Host::FindObjectsOfType<Character::NpcPlayerActor>().size(), 1u);
    }
    // Writes both places with six decimals and leaves out the ally until it exists, so the frame
    // of its first appearance is part of the comparison.
    static std::string Frame(const Stages::GraveActor& grave, const Character::NpcPlayerActor* ally) {
        std::string line = std::to_string(grave.CachedTransform().position().x) + (grave.gameObject().activeSelf() ? " up" : " down");
        if (ally) line += " ally " + std::to_string(ally->CachedTransform().position().x) + (ally->IsDead() ? " dead" : "");
        return line;
    }
};

TEST_F(AdventureGraveTest, AGraveRaisesTheAllyStandsAgainWhereItFellAndRaisesItAgain) {
    std::vector<std::string> first, second;
    RaiseTwice(first);
    // An ASSERT inside the helper leaves only the helper, so the test has to stop itself before it
    // compares half a trace.
    if (HasFatalFailure()) return;
    TearDown();
    SetUp();
    RaiseTwice(second);
    EXPECT_EQ(second, first);
    // Two empty traces would also be equal, so the comparison counts only if something was
    // recorded.
    EXPECT_FALSE(first.empty());
}

// The raised ally runs its own bot: it walks after the hero and jumps when the hero's jump input
// is heard, each time.
TEST_F(AdventureGraveTest, TheRaisedAllyFollowsTheHeroAndMirrorsTwoJumps) {
    // The parts that do not depend on the grave's second raise: the ally has to move and jump on
    // its own, with no input sent to it directly.
    GraveRoom room = EnterGraveRoom();
    ASSERT_NE(room.grave, nullptr);
    ASSERT_NE(room.hero, nullptr);
    PlayerActor* hero = room.hero;
    room.grave->OnTriggerEnter2D(room.contact);
    room.grave->Interact();
    for (int i = 0; i < 240 && room.grave->gameObject().activeSelf(); ++i) Step(1);
    Character::NpcPlayerActor* ally = room.scene->Ally();
    ASSERT_NE(ally, nullptr);

    // Placing the hero at 10 gives the ally a distance to cover, which makes following
    // distinguishable from standing still.
    hero->transform().SetPosition({10.f, 0.f, 0.f});
    const float start = ally->CachedTransform().position().x;
    for (int i = 0; i < 180; ++i) Step(1);
    // Two conditions together: the ally has really walked more than three units, and it ended less
    // than three units from the hero.
    EXPECT_GT(ally->CachedTransform().position().x, start + 3.f);
    EXPECT_LT(std::abs(ally->CachedTransform().position().x - 10.f), 3.f);

    // Once the room is cleared the bot watches the hero and plays back what it heard: the jump
    // input, heard now and then, comes back as jumps of its own.
    for (AI::NpcActor* monster : Host::FindObjectsOfType<AI::NpcActor>()) monster->Health().SetCurrentHealth(0.f);
    int jumps = 0;
    bool wasJumping = false;
    // Eight seconds with a jump input every half second make 16 inputs. Only two jumps are
    // required, because the bot answers now and then and not each time.
    for (int i = 0; i < 480; ++i) {
        if (i % 30 == 0) Bus::Messenger::Broadcast("injump");
        Step(1);
        // Counts the change into the jump state, so one jump lasting many frames is counted once.
        const bool jumping = ally->IsCurrentState(typeid(Character::JumpState));
        if (jumping && !wasJumping) ++jumps;
        wasJumping = jumping;
    }
    EXPECT_GE(jumps, 2);
    EXPECT_FALSE(hero->IsCurrentState(typeid(Character::JumpState)));
}

}  // namespace AdventureSceneTesting

