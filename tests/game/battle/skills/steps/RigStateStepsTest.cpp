// The setters and the status steps on a goblin caster: a stopped chain leaves what its last setter
// of each kind sets and never another holder's hold, fades that freeze or show whole, and buffs,
// immunities and status gifts with their take-backs.

#include <gtest/gtest.h>

#include "framework/events/Subscription.h"
#include "game/battle/skills/steps/ActorStateSetters.h"
#include "game/battle/skills/steps/PullPushSteps.h"
#include "game/battle/skills/steps/StatusBuffSteps.h"
#include "game/battle/status/BaseStatus.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/skills/steps/RigStepKit.h"

namespace RigStateTest {

// Remembers the alpha it was given last.
class RigAlphaRecorder : public Host::Behaviour, public Framework::Character::IGraphicEngine {
public:
    // Only SetGraphicAlpha changes this. The tint and flash calls do nothing, so a step that faded
    // through them would leave the value at 1.
    float alpha = 1.f;
    float GraphicAlpha() const override { return alpha; }
    void Initialize() override {}
    void SetActiveRenderer(bool) override {}
    void SetActiveTintBlack(bool) override {}
    void SetTintColorAlpha(float) override {}
    void SetTintColor(Host::Color) override {}
    void SetGraphicAlpha(float a) override { alpha = a; }
    void SetFlashAmount(float) override {}
    void FlashColor(float, int) override {}
    void ClearFlashColor() override {}
};

}  // namespace RigStateTest

HOST_REGISTER_TYPE(RigStateTest::RigAlphaRecorder, Host::Behaviour);

namespace RigStateTest {
namespace {

using namespace RigStepKit;
using namespace Framework::Skills;

class RigStateStepsTest : public RigStepTest {
protected:
    void SetUp() override {
        RigStepTest::SetUp();
        Host::TemplateRegistry::Register("test/Blessing", [](Host::GameObject& root) {
            // Ten seconds outlasts every test here, so a blessing that disappears was taken back
            // and did not run out.
            root.AddComponent<Framework::Status::BaseStatus>().SetDuration(10.f);
        });
    }
    // Frames until the chain's skill stops executing.
    void RunChain(int limit) {
        for (int i = 0; i < limit && multiTask->IsExecuting(); ++i) Host::Engine::Step(kFrame);
    }
};

// A setter of each end and a step between that never completes by itself.
void InvincibleChain(Host::GameObject& chain) {
    // The steps are laid out in the order they run, one child object each.
    SetFields(Host::GameObject::Create("On", &chain.transform()).AddComponent<SetInvincible>(), {{"_invincible", true}});
    Host::GameObject::Create("Hold", &chain.transform()).AddComponent<PullOvertime>();
    SetFields(Host::GameObject::Create("Off", &chain.transform()).AddComponent<SetInvincible>(), {{"_invincible", false}});
}

TEST_F(RigStateStepsTest, AStoppedChainLeavesWhatItsLastSetterSetsAndAnotherHoldersHoldStays) {
    Monster caster = Caster({}, InvincibleChain);
    multiTask->Cast();
    // Three frames bring the chain past the first setter and into the step that holds it, well
    // before "Off" would have its turn.
    Host::Engine::StepFrames(3, kFrame);
    // An assertion that ends the test, because the check after Stop would prove nothing if the
    // invincibility had never been on.
    ASSERT_TRUE(caster.health->Invincible());
    // "Off" was never reached, yet Stop has to leave the caster as that last setter would.
    multiTask->Stop();
    EXPECT_FALSE(caster.health->Invincible());

    // Someone else's invincibility outlives the chain's setters.
    Framework::Character::LockHolds shield;
    caster.health->SetInvincible(shield, true);
    // The skill was cast a moment ago; clearing its cooldown lets the second cast start.
    multiTask->ResetCooldown();
    multiTask->Cast();
    Host::Engine::StepFrames(3, kFrame);
    multiTask->Stop();
    // The chain gave up its own hold, and the shield's is still there. Invincibility lasts as long
    // as anyone holds it, so it ends only with the release below.
    EXPECT_TRUE(caster.health->Invincible());
    shield.Release();
    EXPECT_FALSE(caster.health->Invincible());
}

TEST_F(RigStateStepsTest, LockSettersOfOneChainShareOneHoldAndSkipAnInactiveInput) {
    Monster caster = Caster();
    auto& lock = AddStep<SetLockMovement>(caster, {{"_lock", true}});
    auto& unlock = AddStep<SetLockMovement>(caster, {{"_lock", false}});
    Framework::Character::LockHolds stun;
    lock.Begin();
    lock.Begin();  // one hold, however often
    EXPECT_TRUE(caster.movement->LockMovement());
    caster.movement->SetLockMovement(stun, true);
    // A different step object from the one that locked, yet it gives up the same hold, because
    // both belong to the same chain. One unlock is enough for the two Begins above.
    unlock.Begin();
    EXPECT_TRUE(caster.movement->LockMovement()) << "the stun's hold is its own";
    stun.Release();
    EXPECT_FALSE(caster.movement->LockMovement());

    caster.input->SetActive(false);
    auto& input = AddStep<SetLockPlayerInput>(caster, {{"_lock", true}});
    // An inactive input is left alone, but the step still completes, so it would not block a
    // chain.
    input.Begin();
    EXPECT_TRUE(input.IsCompleted());
    EXPECT_FALSE(caster.input->Lock());
}

TEST_F(RigStateStepsTest, FadesSetAtOnceFreezeWhenEndedAndShowWholeWhenInterrupted) {
    Host::GameObject& body = Host::GameObject::Create("Body");
    // The actor is put together by hand so that this recorder is its graphic engine and the test
    // can read the alpha the steps set.
    auto& graphic = body.AddComponent<RigAlphaRecorder>();
    body.AddComponent<SimpleMovementEngine>();
    auto& collider = body.AddComponent<Host::Physics::BoxCollider2D>();
    auto& actor = body.AddComponent<Actor>();
    actor.SetCollider(&collider);
    actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
    // The type_identity argument carries nothing but the step's class, which the lambda reads back
    // as T. Each step gets its own child object, with its fields looked up from the body.
    const auto step = [&](auto tag, const nlohmann::json& fields) -> auto& {
        using T = typename decltype(tag)::type;
        T& s = Host::GameObject::Create("Step", &body.transform()).AddComponent<T>();
        SetFields(s, fields, &body);
        s.StagehostAwake();
        return s;
    };
    auto& half = step(std::type_identity<SetGraphicAlpha>{}, {{"_duration", 0.f}, {"_opacity", 0.5f}});
    half.Begin();
    EXPECT_TRUE(half.IsCompleted());
    EXPECT_FLOAT_EQ(graphic.alpha, 0.5f);

    auto& fade = step(std::type_identity<SetGraphicAlpha>{}, {{"_duration", 1.f}, {"_opacity", 0.f}});
    fade.Begin();
    // Half of a one-second fade from 0.5 to 0 leaves the alpha near 0.25, hence the loose bounds
    // of 0 and 0.5 below.
    Host::Engine::StepFrames(30, kFrame);
    fade.End();
    const float frozen = graphic.alpha;
    // Another 30 frames would have brought a tween that was still running down to 0.
    Host::Engine::StepFrames(30, kFrame);
    EXPECT_FLOAT_EQ(graphic.alpha, frozen);
    EXPECT_GT(frozen, 0.f);
    EXPECT_LT(frozen, 0.5f);
    fade.Begin();
    Host::Engine::StepFrames(10, kFrame);
    // An interrupt shows the graphic whole at 1. It goes back neither to the frozen value this
    // fade started from nor to the 0.5 before it.
    fade.Interrupt();
    EXPECT_FLOAT_EQ(graphic.alpha, 1.f);

    // With no duration, the alpha and the collider both change within Begin.
    auto& hide = step(std::type_identity<SetInvisible>{}, {{"_active", true}, {"_duration", 0.f}, {"_opacity", 0.f}});
    hide.Begin();
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_FLOAT_EQ(graphic.alpha, 0.f);
    EXPECT_FALSE(collider.enabled());
    // A fading show ended early leaves the collider off.
    auto& show = step(std::type_identity<SetInvisible>{}, {{"_active", false}, {"_duration", 1.f}, {"_opacity", 1.f}});
    show.Begin();
    Host::Engine::StepFrames(10, kFrame);
    show.End();
    EXPECT_FALSE(collider.enabled());
    // Interrupt does its work even after End: the collider comes back on and the alpha goes to 1
    // without waiting for the rest of the fade.
    show.Interrupt();
    EXPECT_TRUE(collider.enabled());
    EXPECT_FLOAT_EQ(graphic.alpha, 1.f);
}

TEST_F(RigStateStepsTest, HealthToZeroRaisesTheZeroEventOnceAndAStateChangeKeepsTheAISwitch) {
    Monster caster = Caster();
    int zeros = 0;
    Tallowpine::EventSystem::Subscription zero(
        "hzero", Host::Callback<int>::Lambda(this, 0, [&](int id) { zeros += id == caster->gameObject().GetInstanceID(); }));
    auto& kill = AddStep<SetCurrentHealth>(caster, {{"_value", 0.f}});
    kill.Begin();
    // Health is already 0 this time, so setting it again must not raise the event a second time.
    kill.Begin();
    EXPECT_EQ(zeros, 1);
    EXPECT_FLOAT_EQ(caster.health->CurrentHealth(), 0.f);

    // Both settings are tried, since a step that always forced the switch one way would pass with
    // one of them.
    for (const bool ai : {false, true}) {
        Hero hero = MakeHero();
        hero->SetEnableAI(ai);
        auto& change = Host::GameObject::Create("Rig").AddComponent<ChangeStateTask>();
        // The rig stands apart from the hero, so the hero's object is passed as the root for the
        // lookup.
        SetFields(change, {{"_machine", ""}, {"_stateType", "MoveState"}}, &hero->gameObject());
        change.Begin();
        EXPECT_TRUE(change.IsCompleted());
        EXPECT_EQ(hero->EnableAI(), ai);
        // The new state is looked for after a frame, while the AI switch is checked right after
        // Begin.
        Host::Engine::Step(kFrame);
        EXPECT_TRUE(hero.In<MoveState>());
    }
}

TEST_F(RigStateStepsTest, ABuffGivesAlliesInItsRadiusAndTheCastersDeathTakesItBack) {
    Monster caster = Caster();
    Monster near = MakeMonster({3.f, 0.f, 0.f}, "Near");
    Monster far = MakeMonster({8.f, 0.f, 0.f}, "Far");
    // MakeMonster leaves the team to the caller, and Enemy would choose the player team, so the
    // allies join the caster's team here.
    for (Monster* m : {&near, &far}) {
        teams->AddActor(Framework::Combat::MonsterTeamId, **m);
        (*m)->InitializeActor(teams->GetTeamModel(Framework::Combat::MonsterTeamId));
    }
    // The radius of 5 lies between the two allies, at 3 and 8 units from the caster.
    auto& buff = AddStep<BuffTask>(caster, {{"_radius", 5.f}, {"_statuses", {"test/Blessing"}}});
    buff.Begin();
    EXPECT_TRUE(buff.IsCompleted());
    // The status is looked up by who gave it, which also shows that the buff names the caster as
    // its source.
    EXPECT_TRUE(near->StatusEngine().HasStatus(caster.actor));
    EXPECT_TRUE(caster->StatusEngine().HasStatus(caster.actor)) << "the caster is its own ally";
    EXPECT_FALSE(far->StatusEngine().HasStatus(caster.actor));
    auto& self = AddStep<BuffTask>(caster, {{"_selfBuff", true}, {"_statuses", {"test/Blessing"}}});
    self.Begin();
    caster.health->SetCurrentHealth(0.f);
    // The take-back is checked after a frame, not straight after the health reaches 0.
    Host::Engine::Step(kFrame);
    EXPECT_FALSE(near->StatusEngine().HasStatus(caster.actor));
    // The step's record still lists the near ally and the caster; taking the statuses back does
    // not empty it.
    EXPECT_EQ(buff.BuffedTargets().size(), 2u);
}

TEST_F(RigStateStepsTest, TwoImmunityGrantsNeedTwoRemovalsAndALockedEngineTakesNoStatus) {
    Monster caster = Caster();
    auto& grant = AddStep<SetImmuneStatusTag>(caster, {{"_immune", true}, {"_tags", {"Fire"}}});
    auto& removal = AddStep<SetImmuneStatusTag>(caster, {{"_immune", false}, {"_tags", {"Fire"}}});
    grant.Begin();
    grant.Begin();
    // Immunity is counted, unlike the lock setters' single hold: two grants less one removal leave
    // one, so the tag is still refused.
    removal.Begin();
    EXPECT_TRUE(caster->StatusEngine().IsImmune(std::string_view("Fire")));
    removal.Begin();
    EXPECT_FALSE(caster->StatusEngine().IsImmune(std::string_view("Fire")));

    auto& lock = AddStep<SetLockStatus>(caster, {{"_statusEngine", ""}, {"_lock", true}});
    auto& unlock = AddStep<SetLockStatus>(caster, {{"_statusEngine", ""}, {"_lock", false}});
    const Host::Handle<Host::GameObject> blessing = Host::TemplateRegistry::Get("test/Blessing");
    lock.Begin();
    // A locked engine says no through its return value, so the caller can tell that nothing was
    // added.
    EXPECT_FALSE(caster->StatusEngine().AddStatus(caster.actor, *blessing, false));
    unlock.Begin();  // the same chain's hold
    EXPECT_TRUE(caster->StatusEngine().AddStatus(caster.actor, *blessing, false));
}

TEST_F(RigStateStepsTest, AnAreaGivesItsStatusesFromTheActorItRidesOnAndANegativePeriodDoesNothing) {
    Monster caster = Caster();
    Monster enemy = Enemy({0.5f, 0.f, 0.f});
    // The enemy is 0.5 away, inside the hit radius of 2, and on the masked layer. The status must
    // name the caster as its giver, although the step sits on an object of its own.
    auto& area = AddStep<ApplyStatus>(caster, {{"_hitRadius", 2.f},
                                               {"_targetNumber", 3},
                                               {"_targetLayerMask", Host::Physics::LayerBit(Framework::Combat::PlayerTeamLayer)},
                                               {"_statuses", {"test/Blessing"}}});
    area.Begin();
    EXPECT_TRUE(area.IsCompleted());
    EXPECT_TRUE(enemy->StatusEngine().HasStatus(caster.actor));
    auto& idle = AddStep<ApplyStatus>(caster, {{"_period", -1.f}, {"_statuses", {"test/Blessing"}}});
    idle.Begin();
    // RunStep returns its limit plus one when the step does not complete, so 31 here means that it
    // was still running after 30 frames.
    EXPECT_GT(RunStep(idle, 30), 30);
}

}  // namespace
}  // namespace RigStateTest
