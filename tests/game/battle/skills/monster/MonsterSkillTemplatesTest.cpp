// The built-in monster skills load with their statuses found and work on a monster.

#include <gtest/gtest.h>

#include "game/battle/skills/monster/HitSkills.h"
#include "game/battle/skills/monster/StatusSkills.h"
#include "host/core/Objects.h"
#include "tests/game/battle/skills/monster/MonsterSkillKit.h"

namespace {

using namespace MonsterSkillKit;
using namespace Framework::Skills;

class MonsterSkillTemplatesTest : public MonsterSkillTest {
protected:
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
};

TEST_F(MonsterSkillTemplatesTest, TheWarCryHastensAlliesInReachAndTheAuraAndThornsCarryTheirValues) {
    Monster caster = Member(MonsterTeamId, {}, "Caster");
    Monster ally = Member(MonsterTeamId, {2.f, 0.f, 0.f}, "Ally");
    auto& cry = Learn<Buff>(caster, "skills/WarCryBuff");
    ASSERT_NE(cry.GetStatus(0), nullptr);
    EXPECT_EQ(cry.GetStatus(1), nullptr);
    cry.Cast();
    Frames(40);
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

}  // namespace
