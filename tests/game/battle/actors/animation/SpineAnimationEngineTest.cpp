/*
 * Exercises SpineAnimationEngine, which turns logical animation names into skeleton animations
 * through its current animation set and plays them on track 0. The engine sits on an actor and
 * finds the skeleton on a child object, setting itself up on first use if Initialize was not
 * called. The tests separate the ways of starting an animation (change, ensure and force) by their
 * return values, their effect on the track time and their respect for the lock. The rest covers
 * set management, event listeners that come and go during an event, and an engine that has no
 * skeleton yet.
 */
#include "game/battle/actors/animation/SpineAnimationEngine.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/battle/actors/animation/SkeletonAnimationExtension.h"
#include "tests/game/AllocationCount.h"
#include "tests/game/battle/actors/animation/AnimationTestKit.h"

namespace {

using namespace Framework::Character;
using AnimationTestKit::AddSkeleton;
using AnimationTestKit::Parse;
using AnimationTestKit::PartJson;

class SpineAnimationEngineTest : public AnimationTestKit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Host::GameObject& actor = Host::GameObject::Create("Monster");
        Host::GameObject& body = Host::GameObject::Create("Graphic", &actor.transform());
        skeleton = &AddSkeleton(body, Parse(PartJson()));
        // Neither the skeleton nor any set is handed to the engine, and Initialize is not called,
        // so tests that skip it also cover the set-up on first use.
        engine = &actor.AddComponent<SpineAnimationEngine>();
    }
    const Host::Skeleton::TrackEntry* Track0() const { return skeleton->state()->GetCurrent(0); }

    Host::Skeleton::SkeletonAnimation* skeleton = nullptr;
    SpineAnimationEngine* engine = nullptr;
};

TEST_F(SpineAnimationEngineTest, WithoutConfiguredSetsTheDefaultSetListsEveryAnimation) {
    engine->ChangeAnimation("idle", true, false);  // initialises on first use
    ASSERT_NE(Track0(), nullptr);
    EXPECT_EQ(Track0()->animationName(), "idle");
    EXPECT_TRUE(Track0()->loop);
    ASSERT_EQ(engine->AnimationSets().size(), 1u);
    const AnimationSet& set = engine->AnimationSets()[0];
    EXPECT_EQ(set.Keyword(), "default");
    std::vector<std::string> names;
    for (const auto& s : set.SwappableAnimations()) {
        // In the generated set each logical name maps to itself, in the skeleton's own order.
        EXPECT_EQ(s.Original, s.NewAnimation);
        names.push_back(s.Original);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"idle", "run", "attack"}));

    engine->ChangeAnimation("dance", true, false);  // not in the skeleton: ignored
    EXPECT_EQ(engine->CurrentAnimationName(), "idle");
}

TEST_F(SpineAnimationEngineTest, ASwapSetPlaysItsSkeletonAnimationForTheLogicalName) {
    AnimationSet stance("stance");
    stance.AddSwapAnimation("idle", "run");
    stance.AddSwapAnimation("stand", "attack");
    // A set configured before Initialize takes the place of the generated default one and is
    // current at once, with no ChangeAnimationSet call.
    engine->MutableAnimationSets().push_back(stance);
    engine->Initialize();

    engine->ChangeAnimation("idle", true, false);
    EXPECT_EQ(engine->CurrentAnimationName(), "run");
    // The name is translated before the comparison: "idle" becomes "run", which is on the track.
    // "run" is not a logical name of this set, so it is compared unchanged and matches too.
    EXPECT_TRUE(engine->IsPlaying("idle"));
    EXPECT_TRUE(engine->IsPlaying("run")) << "an unlisted name compares as itself";
    // Durations skip the translation. "stand" maps to "attack", but the skeleton has no "stand",
    // so the answer is 0 and not 0.5.
    EXPECT_EQ(engine->GetAnimationDuration("stand"), 0.f) << "durations look the name itself up";
    EXPECT_EQ(engine->GetAnimationDuration("attack"), 0.5f);
    EXPECT_EQ(engine->GetSwapAnimation(""), "");
    // "attack" appears only as a target in this set. HasSwapAnimation looks at logical names, so
    // it says no.
    EXPECT_FALSE(engine->HasSwapAnimation("attack"));
}

TEST_F(SpineAnimationEngineTest, EnsureIsFalseOnTheCallThatStartsAnAnimationAndTrueAfter) {
    // False means "started by this call", true means "was already playing". Code that waits for an
    // animation can therefore call Ensure each frame and check completion only once it returns
    // true; otherwise it might judge the animation before.
    EXPECT_FALSE(engine->EnsureSetAnimation("attack", false, false));
    EXPECT_FALSE(engine->IsCurrentAnimationComplete());
    Frames(1);
    EXPECT_TRUE(engine->EnsureSetAnimation("attack", false, false));
    EXPECT_FALSE(engine->IsCurrentAnimationComplete());

    // Restart on a playing animation reports a start but leaves it running.
    const float before = Track0()->trackTime();
    // With restart requested, Ensure returns false even though the track time does not move.
    // Passing true on each frame would thus never report the animation as playing.
    EXPECT_FALSE(engine->EnsureSetAnimation("attack", false, true));
    EXPECT_EQ(Track0()->trackTime(), before);

    // Together with the earlier frame this makes 31 frames, just past the 0.5 s of "attack". A
    // finished animation that does not loop stays on the track, so Ensure still returns true.
    Frames(30);  // 0.5 s
    EXPECT_TRUE(engine->EnsureSetAnimation("attack", false, false));
    EXPECT_TRUE(engine->IsCurrentAnimationComplete());
    EXPECT_TRUE(engine->EnsureSetAnimation("dance", false, false)) << "an unlisted name counts as playing";
}

// Unlike Ensure, Change does act on the restart flag: the track time goes back to zero. Without
// the flag, asking for the running animation again leaves it undisturbed.
TEST_F(SpineAnimationEngineTest, ChangeRestartsOnlyWhenAsked) {
    engine->ChangeAnimation("run", true, false);
    Frames(12);
    const float running = Track0()->trackTime();
    ASSERT_GT(running, 0.f);
    engine->ChangeAnimation("run", true, false);
    EXPECT_EQ(Track0()->trackTime(), running);
    engine->ChangeAnimation("run", true, true);
    EXPECT_EQ(Track0()->trackTime(), 0.f);
}

TEST_F(SpineAnimationEngineTest, TheLockBlocksChangeAndEnsureButNotTheForcedForms) {
    engine->ChangeAnimation("idle", true, false);
    engine->SetLock(true);
    engine->ChangeAnimation("run", true, false);
    EXPECT_EQ(engine->CurrentAnimationName(), "idle");
    // Under the lock Ensure returns true although "run" was not started, so true does not prove
    // that the named animation is on the track.
    EXPECT_TRUE(engine->EnsureSetAnimation("run", true, false));
    EXPECT_EQ(engine->CurrentAnimationName(), "idle");
    // The lock is still set here; the forced form passes it without releasing it.
    engine->ForceChangeAnimation("run", true, false);
    EXPECT_EQ(engine->CurrentAnimationName(), "run");
}

TEST_F(SpineAnimationEngineTest, FrameToSecondsFollowsTheTimeScale) {
    struct Case { int frames; float scale; float seconds; };
    // Seconds are frames / 60 multiplied by the time scale: 30 frames at scale 2 give 0.5 * 2 = 1
    // s, and 90 frames at 0.5 give 1.5 * 0.5 = 0.75 s. A higher scale gives a longer time, not a
    // shorter one.
    for (const Case c : {Case{30, 1.f, 0.5f}, Case{30, 2.f, 1.f}, Case{0, 2.f, 0.f}, Case{90, 0.5f, 0.75f}}) {
        engine->SetTimeScale(c.scale);
        EXPECT_FLOAT_EQ(engine->FrameToSeconds(c.frames), c.seconds) << c.frames << " frames at " << c.scale;
    }
    // The scale from the last case has also been passed on to the skeleton.
    EXPECT_EQ(skeleton->timeScale, 0.5f);
}

TEST_F(SpineAnimationEngineTest, ARepeatedSetKeyWarnsAndAnUnknownSetKeyKeepsTheCurrentSet) {
    engine->Initialize();
    Host::LogCapture log;
    // Initialize has already made a set keyed "default". Keys are unique, so the second add only
    // warns and the list keeps its size.
    engine->AddNewAnimationSet("default");
    EXPECT_EQ(log.texts(Host::LogLevel::Warning), (std::vector<std::string>{"Duplicate set default"}));
    EXPECT_EQ(engine->AnimationSets().size(), 1u);

    engine->AddNewAnimationSet("other");
    EXPECT_EQ(engine->CurrentAnimationSet()->Keyword(), "default") << "a new set does not become current";
    engine->ChangeAnimationSet("other");
    // An unknown key is ignored, so "other" stays current and lookups never end up without a set.
    engine->ChangeAnimationSet("nothing");
    EXPECT_EQ(engine->CurrentAnimationSet()->Keyword(), "other");
    engine->ChangeToDefaultAnimationSet();
    EXPECT_EQ(engine->CurrentAnimationSet()->Keyword(), "default");
}

TEST_F(SpineAnimationEngineTest, EventsReachSubscribersUntilTheyUnsubscribe) {
    std::vector<int> heard;
    struct Listener {
        std::vector<int>* heard;
        void OnEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) { heard->push_back(e.intValue); }
    } listener{&heard};
    const AnimationEventCallback callback(listener, &Listener::OnEvent);
    engine->SubscribeEvent(callback);
    engine->ChangeAnimation("run", true, false);
    Frames(40);
    // One pass of "run" raises a single event carrying 3, and 40 frames reach it once. The 60
    // frames after leaving would bring another, so an unchanged list proves the removal.
    EXPECT_EQ(heard, (std::vector<int>{3}));
    engine->UnsubcribeEvent(callback);
    Frames(60);
    EXPECT_EQ(heard, (std::vector<int>{3}));
}

// Listeners that join and leave while they hear: the ones present when an event starts hear it
// in the order they joined, unless one that heard before them sent them away.
TEST_F(SpineAnimationEngineTest, ListenersMayJoinAndLeaveWhileTheyHearAnEvent) {
    std::vector<std::string> heard;
    struct Listener {
        std::string name;
        std::vector<std::string>* heard;
        std::function<void()> then;
        void OnEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event&) {
            heard->push_back(name);
            if (then) then();
        }
        // Builds a new callback each time. Leaving works with such a copy because callbacks are
        // matched by listener and method, not by being the same object.
        AnimationEventCallback Callback() { return AnimationEventCallback(*this, &Listener::OnEvent); }
    };
    Listener once{"once", &heard}, sender{"sender", &heard}, sent{"sent", &heard}, late{"late", &heard};
    once.then = [&] { engine->UnsubcribeEvent(once.Callback()); };
    // During the first event "sender" removes a listener that has not had its turn and adds a new
    // one. The removed one must be skipped at once, while the new one waits for the next event.
    sender.then = [&] {
        engine->UnsubcribeEvent(sent.Callback());
        engine->SubscribeEvent(late.Callback());
        sender.then = nullptr;
    };
    for (Listener* listener : {&once, &sender, &sent}) engine->SubscribeEvent(listener->Callback());
    engine->ChangeAnimation("run", true, false);
    Frames(40);
    // "once" removes itself while being called, and this must not make the loop skip "sender", the
    // next in line.
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "sender"}));
    Frames(60);
    // The second event reaches the two that remain, the older first: "sender", then "late".
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "sender", "sender", "late"}));
    engine->UnsubcribeEvent(sender.Callback());
    engine->UnsubcribeEvent(sent.Callback());  // gone already: nothing happens
    Frames(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "sender", "sender", "late", "late"}));
}

// A hurt or a skill step joins on every hit or cast and leaves again.
TEST_F(SpineAnimationEngineTest, JoiningAndLeavingOnEveryHitAllocatesNothing) {
    GAME_TEST_REQUIRE_ALLOCATION_COUNT();
    int heard = 0;
    struct Listener {
        int* heard;
        void OnEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event&) { ++*heard; }
    };
    std::array<Listener, 3> listeners{Listener{&heard}, Listener{&heard}, Listener{&heard}};
    engine->ChangeAnimation("run", true, false);
    auto hits = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Iterates by reference, so the callback used for leaving names the same listener
            // object as the one used for joining.
            for (Listener& listener : listeners)
                engine->SubscribeEvent(AnimationEventCallback(listener, &Listener::OnEvent));
            Frames(30);
            for (Listener& listener : listeners)
                engine->UnsubcribeEvent(AnimationEventCallback(listener, &Listener::OnEvent));
        }
    };
    // Warm-up rounds: storage that grows on first use does so here, before the allocation count is
    // taken.
    hits(4);
    const int warmHeard = heard;
    const long before = GameTest::AllocationCount();
    hits(4);
    EXPECT_EQ(GameTest::AllocationCount() - before, 0);
    // Four rounds of 30 frames are 2 s, so 2 events times 3 listeners make 6. This also shows that
    // the listeners really were called while nothing was allocated.
    EXPECT_EQ(heard - warmHeard, 6) << "one event a second, heard by all three";
}

TEST_F(SpineAnimationEngineTest, AnEngineWithoutASkeletonAnswersAsEmptyUntilOneAppears) {
    Host::GameObject& bare = Host::GameObject::Create("Bare");
    auto& lonely = bare.AddComponent<SpineAnimationEngine>();
    // Without a skeleton, completion and Ensure both answer true, so code that waits on either can
    // go on.
    EXPECT_TRUE(lonely.IsCurrentAnimationComplete());
    EXPECT_EQ(lonely.CurrentAnimationName(), "");
    EXPECT_TRUE(lonely.EnsureSetAnimation("idle", true, false));
    EXPECT_FLOAT_EQ(lonely.FrameToSeconds(60), 1.f);
    lonely.AddNewAnimationSet("stance");
    lonely.ChangeAnimationSet("stance");
    EXPECT_EQ(lonely.CurrentAnimationSet()->Keyword(), "stance") << "kept across calls";

    // Empties the sets so that the engine is again one with none configured. The next
    // ChangeAnimation then picks up the skeleton that was added after the engine had already been
    // used.
    lonely.MutableAnimationSets().clear();
    AddSkeleton(Host::GameObject::Create("Graphic", &bare.transform()), Parse(PartJson()));
    lonely.ChangeAnimation("idle", true, false);
    EXPECT_EQ(lonely.CurrentAnimationName(), "idle");
}

TEST(SkeletonAnimationExtensionTest, AMissingComponentPlaysNothing) {
    EXPECT_FALSE(SkeletonAnimationExtension::IsPlaying(nullptr, "idle"));
    EXPECT_FALSE(SkeletonAnimationExtension::ChangeAnimation(nullptr, "idle", true, true));
    // False here, whereas the engine without a skeleton answers true to the same question. Callers
    // of the extension with a null component must not wait for this to become true.
    EXPECT_FALSE(SkeletonAnimationExtension::EnsureSetAnimation(nullptr, "idle", true, false));
    EXPECT_TRUE(SkeletonAnimationExtension::IsCurrentAnimationComplete(nullptr));
    EXPECT_EQ(SkeletonAnimationExtension::CurrentAnimationName(nullptr), "");
    EXPECT_EQ(SkeletonAnimationExtension::GetAnimationNameContainString(nullptr, "i"), nullptr);
}

}  // namespace
