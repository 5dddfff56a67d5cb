/*
 * Drives BaseSkill and SkillEngine by hand to pin down their rules for cooldown, forced queueing,
 * locking and interruption. The fixture builds one actor whose child objects each hold a probe
 * skill, and the tests then call Cast, Finish and Tick themselves, so time moves just by the
 * amounts they pass in. Skills are ticked directly where one cooldown matters and through the
 * engine where the queue and the current skill matter. Created objects live in the global host
 * engine, which is why it is reset both before and after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillEngine.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace {

using Framework::Character::Actor;
using Framework::Skills::BaseSkill;
using Framework::Skills::SkillCallback;
using Framework::Skills::SkillEngine;
using Tallowpine::EventSystem::Subscription;

// Counts its hooks; Finish ends its execution the way a skill's own work does.
class ProbeSkill : public BaseSkill {
public:
    int completes = 0;
    int exits = 0;
    void Finish() { SetIsExecuting(false); }

protected:
    void OnCooldownComplete() override { ++completes; }
    void OnExit() override { ++exits; }
};

class SkillStandInsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    // An actor "Caster" carrying a skill engine and one child skill per (id, priority, cooldown).
    struct Spec {
        int id;
        int priority = 0;
        float cooldown = 1.f;
    };
    // Each skill gets its id, priority and cooldown before InitializeActor runs as the last step,
    // so the actor is never initialized around half-configured skills. The returned engine belongs
    // to its game object and must not be used after Engine::Reset.
    SkillEngine& MakeCaster(std::initializer_list<Spec> specs) {
        Host::GameObject& go = Host::GameObject::Create("Caster");
        SkillEngine& engine = go.AddComponent<SkillEngine>();
        for (const Spec& spec : specs) {
            Host::GameObject& child = Host::GameObject::Create("Skill" + std::to_string(spec.id), &go.transform());
            auto& skill = child.AddComponent<ProbeSkill>();
            skill.SetId(spec.id);
            skill.SetPriority(spec.priority);
            skill.SetCooldown(spec.cooldown);
        }
        actor = &go.AddComponent<Actor>();
        actor->InitializeActor(Framework::Combat::TeamModel::NullModel());
        return engine;
    }
    // The cast is unchecked: pass only ids that MakeCaster was given, since those are the ones
    // known to be ProbeSkill objects.
    static ProbeSkill& Skill(SkillEngine& engine, int id) { return *static_cast<ProbeSkill*>(engine.GetSkillById(id)); }

    Actor* actor = nullptr;
};

TEST_F(SkillStandInsTest, ACastListenerThatAsksForNoCooldownMakesThatVeryCastFreeAndOnlyThatOne) {
    SkillEngine& engine = MakeCaster({{0}});
    ProbeSkill& skill = Skill(engine, 0);
    std::vector<bool> coolingWhenHeard;
    // The lambda captures locals by reference. Declaring the subscription after the vector means
    // it is destroyed first, so no event can reach a dead vector.
    Subscription sub(Framework::Skills::Events::Cast, SkillCallback::Lambda(this, 0, [&](Actor* caster, BaseSkill* cast) {
                         EXPECT_EQ(caster, actor);
                         coolingWhenHeard.push_back(cast->IsCooldowning());
                         // The size is 1 only during the first cast, so the second cast is heard
                         // with the flag left alone.
                         if (coolingWhenHeard.size() == 1) cast->SetCastNoCooldown(true);
                     }));

    skill.Cast();
    EXPECT_TRUE(skill.IsExecuting());
    EXPECT_FALSE(skill.IsCooldowning());
    EXPECT_FALSE(skill.CastNoCooldown()) << "the free cast clears the flag";

    skill.Finish();
    skill.Cast();
    EXPECT_TRUE(skill.IsCooldowning()) << "the next cast cools down again";
    EXPECT_EQ(coolingWhenHeard, (std::vector<bool>{false, false})) << "listeners run before the cooldown starts";

    // Asking for no cooldown while cooling ends the cooldown at once, without its completion.
    skill.Tick(0.5f);
    // Half of the one-second cooldown has elapsed here. The setter clears the timer itself, and
    // OnCooldownComplete is not called on this path, hence zero completions.
    skill.SetCastNoCooldown(true);
    EXPECT_FALSE(skill.IsCooldowning());
    EXPECT_EQ(skill.CooldownTimer(), 0.f);
    EXPECT_EQ(skill.completes, 0);
}

TEST_F(SkillStandInsTest, APausedCooldownHoldsUntilItsLengthDropsBelowWhatHasElapsed) {
    SkillEngine& engine = MakeCaster({{0, 0, 2.f}});
    ProbeSkill& skill = Skill(engine, 0);
    skill.Cast();
    skill.Tick(0.5f);
    skill.SetActiveCooldownTimer(false);
    // Five seconds would outlast the two-second cooldown, so a cooldown still running proves the
    // pause and not a lack of time.
    skill.Tick(5.f);
    EXPECT_TRUE(skill.IsCooldowning());
    EXPECT_EQ(skill.CooldownTimer(), 0.5f) << "a paused timer does not move";

    skill.SetCooldown(0.f);
    EXPECT_TRUE(skill.IsCooldowning()) << "nothing ends before the tick";
    // The length is now 0 and the frozen timer stands at 0.5. The tick compares the two even while
    // paused, so the cooldown completes and its hook runs once.
    skill.Tick(0.1f);
    EXPECT_FALSE(skill.IsCooldowning());
    EXPECT_EQ(skill.completes, 1);
}

TEST_F(SkillStandInsTest, ForceCastsLeaveTheQueueByPriorityThenInTheOrderAskedOneATick) {
    SkillEngine& engine = MakeCaster({{0, 5}, {1, 5}, {2, 1}});
    Skill(engine, 1).Cast();  // cooling down: a force cast queues it all the same
    Skill(engine, 1).Finish();
    // Lower numbers go first and equals keep their order: 1 gives [1], 0 joins behind its equal as
    // [1, 0], 2 with priority 1 goes to the front as [2, 1, 0], and the repeated 1 is kept as a
    // second entry at the end.
    engine.ForceCastSkillById(1);
    engine.ForceCastSkillById(0);
    engine.ForceCastSkillById(2);
    engine.ForceCastSkillById(1);  // twice
    EXPECT_EQ(engine.Queue(), (std::vector<BaseSkill*>{&Skill(engine, 2), &Skill(engine, 1), &Skill(engine, 0), &Skill(engine, 1)}));

    // A zero step advances the queue without advancing cooldowns, which keeps skill 1 cooling for
    // the checks below.
    engine.Tick(0.f);
    EXPECT_EQ(engine.CurrentSkill(), &Skill(engine, 2));
    EXPECT_TRUE(Skill(engine, 2).IsExecuting());
    Skill(engine, 2).Finish();
    engine.Tick(0.f);  // the finished skill leaves; the next waits a tick
    EXPECT_EQ(engine.CurrentSkill(), nullptr);
    engine.Tick(0.f);
    EXPECT_EQ(engine.CurrentSkill(), &Skill(engine, 1));
    EXPECT_FALSE(Skill(engine, 1).IsExecuting()) << "still cooling: its cast does nothing";
    // The first tick drops skill 1, which never started executing; the second takes skill 0.
    engine.Tick(0.f);
    engine.Tick(0.f);
    EXPECT_EQ(engine.CurrentSkill(), &Skill(engine, 0)) << "equal priorities in the order asked";

    // A locked skill is not queued, even by force; a locked engine keeps its queue.
    engine.SetLockSkill(2, true);
    // Skill 0 is still current, so what remains queued is the second request for 1.
    engine.ForceCastSkillById(2);
    EXPECT_EQ(engine.Queue(), (std::vector<BaseSkill*>{&Skill(engine, 1)}));
}

TEST_F(SkillStandInsTest, LockingAnUnboundIdLogsAndChangesNothing) {
    SkillEngine& engine = MakeCaster({{-1}, {0}});
    Host::LogCapture log;
    engine.SetLockSkill(7, true);
    EXPECT_TRUE(log.Contains("Caster SetLockSkill id does not exists 7"));
    EXPECT_FALSE(Skill(engine, -1).IsLocked());
    EXPECT_FALSE(Skill(engine, 0).IsLocked());
    engine.SetLockSkill(0, true);
    EXPECT_TRUE(Skill(engine, 0).IsLocked());
    // The one entry is the failed lock of 7; locking a bound id logs nothing.
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(SkillStandInsTest, AnyOtherIdInterruptsARunningBasicAttack) {
    SkillEngine& engine = MakeCaster({{-1}, {2}});
    ProbeSkill& basic = Skill(engine, -1);
    std::vector<BaseSkill*> interrupted;
    Subscription sub(Framework::Skills::Events::Interrupt, SkillCallback::Lambda(this, 0, [&](Actor*, BaseSkill* s) {
                         interrupted.push_back(s);
                     }));
    ASSERT_TRUE(engine.CastSkillById(-1));
    engine.Tick(0.f);
    ASSERT_EQ(engine.CurrentSkill(), &basic);
    EXPECT_FALSE(engine.CastSkillById(-1)) << "the basic attack does not interrupt itself";
    EXPECT_TRUE(interrupted.empty());

    // The interruption happens inside this call: event, exit hook and emptied current slot. Skill
    // 2 is merely queued until the next tick.
    EXPECT_TRUE(engine.CastSkillById(2));
    EXPECT_EQ(interrupted, std::vector<BaseSkill*>{&basic});
    EXPECT_FALSE(basic.IsExecuting());
    EXPECT_EQ(basic.exits, 1);
    EXPECT_EQ(engine.CurrentSkill(), nullptr);
    engine.Tick(0.f);
    EXPECT_EQ(engine.CurrentSkill(), &Skill(engine, 2));

    // A basic attack that cannot be interrupted keeps running and keeps the engine busy.
    Skill(engine, 2).Finish();
    engine.Tick(0.f);
    // Zero-length ticks never wear a cooldown down, so it has to be reset before the basic attack
    // can be cast again.
    basic.ResetCooldown();
    basic.SetInterruptible(false);
    ASSERT_TRUE(engine.CastSkillById(-1));
    engine.Tick(0.f);
    // With its cooldown cleared, skill 2 can be refused only because the engine is busy.
    Skill(engine, 2).ResetCooldown();
    EXPECT_FALSE(engine.CastSkillById(2));
    EXPECT_TRUE(basic.IsExecuting());
}

}  // namespace
