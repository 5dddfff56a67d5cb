/*
 * Drives PlayerAnimationEngine through a hero whose skeleton holds the same logical animations
 * under two weapon prefixes. The fixture puts the engine on the hero, the body skeleton on a child
 * object, and can spawn a second skeleton, the effect, built from the same data. Animation sets
 * turn a logical name such as "idle" into a prefixed skeleton name, and the tests read track 0 of
 * body and effect to see what was really started. The later tests pin how closely the effect
 * follows the body, since starting, restarting and completion each treat the two differently.
 */
#include "game/battle/actors/animation/PlayerAnimationEngine.h"

#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/actors/animation/AnimationTestKit.h"

namespace {

using namespace Framework::Character;
namespace Sk = Host::Skeleton;

// Five animations but three logical names once the part up to the slash is dropped: idle, attack
// and run. The order counts, because a test expects idle as the first entry. "run" has no weapon
// variant.
const char* kHeroJson = R"({"bones": [{"name": "root"}], "animations": [
    {"name": "W1/idle", "duration": 1}, {"name": "W2/idle", "duration": 1},
    {"name": "W1/attack", "duration": 0.5}, {"name": "W2/attack", "duration": 0.25}, {"name": "run", "duration": 1}]})";

class PlayerAnimationEngineTest : public AnimationTestKit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data = AnimationTestKit::Parse(kHeroJson, "hero");
        hero = &Host::GameObject::Create("Hero");
        graphic = &Host::GameObject::Create("Graphic", &hero->transform());
        body = &AnimationTestKit::AddSkeleton(*graphic, data);
        engine = &hero->AddComponent<PlayerAnimationEngine>();
        // The engine sits on the hero while the skeleton sits on the child, so the graphic's
        // transform is handed over before any test calls Initialize.
        engine->_graphicTransform = Host::Handle<Host::Transform>(graphic->transform());
    }
    // Spawns the effect from a template that shares the body's skeleton data, so every prefixed
    // name exists on both. Tests call it only when they need an effect, as the engine answers
    // differently without one.
    void WithEffect() {
        Host::TemplateRegistry::Register("hero-effect", [d = data](Host::GameObject& root) {
            root.AddComponent<Sk::SkeletonAnimation>().SetSkeletonData(d);
        });
        engine->SpawEffect(*Host::TemplateRegistry::Get("hero-effect"));
        effect = engine->EffectSkeleton();
        ASSERT_NE(effect, nullptr);
    }
    static std::string Playing(const Sk::SkeletonAnimation* s) {
        const Sk::TrackEntry* e = s->state()->GetCurrent(0);
        return e ? e->animationName() : "<none>";
    }
    // The stage's set-up: one set keyed by the mastery, with its prefix, made current.
    void StageSet(const char* prefix) {
        engine->CleanAnimationSet();
        engine->AddNewAnimationSet("GreatSword", prefix);
        engine->ChangeAnimationSet("GreatSword");
    }

    std::shared_ptr<const Sk::SkeletonData> data;
    Host::GameObject* hero = nullptr;
    Host::GameObject* graphic = nullptr;
    Sk::SkeletonAnimation* body = nullptr;
    Sk::SkeletonAnimation* effect = nullptr;
    PlayerAnimationEngine* engine = nullptr;
};

TEST_F(PlayerAnimationEngineTest, APrefixPicksTheWeaponsAnimationForEachLogicalName) {
    engine->Initialize();
    StageSet("W2/");
    EXPECT_EQ(engine->GetSwapAnimation("idle"), "W2/idle");
    EXPECT_EQ(engine->GetSwapAnimation("attack"), "W2/attack");
    // The prefix is simply put in front of the logical name. The skeleton has "run" but no
    // "W2/run", and the lookup still returns the prefixed name.
    EXPECT_EQ(engine->GetSwapAnimation("run"), "W2/run");
    // HasAnimation asks for logical names, so a prefixed name is unknown to the set even though
    // the skeleton has that animation.
    EXPECT_FALSE(engine->HasAnimation("W1/idle"));
    const auto& entries = engine->AnimationSets().at(0).SwappableAnimations();
    ASSERT_EQ(entries.size(), 3u) << "one entry per logical name";
    EXPECT_EQ(entries[0].Original, "idle");
    engine->ChangeAnimation("idle", true, false);
    EXPECT_EQ(Playing(body), "W2/idle");

    engine->CleanAnimationSet();
    engine->AddNewAnimationSet("plain");
    engine->ChangeAnimationSet("plain");
    EXPECT_EQ(engine->GetSwapAnimation("idle"), "idle");

    engine->CleanAnimationSet();
    // No ChangeAnimationSet call follows here: after the clean, the set keyed "default" answers
    // lookups by itself, and a prefix added afterwards still takes effect.
    engine->AddNewAnimationSet("default");
    engine->AddAnimationPrefix("default", "W1/");  // the menu figure's way
    EXPECT_EQ(engine->GetSwapAnimation("attack"), "W1/attack");
}

TEST_F(PlayerAnimationEngineTest, ConfiguredSetsAreReducedToTheirLogicalNames) {
    AnimationSet configured("stance");
    configured.MutableSwappableAnimations().emplace_back("W1/idle", "W1/attack");
    configured.MutableSwappableAnimations().emplace_back("W2/idle", "W2/idle");
    // The set must be in place before Initialize, which does the reduction. "W1/idle" and
    // "W2/idle" both become "idle" and collapse into one entry, and the configured target
    // "W1/attack" is dropped in favour of the logical name.
    engine->MutableAnimationSets().push_back(configured);
    engine->Initialize();
    const auto& entries = engine->AnimationSets().at(0).SwappableAnimations();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Original, "idle");
    EXPECT_EQ(entries[0].NewAnimation, "idle");
    EXPECT_TRUE(engine->HasAnimation("idle"));
}

TEST_F(PlayerAnimationEngineTest, TheEffectStartsOneCallAfterTheBody) {
    engine->Initialize();
    StageSet("W1/");
    WithEffect();
    // Ensure handles one skeleton per call: the first starts the body, the second finds the body
    // playing and starts the effect, and only the third finds both playing and returns true.
    EXPECT_FALSE(engine->EnsureSetAnimation("idle", true, false));
    EXPECT_EQ(Playing(body), "W1/idle");
    EXPECT_EQ(Playing(effect), "<none>");
    Frames(1);
    EXPECT_FALSE(engine->EnsureSetAnimation("idle", true, false));
    EXPECT_EQ(Playing(effect), "W1/idle");
    Frames(1);
    EXPECT_TRUE(engine->EnsureSetAnimation("idle", true, false));
    EXPECT_FALSE(engine->EnsureSetAnimation("dance", true, false)) << "an unlisted name never counts as playing";
}

TEST_F(PlayerAnimationEngineTest, TheEffectFollowsCompletionFlipSpeedAndPose) {
    engine->Initialize();
    StageSet("W1/");
    EXPECT_FALSE(engine->EnsureSetAnimation("attack", false, false));
    Frames(40);  // the body finishes W1/attack alone: without an effect that is complete
    EXPECT_TRUE(engine->IsCurrentAnimationComplete());

    WithEffect();
    engine->ChangeAnimation("idle", true, false);
    EXPECT_EQ(Playing(effect), "W1/idle");
    Frames(30);
    // The earlier change started both skeletons in one call, unlike Ensure. After 30 frames both
    // are part way through, so a body time of zero and an effect time above zero show which one
    // restarted.
    engine->ChangeAnimation("idle", true, true);
    EXPECT_EQ(body->state()->GetCurrent(0)->trackTime(), 0.f);
    EXPECT_GT(effect->state()->GetCurrent(0)->trackTime(), 0.f) << "restart reaches the body only";

    engine->ChangeAnimation("attack", false, false);
    // Puts the effect out of step on purpose. In 40 frames, about 0.67 s, the body ends its 0.5 s
    // attack while the effect is still inside its 1 s idle, so completion depends on the effect
    // alone.
    effect->state()->SetAnimation(0, "W1/idle", true);  // the effect still runs something long
    Frames(40);
    EXPECT_TRUE(body->state()->GetCurrent(0)->IsComplete());
    EXPECT_FALSE(engine->IsCurrentAnimationComplete()) << "false while the effect still runs";

    engine->SetFlipX(true);
    engine->SetTimeScale(2.f);
    EXPECT_EQ(effect->skeleton()->scaleX, -1.f);
    EXPECT_EQ(body->skeleton()->scaleX, -1.f);
    EXPECT_EQ(effect->timeScale, 2.f);
    EXPECT_EQ(engine->TimeScale(), 2.f);
    // The effect hangs under the graphic object, beside the body's skeleton, and not directly
    // under the hero.
    EXPECT_EQ(&effect->transform().parent()->gameObject(), graphic);
}

}  // namespace
