/*
 * Follows a stolen stat from the first stack to its return. Each hit moves a share of the victim's
 * armor to the thief, and running out of time, a death or disabling the effect gives it back. The
 * numbers rest on 50 armor for the victim and 0 for the thief, so a stack of 10 % is worth 5. Time
 * passes through Seconds alone, and the tests look shortly before and shortly after a deadline.
 */
#include "game/battle/combat/effects/StealthAttributeEffect.h"

#include "framework/events/Messenger.h"
#include "tests/game/battle/combat/CombatFixture.h"

namespace {

using namespace CombatTest;
using Framework::Attributes::StatKeys::Armor;
using Framework::Damage::StealthAttributeEffect;
using Tallowpine::Stat::StatModType;

// A quarter is exact in binary, so spans such as 1.75 s become whole frame counts (7) without
// rounding.
constexpr float kFrame = 0.25f;

// 10 % of the defender's armor per stack, at most three stacks, for two seconds.
class StealthAttributeEffectTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        thief = &MakeActor("Thief", 1000);
        victim = &MakeActor("Victim", 1000);
        Stat(*victim, Armor, 50);
        Stat(*thief, Armor, 0);
        effect = &Host::GameObject::Create("Skill").AddComponent<StealthAttributeEffect>();
        effect->_attributeName = "Armor";
        effect->_percentageGainPerStack = 0.1f;
        effect->_maxStack = 3;
        effect->_duration = 2.f;
    }
    // The fallback of -1 keeps a missing stat apart from an armor of 0.
    float VictimArmor() const { return victim->Stats().GetValue(Armor, -1); }
    float ThiefArmor() const { return thief->Stats().GetValue(Armor, -1); }
    void Hit(int times = 1) {
        for (int i = 0; i < times; ++i) effect->Apply(*thief, *victim);
    }
    int VictimId() const { return victim->gameObject().GetInstanceID(); }
    // The cast cuts off fractions, so pass multiples of a quarter second; 0.3 s would step a
    // single frame.
    static void Seconds(float s) { Host::Engine::StepFrames(static_cast<int>(s / kFrame), kFrame); }

    Actor* thief = nullptr;
    Actor* victim = nullptr;
    StealthAttributeEffect* effect = nullptr;
};

TEST_F(StealthAttributeEffectTest, StacksUpToTheMaximumAndHandsBackAfterTheDuration) {
    // Three hits leave one modifier of -0.3, not three of -0.1: 50 × 0.7 = 35, and the missing 15
    // go to the thief.
    Hit(3);
    const auto mods = victim->Stats().GetModifiers(Armor);
    ASSERT_EQ(mods.size(), 1u);
    EXPECT_EQ(mods[0]->Type(), StatModType::PercentAdd);
    EXPECT_FLOAT_EQ(mods[0]->Value(), -0.3f);
    EXPECT_FLOAT_EQ(VictimArmor(), 35);
    EXPECT_FLOAT_EQ(ThiefArmor(), 15);
    EXPECT_FLOAT_EQ(effect->TotalGain(), 15);
    Hit();  // at the maximum: nothing, not even the timer
    EXPECT_FLOAT_EQ(ThiefArmor(), 15);
    EXPECT_EQ(effect->GetStealInstance(VictimId())->StackCount, 3);

    Seconds(1.75f);
    EXPECT_FLOAT_EQ(ThiefArmor(), 15);
    // 2.25 s in all, one frame past the duration.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(VictimArmor(), 50);
    EXPECT_FLOAT_EQ(ThiefArmor(), 0);
    EXPECT_EQ(effect->GetStealInstance(VictimId()), nullptr);
}

TEST_F(StealthAttributeEffectTest, TheCapLimitsTheGainButNotTheLoss) {
    // Three stacks take 15 from the victim, of which the thief keeps 10.
    effect->_totalGainCap = 10;
    Hit(3);
    EXPECT_FLOAT_EQ(ThiefArmor(), 10);
    EXPECT_FLOAT_EQ(VictimArmor(), 35);
}

TEST_F(StealthAttributeEffectTest, ARefreshAtTheMaximumOnlyRestartsTheTimer) {
    effect->_maxStack = 1;
    effect->_refreshDuration = true;
    Hit();
    Seconds(1.5f);
    Hit();
    EXPECT_FLOAT_EQ(ThiefArmor(), 5);  // the steal did not grow
    // The refresh came at 1.5 s, so the hold now lasts until 3.5 s; without it the steal would
    // have ended at 2 s.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(ThiefArmor(), 5);  // three seconds after the first hit, still held
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(ThiefArmor(), 0);
}

TEST_F(StealthAttributeEffectTest, DeathsHandTheStealBack) {
    effect->_returnStatDelay = 2;
    Hit(2);
    // The death is announced by hand under the victim's id. Two stacks, 50 × 0.8 = 40, stay in
    // force until the delay has passed.
    Tallowpine::EventSystem::Messenger::Broadcast("hzero", VictimId());
    Seconds(1.75f);
    EXPECT_FLOAT_EQ(VictimArmor(), 40);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(VictimArmor(), 50);
    EXPECT_FLOAT_EQ(ThiefArmor(), 0);

    Hit();  // the thief's own death returns everything at once
    Tallowpine::EventSystem::Messenger::Broadcast("hzero", thief->gameObject().GetInstanceID());
    EXPECT_FLOAT_EQ(VictimArmor(), 50);
    EXPECT_FLOAT_EQ(ThiefArmor(), 0);
    EXPECT_EQ(effect->GetStealInstance(VictimId()), nullptr);
}

TEST_F(StealthAttributeEffectTest, AfterADisableTheKeptInstanceStacksWithoutTouchingStats) {
    Hit();
    // Disabling returns the stats at once but keeps the instance, which is why the next hit counts
    // as stack 2.
    effect->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(VictimArmor(), 50);
    EXPECT_FLOAT_EQ(ThiefArmor(), 0);
    effect->gameObject().SetActive(true);
    Hit();
    EXPECT_EQ(effect->GetStealInstance(VictimId())->StackCount, 2);
    EXPECT_FLOAT_EQ(VictimArmor(), 50);
    EXPECT_FLOAT_EQ(ThiefArmor(), 0);
    // The kept instance still runs out by time, even though it no longer holds any stats.
    Seconds(2.25f);
    EXPECT_EQ(effect->GetStealInstance(VictimId()), nullptr);
}

}  // namespace
