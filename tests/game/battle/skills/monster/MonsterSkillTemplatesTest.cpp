// The built-in monster skills load with their statuses found and work on a monster.

#include <gtest/gtest.h>

#include "game/battle/skills/monster/FaceAndChanceSkills.h"
#include "game/battle/skills/monster/HitSkills.h"
#include "game/battle/skills/monster/LassoSkill.h"
#include "game/battle/skills/monster/StatusSkills.h"
#include "game/battle/skills/monster/TargetingSkills.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "host/core/Objects.h"
#include "host/effects/LineRenderer.h"
#include "host/ui/Text.h"
#include "tests/game/battle/skills/monster/MonsterSkillKit.h"

namespace {

using namespace MonsterSkillKit;
using namespace Framework::Skills;

// Loads skills and whole monsters from the registered templates, so what is checked is the
// templates' own values and wiring and not fields set by a test. Learn clones a skill onto a kit
// monster, while Spawn clones a complete monster whose skills are then fetched by id. Both start
// the actor's life in its team and run a frame before returning, after which the tests cast, or
// wait for the monster to cast, and step frames.
class MonsterSkillTemplatesTest : public MonsterSkillTest {
protected:
    // The copy is parented to the monster and given its id before the monster's life restarts,
    // since that restart and the frame after it are what bring the new skill into use. A missing
    // template or component is reported with its key.
    template <class T>
    T& Learn(Monster& m, const char* key) {
        const Host::Handle<Host::GameObject> skill = Host::TemplateRegistry::Get(key);
        EXPECT_TRUE(skill) << key;
        T* component = Host::Instantiate(*skill, m->transform()).GetComponent<T>();
        EXPECT_NE(component, nullptr) << key;
        component->SetId(3);
        m.skills->StagehostDisable();
        m->InitializeActor(teams->GetTeamModel(MonsterTeamId));
        Frames(1);
        return *component;
    }
    // A built-in monster at `x` on the monster team, with 100 health and 10 damage.
    Actor& Spawn(const char* key, float x) {
        // The stats and the bounds are set before InitializeActor, so the monster starts its life
        // with them, and its health floors and damage can be read against 100 and 10.
        const Host::Handle<Host::GameObject> prefab = Host::TemplateRegistry::Get(key);
        EXPECT_TRUE(prefab) << key;
        auto* m = Host::Instantiate(*prefab, {x, 0.f, 0.f}, Host::Rotation::identity()).GetComponent<Framework::AI::NpcActor>();
        EXPECT_NE(m, nullptr) << key;
        m->MovementEngine().MovementBound().Set(-20.f, 20.f, 0.f, 0.f);
        m->Stats().AddStat(Framework::Attributes::StatKeys::Hp, 100.f, 0.f, 1e9f);
        m->Stats().AddStat(Framework::Attributes::StatKeys::Damage, 10.f, 0.f, 1e9f);
        teams->AddActor(MonsterTeamId, *m);
        m->InitializeActor(teams->GetTeamModel(MonsterTeamId));
        Frames(1);
        return *m;
    }
    // A hero stand-in on the player team's layer.
    Monster Hero(float x) {
        // The layer is set on top of the team, as in the spawn test, so that an enemy search by
        // layer can find the hero too.
        Monster hero = Member(PlayerTeamId, {x, 0.f, 0.f}, "Hero");
        hero->gameObject().SetLayer(8);
        return hero;
    }
};

TEST_F(MonsterSkillTemplatesTest, TheWarCryHastensAlliesInReachAndTheAuraAndThornsCarryTheirValues) {
    Monster caster = Member(MonsterTeamId, {}, "Caster");
    Monster ally = Member(MonsterTeamId, {2.f, 0.f, 0.f}, "Ally");
    auto& cry = Learn<Buff>(caster, "skills/WarCryBuff");
    // The cry carries exactly one status: the first place is filled and the second is empty.
    ASSERT_NE(cry.GetStatus(0), nullptr);
    EXPECT_EQ(cry.GetStatus(1), nullptr);
    cry.Cast();
    Frames(40);
    // Asked with the caster as source, so a status the ally got from anyone else would not count.
    EXPECT_TRUE(ally->StatusEngine().HasStatus(caster.actor));
    auto& aura = Learn<Aura>(caster, "skills/GuardAura");
    EXPECT_TRUE(aura.IsPassive());
    aura.Cast();
    EXPECT_TRUE(aura.IsExecuting());
    EXPECT_EQ(aura.Radius(), 3.f);
    EXPECT_EQ(aura.AllyStatuses().size(), 1u);
    auto& thorns = Learn<ReflectDamage>(caster, "skills/ThornsReflect");
    EXPECT_FLOAT_EQ(thorns.ReflectPercentage(), 0.33f);
}

TEST_F(MonsterSkillTemplatesTest, TheTwoFacedChiefSwapsItsSlamsAtSixtyAndThirtyPercentAndIsHeldAtEachFloorUntilThen) {
    Actor& chief = Spawn("monsters/TwoFacedChief", 0.f);
    Hero(15.f);
    BaseSkill* slam = chief.SkillEngine().GetSkillById(0);
    BaseSkill* wide = chief.SkillEngine().GetSkillById(1);
    // The cast is unchecked and relies on the template keeping its face swap at id 2, after the
    // two slams at 0 and 1.
    auto* swap = static_cast<FaceSwap*>(chief.SkillEngine().GetSkillById(2));
    ASSERT_TRUE(slam && wide && swap);
    EXPECT_FALSE(slam->Ignore());
    EXPECT_TRUE(wide->Ignore());
    const auto hit = [&] { chief.Health().Damage(1000.f, Framework::Damage::DamageType::PHYSICAL); };
    struct Face {
        float floor;
        bool slamIgnored;
        const char* set;
    };
    // From 100 the first hit stops at 60 and the swap opens the way to 30, where the second hit
    // stops. After the second swap the first face is back.
    for (const Face& f : {Face{60.f, true, "angry"}, Face{30.f, false, "default"}}) {
        // The hit exceeds the whole health, so it is the floor that holds the chief and not the
        // size of the damage.
        hit();
        EXPECT_FLOAT_EQ(chief.Health().CurrentHealth(), f.floor);
        ASSERT_TRUE(FramesUntil([&] { return swap->IsExecuting(); }, 90)) << f.floor;  // the health add-on, once the cooldown allows
        ASSERT_TRUE(FramesUntil([&] { return !swap->IsExecuting(); }, 120)) << f.floor;
        EXPECT_EQ(slam->Ignore(), f.slamIgnored) << f.floor;
        EXPECT_EQ(wide->Ignore(), !f.slamIgnored) << f.floor;
        EXPECT_EQ(swap->CurrentSet(), f.set);
    }
    hit();
    EXPECT_FLOAT_EQ(chief.Health().CurrentHealth(), 0.f);  // no floor after the last face
}

TEST_F(MonsterSkillTemplatesTest, TheLassoGoblinCatchesAHeroStandingStillAndDragsItWithinItsReach) {
    Actor& goblin = Spawn("monsters/LassoGoblin", 0.f);
    Monster hero = Hero(4.f);
    auto* lasso = static_cast<LassoSkill*>(goblin.SkillEngine().GetSkillById(0));
    ASSERT_NE(lasso, nullptr);
    // Inactive children are included in the search, so the rope is found whether or not its object
    // is switched on.
    auto* rope = goblin.gameObject().GetComponentInChildren<Host::Effects::LineRenderer>(true);
    ASSERT_NE(rope, nullptr);
    EXPECT_FALSE(rope->enabled());  // no rope before the first throw
    goblin.TargetFinder().SetCurrentTargetEnemy(hero.actor);
    lasso->Cast();
    ASSERT_TRUE(FramesUntil([&] { return lasso->IsThrowing(); }, 60));
    EXPECT_TRUE(rope->enabled());
    ASSERT_TRUE(FramesUntil([&] { return !lasso->IsThrowing(); }, 60));
    ASSERT_TRUE(lasso->Caught());
    // The template's own bonus adds 5 to the base of 10 for as long as the hero is held, and the
    // last line sees it removed.
    EXPECT_FLOAT_EQ(goblin.Stats().GetValue(Framework::Attributes::StatKeys::Damage, 0.f), 15.f);
    // Two frames are enough for the drag to act: the hero stood 4 away and must now be within 2.5,
    // with a little slack for rounding.
    Frames(2);
    EXPECT_LE((hero->transform().position() - goblin.transform().position()).magnitude(), 2.5f + 1e-4f);
    ASSERT_TRUE(FramesUntil([&] { return !lasso->IsExecuting(); }, 240));
    EXPECT_FLOAT_EQ(goblin.Stats().GetValue(Framework::Attributes::StatKeys::Damage, 0.f), 10.f);
}

TEST_F(MonsterSkillTemplatesTest, TheTickingGoblinCountsThreeSecondsOverItsHeadThenBlowsUpBesideTheHero) {
    Actor& goblin = Spawn("monsters/TickingGoblin", 0.f);
    Monster hero = Hero(1.f);
    auto* bomb = static_cast<CountdownExplode*>(goblin.SkillEngine().GetSkillById(0));
    ASSERT_NE(bomb, nullptr);
    // The label is hidden outside the countdown, so the search has to include inactive objects.
    auto* label = goblin.gameObject().GetComponentInChildren<Host::UI::Text>(true);
    ASSERT_NE(label, nullptr);
    bomb->Cast();
    EXPECT_TRUE(label->gameObject().activeSelf());
    // The first number is shown by the cast itself, before any frame has passed.
    EXPECT_EQ(label->text(), "3");
    // Three seconds are 180 frames, and the limit of 200 leaves a few for the end of the skill.
    ASSERT_TRUE(FramesUntil([&] { return !bomb->IsExecuting(); }, 200));
    EXPECT_FALSE(label->gameObject().activeSelf());
    // The goblin dies in its own blast, while the hero one unit away only has to lose some health.
    EXPECT_EQ(goblin.Health().CurrentHealth(), 0.f);
    EXPECT_LT(hero.health->CurrentHealth(), 100.f);
}

}  // namespace
