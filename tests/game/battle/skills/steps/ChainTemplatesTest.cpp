// The built-in chains run as a monster casts them: the chaser closes in, strikes on "attack",
// reports its hit with its skill id and ends; the other chains build on a monster and fire.

#include <gtest/gtest.h>

#include "framework/pooling/PoolManager.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/MultiTaskSkill.h"
#include "host/core/Objects.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/skills/steps/StepTestKit.h"

namespace {

using namespace StepTestKit;

class ChainTemplatesTest : public StepTest {
protected:
    // The goblin with the template's chain as its skill 0, in place of the kit's.
    Monster Goblin(const char* chainKey) {
        Monster m = MakeMonster({}, "Goblin");
        m->SetEnemyLayerMask(Host::Physics::LayerBit(kEnemyLayer));
        m->Stats().AddStat(Framework::Attributes::StatKeys::Damage, 10.f, 0.f, 1e9f);
        Host::Destroy(m.Skill(0)->gameObject());
        const Host::Handle<Host::GameObject> chain = Host::TemplateRegistry::Get(chainKey);
        EXPECT_TRUE(chain) << chainKey;
        Host::GameObject& skill = Host::Instantiate(*chain, m->transform());
        skill.GetComponent<Framework::Skills::BaseSkill>()->SetId(0);
        Host::Engine::Step(kStepFrame);  // the old skill 0 goes
        m.skills->Initialize(*m.actor);
        return m;
    }
    Framework::Skills::MultiTaskSkill& Chain(Monster& m) { return *static_cast<Framework::Skills::MultiTaskSkill*>(m.Skill(0)); }
};

TEST_F(ChainTemplatesTest, TheChaserClosesToRangeStrikesOnAttackReportsItsSkillAndEnds) {
    Monster goblin = Goblin("skills/MeleeChaser");
    Actor& hero = Enemy(3.f, 0.f);
    Foe(hero);
    Aim(goblin, hero);
    std::vector<int> tags;
    float xAtHit = 0.f;
    Tallowpine::EventSystem::Subscription tag("hittag", Framework::Skills::HitTagCallback::Lambda(this, 0, [&](Actor* a, Actor* d, int id) {
        if (a == goblin.actor && d == &hero) tags.push_back(id);
        xAtHit = goblin.X();
    }));
    ASSERT_TRUE(goblin.skills->CastSkillById(0));
    int frames = 0;
    while (frames < 400 && (frames == 0 || Chain(goblin).IsExecuting())) {
        Host::Engine::Step(kStepFrame);
        ++frames;
    }
    EXPECT_FALSE(Chain(goblin).IsExecuting());
    EXPECT_EQ(tags, (std::vector<int>{0}));
    // Stopped within the chase's range of 1, then the blow's own step forward.
    EXPECT_GE(xAtHit, 1.95f);
    EXPECT_LE(xAtHit, 2.5f);
    EXPECT_LT(hero.Health().CurrentHealth(), 1000.f);
    EXPECT_LT(frames, 400);
}

TEST_F(ChainTemplatesTest, TheShooterSendsABoltToEachAimPoint) {
    Monster goblin = Goblin("skills/Shooter");
    Actor& hero = Enemy(5.f, 0.f);
    Foe(hero);
    Aim(goblin, hero);
    int bolts = 0;
    Host::EventSubscription spawns = Tallowpine::Pooling::PoolManager::OnSpawnEvent.Subscribe([&](Host::GameObject& go) {
        if (go.GetComponent<Tallowpine::Bullet2D::Bullet2D>()) ++bolts;
    });
    ASSERT_TRUE(goblin.skills->CastSkillById(0));
    for (int i = 0; i < 128 && (i == 0 || Chain(goblin).IsExecuting()); ++i) Host::Engine::Step(kStepFrame);
    EXPECT_EQ(bolts, 3);
    EXPECT_FALSE(Chain(goblin).IsExecuting());
}

}  // namespace
