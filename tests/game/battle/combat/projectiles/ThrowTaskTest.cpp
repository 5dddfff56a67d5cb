/*
 * Drives a throw task with a scripted animation engine and inspects the bullets it launches. SetUp
 * wires a caster, a fire point and three throwables, then starts the task by hand. A test sets the
 * name of the playing animation and fires an event; the launch happens inside that call, so
 * Started can collect the bullets without stepping a frame.
 */
#include "game/battle/combat/projectiles/Throwables.h"
#include "game/battle/skills/steps/ThrowTask.h"

#include <string>
#include <vector>

#include "game/core/engines/NullEngines.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "host/skeleton/AnimationState.h"
#include "tests/game/battle/combat/projectiles/ProjectileFixture.h"

namespace {

using namespace ProjectileTest;
using Tallowpine::Bullet2D::ThrowTask;

// Plays whatever it is told and hands its one event to the subscriber.
class ScriptedAnimation : public Host::Behaviour, public Framework::Character::NullAnimationEngine {
public:
    Host::Skeleton::EventData attack{"attack"};
    Host::Skeleton::EventData other{"footstep"};
    std::string playing;
    std::vector<Framework::Character::AnimationEventCallback> listeners;

    // Knows the attack event alone and returns null for other names. The pointer is to this
    // object's own member, the same one that tests pass to Fire.
    const Host::Skeleton::EventData* FindEvent(std::string_view name) const override {
        return name == attack.name ? &attack : nullptr;
    }
    void SubscribeEvent(const Framework::Character::AnimationEventCallback& callback) override { listeners.push_back(callback); }
    bool IsPlaying(std::string_view name) const override { return playing == name; }
    // Calls the listeners at once, whatever is playing, so that rejecting the wrong event or the
    // wrong animation is left to the task under test.
    void Fire(const Host::Skeleton::EventData& data) {
        Host::Skeleton::TrackEntry entry;
        Host::Skeleton::Event event;
        event.data = &data;
        for (auto& l : listeners) l(entry, event);
    }
};

class ThrowTaskTest : public ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        auto& go = Host::GameObject::Create("Caster");
        go.SetLayer(kHeroLayer);
        // The animation and movement engines are added before the actor, and InitializeActor runs
        // once all three are on the object.
        animation = &go.AddComponent<ScriptedAnimation>();
        movement = &go.AddComponent<Framework::Character::SimpleMovementEngine>();
        caster = &go.AddComponent<Actor>();
        caster->InitializeActor(Framework::Combat::TeamModel::NullModel());
        caster->SetEnemyLayerMask(Host::Physics::LayerBit(kMonsterLayer));
        movement->MovementBound().Set(0.f, 10.f, 0.f, 5.f);
        firePoint = &Host::GameObject::Create("FirePoint").transform();
        firePoint->SetPosition({1.f, 2.f, 0.f});
        firePoint->SetRotation(Host::Rotation::Euler(30.f));
        // Warmed for three copies, since the task below lists the same template three times and
        // throws them together.
        auto& shot = Template<Bullet2D>([](Host::GameObject&, Bullet2D& b) { b.SetMaxDistance(100.f); }, 3);
        task = &Host::GameObject::Create("Throw").AddComponent<ThrowTask>();
        task->SetCaster(caster);
        task->SetThrowables({shot, shot, shot});
        task->SetAnimation("throw", "attack");
        task->SetFirePoint(firePoint);
        // Differs from the 10 that Template puts on the bullet, so finding 33 on a shot proves
        // that the task's damage was passed on.
        task->UseDamageDealer().DamageSource().SetValue(33.f);
        // Called by hand after the configuration, so the task starts with its caster, throwables,
        // animation and fire point in place.
        task->StagehostStart();
    }
    // Filters on IsUpdating, which leaves out the template and the idle pooled copies. The order
    // is that of the object search, so tests should not tie an index to a particular throwable.
    std::vector<Bullet2D*> Started() {
        std::vector<Bullet2D*> started;
        for (Bullet2D* b : Host::FindObjectsOfType<Bullet2D>())
            if (b->IsUpdating()) started.push_back(b);
        return started;
    }

    ScriptedAnimation* animation = nullptr;
    Framework::Character::SimpleMovementEngine* movement = nullptr;
    Actor* caster = nullptr;
    Host::Transform* firePoint = nullptr;
    ThrowTask* task = nullptr;
};

TEST_F(ThrowTaskTest, TheEventLaunchesEveryTemplateFromTheFirePointAtItsOwnRandomPoint) {
    animation->playing = "throw";
    animation->Fire(animation->attack);
    const auto shots = Started();
    ASSERT_EQ(shots.size(), 3u);
    for (Bullet2D* b : shots) {
        EXPECT_EQ(b->transform().position(), (Host::Vector3{1.f, 2.f, 0.f}));
        EXPECT_EQ(b->transform().rotation(), Host::Rotation::Euler(30.f));
        EXPECT_EQ(b->Owner(), caster);
        EXPECT_EQ(b->EnemyLayer(), Host::Physics::LayerBit(kMonsterLayer));
        EXPECT_EQ(b->DamageDealer()->DamageSource().Value(), 33.f);
        // The random aim must lie inside the caster's movement bound, which SetUp fills in; the
        // exact point depends on the random draw and is not checked.
        EXPECT_TRUE(movement->MovementBound().Contains(b->TargetPosition));
    }
    // One shared random point for the whole volley would pass the bound check above but fail here.
    EXPECT_NE(shots[0]->TargetPosition, shots[1]->TargetPosition);
}

TEST_F(ThrowTaskTest, AnotherEventOrAnotherAnimationLaunchesNothingAndNoEnemyLeavesTheAimAtZero) {
    animation->playing = "throw";
    // First the right animation with the wrong event, then the wrong animation with the right
    // event: both conditions must hold for a launch.
    animation->Fire(animation->other);
    animation->playing = "idle";
    animation->Fire(animation->attack);
    EXPECT_TRUE(Started().empty());

    // Switched after the task has started, so the flag has to be read at launch. This scene has no
    // monster to aim at, and the shots still fly, with a zero target position.
    task->SetRandom(false);
    animation->playing = "throw";
    animation->Fire(animation->attack);
    const auto shots = Started();
    ASSERT_EQ(shots.size(), 3u);
    for (Bullet2D* b : shots) EXPECT_EQ(b->TargetPosition, Host::Vector3::zero());
}

}  // namespace
