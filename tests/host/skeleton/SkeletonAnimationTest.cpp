// The skeleton component in the frame loop: the shared updater, safety of handlers, poses, skins,
// renderer state, listeners and the after-image trail.

#include <gtest/gtest.h>

#include "host/core/Objects.h"
#include "host/core/Transform.h"
#include "host/skeleton/SkeletonAfterImage.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonUpdater.h"
#include "host/time/Time.h"
#include "tests/host/AllocationCount.h"
#include "tests/host/skeleton/SkeletonFixture.h"

namespace {

using namespace Host;
using namespace Host::Skeleton;
using Strings = std::vector<std::string>;

// Runs skeleton components inside real engine frames and checks what game code can observe of
// them. Make builds a ready component on a new object, the tests then call Engine::Step, and the
// shared updater advances the enabled skeletons after Update and LateUpdate. Times, poses and
// callbacks are therefore read after a step, and a change made between steps shows in the next
// one.
class SkeletonAnimationTest : public SkeletonTesting::SkeletonTest {
protected:
    static SkeletonAnimation& Make(const std::string& name, const char* animation = nullptr, bool loop = true) {
        auto& sk = GameObject::Create(name).AddComponent<SkeletonAnimation>();
        sk.skeletonDataKey = "fixture";
        if (animation) sk.animationName = animation;
        sk.loop = loop;
        // Comes after the fields, because the build reads the data key, the animation and the loop
        // flag; passing true builds even when the component is already valid. The state can be
        // used as soon as this returns.
        sk.Initialize(true);
        return sk;
    }
};

TEST_F(SkeletonAnimationTest, TheUpdaterStepsEverySkeletonOnceAFrameInCreationOrder) {
    Strings order;
    std::vector<CallbackSubscription> subs;
    std::vector<SkeletonAnimation*> all;
    for (const char* name : {"a", "b", "c"}) {
        all.push_back(&Make(name, "idle"));
        // The name is captured by copy, since the loop variable is gone by the time the callback
        // runs. The subscriptions are kept in a vector that lasts for the whole test.
        subs.push_back(all.back()->UpdateComplete.Subscribe([&order, name](SkeletonAnimation&) { order.push_back(name); }));
    }
    all[0]->SetEnabled(false);
    all[0]->SetEnabled(true);  // joins again, keeps its place
    Engine::Step(kFrame);
    EXPECT_EQ(order, (Strings{"a", "b", "c"}));
    // One frame's worth of time: leaving and joining again before the step did not make the
    // updater count any skeleton twice.
    EXPECT_FLOAT_EQ(all[1]->state()->GetCurrent(0)->trackTime(), kFrame);

    all[1]->SetEnabled(false);
    order.clear();
    Engine::Step(kFrame);
    EXPECT_EQ(order, (Strings{"a", "c"})) << "a disabled skeleton is not stepped";
}

TEST_F(SkeletonAnimationTest, TheFrameThatSetsAnAnimationNeverReadsItComplete) {
    // Game code runs in Update and LateUpdate; the updater steps after both.
    struct Player : Behaviour {
        SkeletonAnimation* sk = nullptr;
        Strings seen;
        void Update() override {
            TrackEntry* e = sk->state()->GetCurrent(0);
            if (!e || e->animationName() != "zero") {
                sk->SetAnimation("zero", false);
                seen.push_back("set");
            } else {
                seen.push_back(e->IsComplete() ? "complete" : "playing");
            }
        }
        // Reads the current entry without a null check, which relies on Update having set zero
        // earlier in the same frame.
        void LateUpdate() override { seen.push_back(sk->state()->GetCurrent(0)->IsComplete() ? "late complete" : "late playing"); }
    };
    SkeletonAnimation& sk = Make("hero");
    auto& player = sk.gameObject().AddComponent<Player>();
    player.sk = &sk;
    Engine::StepFrames(2, kFrame);
    // Frame one sets zero and sees it playing in both calls, then the updater steps it. Only in
    // frame two do both calls read it complete, though the animation has no length.
    EXPECT_EQ(player.seen, (Strings{"set", "late playing", "complete", "late complete"}));
}

TEST_F(SkeletonAnimationTest, AHandlerThatDestroysItsSkeletonOrRebuildsItIsSafe) {
    SkeletonAnimation& doomed = Make("doomed", "attack", false);
    SkeletonAnimation& rebuilt = Make("rebuilt", "attack", false);
    SkeletonAnimation& later = Make("later", "attack", true);
    // All three play attack, whose first event is at 0.125, so the 0.2 s step below runs both
    // handlers while the updater is still walking its list.
    auto kill = doomed.state()->onEvent.Subscribe([&](TrackEntry&, const Event&) {
        Destroy(doomed.gameObject());
        Destroy(later.gameObject());  // one the walk has not reached yet
    });
    // The handler belongs to the state that existed here. The rebuilt component gets a new state
    // without it, so the replayed attack does not rebuild again.
    auto rebuild = rebuilt.state()->onEvent.Subscribe([&](TrackEntry&, const Event&) {
        rebuilt.ClearSkeletonData();
        rebuilt.SetSkeletonDataKey("fixture");
        rebuilt.Initialize(true);  // frees the state that is delivering (kept until the next step)
    });
    Engine::Step(0.2f);
    Engine::StepFrames(30, kFrame);
    // Doomed and later are gone from the updater, and the rebuilt skeleton is counted once, not
    // once per build.
    EXPECT_EQ(SkeletonUpdater::count(), 1u);
    EXPECT_TRUE(rebuilt.valid());
}

TEST_F(SkeletonAnimationTest, DropAllForgetsEverySkeletonUntilItIsEnabledAgain) {
    SkeletonAnimation& sk = Make("hero", "idle");
    Make("other", "idle");
    EXPECT_EQ(SkeletonUpdater::count(), 2u);
    SkeletonUpdater::DropAll();
    EXPECT_EQ(SkeletonUpdater::count(), 0u);
    Engine::Step(kFrame);
    EXPECT_FLOAT_EQ(sk.state()->GetCurrent(0)->trackTime(), 0.f);
    // Switching the object off and on enables the component again, which puts it back in the
    // updater. The time then grows by one frame only: the step missed in between is not made up.
    sk.gameObject().SetActive(false);
    sk.gameObject().SetActive(true);
    Engine::Step(kFrame);
    EXPECT_FLOAT_EQ(sk.state()->GetCurrent(0)->trackTime(), kFrame);
}

TEST_F(SkeletonAnimationTest, TimeScaleClearStateOnDisableAndUnscaledGraphics) {
    SkeletonAnimation& sk = Make("hero", "idle");
    sk.timeScale = 2.f;
    auto& ui = GameObject::Create("card").AddComponent<SkeletonGraphic>();
    ui.skeletonDataKey = "fixture";
    ui.animationName = "idle";
    ui.Initialize(true);
    Time::setTimeScale(0.5f);
    Engine::Step(0.25f);
    // 0.25 s of real time at the global scale of 0.5 and the component's own 2 gives 0.25 again.
    // The graphic ignores the global scale and gets the same figure from real time alone.
    EXPECT_FLOAT_EQ(sk.state()->GetCurrent(0)->trackTime(), 0.25f);
    EXPECT_FLOAT_EQ(ui.state()->GetCurrent(0)->trackTime(), 0.25f) << "UI skeletons run on real time";

    sk.clearStateOnDisable = true;
    // Disabling clears the tracks at once; no engine step is needed before the checks.
    sk.SetEnabled(false);
    EXPECT_EQ(sk.state()->GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(sk.skeleton()->FindBone("body")->rotation, 0.f);
}

TEST_F(SkeletonAnimationTest, BonesGiveWorldPlacesAnglesAndScalesAndFollowTheFlip) {
    SkeletonAnimation& sk = Make("hero");
    Bone* hand = sk.skeleton()->FindBone("hand");
    Bone* arm = sk.skeleton()->FindBone("arm");
    ASSERT_TRUE(hand && arm);
    EXPECT_EQ(sk.skeleton()->FindBone("tail"), nullptr);
    EXPECT_NEAR(arm->worldX(), 0.5f, 1e-5);
    EXPECT_NEAR(arm->worldY(), 1.f, 1e-5);
    EXPECT_NEAR(hand->worldX(), 0.5f, 1e-5);
    EXPECT_NEAR(hand->worldY(), 1.25f, 1e-5) << "along the arm, which points up";
    EXPECT_NEAR(arm->WorldRotationX(), 90.f, 1e-4);
    // a and c are the direction of the arm's own x axis in the world: at 90 degrees that is (0,
    // 1), straight up.
    EXPECT_NEAR(arm->a(), 0.f, 1e-6);
    EXPECT_NEAR(arm->c(), 1.f, 1e-6);

    sk.skeleton()->scaleX = -1.f;
    sk.SetAnimation("grow", false);
    Engine::Step(1.f);  // root scaled to (2, 3)
    // The setup place (0.5, 1) times the root's (2, 3), then mirrored in x: 0.5 * 2 * -1 = -1 and
    // 1 * 3 = 3. The root's world scales below still read positive in spite of the flip.
    EXPECT_NEAR(arm->worldX(), -1.f, 1e-5);
    EXPECT_NEAR(arm->worldY(), 3.f, 1e-5);
    EXPECT_NEAR(sk.skeleton()->FindBone("root")->WorldScaleX(), 2.f, 1e-5);
    EXPECT_NEAR(sk.skeleton()->FindBone("root")->WorldScaleY(), 3.f, 1e-5);

    // A bone-update callback changes the local pose before the world transforms.
    auto sub = sk.UpdateLocal.Subscribe([](SkeletonAnimation& s) { s.skeleton()->FindBone("arm")->rotation = 0.f; });
    sk.skeleton()->scaleX = 1.f;
    // With grow still on the track the root would stay scaled. Cleared, the step poses from the
    // setup values, and the arm turned to 0 puts the hand 0.25 to the right of (0.5, 1).
    sk.state()->ClearTracks();
    Engine::Step(kFrame);
    EXPECT_NEAR(hand->worldX(), 0.75f, 1e-5);
    EXPECT_NEAR(hand->worldY(), 1.f, 1e-5);
}

TEST_F(SkeletonAnimationTest, SkinsAreCreatedMergedClearedAndSet) {
    SkeletonAnimation& sk = Make("hero");
    Host::Skeleton::Skeleton& skeleton = *sk.skeleton();
    auto mixed = std::make_shared<Skin>("MixedSkin");
    mixed->AddSkin(*sk.skeletonData()->FindSkin("Set1/Head"));
    mixed->AddSkin(*sk.skeletonData()->FindSkin("Set1/Body"));
    skeleton.SetSkin(mixed);
    // Setting the skin does not replace this call: the slots look up their attachments in the new
    // skin here, and it is needed again after the skin's contents change.
    skeleton.SetSlotsToSetupPose();
    auto path = [&](const char* slot) { return skeleton.FindSlot(slot)->attachment()->path; };
    EXPECT_EQ(path("head"), "Set1/head");
    EXPECT_EQ(path("torso"), "Set1/torso");
    EXPECT_EQ(path("Front-arm"), "arm") << "what the skin lacks comes from the default skin";

    mixed->Clear();
    mixed->AddSkin(*sk.skeletonData()->FindSkin("Set0/Head"));
    skeleton.SetSlotsToSetupPose();  // the same skin object, rebuilt in place
    EXPECT_EQ(path("head"), "Set0/head");
    // The rebuilt skin holds only a head, so the torso falls back to the default skin instead of
    // keeping the Set1 one.
    EXPECT_EQ(path("torso"), "torso");
    // An unknown name returns false and leaves the current skin in place.
    EXPECT_FALSE(skeleton.SetSkin("Set9/Head"));
    EXPECT_EQ(skeleton.skin(), mixed);
}

TEST_F(SkeletonAnimationTest, RendererOverridesAreReadModifyWriteAndSharedAlphaReachesEveryUser) {
    SkeletonAnimation& a = Make("a");
    SkeletonAnimation& b = Make("b");
    MaterialPropertyBlock block;
    // One block is reused for both renderers' sake, so reading first matters: it loads this
    // renderer's own values before the change, and the write back then keeps them.
    auto set = [&](MeshRenderer& r, auto&& write) {
        r.GetPropertyBlock(block);
        write(block);
        r.SetPropertyBlock(block);
    };
    set(a.meshRenderer(), [](MaterialPropertyBlock& p) { p.SetInt("_TintBlack", 1); });
    set(a.meshRenderer(), [](MaterialPropertyBlock& p) { p.SetColor("_Color", {1.f, 0.f, 0.f, 1.f}); });
    set(a.meshRenderer(), [](MaterialPropertyBlock& p) { p.SetFloat("_FlashAmount", 0.5f); });
    EXPECT_EQ(a.meshRenderer().EffectiveInt("_TintBlack"), 1) << "earlier values stay in the block";
    EXPECT_EQ(a.meshRenderer().EffectiveColor("_Color"), (Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(b.meshRenderer().EffectiveFloat("_FlashAmount"), 0.f) << "another renderer is untouched";

    // Alpha on the shared material reaches every renderer of the same data.
    Material& shared = *a.meshRenderer().sharedMaterial();
    // Works on a copy of the colour, so only the alpha changes and the other channels go back as
    // they were.
    Color c = *shared.GetColor("_Color");
    c.a = 0.25f;
    shared.SetColor("_Color", c);
    // Read through b because a has its own _Color override from the block above, which would hide
    // the shared value.
    EXPECT_FLOAT_EQ(b.meshRenderer().EffectiveColor("_Color")->a, 0.25f);

    // A renderer's own instance is its alone.
    Material& own = b.meshRenderer().material();
    own.SetColor("_Color", {1.f, 1.f, 1.f, 0.75f});
    EXPECT_FLOAT_EQ(b.meshRenderer().EffectiveColor("_Color")->a, 0.75f);
    EXPECT_FLOAT_EQ(shared.GetColor("_Color")->a, 0.25f);

    a.meshRenderer().enabled = false;
    a.meshRenderer().sortingOrder = 100;
    EXPECT_FALSE(a.meshRenderer().enabled);
}

struct EventListener : Behaviour, ISkeletonListener {
    Strings heard;
    void OnAnimationEvent(SkeletonAnimation&, TrackEntry&, const Event& e) override { heard.push_back(e.name()); }
    // The allocation test runs this too. "complete attack" is 15 characters, which common standard
    // libraries hold without the heap; a longer line could allocate and break that test.
    void OnAnimationComplete(SkeletonAnimation&, TrackEntry& entry) override { heard.push_back("complete " + entry.animationName()); }
};

TEST_F(SkeletonAnimationTest, ListenerComponentsOnTheObjectHearWhileEnabled) {
    SkeletonAnimation& sk = Make("hero", "attack", false);
    // Both listeners are added after Make has built the skeleton, so they need not exist at build
    // time to be heard.
    auto& on = sk.gameObject().AddComponent<EventListener>();
    auto& off = sk.gameObject().AddComponent<EventListener>();
    off.SetEnabled(false);
    Engine::Step(0.5f);
    EXPECT_EQ(on.heard, (Strings{"attack", "move", "attack", "complete attack"}));
    EXPECT_TRUE(off.heard.empty());
}

TEST_F(SkeletonAnimationTest, InitializeRebuildsAndTellsItsFollowers) {
    auto& sk = GameObject::Create("hero").AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(sk.valid());
    int rebuilds = 0;
    auto sub = sk.OnRebuild.Subscribe([&](SkeletonAnimation&) { ++rebuilds; });
    // The test keeps no pointer of its own, so the component alone holds the data; a local copy
    // here would make the last check fail.
    sk.SetSkeletonData(SkeletonDataCache::Load("fixture"));
    sk.Initialize(false);
    EXPECT_TRUE(sk.valid());
    sk.Initialize(false);  // already valid: nothing
    sk.Initialize(true);
    // The first Initialize(false) builds because nothing was valid yet, the second does nothing,
    // and Initialize(true) builds again: two in all.
    EXPECT_EQ(rebuilds, 2);
    sk.ClearSkeletonData();
    EXPECT_FALSE(sk.valid());
    Engine::Step(kFrame);  // the old skeleton is kept until the next step, for a caller inside its callbacks
    EXPECT_FALSE(SkeletonDataCache::IsLoaded("fixture")) << "nothing holds the data any more";
}

TEST_F(SkeletonAnimationTest, ACopyHasItsOwnStateAndComesLaterInTheOrder) {
    SkeletonAnimation& original = Make("hero", "idle");
    Engine::Step(0.25f);
    GameObject& copy = Instantiate(original.gameObject());
    auto* sk = copy.GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(sk && sk->valid());
    EXPECT_GT(sk->creationOrder(), original.creationOrder());
    // The copy starts the same animation from 0 and does not take over the 0.25 s already played,
    // so the two stay 0.25 s apart.
    EXPECT_FLOAT_EQ(sk->state()->GetCurrent(0)->trackTime(), 0.f);
    Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(original.state()->GetCurrent(0)->trackTime(), 0.5f);
    EXPECT_FLOAT_EQ(sk->state()->GetCurrent(0)->trackTime(), 0.25f);
}

TEST_F(SkeletonAnimationTest, TheAfterImageLeavesTintedCopiesThatFade) {
    SkeletonAnimation& sk = Make("hero", "run");
    GameObject& trail = GameObject::Create("ghost", &sk.transform());
    auto& after = trail.AddComponent<SkeletonAfterImage>();
    after.spawnInterval = 0.125f;
    after.fadeSpeed = 2.f;
    after.maximumGhosts = 4;
    after.color = {0.f, 0.f, 1.f, 0.5f};
    after.SetGhosting(true);
    sk.transform().SetPosition({3.f, 0.f, 0.f});
    // Each step equals the spawn interval, so each leaves one ghost. The first is not faded in the
    // frame that makes it and loses 2 * 0.125 = 0.25 in the next, going from 0.5 to 0.25.
    Engine::StepFrames(2, 0.125f);
    ASSERT_EQ(after.aliveCount(), 2);
    const auto& g = after.ghosts()[0];
    EXPECT_EQ(g.position, (Vector3{3.f, 0.f, 0.f}));
    EXPECT_EQ(g.animation->name(), "run");
    EXPECT_FLOAT_EQ(g.color.b, 1.f);
    EXPECT_FLOAT_EQ(g.color.a, 0.25f) << "faded for one frame";
    after.SetGhosting(false);
    // No new ghosts appear, and the younger one needs both frames to go from 0.5 to 0.
    Engine::StepFrames(2, 0.125f);
    EXPECT_EQ(after.aliveCount(), 0);
}

TEST_F(SkeletonAnimationTest, SteppingSkeletonsAndFiringEventsAllocatesNothingOnceWarmed) {
    HOST_TEST_REQUIRE_ALLOCATION_COUNT();
    std::vector<SkeletonAnimation*> all;
    int events = 0;
    std::vector<CallbackSubscription> subs;
    for (int i = 0; i < 10; ++i) {
        all.push_back(&Make("s" + std::to_string(i), i % 2 ? "attack" : "idle"));
        // Room is reserved up front, since a growing list in the listener would be counted as an
        // allocation of the step.
        all.back()->gameObject().AddComponent<EventListener>().heard.reserve(4096);
        subs.push_back(all.back()->state()->onEvent.Subscribe([&events](TrackEntry&, const Event&) { ++events; }));
    }
    // Makes one track change entries, so the run covers a queued start as well as plain looping.
    all[1]->state()->AddAnimation(0, "idle", true, 0.f);
    // Warm-up: buffers that grow on first use should reach their size before the count is taken.
    Engine::StepFrames(120, kFrame);
    const long before = HostTest::AllocationCount();
    const int eventsBefore = events;
    Engine::StepFrames(240, kFrame);
    EXPECT_EQ(HostTest::AllocationCount() - before, 0);
    // Guards the zero above: it would mean little if no events had fired during the measured
    // frames.
    EXPECT_GT(events - eventsBefore, 30);
}

}  // namespace
