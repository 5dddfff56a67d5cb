// The one-line rig steps in groups: a vortex that catches nothing or an obstacle, modifiers on
// named stats and their removal by source, the placements and tweens of rig objects, skeleton
// switches and the plain on/off switches.

#include <gtest/gtest.h>

#include "game/battle/actors/hero/ShortLivedActors.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/steps/ActorStateSetters.h"
#include "game/battle/skills/steps/PlacementSteps.h"
#include "game/battle/skills/steps/PresentationSteps.h"
#include "game/battle/skills/steps/PullPushSteps.h"
#include "game/battle/skills/steps/SpawnEffectSteps.h"
#include "game/battle/skills/steps/StatusBuffSteps.h"
#include "game/battle/skills/steps/SwitchSteps.h"
#include "game/battle/actors/animation/SkeletonAnimationExtension.h"
#include "game/battle/status/BaseStatus.h"
#include "host/core/Objects.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Renderer.h"
#include "tests/game/battle/skills/steps/RigStepKit.h"

namespace {

using namespace RigStepKit;
using namespace Framework::Skills;
namespace Keys = Framework::Attributes::StatKeys;

// An empty fixture, so these tests carry their own name while the teams and the Caster, Enemy,
// AddStep and SetFields helpers come from the kit. A step built by AddStep looks up the names in
// its fields from the caster's object. A step put straight on a plain rig looks them up from its
// own object, unless SetFields is handed another root.
class RigSmallStepsTest : public RigStepTest {};

TEST_F(RigSmallStepsTest, AVortexFindingNothingEndsAtBeginAndOneCatchingDrawsItsPreyInUntilEnded) {
    Host::GameObject& hole = Host::GameObject::Create("Hole");
    Host::GameObject::Create("Eye", &hole.transform());
    auto& vortex = hole.AddComponent<BlackHoleLegacy>();
    // The mask holds the player layer because Enemy puts its monsters there.
    SetFields(vortex, {{"_targetMask", Host::Physics::LayerBit(PlayerTeamLayer)}, {"_radius", 3.f}, {"_pullPoint", "Eye"}, {"_pullSpeed", 6.f}});
    // Woken by hand once the fields are set, the same order that AddStep keeps.
    vortex.StagehostAwake();
    vortex.Begin();
    EXPECT_TRUE(vortex.IsCompleted());
    Monster prey = Enemy({2.f, 0.f, 0.f});
    // The rock stands as near as the prey, 2 units off with a radius of 3, and on the same layer,
    // so only its tag can keep it from being caught.
    Monster rock = Enemy({-2.f, 0.f, 0.f}, "Rock");
    rock->gameObject().SetTag("Obstacle");
    // The same step is begun a second time, so Begin has to clear the completion left by the empty
    // first try.
    vortex.Begin();
    EXPECT_FALSE(vortex.IsCompleted());
    Host::Engine::Step(kFrame);
    vortex.Run();
    // The eye is at the origin and the prey 2 units off: 2 * 6 / 60 = 0.2 in one frame, which
    // leaves it at 1.8. The pull is in proportion to the distance, so it weakens as the prey comes
    // in.
    EXPECT_NEAR(prey.X(), 2.f - 2.f * 0.1f, 1e-4f);  // its offset times the speed, one frame
    EXPECT_FLOAT_EQ(rock.X(), -2.f);
    // Locked by hand through the overload that names no holder, so the check after End shows the
    // vortex clearing this lock on prey it caught.
    prey.movement->SetLockMovement(true);
    vortex.End();
    EXPECT_FALSE(prey.movement->LockMovement());
}

TEST_F(RigSmallStepsTest, ModifiersGoOnNamedStatsAndComeOffBySource) {
    Monster caster = Caster();
    caster->Stats().AddStat(Keys::MoveSpeed, 2.f, 0.f, 100.f);
    caster->Stats().AddStat(Keys::Damage, 10.f, 0.f, 1e9f);
    // A PercentAdd of 1 means one whole base value more: 2 * (1 + 1) = 4.
    auto& speed = AddStep<SetBuffSpeed>(caster, {{"_mod", {{"_value", 1.f}, {"_type", "PercentAdd"}}}});
    speed.Begin();
    EXPECT_FLOAT_EQ(caster->Stats().GetValue(Keys::MoveSpeed, 0.f), 4.f);
    // The removal is called by its registered name, not as a C++ method, so renaming RemoveBuff
    // has to keep the registry in step.
    EXPECT_TRUE(Host::TypeRegistry::SendMessage(speed, "RemoveBuff"));
    EXPECT_FLOAT_EQ(caster->Stats().GetValue(Keys::MoveSpeed, 0.f), 2.f);

    auto& add = AddStep<AddAttributeMod>(caster, {{"statGroup", ""}, {"_mod", {{"_attributeName", "Damage"}, {"_modifier", {{"_value", 5.f}}}}}});
    auto& unknown = AddStep<AddAttributeMod>(caster, {{"statGroup", ""}, {"_mod", {{"_attributeName", "Luck"}, {"_modifier", {{"_value", 5.f}}}}}});
    // AddStep calls every object "Step"; this one needs its own name because the removal below
    // finds it by the path "Skill0/Add".
    add.gameObject().SetName("Add");
    add.Begin();
    // Modifiers from one source pile up instead of replacing each other: 10 + 5 + 5 = 20.
    add.Begin();
    // The caster has no Luck stat, and the step must pass over it without creating one.
    unknown.Begin();
    EXPECT_FLOAT_EQ(caster->Stats().GetValue(Keys::Damage, 0.f), 20.f);
    EXPECT_FALSE(caster->Stats().HasStat(Framework::Attributes::StatKey("Luck")));
    auto& remove = AddStep<RemoveAttributeMod>(caster, {{"statGroup", ""}, {"_addAttributeTask", "Skill0/Add"}});
    // A single removal takes off both modifiers, since it goes by their source and not by count:
    // 20 falls back to 10.
    remove.Begin();
    EXPECT_FLOAT_EQ(caster->Stats().GetValue(Keys::Damage, 0.f), 10.f);
}

TEST_F(RigSmallStepsTest, PlacementsFollowTheTargetTurnToItAndTweensEndAsTheyShould) {
    Monster caster = Caster();
    Host::Transform& mark = Host::GameObject::Create("Mark", &caster->transform()).transform();
    auto& stick = AddStep<SetPositionAtTarget>(caster, {{"_trans", "Mark"}, {"_offset", {0.f, 1.f, 0.f}}});
    auto& aim = AddStep<LookAtTarget2D>(caster, {{"_transform", "Mark"}});
    stick.Begin();
    aim.Begin();
    EXPECT_TRUE(stick.IsCompleted() && aim.IsCompleted());
    EXPECT_EQ(mark.position(), (Host::Vector3{0.f, 0.f, 0.f}));  // no target: unchanged
    Monster target = Enemy({3.f, 4.f, 0.f});
    caster->TargetFinder().SetCurrentTargetEnemy(target.actor);
    stick.Begin();
    // The target's place plus the offset, in world space: (3, 4) + (0, 1) = (3, 5).
    EXPECT_EQ(mark.position(), (Host::Vector3{3.f, 5.f, 0.f}));
    // From (0, 1) the target at (3, 4) lies 3 across and 3 up, which makes the angle exactly 45
    // degrees.
    mark.SetPosition({0.f, 1.f, 0.f});
    aim.Begin();
    EXPECT_NEAR(mark.rotation().z, 45.f, 1e-3f);
    target->transform().SetPosition({6.f, 0.f, 0.f});
    // Run reads where the target is now, not where Begin found it: (6, 0) + (0, 1) = (6, 1).
    stick.Run();
    EXPECT_EQ(mark.position(), (Host::Vector3{6.f, 1.f, 0.f}));

    Host::GameObject& rig = Host::GameObject::Create("Rig");
    Host::Transform& part = Host::GameObject::Create("Part", &rig.transform()).transform();
    part.SetLocalPosition({3.f, 3.f, 0.f});
    auto& scale = rig.AddComponent<SetScaleTask>();
    SetFields(scale, {{"_transform", "Part"}, {"_scale", {2.f, 2.f, 2.f}}, {"_duration", 0.5f}});
    scale.Begin();
    EXPECT_FALSE(scale.IsCompleted());
    // Half a second is 30 frames; the extra one leaves room for rounding in the summed frame
    // times.
    Host::Engine::StepFrames(31, kFrame);
    EXPECT_TRUE(scale.IsCompleted());
    EXPECT_EQ(part.localScale(), (Host::Vector3{2.f, 2.f, 2.f}));
    auto& unit = rig.AddComponent<SetScaleTask>();
    // With neither scale nor duration given, the step's defaults apply: scale 1, set within Begin
    // with no tween.
    SetFields(unit, {{"_transform", "Part"}});
    unit.Begin();
    EXPECT_EQ(part.localScale(), (Host::Vector3{1.f, 1.f, 1.f}));
    auto& move = rig.AddComponent<MoveLocalTask>();
    SetFields(move, {{"transform", "Part"}, {"startLocalPosition", {0.f, 0.f, 0.f}}, {"endLocalPosition", {1.f, 0.f, 0.f}}});
    // Begin puts the part on the start position at once, so the tween does not set out from the
    // (3, 3) where the part was.
    move.Begin();
    EXPECT_EQ(part.localPosition(), (Host::Vector3{0.f, 0.f, 0.f}));
    // No duration is given, so the step's default has to run out within 19 frames, a little under
    // 0.32 s.
    Host::Engine::StepFrames(19, kFrame);
    EXPECT_TRUE(move.IsCompleted());
    EXPECT_EQ(part.localPosition(), (Host::Vector3{1.f, 0.f, 0.f}));
    auto& bounce = rig.AddComponent<BounceGroundTask>();
    SetFields(bounce, {{"_transform", "Part"}, {"_bounceHeight", 1.f}, {"_bounceDuration", 0.25f}});
    bounce.Begin();
    // 100 frames are about 1.67 s, more than six times the bounce duration, so the step is shown
    // to go on until it is ended.
    Host::Engine::StepFrames(100, kFrame);
    EXPECT_FALSE(bounce.IsCompleted());
    // End puts the part at local zero and not back where the bounce began, which was (1, 0, 0)
    // after the move above.
    bounce.End();
    EXPECT_EQ(part.localPosition(), (Host::Vector3{0.f, 0.f, 0.f}));
    // A few more frames show that the tween itself is gone; one still running would lift the part
    // again.
    Host::Engine::StepFrames(5, kFrame);
    EXPECT_EQ(part.localPosition(), (Host::Vector3{0.f, 0.f, 0.f}));
    auto& offset = rig.AddComponent<RandomOffsetInBound>();
    // The bound reads as x from 1 to 2 and y from 3 to 4.
    SetFields(offset, {{"_trans", "Part"}, {"_offsetBound", {1.f, 2.f, 3.f, 4.f}}});
    // Set outside both ranges, so a step that did nothing, or that added its offset to the old
    // position, would fail the checks: 9 + 1 is already past 2.
    part.SetLocalPosition({9.f, 9.f, 9.f});
    offset.Begin();
    EXPECT_GE(part.localPosition().x, 1.f);
    EXPECT_LE(part.localPosition().x, 2.f);
    EXPECT_GE(part.localPosition().y, 3.f);
    EXPECT_LE(part.localPosition().y, 4.f);
    // Euler angles as the editor writes them, x and y as the battle plane can turn.
    struct Turn {
        Host::Vector3 angle;
        Host::Vector3 right;  // where the object's +x points after the turn
    };
    auto& turn = rig.AddComponent<SetRotationTask>();
    // The turn about z comes first, then the half turns. For (0, 180, 30), z takes +x to (0.866,
    // 0.5) and the half turn about y flips its x, giving (-0.866, 0.5). For (180, 0, 30), the half
    // turn about x flips y instead.
    for (const Turn& c : {Turn{{0.f, 180.f, 30.f}, {-0.866025f, 0.5f, 0.f}}, Turn{{0.f, 0.f, 30.f}, {0.866025f, 0.5f, 0.f}},
                          Turn{{180.f, 0.f, 30.f}, {0.866025f, -0.5f, 0.f}}, Turn{{180.f, 180.f, 0.f}, {-1.f, 0.f, 0.f}}}) {
        SetFields(turn, {{"_trans", "Part"}, {"_angle", {c.angle.x, c.angle.y, c.angle.z}}});
        turn.Begin();
        // Compares a turned direction and not the angles read back, because different Euler
        // triples can describe the same rotation.
        const Host::Vector3 right = part.rotation() * Host::Vector3{1.f, 0.f, 0.f};
        EXPECT_NEAR(right.x, c.right.x, 1e-4f) << c.angle.x << "," << c.angle.y << "," << c.angle.z;
        EXPECT_NEAR(right.y, c.right.y, 1e-4f) << c.angle.x << "," << c.angle.y << "," << c.angle.z;
    }
    // About x, the object's up turns down as well.
    SetFields(turn, {{"_trans", "Part"}, {"_angle", {180.f, 0.f, 0.f}}});
    turn.Begin();
    // A turn about x leaves +x where it is, so the check on the right vector used above could not
    // see this one.
    EXPECT_NEAR((part.rotation() * Host::Vector3{0.f, 1.f, 0.f}).y, -1.f, 1e-4f);
}

TEST_F(RigSmallStepsTest, SwitchesSetTheOnePropertyTheyName) {
    Host::GameObject& rig = Host::GameObject::Create("Rig");
    Host::GameObject& box = Host::GameObject::Create("Box", &rig.transform());
    auto& collider = box.AddComponent<Host::Physics::BoxCollider2D>();
    auto& sprite = box.AddComponent<Host::SpriteRenderer>();
    auto& life = Host::GameObject::Create("Life", &rig.transform()).AddComponent<Framework::Character::LifeTimeActor>();
    auto& bullet = Host::GameObject::Create("Bullet", &rig.transform()).AddComponent<Tallowpine::Bullet2D::Bullet2D>();
    // Names are looked up under the rig, and each step must be complete straight after Begin, with
    // no Run and no frame in between.
    const auto run = [&](auto& step, const nlohmann::json& fields) {
        SetFields(step, fields, &rig);
        step.Begin();
        EXPECT_TRUE(step.IsCompleted());
    };
    // "Box" names the same object in several of these calls; the type of the field decides whether
    // the collider, the renderer or the object itself is taken from it.
    run(rig.AddComponent<SetActiveCollider>(), {{"_collider", "Box"}, {"_active", false}});
    EXPECT_FALSE(collider.enabled());
    run(rig.AddComponent<SetActiveRenderer>(), {{"_renderer", "Box"}, {"_active", false}});
    EXPECT_FALSE(sprite.enabled());
    run(rig.AddComponent<ChangeSpriteTask>(), {{"_renderer", "Box"}, {"_sprite", "flame"}});
    EXPECT_EQ(sprite.sprite, "flame");
    run(rig.AddComponent<SetActorLifeTime>(), {{"_actor", "Life"}, {"_lifeTime", 4.f}});
    EXPECT_FLOAT_EQ(life.LifeTime(), 4.f);
    // 512 is 1 << 9, and the bullet keeps the mask as it stands, not the layer number 9.
    run(rig.AddComponent<SetBulletEnemyMask>(), {{"_bullet", "Bullet"}, {"_layerMask", 512}});
    EXPECT_EQ(bullet.EnemyLayer(), 512u);
    // Only the component is switched off here, whereas the next step switches off a whole object.
    run(rig.AddComponent<SetActiveComponent>(), {{"_component", "Bullet"}, {"_active", false}});
    EXPECT_FALSE(bullet.enabled());
    run(rig.AddComponent<SetActiveSceneObject>(), {{"_sceneObject", "Box"}, {"_active", false}});
    EXPECT_FALSE(box.activeSelf());
}

TEST_F(RigSmallStepsTest, ALockedSkillStaysLockedWhileTheStepLivesAndACaptureRecordsTheTarget) {
    Monster caster = Caster();
    Host::GameObject& rig = Host::GameObject::Create("Rig", &caster->transform());
    auto& lock = rig.AddComponent<LockSkillTask>();
    // The root is the caster and not the rig, since "Skill1" has to be found among the caster's
    // skills.
    SetFields(lock, {{"baseSkill", "Skill1"}}, &caster->gameObject());
    lock.Begin();
    EXPECT_TRUE(caster.Skill(1)->IsLocked());
    // No End is called: the lock goes with the step that holds it. The frame after it is needed
    // because Destroy does not take the object away at once.
    Host::Destroy(rig);
    Host::Engine::Step(kFrame);
    EXPECT_FALSE(caster.Skill(1)->IsLocked());

    auto& capture = AddStep<CaptureTargetTask>(caster);
    // Begun without a target, the step records null; begun again later, it takes the target of
    // that moment.
    capture.Begin();
    EXPECT_EQ(capture.Target(), nullptr);
    Monster target = Enemy({1.f, 0.f, 0.f});
    caster->TargetFinder().SetCurrentTargetEnemy(target.actor);
    capture.Begin();
    EXPECT_EQ(capture.Target(), target.actor);
    // With no template there is nothing to spawn, and the step still has to complete so that a
    // chain could go on.
    auto& allies = AddStep<SpawnEffectToAllies>(caster, {{"_bulletTemplate", nullptr}});
    allies.Begin();
    EXPECT_TRUE(allies.IsCompleted());
}

TEST_F(RigSmallStepsTest, SkeletonStepsWaitForTheSlowestAndATimeScaleHoldsThroughAStop) {
    const auto data = AnimationTestKit::Parse(R"({"bones": [{"name": "root"}], "slots": [],
        "animations": [{"name": "idle", "duration": 1}, {"name": "burst", "duration": 0.25}]})", "burst");
    Host::GameObject& rig = Host::GameObject::Create("Rig");
    std::vector<Sk::SkeletonAnimation*> skeletons;
    for (const char* name : {"A", "B", "C"}) {
        auto& s = Host::GameObject::Create(name, &rig.transform()).AddComponent<Sk::SkeletonAnimation>();
        s.SetSkeletonData(data);
        s.Initialize(true);
        skeletons.push_back(&s);
    }
    // The 0.25 s clip at half speed takes 0.25 / 0.5 = 0.5 s, about 30 frames, while the other two
    // are done after about 15. Ending with the first to finish would therefore fail the count.
    skeletons[2]->timeScale = 0.5f;  // the slowest
    auto& all = rig.AddComponent<PlayAnimationMultipleSkeletons>();
    SetFields(all, {{"_skeletons", {"A", "B", "C"}}, {"_animation", "burst"}});
    all.StagehostAwake();
    all.Begin();
    int frames = 0;
    // The limit of 120 frames makes a step that never completes fail the check below instead of
    // hanging the test.
    while (!all.IsCompleted() && frames < 120) {
        Host::Engine::Step(kFrame);
        // The rig has no chain around it, so the test calls Run itself after each frame.
        all.Run();
        ++frames;
    }
    EXPECT_NEAR(frames, 31, 2);  // half speed: 0.5 s

    auto& scale = rig.AddComponent<SetAnimationTimeScale>();
    SetFields(scale, {{"_skeletonAnimation", "A"}, {"_timeScale", 2.f}});
    scale.Begin();
    // Stands for something else resetting the speed while the step is in force. OnStop then writes
    // the step's own 2 again and does not bring back an earlier value.
    skeletons[0]->timeScale = 1.f;
    scale.OnStop();
    EXPECT_FLOAT_EQ(skeletons[0]->timeScale, 2.f);
    auto& clear = rig.AddComponent<NullAnimationTask>();
    SetFields(clear, {{"_skeleton", "B"}});
    clear.Begin();
    EXPECT_TRUE(clear.IsCompleted());
    // The track's current name is read only after a frame has passed, though the step is already
    // complete.
    Host::Engine::Step(kFrame);
    EXPECT_EQ(Framework::Character::SkeletonAnimationExtension::CurrentAnimationName(skeletons[1]), "<empty>");
}

TEST_F(RigSmallStepsTest, ATagClearCleansAtMostThreeAndScatteredShotsGoToTheCentreWithoutARadius) {
    Monster caster = Caster();
    Host::GameObject& rig = Host::GameObject::Create("Rig");
    Host::TemplateRegistry::Register("test/Mark", [](Host::GameObject& root) {
        // Ten seconds is far longer than the single frame run below, so a status that is gone was
        // cleaned and did not expire.
        root.AddComponent<Framework::Status::BaseStatus>().SetDuration(10.f);
    });
    std::vector<Monster> marked;
    // All four stand well inside the radius of 3, so only the limit of three can leave one of them
    // marked. Which one that is goes unchecked.
    for (float x : {0.5f, 1.f, -0.5f, -1.f}) {
        marked.push_back(Enemy({x, 0.f, 0.f}, "Marked"));
        marked.back()->gameObject().SetTag("Cursed");
        marked.back()->StatusEngine().AddStatus(nullptr, *Host::TemplateRegistry::Get("test/Mark"), false);
    }
    auto& clean = rig.AddComponent<ClearAllStatusOfTag>();
    SetFields(clean, {{"_tag", "Cursed"}, {"_layerMask", Host::Physics::LayerBit(PlayerTeamLayer)}, {"_radius", 3.f}});
    clean.StagehostAwake();
    clean.Begin();
    Host::Engine::Step(kFrame);
    int cleaned = 0;
    for (const Monster& m : marked) cleaned += m->StatusEngine().Statuses().empty();
    EXPECT_EQ(cleaned, 3);

    Host::TemplateRegistry::Register("test/Shard", [](Host::GameObject& root) { root.AddComponent<Tallowpine::Bullet2D::Bullet2D>(); });
    Host::GameObject& carrierObject = Host::GameObject::Create("Carrier");
    carrierObject.transform().SetPosition({2.f, 1.f, 0.f});
    auto& carrier = carrierObject.AddComponent<Tallowpine::Bullet2D::Bullet2D>();
    carrier.SetEnemyLayer(Host::Physics::LayerBit(PlayerTeamLayer));
    carrier.SetOwner(caster.actor);
    auto& scatter = carrierObject.AddComponent<SpawnBulletAround>();
    // No radius is among the fields, so each shot's target is the carrier's own position, (2, 1),
    // with no scatter.
    SetFields(scatter, {{"_bulletTemplate", "test/Shard"}, {"_numberOfBullet", 3}, {"_bullet", ""}});
    std::vector<Tallowpine::Bullet2D::Bullet2D*> shots;
    scatter.Begin();
    EXPECT_TRUE(scatter.IsCompleted());
    // The search also finds the carrier, which is a bullet itself and has to be left out.
    for (auto* shot : Host::FindObjectsOfType<Tallowpine::Bullet2D::Bullet2D>())
        if (shot != &carrier) shots.push_back(shot);
    ASSERT_EQ(shots.size(), 3u);
    for (auto* shot : shots) {
        EXPECT_EQ(shot->TargetPosition, (Host::Vector3{2.f, 1.f, 0.f}));
        // Owner and enemy mask come from the carrier, which got both by hand above.
        EXPECT_EQ(shot->Owner(), caster.actor);
        EXPECT_EQ(shot->EnemyLayer(), carrier.EnemyLayer());
    }
    // Only the count changes; the other fields keep their values. Zero adds no shot, so the total
    // stays at the three from before plus the carrier.
    SetFields(scatter, {{"_numberOfBullet", 0}});
    scatter.Begin();
    EXPECT_EQ(Host::FindObjectsOfType<Tallowpine::Bullet2D::Bullet2D>().size(), 4u);
}

TEST_F(RigSmallStepsTest, AKnockBackZoneShovesWhatEntersWhileRunningAndHoldsItUntilItLeaves) {
    Monster victim = Enemy({0.5f, 0.f, 0.f});
    Host::GameObject& zone = Host::GameObject::Create("Zone");
    auto& trigger = zone.AddComponent<Host::Physics::BoxCollider2D>();
    trigger.SetIsTrigger(true);
    trigger.SetSize({2.f, 2.f});
    auto& push = zone.AddComponent<TriggerPushBack>();
    SetFields(push, {{"_enemyLayerMask", Host::Physics::LayerBit(PlayerTeamLayer)}});
    push.StagehostAwake();
    // Waking switches the trigger off, so a victim already standing in the zone is not touched
    // before Begin.
    EXPECT_FALSE(trigger.enabled());
    push.Begin();
    // 12 frames are 0.2 s, twice the time of the shove, so the victim is also shown to stop at 0.5
    // + 1 = 1.5 and to stay locked there.
    Host::Engine::StepFrames(12, kFrame);
    EXPECT_NEAR(victim.X(), 1.5f, 1e-3f);  // one unit away from the zone's centre in 0.1 s
    EXPECT_TRUE(victim.movement->LockMovement());
    push.End();  // the switched-off trigger lets it go
    // The release is looked for some frames after End, which gives the physics time to report that
    // the victim has left.
    Host::Engine::StepFrames(3, kFrame);
    EXPECT_FALSE(victim.movement->LockMovement());
}

}  // namespace
