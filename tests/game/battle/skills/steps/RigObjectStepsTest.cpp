// Spawns and despawns through the pools, presentation steps (animations, set swaps, sounds, shakes
// through the camera manager) and the switches, among them an obstacle whose cells free up.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "framework/singletons/SingletonRegistries.h"
#include "game/battle/grid/Blockable.h"
#include "game/battle/grid/GridContainer.h"
#include "game/battle/grid/GridManager.h"
#include "game/battle/skills/steps/PresentationSteps.h"
#include "game/battle/skills/steps/SpawnEffectSteps.h"
#include "game/battle/skills/steps/SwitchSteps.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "host/audio/Audio.h"
#include "host/random/Random.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/skills/steps/RigStepKit.h"

namespace {

using namespace RigStepKit;
using namespace Framework::Skills;

// Keeps the presets it was asked to shake with.
class ShakeRecorder : public Framework::ICameraManager {
public:
    // Kept as copies in the order of the calls, so the test can read them by index after the steps
    // have run.
    std::vector<Host::CameraKit::ShakePreset> shakes;
    Host::Vector3 CameraViewCenterPosition() const override { return {}; }
    void Shake(int) override {}
    void Shake(const Host::CameraKit::ShakePreset& preset) override { shakes.push_back(preset); }
    void AddFollowTarget(Host::Transform&, float, float, float, Host::Vector2) override {}
    void RemoveFollowTarget(Host::Transform&, float) override {}
    void EnterRoom(int, bool) override {}
    Host::Rect GetRoomRect(int) const override { return {}; }
    void SetActiveRoom(bool) override {}
    void CalculateRoomBound(int, Host::Bound2D&) const override {}
    void Zoom(float, float) override {}
};

// "slow" has no event and "cast" fires "hit" at 0.2 of its 0.5 seconds, so ending on the event and
// ending with the animation lie far apart.
std::shared_ptr<const Sk::SkeletonData> PresentationSkeleton() {
    return AnimationTestKit::Parse(R"({"bones": [{"name": "root"}], "slots": [], "events": [{"name": "hit"}],
        "animations": [{"name": "idle", "duration": 1}, {"name": "slow", "duration": 1},
                       {"name": "cast", "duration": 0.5, "events": [{"time": 0.2, "name": "hit"}]}]})", "rig");
}

class RigObjectStepsTest : public RigStepTest {
protected:
    void SetUp() override {
        RigStepTest::SetUp();
        // The registries are reached statically and so are shared between tests; clearing them
        // here and again in TearDown keeps what one test left there out of the next.
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        // The builders add nothing: each copy is a bare object, told apart by its name.
        for (const char* key : {"test/Spark", "test/Ember", "test/Flame"})
            Host::TemplateRegistry::Register(key, [](Host::GameObject&) {});
    }
    void TearDown() override {
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        RigStepTest::TearDown();
    }
    // Live copies whose name holds `name`, wherever the pools put them.
    static int CountNamed(const char* name) {
        int n = 0;
        const std::function<void(const Host::Transform&)> walk = [&](const Host::Transform& t) {
            // The condition adds 0 or 1. Copies that are inactive, or sit under an inactive
            // parent, do not count, and the substring match lets a copy's name carry more than the
            // word asked for.
            n += t.gameObject().activeInHierarchy() && t.gameObject().name().find(name) != std::string::npos;
            for (int i = 0; i < t.childCount(); ++i) walk(t.GetChild(i));
        };
        const Host::Scene& scene = Host::Scenes::Active();
        for (int i = 0; i < scene.rootCount(); ++i) walk(scene.root(i).transform());
        return n;
    }
};

TEST_F(RigObjectStepsTest, ASpawnWithoutAPointTakesTheStepsPlaceAndTurnAndTellsItsListeners) {
    Host::GameObject& rig = Host::GameObject::Create("Rig");
    rig.transform().SetPosition({2.f, 3.f, 0.f});
    rig.transform().SetRotation(Host::Rotation::Flip(30.f));
    auto& spawn = rig.AddComponent<SpawnSceneObject>();
    SetFields(spawn, {{"_template", "test/Spark"}, {"_syncRotation", true}, {"_poolingAmount", 2}});
    spawn.StagehostAwake();
    Host::GameObject* heard = nullptr;
    // heard is filled during Begin itself: no frame is stepped before it is read, so the spawn has
    // to tell its listeners at once.
    Host::EventSubscription onSpawn = spawn.OnSpawn().Subscribe([&](Host::GameObject& go) { heard = &go; });
    spawn.Begin();
    ASSERT_NE(heard, nullptr);
    EXPECT_TRUE(spawn.IsCompleted());
    EXPECT_EQ(heard->transform().position(), (Host::Vector3{2.f, 3.f, 0.f}));
    EXPECT_EQ(heard->transform().rotation(), Host::Rotation::Flip(30.f));
}

TEST_F(RigObjectStepsTest, AWeightedSpawnNeverPicksAZeroWeightAndFavoursTheHeavierThreeToOne) {
    Host::GameObject& rig = Host::GameObject::Create("Rig");
    auto& spawn = rig.AddComponent<RandomSpawnSceneObjects>();
    // The weights add up to 4, so of 400 spawns about 100 sparks and 300 flames are due, and no
    // ember.
    SetFields(spawn, {{"_templates", {"test/Spark", "test/Ember", "test/Flame"}}, {"_weights", {1.f, 0.f, 3.f}}});
    Host::Random::InitState(11);
    for (int i = 0; i < 400; ++i) spawn.Begin();
    const int sparks = CountNamed("Spark"), embers = CountNamed("Ember"), flames = CountNamed("Flame");
    EXPECT_EQ(embers, 0);
    EXPECT_EQ(sparks + flames, 400);
    // The tolerance allows ratios from 2.4 to 3.6, which is 87 to 117 sparks; the seed fixed above
    // keeps the draws the same on every run.
    EXPECT_NEAR(static_cast<float>(flames) / static_cast<float>(sparks), 3.f, 0.6f);
}

TEST_F(RigObjectStepsTest, ADelayedDespawnCompletesAfterItsDelayAndSkipsAnObjectAlreadyGone) {
    Host::GameObject& rig = Host::GameObject::Create("Rig");
    Host::GameObject& smoke = Host::GameObject::Create("Smoke", &rig.transform());
    auto& despawn = rig.AddComponent<DespawnSceneObject>();
    SetFields(despawn, {{"_sceneObject", "Smoke"}, {"_delay", 2.f}});
    // smoke is a plain reference and must not be read once the object is destroyed; the handle can
    // still be asked, and turns false.
    const Host::Handle<Host::GameObject> handle(&smoke);
    despawn.Begin();
    // Two seconds are 120 frames: 119 is one short, and the two after it pass the mark.
    Host::Engine::StepFrames(119, kFrame);
    EXPECT_FALSE(despawn.IsCompleted());
    EXPECT_TRUE(handle);
    Host::Engine::StepFrames(2, kFrame);
    EXPECT_TRUE(despawn.IsCompleted());
    Host::Engine::Step(kFrame);
    EXPECT_FALSE(handle);  // an unpooled copy is destroyed on despawn
    // The object no longer exists, yet the step still has to complete once its delay has passed,
    // so a chain behind it would not be held up.
    despawn.Begin();
    Host::Engine::StepFrames(121, kFrame);
    EXPECT_TRUE(despawn.IsCompleted());
}

TEST_F(RigObjectStepsTest, ACasterAnimationThatDoesNotWaitEndsAtBeginAndOneThatWaitsEndsOnItsEvent) {
    Monster caster = MakeMonster({}, "Caster", PresentationSkeleton());
    auto& quick = AddStep<PlayActorAnimation>(caster, {{"_animation", "slow"}, {"_waitingForCompletion", false}});
    quick.Begin();
    EXPECT_TRUE(quick.IsCompleted());
    // The step is complete, yet "slow" is still current: not waiting lets go of the animation and
    // does not stop it.
    EXPECT_EQ(caster->AnimationEngine().CurrentAnimationName(), "slow");
    auto& waiting = AddStep<PlayActorAnimation>(caster, {{"_animation", "cast"}, {"_eventName", "hit"}});
    int triggers = 0;
    Host::EventSubscription onEvent = waiting.OnEventTrigger().Subscribe([&] { ++triggers; });
    waiting.Begin();
    // 0.2 seconds are 12 frames, plus one to notice the event. Waiting for the end of "cast" would
    // take about 31 and fall outside the tolerance.
    const int frames = RunStep(waiting, 60);
    EXPECT_NEAR(frames, 13, 2);  // the event at 0.2 s, well before the end
    EXPECT_EQ(triggers, 1);
}

TEST_F(RigObjectStepsTest, TwoSwapsReturnTheFirstSetAndItsSkills) {
    Monster caster = MakeMonster({}, "Caster");
    Host::GameObject& rig = Host::GameObject::Create("Rig", &caster->transform());
    auto& swap = rig.AddComponent<SwapAnimationSet>();
    SetFields(swap, {{"_animationEngine", ""}, {"_set2", "angry"}, {"_skillSet1", {"Skill0"}}, {"_skillSet2", {"Skill1"}}},
              &caster->gameObject());
    // Matches what the first set stands for, Skill0 in use and Skill1 ignored, so that the first
    // swap has a flag to change on both skills.
    caster.Skill(1)->SetIgnore(true);
    swap.Begin();
    EXPECT_EQ(swap.CurrentSet(), "angry");
    EXPECT_TRUE(caster.Skill(0)->Ignore());
    EXPECT_FALSE(caster.Skill(1)->Ignore());
    swap.Begin();
    EXPECT_EQ(swap.CurrentSet(), "default");
    EXPECT_FALSE(caster.Skill(0)->Ignore());
    EXPECT_TRUE(caster.Skill(1)->Ignore());
    // Asks the engine itself, as CurrentSet() alone would only show what the step reports.
    EXPECT_EQ(caster.animation->CurrentAnimationSet()->Keyword(), "default");
}

TEST_F(RigObjectStepsTest, SoundsPlayAndStopByGroupAndShakesGoThroughTheCameraManager) {
    // The group must be defined before the play step names it; the return value is the number of
    // groups defined.
    ASSERT_EQ(Host::Audio::DefineGroupsFromJson(Host::Audio::Current(), R"([{"name": "SFX_Roar", "bus": "SFX", "length": 1}])", "test"), 1);
    Host::GameObject& rig = Host::GameObject::Create("Rig");
    auto& play = rig.AddComponent<PlaySound>();
    auto& stop = rig.AddComponent<StopSound>();
    SetFields(play, {{"_sound", "SFX_Roar"}});
    SetFields(stop, {{"_sound", "SFX_Roar"}});
    play.Begin();
    EXPECT_TRUE(Host::Audio::Current().IsGroupPlaying("SFX_Roar"));
    stop.Begin();
    // No frame passes between play and stop, so the sound, one second long, cannot have run out by
    // itself.
    EXPECT_FALSE(Host::Audio::Current().IsGroupPlaying("SFX_Roar"));

    // The locator component is created before the manager is registered, and the test keeps its
    // own pointer to the recorder to read it afterwards.
    Host::GameObject::Create("Services").AddComponent<Framework::ServiceLocator>();
    auto camera = std::make_shared<ShakeRecorder>();
    Framework::ServiceLocator::RegisterCameraManager(camera);
    auto& shake = rig.AddComponent<ShakeCamera>();
    // Only the strength is given, so the other values checked on the first shake are the step's
    // defaults.
    SetFields(shake, {{"_strength", {0.4f, 0.2f}}});
    shake.Begin();
    auto& preset = rig.AddComponent<ShakeCameraPreset>();
    SetFields(preset, {{"_preset", {{"name", "Quake"}, {"duration", 1.5f}}}});
    preset.Begin();
    ASSERT_EQ(camera->shakes.size(), 2u);
    EXPECT_FLOAT_EQ(camera->shakes[0].duration, 0.2f);
    EXPECT_EQ(camera->shakes[0].strength, (Host::Vector2{0.4f, 0.2f}));
    EXPECT_FLOAT_EQ(camera->shakes[0].vibrato, 10.f);
    EXPECT_FLOAT_EQ(camera->shakes[0].randomness, 0.1f);
    EXPECT_FLOAT_EQ(camera->shakes[0].initialAngle, -1.f);
    EXPECT_EQ(camera->shakes[0].rotation, (Host::Vector3{0.f, 0.f, 0.f}));
    EXPECT_FLOAT_EQ(camera->shakes[0].smoothness, 0.1f);
    EXPECT_EQ(camera->shakes[1].name, "Quake");
    EXPECT_FLOAT_EQ(camera->shakes[1].duration, 1.5f);
}

TEST_F(RigObjectStepsTest, AnObstacleSwitchedOffFreesItsCellsAfterTheRebuild) {
    Host::GameObject& stage = Host::GameObject::Create("Stage");
    auto& grid = stage.AddComponent<Framework::Stages::GridContainer>();
    grid.layout = Host::Pathfinding::GridLayout{{0.f, 0.f}, 1.f, 10, 4};
    auto& grids = stage.AddComponent<Framework::Stages::GridManager>();
    Host::GameObject& gate = Host::GameObject::Create("Gate", &stage.transform());
    // Centred on a grid corner with a collider of 1.98, the gate spans 4.01 to 5.99 across and
    // 0.01 to 1.99 up, so it covers just the four cells from (4, 0) to (5, 1).
    gate.transform().SetPosition({5.f, 1.f, 0.f});
    // Just inside the lines of cells 4 and 5.
    gate.AddComponent<Host::Physics::BoxCollider2D>().SetSize({1.98f, 1.98f});
    auto& obstacle = gate.AddComponent<Framework::Stages::Blockable>();
    grids.AddObstacle(obstacle);
    grids.InitializeObstacles();
    ASSERT_FALSE(grid.IsCellAvailable({4, 0}));
    // Both switches sit on objects of their own beside the gate, so deactivating the gate does not
    // deactivate them.
    auto& off = Host::GameObject::Create("Off", &stage.transform()).AddComponent<SetActiveObstacle>();
    SetFields(off, {{"_obstacle", "Gate"}, {"_active", false}}, &stage);
    auto& on = Host::GameObject::Create("On", &stage.transform()).AddComponent<SetActiveObstacle>();
    SetFields(on, {{"_obstacle", "Gate"}, {"_active", true}}, &stage);
    on.Begin();
    EXPECT_TRUE(grids.HasObstacle(obstacle));
    off.Begin();
    EXPECT_TRUE(off.IsCompleted());
    EXPECT_FALSE(gate.activeSelf());
    EXPECT_FALSE(grids.HasObstacle(obstacle));
    // These are opposite corners of the covered block. No frame is stepped after Begin, so the
    // rebuild has to happen within it.
    EXPECT_TRUE(grid.IsCellAvailable({4, 0}));
    EXPECT_TRUE(grid.IsCellAvailable({5, 1}));
    // The step still reaches the gate while it is inactive, and the cells are taken again.
    on.Begin();
    EXPECT_FALSE(grid.IsCellAvailable({4, 0}));
}

TEST_F(RigObjectStepsTest, SwitchesLeaveWhatTheyDoNotNameAsItWas) {
    Host::GameObject& rig = Host::GameObject::Create("Rig");
    Host::GameObject& body = Host::GameObject::Create("Body", &rig.transform());
    Host::GameObject& part = Host::GameObject::Create("Part", &body.transform());
    auto& none = rig.AddComponent<Brightmoor::SetActiveSceneObjectsTask>();
    none.Begin();
    EXPECT_TRUE(none.IsCompleted());
    auto& layer = rig.AddComponent<ChangeLayer>();
    SetFields(layer, {{"_sceneObject", "Body"}, {"_layer", 9}});
    layer.Begin();
    EXPECT_EQ(body.layer(), 9);
    // Without _recursive only the named object changes; its child keeps layer 0.
    EXPECT_EQ(part.layer(), 0);
    // _sceneObject is not repeated: a field left out here keeps the value it was given before.
    SetFields(layer, {{"_recursive", true}, {"_layer", 10}});
    layer.Begin();
    EXPECT_EQ(part.layer(), 10);
    auto& hide = rig.AddComponent<Brightmoor::SetActiveSceneObjectsTask>();
    SetFields(hide, {{"_sceneObjects", {"Body", "Body/Part"}}});
    hide.Begin();
    EXPECT_FALSE(body.activeSelf());
    // activeSelf is the object's own flag, which hiding the parent would not clear, so Part must
    // have been switched off itself.
    EXPECT_FALSE(part.activeSelf());
}

}  // namespace
