// The tween engine through the frame loop: timing against the frame that crosses the end, scaled
// and unscaled time, loops, sequences, shakes, targets that die, and ticks that allocate nothing.

#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/Transform.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "tests/host/AllocationCount.h"
#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;
using ::testing::ElementsAre;

class TweenTest : public HostTest::HostFixture {
protected:
    static Transform& MakeObject(Vector3 at = {}) {
        Transform& t = GameObject::Create("Tweened").transform();
        t.SetPosition(at);
        return t;
    }
};

using Tinted = UI::Image;

TEST_F(TweenTest, AOneSecondTweenReachesItsEndOnTheFrameThatCrossesOneSecond) {
    float value = 0.f;
    bool completed = false;
    Tweens::To(0.f, 10.f, 1.f, [&](float v) { value = v; }).SetEase(EaseType::Linear).OnComplete([&] {
        completed = true;
    });
    Engine::StepFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_FALSE(completed);
    Engine::Step(0.25f);
    EXPECT_EQ(value, 10.f);  // exactly, not nearly
    EXPECT_TRUE(completed);

    // At 60 frames a second with the default ease: short of the end on frame 59, on it at 60.
    Transform& t = MakeObject();
    Tween move = Tweens::Move(t, {3.f, 0.f, 0.f}, 1.f);
    Engine::StepFrames(59, kFrame);
    EXPECT_LT(t.position().x, 3.f);
    EXPECT_TRUE(move.IsActive());
    Engine::Step(kFrame);
    EXPECT_EQ(t.position().x, 3.f);
    EXPECT_FALSE(move.IsActive());
}

// A tween made during a frame counts from that frame on, not from its start.
class StartsTweenInUpdate : public Behaviour {
public:
    float value = 0.f;
    int frames = 0;

protected:
    void Update() override {
        if (frames++ == 0) Tweens::To(0.f, 1.f, 0.5f, [this](float v) { value = v; }).SetEase(EaseType::Linear);
    }
};

TEST_F(TweenTest, ATweenMadeInUpdateStartsWithTheNextFrame) {
    auto& maker = GameObject::Create("Maker").AddComponent<StartsTweenInUpdate>();
    Engine::Step(0.25f);
    EXPECT_EQ(maker.value, 0.f);
    Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(maker.value, 0.5f);
    Engine::Step(0.25f);
    EXPECT_EQ(maker.value, 1.f);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesWait) {
    float scaled = 0.f, unscaled = 0.f;
    Tweens::To(0.f, 1.f, 1.f, [&](float v) { scaled = v; }).SetEase(EaseType::Linear);
    Tweens::To(0.f, 1.f, 1.f, [&](float v) { unscaled = v; }).SetEase(EaseType::Linear).SetUnscaled();
    bool called = false;
    Tweens::DelayedCall(0.5f, [&] { called = true; }, /*unscaled=*/true);
    auto& group = GameObject::Create("Panel").AddComponent<UI::CanvasGroup>();
    Tweens::Fade(group, 0.f, 1.f);  // fades follow the game's time scale
    Time::setTimeScale(0.f);
    Engine::StepFrames(2, 0.25f);
    EXPECT_EQ(group.alpha, 1.f);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_TRUE(called);
    Time::setTimeScale(2.f);
    Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTest, KillingATargetsTweensStopsTheirCallbacks) {
    Transform& t = MakeObject();
    auto& tint = t.gameObject().AddComponent<Tinted>();
    Transform& other = MakeObject();
    int updates = 0, completions = 0;
    Tweens::Move(t, {1.f, 0.f, 0.f}, 1.f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    Tweens::Fade(tint, 0.f, 1.f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    Tween kept = Tweens::Move(other, {1.f, 0.f, 0.f}, 1.f);
    Engine::Step(0.25f);
    EXPECT_EQ(updates, 2);

    // The scene object reaches the tweens of its components too.
    EXPECT_EQ(Tweens::KillTarget(t.gameObject()), 2);
    Engine::StepFrames(8, 0.25f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(t.position().x, 1.f - 0.75f * 0.75f);  // left where it was
    EXPECT_EQ(other.position().x, 1.f);
    EXPECT_FALSE(kept.IsActive());

    // Killing with completion jumps to the end and runs the completion once.
    Tweens::Move(t, {5.f, 0.f, 0.f}, 1.f).OnComplete([&] { ++completions; });
    EXPECT_EQ(Tweens::KillTarget(t, /*complete=*/true), 1);
    EXPECT_EQ(t.position().x, 5.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
    Transform& t = MakeObject();
    auto& tint = t.gameObject().AddComponent<Tinted>();
    int calls = 0;
    Tween move = Tweens::Move(t, {1.f, 0.f, 0.f}, 1.f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Tween fade = Tweens::Fade(tint, 0.f, 1.f).OnComplete([&] { ++calls; });
    Tween bound = Tweens::DelayedCall(0.75f, [&] { ++calls; }).SetTarget(tint);
    Engine::Step(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(tint.alpha(), 1.f - 0.25f * 1.75f);  // the default out-quad ease
    Destroy(t.gameObject());
    Engine::Step(0.25f);  // the object still lives during this frame: the tweens still run
    Engine::StepFrames(4, 0.25f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_EQ(Tweens::activeCount(), 0);
}

// A transform tween bound to another object (a panel's tween of a child, bound to the panel) still
// moves its transform, and KillTarget of that object, or its destruction, ends it, with no warning.
TEST_F(TweenTest, ATransformTweenBoundToAnotherObjectMovesItsTransformAndEndsWithThatObject) {
    LogCapture log;
    Transform& moved = MakeObject();
    Transform& panel = MakeObject();
    Tween killed =
        Tweens::Move(moved, {4.f, 0.f, 0.f}, 1.f).SetEase(EaseType::Linear).SetTarget(panel.gameObject());
    Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(moved.position().x, 1.f);
    EXPECT_EQ(Tweens::KillTarget(panel.gameObject()), 1);
    EXPECT_FALSE(killed.IsActive());

    auto& owner = panel.gameObject().AddComponent<Tinted>();
    Tween ended = Tweens::Move(moved, {8.f, 0.f, 0.f}, 1.f).SetTarget(owner);
    Destroy(panel.gameObject());
    Engine::StepFrames(2, 0.25f);
    EXPECT_FALSE(ended.IsActive());
    EXPECT_TRUE(log.texts(LogLevel::Warning).empty());
}

TEST_F(TweenTest, IdZeroAndEndedIdsAreHarmlessAndIdsAreNotReused) {
    EXPECT_FALSE(Tweens::Kill(0));
    EXPECT_FALSE(Tweens::Pause(0));
    Tween none;
    none.SetEase(EaseType::OutBack).OnComplete([] {}).Kill();
    EXPECT_FALSE(none.IsActive());

    const Tween first = Tweens::DelayedCall(0.1f, [] {});
    Engine::Step(0.25f);
    EXPECT_FALSE(Tweens::Kill(first.id()));
    const Tween second = Tweens::DelayedCall(0.1f, [] {});  // may reuse the record, never the id
    EXPECT_GT(second.id(), first.id());
    EXPECT_FALSE(Tweens::Kill(first.id()));
    EXPECT_TRUE(second.IsActive());

    Engine::Reset();
    EXPECT_EQ(Tweens::activeCount(), 0);
    EXPECT_EQ(Tweens::DelayedCall(1.f, [] {}).id(), 1);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndForeverNeverCompletes) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> expected;  // after each 0.25 s frame, a 0.5 s linear tween 0 -> 1
    };
    for (const Case& c : {Case{LoopType::Restart, 2, {0.5f, 1.f, 0.5f, 1.f, 1.f}},
                          Case{LoopType::Yoyo, 2, {0.5f, 1.f, 0.5f, 0.f, 0.f}},
                          Case{LoopType::Yoyo, 3, {0.5f, 1.f, 0.5f, 0.f, 0.5f}}}) {
        float value = -1.f;
        int completions = 0;
        Tweens::To(0.f, 1.f, 0.5f, [&](float v) { value = v; })
            .SetEase(EaseType::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            Engine::Step(0.25f);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.expected) << c.loops;
        EXPECT_EQ(completions, c.loops == 3 ? 0 : 1);
        Tweens::KillAll();
    }

    int completions = 0;
    Tween forever = Tweens::To(0.f, 1.f, 0.1f, [](float) {}).SetLoops(kLoopForever, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    Engine::StepFrames(100, 0.25f);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_EQ(completions, 0);
    forever.Kill(/*complete=*/true);  // an endless tween has no end to jump to
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, SequencesPlayMembersAndCallbacksInTimeWithDelays) {
    Transform& t = MakeObject();
    std::vector<std::string> log;
    Sequence sequence = Tweens::MakeSequence();
    sequence.AppendCallback([&] { log.push_back("start@" + std::to_string(t.position().x)); })
        .Append(Tweens::Move(t, {1.f, 0.f, 0.f}, 0.5f).SetEase(EaseType::Linear))
        .Join(Tweens::Scale(t, 2.f, 0.5f).SetEase(EaseType::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("after interval"); })
        .Append(Tweens::Move(t, {3.f, 0.f, 0.f}, 0.5f).SetEase(EaseType::Linear).SetDelay(0.25f))
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(sequence.duration(), 1.75f);

    Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(t.position().x, 0.5f);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.5f);
    Engine::StepFrames(3, 0.25f);  // 1.0 s: the interval is over
    EXPECT_EQ(t.position().x, 1.f);
    EXPECT_THAT(log, ElementsAre("start@0.000000", "after interval"));
    Engine::Step(0.25f);  // the last move's own delay
    EXPECT_EQ(t.position().x, 1.f);
    Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(t.position().x, 2.f);  // its start was read when it started, at 1
    Engine::Step(0.25f);
    EXPECT_EQ(t.position().x, 3.f);
    EXPECT_THAT(log, ElementsAre("start@0.000000", "after interval", "done"));
    EXPECT_EQ(Tweens::activeCount(), 0);

    // Killing a sequence kills its members; a member that joined cannot join another.
    Sequence again = Tweens::MakeSequence();
    Tween member = Tweens::Move(t, {0.f, 0.f, 0.f}, 1.f);
    again.Append(member);
    Host::LogCapture capture;
    Tweens::MakeSequence().Append(member);
    EXPECT_TRUE(capture.ContainsSubstring("one sequence"));
    again.Kill();
    EXPECT_FALSE(member.IsActive());
}

TEST_F(TweenTest, ALoopingSequenceRunsItsCallbacksOncePerLoop) {
    std::vector<std::string> log;
    float value = -1.f;
    Sequence sequence = Tweens::MakeSequence();
    sequence.AppendCallback([&] { log.push_back("a"); })
        .Append(Tweens::To(0.f, 1.f, 0.5f, [&](float v) { value = v; }).SetEase(EaseType::Linear))
        .AppendCallback([&] { log.push_back("b"); })
        .SetLoops(2)
        .OnComplete([&] { log.push_back("done"); });
    std::vector<float> values;
    for (int i = 0; i < 4; ++i) {
        Engine::Step(0.25f);
        values.push_back(value);
    }
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.f, 0.5f, 1.f}));
    EXPECT_THAT(log, ElementsAre("a", "b", "a", "b", "done"));

    // A long frame that jumps a loop's end still runs that loop's callbacks, in order.
    log.clear();
    Sequence again = Tweens::MakeSequence();
    again.AppendCallback([&] { log.push_back("a"); }).AppendInterval(0.5f).AppendCallback([&] { log.push_back("b"); });
    again.SetLoops(kLoopForever);
    Engine::Step(0.6f);
    EXPECT_THAT(log, ElementsAre("a", "b", "a"));
    EXPECT_TRUE(again.Append(Tweens::DelayedCall(1.f, [] {})).IsActive());  // refused once started
    EXPECT_FLOAT_EQ(again.duration(), 0.5f);
}

TEST_F(TweenTest, ADelayReadsTheStartValueWhenTheTweenStarts) {
    Transform& t = MakeObject();
    Tweens::Move(t, {4.f, 0.f, 0.f}, 0.5f).SetEase(EaseType::Linear).SetDelay(0.5f);
    Engine::Step(0.25f);
    t.SetPosition({2.f, 0.f, 0.f});  // moved by someone else before the tween starts
    Engine::Step(0.25f);
    EXPECT_EQ(t.position().x, 2.f);
    Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(t.position().x, 3.f);
}

TEST_F(TweenTest, TransformTweensMoveEachTheirOwnPart) {
    Transform& parent = MakeObject({10.f, 0.f, 0.f});
    Transform& t = GameObject::Create("Child", &parent).transform();
    t.SetLocalPosition({1.f, 2.f, 3.f});
    t.SetLocalRotation(Rotation::Flip(350.f));
    Tweens::LocalMoveY(t, 4.f, 1.f).SetEase(EaseType::Linear);
    Tweens::LocalRotate(t, 10.f, 1.f).SetEase(EaseType::Linear);  // the short way: through 0
    Engine::Step(0.5f);
    EXPECT_EQ(t.localPosition().x, 1.f);
    EXPECT_FLOAT_EQ(t.localPosition().y, 3.f);
    EXPECT_EQ(t.localPosition().z, 3.f);
    EXPECT_NEAR(t.localRotation().z, 0.f, 1e-3f);
    EXPECT_TRUE(t.localRotation().flipped);
    Engine::Step(0.5f);
    EXPECT_FLOAT_EQ(t.localRotation().z, 10.f);

    // Jumps: on the ground between hops and at the end, `power` high in the middle of a hop.
    Transform& jumper = MakeObject();
    Tweens::Jump(jumper, {4.f, 0.f, 0.f}, 2.f, 2, 1.f).SetEase(EaseType::Linear);
    Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(jumper.position().x, 1.f);
    EXPECT_FLOAT_EQ(jumper.position().y, 2.f);
    Engine::Step(0.25f);
    EXPECT_NEAR(jumper.position().y, 0.f, 1e-5f);
    Engine::Step(0.5f);
    EXPECT_EQ(jumper.position().x, 4.f);
    EXPECT_EQ(jumper.position().y, 0.f);
}

TEST_F(TweenTest, ShakesSettleBackAndDrawOnlyFromTheTweenStream) {
    auto shakeRun = [](bool rotation) {
        Engine::Reset();
        Transform& t = MakeObject({1.f, 1.f, 0.f});
        const RandomState gameplay = Random::state();
        if (rotation)
            Tweens::ShakeRotation(t, 0.5f, 30.f);
        else
            Tweens::ShakePosition(t, 0.5f, 0.5f);
        std::vector<float> path;
        float furthest = 0.f;
        for (int i = 0; i < 30; ++i) {
            Engine::Step(kFrame);
            const float off = rotation ? t.localRotation().z : t.position().x - 1.f;
            path.push_back(off);
            furthest = std::max(furthest, rotation ? std::min(off, 360.f - off) : std::abs(off));
        }
        EXPECT_EQ(Random::state(), gameplay);
        EXPECT_GT(furthest, 0.f);
        EXPECT_LE(furthest, rotation ? 30.f : 0.5f);
        if (rotation) {
            EXPECT_EQ(t.localRotation().z, 0.f);
        } else {
            EXPECT_EQ(t.position().x, 1.f);
            EXPECT_EQ(t.position().y, 1.f);
        }
        return path;
    };
    EXPECT_EQ(shakeRun(false), shakeRun(false));  // a headless run repeats exactly
    shakeRun(true);
}

TEST_F(TweenTest, PausedTweensHoldAndResumeWhereTheyStopped) {
    float value = 0.f;
    Tween tween = Tweens::To(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase(EaseType::Linear);
    Engine::Step(0.25f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Engine::StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Play();
    Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, EasesByNameAndUnknownNamesKeepTheEase) {
    float value = 0.f;
    Host::LogCapture capture;
    Tweens::To(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase("InQuad").SetEase("Bouncy");
    EXPECT_TRUE(capture.ContainsSubstring("unknown ease \"Bouncy\""));
    Engine::Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);

    // Out-back overshoots its end on the way and lands on it.
    float peak = 0.f;
    Tweens::To(0.f, 1.f, 1.f, [&](float v) { peak = std::max(peak, v); value = v; }).SetEase(EaseType::OutBack);
    Engine::StepFrames(60, kFrame);
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(value, 1.f);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensDuringTheTick) {
    Transform& t = MakeObject();
    std::vector<std::string> log;
    Tween victim = Tweens::To(0.f, 1.f, 1.f, [](float) {}).OnUpdate([&] { log.push_back("victim"); });
    Tween self;
    self = Tweens::To(0.f, 1.f, 1.f, [](float) {}).OnUpdate([&] {
        log.push_back("killer");
        victim.Kill();
        self.Kill();
        Tweens::Move(t, {1.f, 0.f, 0.f}, 0.25f).SetEase(EaseType::Linear).OnComplete([&] { log.push_back("new"); });
    });
    // A callback that throws is logged; the others still run.
    Tweens::To(0.f, 1.f, 1.f, [](float) { throw std::runtime_error("bad setter"); });
    Tweens::DelayedCall(0.f, [] { throw std::runtime_error("bad callback"); });
    LogCapture capture;
    Engine::Step(0.25f);
    Engine::Step(0.25f);
    EXPECT_THAT(log, ElementsAre("victim", "killer", "new"));
    EXPECT_EQ(t.position().x, 1.f);
    EXPECT_TRUE(capture.Contains("bad setter"));
    EXPECT_TRUE(capture.Contains("bad callback"));
}

TEST_F(TweenTest, WarmedTicksAllocateNothing) {
    HOST_TEST_REQUIRE_ALLOCATION_COUNT();
    std::vector<Transform*> objects;
    for (int i = 0; i < 20; ++i) objects.push_back(&MakeObject());
    float sink = 0.f;
    auto makeAll = [&] {
        for (Transform* t : objects) {
            Tweens::Move(*t, {1.f, 2.f, 0.f}, 0.5f).SetLoops(2, LoopType::Yoyo);
            Tweens::ShakePosition(*t, 0.5f, 0.3f);
            Tweens::To(0.f, 1.f, 0.5f, [&sink](float v) { sink += v; }).OnUpdate([&sink] { sink += 1.f; });
        }
        Sequence s = Tweens::MakeSequence();
        s.Append(Tweens::Scale(*objects[0], 2.f, 0.25f)).AppendInterval(0.1f).AppendCallback([&sink] { sink = 0.f; });
    };
    makeAll();
    Engine::StepFrames(80, kFrame);  // warm: every record used once and freed
    makeAll();
    Engine::Step(kFrame);
    const long before = HostTest::AllocationCount();
    Engine::StepFrames(70, kFrame);  // runs them all to their ends, the free list taking them back
    EXPECT_EQ(HostTest::AllocationCount() - before, 0);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

// A path passes every inner point at its share of the time and ends on the last inner one; the
// outer points only bend the ends. Killed by id it stays where it was.
TEST_F(TweenTest, APathRunsThroughItsInnerPointsAndStopsWhereAKillFindsIt) {
    Transform& t = MakeObject();
    const std::vector<Vector3> arc{{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {1.f, 1.f, 0.f}, {2.f, 0.f, 0.f}, {2.f, 0.f, 0.f}};
    bool done = false;
    Tweens::Path(t, arc, 1.f).SetEase(EaseType::Linear).OnComplete([&] { done = true; });
    Engine::StepFrames(2, 0.25f);
    EXPECT_NEAR(t.position().x, 1.f, 1e-5f);
    EXPECT_NEAR(t.position().y, 1.f, 1e-5f);
    Engine::StepFrames(2, 0.25f);
    EXPECT_EQ(t.position(), (Vector3{2.f, 0.f, 0.f}));
    EXPECT_TRUE(done);

    // Two points are a straight move; a kill mid-way leaves the object there.
    Transform& line = MakeObject();
    const std::vector<Vector3> two{{0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}};
    const TweenId id = Tweens::Path(line, two, 1.f).SetEase(EaseType::Linear).id();
    Engine::Step(0.25f);
    EXPECT_NEAR(line.position().x, 1.f, 1e-5f);
    EXPECT_TRUE(Tweens::Kill(id));
    Engine::Step(0.25f);
    EXPECT_NEAR(line.position().x, 1.f, 1e-5f);
}

}  // namespace
