// Track timing: events as track time crosses them, completion, queued entries and mixes.

#include <gtest/gtest.h>

#include "host/skeleton/Skeleton.h"
#include "tests/host/skeleton/SkeletonFixture.h"

namespace {

using namespace Host::Skeleton;
using SkeletonTesting::Advance;
using SkeletonTesting::Trace;
using Strings = std::vector<std::string>;

// Drives one AnimationState by hand over the fixture skeleton and compares what it reports with
// times worked out beforehand. Tests set or queue entries, move time with Advance, which updates
// the state and then delivers its events, and read the lines the trace took from the state's
// callbacks. SetAnimation reports the start before it returns, so a test that compares a whole
// trace calls Take once first to drop that line.
class AnimationStateTest : public SkeletonTesting::SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        data = Fixture();
        state = std::make_unique<AnimationState>(data);
        trace.Attach(*state);
    }
    std::shared_ptr<const SkeletonData> data;
    std::unique_ptr<AnimationState> state;
    // Declared after the state, so it and its subscriptions are destroyed before the state they
    // were made on.
    Trace trace;
};

TEST_F(AnimationStateTest, AFrameCrossingTwoEventsFiresBothInTimeOrder) {
    // "attack" keys its events out of time order in the file: 0.375, 0.125, 0.25.
    state->SetAnimation(0, "attack", false);
    trace.Take();
    Advance(*state, 0.3f);
    EXPECT_EQ(trace.Take(), (Strings{"event attack 1", "event move 12"}));
    Advance(*state, 0.3f);
    EXPECT_EQ(trace.Take(), (Strings{"event attack 2", "complete attack"}));
    Advance(*state, 0.3f);
    EXPECT_TRUE(trace.Take().empty()) << "a finished entry fires nothing more";
}

TEST_F(AnimationStateTest, EventValuesComeFromTheKeyOrTheDefinition) {
    const Animation* attack = data->FindAnimation("attack");
    ASSERT_TRUE(attack);
    // Loading sorts the events to 0.125, 0.25 and 0.375, so index 1 is the key at 0.25, which
    // stands third in the file.
    const Event& move = attack->events()[1];
    EXPECT_EQ(move.name(), "move");
    EXPECT_EQ(move.intValue, 12);        // the definition's
    EXPECT_FLOAT_EQ(move.floatValue, 150.f);  // the key's
    const Event& sound = data->FindAnimation("run")->events()[0];
    EXPECT_EQ(sound.stringValue, "SFX_Step");
    EXPECT_EQ(data->FindAnimation("idle")->events()[0].stringValue, "SFX_Hit");
}

TEST_F(AnimationStateTest, ALoopFiresItsEventsOnEveryPass) {
    state->SetAnimation(0, "run", true);  // 0.25 s, an event at 0
    trace.Take();
    // Four steps make 0.5 s, two passes of 0.25 s. The steps are powers of two, so the sums land
    // exactly on the pass ends and the last event at 0 is not lost to rounding.
    Advance(*state, 0.125f, 4);
    // A pass completes before the next one's event at 0.
    EXPECT_EQ(trace.Take(), (Strings{"event sound 0", "complete run", "event sound 0", "complete run", "event sound 0"}));
}

TEST_F(AnimationStateTest, AFrameLongerThanTheLoopSkipsNoPass) {
    state->SetAnimation(0, "idle", true);  // 1 s: sound at 0.25, move at 0.75
    trace.Take();
    // Two whole passes and half of a third in one update: the last sound is the one at 2.25, and
    // the move at 2.75 is left for the next call.
    Advance(*state, 2.5f);
    EXPECT_EQ(trace.Take(), (Strings{"event sound 0", "event move 6", "complete idle", "event sound 0", "event move 6",
                                     "complete idle", "event sound 0"}));
    Advance(*state, 0.5f);  // 2.5 .. 3.0
    EXPECT_EQ(trace.Take(), (Strings{"event move 6", "complete idle"}));
}

TEST_F(AnimationStateTest, AnEntryIsCompleteExactlyWhenItsTrackTimeReachesTheDuration) {
    struct Case {
        const char* animation;
        bool loop;
        float step;
        int completeAfter;  // updates
    };
    // Attack lasts 0.5 s, so it takes four steps of 0.125 or one of 0.5. Zero has no length and
    // completes on its first update, even one that adds no time.
    for (const Case& c : {Case{"attack", false, 0.125f, 4}, Case{"attack", true, 0.125f, 4},
                          Case{"attack", false, 0.5f, 1}, Case{"zero", false, 1.f / 60.f, 1},
                          Case{"zero", true, 0.f, 1}}) {
        SCOPED_TRACE(std::string(c.animation) + (c.loop ? " looping" : ""));
        TrackEntry* entry = state->SetAnimation(0, c.animation, c.loop);
        ASSERT_TRUE(entry);
        // For zero the track time already equals the duration here, so a comparison of times alone
        // would read true; completion has to wait for an update.
        EXPECT_FALSE(entry->IsComplete()) << "the call that sets an animation never reads complete";
        for (int i = 1; i <= c.completeAfter; ++i) {
            Advance(*state, c.step);
            EXPECT_EQ(entry->IsComplete(), i == c.completeAfter) << "after update " << i;
        }
        Advance(*state, c.step);
        EXPECT_TRUE(entry->IsComplete()) << "stays complete";
    }
}

TEST_F(AnimationStateTest, AnimationTimeWrapsForLoopsAndHoldsOtherwise) {
    TrackEntry* once = state->SetAnimation(0, "attack", false);
    TrackEntry* loop = state->SetAnimation(1, "attack", true);
    // Past the 0.5 s end the single play holds at 0.5, while the loop wraps to 0.625 - 0.5 =
    // 0.125.
    Advance(*state, 0.625f);
    EXPECT_FLOAT_EQ(once->AnimationTime(), 0.5f);
    EXPECT_FLOAT_EQ(loop->AnimationTime(), 0.125f);
    EXPECT_FLOAT_EQ(loop->trackTime(), 0.625f);
}

TEST_F(AnimationStateTest, AnAddedAnimationStartsOnTime) {
    state->SetAnimation(0, "attack", false);
    TrackEntry* next = state->AddAnimation(0, "idle", true, 0.25f);
    trace.Take();
    Advance(*state, 0.125f);
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "attack");
    Advance(*state, 0.25f);  // attack reaches 0.25 a third into this frame
    ASSERT_EQ(state->GetCurrent(0), next);
    EXPECT_FLOAT_EQ(next->trackTime(), 0.125f) << "the rest of the frame goes to the new entry";
    // The delay counts from the start of attack. Its event at exactly 0.25 still fires, but the
    // one at 0.375, where this frame ends, does not.
    EXPECT_EQ(trace.Take(), (Strings{"event attack 1", "event move 12", "interrupt attack", "end attack", "start idle"}))
        << "the old entry's events stop where it was replaced";
}

TEST_F(AnimationStateTest, ADelayOfZeroQueuesAfterTheEndOfTheEntryBefore) {
    state->SetAnimation(0, "attack", false);
    TrackEntry* run = state->AddAnimation(0, "run", true, 0.f);
    // A delay of 0 is stored as the time at which attack ends, 0.5, not as the 0 passed in.
    EXPECT_FLOAT_EQ(run->delay(), 0.5f);
    trace.Take();
    Advance(*state, 0.125f, 4);
    ASSERT_EQ(state->GetCurrent(0), run);
    EXPECT_FLOAT_EQ(run->trackTime(), 0.f);
    EXPECT_EQ(trace.Events().back(), "event sound 0") << "the new entry's event at 0 fires as it starts";
}

TEST_F(AnimationStateTest, AnAnimationAddedToAnEmptyTrackWaitsForItsDelay) {
    // The entry's time stays 0 until the delay is used up, then takes the rest: 0.375 - 0.25 =
    // 0.125, just enough to reach the first event.
    TrackEntry* entry = state->AddAnimation(0, "attack", false, 0.25f);
    Advance(*state, 0.125f);
    EXPECT_FLOAT_EQ(entry->trackTime(), 0.f);
    Advance(*state, 0.25f);
    EXPECT_FLOAT_EQ(entry->trackTime(), 0.125f);
    EXPECT_EQ(trace.Events(), (Strings{"event attack 1"}));
}

TEST_F(AnimationStateTest, ASetTrackTimeSkipsTheEventsBefore) {
    TrackEntry* entry = state->SetAnimation(0, "attack", false);
    entry->SetTrackTime(0.25f);
    Advance(*state, 0.125f);
    EXPECT_EQ(trace.Events(), (Strings{"event move 12", "event attack 2"})) << "an event at the set time itself fires";
}

TEST_F(AnimationStateTest, TimeScalesMultiply) {
    state->timeScale = 2.f;
    TrackEntry* entry = state->SetAnimation(0, "idle", true);
    entry->timeScale = 0.5f;
    Advance(*state, 0.25f);
    EXPECT_FLOAT_EQ(entry->trackTime(), 0.25f);
}

TEST_F(AnimationStateTest, AnEmptyAnimationMixesBackToTheSetupPose) {
    Host::Skeleton::Skeleton skeleton(data);
    // Resets the bones before applying, so each angle comes from the setup pose and the current
    // mix, not from the sample before.
    auto pose = [&](float dt) {
        Advance(*state, dt);
        skeleton.SetBonesToSetupPose();
        state->Apply(skeleton);
        return skeleton.FindBone("arm")->rotation;
    };
    state->SetAnimation(0, "attack", false);
    EXPECT_FLOAT_EQ(pose(0.5f), 0.f);  // setup 90, keyed -90 at the end
    state->SetEmptyAnimation(0, 0.5f);
    // Halfway through the 0.5 s mix, half of the keyed -90 is left: 90 - 45 = 45.
    EXPECT_FLOAT_EQ(pose(0.25f), 45.f);
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "<empty>");
    EXPECT_FLOAT_EQ(pose(0.25f), 90.f);
    EXPECT_EQ(trace.lines.back(), "end attack") << "the old entry ends when the mix does";
}

TEST_F(AnimationStateTest, ClearingReplacingAndQueueingFromAHandlerIsSafe) {
    auto sub = state->onEvent.Subscribe([this](TrackEntry&, const Event& e) {
        // The events of idle and run have other names, so they return here; without this check
        // they would clear the tracks again and run would never get its turn.
        if (e.name() != "attack") return;
        state->ClearTracks();
        state->SetAnimation(0, "idle", true);
        state->AddAnimation(0, "run", false, 0.f);
    });
    state->SetAnimation(0, "attack", false);
    Advance(*state, 0.3f);
    ASSERT_TRUE(state->GetCurrent(0));
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "idle");
    // Two seconds cover the 1 s of idle and the 0.25 s of run, which does not loop and stays
    // current after its end.
    Advance(*state, 1.f / 60.f, 120);  // entries that ended are reused: still consistent
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "run");
}

TEST_F(AnimationStateTest, AnUnknownAnimationIsRefusedWithItsName) {
    Host::LogCapture log;
    EXPECT_EQ(state->SetAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    EXPECT_TRUE(log.Contains("Animation not found: \"nope\" in skeleton \"fixture\""));
}

}  // namespace
