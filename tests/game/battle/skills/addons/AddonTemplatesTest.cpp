// The built-in monsters whose skills react to the battle build cleanly from data, and three of them
// play out: the chief's slam turns enraged at half health, the counter goblin strikes back, the
// bruiser's every fourth swing is a heavy blow wired in its template.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/battle/skills/VariationSkillEngine.h"
#include "game/battle/skills/addons/ActorReactionAddons.h"
#include "game/battle/skills/addons/SkillTriggerAddons.h"
#include "host/core/Objects.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/skills/addons/AddonTestKit.h"

namespace {

using namespace AddonTestKit;
using namespace Framework::Skills;

// Loads the game's own monster templates, spawns them as live actors and watches their skill slots
// while frames, hits and health changes go by. Tests mostly look skills up by id and compare
// pointers or object names, because these add-ons can change which skill answers to an id. The
// last test goes the other way: it writes a damaged copy of a template to a temporary folder and
// expects the registry to refuse it, then restores the registry's global state.
class AddonTemplatesTest : public AddonTest {
protected:
    // Instantiates the template and gives it 100 health before InitializeActor, the same order
    // MakeCaster uses: components and stats first, the actor started last.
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
    // The capture has to exist before the first Get, since building a template is what would log.
    // Warnings count as well as errors, so a template that loads but complains still fails.
    Host::LogCapture log;
    for (const char* key : {"monsters/RoaringGoblin", "monsters/CounterGoblin", "monsters/FrenzyGoblin",
                            "monsters/BomberGoblin", "monsters/ArmoredGoblin", "monsters/GoblinChief", "monsters/BruiserGoblin",
                            "effects/GoblinBomb"})
        EXPECT_TRUE(Host::TemplateRegistry::Get(key)) << key;
    EXPECT_TRUE(log.texts(Host::LogLevel::Error).empty());
    EXPECT_TRUE(log.texts(Host::LogLevel::Warning).empty());
}

TEST_F(AddonTemplatesTest, TheChiefEnragesItsSlamAtHalfHealth) {
    Actor& chief = Spawn("monsters/GoblinChief");
    ISkillEngine& engine = chief.SkillEngine();
    // The slot can only change hands with this kind of engine, so the test stops here if the
    // template built another one.
    ASSERT_NE(dynamic_cast<VariationSkillEngine*>(&engine), nullptr);
    BaseSkill* calm = engine.GetSkillById(0);
    ASSERT_NE(calm, nullptr);
    EXPECT_EQ(calm->gameObject().name(), "Slam");
    Frames(3);
    EXPECT_EQ(engine.GetSkillById(0), calm);
    // 0.45 puts health clearly under one half. The same id 0 that gave "Slam" at full health must
    // then give the enraged skill after a few frames.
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
    // Counts only requests that name the counter skill itself. What is checked is the request to
    // cast, not that a cast follows.
    Tallowpine::EventSystem::Subscription recast(Framework::Skills::Events::Recast, RecastCallback::Lambda(&asked, 1, [&](int, BaseSkill* s) {
                                                     if (s == counter) ++asked;
                                                 }));
    SendHitTag(&*hero, &goblin, 0);
    SendHitTag(&*hero, &goblin, 0);
    EXPECT_EQ(asked, 0);
    SendHitTag(&*hero, &goblin, 0);
    EXPECT_EQ(asked, 1);
}

TEST_F(AddonTemplatesTest, TheBruisersHeavyBlowTakesTheFourthSwingAndItsTemplateWiresTheRest) {
    Actor& goblin = Spawn("monsters/BruiserGoblin");
    namespace Keys = Framework::Attributes::StatKeys;
    // Spawn adds only health, so the slow needs a speed to act on. With a base of 2, the braced
    // value of 1 is half, and a return to 2 means the slow is gone.
    goblin.Stats().AddStat(Keys::MoveSpeed, 2.f, 0.f, 100.f);
    Frames(1);
    ISkillEngine& engine = goblin.SkillEngine();
    BaseSkill* attack = engine.GetSkillById(-1);
    BaseSkill* heavy = engine.GetSkillById(5);
    ASSERT_NE(attack, nullptr);
    ASSERT_NE(heavy, nullptr);
    ASSERT_EQ(heavy->gameObject().name(), "HeavyBlow");
    // Brings the goblin to its heavy blow: three casts of id -1, after which that id answers with
    // the heavy skill, then a fourth cast that runs it. Interrupting in between ends the swing
    // still under way without taking back the lent slot, as the next check confirms.
    const auto lend = [&] {
        for (int i = 0; i < 3; ++i) engine.ForceCastSkillById(-1);  // the third lends the slot
        engine.InterrupAllSkills();
        EXPECT_EQ(engine.GetSkillById(-1), heavy);
        engine.ForceCastSkillById(-1);  // the fourth swing
        Frames(1);
        EXPECT_TRUE(heavy->IsExecuting());
    };
    const auto speed = [&] { return goblin.Stats().GetValue(Keys::MoveSpeed, 0.f); };

    // Braced, it is slowed; its chain's own event lets go of the slow; its exit gives the slot back.
    lend();
    EXPECT_FLOAT_EQ(speed(), 1.f);
    // Waits for the event instead of a fixed time; the cap of 120 frames keeps a slow that is
    // never lifted from hanging the test.
    for (int i = 0; i < 120 && speed() < 2.f; ++i) Frames(1);
    EXPECT_FLOAT_EQ(speed(), 2.f);
    EXPECT_TRUE(heavy->IsExecuting()) << "let go before the strike";
    for (int i = 0; i < 240 && heavy->IsExecuting(); ++i) Frames(1);
    EXPECT_FALSE(heavy->IsExecuting());
    EXPECT_EQ(engine.GetSkillById(-1), attack);
    EXPECT_EQ(engine.GetSkillById(5), heavy);

    // Stopped while braced: its interrupt lets go of the slow, and its two exits give the slot
    // back once.
    heavy->ResetCooldown();
    lend();
    EXPECT_FLOAT_EQ(speed(), 1.f);
    // No frame is stepped after Stop, so lifting the slow and returning the slot must both happen
    // within the call. Checking ids -1 and 5 together shows that each skill ended up in its own
    // slot.
    heavy->Stop();
    EXPECT_FLOAT_EQ(speed(), 2.f);
    EXPECT_EQ(engine.GetSkillById(-1), attack);
    EXPECT_EQ(engine.GetSkillById(5), heavy);
}

TEST_F(AddonTemplatesTest, ABadCallInAMonsterTemplateRefusesItAtLoad) {
    const auto folder = std::filesystem::temp_directory_path() / "bruiser-refused";
    std::filesystem::create_directories(folder / "monsters");
    std::ifstream in(std::string(RPG_SOURCE_DIR) + "/data/templates/monsters/BruiserGoblin.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The quotes are part of the search text, so only the complete JSON string matches and not a
    // longer name containing it. Just the first occurrence is replaced.
    const std::string good = "\"ReswapSkill\"";
    ASSERT_NE(text.find(good), std::string::npos);
    text.replace(text.find(good), good.size(), "\"Reswap\"");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the registry reads it.
    std::ofstream(folder / "monsters" / "BadBruiser.json") << text;
    // The folder setting is shared by the whole registry, so Reset below is needed to keep later
    // tests from looking in the temporary folder.
    Host::TemplateRegistry::SetFolder(folder);
    Host::LogCapture log;
    // One unknown method name is enough to lose the whole template: Get returns an empty handle,
    // and the log names the template, the field, the call's position and the missing method.
    EXPECT_FALSE(Host::TemplateRegistry::Get("monsters/BadBruiser"));
    EXPECT_TRUE(log.ContainsSubstring("Template monsters/BadBruiser: refused: MultiTaskSkill._onExit: call 1 "
                                      "(\"HeavyBlow\" CastOnCountingAttack.Reswap): CastOnCountingAttack has no "
                                      "callable method \"Reswap\""));
    Host::TemplateRegistry::Reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
