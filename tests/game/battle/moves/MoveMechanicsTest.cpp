// What the named moves share: the one-shot step and a missing animation, camera shakes, the guard
// on "DmgReduction" and the ultimates' backdrop.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/moves/MoveMechanics.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Renderer.h"
#include "tests/game/battle/moves/AttackKit.h"

namespace HeroStateKit {

// A named move built on the shared step: plays its animation once and sheathes.
class TestNamedMove : public SharedSkillState, public IFirstSkill {
public:
    std::string animation = "skill-1";
    // Set once at set-up and handed to each later step, so that a missing animation is reported
    // there and not again while the move runs.
    bool found = false;
    void InitializeStateMachine() override {
        SharedSkillState::InitializeStateMachine();
        // Reads `animation`, so a test must set the name before it calls this.
        found = CheckMoveAnimation(Hero(), animation, "TestNamedMove");
    }
    void Execute() override {
        BaseCharacterState::Execute();
        // When the animation was not found, MoveFinished says yes at once and the state is left on
        // its first step, so the hero does not get stuck in a move that has nothing to play.
        if (MoveFinished(Hero(), animation, found)) ToSheathWeaponState();
    }
    void SetUpgradeValue(float) override {}
};

}  // namespace HeroStateKit

HOST_REGISTER_TYPE(HeroStateKit::TestNamedMove, Framework::Character::SharedSkillState, Framework::Character::IFirstSkill);

namespace {

using namespace HeroStateKit;

// The camera as the moves see it: shakes and the view centre.
class RecordingCamera : public Framework::ICameraManager {
public:
    // The numbered shakes in call order; those given as a preset object are just counted below.
    std::vector<int> shakes;
    int presetShakes = 0;
    // The depth of -10 differs from the 0 expected of the backdrop, so the test can see that x and
    // y alone are taken over.
    Host::Vector3 centre{4.f, 2.f, -10.f};
    Host::Vector3 CameraViewCenterPosition() const override { return centre; }
    void Shake(int preset) override { shakes.push_back(preset); }
    void Shake(const Host::CameraKit::ShakePreset&) override { ++presetShakes; }
    void AddFollowTarget(Host::Transform&, float, float, float, Host::Vector2) override {}
    void RemoveFollowTarget(Host::Transform&, float) override {}
    void EnterRoom(int, bool) override {}
    Host::Rect GetRoomRect(int) const override { return {}; }
    void SetActiveRoom(bool) override {}
    void CalculateRoomBound(int, Host::Bound2D&) const override {}
    void Zoom(float, float) override {}
};

// Adds nothing to the attack fixture; it gives these tests a suite name of their own.
class NamedMoveMechanicsTest : public AttackTest {};

TEST_F(NamedMoveMechanicsTest, AMovePlaysItsAnimationOnceAndOneWithoutItLeavesOnItsFirstStep) {
    struct Case {
        const char* animation;
        bool found;
        int warnings;
    };
    for (const Case& c : {Case{"skill-1", true, 0}, Case{"no-such-move", false, 1}}) {
        Hero hero = MakeAttacker();
        auto& move = hero->gameObject().AddComponent<TestNamedMove>();
        move.animation = c.animation;
        // The move is filed under the interface, so asking for IFirstSkill below leads to this
        // class.
        hero->AddStateAs(typeid(IFirstSkill), move);
        Host::LogCapture log;
        move.InitializeStateMachine();
        EXPECT_EQ(move.found, c.found);
        EXPECT_EQ(static_cast<int>(log.entries().size()), c.warnings) << c.animation;
        ToIdle(hero);
        hero->ChangeState(typeid(IFirstSkill));
        // This step enters the state, and the frames counted below start after it.
        Frames(1);
        ASSERT_TRUE(hero.In<TestNamedMove>());
        int frames = 0;
        while (hero.In<TestNamedMove>() && frames < 300) {
            Frames(1);
            ++frames;
        }
        // 48 animation frames at 60 a second, or the very next step.
        if (c.found) {
            // One of the 48 frames has already gone into the entry, which leaves 47 as the least.
            EXPECT_GE(frames, 47);
        } else {
            EXPECT_EQ(frames, 1);
        }
        EXPECT_TRUE(hero.In<SheathWeaponToIdleState>());
        EXPECT_EQ(static_cast<int>(log.entries().size()), c.warnings) << "logged at set-up only";
        Host::Engine::Reset();
        SetUp();
    }
}

TEST_F(NamedMoveMechanicsTest, ShakesGoToTheCameraAndTheGuardAndBackdropComeAndGo) {
    // The locator must exist before a camera is registered with it.
    Host::GameObject::Create("Services").AddComponent<Framework::ServiceLocator>();
    // Shared with the locator, so the test can still read the recorded shakes and move the view
    // centre.
    auto camera = std::make_shared<RecordingCamera>();
    Framework::ServiceLocator::RegisterCameraManager(camera);
    ShakeCamera(2);
    ShakeCamera(Host::CameraKit::ShakePreset{});
    EXPECT_EQ(camera->shakes, std::vector<int>{2});
    EXPECT_EQ(camera->presetShakes, 1);

    Hero hero = MakeAttacker();
    namespace Keys = Framework::Attributes::StatKeys;
    SetStat(*hero, Keys::DmgReduction, 0.1f);
    DamageGuard guard(0.5f);
    guard.Raise(*hero);
    guard.Raise(*hero);  // once only
    // 0.1 + 0.5 = 0.6 after two calls, so the second Raise added nothing.
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::DmgReduction, 0.f), 0.6f);
    // One Lower undoes both Raise calls: the guard is either up or down and does not count.
    guard.Lower(*hero);
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::DmgReduction, 0.f), 0.1f);

    int made = 0;
    Host::TemplateRegistry::Register("test/Backdrop", [&made](Host::GameObject& root) {
        root.AddComponent<Host::SpriteRenderer>();
        ++made;
    });
    UltimateBackdrop backdrop;
    // Show places the backdrop at the camera's view centre with depth 0 and sets its alpha to
    // kAlpha without a fade.
    backdrop.Show(*Host::TemplateRegistry::Get("test/Backdrop"));
    ASSERT_NE(backdrop.Renderer(), nullptr);
    EXPECT_FLOAT_EQ(backdrop.Renderer()->color.a, UltimateBackdrop::kAlpha);
    const Host::Vector3 at = backdrop.Renderer()->transform().position();
    EXPECT_FLOAT_EQ(at.x, 4.f);
    EXPECT_FLOAT_EQ(at.y, 2.f);
    EXPECT_FLOAT_EQ(at.z, 0.f);
    backdrop.Hide(0.25f);
    // Twenty frames at 60 a second are about 0.33 s, past the 0.25 s fade. The renderer is still
    // there afterwards, merely transparent.
    Frames(20);
    EXPECT_FLOAT_EQ(backdrop.Renderer()->color.a, 0.f);
    Host::SpriteRenderer* first = backdrop.Renderer();
    // A new centre shows that each Show places the reused backdrop again: x goes from 4 to 9 on
    // the same renderer.
    camera->centre = {9.f, 1.f, -10.f};
    backdrop.Show(*Host::TemplateRegistry::Get("test/Backdrop"));
    EXPECT_EQ(backdrop.Renderer(), first) << "the same backdrop serves every cast";
    EXPECT_FLOAT_EQ(backdrop.Renderer()->transform().position().x, 9.f);
    EXPECT_FLOAT_EQ(backdrop.Renderer()->color.a, UltimateBackdrop::kAlpha);
}

}  // namespace
