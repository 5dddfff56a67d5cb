// The slam and leap moves on the great-sword hero: where each hits, what it guards, and what is
// undone however it ends.

#include <gtest/gtest.h>

#include "game/battle/moves/SlamMoves.h"
#include "tests/game/battle/moves/NamedMoveKit.h"

namespace {

using namespace HeroStateKit;
using nlohmann::json;
namespace Keys = Framework::Attributes::StatKeys;

// Casts the slam and leap moves on real animations and checks reach, guard, critical bonus,
// healing and sound, both for casts that run out and for casts cut short. Targets are small boxes
// set just inside and just outside an expected edge, so a slight change of a hit area flips a
// result. They are placed from the hero's centre before the cast plus this step of 60 / 75 = 0.8,
// because the blow lands after the hero has moved. Tests that loop over cases reset the engine and
// call SetUp again after every pass.
constexpr float kStep = 60.f / 75.f;  // every "skill-k" animation steps this far forward first

class SlamMovesTest : public NamedMoveTest {};

TEST_F(SlamMovesTest, GroundSlamHitsBelowTheCentreAndCarriesItsBuffAndGuardOnlyWhileItRuns) {
    RegisterStatus("test/Buff");
    Hero hero = MakeAttacker();
    // With a base of 0, the guard's 10 can be read directly while the move runs, and its removal
    // shows as 0.
    SetStat(*hero, Keys::DmgReduction, 0.f);
    AddAttack<IFirstSkill, GroundSlam>(hero, {{"_animation", "skill-1"}, {"_range", 1}, {"_buffStatus", "test/Buff"}});
    ToIdle(hero);
    const Host::Vector3 c = hero->CenterPosition();
    // Small targets just inside the circle around 0.2 below the centre, and just outside it above.
    Actor& below = Dummy(c.x + kStep, c.y - 1.13f, {0.1f, 0.1f});
    // With a radius of 1 and the circle 0.2 below the centre, the area runs from 1.2 below to 0.8
    // above. So 1.13 below is hit and 0.9 above is not; a circle on the centre itself would give
    // the opposite for both.
    Actor& above = Dummy(c.x + kStep, c.y + 0.9f, {0.1f, 0.1f});
    Cast(hero);
    EXPECT_TRUE(hero.statuses->HasStatus<StatusTest::RecordingStatus>()) << "the buff is on from entry";
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::DmgReduction, 0.f), 10.f);
    ASSERT_TRUE(RunOut(hero));
    EXPECT_TRUE(WasHit(below));
    EXPECT_FALSE(WasHit(above));
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::DmgReduction, 0.f), 0.f);
    EXPECT_FALSE(hero.statuses->IsImmune(std::string_view("CrowdControl")));
}

TEST_F(SlamMovesTest, SkySlashReachesHalfAUnitBehindAndItsWidthAheadOnEitherFacing) {
    // Multiplying each offset by the facing mirrors the layout. Facing left, the attack centre is
    // c.x - 0.8, the rear target stands at c.x - 0.4 and the far front one at c.x - 10.7.
    for (const float facing : {1.f, -1.f}) {
        Hero hero = MakeAttacker();
        AddAttack<IFirstSkill, SkySlash>(hero, {{"_animation", "skill-1"}, {"_areaSize", {10, 3}}});
        ToIdle(hero);
        if (facing < 0.f) hero.movement->FlipFacingDirection();
        const Host::Vector3 c = hero->CenterPosition();
        const float x = c.x + facing * kStep;  // the centre at the attack moment
        const float y = c.y + 1.f;
        Actor& rearIn = Dummy(x - facing * 0.4f, y, {0.1f, 0.1f});
        Actor& rearOut = Dummy(x - facing * 0.65f, y, {0.1f, 0.1f});
        // The width of 10 is measured forward from the centre and the rear half unit comes on top:
        // 9.9 ahead is hit and 10.15 is not.
        Actor& frontIn = Dummy(x + facing * 9.9f, y, {0.1f, 0.1f});
        Actor& frontOut = Dummy(x + facing * 10.15f, y, {0.1f, 0.1f});
        // Two units ahead is well inside the width, so only its height keeps this target out.
        Actor& over = Dummy(x + facing * 2.f, c.y + 3.2f, {0.1f, 0.1f});
        Cast(hero);
        ASSERT_TRUE(RunOut(hero));
        EXPECT_TRUE(WasHit(rearIn)) << facing;
        EXPECT_FALSE(WasHit(rearOut)) << facing;
        EXPECT_TRUE(WasHit(frontIn)) << facing;
        EXPECT_FALSE(WasHit(frontOut)) << facing;
        EXPECT_FALSE(WasHit(over)) << facing;
        Host::Engine::Reset();
        // This runs after the last pass as well, so TearDown meets a fixture that has been set up.
        SetUp();
    }
}

// LeapSlam keeps its motion and its critical bonus to itself; GroundSlam's step runs out after it.
TEST_F(SlamMovesTest, AMoveCutShortDropsItsCriticalBonusAndOnlyAKeptMotionStops) {
    struct Case {
        bool leap;
        bool stepRunsOut;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        Hero hero = MakeAttacker();
        SetStat(*hero, Keys::CritChance, 0.2f);
        if (c.leap) AddAttack<IFirstSkill, LeapSlam>(hero, {{"_animation", "skill-1"}});
        else AddAttack<IFirstSkill, GroundSlam>(hero, {{"_animation", "skill-1"}});
        ToIdle(hero);
        const float startX = hero.X();
        Cast(hero);
        Frames(7);  // inside the forward step
        // Read while the move is still current: the leap adds 1 to the base of 0.2, the ground
        // slam adds nothing.
        EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::CritChance, 0.f), c.leap ? 1.2f : 0.2f);
        hero->ChangeState(typeid(IdleState));
        Frames(1);
        ASSERT_TRUE(hero.In<IdleState>());
        EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::CritChance, 0.f), 0.2f) << c.leap;
        const float cutAt = hero.X();
        Frames(30);
        // Confirms that the cut came before the step's end; otherwise the two outcomes below could
        // not be told apart.
        EXPECT_LT(cutAt - startX, kStep);
        if (c.stepRunsOut) {
            EXPECT_NEAR(hero.X() - startX, kStep, 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(hero.X(), cutAt);
        }
        Host::Engine::Reset();
        SetUp();
    }
}

TEST_F(SlamMovesTest, RollingSmashHealsOnTheFirstFiveCriticalHitsOfEachCast) {
    Hero hero = MakeAttacker();
    // Every hit is critical at a chance of 1, so the number of heals depends on the cap and not on
    // luck.
    SetStat(*hero, Keys::CritChance, 1.f);
    auto& smash = AddAttack<IFirstSkill, RollingSmash>(
        hero, {{"_animation", "skill-2"}, {"_radius", 3}, {"_healingPercentagePerCrit", 0.1}, {"_chargeGainPercentage", 1}});
    // Six targets under each of the two blows: twelve critical hits a cast.
    std::vector<Actor*> dummies;
    for (int i = 0; i < 6; ++i) dummies.push_back(&Dummy(-1.f + 0.6f * static_cast<float>(i)));
    ToIdle(hero);
    for (int cast = 0; cast < 2; ++cast) {
        // Starting at 10 leaves room for the heals: 10 + 5 * 10 = 60. On the second cast it also
        // tells a fresh count from a carried one, which would leave the health at 10.
        hero.health->SetCurrentHealth(10.f);
        Cast(hero);
        ASSERT_TRUE(RunOut(hero));
        EXPECT_EQ(smash.HealingCount(), RollingSmash::kMaxHealsPerCast) << cast;
        EXPECT_FLOAT_EQ(hero.health->CurrentHealth(), 60.f) << "five heals of 10, cast " << cast;
        // The next Cast expects a standing hero, so the loop waits for idle and not just for the
        // move to be over.
        ASSERT_TRUE(StepUntil([&] { return hero.In<IdleState>(); }));
    }
}

TEST_F(SlamMovesTest, RollingSmashsLandingBlowSilencesARollStartedByAnEarlierCast) {
    // The sound loops, so it cannot fall silent on its own and only a stop can make the last check
    // pass.
    DefineSounds({"roll"}, true);
    Hero hero = MakeAttacker();
    AddAttack<IFirstSkill, RollingSmash>(hero, {{"_animation", "skill-2"}, {"_attackSound", "roll"}});
    ToIdle(hero);
    Cast(hero);
    hero->ChangeState(typeid(IdleState));  // cut before the landing blow
    Frames(2);
    EXPECT_TRUE(audio->IsGroupPlaying("roll"));
    Cast(hero);
    ASSERT_TRUE(RunOut(hero));
    EXPECT_EQ(Plays("roll"), 2);
    // Two loops were started, one by each cast. Stopping only the second cast's own would leave
    // the first one playing, so the whole group must be silenced.
    EXPECT_FALSE(audio->IsGroupPlaying("roll"));
}

}  // namespace
