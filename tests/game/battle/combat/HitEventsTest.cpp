// The hit events reach the listeners on the defender's and the attacker's own objects and statuses,
// in one fixed order before the bus, and nobody else's.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "game/core/HitEvents.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/TypeRegistry.h"
#include "tests/game/AllocationCount.h"
#include "tests/game/battle/combat/CombatFixture.h"

namespace HitEventsTest {

using Framework::Character::Actor;
using Framework::Damage::DamageSource;
using Framework::Damage::HitResult;
using Framework::Damage::IHitListener;

using Log = std::vector<std::string>;

// Writes "<label> <event>" for every event it hears; a null log records nothing.
class Recorder : public IHitListener {
public:
    std::string label;
    Log* log = nullptr;
    // An empty function is skipped. A test sets it to change listeners or to hit back in the
    // middle of a hit.
    std::function<void()> onDamageResult;  // runs after the line is written

    void OnBeginCalculation(Actor*, Actor*, DamageSource&) override { Write("begincal"); }
    void OnDamageResult(Actor*, Actor*, DamageSource&, HitResult) override {
        Write("damresult");
        if (onDamageResult) onDamageResult();
    }
    void OnKilledBy(Actor*, Actor*, DamageSource&, HitResult) override { Write("killby"); }
    void OnHitTag(Actor*, Actor*, int) override { Write("hittag"); }

private:
    void Write(const char* event) {
        // The null check also keeps the allocation test clean of the recorder's own strings and
        // list growth.
        if (log) log->push_back(label + " " + event);
    }
};

// The same recorder in the two places where listeners can sit: as a component on the actor's
// object, and as a status run by its engine.
class RecorderBehaviour : public Host::Behaviour, public Recorder {};
class RecorderStatus : public Framework::Status::BaseStatus, public Recorder {};
// Adds nothing but a type of its own, so that ClearStatuses can remove it and leave the plain
// recorders running.
class OtherRecorderStatus : public RecorderStatus {};

class HitEventsTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // The pool that the status copies come from has to exist before StatusOn warms it.
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    }

    Actor& Body(const char* name, float hp = 1000.f) {
        // Adds a status engine to the actor, which StatusOn needs.
        return MakeActor<Framework::Character::Health, Framework::Status::StatusEngine>(name, hp);
    }
    RecorderBehaviour& Listen(Actor& actor, const std::string& label, Log* log) {
        auto& recorder = actor.gameObject().AddComponent<RecorderBehaviour>();
        recorder.label = label;
        recorder.log = log;
        return recorder;
    }
    template <class T = RecorderStatus>
    T& StatusOn(Actor& actor, const std::string& label, Log* log) {
        auto& go = Host::GameObject::Create(label);
        // The object is a template that copies are made from; it stays inactive and does not run
        // itself.
        go.SetActive(false);
        auto& status = go.AddComponent<T>();
        status.SetDuration(100.f);
        status.SetMaxLocalStack(8);
        // Label and log are set before the pool is warmed, so that the copies made there already
        // carry them.
        status.label = label;
        status.log = log;
        Tallowpine::Pooling::PoolFactory::WarmPool(go, 2);  // given back, a copy is disabled at once
        // This is the running status and not the template above. Callers get it back because a
        // reaction set on the template now would miss the copy that hears the hits.
        auto* running = actor.StatusEngine().AddStatus(&actor, go, false).get();
        EXPECT_NE(running, nullptr) << label;
        // The engine returns the base type; the cast holds because the template was built with a
        // T.
        return *static_cast<T*>(running);
    }
    void RawHit(Actor& attacker, Actor& defender) { RawHit(dealer_, attacker, defender); }
    // Takes the dealer as an argument, so that a reaction inside a hit can use its own and leave
    // the source of the outer hit alone. Raw damage keeps armor and floors out of these tests.
    static void RawHit(Framework::Damage::DamageDealer& dealer, Actor& attacker, Actor& defender) {
        dealer.DamageSource().Type = Framework::Damage::DamageType::RAW;
        dealer.DamageSource().SetValue(10.f);
        dealer.DealDamage(attacker, defender);
    }

    Framework::Damage::DamageDealer dealer_;
};

TEST_F(HitEventsTest, DefenderThenAttackerObjectThenStatusesThenTheBusForEachEventInTurn) {
    Log log;
    Actor& attacker = Body("A");
    // 5 health against a raw hit of 10, so that the hit also sends killby.
    Actor& defender = Body("D", 5.f);
    Listen(defender, "D1", &log);
    Listen(defender, "D2", &log);
    StatusOn(defender, "Ds1", &log);
    StatusOn(defender, "Ds2", &log);
    StatusOn(attacker, "As", &log);
    Listen(attacker, "A", &log);  // joins after its status was added: objects still come first
    // Declared after log, so the subscriptions are destroyed before the list their callbacks write
    // to.
    std::vector<Tallowpine::EventSystem::Subscription> bus;
    bus.emplace_back("begincal",
                     Framework::Damage::BeginCalculationCallback::Lambda(
                         this, 0, [&](Actor*, Actor*, DamageSource&) { log.push_back("bus begincal"); }));
    for (const char* name : {"damresult", "killby"})
        bus.emplace_back(name, Framework::Damage::DamageResultCallback::Lambda(
                                   this, 1, [&log, name](Actor*, Actor*, DamageSource&, HitResult) {
                                       log.push_back(std::string("bus ") + name);
                                   }));
    bus.emplace_back("hittag", Framework::Skills::HitTagCallback::Lambda(
                                   this, 2, [&](Actor*, Actor*, int) { log.push_back("bus hittag"); }));

    RawHit(attacker, defender);  // a finishing blow: all three hit events
    // Sent by hand, as a plain hit sends no hittag. The defender is dead by now and is still told.
    Framework::Skills::SendHitTag(&attacker, &defender, 3);

    Log expected;
    // The event is the outer loop: all seven listeners hear one event before the next is sent,
    // which makes 4 x 7 = 28 lines.
    for (const char* event : {"begincal", "damresult", "killby", "hittag"})
        for (const char* who : {"D1", "D2", "Ds1", "Ds2", "A", "As", "bus"})
            expected.push_back(std::string(who) + " " + event);
    EXPECT_EQ(log, expected);
}

TEST_F(HitEventsTest, AnActorHearsOnlyTheHitsItTakesOrDealsAndASelfHitOnce) {
    Log log;
    Actor& a = Body("A");
    Actor& b = Body("B");
    Actor& c = Body("C");
    for (auto [actor, label] : {std::pair{&a, "A"}, std::pair{&b, "B"}, std::pair{&c, "C"}}) {
        Listen(*actor, label, &log);
        StatusOn(*actor, std::string(label) + "s", &log);
    }
    struct Case {
        Actor* attacker;
        Actor* defender;
        Log heard;
    };
    // The listeners are the same in each case; the order turns with the roles, defender first.
    // When both roles are one actor, its object and status are told once and not twice. C takes no
    // part and stays silent.
    const Case cases[] = {
        {&a, &b, {"B damresult", "Bs damresult", "A damresult", "As damresult"}},
        {&b, &a, {"A damresult", "As damresult", "B damresult", "Bs damresult"}},
        {&a, &a, {"A damresult", "As damresult"}},
    };
    for (const Case& hit : cases) {
        log.clear();
        RawHit(*hit.attacker, *hit.defender);
        // Keeps one kind of event, so that each listener shows up at most once per hit if it is
        // told once.
        Log results;
        for (const auto& line : log)
            if (line.ends_with("damresult")) results.push_back(line);
        EXPECT_EQ(results, hit.heard)
            << hit.attacker->gameObject().name() << " hits " << hit.defender->gameObject().name();
    }
    // "hittag" with one side absent reaches the side that is there.
    log.clear();
    // The null attacker is passed over, and the defender's object and status still hear the event
    // in their usual order.
    Framework::Skills::SendHitTag(nullptr, &c, Framework::Skills::NoSkillId);
    EXPECT_EQ(log, (Log{"C hittag", "Cs hittag"}));
}

TEST_F(HitEventsTest, ListenersThatLeaveDuringAHitAreSkippedAndThoseThatJoinWaitForTheNext) {
    Log log;
    Actor& attacker = Body("A");
    Actor& defender = Body("D");
    auto& first = StatusOn(defender, "S1", &log);
    StatusOn<OtherRecorderStatus>(defender, "S2", &log);
    // Built by hand instead of through StatusOn, which would add it at once; this one has to wait
    // for the reaction in the middle of the hit.
    auto& late = Host::GameObject::Create("S3");
    late.SetActive(false);
    auto& lateStatus = late.AddComponent<RecorderStatus>();
    lateStatus.SetDuration(100.f);
    lateStatus.SetMaxLocalStack(8);
    lateStatus.label = "S3";
    lateStatus.log = &log;
    auto& recorder = Listen(defender, "D", &log);
    auto& disabled = Listen(defender, "off", &log);
    disabled.SetEnabled(false);
    // Limits the reaction to the first hit. Without it the second would clear and add statuses
    // again, and its log would no longer show what the first left behind.
    bool reacted = false;
    first.onDamageResult = [&] {
        if (reacted) return;
        reacted = true;
        defender.StatusEngine().ClearStatuses<OtherRecorderStatus>(true);  // S2 leaves at once
        defender.StatusEngine().AddStatus(&defender, late, false);         // S3 joins
        // The recorder has already written its damresult line for this hit, so switching it off
        // shows from the next one on.
        recorder.SetEnabled(false);
    };

    RawHit(attacker, defender);
    // S2 heard the start of the hit but left before its turn in damresult. S3 joined during that
    // same event and is not told of it.
    EXPECT_EQ(log, (Log{"D begincal", "S1 begincal", "S2 begincal", "D damresult", "S1 damresult"}));
    log.clear();
    RawHit(attacker, defender);
    // D is disabled now and S2 gone, while S3 takes its place after S1. The listener disabled from
    // the start appears in neither log.
    EXPECT_EQ(log, (Log{"S1 begincal", "S3 begincal", "S1 damresult", "S3 damresult"}));
}

TEST_F(HitEventsTest, AWarmHitBetweenListeningActorsAllocatesNothing) {
    GAME_TEST_REQUIRE_ALLOCATION_COUNT();
    // So much health that no hit here can kill, which would end the hits early.
    Actor& attacker = Body("A", 1e9f);
    Actor& defender = Body("D", 1e9f);
    for (Actor* actor : {&attacker, &defender}) {
        // A null log: a recorder that wrote its lines would allocate for strings and list growth.
        Listen(*actor, "object", nullptr);
        StatusOn(*actor, "status", nullptr);
        StatusOn<OtherRecorderStatus>(*actor, "other", nullptr);
    }
    // A status's reaction hits back: the walks of both engines nest.
    auto& thorns = StatusOn(defender, "thorns", nullptr);
    // A dealer of its own, as the reaction starts while dealer_ is still in the middle of the
    // outer hit.
    Framework::Damage::DamageDealer back;
    bool reflecting = false;
    thorns.onDamageResult = [&] {
        // An actor also hears the hits it deals, so the hit back calls this reaction again.
        // Without the flag each hit back would cause another, without end.
        if (reflecting) return;
        reflecting = true;
        RawHit(back, defender, attacker);
        reflecting = false;
    };
    // Brings pools and buffers to their working size, including the nested hits, before the count
    // starts.
    for (int i = 0; i < 4; ++i) RawHit(attacker, defender);  // warm
    const long before = GameTest::AllocationCount();
    for (int i = 0; i < 10; ++i) {
        RawHit(attacker, defender);
        Framework::Skills::SendHitTag(&attacker, &defender, 1);
    }
    EXPECT_EQ(GameTest::AllocationCount() - before, 0);
}

}  // namespace HitEventsTest

// The second name is the direct base from the class declarations above; when a base changes there,
// it has to change here too.
HOST_REGISTER_TYPE(HitEventsTest::RecorderStatus, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(HitEventsTest::OtherRecorderStatus, HitEventsTest::RecorderStatus);
