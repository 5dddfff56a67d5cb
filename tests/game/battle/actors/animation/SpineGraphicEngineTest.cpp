/*
 * Checks the skeleton engines on an actor and on a UI figure, then the panel slide helpers. The
 * fixture builds a "Graphic" child with a skeleton under a "Monster" object, and the tests call
 * the engine on the parent and read the result back from the child's renderer, material or the
 * tween counters. Time moves only when a test steps frames, so tween checks depend on how many
 * frames ran before them. The last test does without the fixture and resets the host itself.
 */
#include "game/battle/actors/animation/SpineGraphicEngine.h"

#include "framework/util/AnimationExtension.h"
#include "host/core/RectTransform.h"
#include "host/tween/Tween.h"
#include "tests/game/battle/actors/animation/AnimationTestKit.h"

namespace {

using namespace Framework::Character;
using AnimationTestKit::AddSkeleton;
using AnimationTestKit::Parse;
using AnimationTestKit::PartJson;

class SpineGraphicEngineTest : public AnimationTestKit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Host::GameObject& actor = Host::GameObject::Create("Monster");
        // The skeleton must exist before Initialize: nothing here hands it to the engine, which
        // has to find it on the child by itself.
        skeleton = &AddSkeleton(Host::GameObject::Create("Graphic", &actor.transform()), Parse(PartJson()));
        engine = &actor.AddComponent<SpineGraphicEngine>();
        engine->Initialize();
    }
    // Reads -1 when the property was never written, so an unset flash can't pass for one that
    // ended at 0.
    float Flash() const { return skeleton->meshRenderer().propertyBlock().GetFloat("_FlashAmount").value_or(-1.f); }

    Host::Skeleton::SkeletonAnimation* skeleton = nullptr;
    SpineGraphicEngine* engine = nullptr;
};

TEST_F(SpineGraphicEngineTest, ASecondFlashRestartsTheFirstAndEndsItsOwnDurationLater) {
    const float dt = 0.01f;
    engine->FlashColor(0.14f, 1);
    Frames(5, dt);  // 0.05 s
    engine->FlashColor(0.14f, 1);
    // Counted from the first call this is 0.05 + 0.13 = 0.18 s, past its 0.14 s, while the second
    // flash still has 0.01 s to go.
    Frames(13, dt);  // 0.13 s after the second call: the first would have ended by now
    EXPECT_TRUE(Host::Tweens::IsActive(engine->flashColorTweenId()));
    EXPECT_GT(Flash(), 0.5f);
    Frames(2, dt);  // past 0.14 s
    EXPECT_FALSE(Host::Tweens::IsActive(engine->flashColorTweenId()));
    EXPECT_EQ(Flash(), 0.f);
    EXPECT_EQ(Host::Tweens::activeCount(), 0) << "one flash, not two";
}

TEST_F(SpineGraphicEngineTest, ClearingDuringAFlashIsOverwrittenByItsNextUpdate) {
    engine->FlashColor(1.f, 2);
    Frames(10);
    // Clearing writes 0 at once but leaves the tween running, so the next frame writes a value
    // above 0 again.
    engine->ClearFlashColor();
    EXPECT_EQ(Flash(), 0.f);
    Frames(1);
    EXPECT_GT(Flash(), 0.f);
}

TEST_F(SpineGraphicEngineTest, TheColourLockStopsTintsButNotTheSharedAlpha) {
    engine->SetActiveTintBlack(true);
    engine->SetTintColor({1.f, 0.f, 0.f, 1.f});
    const auto& block = skeleton->meshRenderer().propertyBlock();
    EXPECT_EQ(block.GetInt("_TintBlack"), 1) << "the block keeps earlier values";
    // Green tells the two tints apart: red has 0, the later green tint has 1, so still reading 0
    // under the lock shows the second tint was refused.
    EXPECT_EQ(block.GetColor("_Color")->g, 0.f);

    engine->_lockColor = true;
    engine->SetTintColor({0.f, 1.f, 0.f, 1.f});
    EXPECT_EQ(block.GetColor("_Color")->g, 0.f);
    engine->SetTintColorAlpha(0.25f);
    EXPECT_EQ(skeleton->meshRenderer().sharedMaterial()->GetColor("_Color")->a, 0.25f);

    engine->SetGraphicAlpha(0.1f);
    EXPECT_FLOAT_EQ(engine->GraphicAlpha(), 0.1f);
    engine->SetActiveRenderer(false);
    EXPECT_FALSE(skeleton->meshRenderer().enabled);
}

TEST_F(SpineGraphicEngineTest, TheUiEngineWithoutSetsPlaysThroughItsDefaultSet) {
    Host::GameObject& figure = Host::GameObject::Create("Figure");
    auto& ui = figure.AddComponent<Host::Skeleton::SkeletonGraphic>();
    ui.SetSkeletonData(Parse(PartJson()));
    ui.Initialize(true);
    auto& uiEngine = figure.AddComponent<SpineGraphicAnimationEngine>();
    EXPECT_FALSE(uiEngine.EnsureSetAnimation("idle", true, false));
    EXPECT_EQ(uiEngine.CurrentAnimationName(), "idle");
    EXPECT_EQ(uiEngine.SkeletonGraphic(), &ui);
    EXPECT_EQ(uiEngine.AnimationSets().at(0).Keyword(), "default");
    uiEngine.SetClearStateOnDisable(true);
    EXPECT_TRUE(uiEngine.ClearStateOnDisable());
    EXPECT_FALSE(ui.clearStateOnDisable) << "the UI skeleton's own flag is not touched";
}

TEST(AnimationExtensionMoveTest, MovesSlideByTheElementsSize) {
    Host::Engine::Reset();
    struct Case {
        Host::Tween (*move)(Host::RectTransform&, float, float);
        Host::Vector3 expected;
    };
    using Tallowpine::Util::AnimationExtension;
    // With size 100 x 40 and start (10, 5), a factor of 0.5 shifts by 50 across or 20 up and down:
    // right gives 10 + 50 = 60, down gives 5 - 20 = -15.
    for (const Case c : {Case{&AnimationExtension::MoveRightIn, {60.f, 5.f, 0.f}}, Case{&AnimationExtension::MoveLeftIn, {-40.f, 5.f, 0.f}},
                         Case{&AnimationExtension::MoveUpIn, {10.f, 25.f, 0.f}}, Case{&AnimationExtension::MoveDownIn, {10.f, -15.f, 0.f}}}) {
        Host::GameObject& panel = Host::GameObject::CreateWithRect("Panel");
        auto& rect = *panel.rectTransform();
        rect.SetSizeDelta({100.f, 40.f});
        rect.SetLocalPosition({10.f, 5.f, 0.f});
        c.move(rect, 0.5f, 0.2f);
        // 12 steps of 0.02 s make 0.24 s, enough to finish the 0.2 s move.
        for (int i = 0; i < 12; ++i) Host::Engine::Step(0.02f);
        EXPECT_NEAR(rect.localPosition().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(rect.localPosition().y, c.expected.y, 1e-4f);
    }
    Host::Engine::Reset();
}

}  // namespace
