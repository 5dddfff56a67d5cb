// The wave stages headless through the scene manager, on the built-in "Monster" and "Adventure"
// sheets and templates: the plain wave chain on a map row of its own (its spawn rows given by the
// test), and the developer test scene on "Map_Tutorial" with every kind in its three grades.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/singletons/BuiltInDataAssets.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/combat/HealthBars.h"
#include "game/battle/combat/texts/FloatingText.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "game/core/engines/IHealth.h"
#include "game/core/stats/StatKey.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/PlayTestStat.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/features/items/Affixes.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/TestScene.h"
#include "game/features/scenes/WaveScene.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/time/Time.h"
#include "host/ui/Selectable.h"
#include "tests/framework/scenes/SceneFixture.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/scenes/BattleSceneKit.h"
#include "tests/game/features/scenes/QuietSceneHooks.h"
#include "game/hub/scenes/ProCamera2DManager.h"
#include "tests/game/features/scenes/SceneTestHub.h"

namespace WaveSceneTesting {

namespace SM = Tallowpine::SceneManagement;
namespace Bus = Tallowpine::EventSystem;
using namespace Framework;
using Character::PlayerActor;
using Rows = std::vector<std::shared_ptr<NewData::MonsterMapData>>;

// The scene manager that the wave scenes are built against through their template parameter. The
// three databases stay null until Start fills them, so a wave scene must not be entered on a hub
// that Start has not prepared.
class WaveHub : public SceneTesting::SceneHub {
public:
    std::shared_ptr<Progression::WeaponMasteryDatabase> WeaponMasteryDatabase;
    std::shared_ptr<Monsters::NewMonsterDatabase> NewMonsterDatabase;
    std::shared_ptr<Stages::NewAdventureMapDatabase> NewAdventureMapDatabase;
    std::function<PlayerGameplayData()> makeLoadout;
    // Counts before the loadout is built, so a default loadout counts too. The replay test relies
    // on it: the first entry makes it 1, and a reload that finds the remembered loadout leaves it
    // at 1.
    int loadoutsMade = 0;
    PlayerGameplayData CreateLocalPlayerData() {
        ++loadoutsMade;
        return makeLoadout ? makeLoadout() : PlayerGameplayData{};
    }
};

// Makes one row of the spawn plan at level 1. SpawnRow(1, 0, "m1_mob", 2), for instance, is an
// m1_mob of grade 2 in wave 1, turn 0.
std::shared_ptr<NewData::MonsterMapData> SpawnRow(int wave, int turn, const std::string& id, int elite = 0) {
    auto row = std::make_shared<NewData::MonsterMapData>();
    row->Wave = wave;
    row->Turn = turn;
    row->EnemyId = id;
    row->EliteId = elite;
    row->Level = 1;
    return row;
}

// What a test gives the plain chain: its map row and spawn rows (set before the scene loads).
struct WavePlan {
    NewData::AdventureMapData row;
    Rows rows;
    // What the scene asked its monsters' loot of: the reward level and whether the tables count.
    std::pair<int, bool> lootDrops{-1, false};
};
// One plan for the whole process, because the scene manager creates the scenes and a test has no
// constructor to pass its rows through. SetUp and TearDown both reset it by assignment, which
// keeps its address while dropping the rows of the test before.
WavePlan& Plan() {
    static WavePlan plan;
    return plan;
}

// The plain wave chain on the test's plan and "Map_0" (three rooms).
class PlainWaveScene : public Stages::WaveSceneController<Stages::TestScenePresenter, WaveHub> {
public:
    PlainWaveScene() = default;
    PlainWaveScene(const PlainWaveScene&) = default;
    // Copies the list but shares the row objects. Replacing Plan().rows later therefore leaves a
    // list already handed out intact, while a change to a row itself would show in both.
    Rows CreateMonsterList() override { return Plan().rows; }
    // Hands out the address of the plan's own row. It is static, so the pointer stays good for as
    // long as a scene can hold it, though a change to Plan().row is seen through it at once.
    const NewData::AdventureMapData* RequestAdventureMapData() override { return &Plan().row; }
    // Notes what was asked and then lets the real method answer, so the stage still runs with a
    // working loot factory. The plan starts at level -1, which tells "never asked" from an asked
    // level of 0.
    std::shared_ptr<Items::LootDropFactory> MakeWaveLootDrops(int level, bool withTableRows) override {
        Plan().lootDrops = {level, withTableRows};
        return WaveSceneController::MakeWaveLootDrops(level, withTableRows);
    }
};

using TestScene = Stages::TestSceneControllerOf<WaveHub>;

// The test scene with grade 0 in the first room and grades 1 and 2 in the second (its own list
// is one wave): the scripted run walks through both rooms of "Map_Tutorial".
class TwoRoomTestScene : public TestScene {
public:
    TwoRoomTestScene() = default;
    TwoRoomTestScene(const TwoRoomTestScene&) = default;
    // Moves the rows into two waves in place. The list comes grade by grade, so the rows stay in
    // wave order: all grade 0 rows become wave 0, then those of grades 1 and 2 follow as wave 1.
    Rows CreateMonsterList() override {
        Rows rows = TestScene::CreateMonsterList();
        for (auto& row : rows) row->Wave = row->EliteId == 0 ? 0 : 1;
        return rows;
    }
};

// Hears what the stage tells its events.
class RecordingEvent : public Stages::NullStageEvent {
public:
    std::vector<std::string>* heard = nullptr;
    // Gives one line per call, such as "start 5" or "end 0", with " last" added for the final
    // wave, as in "start 1 last". ClearWaves counts waves by the leading "end", so that word must
    // stay first.
    void StartWave(int waveId, bool lastWave) override { Note("start " + std::to_string(waveId) + (lastWave ? " last" : "")); }
    void EndWave(int waveId, bool lastWave) override { Note("end " + std::to_string(waveId) + (lastWave ? " last" : "")); }
    void Dispose() override { Note("dispose"); }

private:
    void Note(const std::string& line) {
        if (heard) heard->push_back(line);
    }
};

// Builds everything a wave scene needs before its controller runs: the camera parts, the
// controller with its hooks and templates, and the screens. It is a template so that the three
// scene classes differ in nothing but the controller.
template <class Controller>
void BuildWaveScene(Host::Scene& scene, Stages::WaveSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    camera.AddComponent<Host::CameraKit::CameraShake2D>();
    auto& root = Host::GameObject::Create("Wave", scene);
    auto& controller = root.AddComponent<Controller>();
    controller.makeCameraManager = &Framework::MakeProCamera2DManager;
    controller._playerTemplate = Host::TemplateRegistry::Get("test/WaveHero");
    // The hooks arrive by value, so this move empties a copy. The fixture's own hooks stay whole
    // for the next load, which matters because a replay or reload builds the scene again from
    // them.
    controller.SetSceneHooks(std::move(hooks));
    // The portal and the two tutorial views are optional: a template that is not registered is
    // skipped and the scene is built without it. The hero template above has no such check, so
    // SetUp registers it first.
    if (auto portal = Host::TemplateRegistry::Get("Gameplay/Portal")) controller._portalTemplate = portal.get();
    auto& ui = Host::GameObject::CreateWithRect("Wave UI", scene);
    for (const char* view : {"ui/TutorialStageView", "ui/TutorialResultView"})
        if (auto screen = Host::TemplateRegistry::Get(view)) Host::Instantiate(*screen, ui.transform());
    Stages::TestScenePresenter::BuildPauseMenu(ui.transform());
    // A developer's damage read-out, off until the screens give it the hero.
    auto& readOut = Host::GameObject::CreateWithRect("DamageDebug", &ui.transform());
    readOut.AddComponent<UI::DamageDebugView>();
    // Starting inactive is what gives the screens test its meaning: it later expects the read-out
    // to be active and to track the hero, which must then have been the scene's doing.
    readOut.SetActive(false);
    controller._scenePresenter = &ui.AddComponent<Stages::TestScenePresenter>();
}

// Drives the stages in a fixed order. SetUp readies the data and registers the scene builders
// without loading a wave scene, Start loads the first scene and fills the hub, the test sets its
// plan, and Enter loads the stage and steps the engine until it is entered. Setting the plan after
// Enter would be too late for that scene.
class WaveSceneTest : public SceneTesting::SceneFixture {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        SceneFixture::SetUp();
        // Setting BATTLE_LOG in the environment, to whatever value, turns on the debug log;
        // without it only exceptions reach the console.
        Host::Log::SetConsoleLevel(std::getenv("BATTLE_LOG") ? Host::LogLevel::Debug : Host::LogLevel::Exception);
        Host::Files::SetDataRoot(HeroStateKit::DataDir());
        Host::Skeleton::SkeletonDataCache::SetFolder(HeroStateKit::DataDir() / "skeletons");
        // A fixed seed makes random draws repeat from one run to the next. The scripted run sets
        // its own seed later, after Start.
        Host::Random::InitState(44);
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        affixes = std::make_unique<Items::AffixFactory>();
        for (auto& asset : ReadSheetAssets(RowsTest::SheetsDir()))
            if (asset.SheetName == "Adventure" || asset.SheetName == "Monster") {
                asset.Init(RowsTest::MakeSerializer());
                // The key is copied from the asset's name before the asset is moved into the
                // value, because the map's pair builds its first member first. An existing key is
                // kept, so when a test calls SetUp a second time the sheets from the first call
                // stay in use.
                sheets.emplace(asset.SheetName, std::move(asset));
            }
        // A reference to the member, not a copy: the scene builders below read sceneHooks at load
        // time and must see these changes.
        auto& hooks = sceneHooks;
        // The factory is made when the scene asks for it, not here: the hub and its monster
        // database do not exist until Start has run, so building it now would go through a missing
        // hub.
        hooks.makeMonsterFactory = [this] {
            return std::shared_ptr<AI::INewMonsterFactory>(
                std::make_shared<Monsters::NewMonsterFactory>(*Hub().NewMonsterDatabase, *affixes));
        };
        hooks.startKillTracker = [this](const std::string& name) { tracker.push_back("start " + name); };
        hooks.stopKillTracker = [this](const std::string& name) { tracker.push_back("stop " + name); };
        // Only counts; no menu is loaded. The scripted run watches this number as its sign that
        // the stage is over.
        hooks.loadMenu = [this] { ++menuLoads; };
        // The way back into the test scene after the replay button. It goes through the hub like a
        // normal load, so the scene sees a reload of its own type.
        hooks.loadTestScene = [this] { Hub().LoadSceneAsync<TestScene>(); };
        Host::TemplateRegistry::Register("test/WaveHero", [](Host::GameObject& go) { BattleSceneKit::MakeHeroBody(go); });
        const auto loading = Host::TemplateRegistry::Get("Loading");
        const auto transition = Host::TemplateRegistry::Get("Transition");
        // Ties each scene name to its controller type. The names must match those registered with
        // the scene loader below, and LoadSceneAsync is called with the type, so a new scene needs
        // an entry in both places.
        table = {std::make_shared<SM::SceneData>("WaveStart", typeid(SceneTesting::StartController), loading, transition, transition),
                 std::make_shared<SM::SceneData>("Wave", typeid(PlainWaveScene), loading, transition, transition),
                 std::make_shared<SM::SceneData>("Test", typeid(TestScene), loading, transition, transition),
                 std::make_shared<SM::SceneData>("TwoRoomTest", typeid(TwoRoomTestScene), loading, transition, transition)};
        // The start scene also creates the hub, so there is no hub before this scene is loaded.
        // Its starting scene and table are set here, as part of building the scene.
        Host::SceneLoader::Register("WaveStart", [this](Host::Scene& scene) {
            SceneTesting::BuildControllerScene<SceneTesting::StartController>(scene, "WaveStart");
            auto& hub = Host::GameObject::Create("Hub", scene).AddComponent<WaveHub>();
            hub._startingScene = typeid(SceneTesting::StartController);
            hub._sceneData = table;
        });
        Host::SceneLoader::Register(
            "Wave", [this](Host::Scene& scene) { BuildWaveScene<PlainWaveScene>(scene, sceneHooks); });
        Host::SceneLoader::Register(
            "Test", [this](Host::Scene& scene) { BuildWaveScene<TestScene>(scene, sceneHooks); });
        Host::SceneLoader::Register("TwoRoomTest", [this](Host::Scene& scene) {
            BuildWaveScene<TwoRoomTestScene>(scene, sceneHooks);
        });
        // Each test begins with an empty spawn list, map id 0, which gives "Map_0", and at most
        // five monsters at once. Tests then change only what they are about.
        Plan() = {};
        Plan().row.MapName = "Test_Map";
        Plan().row.MapId = 0;
        Plan().row.MaxAtOnce = 5;
    }
    // Puts back what is reached through static calls: the plan, the config and constants, the time
    // scale, the registered assets and the log level. Without this one test's changes would carry
    // into the next. The base fixture goes last, mirroring SetUp, where it goes first.
    void TearDown() override {
        Plan() = {};
        Data::Config::Reset();
        Data::Constant::Reset();
        Host::Time::setTimeScale(1.f);
        Tallowpine::Singletons::BuiltInDataAssets::Reset();
        Host::Log::Reset();
        SceneFixture::TearDown();
    }

    // Builds a new stat group on each call, so two loadouts never share stats. Damage reduction
    // starts at 0, which lets the tests read the sum of the +10 modifiers directly, and Damage is
    // 150 so that a replaced value of 80 stands out.
    static PlayerGameplayData Loadout() {
        PlayerGameplayData loadout;
        loadout.MasteryType = Data::ItemType::GreatSword;
        loadout.PlayerName = "Tester";
        loadout.AnimationPrefix = "sword/";
        loadout.BasicAttackPrefabPath = "Moves/GreatSword/BasicAttack";
        auto stats = std::make_shared<Attributes::StatGroup>();
        stats->AddStat(Attributes::StatKeys::Hp, 5000.f, 0.f, 1e12f);
        stats->AddStat(Attributes::StatKeys::Damage, 150.f, 0.f, 1e9f);
        stats->AddStat(Attributes::StatKeys::DmgReduction, 0.f, -1e9f, 1e9f);
        loadout.Stats = stats;
        return loadout;
    }

    // Starts the hub with its databases; the loadout is remembered unless told otherwise.
    WaveHub& Start(bool rememberLoadout = true) {
        // The service locator has to exist before the first scene loads, and it is kept across
        // loads because the tests go through several scenes.
        Host::GameObject& services = Host::GameObject::Create("Services");
        services.AddComponent<ServiceLocator>();
        Host::DontDestroyOnLoad(services);
        Host::SceneLoader::LoadScene("WaveStart");
        // Valid only after the load above, since building "WaveStart" is what creates the hub.
        WaveHub& hub = Hub();
        auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
        mastery->MasteryType = Data::ItemType::GreatSword;
        // The lambda captures nothing, so the coroutine has no captured state that could be gone
        // by the time the task runs.
        mastery->SkeletonLoader = []() -> Host::Task<SkeletonDataHandle> {
            co_return Host::Skeleton::SkeletonDataCache::Load("hero/GreatSword");
        };
        hub.WeaponMasteryDatabase = std::make_shared<Progression::WeaponMasteryDatabase>();
        hub.WeaponMasteryDatabase->AddMastery(mastery);
        // Looking the sheet up with at() throws when SetUp did not find it, so missing data stops
        // the test here and not deep inside a stage.
        hub.NewMonsterDatabase = std::make_shared<Monsters::NewMonsterDatabase>(sheets.at("Monster"));
        hub.NewAdventureMapDatabase = std::make_shared<Stages::NewAdventureMapDatabase>(sheets.at("Adventure"));
        hub.makeLoadout = [] { return Loadout(); };
        // With the loadout in memory the scene need not ask the hub for one. Passing false leaves
        // the memory empty, so the scene has to call CreateLocalPlayerData, which the test sees in
        // loadoutsMade.
        if (rememberLoadout) hub.GetShortTermMemory()->Remember(std::make_shared<Stages::LocalPlayerMemory>(Loadout()));
        return hub;
    }
    template <class Scene>
    Scene* Enter() {
        Hub().template LoadSceneAsync<Scene>();
        return StepUntilEntered<Scene>();
    }
    template <class Scene>
    static Scene* StepUntilEntered() {
        // Steps a quarter of a second at a time, at most 200 times, so loading gets up to 50 s of
        // engine time. The scene is looked up anew each round because it can be absent while
        // loading. An entered scene of this type ends the wait at once, so a reload must first
        // wait for the old object to go.
        for (int i = 0; i < 200 && !(Find<Scene>() && Find<Scene>()->IsEnter()); ++i) Host::Engine::Step(0.25f);
        Scene* scene = Find<Scene>();
        // A scene that never got entered gives null and no failure of its own, so callers have to
        // check the result before using it.
        return scene && scene->IsEnter() ? scene : nullptr;
    }
    template <class Scene>
    static Scene* Find() {
        return Host::FindObjectOfType<Scene>();
    }
    // An unchecked cast that holds because the manager here is the WaveHub made by the "WaveStart"
    // builder. Calling it before Start would dereference a null instance.
    static WaveHub& Hub() { return *static_cast<WaveHub*>(SM::BaseSceneManager::Instance()); }
    static void Step(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) Host::Engine::Step(dt);
    }
    static void FellAll(Stages::WaveStage& stage) {
        if (Stages::WaveSpawner* spawner = stage.Spawner())
            for (const auto& monster : spawner->ActiveMonsters())
                if (AI::NpcActor* m = monster.get()) m->Health().SetCurrentHealth(0.f);
    }
    // Fells what comes until the spawner has ended this many waves.
    static void ClearWaves(Stages::WaveStage& stage, int waves, std::vector<std::string>& heard) {
        // Gives up after 3600 frames, a minute of stage time, without failing; the caller's check
        // of the heard lines then shows what is lacking. The count covers the whole list, so
        // asking for 2 after one wave has ended waits for one more, not two.
        for (int i = 0; i < 60 * 60; ++i) {
            int ended = 0;
            for (const auto& line : heard) ended += line.rfind("end", 0) == 0;
            if (ended >= waves) return;
            // The monsters are felled before the step so that the stage can react within it.
            // Repeating this each frame also catches monsters of later turns, which are not there
            // at first.
            FellAll(stage);
            Step(1);
        }
    }
    // Counts flat damage reduction modifiers of exactly 10. Comparing floats for equality is sound
    // here because 10 is exactly representable. It counts the modifiers one by one where the
    // stat's value would only give their sum.
    static int FlatTens(PlayerActor& hero) {
        int count = 0;
        for (const auto& modifier : hero.Stats().GetModifiers(Attributes::StatKeys::DmgReduction))
            count += modifier && modifier->Value() == 10.f && modifier->Type() == Tallowpine::Stat::StatModType::Flat;
        return count;
    }
    std::shared_ptr<RecordingEvent> Listen(Stages::WaveStage& stage, std::vector<std::string>& heard) {
        auto recorder = std::make_shared<RecordingEvent>();
        recorder->heard = &heard;
        stage.StageEvents()->AddStageEvent(recorder);
        return recorder;
    }

    std::map<std::string, Data::RSDAsset> sheets;
    std::unique_ptr<Items::AffixFactory> affixes;
    Stages::WaveSceneHooks sceneHooks = SceneTesting::QuietWaveHooks();
    std::vector<std::string> tracker;
    int menuLoads = 0;
};

TEST(WaveStageRules, StarsCountHealthOfAtLeastSixtyPercentAndAtMostTwoMinutes) {
    struct Case {
        float health, seconds;
        int stars;
    };
    // Both limits belong to the better side: 0.6 health at 120 s keeps three stars, while 0.59
    // health or 120.5 s alone costs one. Missing both, as with 0 health at 500 s, still leaves
    // one.
    for (const Case c : {Case{0.6f, 120.f, 3}, Case{1.f, 0.f, 3}, Case{0.59f, 120.f, 2}, Case{0.6f, 120.5f, 2},
                         Case{0.f, 500.f, 1}})
        EXPECT_EQ(Stages::WaveStage::StarsFor(c.health, c.seconds), c.stars) << c.health << " " << c.seconds;
}

TEST(WaveStageRules, ALowEndDeviceLoadsTheLowEndMap) {
    EXPECT_EQ(Stages::WaveStage::MapPathFor(DeviceClass::LowEnd, 3), "Map_LowEnd_3");
    // Only the low-end class has a name of its own; the middle and high classes share "Map_" plus
    // the id.
    EXPECT_EQ(Stages::WaveStage::MapPathFor(DeviceClass::MidEnd, 3), "Map_3");
    EXPECT_EQ(Stages::WaveStage::MapPathFor(DeviceClass::HighEnd, 0), "Map_0");
}

TEST(WaveStageRules, TheTestListHoldsEveryKindGradeByGradeWithoutTheGBosses) {
    // The names probe the filter from both sides: "x_g_boss_2" goes although g_boss stands in its
    // middle, while "m2_boss" stays because a plain boss is no g_boss. Two kinds remain, which in
    // three grades makes six rows.
    const Rows rows = Stages::TestStage::MonsterList(std::vector<std::string>{"m1_mob", "g_boss", "m2_boss", "x_g_boss_2"});
    std::vector<std::string> seen;
    for (const auto& row : rows) {
        seen.push_back(row->EnemyId + "/" + std::to_string(row->EliteId));
        EXPECT_EQ(row->Wave, 0);
        EXPECT_EQ(row->Turn, 0);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"m1_mob/0", "m2_boss/0", "m1_mob/1", "m2_boss/1", "m1_mob/2", "m2_boss/2"}));
}

TEST_F(WaveSceneTest, ABossRowPlaysTheBossMusicAndAMonsterOfTwoGradesRequestsItsFirstRowsTemplateOnly) {
    Start();
    // m1_mob comes in grades 1 and 2. The row listed first decides the template, so the wild one
    // is requested and the elite one never is; swapping the two rows would change the expected
    // path.
    Plan().rows = {SpawnRow(1, 0, "m1_mob", 1), SpawnRow(1, 0, "m1_mob", 2), SpawnRow(1, 1, "m1_boss")};
    PlainWaveScene* scene = Enter<PlainWaveScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->MusicSound(), "Music_BossFight");
    EXPECT_EQ(scene->MapPath(), "Map_0");
    EXPECT_EQ(scene->RequestedMonsters(),
              (std::map<std::string, std::string>{{"m1_boss", "NewMonsters/m1_boss"}, {"m1_mob", "NewMonsters/m1_mob_wild"}}));
    EXPECT_FALSE(Hub().template HasRequestedAsset<Host::GameObject>("NewMonsters/m1_mob_elite"));

    // A kind that the sheet does not know is left out of the requests and does not keep the scene
    // from being entered. Without a boss row the music goes back to the map's.
    Plan().rows = {SpawnRow(1, 0, "m1_mob"), SpawnRow(1, 0, "no_such_kind")};
    Hub().GetShortTermMemory()->Remember(std::make_shared<Stages::LocalPlayerMemory>(Loadout()));
    // Goes back to the start scene first, so that the old stage is gone. Otherwise Enter would
    // find it still entered and return it with the old rows.
    Hub().LoadSceneAsync<SceneTesting::StartController>();
    Step(40, 0.25f);
    PlainWaveScene* plain = Enter<PlainWaveScene>();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->MusicSound(), "Music_Map");
    EXPECT_EQ(plain->RequestedMonsters(), (std::map<std::string, std::string>{{"m1_mob", "NewMonsters/m1_mob"}}));
}

TEST_F(WaveSceneTest, WavesFromFiveTellTheEventsRawIdsAtTheStartAndRoomIndexesAtTheEndAndTheTriggerNeedsAHeroStrictlyPast) {
    Start();
    // Wave ids need not start at 0: the lowest, 5, belongs to room 0, so an id's room is the id
    // minus 5, and waves 5, 6 and 7 fill rooms 0, 1 and 2.
    Plan().rows = {SpawnRow(5, 0, "m1_mob"), SpawnRow(6, 0, "m1_mob"), SpawnRow(7, 0, "m1_mob")};
    PlainWaveScene* scene = Enter<PlainWaveScene>();
    ASSERT_NE(scene, nullptr);
    std::vector<std::string> heard;
    const auto recorder = Listen(*scene, heard);
    ASSERT_NE(scene->Spawner(), nullptr);
    EXPECT_EQ(scene->FirstWaveIndex(), 5);
    const Host::Bound2D room0 = scene->MapBound();
    EXPECT_FLOAT_EQ(scene->TriggerNextRoomX(), room0.XHigh + 2.f);
    ASSERT_NE(scene->PortalLeft(), nullptr);

    // Nothing before the stage start 3 s after enter.
    Step(170);
    // 170 frames at 1/60 s are 2.83 s, just short of the 3 s start. The 181 frames used elsewhere
    // are 3.02 s and just past it.
    EXPECT_TRUE(heard.empty());
    ClearWaves(*scene, 1, heard);
    EXPECT_EQ(heard, (std::vector<std::string>{"start 5", "end 0"}));
    // The way to room 1 is open: the camera and the hero reach its right edge, the portals are gone.
    const Host::Bound2D room1 = scene->MapBound();
    EXPECT_FLOAT_EQ(room1.XLow, room0.XHigh);
    PlayerActor* hero = scene->LocalPlayer();
    EXPECT_FLOAT_EQ(hero->MovementEngine().MovementBound().XHigh, room1.XHigh);
    EXPECT_EQ(scene->PortalLeft(), nullptr);
    // Clearing the wave widens the bounds but leaves the trigger where it was. It moves on to room
    // 1 only once the hero has entered, as checked further down.
    EXPECT_FLOAT_EQ(scene->TriggerNextRoomX(), room0.XHigh + 2.f);

    // Exactly at the trigger opens nothing; a step beyond enters room 1.
    hero->transform().SetPosition({scene->TriggerNextRoomX(), 0.f, 0.f});
    Step(1);
    EXPECT_EQ(scene->PortalLeft(), nullptr);
    hero->transform().SetPosition({scene->TriggerNextRoomX() + 0.01f, 0.f, 0.f});
    Step(1);
    ASSERT_NE(scene->PortalLeft(), nullptr);
    EXPECT_FLOAT_EQ(hero->MovementEngine().MovementBound().XLow, room1.XLow);
    EXPECT_FLOAT_EQ(scene->TriggerNextRoomX(), room1.XHigh + 2.f);

    // 3 s later wave 6 starts, told as 6; its end tells room 1 and opens room 2.
    Step(170);
    EXPECT_EQ(heard.size(), 2u);
    // Two in total, so this fells wave 6 alone; "end 0" is already in the list.
    ClearWaves(*scene, 2, heard);
    EXPECT_EQ(heard, (std::vector<std::string>{"start 5", "end 0", "start 6", "end 1"}));
    Host::Bound2D room2;
    scene->GameplayCamera()->CalculateRoomBound(2, room2);
    EXPECT_FLOAT_EQ(scene->MapBound().XHigh, room2.XHigh);
}

TEST_F(WaveSceneTest, AMapRecordKeptPastItsRowGivesTheTableFreeLootOfAPracticeMap) {
    Start();
    auto chosen = std::make_shared<NewData::AdventureMapData>(Plan().row);
    chosen->ItemRewardPlayerLevel = 3;
    Hub().GetShortTermMemory()->Remember(std::make_shared<Stages::NewMapSelectionMemory>(chosen));
    chosen.reset();  // the row is freed; the record stays
    ASSERT_NE(Enter<PlainWaveScene>(), nullptr);
    // The same memory with its row still alive gives level 3 with table rows in the next test.
    // With the row freed the scene falls back to level 0 without them, and 0 instead of the plan's
    // initial -1 proves that the loot was asked for.
    EXPECT_EQ(Plan().lootDrops, (std::pair<int, bool>{0, false}));
}

TEST_F(WaveSceneTest, AReloadKeepsTheMapMemoryAndTheEventsAndLeavingForgetsAndDisposesThemAndEndsTheLoop) {
    Start();
    // One monster at a time leaves two of the three rows waiting behind the first. That makes the
    // last check count: a spawn loop still alive after leaving would have something left to spawn.
    Plan().row.MaxAtOnce = 1;
    Plan().rows = {SpawnRow(1, 0, "m1_mob"), SpawnRow(1, 0, "m1_mob"), SpawnRow(1, 0, "m1_mob")};
    auto chosen = std::make_shared<NewData::AdventureMapData>(Plan().row);
    chosen->ItemRewardPlayerLevel = 3;
    Hub().GetShortTermMemory()->Remember(std::make_shared<Stages::NewMapSelectionMemory>(chosen));
    PlainWaveScene* scene = Enter<PlainWaveScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Plan().lootDrops, (std::pair<int, bool>{3, true}));
    std::vector<std::string> heard;
    auto recorder = Listen(*scene, heard);

    Hub().LoadSceneAsync<PlainWaveScene>();
    // The old pointer is only compared, never followed, since the object behind it is destroyed
    // during the reload.
    for (int i = 0; i < 200 && Find<PlainWaveScene>() == scene; ++i) Host::Engine::Step(0.25f);
    EXPECT_TRUE(Hub().GetShortTermMemory()->HasMemory<Stages::NewMapSelectionMemory>());
    EXPECT_TRUE(heard.empty());

    PlainWaveScene* again = StepUntilEntered<PlainWaveScene>();
    ASSERT_NE(again, nullptr);
    heard.clear();
    recorder = Listen(*again, heard);
    int spawned = 0;
    Bus::Subscription spawns("SpawnMonster", Host::Callback<AI::NpcActor*>::Lambda(this, 1, [&spawned](AI::NpcActor*) { ++spawned; }),
                             true);
    Step(181);
    ASSERT_EQ(spawned, 1);
    // Leaving mid-wave: the memory is forgotten, the events disposed, and the loop spawns no more.
    Hub().LoadSceneAsync<SceneTesting::StartController>();
    Step(40, 0.25f);
    EXPECT_EQ(Find<PlainWaveScene>(), nullptr);
    EXPECT_FALSE(Hub().GetShortTermMemory()->HasMemory<Stages::NewMapSelectionMemory>());
    EXPECT_EQ(heard, (std::vector<std::string>{"start 1 last", "dispose"}));
    Step(120);
    // Two more seconds of frames after the 10 s of leaving bring no second monster, so the loop
    // ended with the scene.
    EXPECT_EQ(spawned, 1);
}

TEST_F(WaveSceneTest, TheTestSceneBuildsItsLoadoutFightsEveryKindButGBossesAndHoldsTheHeroUp) {
    Start(false);
    // Registered before the scene is entered, since the hero's stats are set up on the way in. The
    // asset's Damage of 80 replaces the loadout's 150.
    Tallowpine::Singletons::BuiltInDataAssets::Register<Data::PlayTestStat>("ScriptableObjects/PlayTestStat_Warrior", [] {
        return std::make_shared<Data::PlayTestStat>(Data::PlayTestStat{{{"Damage", 80.f}}});
    });
    std::vector<std::string> bus;
    Bus::Subscription started("startAdStage", Host::Callback<>::Lambda(this, 2, [&bus] { bus.emplace_back("startAdStage"); }), true);
    TestScene* scene = Enter<TestScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Hub().loadoutsMade, 1);
    EXPECT_TRUE(Hub().GetShortTermMemory()->HasMemory<Stages::LocalPlayerMemory>());
    EXPECT_EQ(scene->MapPath(), "Map_Tutorial");
    ASSERT_NE(scene->MapData(), nullptr);
    EXPECT_EQ(scene->MapData()->MapId, -1);
    EXPECT_EQ(bus, (std::vector<std::string>{"startAdStage"}));
    EXPECT_EQ(tracker, (std::vector<std::string>{"start TOTAL_KILL"}));
    // Every kind of the sheet in grade 0's template; the boss kinds among them make it a boss fight.
    EXPECT_EQ(scene->RequestedMonsters().size(), Hub().NewMonsterDatabase->MonsterTypeDatabase().size());
    EXPECT_EQ(scene->MusicSound(), "Music_BossFight");
    ASSERT_NE(scene->Spawner(), nullptr);
    EXPECT_EQ(scene->Spawner()->SpawnPlan().size(), 3 * Hub().NewMonsterDatabase->MonsterTypeDatabase().size());

    PlayerActor* hero = scene->LocalPlayer();
    ASSERT_NE(hero, nullptr);
    // The play-test stats in place of the loadout's, then free play's +10 and the scene's own.
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Attributes::StatKeys::Damage, 0.f), 80.f);
    EXPECT_EQ(FlatTens(*hero), 2);
    // The loadout brings 0, and the two flat tens make 20.
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Attributes::StatKeys::DmgReduction, 0.f), 20.f);
    EXPECT_FLOAT_EQ(hero->Health().MinHealth(), 1000.f);
    EXPECT_FLOAT_EQ(hero->Health().MaxHealth(), 2147483648.f);
    hero->Health().SetCurrentHealth(5000.f);
    // From 5000 health a hit of a million would go far below zero, but the minimum of 1000 holds,
    // so the hero is not dead.
    hero->Health().Damage(1e6f, Damage::DamageType::RAW);
    EXPECT_FLOAT_EQ(hero->Health().CurrentHealth(), 1000.f);
    EXPECT_FALSE(hero->IsDead());
    // The revive: half the health back and a third +10 for 3 s.
    hero->Health().SetCurrentHealth(0.f);
    Bus::Messenger::Broadcast<float>("resurrectAd", 50.f);
    // The broadcast value is a percentage: 50 gives 0.5 times 2147483648, which is 1073741824.
    // Both are powers of two, so the float comparison loses nothing.
    EXPECT_FLOAT_EQ(hero->Health().CurrentHealth(), 2147483648.f * 0.5f);
    EXPECT_EQ(FlatTens(*hero), 3);
    Step(181);
    EXPECT_EQ(FlatTens(*hero), 2);

    // Replay loads the test scene again as a reload; the loadout is not made a second time.
    Stages::PauseMenuView* menu = scene->ScenePresenter()->Timer()->PauseMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->replayButton);
    menu->replayButton->onClick.Invoke();
    // Waits for the old scene to go before waiting for the new one, since the old one still counts
    // as entered until the load replaces it.
    for (int i = 0; i < 200 && Find<TestScene>() == scene; ++i) Host::Engine::Step(0.25f);
    EXPECT_NE(StepUntilEntered<TestScene>(), nullptr);
    EXPECT_EQ(Hub().loadoutsMade, 1);
    // The old scene stops its tracker before the new one starts it, so a replay never leaves two
    // running.
    EXPECT_EQ(tracker, (std::vector<std::string>{"start TOTAL_KILL", "stop TOTAL_KILL", "start TOTAL_KILL"}));
}

// The screens in their order, read through what shows at the start: the HUD, then the damage
// overlay after the timer; the read-out follows the hero.
TEST_F(WaveSceneTest, TheTestScreensShowTheOverlayAfterTheTimerAndTheDamageReadOutFollowsTheHero) {
    Start();
    TestScene* scene = Enter<TestScene>();
    ASSERT_NE(scene, nullptr);
    Stages::TestScenePresenter* screens = scene->ScenePresenter();
    ASSERT_NE(screens, nullptr);
    std::vector<std::string> showing;
    for (const auto& presenter : screens->ActivePresenter()) {
        Tallowpine::UI::BaseViewPresenter* p = presenter.get();
        // Names each presenter by its type so that one comparison checks both which screens are
        // active and in what order. An unknown presenter appears as "other" and fails the test
        // instead of being passed over.
        showing.emplace_back(dynamic_cast<Combat::ComboPresenter*>(p)           ? "combo"
                             : dynamic_cast<Stages::CharacterBarPresenter*>(p)  ? "character bar"
                             : dynamic_cast<Controls::ControlViewPresenter*>(p) ? "control pad"
                             : dynamic_cast<Stages::TimerViewPresenter*>(p)     ? "timer"
                             : dynamic_cast<DamageOverlayPresenter*>(p)         ? "damage overlay"
                                                                                : "other");
    }
    EXPECT_EQ(showing,
              (std::vector<std::string>{"combo", "character bar", "control pad", "timer", "damage overlay"}));
    auto* readOut = screens->gameObject().GetComponentInChildren<UI::DamageDebugView>(true);
    ASSERT_NE(readOut, nullptr);
    EXPECT_EQ(readOut->TrackActor(), scene->LocalPlayer());
    EXPECT_TRUE(readOut->gameObject().activeSelf());
}

// The two-room test scene at 1/60 s a frame: a hero at the pad walks to the nearest monster and
// fells it once in reach; with none left and the way open it walks on. What happened, frame by frame.
struct WaveRun {
    std::vector<std::string> trace;
    std::vector<std::string> spawned;
    int frames = 0;
    int menuLoads = 0;
    bool reachedSecondRoom = false;
};

class WaveRunTest : public WaveSceneTest {
protected:
    // Plays the stage from a fixed seed with decisions taken only from the scene's state, so equal
    // seeds should give equal runs. A scene that cannot be entered returns early with that noted
    // in the trace.
    WaveRun Play(int seed) {
        WaveRun run;
        Start();
        // Seeded after Start and before Enter, so draws made while the hub is set up cannot shift
        // those of the stage itself.
        Host::Random::InitState(seed);
        Bus::Subscription spawns("SpawnMonster", Host::Callback<AI::NpcActor*>::Lambda(this, 3, [&run](AI::NpcActor* monster) {
                                     run.spawned.push_back(monster ? monster->gameObject().name() : "none");
                                 }), true);
        TwoRoomTestScene* scene = Enter<TwoRoomTestScene>();
        if (!scene) {
            run.trace.emplace_back("not entered");
            return run;
        }
        PlayerActor* hero = scene->LocalPlayer();
        // Read once at the beginning, because the map's bound moves on to the next room when the
        // way opens.
        const float firstRoomRight = scene->MapBound().XHigh;
        bool moving = false;
        // Ends at the first menu load, or after 7200 frames, two minutes of stage time, so a stuck
        // stage fails the checks instead of hanging.
        for (; run.frames < 60 * 120 && menuLoads == 0; ++run.frames) {
            const float x = hero->CachedTransform().position().x;
            run.reachedSecondRoom = run.reachedSecondRoom || x > firstRoomRight;
            AI::NpcActor* nearest = nullptr;
            float best = 1e9f;
            if (Stages::WaveSpawner* spawner = scene->Spawner())
                for (const auto& monster : spawner->ActiveMonsters())
                    if (monster && !monster->IsDead() && std::abs(monster->CachedTransform().position().x - x) < best) {
                        best = std::abs(monster->CachedTransform().position().x - x);
                        nearest = monster.get();
                    }
            // No monster: on past the trigger while the way is open.
            const float goal = nearest ? nearest->CachedTransform().position().x : scene->TriggerNextRoomX() + 3.f;
            // The goal lies 3 past the trigger and the hero stops within 1.5 of it, so the hero
            // gets beyond the trigger, which must be passed strictly. With the trigger at 30 the
            // goal is 33 and walking stops at about 31.5.
            const float dx = goal - x;
            if (std::abs(dx) > 1.5f && (nearest || scene->Spawner()->IsPlayerReady() == false)) {
                // The pad's start and end are sent only when moving changes, while the direction
                // is sent on every walking frame. Sending start each frame would make one long
                // push look like many short ones.
                if (!moving) Bus::Messenger::Broadcast("injststart");
                moving = true;
                Bus::Messenger::Broadcast<Host::Vector2>("injstmv", {dx > 0.f ? 1.f : -1.f, 0.f});
            } else {
                if (moving) Bus::Messenger::Broadcast("injstend");
                moving = false;
                // Fells at most one monster every sixth frame, ten a second, so a crowd in reach
                // falls one after another.
                if (nearest && run.frames % 6 == 0) nearest->Health().SetCurrentHealth(0.f);
            }
            Host::Engine::Step(kDt);
            // One sample every half second. The position was read before the step, while the
            // timer, wave and monster count are read after it; a change to this order would change
            // the trace.
            if (run.frames % 30 == 0) {
                char line[96];
                std::snprintf(line, sizeof line, "%d %.3f %.2f %d %d", run.frames, static_cast<double>(x),
                              static_cast<double>(scene->Timer()), scene->Spawner() ? scene->Spawner()->CurrentWaveId() : -1,
                              scene->Spawner() ? scene->Spawner()->AliveMonsterCount() : -1);
                run.trace.emplace_back(line);
            }
        }
        run.menuLoads = menuLoads;
        return run;
    }
};

TEST_F(WaveRunTest, AScriptedHeroFightsThroughBothRoomsOfTheTestSceneAndASecondRunFromTheSameSeedRepeatsIt) {
    const WaveRun first = Play(29);
    ASSERT_TRUE(first.reachedSecondRoom) << ::testing::PrintToString(first.trace);
    EXPECT_EQ(first.menuLoads, 1) << ::testing::PrintToString(first.trace);
    // Three grades of each kind, every row spawned once across both rooms.
    EXPECT_EQ(first.spawned.size(), 3 * Hub().NewMonsterDatabase->MonsterTypeDatabase().size());
    // Runs the fixture's cycle by hand to give the second run a fresh start inside one test. SetUp
    // does not touch menuLoads or tracker, so they are cleared here; with menuLoads still at 1 the
    // second run's loop would end before its first frame.
    TearDown();
    menuLoads = 0;
    tracker.clear();
    SetUp();
    const WaveRun second = Play(29);
    // The traces are compared as printed text, so positions have to agree to three decimals and
    // the timer to two.
    EXPECT_EQ(second.trace, first.trace);
    EXPECT_EQ(second.spawned, first.spawned);
    EXPECT_EQ(second.frames, first.frames);
}

}  // namespace WaveSceneTesting
