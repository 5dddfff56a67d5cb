// The skill engine: its queue, its interrupt rules, locks, swaps, the random choice and the
// lives of its actor.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/pooling/PoolFactory.h"
#include "game/battle/status/ControlStatuses.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/TypeRegistry.h"
#include "tests/game/AllocationCount.h"
#include "tests/game/battle/skills/SkillTestKit.h"

namespace {

using namespace SkillTestKit;
using Framework::Skills::SkillCallback;
using Tallowpine::EventSystem::Subscription;

// Drives the skill engine with requests and ticks and checks which skill it queues, starts,
// interrupts or refuses. An accepted request leaves a skill in the queue; a later Tick takes it
// out, makes it current and casts it, and once it has finished another Tick lets it go. A test
// that wants a skill running must therefore ask first and tick afterwards. Many ticks pass a time
// of 0, which moves the queue without moving the cooldowns. The pooling and taunt tests step the
// whole host instead, because actors and statuses take part.
class SkillEngineTest : public SkillTest {};

TEST_F(SkillEngineTest, ForceCastsLeaveTheQueueByPriorityThenInTheOrderAskedOneATick) {
    SkillEngine& engine = MakeCaster({{0, 5}, {1, 5}, {2, 1}});
    Skill(engine, 1).Cast();  // cooling down: a force cast queues it all the same
    Skill(engine, 1).Finish();
    engine.ForceCastSkillById(1);
    engine.ForceCastSkillById(0);
    engine.ForceCastSkillById(2);
    engine.ForceCastSkillById(1);  // twice
    // A lower priority value goes first, so skill 2 with 1 leads. The others share 5 and keep the
    // order asked, and the repeated request for skill 1 is a second entry, not a merged one.
    EXPECT_EQ(engine.Queue(), (std::vector<BaseSkill*>{&Skill(engine, 2), &Skill(engine, 1), &Skill(engine, 0), &Skill(engine, 1)}));

    engine.Tick(0.f);
    EXPECT_EQ(engine.CurrentSkill(), &Skill(engine, 2));
    EXPECT_TRUE(Skill(engine, 2).IsExecuting());
    Skill(engine, 2).Finish();
    engine.Tick(0.f);  // the finished skill leaves; the next waits a tick
    EXPECT_EQ(engine.CurrentSkill(), nullptr);
    engine.Tick(0.f);
    EXPECT_EQ(engine.CurrentSkill(), &Skill(engine, 1));
    EXPECT_FALSE(Skill(engine, 1).IsExecuting()) << "still cooling: its cast does nothing";
    // Skill 1 became current but did not execute, so this tick lets it go and the next one takes
    // skill 0.
    engine.Tick(0.f);
    engine.Tick(0.f);
    EXPECT_EQ(engine.CurrentSkill(), &Skill(engine, 0)) << "equal priorities in the order asked";

    // A locked skill is not queued, even by force; a locked engine keeps its queue.
    engine.SetLockSkill(2, true);
    engine.ForceCastSkillById(2);
    // What remains is the second request for skill 1; the refused skill 2 left no entry.
    EXPECT_EQ(engine.Queue(), (std::vector<BaseSkill*>{&Skill(engine, 1)}));
}

TEST_F(SkillEngineTest, LockingAnUnboundIdLogsAndChangesNothing) {
    SkillEngine& engine = MakeCaster({{-1}, {0}});
    Host::LogCapture log;
    engine.SetLockSkill(7, true);
    EXPECT_TRUE(log.Contains("Caster SetLockSkill id does not exists 7"));
    EXPECT_FALSE(Skill(engine, -1).IsLocked());
    EXPECT_FALSE(Skill(engine, 0).IsLocked());
    engine.SetLockSkill(0, true);
    EXPECT_TRUE(Skill(engine, 0).IsLocked());
    // Counts the entire capture: the single entry is the unbound id, and the valid lock after it
    // logged nothing.
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(SkillEngineTest, AnyOtherIdInterruptsARunningBasicAttack) {
    SkillEngine& engine = MakeCaster({{-1}, {2}});
    ProbeSkill& basic = Skill(engine, -1);
    std::vector<BaseSkill*> interrupted;
    Subscription sub(Framework::Skills::Events::Interrupt, SkillCallback::Lambda(this, 0, [&](Actor*, BaseSkill* s) {
                         interrupted.push_back(s);
                     }));
    ASSERT_TRUE(engine.CastSkillById(-1));
    engine.Tick(0.f);
    ASSERT_EQ(engine.CurrentSkill(), &basic);
    // The same id is refused while it runs, and the empty list below shows that no interrupt was
    // told.
    EXPECT_FALSE(engine.CastSkillById(-1)) << "the basic attack does not interrupt itself";
    EXPECT_TRUE(interrupted.empty());

    // The interruption happens inside the request itself: the basic attack has already exited and
    // there is no current skill. Skill 2 starts at the next tick.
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
    // The first cast left the basic attack cooling, which would spoil the next request for it.
    basic.ResetCooldown();
    basic.SetInterruptible(false);
    ASSERT_TRUE(engine.CastSkillById(-1));
    engine.Tick(0.f);
    // With the cooldown out of the way, the refusal below can only come from the basic attack that
    // holds the engine.
    Skill(engine, 2).ResetCooldown();
    EXPECT_FALSE(engine.CastSkillById(2));
    EXPECT_TRUE(basic.IsExecuting());
}


TEST_F(SkillEngineTest, AWaitingSkillOrANonInterruptibleLockingOneRefusesEveryRequestUntilItEnds) {
    SkillEngine& engine = MakeCaster({{0}, {1}, {2}});
    ProbeSkill& first = Skill(engine, 0);
    first.SetInterruptible(false);
    // Accepted but not yet ticked, so skill 0 is still waiting when the next two requests arrive.
    ASSERT_TRUE(engine.CastSkillById(0));
    EXPECT_FALSE(engine.CastSkillById(1)) << "a second request in the same frame: the queue is not empty";
    EXPECT_FALSE(engine.CastSkillById(0)) << "already waiting";

    engine.Tick(0.f);
    ASSERT_TRUE(first.IsExecuting());
    EXPECT_TRUE(engine.IsBusy());
    EXPECT_FALSE(engine.CastSkillById(1));
    EXPECT_FALSE(engine.CastSkillById(2));
    EXPECT_FALSE(engine.CastRandomAvailableSkill());
    engine.InteruptCurrentSkill();
    EXPECT_TRUE(first.IsExecuting()) << "not interruptible: it runs on";

    first.Finish();
    // No tick lies between Finish and this request: a finished skill stops blocking before the
    // engine has let it go.
    EXPECT_TRUE(engine.CastSkillById(1));
}

TEST_F(SkillEngineTest, ALockedEngineAdvancesCooldownsRefusesTheRandomCastAndKeepsItsQueue) {
    SkillEngine& engine = MakeCaster({{0, 0, 1.f}, {1}});
    Skill(engine, 0).Cast();
    Skill(engine, 0).Finish();
    engine.SetIsLocked(true);
    ASSERT_TRUE(engine.CastSkillById(1)) << "the lock is not asked when a skill is requested";

    // 1.1 seconds is more than skill 0's cooldown of 1, so it runs out under the lock, while the
    // waiting skill 1 is not started.
    engine.Tick(1.1f);
    EXPECT_FALSE(Skill(engine, 0).IsCooldowning());
    EXPECT_EQ(engine.CurrentSkill(), nullptr);
    EXPECT_EQ(engine.Queue(), std::vector<BaseSkill*>{&Skill(engine, 1)});
    EXPECT_FALSE(engine.CastRandomAvailableSkill());

    engine.SetIsLocked(false);
    engine.Tick(0.f);
    EXPECT_EQ(engine.CurrentSkill(), &Skill(engine, 1));
    EXPECT_TRUE(Skill(engine, 1).IsExecuting());
}

TEST_F(SkillEngineTest, SwappingTwiceRestoresBothIdsAndTheQueueFollowsEachSwap) {
    SkillEngine& engine = MakeCaster({{0, 2}, {1, 0}, {2, 1}});
    ProbeSkill* s0 = &Skill(engine, 0);
    ProbeSkill* s1 = &Skill(engine, 1);
    ProbeSkill* s2 = &Skill(engine, 2);
    engine.ForceCastSkillById(0);
    engine.ForceCastSkillById(2);
    engine.ForceCastSkillById(1);
    // Sorted by priority value: s1 has 0, s2 has 1 and s0 has 2.
    ASSERT_EQ(engine.Queue(), (std::vector<BaseSkill*>{s1, s2, s0}));

    // Three entries become two. The wait of s0 passes to s1, which appears once, and s0 no longer
    // waits.
    engine.SwapSkillById(0, 1);
    EXPECT_EQ(engine.GetSkillById(0), s1);
    EXPECT_EQ(engine.GetSkillById(1), s0);
    EXPECT_EQ(s0->Id(), 0) << "the skills keep their own ids";
    EXPECT_EQ(engine.Queue(), (std::vector<BaseSkill*>{s1, s2})) << "what waited as 0 waits as the skill now under 0";

    engine.SwapSkillById(0, 1);
    EXPECT_EQ(engine.GetSkillById(0), s0);
    EXPECT_EQ(engine.GetSkillById(1), s1);
    // Now the wait under id 0 passes from s1 back to s0, whose priority value 2 puts it behind s2
    // with 1.
    EXPECT_EQ(engine.Queue(), (std::vector<BaseSkill*>{s2, s0}));

    engine.SwapSkillById(0, 7);
    EXPECT_EQ(engine.GetSkillById(0), s0) << "an unbound id swaps nothing";
}

TEST_F(SkillEngineTest, ADuplicateIdKeepsTheFirstSkillAndNamesBoth) {
    Host::LogCapture log;
    // The second skill is renamed in the callback so that the log message can tell the two objects
    // apart.
    SkillEngine& engine = MakeCaster({{3}, {3}}, [](Host::GameObject& go) { go.transform().GetChild(1).gameObject().SetName("Second"); });
    EXPECT_TRUE(log.Contains("Caster skill id 3 is bound to Skill3 already; Second has no id"));
    EXPECT_EQ(&engine.GetSkillById(3)->gameObject(), &actor->transform().GetChild(0).gameObject());
}

// The probe goes into the pool's copies only while it is a registered type; it leaves with the test.
struct ProbeRegistered {
    // Members are initialized before the constructor body runs, so the mark is taken ahead of the
    // registration and rolling back to it removes the probe type again.
    Host::TypeRegistry::Mark mark = Host::TypeRegistry::CurrentMark();
    ProbeRegistered() { Host::TypeRegistry::Register<ProbeSkill, BaseSkill>("SkillTestKit::ProbeSkill"); }
    ~ProbeRegistered() { Host::TypeRegistry::RollBackTo(mark); }
};

TEST_F(SkillEngineTest, EverySpawnOfAPooledActorIsOneLifeOfItsSkillsOpenedAfterItsInitialize) {
    // Must live for the whole test, because the pool copies the probe only while its type is
    // registered.
    const ProbeRegistered registered;
    Host::GameObject& prefab = Host::GameObject::Create("Goblin");
    prefab.AddComponent<SkillEngine>();
    Host::GameObject::Create("Skill0", &prefab.transform()).AddComponent<ProbeSkill>();
    prefab.AddComponent<Actor>();
    Tallowpine::Pooling::PoolFactory::WarmPool(prefab, 1);

    // Remembers the copy from the first spawn. Its counters can be added up over three spawns only
    // if the same object comes back each time.
    Host::Handle<ProbeSkill> copied;
    for (int spawn = 0; spawn < 3; ++spawn) {
        Host::GameObject* copy = Tallowpine::Pooling::PoolFactory::Spawn(prefab).get();
        ASSERT_NE(copy, nullptr);
        ProbeSkill* probe = copy->GetComponentInChildren<ProbeSkill>();
        ASSERT_NE(probe, nullptr);
        if (spawn == 0) copied = probe;
        ASSERT_EQ(probe, copied.get()) << "the pool lends the one copy again";
        // Called on every spawn, before the frame is stepped: this is the Initialize that a life
        // must not open ahead of.
        copy->GetComponent<Actor>()->InitializeActor(Framework::Combat::TeamModel::NullModel());
        Host::Engine::Step(1.f / 60.f);
        Tallowpine::Pooling::PoolFactory::Despawn(copy);
    }
    const ProbeSkill& skill = *copied.get();
    // Three spawns with one InitializeActor each give three awakes, and as many enables and
    // disables.
    EXPECT_EQ(skill.awakes, 3);
    EXPECT_EQ(skill.enables, 3);
    EXPECT_EQ(skill.enablesAfterAwake, 3) << "no life opens before its Initialize";
    EXPECT_EQ(skill.disables, 3);

    // An initialized actor switched off and on again, without a new Initialize, lives again.
    SkillEngine& engine = MakeCaster({{0}});
    actor->gameObject().SetActive(false);
    actor->gameObject().SetActive(true);
    // One enable from the setup and one from switching back on make 2. The awake count stays at 1
    // because no new Initialize took place.
    EXPECT_EQ(Skill(engine, 0).enables, 2);
    EXPECT_EQ(Skill(engine, 0).disables, 1);
    EXPECT_EQ(Skill(engine, 0).awakes, 1);
}

TEST_F(SkillEngineTest, AFrameOfRequestsTicksAndCastsAllocatesNothingOnceWarmed) {
    GAME_TEST_REQUIRE_ALLOCATION_COUNT();
    SkillEngine& engine = MakeCaster({{-1, 0, 0.1f}, {0, 1, 0.3f}, {1, 2, 0.2f}, {2, 3, 0.5f}, {6, 4, 0.4f}, {7, 5, 0.1f}});
    // Lets the probes end by themselves, since nothing in this test calls Finish.
    for (int id : {-1, 0, 1, 2, 6, 7}) Skill(engine, id).runFor = 2;
    const auto frame = [&](int i) {
        // Walks through the six ids in turn, so frame 8 asks for index 2, which is id 1. Requests
        // may be refused; the result is not needed.
        engine.CastSkillById(std::array{-1, 0, 1, 2, 6, 7}[static_cast<std::size_t>(i % 6)]);
        engine.CastRandomAvailableSkill();
        engine.Tick(1.f / 60.f);
    };
    // Twenty rounds over the six ids let buffers reach their working size before the count is
    // taken.
    for (int i = 0; i < 120; ++i) frame(i);
    int busyFrames = 0;
    const long before = GameTest::AllocationCount();
    for (int i = 120; i < 240; ++i) {
        frame(i);
        // The comparison adds 1 for a frame that ends with a current skill. More than 60 of the
        // 120 must do so, or an idle engine could pass the allocation check.
        busyFrames += engine.CurrentSkill() != nullptr;
    }
    EXPECT_EQ(GameTest::AllocationCount(), before);
    EXPECT_GT(busyFrames, 60) << "the frames did cast";
}

// A taunt force-casts the basic attack every frame with no check for one already waiting, and the
// engine lets one leave every other frame: the queue grows for the taunt's length and drains after.
TEST_F(SkillEngineTest, AfterAThreeSecondTauntTheQueueDrainsAndTheSkillsCastAgain) {
    SkillEngine& engine = MakeCaster({{-1, 0, 1.f}, {0, 0, 5.f}}, [](Host::GameObject& go) {
        go.AddComponent<Framework::Status::StatusEngine>();
    });
    Skill(engine, -1).runFor = 1;
    Host::GameObject& tauntTemplate = Host::GameObject::Create("Taunt");
    // The template stays inactive so that it does not act as a status itself; AddStatus gets it as
    // the pattern.
    tauntTemplate.SetActive(false);
    tauntTemplate.AddComponent<Framework::Status::Taunt>().SetDuration(3.f);
    ASSERT_TRUE(actor->StatusEngine().AddStatus(nullptr, tauntTemplate, false));

    constexpr float kFrame = 1.f / 60.f;
    std::size_t longest = 0;
    // 180 frames of 1/60 second cover the taunt's 3 seconds. One request a frame against one
    // departure every second frame leaves roughly 90 waiting, well above the 60 asked for below.
    for (int frame = 0; frame < 180; ++frame) {
        Host::Engine::Step(kFrame);
        longest = std::max(longest, engine.Queue().size());
    }
    // One more frame carries the taunt past its end, whatever rounding the summed frame times have
    // gathered.
    Host::Engine::Step(kFrame);
    ASSERT_FALSE(actor->StatusEngine().GetStatus<Framework::Status::Taunt>()) << "the taunt is over";
    EXPECT_FALSE(Skill(engine, 0).IsLocked());
    EXPECT_FALSE(engine.CastSkillById(0)) << "the basic attacks still wait";

    int drain = 0;
    // The limit turns a queue that does not drain into a failed check below instead of an endless
    // loop.
    while (engine.HasWaitingSkills() && drain < 10000) {
        Host::Engine::Step(kFrame);
        ++drain;
    }
    // Stores the figures with the test's result in GoogleTest's report, so they can be compared
    // between runs without being fixed by a check.
    RecordProperty("longestQueue", static_cast<int>(longest));
    RecordProperty("drainFrames", drain);
    std::cout << "taunt queue: longest " << longest << ", drained in " << drain << " frames\n";
    EXPECT_GT(longest, 60u);
    EXPECT_FALSE(engine.HasWaitingSkills());
    // The same request was refused while basic attacks were waiting. With the queue empty it is
    // accepted, and the next frame starts the skill.
    EXPECT_TRUE(engine.CastSkillById(0));
    Host::Engine::Step(kFrame);
    EXPECT_TRUE(Skill(engine, 0).IsExecuting());
}

}  // namespace
