// The built-in monsters whose skills react to the battle build cleanly from data, and two of them
// play out: the chief's slam turns enraged at half health, the counter goblin strikes back.

#include <gtest/gtest.h>

#include "game/battle/skills/VariationSkillEngine.h"
#include "game/battle/skills/addons/ActorReactionAddons.h"
#include "game/battle/skills/addons/SkillTriggerAddons.h"
#include "host/core/Objects.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/skills/addons/AddonTestKit.h"

namespace {

using namespace AddonTestKit;
using namespace Framework::Skills;

class AddonTemplatesTest : public AddonTest {
protected:
    static Actor& Spawn(const char* key) {
        const Host::Handle<Host::GameObject> asset = Host::TemplateRegistry::Get(key);
        EXPECT_TRUE(asset) << key;
        Host::GameObject& go = Host::Instantiate(*asset);
        Actor& actor = *go.GetComponent<Actor>();
        actor.Stats().AddStat(Framework::Attributes::StatKeys::Hp, 100.f, 0.f, 1e9f);
        actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
        return actor;
    }
};

TEST_F(AddonTemplatesTest, EveryReactingMonsterBuildsWithoutAComplaint) {
    Host::LogCapture log;
    for (const char* key : {"monsters/RoaringGoblin", "monsters/CounterGoblin", "monsters/FrenzyGoblin",
                            "monsters/BomberGoblin", "monsters/ArmoredGoblin", "monsters/GoblinChief",
                            "effects/GoblinBomb"})
        EXPECT_TRUE(Host::TemplateRegistry::Get(key)) << key;
    EXPECT_TRUE(log.texts(Host::LogLevel::Error).empty());
    EXPECT_TRUE(log.texts(Host::LogLevel::Warning).empty());
}

TEST_F(AddonTemplatesTest, TheChiefEnragesItsSlamAtHalfHealth) {
    Actor& chief = Spawn("monsters/GoblinChief");
    ISkillEngine& engine = chief.SkillEngine();
    ASSERT_NE(dynamic_cast<VariationSkillEngine*>(&engine), nullptr);
    BaseSkill* calm = engine.GetSkillById(0);
    ASSERT_NE(calm, nullptr);
    EXPECT_EQ(calm->gameObject().name(), "Slam");
    Frames(3);
    EXPECT_EQ(engine.GetSkillById(0), calm);
    chief.Health().SetCurrentHealth(chief.Health().MaxHealth() * 0.45f);
    Frames(3);
    ASSERT_NE(engine.GetSkillById(0), nullptr);
    EXPECT_EQ(engine.GetSkillById(0)->gameObject().name(), "EnragedSlam");
}

TEST_F(AddonTemplatesTest, TheCounterGoblinAsksForItsCounterOnTheThirdHit) {
    Actor& goblin = Spawn("monsters/CounterGoblin");
    Caster hero = MakeCaster({{0}}, [](Host::GameObject&) {}, {3.f, 0.f, 0.f}, "Hero");
    Frames(1);
    BaseSkill* counter = goblin.SkillEngine().GetSkillById(0);
    ASSERT_NE(counter, nullptr);
    int asked = 0;
    Tallowpine::EventSystem::Subscription recast(Framework::Skills::Events::Recast, RecastCallback::Lambda(&asked, 1, [&](int, BaseSkill* s) {
                                                     if (s == counter) ++asked;
                                                 }));
    SendHitTag(&*hero, &goblin, 0);
    SendHitTag(&*hero, &goblin, 0);
    EXPECT_EQ(asked, 0);
    SendHitTag(&*hero, &goblin, 0);
    EXPECT_EQ(asked, 1);
}

}  // namespace
