/*
 * Checks that setting a skill level stores it and then notifies the subclass hook, and that a slot
 * outside the range is logged and ignored.
 */
#include "game/battle/actors/stats/LevelUpgraders.h"

#include <gtest/gtest.h>

#include "game/battle/actors/Actor.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace {

using Framework::Attributes::BaseLevelUpgrader;

// Keeps what the hook receives, so a refused slot can be told from a stored one.
class RecordingUpgrader : public BaseLevelUpgrader {
public:
    std::vector<std::pair<int, int>> upgrades;

protected:
    void OnSetUpgrade(int skillId, int level) override { upgrades.emplace_back(skillId, level); }
};

TEST(LevelUpgradersTest, SetLevelStoresThenTellsAndRefusesASlotOutsideTheSix) {
    Host::Engine::Reset();
    Host::GameObject& go = Host::GameObject::Create("Hero");
    auto& actor = go.AddComponent<Framework::Character::Actor>();
    auto& upgrader = go.AddComponent<RecordingUpgrader>();
    // The upgrader finds the actor on its own game object.
    EXPECT_EQ(upgrader.Actor(), &actor);
    // Slots run from 0 to 5, so 5 is the last valid one and the 6 below is the first refused.
    upgrader.SetLevel(5, 3);
    EXPECT_EQ(upgrader.Level(5), 3);
    Host::LogCapture logs;
    upgrader.SetLevel(6, 1);
    EXPECT_EQ(upgrader.upgrades, (std::vector<std::pair<int, int>>{{5, 3}}));
    EXPECT_EQ(logs.texts(Host::LogLevel::Error), std::vector<std::string>{"SetLevel: no skill slot 6 on Hero"});
    // Converts a multiplier to its bonus part: 1.2 - 1 = 0.2, within float rounding.
    EXPECT_FLOAT_EQ(upgrader.ConvertPercentageToAttributeValue(1.2f), 0.2f);
    Host::Engine::Reset();
}

}  // namespace
