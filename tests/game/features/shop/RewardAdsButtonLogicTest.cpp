/*
 * Checks that a rewarded-ad button follows the ads manager's readiness, using a scripted manager
 * whose flag the test flips between engine frames.
 */
#include "game/features/shop/RewardAdsButtonLogic.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/ui/Graphic.h"
#include "tests/game/features/shop/ScriptedAdsManager.h"

namespace {

using Framework::RewardAdsButtonLogic;

class RewardAdsButtonLogicTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
};

TEST_F(RewardAdsButtonLogicTest, TheButtonAndItsIconShowExactlyWhileAnAdIsReady) {
    ShopTests::ScriptedAdsManager ads;
    auto& holder = Host::GameObject::CreateWithRect("AdButtonLogic");
    auto& buttonObject = Host::GameObject::CreateWithRect("Button", &holder.transform());
    // The logic sits on the parent, not on the button it deactivates, and must still be stepped
    // while the button is hidden to bring it back.
    auto& logic = holder.AddComponent<RewardAdsButtonLogic>();
    logic.button = Host::Handle<Host::GameObject>(&buttonObject);
    logic.notificationIcon = Host::Handle<Host::UI::Image>(buttonObject.AddComponent<Host::UI::Image>());
    logic.SetAdsManager(&ads);

    ads.ready = false;
    // Readiness is picked up during a frame, so a step is needed after each change of the flag.
    Host::Engine::StepFrames(1, 0.016f);
    EXPECT_FALSE(buttonObject.activeSelf());
    EXPECT_FALSE(logic.notificationIcon->enabled());
    ads.ready = true;
    Host::Engine::StepFrames(1, 0.016f);
    EXPECT_TRUE(buttonObject.activeSelf());
    EXPECT_TRUE(logic.notificationIcon->enabled());

    logic.hideWhenNoAds = false;  // switched off: left as it is
    ads.ready = false;
    Host::Engine::StepFrames(1, 0.016f);
    // The button was active from the previous frame, and with the option off the missing ad no
    // longer hides it.
    EXPECT_TRUE(buttonObject.activeSelf());

    const auto keys = RewardAdsButtonLogic::GetKey();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "DailyAdsReward"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "lose"), keys.end());
}

}  // namespace
