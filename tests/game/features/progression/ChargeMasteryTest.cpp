// The charge mastery model: values by level, level-up limits, the learnable-skill notice and the
// registry's build.

#include "game/features/progression/ChargeMastery.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/progression/ChargeMasteryNode.h"
#include "host/core/GameObject.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"

namespace {

using Framework::ChargeSkillModel;
using Framework::Data::ChargeLevel;
using namespace Framework::Progression;
using Tallowpine::EventSystem::Messenger;

// Learning goes through Learn() and not through the flag, so the skill is in the state a real
// unlock leaves it in.
ChargeSkillPtr ChargeSkill(int id, int requirement, bool learnt = false) {
    auto skill = std::make_shared<ChargeSkillRuntime>();
    skill->Id = id;
    skill->LevelRequirement = requirement;
    if (learnt) skill->Learn();
    return skill;
}

// Keeps the ids in the order the messages arrive. The listener is bound to this object by
// reference, so the object must live as long as the binding can be called.
struct ChargeEar {
    std::vector<int> heard;
    void On(ChargeSkillRuntime* skill) { heard.push_back(skill->Id); }
};

class ChargeMasteryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests cause errors on purpose, and the raised level keeps those messages off the
        // console.
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
    }
    void TearDown() override {
        // The messenger's listeners outlast a test while the ear they point to is a local, so they
        // are dropped here before another test can send a message.
        Messenger::Reset();
        Host::Log::Reset();
    }
};

TEST_F(ChargeMasteryTest, ValuesGrowFromTheSecondLevelAndDescribeInHundredths) {
    ChargeSkillModel row;
    row.BaseValues = {20, 5};
    row.UpgradeValues = {2, 1};
    row.DescKey = "{0} and {1}";
    ChargeSkillRuntime skill(row, "");
    // Level 0, a skill not yet learnt, shows the same values as level 1.
    EXPECT_EQ(skill.GetCurrentUpgradableValues(0), (std::vector<float>{20, 5}));
    EXPECT_EQ(skill.GetCurrentUpgradableValues(1), (std::vector<float>{20, 5}));
    // Two steps above the first level: 20 + 2 x 2 = 24 and 5 + 2 x 1 = 7.
    const std::vector<float>& values = skill.GetCurrentUpgradableValues(3);
    EXPECT_EQ(values, (std::vector<float>{24, 7}));
    // The call on this line overwrites the list that values refers to, so the comparison with
    // level 3 has to come before it. Callers who need two levels at once must copy the first.
    EXPECT_EQ(&skill.GetCurrentUpgradableValues(1), &values);  // one working list, rewritten
    EXPECT_EQ(skill.GetDescriptionByLevel(3), "0.24 and 0.07");
}

TEST_F(ChargeMasteryTest, ASkillLevelsUpBelowItsMaximumAndBelowThePlayer) {
    ChargeSkillRuntime skill;
    skill.MaxLevel = 10;
    skill.Cost = 100;
    EXPECT_FALSE(skill.CanLevelUp(20));  // not learnt
    skill.Learn();
    // The price grows by half the base cost with each level: 100 at level 1, 150 at level 2 and
    // 550 at level 10.
    EXPECT_EQ(skill.NextLevelUpCost(), 150);
    // The skill now stands at level 7. A player at level 7 cannot raise it and one at level 8 can,
    // so the skill's level must be strictly below the player's.
    skill.LevelUp(7);
    EXPECT_FALSE(skill.CanLevelUp(7));
    EXPECT_TRUE(skill.CanLevelUp(8));
    // The request goes far past the maximum and is cut to 10.
    skill.LevelUp(40);
    EXPECT_EQ(skill.CurrentLevel, 10);
    EXPECT_TRUE(skill.ReachMaxLevel());
    EXPECT_FALSE(skill.CanLevelUp(50));
    EXPECT_EQ(skill.NextLevelUpCost(), skill.CurrentLevelUpCost());  // the price of the maximum
    EXPECT_EQ(skill.NextLevelUpCost(), 550);
}

TEST_F(ChargeMasteryTest, TheNoticeNamesEveryUnlearntSkillThePlayerCanLearnInRegistryOrder) {
    ChargeMasteryDatabase db;
    auto first = std::make_shared<ChargeMasteryRuntime>();
    // Skill 0 is already learnt and must never be announced. The others need levels 5, 9 and 3.
    first->Skills = {ChargeSkill(0, 1, true), ChargeSkill(1, 5), ChargeSkill(2, 9)};
    auto second = std::make_shared<ChargeMasteryRuntime>();
    second->Skills = {ChargeSkill(3, 3)};
    db.AddChargeMastery(ChargeLevel::Level1, first);
    db.AddChargeMastery(ChargeLevel::Level2, second);

    ChargeEar ear;
    Messenger::AddListener("unlchski", Tallowpine::EventSystem::Callback<ChargeSkillRuntime*>::Bind<&ChargeEar::On>(ear));
    std::vector<int>& heard = ear.heard;
    db.ValidateUnlockLevel(2);
    EXPECT_TRUE(heard.empty());
    // Level 5 meets the requirements of 5 and 3, an exact match included, but not 9. Id 1 comes
    // before 3 because the first charge level is walked first, although skill 3 asks for less.
    db.ValidateUnlockLevel(5);
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    db.ValidateUnlockLevel(5);  // still unlearnt: announced again
    EXPECT_EQ(heard, (std::vector<int>{1, 3, 1, 3}));
}

TEST_F(ChargeMasteryTest, ARepeatedOrMissingLevelIsLoggedAndTheFirstKept) {
    ChargeMasteryDatabase db;
    auto first = std::make_shared<ChargeMasteryRuntime>();
    db.AddChargeMastery(ChargeLevel::Level1, first);
    // The capture starts after the first, valid registration, so it covers just the repeat and the
    // lookups.
    Host::LogCapture logs;
    db.AddChargeMastery(ChargeLevel::Level1, std::make_shared<ChargeMasteryRuntime>());
    std::shared_ptr<ChargeMasteryRuntime> found;
    EXPECT_TRUE(db.TryGetChargeMastery(ChargeLevel::Level1, found));
    EXPECT_EQ(found, first);
    // The variable still holds the first mastery when this lookup begins, so the null below shows
    // that a miss clears it.
    EXPECT_FALSE(db.TryGetChargeMastery(ChargeLevel::Level3, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(logs.Contains("Charge level already exists Level1"));
    EXPECT_TRUE(logs.Contains("Charge Level does not exist Level3"));
    ChargeSkillPtr skill;
    EXPECT_FALSE(first->TryGetSkill(4, skill));
}

TEST_F(ChargeMasteryTest, TheBuildFilesRowsByLevelAndAppliesTheLastStartingSkill) {
    auto row = [](ChargeLevel level, int id, int requirement) {
        auto r = std::make_shared<ChargeSkillModel>();
        r->ChargeLevel = level;
        r->SkillId = id;
        r->LevelRequirement = requirement;
        r->IconName = "icon" + std::to_string(id);
        return r;
    };
    ChargeMasteryDatabase db;
    // The rows start with the second level to show that the result is ordered by charge level, not
    // by row. Within a level the row order stays: skills 1, 2, 3.
    db.Build({row(ChargeLevel::Level2, 0, 1), row(ChargeLevel::Level1, 1, 1), row(ChargeLevel::Level1, 2, 4), row(ChargeLevel::Level1, 3, 1)},
             [](const std::string& name) { return "Icons/" + name; });
    ASSERT_EQ(db.ChargeMasteries.size(), 3u);
    const auto& level1 = *db.ChargeMasteries[0];
    EXPECT_EQ(level1.ChargeLevel, ChargeLevel::Level1);
    ASSERT_EQ(level1.Skills.size(), 3u);
    // Skills 1 and 3 both have a requirement of 1, and the later row ends up selected. Skill 2
    // needs level 4 and stays unlearnt.
    EXPECT_EQ(level1.SelectedSkill->Id, 3);
    EXPECT_TRUE(level1.Skills[0]->Learnt);
    EXPECT_FALSE(level1.Skills[1]->Learnt);
    EXPECT_EQ(level1.Skills[2]->Icon, "Icons/icon3");
    EXPECT_EQ(db.ChargeMasteries[1]->SelectedSkill->Id, 0);
    EXPECT_EQ(db.ChargeMasteries[2]->SelectedSkill, nullptr);  // no row for the third level
}

TEST_F(ChargeMasteryTest, ANodeShowsItsIconLitWhiteOrGray) {
    Host::GameObject& go = Host::GameObject::CreateWithRect("Node");
    auto& node = go.AddComponent<ChargeMasteryNode>();
    // The image has to be set before any call on the node, since the calls below write to it.
    node.iconImage = &go.AddComponent<Host::UI::Image>();
    node.SetIconImage("Icons/Charge");
    node.SetHighlight(false);
    EXPECT_EQ(node.iconImage->sprite, "Icons/Charge");
    EXPECT_EQ(node.iconImage->color, Framework::Data::ColorValue::Gray);
    node.SetHighlight(true);
    EXPECT_EQ(node.iconImage->color, Framework::Data::ColorValue::White);
}

}  // namespace
