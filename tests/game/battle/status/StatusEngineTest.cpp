/*
 * Drives a status engine on small test actors and checks how statuses are admitted, refreshed,
 * ticked, stopped and taken out. A test builds a template, hands its game object to the engine
 * with a source actor, and then reads the copy that runs on the target. Stopping and removal are
 * separate steps: a stopped status has ended but stays in the engine's list until the late pass
 * removes it and the "rst" event goes out, while the typed clear and a new Initialize remove it at
 * once. Several tests depend on which of these moments they look at, so the order of adds, clears
 * and frames matters.
 */
#include "tests/game/battle/status/StatusFixture.h"

#include "game/battle/status/BaseStatus.h"
#include "host/core/TypeRegistry.h"
#include "tests/game/AllocationCount.h"

namespace StatusTest {

// A status whose End releases the immunity its start took, as the immune statuses do.
class HoldsImmunity : public RecordingStatus {
public:
    // Takes one count of the StunProbe immunity on the target for each start. The count must be
    // matched by exactly one End, because other holders share the same entry.
    void StartStatus() override {
        RecordingStatus::StartStatus();
        Target()->StatusEngine().SetImmune<StunProbe>(true);
    }

protected:
    // Gives back the one count taken at start. Run twice for one start, it would also release a
    // count held by another status, which is what the two-holder test watches for.
    void End() override {
        RecordingStatus::End();
        Target()->StatusEngine().SetImmune<StunProbe>(false);
    }
};

// Adds a status of another class and clears one of a third from inside its own tick.
class Meddler : public RecordingStatus {
public:
    // Game object of the status to add. It must be set on the template before that is added to an
    // actor, since the running copy dereferences it on its tick without a null check.
    Host::GameObject* adds = nullptr;

protected:
    // Changes the engine's list in both directions while the engine is walking it: the add makes
    // the list longer, and the typed clear takes entries out at once instead of leaving them for
    // the late pass.
    void Execute() override {
        RecordingStatus::Execute();
        Target()->StatusEngine().AddStatus(Source(), *adds, false);
        Target()->StatusEngine().ClearStatuses<BurnProbe>(false);
    }
};

namespace {

using Framework::Status::ImmuneStatusTagThreshold;

class StatusEngineTest : public StatusFixture {};

// The total for one class on one target is bounded across sources. Twelve sources each try one
// stun: the first eleven get in, the twelfth is refused and the count stays at 11.
TEST_F(StatusEngineTest, GlobalStackLetsTheBoundPlusOneInThenRefuses) {
    auto& target = MakeActor("Target");
    auto& stun = MakeTemplate<StunProbe>("StunProbe");
    stun.SetMaxLocalStack(1);  // stackable, so every source adds its own
    std::vector<Actor*> sources;
    for (int i = 0; i < 12; ++i) sources.push_back(&MakeActor(("Source" + std::to_string(i)).c_str()));
    for (int i = 0; i < 11; ++i) EXPECT_NE(Engine(target).AddStatus(sources[i], stun.gameObject(), false), nullptr) << i;
    EXPECT_EQ(Engine(target).CountStatus<StunProbe>(), 11);
    EXPECT_EQ(Engine(target).AddStatus(sources[11], stun.gameObject(), false), nullptr);
    EXPECT_EQ(Engine(target).CountStatus<StunProbe>(), 11);
}

// The local bound is counted per source. With a bound of 3, the fourth bleed from one source is
// refused, yet another source can still add its first, so the target carries four.
TEST_F(StatusEngineTest, LocalStackBoundsOneSourceOnly) {
    auto& target = MakeActor("Target");
    auto& a = MakeActor("A");
    auto& b = MakeActor("B");
    auto& bleed = MakeTemplate<BleedProbe>("BleedProbe");
    bleed.SetMaxLocalStack(3);
    for (int i = 0; i < 3; ++i) EXPECT_NE(Engine(target).AddStatus(&a, bleed.gameObject(), false), nullptr);
    EXPECT_EQ(Engine(target).AddStatus(&a, bleed.gameObject(), false), nullptr);
    EXPECT_NE(Engine(target).AddStatus(&b, bleed.gameObject(), false), nullptr);
    EXPECT_EQ(Engine(target).CountStatus<BleedProbe>(&a), 3);
    EXPECT_EQ(Engine(target).CountStatus<BleedProbe>(&b), 1);
}

// Without a local stack set, a second add of the same class refreshes the running instance. The
// add then returns null although it had an effect, so null alone does not mean refused. The new
// source is taken over, start is not run again, and no second "ast" event is sent.
TEST_F(StatusEngineTest, RefreshKeepsOneInstanceTakesTheNewSourceAndResetsTheTimer) {
    auto& target = MakeActor("Target");
    auto& a = MakeActor("A");
    auto& b = MakeActor("B");
    auto& stun = MakeTemplate<StunProbe>("StunProbe", 2.f);
    StatusEvents events;
    auto* first = static_cast<StunProbe*>(Engine(target).AddStatus(&a, stun.gameObject(), false).get());
    ASSERT_NE(first, nullptr);
    // Half a second of the two is used up, leaving 1.5, so that the later reading of 2 can come
    // only from the refresh.
    Frame(Engine(target), 0.5f);
    EXPECT_FLOAT_EQ(first->DurationTimer(), 1.5f);

    EXPECT_EQ(Engine(target).AddStatus(&b, stun.gameObject(), false), nullptr);
    EXPECT_EQ(Engine(target).CountStatus<StunProbe>(), 1);
    EXPECT_EQ(first->Source(), &b);
    EXPECT_EQ(first->overrides, 1);
    EXPECT_EQ(first->starts, 1);
    EXPECT_FLOAT_EQ(first->DurationTimer(), 2.f);
    EXPECT_EQ(events.Count("ast"), 1);
}

// With override set, a new add from the same source stops that source's old instance and puts a
// new one beside it. The old one has ended at once but keeps its place in the list until the late
// pass. An add from another source leaves both alone.
TEST_F(StatusEngineTest, OverrideReplacesTheSameSourcesInstanceAndKeepsOthers) {
    auto& target = MakeActor("Target");
    auto& a = MakeActor("A");
    auto& b = MakeActor("B");
    auto& burn = MakeTemplate<BurnProbe>("BurnProbe");
    burn.SetOverride(true);
    StatusEvents events;
    auto* first = static_cast<BurnProbe*>(Engine(target).AddStatus(&a, burn.gameObject(), false).get());
    auto* second = static_cast<BurnProbe*>(Engine(target).AddStatus(&a, burn.gameObject(), false).get());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->IsExpired());
    EXPECT_EQ(first->ends, 1);
    EXPECT_TRUE(second->IsRunning());

    auto* fromB = Engine(target).AddStatus(&b, burn.gameObject(), false).get();
    ASSERT_NE(fromB, nullptr);
    EXPECT_TRUE(second->IsRunning());

    // Runs the late pass by itself with no time passing. Three instances were added and one was
    // stopped, so two remain and one "rst" event names the stopped one.
    Engine(target).LateTick(0.f);
    EXPECT_EQ(Engine(target).CountStatus<BurnProbe>(), 2);
    EXPECT_EQ(events.Count("rst"), 1);
    EXPECT_EQ(events.seen.back().status, first);
    EXPECT_EQ(first->ends, 1);  // the late pass stops it again without a second End
}

// The forced flag gets a status past an immunity and nothing else. The stack bound, the status's
// own validation and the engine lock are each tried with the flag set and still refuse.
TEST_F(StatusEngineTest, ForcedPassesImmunitiesButNotLockValidationOrStacks) {
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    auto& stun = MakeTemplate<StunProbe>("StunProbe");
    Engine(target).SetImmune<StunProbe>(true);
    EXPECT_EQ(Engine(target).AddStatus(&source, stun.gameObject(), false), nullptr);
    EXPECT_NE(Engine(target).AddStatus(&source, stun.gameObject(), true), nullptr);

    auto& bleed = MakeTemplate<BleedProbe>("BleedProbe");
    bleed.SetMaxLocalStack(1);
    EXPECT_NE(Engine(target).AddStatus(&source, bleed.gameObject(), true), nullptr);
    EXPECT_EQ(Engine(target).AddStatus(&source, bleed.gameObject(), true), nullptr);  // local stack

    auto& burn = MakeTemplate<BurnProbe>("BurnProbe");
    burn.allow = false;
    EXPECT_EQ(Engine(target).AddStatus(&source, burn.gameObject(), true), nullptr);  // validation
    // Validation is allowed again before the lock is set, so the next refusal can come only from
    // the lock. The add after unlocking confirms that nothing else was in the way.
    burn.allow = true;
    Engine(target).SetIsLocked(true);
    EXPECT_EQ(Engine(target).AddStatus(&source, burn.gameObject(), true), nullptr);  // lock
    Engine(target).SetIsLocked(false);
    EXPECT_NE(Engine(target).AddStatus(&source, burn.gameObject(), true), nullptr);
}

// A list of tags counts as immune when each tag in it is immune. An empty list gives false,
// although "every tag" would hold trivially for it; otherwise a status with no tags would be taken
// as immune.
TEST_F(StatusEngineTest, TagImmunityNeedsEveryTagOfTheList) {
    auto& target = MakeActor("Target");
    auto& engine = Engine(target);
    const std::vector<std::string> both{"CrowdControl", "Fire"};
    const std::vector<std::string> none;
    engine.SetImmune(std::string_view("CrowdControl"), true);
    EXPECT_FALSE(engine.IsImmune(std::span<const std::string>(both)));
    EXPECT_FALSE(engine.IsImmune(std::span<const std::string>(none)));
    engine.SetImmune(std::string_view("Fire"), true);
    EXPECT_TRUE(engine.IsImmune(std::span<const std::string>(both)));
}

// Immunity is a count per entry, and the class and its name lead to the same entry. The two takes
// bring it to 2, the first release to 1, which is still immune, and the second to 0.
TEST_F(StatusEngineTest, CountedImmunityEndsOnlyWhenEveryHolderReleases) {
    auto& target = MakeActor("Target");
    auto& engine = Engine(target);
    engine.SetImmune<StunProbe>(true);                              // a skill state
    engine.SetImmune(std::string_view("StunProbe"), true);          // a status holding the same entry
    engine.SetImmune<StunProbe>(false);
    EXPECT_TRUE(engine.IsImmune(typeid(StunProbe)));
    engine.SetImmune(std::string_view("StunProbe"), false);
    EXPECT_FALSE(engine.IsImmune(typeid(StunProbe)));
    engine.SetImmune<StunProbe>(false);  // nothing left: no change, no fault
    EXPECT_FALSE(engine.IsImmune(typeid(StunProbe)));
}

TEST_F(StatusEngineTest, TwoHoldersOfAnImmunityReleaseItOnceEachAcrossTheLatePass) {
    auto& target = MakeActor("Target");
    auto& a = MakeActor("A");
    auto& b = MakeActor("B");
    auto& shortHold = MakeTemplate<HoldsImmunity>("Short", 0.1f);
    // Lets the second source have its own instance. Without it the second add would refresh the
    // first one, and there would be a single holder.
    shortHold.SetMaxLocalStack(1);
    auto& engine = Engine(target);
    engine.AddStatus(&a, shortHold.gameObject(), false);
    // Changes the template after the first copy was made. That copy keeps its 0.1 seconds, and the
    // next one gets 1 second.
    shortHold.SetDuration(1.f);
    engine.AddStatus(&b, shortHold.gameObject(), false);
    // The 0.2 second frame outlasts the first holder, whose End lowers the count from 2 to 1. The
    // late pass then stops it again; a second End there would bring the count to 0 while the other
    // holder still runs for 0.8 seconds.
    Frame(engine, 0.2f);  // the first times out and leaves in the late pass
    EXPECT_EQ(engine.CountStatus<HoldsImmunity>(), 1);
    EXPECT_TRUE(engine.IsImmune(typeid(StunProbe))) << "the late pass must not release the first holder twice";
    Frame(engine, 1.f);
    EXPECT_FALSE(engine.IsImmune(typeid(StunProbe)));
}

// Follows three ways out, by time, by the clear that takes a type id and by the typed clear, and
// runs further frames after each so that a repeated End or "rst" would show up in the counts.
TEST_F(StatusEngineTest, TimedOutOrClearedStatusSendsRstOnceAndEndsOnce) {
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    auto& engine = Engine(target);
    StatusEvents events;

    auto* timed = static_cast<StunProbe*>(
        engine.AddStatus(&source, MakeTemplate<StunProbe>("StunProbe", 0.15f).gameObject(), false).get());
    // After this frame 0.05 of the 0.15 seconds is left, so no event is due yet. The second frame
    // passes zero, and the third checks that nothing is sent again.
    Frame(engine, 0.1f);
    EXPECT_EQ(events.Count("rst"), 0);
    Frame(engine, 0.1f);
    Frame(engine, 0.1f);
    EXPECT_EQ(timed->ends, 1);
    EXPECT_EQ(events.Count("rst"), 1);

    auto* cleared = static_cast<BleedProbe*>(
        engine.AddStatus(&source, MakeTemplate<BleedProbe>("BleedProbe", 5.f).gameObject(), false).get());
    engine.ClearStatuses(typeid(BleedProbe), false);
    EXPECT_EQ(engine.CountStatus<BleedProbe>(), 1) << "the class clear waits for the late pass";
    Frame(engine);
    Frame(engine);
    EXPECT_EQ(cleared->ends, 1);
    EXPECT_EQ(events.Count("rst"), 2);

    auto* atOnce = static_cast<BurnProbe*>(
        engine.AddStatus(&source, MakeTemplate<BurnProbe>("BurnProbe", 5.f).gameObject(), false).get());
    engine.ClearStatuses<BurnProbe>(false);
    EXPECT_EQ(engine.CountStatus<BurnProbe>(), 0) << "the typed clear takes it out at once";
    EXPECT_EQ(events.Count("rst"), 3);
    EXPECT_EQ(events.seen.back().status, atOnce);
    Frame(engine);
    EXPECT_EQ(atOnce->ends, 1);
    EXPECT_EQ(events.Count("rst"), 3);
}

// Each way a status leaves its engine ends the life its handles name; the pooled copy then runs the
// next stun, and no handle of the last one reads it.
TEST_F(StatusEngineTest, AStatusHandleReadsAbsentOnceItsStatusLeftAndWhileItsCopyRunsTheNext) {
    using Framework::Character::StatusHandle;
    // One way for a status to leave. The function is a plain pointer, so the lambdas capture
    // nothing and get the engine and actor of their own round as arguments.
    struct Case {
        const char* how;
        void (*leave)(StatusEngine&, Actor&);
    };
    const Case cases[] = {
        {"time-out", [](StatusEngine& e, Actor&) { Frame(e, 1.f); }},
        {"clear, then the late pass",
         [](StatusEngine& e, Actor&) {
             e.ClearAllStatus(false);
             e.LateTick(0.f);
         }},
        {"typed clear at once", [](StatusEngine& e, Actor&) { e.ClearStatuses<StunProbe>(false); }},
        {"the actor reused", [](StatusEngine& e, Actor& actor) { e.Initialize(actor); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each round builds its own scene by calling the fixture's SetUp and TearDown by hand, on
        // top of the calls the test framework makes itself. Both must therefore bear being
        // repeated. A failed ASSERT leaves the round before its TearDown, and the framework's own
        // call then does the cleanup.
        SetUp();
        auto& target = MakeActor("Target");
        auto& source = MakeActor("Source");
        auto& engine = Engine(target);
        auto& stun = MakeTemplate<StunProbe>("StunProbe", 0.5f);
        // Puts one copy in the pool, so that the status goes back there when it leaves and the
        // next add gets the same object. The reuse check below depends on this; an unpooled copy
        // would be destroyed instead.
        Tallowpine::Pooling::PoolManager::WarmPool(stun.gameObject(), 1);

        const StatusHandle first = engine.AddStatus(&source, stun.gameObject(), false);
        ASSERT_TRUE(first);
        const StatusHandle copied = first;
        const Host::LifeHandle<StunProbe> typed = engine.GetStatus<StunProbe>();
        EXPECT_EQ(typed.get(), first.get());
        // A raw pointer kept for comparing addresses after the status has left. It tells which
        // object runs the next stun, while the handles tell which life of that object they belong
        // to.
        BaseStatus* copy = first.get();
        Frame(engine);
        EXPECT_TRUE(first);
        c.leave(engine, target);
        EXPECT_FALSE(first);
        EXPECT_FALSE(copied);
        EXPECT_FALSE(typed);

        // The same object is live again here, so a handle that checked only the object would read
        // as present. The old three must stay empty while the new one matches what the engine
        // returns.
        StatusHandle next;
        ASSERT_TRUE(engine.TryAddStatus(&source, stun.gameObject(), next, false));
        ASSERT_EQ(next.get(), copy) << "the pooled copy runs the next stun";
        EXPECT_FALSE(first);
        EXPECT_FALSE(copied);
        EXPECT_FALSE(typed);
        EXPECT_EQ(engine.GetStatus<StunProbe>(), next);
        TearDown();
    }
}

// A permanent status survives a clear that is not forced, and a forced clear by source stops it.
// No frame is run, so both instances are still in the list and can be read through raw pointers
// after they are stopped.
TEST_F(StatusEngineTest, ClearsSparePermanentStatusesUnlessForced) {
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    auto& engine = Engine(target);
    auto& aura = MakeTemplate<StunProbe>("Aura", 5.f);
    aura.SetPermanent(true);
    auto* permanent = engine.AddStatus(&source, aura.gameObject(), false).get();
    auto* plain =
        engine.AddStatus(&source, MakeTemplate<BleedProbe>("BleedProbe", 5.f).gameObject(), false).get();
    engine.ClearAllStatus(false);
    EXPECT_FALSE(permanent->IsExpired());
    EXPECT_TRUE(plain->IsExpired());
    engine.ClearStatuses(&source, true);
    EXPECT_TRUE(permanent->IsExpired());
}

// Class queries compare the exact class, so asking for the base of a running status finds nothing.
// A source narrows the match, and a miss gives a null handle. The running copy is also a child of
// the target's transform.
TEST_F(StatusEngineTest, QueriesMatchTheExactClassAndSource) {
    auto& target = MakeActor("Target");
    auto& a = MakeActor("A");
    auto& b = MakeActor("B");
    auto& engine = Engine(target);
    auto& stun = MakeTemplate<StunProbe>("StunProbe");
    stun.Tagger().AddTag("CrowdControl");
    engine.AddStatus(&a, stun.gameObject(), false);
    EXPECT_TRUE(engine.HasStatus<StunProbe>());
    EXPECT_FALSE(engine.HasStatus<RecordingStatus>()) << "a base class never matches";
    EXPECT_TRUE(engine.HasStatus<StunProbe>(&a));
    EXPECT_FALSE(engine.HasStatus<StunProbe>(&b));
    EXPECT_TRUE(engine.HasStatus(&a));
    EXPECT_TRUE(engine.HasStatusWithTag("CrowdControl"));
    EXPECT_EQ(engine.GetStatus<StunProbe>(&b), nullptr);
    ASSERT_NE(engine.GetStatus<StunProbe>(), nullptr);
    EXPECT_EQ(engine.GetStatus<StunProbe>()->transform().parent(), &target.transform());
}

// The clear leaves the first stun stopped but still listed. If the next add refreshed that one, it
// would return null and the late pass would then remove the stun altogether, leaving the target
// with none.
TEST_F(StatusEngineTest, AStatusClearedAndAddedAgainInOneFrameRunsAfresh) {
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    auto& engine = Engine(target);
    auto& stun = MakeTemplate<StunProbe>("StunProbe", 1.f);
    auto* first = engine.AddStatus(&source, stun.gameObject(), false).get();
    engine.ClearStatuses(typeid(StunProbe), false);
    auto* again = engine.AddStatus(&source, stun.gameObject(), false).get();
    ASSERT_NE(again, nullptr) << "a stopped status waiting for the late pass is not refreshed";
    EXPECT_NE(again, first);
    Frame(engine);
    EXPECT_EQ(engine.CountStatus<StunProbe>(), 1);
    EXPECT_TRUE(engine.GetStatus<StunProbe>()->IsRunning());
}

// The list at the start is bleed, meddler, burn, bleed. The meddler's tick removes the burn ahead
// of it and adds a bleed at the end, so the last of the four moves while the walk is under way and
// must still be ticked exactly once.
TEST_F(StatusEngineTest, TickWalkTicksEveryStatusPresentAtItsStartOnce) {
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    auto& engine = Engine(target);
    auto& bleed = MakeTemplate<BleedProbe>("BleedProbe", 5.f);
    bleed.SetMaxLocalStack(10);
    auto& meddler = MakeTemplate<Meddler>("Meddler", 5.f);
    meddler.adds = &bleed.gameObject();
    auto* before = static_cast<BleedProbe*>(engine.AddStatus(&source, bleed.gameObject(), false).get());
    auto* m = static_cast<Meddler*>(engine.AddStatus(&source, meddler.gameObject(), false).get());
    auto* burn = static_cast<BurnProbe*>(
        engine.AddStatus(&source, MakeTemplate<BurnProbe>("BurnProbe", 5.f).gameObject(), false).get());
    auto* after = static_cast<BleedProbe*>(engine.AddStatus(&source, bleed.gameObject(), false).get());
    engine.Tick(0.1f);
    EXPECT_EQ(before->executes, 1);
    EXPECT_EQ(m->executes, 1);
    EXPECT_EQ(after->executes, 1);
    EXPECT_EQ(burn->executes, 0) << "taken out before its turn";
    // Two bleeds were added by the test and one by the meddler. The template's local stack of 10
    // keeps them apart instead of refreshing the first.
    EXPECT_EQ(engine.CountStatus<BleedProbe>(), 3);
    for (auto* s : engine.Statuses()) {
        if (s != before && s != after && s != m) {
            EXPECT_EQ(static_cast<RecordingStatus*>(s)->executes, 0) << "added during the walk";
        }
    }
}

// Each accepted stun is worth 4 points against a threshold of 10. Two give 8, which is below it,
// and the third gives 12, which turns on the immunity for the listed tags. The points go back to
// zero at that moment.
TEST_F(StatusEngineTest, ThresholdMakesTheActorImmuneForAWhileAndStartsAgain) {
    auto& go = Host::GameObject::Create("Target");
    auto& engine = go.AddComponent<StatusEngine>();
    auto& threshold = go.AddComponent<ImmuneStatusTagThreshold>();
    threshold.threshold = 10.f;
    threshold.duration = 1.f;
    threshold.tags = {"CrowdControl"};
    threshold.statusPoints = {{typeid(StunProbe), 4.f}};
    auto& target = go.AddComponent<Actor>();
    target.InitializeActor(Framework::Combat::TeamModel::NullModel());
    engine.SetUsingStatusThreshold(true);
    auto& source = MakeActor("Source");
    // Short enough to run out within one frame, so each add in the loop creates a new instance
    // instead of refreshing the one before.
    auto& stun = MakeTemplate<StunProbe>("StunProbe", 0.05f);
    stun.Tagger().AddTag("CrowdControl");

    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(engine.AddStatus(&source, stun.gameObject(), false), nullptr);
        Frame(engine);
    }
    EXPECT_FALSE(threshold.Active);
    // The stun that crosses the threshold is itself still accepted; the immunity applies from the
    // next add on.
    ASSERT_NE(engine.AddStatus(&source, stun.gameObject(), false), nullptr);  // the third reaches 12
    EXPECT_TRUE(threshold.Active);
    EXPECT_EQ(engine.AddStatus(&source, stun.gameObject(), false), nullptr);
    EXPECT_EQ(threshold.Points(), 0.f) << "refused stuns gather nothing";
    for (int i = 0; i < 10; ++i) Frame(engine);
    EXPECT_FALSE(threshold.Active);
    EXPECT_NE(engine.AddStatus(&source, stun.gameObject(), false), nullptr);
    // Gathering starts again from zero once the immunity has run out: this one stun gives 4, not 4
    // on top of the earlier 12.
    EXPECT_FLOAT_EQ(threshold.Points(), 4.f);
}

TEST_F(StatusEngineTest, MissingStatusComponentIsLoggedAndRefused) {
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    auto& empty = Host::GameObject::Create("Empty");
    // Starts out non-null, so the null seen at the end proves that the failed add cleared the
    // caller's handle and did not just leave it untouched.
    Framework::Character::StatusHandle status = &MakeTemplate<StunProbe>("Sentinel");
    EXPECT_FALSE(Engine(target).TryAddStatus(&source, empty, status, false));
    EXPECT_EQ(status, nullptr);
}

// The deferred add puts the copy in the engine and sends "ast" at once but does not start it. The
// caller has to call StartStatus, and can adjust the copy before that.
TEST_F(StatusEngineTest, DeferredStartLeavesTheNewInstanceToTheCaller) {
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    auto& stun = MakeTemplate<StunProbe>("StunProbe", 1.f);
    StatusEvents events;
    Framework::Character::StatusHandle status;
    ASSERT_TRUE(Engine(target).TryAddStatusDeferredStart(&source, stun.gameObject(), status, false));
    EXPECT_EQ(events.Count("ast"), 1);
    EXPECT_FALSE(status->IsRunning());
    // Must come before the start, because the timer is filled from the duration at that point: it
    // reads 3, not the template's 1.
    status->SetDuration(3.f);
    status->StartStatus();
    EXPECT_FLOAT_EQ(status->DurationTimer(), 3.f);
    // A refresh reports no new instance.
    EXPECT_FALSE(Engine(target).TryAddStatusDeferredStart(&source, stun.gameObject(), status, false));
    EXPECT_EQ(status, nullptr);
}

// Uses steps of the whole host engine in place of direct engine calls, to show that the actor's
// own update reaches both the tick and the late pass. Five steps of 0.02 make 0.1 seconds, past
// the 0.05 the stun lasts.
TEST_F(StatusEngineTest, TheActorsFrameTicksAndRemovesThroughTheEngine) {
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    StatusEvents events;
    target.StatusEngine().AddStatus(&source, MakeTemplate<StunProbe>("StunProbe", 0.05f).gameObject(), false);
    for (int i = 0; i < 5; ++i) Host::Engine::Step(0.02f);
    EXPECT_EQ(target.StatusEngine().CountStatus<StunProbe>(), 0);
    EXPECT_EQ(events.Count("rst"), 1);
}

TEST_F(StatusEngineTest, InitializingAReusedActorEndsAndGivesBackItsLeftoverStatuses) {
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    auto& engine = Engine(target);
    StatusEvents events;
    auto* left = static_cast<StunProbe*>(
        engine.AddStatus(&source, MakeTemplate<StunProbe>("Stun", 5.f).gameObject(), false).get());
    // Watches the status's object without relying on the raw pointer, which must not be used once
    // the object is destroyed.
    const Host::Handle<Host::GameObject> object(left->gameObject());
    // Initializing again empties the list at once and sends "rst" for the leftover, with no late
    // pass needed. The host step after it lets the object's destruction take effect before the
    // handle is checked.
    engine.Initialize(target);
    EXPECT_TRUE(engine.Statuses().empty());
    EXPECT_EQ(events.Count("rst"), 1);
    Host::Engine::Step(0.f);
    EXPECT_FALSE(object) << "never pooled, so given back means destroyed";
}

TEST_F(StatusEngineTest, AWarmFrameOfTicksAllocatesNothing) {
    GAME_TEST_REQUIRE_ALLOCATION_COUNT();
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    auto& engine = Engine(target);
    // Lasts far beyond the frames run here, so no status times out and the count covers plain
    // ticking without any removal.
    auto& bleed = MakeTemplate<BleedProbe>("BleedProbe", 100.f);
    bleed.SetMaxLocalStack(5);
    for (int i = 0; i < 5; ++i) engine.AddStatus(&source, bleed.gameObject(), false);
    // One frame runs before the count is taken, so that anything allocated on first use is left
    // out of the measurement.
    Frame(engine);
    const long before = GameTest::AllocationCount();
    for (int i = 0; i < 10; ++i) Frame(engine, 0.01f);
    EXPECT_EQ(GameTest::AllocationCount(), before);
}

}  // namespace
}  // namespace StatusTest

HOST_REGISTER_TYPE(StatusTest::RecordingStatus, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(StatusTest::StunProbe, StatusTest::RecordingStatus);
HOST_REGISTER_TYPE(StatusTest::BleedProbe, StatusTest::RecordingStatus);
HOST_REGISTER_TYPE(StatusTest::BurnProbe, StatusTest::RecordingStatus);
// The two classes declared above are registered with their direct base, as in their C++
// declarations. Keep the pair in step if a base changes.
HOST_REGISTER_TYPE(StatusTest::HoldsImmunity, StatusTest::RecordingStatus);
HOST_REGISTER_TYPE(StatusTest::Meddler, StatusTest::RecordingStatus);
