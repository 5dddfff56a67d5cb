// The Fighter's strikes on its own skeleton: which kick and punch carry the status effect, how far
// each punch and the wave reach, and where the slam hits and ends.

#include <gtest/gtest.h>

#include <vector>

#include "framework/events/Subscription.h"
#include "game/battle/combat/effects/DamageEffects.h"
#include "game/battle/moves/FighterStrikes.h"
#include "tests/game/battle/moves/NamedMoveKit.h"

namespace {

using namespace HeroStateKit;
using nlohmann::json;

constexpr float kFighterStep = 60.f / 75.f;  // the "skill-k" animations' forward step, which the slam takes

class FighterStrikesTest : public NamedMoveTest {
protected:
    // A StatusDamageEffect under the hero named "Effect", whose short status shows every strike.
    void AddMarkingEffect(const Hero& hero) {
        RegisterStatus("test/Mark", 0.03f);
        auto& holder = Host::GameObject::Create("Effect", &hero->transform());
        holder.AddComponent<Framework::Damage::StatusDamageEffect>()._statusPrefab = Host::TemplateRegistry::Get("test/Mark");
    }
    // The strike counts at which any dummy took the effect's status.
    template <class Move> Tallowpine::EventSystem::Subscription RecordMarks(Move& move, std::vector<int>& marks) {
        return Tallowpine::EventSystem::Subscription(
            "ast", Framework::Status::AddStatusCallback::Lambda(this, 0, [&move, &marks](Actor*, Actor*, Framework::Status::BaseStatus*) {
                marks.push_back(move.AttackEventCount());
            }));
    }
    static Actor& Thin(float x, float y) { return Dummy(x, y, {0.1f, 0.1f}); }
};

TEST_F(FighterStrikesTest, OnlyTheFourthKickRollsTheEffect) {
    Hero hero = MakeAttacker(Weapons::Fighter);
    AddMarkingEffect(hero);
    auto& kick = AddAttack<IFirstSkill, FuryKick>(
        hero, {{"_animation", "skill-2"}, {"offsetX", 1}, {"radius", 1.5}, {"_statusDamageEffect", "Effect"}});
    Actor& target = Dummy(1.5f);
    std::vector<int> marks;
    auto sub = RecordMarks(kick, marks);
    ToIdle(hero);
    Cast(hero);
    ASSERT_TRUE(RunOut(hero));
    EXPECT_EQ(kick.AttackEventCount(), 4);
    EXPECT_EQ(marks, std::vector<int>{4});
    EXPECT_TRUE(WasHit(target));
}

TEST_F(FighterStrikesTest, EachPunchReachesItsOwnRangeAndOnlyTheLastCarriesTheEffect) {
    Hero hero = MakeAttacker(Weapons::Fighter);
    AddMarkingEffect(hero);
    auto& fist = AddAttack<IFirstSkill, FistOfFury>(
        hero, {{"_animation", "skill-3"}, {"_statusDamageEffect", "Effect"},
               {"attacks", json::array({{{"_range", 1}}, {{"_range", 2}}, {{"_range", 3}}})}});
    ToIdle(hero);
    const Host::Vector3 c = hero->CenterPosition();
    const float x = c.x;  // the punches ignore the animation's "move"
    std::vector<Actor*> row;  // just inside each reach, then just past the last
    for (const float ahead : {0.9f, 1.9f, 2.9f, 3.1f}) row.push_back(&Dummy(x + ahead, c.y, {0.1f, 1.f}));
    std::vector<int> marks;
    auto sub = RecordMarks(fist, marks);
    Cast(hero);
    ASSERT_TRUE(StepUntil([&] { return WasHit(*row[0]); }, 60));
    EXPECT_FALSE(WasHit(*row[1])) << "the first punch reaches 1";
    ASSERT_TRUE(StepUntil([&] { return WasHit(*row[1]); }, 60));
    EXPECT_FALSE(WasHit(*row[2])) << "the second reaches 2";
    ASSERT_TRUE(RunOut(hero));
    EXPECT_TRUE(WasHit(*row[2]));
    EXPECT_FALSE(WasHit(*row[3]));
    EXPECT_EQ(marks, std::vector<int>(3, 3)) << "the third punch marks the three it reaches";
}

TEST_F(FighterStrikesTest, TheSlamHitsAroundPointTwoBelowTheCentreAndEndsStandingWithTheStickHeld) {
    Hero hero = MakeAttacker(Weapons::Fighter);
    hero->SetHeight(2.f);  // the centre at (0, 1)
    AddAttack<IFirstSkill, FighterSlam>(hero, {{"_animation", "skill-1"}, {"_range", 2}});
    ToIdle(hero);
    ASSERT_FLOAT_EQ(hero->CenterPosition().y, 1.f);
    Actor& below = Thin(kFighterStep, 0.8f - 2.f + 0.03f);   // 1.92 from (x, 0.8), 2.12 from the centre
    Actor& above = Thin(kFighterStep, 0.8f + 2.f + 0.15f);  // 2.1 from (x, 0.8), 1.9 from the centre
    Cast(hero);
    Stick(1.f);
    ASSERT_TRUE(RunOut(hero));
    EXPECT_TRUE(hero.In<IdleState>()) << "not the sheathing run-out, though the stick is held";
    EXPECT_TRUE(WasHit(below));
    EXPECT_FALSE(WasHit(above));
    ReleaseStick();
}

TEST_F(FighterStrikesTest, TheWaveStartsAUnitAheadAndReachesFour) {
    Hero hero = MakeAttacker(Weapons::Fighter);
    AddAttack<IFirstSkill, FighterAirWavePunch>(hero, {{"_animation", "skill-4"}, {"attackRange", {1, 4}}});
    ToIdle(hero);
    const Host::Vector3 c = hero->CenterPosition();
    const float x = c.x;  // the wave punch ignores the animation's "move"
    Actor& close = Dummy(x + 0.5f, c.y, {0.1f, 1.f});
    Actor& middle = Dummy(x + 2.f, c.y, {0.1f, 1.f});
    Actor& far = Dummy(x + 4.2f, c.y, {0.1f, 1.f});
    Cast(hero);
    ASSERT_TRUE(RunOut(hero));
    EXPECT_FALSE(WasHit(close));
    EXPECT_TRUE(WasHit(middle));
    EXPECT_FALSE(WasHit(far));
}

}  // namespace
