// A headless battle scene from load to exit: the scene manager loads a test battle scene whose
// controller derives from the gameplay scene base; it enters only once the hero's skeleton has
// loaded, spawns and equips a greatsword hero on team 0 with two skills, a charge perk and a pet,
// and the hero cuts a Rare elite dummy of team 1 down while the damage numbers and the elite bar
// follow. The scene exits with its pools reset and the charge meter stopped, and a second run from
// the same seed repeats the first exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/animation/EquipmentMixers.h"
#include "game/battle/actors/animation/PlayerAnimationEngine.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/AirStates.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/Health.h"
#include "game/battle/combat/texts/FloatingText.h"
#include "game/battle/moves/BasicAttackState.h"
#include "game/battle/moves/JumpAttackStates.h"
#include "game/core/IPassive.h"
#include "game/battle/status/StatusEngine.h"
#include "game/battle/actors/stats/StatGroup.h"
#include "game/core/stats/StatKey.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/GameplayScene.h"
#include "host/core/TypeRegistry.h"
#include "host/io/Files.h"
#include "host/camera/Camera2D.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "host/ui/Canvas.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "tests/framework/scenes/SceneFixture.h"
#include "tests/game/features/scenes/BattleSceneKit.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"
#include "game/hub/scenes/ProCamera2DManager.h"

namespace BattleSceneTesting {

namespace SM = Tallowpine::SceneManagement;
using namespace Framework;
using Character::PlayerActor;

// Perks whose templates the loadout names; they only count what the set-up does with them.
class RecordingChargePerk : public Host::Behaviour, public IPassive {
public:
    // Counts the calls of `Apply`, so a test can tell a perk that waits (0) from one that was
    // switched on exactly once (1).
    int applied = 0;
    Character::Actor* owner = nullptr;
    std::vector<float> values;
    void Initialize(Character::Actor& actor) override { owner = &actor; }
    void Apply() override { ++applied; }
    void Remove() override {}
    // The values are copied because a span does not own them and may point into data that is gone
    // by the time the test looks.
    void SetUpgradeValues(std::span<const float> given) override { values.assign(given.begin(), given.end()); }
};
// Inherits the recording as it stands. A search for charge perks therefore finds this type too,
// and the test has to filter it out.
class RecordingPassivePerk : public RecordingChargePerk {};

// The scene manager of the test, with the one database the battle needs from its hub. `Boot` fills
// it after the start scene has loaded and before the battle is requested.
class BattleHub : public SM::BaseSceneManager {
public:
    std::shared_ptr<Progression::WeaponMasteryDatabase> WeaponMasteryDatabase;
};

// The scene and its presenter name each other as template arguments, so one of them has to be
// declared ahead.
class TestBattleScene;

// Keeps both view presenters as public members so that `Run` can read the boss bar directly. They
// are null until `Initialize` has run.
class TestBattlePresenter : public Tallowpine::UI::BaseScenePresenterOf<TestBattleScene> {
public:
    std::shared_ptr<Stages::BossViewPresenter> boss;
    std::shared_ptr<Stages::CharacterBarPresenter> bar;
    Stages::BossViewPresenter* BossView() const { return boss.get(); }

protected:
    // Defined further down, since the body needs the complete `TestBattleScene`.
    void Initialize(TestBattleScene& scene) override;
};

// Won when every monster is down, lost when the hero is.
class TestBattleScene : public Stages::BaseGameplaySceneOf<TestBattlePresenter, BattleHub> {
public:
    // Null until `Run` attaches its trace, and `Record` skips writing while it is. The tests that
    // only enter the battle leave it unset.
    std::vector<std::string>* events = nullptr;
    bool CheckWinCondition() override {
        // One living monster is enough to say no. A team with nobody in it counts as beaten, so
        // `Run` adds its monsters right after entry, before it steps another frame.
        for (const auto& actor : TeamManager()->GetTeamModel(kMonsterTeam)->Allies())
            if (actor && actor->Health().CurrentHealth() > 0.f) return false;
        return true;
    }
    // The hero does not exist until the scene has spawned it, and a missing hero is not a defeat.
    bool CheckLoseCondition() override { return LocalPlayer() && LocalPlayer()->Health().CurrentHealth() <= 0.f; }
    void OnWin() override { Record("win"); }
    void OnLose() override { Record("lose"); }
    // Writes "end" before passing on to the base, so anything the base's ending adds to the trace
    // comes after it.
    void OnEndGame() override {
        Record("end");
        GameplayScene::OnEndGame();
    }

private:
    void Record(const char* what) {
        if (events) events->push_back(what);
    }
};

// The hero's bar receives the scene's reference to the local player, while the boss bar finds its
// target by itself during the fight.
void TestBattlePresenter::Initialize(TestBattleScene& scene) {
    boss = std::make_shared<Stages::BossViewPresenter>(*this, transform());
    bar = std::make_shared<Stages::CharacterBarPresenter>(*this, transform(), scene.LocalPlayerRef());
    AddViewPresenter(boss);
    AddViewPresenter(bar);
}

// "EndGame" as the trace hears it.
struct EndGameEar {
    // Points at the trace in `Run`, so the ear must not outlive it.
    std::vector<std::string>* trace;
    void Heard() { trace->push_back("EndGame"); }
};

// Registers two scenes, a start scene that carries the hub and the battle itself, and drives them
// through the scene manager. `Boot` prepares the hub, `Loadout` the hero and `Monster` the
// opponents; `Run` joins them into one recorded battle.
class BattleSceneTest : public SceneTesting::SceneFixture {
protected:
    // The fixed frame for the fight, a sixtieth of a second. Loading uses coarser steps of 0.25,
    // where only the outcome matters.
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        SceneFixture::SetUp();
        // Setting the BATTLE_LOG variable shows the full log on the console. Without it only
        // exceptions are printed.
        Host::Log::SetConsoleLevel(std::getenv("BATTLE_LOG") ? Host::LogLevel::Debug : Host::LogLevel::Exception);
        Host::Files::SetDataRoot(HeroStateKit::DataDir());
        Host::Skeleton::SkeletonDataCache::SetFolder(HeroStateKit::DataDir() / "skeletons");
        // A fixed seed set in `SetUp`, before a scene is built. Repeating `SetUp` therefore puts
        // the random sequence back to the same start, which the repeat test depends on.
        Host::Random::InitState(2027);
        RegisterTemplates();
        const auto loading = Host::TemplateRegistry::Get("Loading");
        const auto transition = Host::TemplateRegistry::Get("Transition");
        // The table ties each scene name to its controller type. The names must equal those
        // registered with the loader below, and the types are what `LoadSceneAsync` is called
        // with.
        table = {std::make_shared<SM::SceneData>("BattleStart", typeid(SceneTesting::StartController), loading,
                                                 transition, transition),
                 std::make_shared<SM::SceneData>("Battle", typeid(TestBattleScene), loading, transition, transition)};
        Host::SceneLoader::Register("BattleStart", [this](Host::Scene& scene) {
            // Runs whenever the start scene is loaded, so the return from the battle builds it
            // again, hub object included.
            SceneTesting::BuildControllerScene<SceneTesting::StartController>(scene, "BattleStart");
            auto& hub = Host::GameObject::Create("Hub", scene).AddComponent<BattleHub>();
            hub._startingScene = typeid(SceneTesting::StartController);
            hub._sceneData = table;
        });
        Host::SceneLoader::Register("Battle", [](Host::Scene& scene) { BuildBattleScene(scene); });
    }
    void TearDown() override {
        Host::Log::Reset();
        SceneFixture::TearDown();
    }

    // Gives the loadout's template paths something to resolve to. A path here must match the one
    // in `Loadout` or `BuildBattleScene` letter for letter.
    static void RegisterTemplates() {
        Host::TemplateRegistry::Register("test/BattleHero", [](Host::GameObject& go) { BattleSceneKit::MakeHeroBody(go); });
        Host::TemplateRegistry::Register("test/Pet", [](Host::GameObject& go) { go.AddComponent<Progression::PetActor>(); });
        Host::TemplateRegistry::Register("test/ChargePerk", [](Host::GameObject& go) { go.AddComponent<RecordingChargePerk>(); });
        Host::TemplateRegistry::Register("test/PassivePerk", [](Host::GameObject& go) { go.AddComponent<RecordingPassivePerk>(); });
    }

    // Builds the least a battle needs: a camera, the controller with its hero template and
    // fallback pet, and a UI with the two bars under the presenter. The presenter is handed the
    // UI's transform when it makes its views, so the bars are placed beneath it.
    static void BuildBattleScene(Host::Scene& scene) {
        Host::GameObject::Create("Camera", scene).AddComponent<Host::CameraKit::Camera2D>();
        auto& root = Host::GameObject::Create("Battle", scene);
        auto& controller = root.AddComponent<TestBattleScene>();
        controller.makeCameraManager = &Framework::MakeProCamera2DManager;
        controller._playerTemplate = Host::TemplateRegistry::Get("test/BattleHero");
        // The pet that stands in the scene. It serves a hero without an equipped pet, while one
        // from the loadout takes its place.
        controller._defaultPet = &Host::GameObject::Create("ScenePet", scene).AddComponent<Progression::PetActor>();
        auto& ui = Host::GameObject::CreateWithRect("Battle UI", scene);
        Host::GameObject& bossBar = Host::GameObject::CreateWithRect("BossBar", &ui.transform());
        bossBar.AddComponent<Host::UI::Canvas>();
        bossBar.AddComponent<Stages::BossView>();
        Host::GameObject& heroBar = Host::GameObject::CreateWithRect("HeroBar", &ui.transform());
        heroBar.AddComponent<Host::UI::Canvas>();
        heroBar.AddComponent<Stages::CharacterBarView>();
        controller._scenePresenter = &ui.AddComponent<TestBattlePresenter>();
    }

    // The test loadout: a greatsword hero with its moves, two skills, a charge perk, a passive
    // perk and an equipped pet; its skeleton loads `skeletonFrames` frames after the request.
    static PlayerGameplayData Loadout() {
        // Built anew on each call, stats included, so two runs do not share a stat group that the
        // first battle may have changed.
        PlayerGameplayData loadout;
        loadout.MasteryType = Data::ItemType::GreatSword;
        loadout.PlayerName = "Tester";
        loadout.PlayerLevel = 7;
        loadout.AnimationPrefix = "sword/";
        loadout.BasicAttackPrefabPath = "Moves/GreatSword/BasicAttack";
        loadout.JumpAttackPrefabPath = "Moves/GreatSword/JumpAttack";
        loadout.LandingAttackPrefabPath = "Moves/GreatSword/LandingAttack";
        loadout.DashPrefabPath = "Moves/GreatSword/Dash";
        // The number after the name is the skill's slot. Slots 1 and 4 are filled and 2 and 3 left
        // out, so a test can also check that an unfilled slot has no state.
        loadout.AddActiveSkillData({"Active_1GreatSword", 1, "Skills/GreatSword/Active0", 100.f, 4.f, "icons/a1"});
        loadout.AddActiveSkillData({"UltimateGreatSword", 4, "Skills/GreatSword/Active3", 100.f, 20.f, "icons/u"});
        // The list holds the perk's upgrade values: the charge perk should be given {1}, and the
        // passive below {5}.
        loadout.AddChargeSkillData({"Charge1", "test/ChargePerk", Data::ChargeLevel::Level1, {1.f}, "icons/c1"});
        loadout.AddPassiveSkillData({"Passive1", "test/PassivePerk", 5.f});
        // The 7 is the pet's own damage. It differs from the hero's 40 so that a mix-up of the two
        // stat groups would show.
        loadout.EquippedPetData.emplace("Pet1", "test/Pet", 7.f, 1.5f, true, nullptr);
        auto stats = std::make_shared<Attributes::StatGroup>();
        stats->AddStat(Attributes::StatKeys::Hp, 500.f, 0.f, 1e9f);
        stats->AddStat(Attributes::StatKeys::Damage, 40.f, 0.f, 1e9f);
        loadout.Stats = stats;
        return loadout;
    }

    // Loads the start scene and returns its hub with the greatsword mastery in place. The caller
    // then puts the hero's loadout in memory and requests the battle.
    BattleHub& Boot(int skeletonFrames) {
        Host::GameObject& services = Host::GameObject::Create("Services");
        services.AddComponent<ServiceLocator>();
        // The services are made before the first scene loads and have to survive the scene changes
        // that follow.
        Host::DontDestroyOnLoad(services);
        Host::SceneLoader::LoadScene("BattleStart");
        // The hub exists only once the start scene has been built, so this comes after
        // `LoadScene`. The cast is unchecked and relies on that scene creating a `BattleHub`.
        auto& hub = *static_cast<BattleHub*>(SM::BaseSceneManager::Instance());
        auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
        mastery->MasteryType = Data::ItemType::GreatSword;
        // The coroutine reads its captures from the lambda object and not from its own frame, so
        // the `SkeletonLoader` stored here has to stay alive until the task has finished.
        mastery->SkeletonLoader = [this, skeletonFrames]() -> Host::Task<SkeletonDataHandle> {
            // Each pass waits one frame, so 5 delays the skeleton by five frames. This gives the
            // scene a chance to enter too early if it did not wait.
            for (int i = 0; i < skeletonFrames; ++i) co_await Host::NextFrame();
            // Thrown after the wait, so the failure reaches the scene through the task and not at
            // the call.
            if (failSkeleton) throw std::runtime_error("the skeleton download broke");
            // Set only on the successful path, just before the skeleton is handed over. The tests
            // compare it with the moment of entry.
            skeletonLoaded = true;
            co_return Host::Skeleton::SkeletonDataCache::Load("hero/GreatSword");
        };
        hub.WeaponMasteryDatabase = std::make_shared<Progression::WeaponMasteryDatabase>();
        hub.WeaponMasteryDatabase->AddMastery(mastery);
        return hub;
    }

    // Null while the battle scene is not loaded, so callers check it before asking for more.
    static TestBattleScene* Battle() { return Host::FindObjectOfType<TestBattleScene>(); }

    // A monster of team 1 at x; a Rare one is an elite and gets the bar.
    static AI::NpcActor& Monster(TestBattleScene& battle, float x, MonsterRarity rarity) {
        // Puts a monster together in code, adds it to the team and only then initializes it with
        // that team's model. The scene must already have entered, since the team manager is used
        // without a check.
        Host::GameObject& go = Host::GameObject::Create(rarity == MonsterRarity::Rare ? "Elite" : "Grunt");
        go.transform().SetPosition({x, 0.f, 0.f});
        auto& health = go.AddComponent<Character::Health>();
        go.AddComponent<Damage::DamageCalculator>();
        go.AddComponent<Status::StatusEngine>();
        auto& collider = go.AddComponent<Host::Physics::BoxCollider2D>();
        collider.SetSize({1.f, 2.f});
        // The box is 1 wide and 2 high and raised by 1, so it stands on the monster's position. At
        // x 2.6 it covers 2.1 to 3.1, and at 3.2 it covers 2.7 to 3.7, so the two overlap.
        collider.SetOffset({0.f, 1.f});
        auto& monster = go.AddComponent<AI::NpcActor>();
        // Grunts carry this tag as well. What separates the two kinds in this test is the rarity
        // set on the next line.
        monster.Tagger().AddTag("Elite");
        monster.SetMonsterRarity(rarity);
        battle.TeamManager()->AddActor(TestBattleScene::kMonsterTeam, monster);
        // The layer comes from the team's model, so the monster must be on the layer its team uses
        // before the hero strikes.
        go.SetLayer(battle.TeamManager()->GetTeamModel(TestBattleScene::kMonsterTeam)->Layer());
        monster.InitializeActor(battle.TeamManager()->GetTeamModel(TestBattleScene::kMonsterTeam));
        // Health is set after the actor's initialization so that these 300 points are the ones the
        // fight starts with.
        health.SetMaxHealth(300.f);
        health.SetCurrentHealth(300.f);
        health.SetInitialized(true);
        return monster;
    }

    // One whole run: its trace of frames and events.
    std::vector<std::string> Run();

    bool skeletonLoaded = false;
    bool failSkeleton = false;
};

// Plays a battle from boot to exit and returns one line per frame, with the events between them.
// It can be called again after a new `SetUp`; two traces are equal only if the whole fight went
// the same way.
std::vector<std::string> BattleSceneTest::Run() {
    std::vector<std::string> trace;
    BattleHub& hub = Boot(5);
    // The loadout has to be in memory before the battle is requested, because the scene reads its
    // hero from there.
    hub.GetShortTermMemory()->Remember(std::make_shared<Stages::LocalPlayerMemory>(Loadout()));
    hub.LoadSceneAsync<TestBattleScene>();

    // Entered only after the skeleton task has ended.
    for (int i = 0; i < 200 && !(Battle() && Battle()->IsEnter()); ++i) {
        // Reads as "if the battle has entered, the skeleton is loaded". The loop gives up after
        // 200 steps, so a scene that never enters fails the check below instead of hanging.
        EXPECT_TRUE(!Battle() || !Battle()->IsEnter() || skeletonLoaded);
        Host::Engine::Step(0.25f);
    }
    TestBattleScene* battle = Battle();
    EXPECT_TRUE(battle && battle->IsEnter());
    // The fatal ASSERT macros work only in functions returning void, so the checks here report and
    // then return by hand. The trace is empty in that case.
    if (!battle || !battle->IsEnter()) return trace;
    EXPECT_TRUE(skeletonLoaded);
    // Attached only after entry, so the trace holds nothing of the loading phase.
    battle->events = &trace;

    PlayerActor* hero = battle->LocalPlayer();
    EXPECT_NE(hero, nullptr);
    if (!hero) return trace;
    EXPECT_NE(hero->gameObject().GetComponentInChildren<Host::Skeleton::SkeletonAnimation>(true)->skeletonData(), nullptr);
    // Kept in a variable of its own, since it is asked once more after the battle scene is gone.
    auto meter = battle->ChargeMeterController();
    EXPECT_EQ(hero->ChargeController(), meter);
    EXPECT_TRUE(meter && meter->IsRunning());

    // The grunt stands nearer than the elite, but their boxes overlap, so one swing can reach
    // both.
    Host::GameObject& grunt = Monster(*battle, 2.6f, MonsterRarity::Normal).gameObject();
    AI::NpcActor& elite = Monster(*battle, 3.2f, MonsterRarity::Rare);
    Stages::BossViewPresenter& bar = *battle->ScenePresenter()->boss;

    EndGameEar ear{&trace};
    // Declared after the ear it is bound to, so it is destroyed first and cannot call an ear that
    // no longer exists.
    Tallowpine::EventSystem::Subscription endGame("EndGame", Host::Callback<>::Bind<&EndGameEar::Heard>(ear));
    int frame = 0;
    // Advances the fight and writes down each frame: number, hero's x, state, elite's health,
    // grunt's health, damage texts on screen and whether the bar shows. `frame` is captured by
    // reference and runs on across calls.
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            Host::Engine::Step(kDt);
            std::ostringstream line;
            const auto* state = hero->CurrentState();
            // Streams print six significant digits by default, so positions and health are
            // compared to that precision.
            line << frame << ' ' << hero->transform().position().x << ' '
                 << (state ? Host::TypeRegistry::ShortName(typeid(*state)) : "-") << ' '
                 << elite.Health().CurrentHealth() << ' '
                 << grunt.GetComponent<Character::Health>()->CurrentHealth() << ' '
                 << Host::FindObjectsOfType<Combat::FloatingText>().size() << ' '
                 << (bar.IsShowing() ? "bar" : "-");
            trace.push_back(line.str());
        }
    };
    step(60);  // the entrance
    bool barSeen = false;
    int texts = 0;
    // At most 120 rounds of ten frames, or 20 seconds of play. A hero that cannot win fails the
    // health check afterwards rather than looping forever.
    for (int i = 0; i < 120 && elite.Health().CurrentHealth() > 0.f; ++i) {
        // Sends the attack input again for each round, so the hero keeps striking after a swing
        // has ended.
        Tallowpine::EventSystem::Messenger::Broadcast("inatk");
        step(10);
        // Damage texts come and go, so the largest count seen is kept; a look after the fight
        // could find none.
        texts = std::max<int>(texts, static_cast<int>(Host::FindObjectsOfType<Combat::FloatingText>().size()));
        // Stays true once the bar has been seen on the elite, since the bar may be gone again by
        // the end of the fight.
        barSeen = barSeen || (bar.IsShowing() && bar.TargetActor() == &elite);
    }
    EXPECT_LE(elite.Health().CurrentHealth(), 0.f);
    EXPECT_GT(texts, 0);
    EXPECT_TRUE(barSeen);
    // The grunt, Normal, is nameless: whenever the bar shows, it is the elite's.
    for (int i = 0; i < 120 && grunt.GetComponent<Character::Health>()->CurrentHealth() > 0.f; ++i) {
        Tallowpine::EventSystem::Messenger::Broadcast("inatk");
        step(10);
        // Compared by address: the bar must not turn to the grunt even when the grunt is the only
        // monster left to hit.
        EXPECT_NE(bar.TargetActor(), grunt.GetComponent<AI::NpcActor>());
    }
    // Ninety frames are 1.5 seconds, half a second more than the bar needs to go.
    step(90);  // the bar goes a second after the elite's death
    EXPECT_FALSE(bar.IsShowing());
    EXPECT_TRUE(battle->EndGame());

    // Leaving: pools reset, the meter stopped.
    hub.LoadSceneAsync<SceneTesting::StartController>();
    // Waits for the battle to be unloaded, up to 25 seconds in coarse steps. Afterwards `battle`,
    // `hero` and `elite` no longer refer to living objects, so only the meter and the trace are
    // used.
    for (int i = 0; i < 100 && Host::FindObjectOfType<TestBattleScene>(); ++i) Host::Engine::Step(0.25f);
    EXPECT_FALSE(meter->IsRunning());
    EXPECT_TRUE(Host::FindObjectsOfType<Combat::FloatingText>().empty());
    return trace;
}

// Stops at the moment of entry and inspects what the set-up has made of the loadout: assets,
// camera, states, skills, perks, charge meter and pet. The fight itself is left to the run test.
TEST_F(BattleSceneTest, TheHeroEntersEquippedAfterItsSkeletonAndCutsAnEliteDownWhileTheBarFollows) {
    // Opened before `Boot`, so it also hears complaints from the loading phase.
    Host::LogCapture log;
    BattleHub& hub = Boot(5);
    hub.GetShortTermMemory()->Remember(std::make_shared<Stages::LocalPlayerMemory>(Loadout()));
    hub.LoadSceneAsync<TestBattleScene>();
    bool enteredEarly = false;
    for (int i = 0; i < 200 && !(Battle() && Battle()->IsEnter()); ++i) {
        Host::Engine::Step(0.25f);
        // Checked after each step and kept, so one early entry is remembered even if the skeleton
        // arrives a frame later.
        enteredEarly = enteredEarly || (Battle() && Battle()->IsEnter() && !skeletonLoaded);
    }
    // Nothing complains on the way in.
    for (auto level : {Host::LogLevel::Warning, Host::LogLevel::Error, Host::LogLevel::Exception})
        for (const auto& text : log.texts(level))
            if (text.find("RecordingLoadingScreen") == std::string::npos) ADD_FAILURE() << text;  // the fixture's
    TestBattleScene* battle = Battle();
    ASSERT_TRUE(battle && battle->IsEnter());
    EXPECT_FALSE(enteredEarly);
    // The shared assets come from the built-in templates.
    for (const auto& [id, path] : Stages::GameplayScene::kSharedAssets) {
        SCOPED_TRACE(path);
        Host::GameObject* asset = battle->RequestedTemplate(id);
        ASSERT_NE(asset, nullptr);
        // Works in both directions: an asset has a floating text exactly when its path begins with
        // "Text3D_". `rfind` with position 0 looks only at the start of the string.
        EXPECT_EQ(asset->GetComponent<Combat::FloatingText>() != nullptr, std::string(path).rfind("Text3D_", 0) == 0);
    }
    ASSERT_NE(battle->RequestedTemplate("SwitchWeaponState"), nullptr);
    EXPECT_NE(battle->RequestedTemplate("SwitchWeaponState")->GetComponent<Character::SwitchWeaponState>(), nullptr);
    // The scene's camera, wrapped and handed out, follows the hero.
    EXPECT_NE(battle->GameplayCamera(), nullptr);
    EXPECT_EQ(ServiceLocator::CameraManager(), battle->GameplayCamera());
    // The record stays for the next battle.
    const auto record = hub.GetShortTermMemory()->RetrieveMemory<Stages::LocalPlayerMemory>();
    // Asserted before use, because the next check reads the loadout through it.
    ASSERT_NE(record, nullptr);
    // Read on request and again on enter, it is one loadout: the skeleton the scene loaded is in it.
    EXPECT_NE(record->LocalPlayerData().PlayerSkeletonDataAsset, nullptr);

    PlayerActor& hero = *battle->LocalPlayer();
    EXPECT_EQ(hero.gameObject().layer(), 8);
    EXPECT_EQ(hero.TeamId(), 0);
    EXPECT_EQ(hero.TeamModel(), battle->TeamManager()->GetTeamModel(0));
    // "Actor States" first, holding the moves, the weapon switch, both skills and the perks.
    ASSERT_GT(hero.transform().childCount(), 0);
    Host::Transform& states = hero.transform().GetChild(0);
    EXPECT_EQ(states.gameObject().name(), "Actor States");
    EXPECT_NE(hero.GetState(typeid(Character::DashState)), nullptr);
    // An attack state is stored under a key of its own and not under its plain type, so the lookup
    // goes through `AttackStateKey`.
    EXPECT_NE(hero.GetState(Character::AttackStateKey<Character::BasicAttackState>()), nullptr);
    EXPECT_NE(hero.GetState(typeid(Character::SwitchWeaponState)), nullptr);
    // Skills are found by the slot's interface rather than by their class, so whichever skill
    // fills the slot is returned. The cast then gives access to its id.
    auto* first = dynamic_cast<Character::BaseSkillState*>(hero.GetState(typeid(Character::IFirstSkill)));
    auto* fourth = dynamic_cast<Character::BaseSkillState*>(hero.GetState(typeid(Character::IFourthSkill)));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(first->SkillId, 1);
    EXPECT_EQ(fourth->SkillId, 4);
    EXPECT_EQ(hero.GetState(typeid(Character::ISecondSkill)), nullptr);
    // The charge perk waits for its level with its record's values; the passive is on at once.
    std::vector<RecordingChargePerk*> perks;
    // The `true` includes inactive objects. The search also returns the passive perk, which
    // derives from the charge perk, so the loop leaves it out before counting.
    for (auto* perk : states.gameObject().GetComponentsInChildren<RecordingChargePerk>(true))
        if (!dynamic_cast<RecordingPassivePerk*>(perk)) perks.push_back(perk);
    ASSERT_EQ(perks.size(), 1u);
    EXPECT_EQ(perks[0]->owner, &hero);
    EXPECT_EQ(perks[0]->values, (std::vector<float>{1.f}));
    // Set up but not applied: the charge level that switches it on has not been reached. The
    // passive below shows 1 at the same moment.
    EXPECT_EQ(perks[0]->applied, 0);
    auto* passive = states.gameObject().GetComponentInChildren<RecordingPassivePerk>(true);
    ASSERT_NE(passive, nullptr);
    EXPECT_EQ(passive->applied, 1);
    EXPECT_EQ(passive->values, (std::vector<float>{5.f}));
    // The charge meter's three nodes, the mixer and the pet with its master.
    ASSERT_NE(battle->ChargeMeterController(), nullptr);
    EXPECT_FLOAT_EQ(battle->ChargeMeterController()->MaxPoint(), 100.f);
    // 35 of 100 points light the first node and not yet the second, so the last active one is
    // Level1.
    battle->AddCharge(35.f);
    ASSERT_NE(battle->ChargeMeterController()->LastActiveNode(), nullptr);
    EXPECT_EQ(battle->ChargeMeterController()->LastActiveNode()->ChargeLevel(), Data::ChargeLevel::Level1);
    EXPECT_NE(hero.SkinEquipmentMixer.get(), nullptr);
    Progression::PetActor* pet = hero.PetActor.get();
    ASSERT_NE(pet, nullptr);
    // The pet must be the one made from the loadout's template, not the fallback in the scene.
    EXPECT_NE(pet, battle->_defaultPet.get());
    EXPECT_EQ(pet->Master.get(), &hero);
    EXPECT_EQ(pet->gameObject().layer(), 17);
    // The pet has its own 7 damage and the hero keeps 40, so neither value has been written to or
    // added to the other.
    EXPECT_FLOAT_EQ(pet->Stats().GetValue(Attributes::StatKeys::Damage, 0.f), 7.f);
    EXPECT_FLOAT_EQ(hero.Stats().GetValue(Attributes::StatKeys::Damage, 0.f), 40.f);
}

// A broken skeleton load must not leave the player stuck on the loading screen. The battle goes on
// with a hero that has no skeleton, and the log says so.
TEST_F(BattleSceneTest, AFailedSkeletonLoadStillEntersTheBattleAndSaysTheHeroHasNoSkeleton) {
    // Set before the scene is requested, because the loader reads the flag when its wait is over.
    failSkeleton = true;
    Host::LogCapture log;
    BattleHub& hub = Boot(2);
    hub.GetShortTermMemory()->Remember(std::make_shared<Stages::LocalPlayerMemory>(Loadout()));
    hub.LoadSceneAsync<TestBattleScene>();
    for (int i = 0; i < 200 && !(Battle() && Battle()->IsEnter()); ++i) Host::Engine::Step(0.25f);
    ASSERT_TRUE(Battle() && Battle()->IsEnter());
    EXPECT_TRUE(log.Contains("Try to create character with null asset. This is not suppose to happen"));
    EXPECT_NE(Battle()->LocalPlayer(), nullptr);
}

// The opposite case to the equipped pet: the loadout has none, so the hero takes over the scene's
// pet and becomes its master.
TEST_F(BattleSceneTest, WithoutAnEquippedPetTheHeroGetsTheScenesPetAndNoPetIsRequested) {
    BattleHub& hub = Boot(1);
    PlayerGameplayData loadout = Loadout();
    loadout.EquippedPetData.reset();
    hub.GetShortTermMemory()->Remember(std::make_shared<Stages::LocalPlayerMemory>(loadout));
    hub.LoadSceneAsync<TestBattleScene>();
    for (int i = 0; i < 200 && !(Battle() && Battle()->IsEnter()); ++i) Host::Engine::Step(0.25f);
    ASSERT_TRUE(Battle() && Battle()->IsEnter());
    PlayerActor& hero = *Battle()->LocalPlayer();
    EXPECT_EQ(hero.PetActor.get(), Battle()->_defaultPet.get());
    EXPECT_EQ(Battle()->_defaultPet->Master.get(), &hero);
    // Null shows that no pet template was requested at all, not merely that one was loaded and
    // left unused.
    EXPECT_EQ(Battle()->RequestedTemplate("localPet"), nullptr);
}

// Uses the whole trace as its proof: the events must occur once each, and a second battle from a
// new set-up must give the same lines.
TEST_F(BattleSceneTest, ABattleRunsToItsWinOnceAndTheSameSeedRepeatsItExactly) {
    const std::vector<std::string> first = Run();
    // The entrance and the closing wait alone give 150 frames, so more than 200 means that a fight
    // took place. It also rules out an early return, where two empty traces would be equal.
    ASSERT_GT(first.size(), 200u);
    // Setting BATTLE_TRACE prints the first run, which helps to find the frame where two runs
    // part.
    if (std::getenv("BATTLE_TRACE"))
        for (const auto& line : first) std::printf("%s\n", line.c_str());
    EXPECT_EQ(std::count(first.begin(), first.end(), "win"), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), "end"), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), "EndGame"), 1);

    // Called by hand to get a fresh engine, new scenes and the seed again within one test. The
    // framework's own `TearDown` still follows at the end and closes the second set-up.
    TearDown();
    SetUp();
    const std::vector<std::string> second = Run();
    EXPECT_EQ(first, second);
}

}  // namespace BattleSceneTesting

// Placed outside the namespace, with full names, for the type registry.
HOST_REGISTER_TYPE(BattleSceneTesting::RecordingChargePerk, Host::Behaviour);
// Names the charge perk as its base, matching the C++ inheritance that lets a search for the base
// type find this one.
HOST_REGISTER_TYPE(BattleSceneTesting::RecordingPassivePerk, BattleSceneTesting::RecordingChargePerk);
