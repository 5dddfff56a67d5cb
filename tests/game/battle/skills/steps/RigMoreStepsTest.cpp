// The rig steps the other rig tests leave out: a status wipe that spares permanent ones, fixed and
// surface spawns, scattered shots that take their carrier's damage, homing shots to every ally,
// effect-skeleton animations and resets, set switches, placements, and the animation lock and
// area setters as a stopped chain leaves them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/battle/actors/animation/SkeletonAnimationExtension.h"
#include "game/battle/actors/movement/BaseGridMovementEngine.h"
#include "game/battle/combat/effects/DamageEffects.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "game/battle/skills/steps/ActorStateSetters.h"
#include "game/battle/skills/steps/PlacementSteps.h"
#include "game/battle/skills/steps/PresentationSteps.h"
#include "game/battle/skills/steps/PullPushSteps.h"
#include "game/battle/skills/steps/SpawnEffectSteps.h"
#include "game/battle/skills/steps/StatusBuffSteps.h"
#include "game/battle/status/BaseStatus.h"
#include "game/core/BaseArea.h"
#include "host/core/Objects.h"
#include "host/random/Random.h"
#include "host/skeleton/Skeleton.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/skills/steps/RigStepKit.h"

namespace {

using namespace RigStepKit;
using namespace Framework::Skills;
using Tallowpine::Bullet2D::Bullet2D;

// "cast" lasts 0.5 s with a "hit" at 0.2 s; "reach" moves the arm from its setup x to 100.
std::shared_ptr<const Sk::SkeletonData> RigMoreSkeleton() {
    return AnimationTestKit::Parse(R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 50}], "slots": [],
        "events": [{"name": "hit"}],
        "animations": [{"name": "idle", "duration": 1},
                       {"name": "cast", "duration": 0.5, "events": [{"time": 0.2, "name": "hit"}]},
                       {"name": "reach", "duration": 0.5, "bones": [{"bone": "arm", "translate": [[0, 0, 0], [0.5, 100, 0]]}]}]})",
                                   "rigmore");
}

// Adds throwaway templates, a search for live copies and a chain builder to the rig kit's fixture.
// Tests either put a step on a bare rig object and call Begin, or hang it on a caster when it
// needs an engine or a team.
class RigMoreStepsTest : public RigStepTest {
protected:
    void SetUp() override {
        RigStepTest::SetUp();
        // The registries are emptied before the templates are registered and again in TearDown, so
        // what the singletons hold does not pass from one test to the next.
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        // The builder adds nothing: the spawn tests look at the copy's name, position and rotation
        // alone.
        Host::TemplateRegistry::Register("test/Puddle", [](Host::GameObject&) {});
        // Stacking, so one caster can carry several of the one class.
        for (const bool permanent : {false, true})
            Host::TemplateRegistry::Register(permanent ? "test/Scar" : "test/Mark", [permanent](Host::GameObject& root) {
                // The 10 s duration outlasts the single frame the wipe test steps, so a status
                // that is gone was wiped and did not run out. `permanent` is captured by value
                // because the builder can run after the loop has ended.
                auto& status = root.AddComponent<Framework::Status::BaseStatus>();
                status.SetDuration(10.f);
                status.SetMaxLocalStack(5);
                status.SetPermanent(permanent);
            });
        Host::TemplateRegistry::Register("test/Shard", [](Host::GameObject& root) {
            // 7 marks a shot that kept its own damage, against the carrier's 25.
            root.AddComponent<Bullet2D>().DamageDealer()->DamageSource().SetValue(7.f);
        });
    }
    void TearDown() override {
        // Undone in the opposite order to SetUp: the registries are reset while the base fixture
        // still stands.
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        RigStepTest::TearDown();
    }
    // Live copies whose name holds `name`, wherever the pools put them.
    static std::vector<Host::GameObject*> LiveNamed(const char* name) {
        std::vector<Host::GameObject*> found;
        // Held in a std::function because the lambda calls itself. The reference capture is sound
        // since the walk ends before this method returns.
        const std::function<void(Host::Transform&)> walk = [&](Host::Transform& t) {
            // The name is matched in part, so a copy is found whatever the pool adds around it.
            // Inactive copies, such as warmed ones, are left out.
            if (t.gameObject().activeInHierarchy() && t.gameObject().name().find(name) != std::string::npos)
                found.push_back(&t.gameObject());
            for (int i = 0; i < t.childCount(); ++i) walk(t.GetChild(i));
        };
        Host::Scene& scene = Host::Scenes::Active();
        for (int i = 0; i < scene.rootCount(); ++i) walk(scene.root(i).transform());
        return found;
    }
    static std::vector<Bullet2D*> ShotsBut(const Bullet2D* carrier) {
        std::vector<Bullet2D*> shots;
        // The carrier is a Bullet2D too, so a search by type would count it among the shots it
        // scattered.
        for (Bullet2D* shot : Host::FindObjectsOfType<Bullet2D>())
            if (shot != carrier) shots.push_back(shot);
        return shots;
    }
    // A caster in the monster team whose chain is one step of T per value of `values`, with a pull
    // that never ends after the first.
    template <class T>
    Monster CasterWithChain(const char* field, std::vector<bool> values) {
        return Caster({}, [field, values](Host::GameObject& chain) {
            // For {true, false} the chain is Set(true), Hold, Set(false). The hold keeps the
            // second setter from being reached by normal running, so an effect it has must come
            // from the stop.
            for (std::size_t i = 0; i < values.size(); ++i) {
                SetFields(Host::GameObject::Create("Set", &chain.transform()).AddComponent<T>(), {{field, values[i]}});
                if (i == 0) Host::GameObject::Create("Hold", &chain.transform()).AddComponent<PullOvertime>();
            }
        });
    }
};

TEST_F(RigMoreStepsTest, AStatusWipeStopsEveryStatusButThePermanentOnes) {
    Monster caster = Caster();
    Monster other = Enemy({1.f, 0.f, 0.f});
    for (const char* status : {"test/Mark", "test/Scar", "test/Mark"})
        caster->StatusEngine().AddStatus(other.actor, *Host::TemplateRegistry::Get(status), false);
    // A control: this Mark could be wiped as well, but it sits on another engine and has to
    // survive.
    other->StatusEngine().AddStatus(nullptr, *Host::TemplateRegistry::Get("test/Mark"), false);
    ASSERT_EQ(caster->StatusEngine().Statuses().size(), 3u);
    auto& wipe = AddStep<ClearAllStatus>(caster, {{"_statusEngine", ""}});
    wipe.Begin();
    EXPECT_TRUE(wipe.IsCompleted());
    // The count is read a frame after Begin, so the test does not demand that the statuses leave
    // the list immediately.
    Host::Engine::Step(kFrame);
    // Of Mark, Scar and Mark the two Marks go, which leaves 3 - 2 = 1, the permanent Scar.
    ASSERT_EQ(caster->StatusEngine().Statuses().size(), 1u);
    EXPECT_TRUE(caster->StatusEngine().Statuses()[0]->Permanent());
    EXPECT_EQ(other->StatusEngine().Statuses().size(), 1u) << "only the named engine is wiped";
}

TEST_F(RigMoreStepsTest, FixedAndSurfaceSpawnsIgnoreTheStepsTurnAndTheFixedOneWarmsItsPool) {
    Host::GameObject& rig = Host::GameObject::Create("Rig");
    rig.transform().SetPosition({1.f, -1.f, 0.f});
    // The rig is turned so that the identity checks below mean something: a spawn that took over
    // the step's rotation would fail them.
    rig.transform().SetRotation(Host::Rotation::Flip(30.f));
    int warmed = 0;
    auto counting = Tallowpine::Pooling::PoolManager::OnWarmingEvent.Subscribe([&](Host::GameObject&) { ++warmed; });
    auto& fixed = rig.AddComponent<SpawnSceneObjectAt>();
    SetFields(fixed, {{"_template", "test/Puddle"}, {"_position", {4.f, 2.f, 0.f}}, {"_poolingAmount", 3}});
    // Warming belongs to awake, not to Begin, and makes as many copies as the pooling amount asks
    // for.
    fixed.StagehostAwake();
    EXPECT_EQ(warmed, 3);
    EXPECT_EQ(fixed.Template(), Host::TemplateRegistry::Get("test/Puddle").get());
    fixed.Begin();
    EXPECT_TRUE(fixed.IsCompleted());
    std::vector<Host::GameObject*> puddles = LiveNamed("Puddle");
    // One live puddle although 3 were warmed: the copies still waiting in the pool are inactive
    // and LiveNamed skips them.
    ASSERT_EQ(puddles.size(), 1u);
    EXPECT_EQ(puddles[0]->transform().position(), (Host::Vector3{4.f, 2.f, 0.f}));
    EXPECT_EQ(puddles[0]->transform().rotation(), Host::Rotation::identity());

    auto& surface = rig.AddComponent<SpawnSurfaceBullet2D>();
    SetFields(surface, {{"_surfaceTemplate", "test/Puddle"}});
    surface.Begin();
    EXPECT_TRUE(surface.IsCompleted());
    puddles = LiveNamed("Puddle");
    // The fixed puddle is still out, so the surface makes two. They are told apart by position
    // below, because the order of the search says nothing about which came first.
    ASSERT_EQ(puddles.size(), 2u);
    const auto onRig = std::find_if(puddles.begin(), puddles.end(), [](Host::GameObject* go) {
        return go->transform().position() == Host::Vector3{1.f, -1.f, 0.f};
    });
    ASSERT_NE(onRig, puddles.end()) << "the surface lands where the step stands";
    EXPECT_EQ((*onRig)->transform().rotation(), Host::Rotation::identity());
}

TEST_F(RigMoreStepsTest, ScatteredShotsTakeTheCarriersDamageThroughTheRelayAndKeepTheirOwnWithoutIt) {
    Monster caster = Caster();
    Host::GameObject& carrierObject = Host::GameObject::Create("Carrier");
    carrierObject.transform().SetPosition({2.f, 1.f, 0.f});
    auto& carrier = carrierObject.AddComponent<Bullet2D>();
    carrier.SetOwner(caster.actor);
    // Values chosen to differ from a Shard's own, 25 against 7 and MAGIC against PHYSICAL, so that
    // each copied field can be told from one that was left alone.
    Framework::Damage::DamageSource& source = carrier.DamageDealer()->DamageSource();
    source.SetValue(25.f);
    source.Type = Framework::Damage::DamageType::MAGIC;
    source.Method = Framework::Damage::MethodType::RANGE;
    source.DamageHealthPercentage = 0.05f;
    source.CannotEvade = true;
    source.CannotHurt = true;
    auto& hurt = carrierObject.AddComponent<Framework::Damage::DamageHurtEffect>();
    carrier.DamageDealer()->AddEffect(hurt);
    // Nothing is set on the relay here. It is filled from the carrier when the second step begins.
    auto& relay = Host::GameObject::Create("Relay", &carrierObject.transform()).AddComponent<SkillDamageDealer>();

    auto& plain = carrierObject.AddComponent<SpawnBulletAround>();
    // No damage dealer is named, so these shots keep their template's damage, type and empty
    // effect list, and take just the owner from the carrier.
    SetFields(plain, {{"_bulletTemplate", "test/Shard"}, {"_numberOfBullet", 2}, {"_radius", 1.f}, {"_bullet", ""}});
    plain.Begin();
    std::vector<Bullet2D*> shots = ShotsBut(&carrier);
    ASSERT_EQ(shots.size(), 2u);
    for (Bullet2D* shot : shots) {
        EXPECT_FLOAT_EQ(shot->DamageDealer()->DamageSource().Value(), 7.f);
        EXPECT_EQ(shot->DamageDealer()->DamageSource().Type, Framework::Damage::DamageType::PHYSICAL);
        EXPECT_TRUE(shot->DamageDealer()->Effects().empty());
        EXPECT_EQ(shot->DamageDealer()->Owner(), caster.actor) << "the owner comes with the carrier";
        // The radius of 1 is measured from the carrier at (2, 1), and it limits where a shot is
        // heading, not where it starts.
        EXPECT_LE((shot->TargetPosition - Host::Vector3{2.f, 1.f, 0.f}).magnitude(), 1.f + 1e-4f);
    }
    // The first two shots are returned to the pool so that the next search finds the 3 new ones
    // alone. A reused Shard must then have its old damage overwritten.
    for (Bullet2D* shot : shots) Tallowpine::Pooling::PoolFactory::Despawn(&shot->gameObject());
    Host::Engine::Step(kFrame);

    auto& relayed = carrierObject.AddComponent<SpawnBulletAround>();
    SetFields(relayed, {{"_bulletTemplate", "test/Shard"}, {"_numberOfBullet", 3}, {"_bullet", ""}, {"_damageDealer", "Relay"}});
    relayed.Begin();
    EXPECT_FLOAT_EQ(relay.DamageDealer().DamageSource().Value(), 25.f) << "the relay holds the carrier's data";
    shots = ShotsBut(&carrier);
    ASSERT_EQ(shots.size(), 3u);
    for (Bullet2D* shot : shots) {
        const Framework::Damage::DamageDealer& dealer = *shot->DamageDealer();
        EXPECT_FLOAT_EQ(dealer.DamageSource().Value(), 25.f);
        EXPECT_EQ(dealer.DamageSource().Type, Framework::Damage::DamageType::MAGIC);
        EXPECT_EQ(dealer.DamageSource().Method, Framework::Damage::MethodType::RANGE);
        EXPECT_FLOAT_EQ(dealer.DamageSource().DamageHealthPercentage, 0.05f);
        EXPECT_TRUE(dealer.DamageSource().CannotEvade);
        EXPECT_TRUE(dealer.DamageSource().CannotHurt);
        EXPECT_EQ(dealer.Owner(), caster.actor);
        ASSERT_EQ(dealer.Effects().size(), 1u);
        // The effect in the list is the carrier's own component, not a copy, so the shots share it
        // with the carrier.
        EXPECT_EQ(dealer.Effects()[0].get(), &hurt);
    }
    relayed.Begin();  // a shot's effects are not doubled by a second copy into a reused dealer
    EXPECT_EQ(relay.DamageDealer().Effects().size(), 1u);
}

TEST_F(RigMoreStepsTest, HomingShotsGoFromTheSpawnPointToEveryAllyAndKeepTheTemplatesOwner) {
    Monster caster = Caster();
    Monster first = MakeMonster({3.f, 0.f, 0.f}, "First");
    Monster second = MakeMonster({-6.f, 0.f, 0.f}, "Second");
    for (Monster* m : {&first, &second}) {
        // Each ally is added to the team first and then initialized with that team's model; the
        // step picks its targets from the team.
        teams->AddActor(MonsterTeamId, **m);
        (*m)->InitializeActor(teams->GetTeamModel(MonsterTeamId));
    }
    Enemy({1.f, 0.f, 0.f});  // gets nothing
    // Set 1.5 above the caster in local space. The caster stands at the origin, so the shots
    // should start at (0, 1.5, 0).
    Host::GameObject::Create("Muzzle", &caster->transform()).transform().SetLocalPosition({0.f, 1.5f, 0.f});
    auto& send = AddStep<SpawnEffectToAllies>(caster, {{"_bulletTemplate", "test/Shard"}, {"_spawnPoint", "Muzzle"}});
    send.Begin();
    EXPECT_TRUE(send.IsCompleted());
    std::vector<const Host::Transform*> targets;
    for (Bullet2D* shot : Host::FindObjectsOfType<Bullet2D>()) {
        targets.push_back(shot->Target.get());
        EXPECT_EQ(shot->StartingPosition, (Host::Vector3{0.f, 1.5f, 0.f})) << "started at the spawn point";
        // The owner is not filled in from the caster: the Shard template has none, and the shot
        // keeps that.
        EXPECT_EQ(shot->Owner(), nullptr);
    }
    const std::vector<const Host::Transform*> allies{&caster->transform(), &first->transform(), &second->transform()};
    // The order of the shots is left open, but the lengths must match, so a fourth shot, for
    // instance at the enemy, fails the check. The caster counts as one of its own allies.
    EXPECT_TRUE(std::is_permutation(targets.begin(), targets.end(), allies.begin(), allies.end()));
}

// One way for the animation step to end, with the frame it should end on and how often its event
// should be reported.
struct RigSkeletonCase {
    const char* name;
    bool waiting;
    const char* eventName;
    int frames;  // 0: at begin
    int triggers;
};

TEST_F(RigMoreStepsTest, AnEffectSkeletonAnimationEndsAtBeginOnItsCompletionOrOnItsEvent) {
    // The "hit" at 0.2 s ends the step near frame 13, and the end of the 0.5 s animation near
    // frame 31. An event name the animation does not have falls back to completion and reports
    // nothing. Looping does not hold the step open: the end of the first pass is enough.
    const RigSkeletonCase cases[] = {
        {"no wait", false, "", 0, 0},
        {"completion", true, "", 31, 0},
        {"event", true, "hit", 13, 1},
        {"unknown event", true, "miss", 31, 0},
    };
    for (const RigSkeletonCase& c : cases) {
        SCOPED_TRACE(c.name);
        Host::GameObject& rig = Host::GameObject::Create("Rig");
        auto& skeleton = AnimationTestKit::AddSkeleton(Host::GameObject::Create("Effect", &rig.transform()), RigMoreSkeleton());
        auto& play = rig.AddComponent<PlayAnimationTask>();
        SetFields(play, {{"_skeleton", "Effect"},
                         {"_animation", "cast"},
                         {"_loop", true},
                         {"_waitingForCompletion", c.waiting},
                         {"_eventName", c.eventName}});
        play.StagehostAwake();
        int triggers = 0;
        // Subscribed between awake and Begin, so a trigger in the very first frame would still be
        // counted.
        Host::EventSubscription onEvent = play.OnEventTrigger().Subscribe([&] { ++triggers; });
        play.Begin();
        if (c.frames == 0) {
            EXPECT_TRUE(play.IsCompleted());
            // One frame here lets the animation play, as RunStep does in the other branch, before
            // its name is read.
            Host::Engine::Step(kFrame);
        } else {
            EXPECT_NEAR(RunStep(play, 60), c.frames, 2);
        }
        EXPECT_EQ(Framework::Character::SkeletonAnimationExtension::CurrentAnimationName(&skeleton), "cast");
        // The loop plays the event again after the runner has ended the step: it hears nothing.
        play.End();
        // 40 frames are more than a whole pass, so the hit comes round again. In the event case, a
        // step still listening would raise the count from 1 to 2.
        Host::Engine::StepFrames(40, kFrame);
        EXPECT_EQ(triggers, c.triggers);
        // Each case builds a rig of its own, so this one is destroyed and a frame stepped before
        // the next is made.
        Host::Destroy(rig);
        Host::Engine::Step(kFrame);
    }
}

TEST_F(RigMoreStepsTest, AResetPutsTheSkeletonBackInItsSetupPoseAtOnce) {
    Host::GameObject& rig = Host::GameObject::Create("Rig");
    auto& skeleton = AnimationTestKit::AddSkeleton(Host::GameObject::Create("Effect", &rig.transform()), RigMoreSkeleton());
    Sk::Bone* arm = skeleton.skeleton()->FindBone("arm");
    ASSERT_NE(arm, nullptr);
    // Read before the animation starts, as it is the only record of the setup value once the bone
    // moves.
    const float setupX = arm->x;
    Framework::Character::SkeletonAnimationExtension::ChangeAnimation(&skeleton, "reach", false, false);
    Host::Engine::StepFrames(20, kFrame);
    // Guards the final comparison, which would pass without a reset if the arm had not moved at
    // all.
    ASSERT_GT(arm->x, setupX + 0.1f);
    auto& reset = rig.AddComponent<ResetAnimation>();
    SetFields(reset, {{"_skeleton", "Effect"}});
    reset.Begin();
    EXPECT_TRUE(reset.IsCompleted());
    // No frame is stepped between Begin and this check, so the pose has to be reset inside Begin
    // itself.
    EXPECT_FLOAT_EQ(arm->x, setupX);
}

TEST_F(RigMoreStepsTest, ASetSwitchMakesAKnownSetCurrentAndLeavesItForAnUnknownKeyword) {
    Monster caster = Caster();
    caster.animation->AddNewAnimationSet("angry");
    // Adding a set does not switch to it, so the change seen below is the step's doing.
    ASSERT_EQ(caster.animation->CurrentAnimationSet()->Keyword(), "default");
    auto& angry = AddStep<ChangeAnimationSet>(caster, {{"_animationEngine", ""}, {"_setKeyword", "angry"}});
    auto& unknown = AddStep<ChangeAnimationSet>(caster, {{"_animationEngine", ""}, {"_setKeyword", "sleepy"}});
    angry.Begin();
    EXPECT_TRUE(angry.IsCompleted());
    EXPECT_EQ(caster.animation->CurrentAnimationSet()->Keyword(), "angry");
    // Begun while "angry" is current, so the check separates leaving the set alone from falling
    // back to "default". An unknown keyword must still complete, or it would hold up a chain.
    unknown.Begin();
    EXPECT_TRUE(unknown.IsCompleted());
    EXPECT_EQ(caster.animation->CurrentAnimationSet()->Keyword(), "angry");
}

TEST_F(RigMoreStepsTest, PlacementsPutTheirObjectWhereTheyNameWhateverItsParent) {
    Host::GameObject& rig = Host::GameObject::Create("Rig");
    rig.transform().SetPosition({2.f, 1.f, 0.f});
    Host::Transform& mark = Host::GameObject::Create("Mark", &rig.transform()).transform();
    Host::GameObject& elsewhere = Host::GameObject::Create("Elsewhere", &rig.transform());
    elsewhere.transform().SetLocalPosition({-7.f, 3.f, 0.f});
    Host::Transform& copy = Host::GameObject::Create("Copy", &elsewhere.transform()).transform();

    auto& local = rig.AddComponent<SetLocalPosition>();
    SetFields(local, {{"_transform", "Mark"}, {"_localPosition", {1.f, 1.f, 0.5f}}});
    local.Begin();
    EXPECT_TRUE(local.IsCompleted());
    EXPECT_EQ(mark.localPosition(), (Host::Vector3{1.f, 1.f, 0.5f}));
    // The rig's (2, 1, 0) plus the local (1, 1, 0.5) gives (3, 2, 0.5) in the world.
    EXPECT_EQ(mark.position(), (Host::Vector3{3.f, 2.f, 0.5f}));

    auto& sync = rig.AddComponent<SyncPosition>();
    SetFields(sync, {{"_source", "Mark"}, {"_target", "Elsewhere/Copy"}});
    sync.Begin();
    EXPECT_TRUE(sync.IsCompleted());
    // Positions are synced in world space, z included. The copy's parent stands at (-5, 4, 0), so
    // copying the local position instead would have put it at (-4, 5, 0.5).
    EXPECT_EQ(copy.position(), (Host::Vector3{3.f, 2.f, 0.5f}));
    EXPECT_EQ(mark.position(), (Host::Vector3{3.f, 2.f, 0.5f})) << "the source stays";
}

TEST_F(RigMoreStepsTest, RandomPlacementsStayInTheirRangesAndKeepWhatTheyDoNotDraw) {
    Host::GameObject& rig = Host::GameObject::Create("Rig");
    Host::Transform& marker = Host::GameObject::Create("Marker", &rig.transform()).transform();
    Host::GameObject::Create("Walker", &rig.transform()).AddComponent<Framework::Character::GridMovementEngine>().MovementBound().Set(
        -5.f, 5.f, 0.f, 3.f);
    auto& inBound = rig.AddComponent<SetPositionRandomInBound>();
    SetFields(inBound, {{"gridMovementEngine", "Walker"}, {"_transform", "Marker"}});
    auto& height = rig.AddComponent<RandomY>();
    SetFields(height, {{"_transform", "Marker"}, {"_minY", 1.f}, {"_maxY", 2.f}});
    // A fixed seed makes the draws repeat from run to run, which the checks on the extremes need.
    // It is set once outside the loop, since seeding in each pass would repeat the same draw.
    Host::Random::InitState(9);
    float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
    for (int i = 0; i < 200; ++i) {
        // The z of 7 is there to be lost: the draw in the bound sets x and y and puts z at 0.
        marker.SetPosition({0.f, 0.f, 7.f});
        inBound.Begin();
        const Host::Vector3 p = marker.position();
        ASSERT_TRUE(p.x >= -5.f && p.x <= 5.f && p.y >= 0.f && p.y <= 3.f) << p.x << ", " << p.y;
        ASSERT_EQ(p.z, 0.f);
        lowX = std::min(lowX, p.x);
        highX = std::max(highX, p.x);

        // Here x and z must survive, because the height step draws y alone.
        marker.SetPosition({4.f, 0.f, 2.f});
        height.Begin();
        const Host::Vector3 q = marker.position();
        ASSERT_TRUE(q.y >= 1.f && q.y <= 2.f) << q.y;
        ASSERT_EQ(q.x, 4.f);
        ASSERT_EQ(q.z, 2.f);
        lowY = std::min(lowY, q.y);
        highY = std::max(highY, q.y);
    }
    EXPECT_TRUE(inBound.IsCompleted() && height.IsCompleted());
    // The bound is 10 wide, so an even draw falls below -4 about one time in ten. Over 200 draws a
    // miss at either end would point to a narrowed range.
    EXPECT_LT(lowX, -4.f);  // the whole width is drawn from
    EXPECT_GT(highX, 4.f);
    EXPECT_LT(lowY, 1.1f);
    EXPECT_GT(highY, 1.9f);
}

// One chain of lock setters and the lock expected once it has been stopped.
struct RigLockChainCase {
    const char* name;
    std::vector<bool> locks;  // the chain's setters in order, a never-ending step after the first
    bool lockedAfterStop;
};

TEST_F(RigMoreStepsTest, AStoppedChainLeavesTheAnimationLockItsLastSetterSets) {
    const RigLockChainCase cases[] = {
        {"locks, then unlocks", {true, false}, false},
        {"unlocks, then locks", {false, true}, true},
        {"locks only", {true}, true},
    };
    for (const RigLockChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        Monster caster = CasterWithChain<SetAnimationLock>("_lock", c.locks);
        multiTask->Cast();
        // Three frames are enough for the first setter to run and the chain to reach the hold,
        // where it stays.
        Host::Engine::StepFrames(3, kFrame);
        EXPECT_EQ(caster.animation->Lock(), c.locks[0]) << "the first setter has run";
        multiTask->Stop();
        // Stopping applies the setters that were not reached, in chain order, so the last one
        // decides: {true, false} ends unlocked and {false, true} locked. A lone {true} stays
        // locked, as the stop does not undo it.
        EXPECT_EQ(caster.animation->Lock(), c.lockedAfterStop);
    }
}

TEST_F(RigMoreStepsTest, AnAnimationLockSetterLocksTheEngineAndItsFalseLeavesAnotherHoldersLock) {
    Monster caster = Caster();
    auto& lock = AddStep<SetAnimationLock>(caster, {{"_lock", true}});
    auto& unlock = AddStep<SetAnimationLock>(caster, {{"_lock", false}});
    lock.Begin();
    EXPECT_TRUE(lock.IsCompleted());
    EXPECT_TRUE(caster.animation->Lock());
    caster.animation->ChangeAnimation("run", true, false);
    EXPECT_NE(caster->AnimationEngine().CurrentAnimationName(), "run") << "a locked engine keeps its animation";
    // A second holder of the same engine's lock, standing for something other than the steps. The
    // engine counts as locked while at least one hold remains.
    Framework::Character::LockHolds stun;
    caster.animation->SetLock(stun, true);
    // The unlocking step gives up the hold the other step took, but not the stun's, so the engine
    // still reads as locked.
    unlock.Begin();
    EXPECT_TRUE(caster.animation->Lock());
    stun.Release();
    // This proves that the unlock above did its part: had the steps' hold remained, releasing the
    // stun would not free the engine.
    EXPECT_FALSE(caster.animation->Lock());
}

TEST_F(RigMoreStepsTest, AnAreaSetterHandsTheZoneToTheCastersTeamAndItsInterruptAppliesItsValueAgain) {
    Monster caster = Caster({3.f, 0.f, 0.f});
    Host::GameObject& zone = Host::GameObject::Create("Zone", &caster->transform());
    zone.AddComponent<Host::Physics::BoxCollider2D>().SetSize({2.f, 1.f});
    auto& area = zone.AddComponent<Framework::Stages::BoxArea>();
    // Switched off at the start, so that the first Begin has a visible effect.
    zone.SetActive(false);
    auto& on = AddStep<SetActiveArea>(caster, {{"_area", "Zone"}, {"_active", true}});
    auto& off = AddStep<SetActiveArea>(caster, {{"_area", "Zone"}, {"_active", false}});
    on.Begin();
    EXPECT_TRUE(on.IsCompleted());
    EXPECT_TRUE(zone.activeSelf());
    // Activating also hands over ownership: the zone gets the caster's team id and transform,
    // which it had not been given in the setup above.
    EXPECT_EQ(area.GroupId(), MonsterTeamId);
    EXPECT_EQ(area.OwnerTransform(), &caster->transform());
    off.Begin();
    EXPECT_FALSE(zone.activeSelf());
    // The zone was just switched off by the other step, so its coming back shows that an interrupt
    // applies the step's own value and does not revert it.
    on.Interrupt();
    EXPECT_TRUE(zone.activeSelf());
    off.Interrupt();
    EXPECT_FALSE(zone.activeSelf());
}

}  // namespace
