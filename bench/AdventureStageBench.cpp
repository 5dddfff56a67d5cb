// Stage 1-1 as the built-in data gives it ("Normal_M0_S0" on "Map_0", its events, the hero under
// its auto-fight tree from an "AutoFight" booster), played whole through the scene manager at
// 1/60 s a frame: the stage's game time against the wall time it takes. And one frame of that
// stage with the hero and 50 of its monsters on the field (each frame one fixed step, 0.02 s)
// against the bare Box2D step of the same bodies, moved where the game moved them.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "framework/scenes/BaseLoadingScene.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/bots/AIBehaviorDatabase.h"
#include "game/core/MapSelectionMemory.h"
#include "game/core/ServiceLocator.h"
#include "game/core/stats/StatKey.h"
#include "game/data/rows/MonsterRows.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Boosters.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/scenes/AdventureScene.h"
#include "game/features/scenes/MapRooms.h"
#include "tests/support/BareHub.h"
#include "host/assets/Assets.h"
#include "host/behaviour/BehaviourTree.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/random/Random.h"
#include "host/scenes/SceneLoader.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/scenes/AdventureStageKit.h"
#include "tests/game/features/scenes/BattleSceneKit.h"
#include "tests/game/features/scenes/QuietSceneHooks.h"

namespace {

namespace SM = Tallowpine::SceneManagement;
using namespace Framework;

using StageBenchHub = AdventureStageKit::Hub;
using StageBenchScene = AdventureStageKit::Scene;

// An empty scene to start in: it asks for no assets, and it gives the hub somewhere to stand
// before the stage is loaded from it.
class StageBenchStart : public SM::BaseSceneController {
public:
    void RequestAssets() override {}
};
class StageBenchStartScreen : public Tallowpine::UI::BaseScenePresenterOf<StageBenchStart> {};

// The built-in data, the hero, the two scenes and the hub with 1-1 chosen; the stage is entered.
struct StageBenchWorld {
    // Owned here only until the destructor, which hands it over to the engine reset.
    BareHubPtr bareHub;
    Data::RSDAsset core;
    // Read by the monster factory hook when the hook is called, so it is filled before any scene
    // is loaded.
    std::unique_ptr<Items::AffixFactory> affixes;
    std::shared_ptr<AdventureLevelData> oneOne;
    // The chosen booster is named by the memory and looked up in the hub's booster database.
    std::shared_ptr<Items::BoosterDatabase> boosters = std::make_shared<Items::BoosterDatabase>();
    // Stays null when no stage scene object turned up while loading, which is what the benchmarks
    // test before they touch the world.
    StageBenchScene* scene = nullptr;

    // The flag picks the hero's template and, when true, also adds the AutoFight booster and the
    // memory that names it. The order matters: global state is cleared first, then data and
    // templates are set up, then the scenes that use them are loaded.
    explicit StageBenchWorld(bool withBot) {
        // Engine and singletons are process-wide, so whatever an earlier benchmark left in them is
        // dropped before anything is created.
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        const auto data = std::filesystem::path(RPG_SOURCE_DIR) / "data";
        Host::Files::SetDataRoot(data);
        Host::Skeleton::SkeletonDataCache::SetFolder(data / "skeletons");
        // A fixed seed starts each world from the same random state, so repeated runs are
        // comparable.
        Host::Random::InitState(11);
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;  // the profile's hero
        auto& pools = Host::GameObject::Create("Pools");
        pools.AddComponent<Tallowpine::Pooling::PoolManager>();
        // The pools, the services and the bare hub are made before the first LoadScene, and must
        // outlive the change of scene.
        Host::DontDestroyOnLoad(pools);
        auto& services = Host::GameObject::Create("Services");
        services.AddComponent<ServiceLocator>();
        Host::DontDestroyOnLoad(services);
        bareHub = MakeBareHub();
        Host::DontDestroyOnLoad(bareHub->gameObject());
        // The name is tested first, so Init runs on the Core sheet alone. The loop takes a
        // non-const reference because the matching asset is moved into the member.
        for (auto& asset : ReadSheetAssets(RowsTest::SheetsDir()))
            if (asset.SheetName == "Core" && asset.Init(RowsTest::MakeSerializer())) core = std::move(asset);
        // The shared pointer is kept as a member because the selection memory further down is
        // given only the bare pointer to this row.
        for (const auto& row : core.GetSheet<AdventureLevelData>())
            if (row->Id == "Normal_M0_S0") oneOne = row;
        affixes = std::make_unique<Items::AffixFactory>();
        affixes->AddAffixCreator(std::make_shared<Items::StatAffixCreator>());

        Host::TemplateRegistry::Register("bench/StageLoading", [](Host::GameObject& go) { go.AddComponent<SM::NullLoadingScene>(); });
        Host::TemplateRegistry::Register("bench/StageTransition", [](Host::GameObject& go) { go.AddComponent<SM::NullSceneTransition>(); });
        Host::TemplateRegistry::Register("bench/StageHero", [withBot](Host::GameObject& go) {
            if (withBot) AdventureStageKit::MakeBotHero(go);
            else BattleSceneKit::MakeHeroBody(go);
        });
        const auto loading = Host::TemplateRegistry::Get("bench/StageLoading");
        const auto transition = Host::TemplateRegistry::Get("bench/StageTransition");
        // Each entry ties a controller type to a scene name. The names have to equal those
        // registered with the scene loader below, since the stage is later asked for by type
        // alone.
        std::vector<std::shared_ptr<SM::SceneData>> table{
            std::make_shared<SM::SceneData>("StageBenchStart", typeid(StageBenchStart), loading, transition, transition),
            std::make_shared<SM::SceneData>("StageBenchAdventure", typeid(StageBenchScene), loading, transition, transition)};
        // The hub is created inside this scene, so there is no scene manager to fetch until the
        // scene has been loaded. The table is captured by value and so outlives the constructor.
        Host::SceneLoader::Register("StageBenchStart", [table](Host::Scene& s) {
            auto& controller = Host::GameObject::Create("Start", s).AddComponent<StageBenchStart>();
            controller._scenePresenter = &Host::GameObject::Create("Start UI", s).AddComponent<StageBenchStartScreen>();
            auto& hub = Host::GameObject::Create("Hub", s).AddComponent<StageBenchHub>();
            hub._startingScene = typeid(StageBenchStart);
            hub._sceneData = table;
        });
        Stages::AdventureSceneHooks hooks = SceneTesting::QuietAdventureHooks();
        // Captures this, so the world has to stay at its address for as long as the hook can be
        // called. Its unique_ptr members already rule out copying.
        hooks.makeMonsterFactory = [this](const Stages::AdventureSceneServices& s) {
            return std::shared_ptr<AI::IMonsterFactory>(std::make_shared<Monsters::MonsterFactory>(*s.monsterDatabase, *affixes));
        };
        Host::SceneLoader::Register("StageBenchAdventure", [hooks](Host::Scene& s) {
            AdventureStageKit::BuildScene(s, "bench/StageHero", hooks);
        });

        Host::SceneLoader::LoadScene("StageBenchStart");
        // The cast holds because the only scene manager created here is the StageBenchHub of the
        // start scene.
        auto& hub = *static_cast<StageBenchHub*>(SM::BaseSceneManager::Instance());
        AdventureStageKit::AddGreatSwordMastery(hub);
        AdventureStageKit::UseBuiltInData(hub, core, bareHub->PlayerData);
        // The loadout, the level and the booster are all remembered before LoadSceneAsync, so they
        // are in place when the stage starts up.
        hub.GetShortTermMemory()->Remember(std::make_shared<Stages::LocalPlayerMemory>(AdventureStageKit::Loadout(5000.f, 150.f)));
        auto selection = std::make_shared<Stages::MapSelectionMemory>();
        selection->LevelData = oneOne.get();
        hub.GetShortTermMemory()->Remember(selection);
        if (withBot) {
            boosters->Add(BoosterId::AutoFight).SetAmount(1);
            hub.BoosterDatabase = boosters;
            hub.GetShortTermMemory()->Remember(
                std::make_shared<UseBoosterMemory>(std::vector<std::string>{BoosterId::AutoFight}));
        }
        hub.LoadSceneAsync<StageBenchScene>();
        // Loading spreads over frames, so the scene is looked up again after each step until it
        // reports that it was entered. The limit is 200 steps of 0.25 s, 50 s of stepped time, so
        // a load that never ends can't hang the bench.
        for (int i = 0; i < 200 && !(scene && scene->IsEnter()); ++i) {
            Host::Engine::Step(0.25f);
            scene = Host::FindObjectOfType<StageBenchScene>();
        }
    }
    // Members are destroyed after this body, so the level row, affixes and boosters outlive the
    // engine objects that may still refer to them during the reset.
    ~StageBenchWorld() {
        Data::Constant::Reset();
        static_cast<void>(bareHub.release());  // the engine reset destroys it with the rest
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
    }
};

// Plays the whole stage once per iteration in a fresh world. Building and tearing down the world
// happen with the timer paused; only the frames are timed.
void BM_AdventureStageOneOneWhole(benchmark::State& state) {
    double gameSeconds = 0.0, wallSeconds = 0.0;
    int frames = 0;
    // Stays true only if each iteration wins; a single lost or unfinished stage fails the
    // benchmark, because its times would not describe a whole stage.
    bool won = true;
    for (auto _ : state) {
        state.PauseTiming();
        {
            StageBenchWorld world(true);
            // SkipWithError only marks the run as failed and does not leave the function, so the
            // return is needed before the null scene is used.
            if (!world.scene) {
                state.SkipWithError("the stage was not entered");
                return;
            }
            Character::PlayerActor* hero = world.scene->LocalPlayer();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            // The clock has already advanced while the stage was loading, so game time is taken as
            // a difference and not read as an absolute value.
            const double gameStart = Host::Time::time();
            int stageFrames = 0;
            // Ends when the loot has been pulled in, the hero dies, or after 60 * 240 = 14,400
            // frames, which is 240 s at 1/60 s a frame.
            for (; stageFrames < 60 * 240 && !world.scene->LootPullDone() && !hero->IsDead(); ++stageFrames)
                Host::Engine::Step(1.f / 60.f);
            wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            gameSeconds += Host::Time::time() - gameStart;
            frames += stageFrames;
            won = won && world.scene->LootPullDone();
            // Paused before the block closes, so that the world's destructor is left out of the
            // measured time.
            state.PauseTiming();
        }
        // The timer has to be running again here, since the next pass opens with PauseTiming.
        state.ResumeTiming();
    }
    if (!won) state.SkipWithError("the stage was not won");
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    // A ratio of the two sums, not a mean of ratios: 90 game seconds played in 1.5 wall seconds
    // gives 60. The test avoids dividing by zero when no frame ran.
    state.counters["game_per_wall"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
// One iteration is a whole stage, so the count is fixed at three and not left to the library to
// choose.
BENCHMARK(BM_AdventureStageOneOneWhole)->Iterations(3)->Unit(benchmark::kMillisecond);

constexpr float kFieldFrame = 0.02f;  // one fixed step a frame, on both sides
constexpr int kFieldMonsters = 50;
// 120 frames of 0.02 s record 2.4 s of fighting.
constexpr int kFieldWarmFrames = 120;

// The stage's hero and 50 of its monsters spread over the first room, the spawner held, the hero
// too sturdy to fall; every body's place recorded frame by frame while they fight.
struct StageField {
    StageBenchWorld world{false};
    // The index is the key: entry i here is entry i of each recorded frame and, in the bare
    // benchmark, of its Box2D bodies.
    std::vector<Host::Physics::Rigidbody2D*> bodies;
    std::vector<std::vector<Host::Vector2>> places;  // per warm-up frame, per body

    StageField() {
        // Leaves bodies and places empty. Both benchmarks check the scene first, and the bare one
        // must, because it takes a remainder by places.size().
        if (!world.scene) return;
        Stages::AdventureSpawner* spawner = world.scene->StageSpawner();
        // Held before the monsters are placed, so the spawner's own waves don't add to the chosen
        // 50.
        spawner->PauseSpawn();
        Character::PlayerActor* hero = world.scene->LocalPlayer();
        hero->Stats().SetBaseValue(Attributes::StatKeys::Hp, 1e9f);
        // MaxHealth is read after the base value was raised, so the hero is filled to the new
        // maximum and not to the old one.
        hero->Health().SetCurrentHealth(hero->Health().MaxHealth());
        const char* kinds[] = {"m0_goblin", "m0_slime"};
        // The two kinds alternate, 25 of each, 0.35 apart: the first stands at x = 2 and the last
        // at 2 + 0.35 * 49 = 19.15.
        for (int i = 0; i < kFieldMonsters; ++i)
            spawner->SpawnMonster(kinds[i % 2], MonsterRarity::Normal, {2.f + 0.35f * static_cast<float>(i), 0.f, 0.f});
        // Gathered once, after spawning, and takes in every active body, the hero's as well as the
        // monsters'. Inactive ones are left out of the comparison.
        for (auto* body : Host::FindObjectsOfType<Host::Physics::Rigidbody2D>())
            if (body->gameObject().activeInHierarchy()) bodies.push_back(body);
        for (int f = 0; f < kFieldWarmFrames; ++f) {
            Host::Engine::Step(kFieldFrame);
            std::vector<Host::Vector2>& at = places.emplace_back();
            for (auto* body : bodies) at.push_back(body->position());
        }
    }
};

void BM_AdventureStageFieldFrame(benchmark::State& state) {
    StageField field;
    if (!field.world.scene) {
        state.SkipWithError("the stage was not entered");
        return;
    }
    // Carries on from where the warm-up stopped, so the first measured frame is the 121st of the
    // fight.
    for (auto _ : state) Host::Engine::Step(kFieldFrame);
    state.counters["bodies"] = static_cast<double>(field.bodies.size());
    // Seconds a frame over 0.0167: the share of a 60 Hz frame's budget.
    state.counters["share_of_16.7ms"] =
        benchmark::Counter(0.0167, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AdventureStageFieldFrame)->Unit(benchmark::kMicrosecond);

// The same bodies (type, boxes and circles, triggers) in Box2D alone, put each frame where the
// game had them.
void BM_AdventureStageFieldBareBox2D(benchmark::State& state) {
    // Built only for its bodies and recorded places; the game engine isn't stepped inside the
    // measured loop.
    StageField field;
    if (!field.world.scene) {
        state.SkipWithError("the stage was not entered");
        return;
    }
    b2World world(b2Vec2(0.f, -9.81f));
    std::vector<b2Body*> bare;
    for (auto* body : field.bodies) {
        b2BodyDef def;
        def.type = body->bodyType() == Host::Physics::RigidbodyType2D::Dynamic     ? b2_dynamicBody
                   : body->bodyType() == Host::Physics::RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                                   : b2_staticBody;
        // Bodies never turn, in keeping with the angle of 0 passed with each transform below.
        def.fixedRotation = true;
        def.position.Set(body->position().x, body->position().y);
        b2Body* b = world.CreateBody(&def);
        for (auto* collider : body->gameObject().GetComponentsInChildren<Host::Physics::Collider2D>()) {
            b2FixtureDef fixture;
            fixture.isSensor = collider->isTrigger();
            fixture.density = 1.f;
            // Both shapes are declared outside the branches because the fixture definition only
            // points at one of them, and it must stay alive until CreateFixture has cloned it.
            b2PolygonShape box;
            b2CircleShape circle;
            if (auto* asBox = dynamic_cast<Host::Physics::BoxCollider2D*>(collider)) {
                // SetAsBox takes half extents, so a box 2 wide is passed as 1.
                box.SetAsBox(asBox->size().x * 0.5f, asBox->size().y * 0.5f, b2Vec2(collider->offset().x, collider->offset().y), 0.f);
                fixture.shape = &box;
            } else if (auto* asCircle = dynamic_cast<Host::Physics::CircleCollider2D*>(collider)) {
                circle.m_radius = asCircle->radius();
                circle.m_p.Set(collider->offset().x, collider->offset().y);
                fixture.shape = &circle;
            } else {
                // Any other collider has no shape set, and CreateFixture can't be called without
                // one.
                continue;
            }
            b->CreateFixture(&fixture);
        }
        // Added even when it got no fixture, so that the indices still match the recorded places.
        bare.push_back(b);
    }
    std::size_t frame = 0;
    for (auto _ : state) {
        // Replays the recording in a loop: with 120 frames stored, frame 120 starts again at
        // places[0].
        const std::vector<Host::Vector2>& at = field.places[frame++ % field.places.size()];
        for (std::size_t i = 0; i < bare.size(); ++i) {
            bare[i]->SetTransform(b2Vec2(at[i].x, at[i].y), 0.f);
            // SetTransform doesn't wake a sleeping body, and Box2D skips sleeping ones, which
            // would make the bare step look cheaper than it is.
            bare[i]->SetAwake(true);
        }
        // 8 velocity and 3 position iterations, over the same time step as the game's frame.
        world.Step(kFieldFrame, 8, 3);
    }
    state.counters["bodies"] = static_cast<double>(bare.size());
}
BENCHMARK(BM_AdventureStageFieldBareBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace
