// The bot's tree set-up: the behaviour database's indexes, the set-up node choosing the weapon's
// base tree (or the override, or the null tree with its message), the skill references, and the
// built-in trees every AIBehaviorData row names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "game/battle/bots/BotConditions.h"
#include "game/battle/bots/BotControls.h"
#include "game/battle/bots/BotTreeSetup.h"
#include "host/log/Log.h"
#include "tests/game/battle/bots/BotKit.h"

namespace {

using namespace BotKit;
using Framework::BehaviorType;
using Framework::Data::ItemType;
using Framework::Monsters::AIBehaviorDatabase;

// Loads small trees on a bot and checks which root each ends up with, because the set-up and
// skill-reference nodes are replaced by the root of the tree they choose. The fixture supplies a
// database of four greatsword rows and a matching set of preloaded trees, and the tests change the
// weapon, override, target or loadout before loading again. The last test stands apart: it reads
// the real data files and checks their nodes against the task registry.
const char* kMain = R"({"root":{"class":"SetupSharedVariablesDecorator","fields":{"my_actor":{"var":"Actor"},
    "m_InputHandler":{"var":"Input"},"target_actor":{"var":"Target"}}}})";

class BotTreeSetupTest : public BotTest {
protected:
    void SetUp() override {
        BotTest::SetUp();
        // The None row supplies the null path, which is the fallback whenever a lookup finds
        // nothing. The paths here must match the names preloaded below.
        database = AIBehaviorDatabase({
            Row("-1", ItemType::GreatSword, BehaviorType::None, 0, "AI/Empty"),
            Row("gs", ItemType::GreatSword, BehaviorType::BaseBehavior, 0, "GS/Base"),
            Row("gs2", ItemType::GreatSword, BehaviorType::Skill, 2, "GS/Skill2", "GS/Dodge2"),
            Row("gs5", ItemType::GreatSword, BehaviorType::Ultimate, 5, "GS/Ult"),
        });
        // The root class is what tells a test which tree was chosen. StopMoving stands for both
        // GS/Skill2 and Ally, so a test that could reach both could not tell them apart by class.
        Preload({{"Main", kMain},
                 {"AI/Empty", R"({"root":{"class":"Failure"}})"},
                 {"GS/Base", R"({"root":{"class":"ActorJump"}})"},
                 {"GS/Skill2", R"({"root":{"class":"StopMoving"}})"},
                 {"GS/Dodge2", R"({"root":{"class":"Cooldown"}})"},
                 {"GS/Ult", R"({"root":{"class":"ActorUseSkill"}})"},
                 {"Ally", R"({"root":{"class":"StopMoving"}})"},
                 {"Skill", R"({"root":{"class":"SkillBehaviorTreeReference","fields":{"my_actor":{"var":"Actor"},
                     "target_actor":{"var":"Target"},"_skillBehaviorType":"Skill","_skillSlotForNormalSkill":"Active_1"}}})"},
                 {"Counter", R"({"root":{"class":"SkillBehaviorTreeReference","fields":{"my_actor":{"var":"Actor"},
                     "target_actor":{"var":"Target"},"_skillBehaviorType":"Skill","_isDodgeSkill":true}}})"},
                 {"Ultimate", R"({"root":{"class":"SkillBehaviorTreeReference","fields":{"my_actor":{"var":"Actor"},
                     "_skillBehaviorType":"Ultimate"}}})"}});
    }
    // The class of the root the tree of `path` ends up with on the bot.
    std::type_index Built(const Bot& bot, const std::string& path) {
        // The root is read only after Load, since loading is what swaps the choosing node for the
        // chosen tree. A null root becomes typeid(void), which equals no node class, so the
        // caller's comparison fails instead of typeid throwing on a null pointer.
        bot.tree->SetExternalBehavior(preloader->GetAsset<bt::TreeAsset>(path));
        EXPECT_TRUE(bot.tree->Load()) << path;
        return bot.tree->root() ? std::type_index(typeid(*bot.tree->root())) : std::type_index(typeid(void));
    }
};

TEST_F(BotTreeSetupTest, TheDatabaseRefusesARepeatedKeyEvenAcrossSkillAndUltimate) {
    // Skill and Ultimate share one key space of weapon and skill number: Bow with 3 collides
    // although the types differ.
    EXPECT_THROW(AIBehaviorDatabase({Row("a", ItemType::Bow, BehaviorType::Skill, 3, "x"),
                                     Row("b", ItemType::Bow, BehaviorType::Ultimate, 3, "y")}),
                 std::invalid_argument);
    // Different row ids do not help here: a weapon may have only one base row.
    EXPECT_THROW(AIBehaviorDatabase({Row("a", ItemType::Bow, BehaviorType::BaseBehavior, 0, "x"),
                                     Row("b", ItemType::Bow, BehaviorType::BaseBehavior, 0, "y")}),
                 std::invalid_argument);
    EXPECT_EQ(database.GetNullBehaviorPath(), "AI/Empty");
    // The ultimate's path comes out of the same lookup as an ordinary skill's, by its number 5.
    EXPECT_EQ(database.GetSkillBehaviorPath(ItemType::GreatSword, 5), "GS/Ult");
    EXPECT_EQ(database.GetDodgeSkillBehaviorPath(ItemType::GreatSword, 2), "GS/Dodge2");
    EXPECT_FALSE(database.GetSkillBehaviorPath(ItemType::GreatSword, 3).has_value());
    EXPECT_FALSE(database.GetBaseBehaviorPath(ItemType::Staff).has_value());
}

TEST_F(BotTreeSetupTest, TheSetUpSplicesTheWeaponsBaseTreeAndFillsTheVariables) {
    Bot bot = MakeBot();
    Actor& dummy = MakeDummy({2.f, 0.f, 0.f}, 1);
    // The target has to be set before the tree loads, because the set-up copies it into the Target
    // variable during the load.
    Target(bot, dummy);
    EXPECT_EQ(Built(bot, "Main"), typeid(Framework::Bots::ActorJump));
    EXPECT_EQ(*bot.tree->GetVariableValue<BehaviourTreeInput*>("Input"), bot.input);
    EXPECT_EQ(*bot.tree->GetVariableValue<Actor*>("Target"), &dummy);
}

TEST_F(BotTreeSetupTest, AWeaponWithoutABaseTreeLogsAndGetsTheNullTreeAndAPreloadedOverrideWins) {
    Bot staff = MakeBot({0.f, 0.f, 0.f}, ItemType::Staff);
    {
        // This capture ends with its block, so the check after the override is cleared needs a
        // message of its own.
        Host::LogCapture log;
        EXPECT_EQ(Built(staff, "Main"), typeid(Framework::Bots::Failure));
        EXPECT_TRUE(log.Contains("No AI weapon for Staff in ")) << "the path is empty";
    }
    // The variable outlives the change of tree inside Built, so it is still there when the set-up
    // looks for an override.
    staff.tree->SetVariable("OverrideBehaviorPath", std::string("Ally"));
    EXPECT_EQ(Built(staff, "Main"), typeid(Framework::Bots::StopMoving));
    Host::LogCapture log;
    staff.tree->SetVariable("OverrideBehaviorPath", std::string());
    EXPECT_EQ(Built(staff, "Main"), typeid(Framework::Bots::Failure));
    EXPECT_TRUE(log.Contains("No AI weapon for Staff in "));
}

TEST_F(BotTreeSetupTest, SkillReferencesFindTheSlotsSkillTheUltimateByItsIdAndTheCounterOfTheRightHero) {
    Bot bot = MakeBot();
    EXPECT_EQ(Built(bot, "Skill"), typeid(Framework::Bots::StopMoving));
    EXPECT_EQ(Built(bot, "Ultimate"), typeid(Framework::Bots::ActorUseSkill));
    // Against a monster the counter reads the bot's own skills.
    Target(bot, MakeDummy({2.f, 0.f, 0.f}, 1));
    // Counter is loaded directly, without the set-up node that would fill Target, so the variable
    // is set by hand. The cast makes the stored type Actor*, the type the tree's variable is read
    // as.
    bot.tree->SetVariable("Target", static_cast<Actor*>(bot.hero->TargetFinder().CurrentTargetEnemy()));
    // The bot's own skill 2 leads to row gs2, whose counter path GS/Dodge2 has a Cooldown root.
    EXPECT_EQ(Built(bot, "Counter"), typeid(Framework::Bots::Cooldown));
    // An ultimate under another id, or another weapon's: the null tree.
    bot.loadout->ClearSkills();
    // The 5 matches row gs5, yet the ultimate is still refused, so that number alone is not
    // enough. With the other skills cleared, the slot reference finds nothing either.
    bot.loadout->AddActiveSkillData({"UltimateBow", 5, "", 100.f, 10.f, {}});
    EXPECT_EQ(Built(bot, "Ultimate"), typeid(Framework::Bots::Failure));
    EXPECT_EQ(Built(bot, "Skill"), typeid(Framework::Bots::Failure));
}

// Every tree the built-in rows name is there, parses, and names registered classes and fields.
TEST(BuiltInBotTrees, EveryPathOfTheRowsLoadsWithKnownNodes) {
    const std::filesystem::path data = HeroStateKit::DataDir();
    std::ifstream in(data / "sheets" / "Core.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto rows = nlohmann::json::parse(text.str()).at("AIBehaviorData");
    // These two are listed by hand, so they are checked whether or not a row names them.
    std::vector<std::string> paths{"AI/Main", "AI_Base_Default_Adventure"};
    for (const auto& row : rows)
        for (const char* column : {"BehaviorPath", "CounterBehaviorPath"})
            if (!row.at(column).get<std::string>().empty()) paths.push_back(row.at(column).get<std::string>());
    // A std::function lets the lambda call itself through the captured reference. ASSERT_NE
    // returns from the current call only: an unknown class skips its own fields and children,
    // while its siblings and the remaining trees are still checked.
    std::function<void(const std::string&, const bt::TaskData&)> check = [&](const std::string& path, const bt::TaskData& node) {
        const bt::TaskRegistry::TaskInfo* info = bt::TaskRegistry::Find(node.className);
        ASSERT_NE(info, nullptr) << path << ": " << node.className;
        for (const auto& [field, value] : node.fields.items())
            EXPECT_TRUE(info->fields.contains(field)) << path << ": " << node.className << "." << field;
        for (const auto& child : node.children) check(path, child);
    };
    for (const std::string& path : paths) {
        std::ifstream file(data / bt::TreeFileKey(path));
        // Here the assertion is in the test body, so the first missing file ends the whole test.
        ASSERT_TRUE(file) << path;
        std::stringstream tree;
        tree << file.rdbuf();
        const auto asset = bt::ParseTreeAsset(path, tree.str());
        check(path, asset->root);
    }
}

}  // namespace
