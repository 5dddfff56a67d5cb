// The login calendar on the built-in data and the shipped layouts through the game's own boot, by
// touches: the main page's calendar button opens it over the hub's calendar with today's day open,
// today's claim asks to collect, and the collect takes the day.

#include <gtest/gtest.h>

#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/quests/DailyRewardDialogs.h"
#include "game/features/quests/DailyRewardManager.h"
#include "game/hub/GameSceneManager.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "tests/game/hub/RoadKit.h"

namespace {

using namespace Framework;
using BootTest::StepUntil;
using BootTest::Tap;

class DailyRewardRoadTest : public BootTest::RoadFixture {};

template <class Dialog>
Dialog* Shown() {
    auto* dialog = Host::FindObjectOfType<Dialog>();
    return dialog && dialog->gameObject().activeInHierarchy() ? dialog : nullptr;
}

TEST_F(DailyRewardRoadTest, TheMainPagesCalendarOpensOnTheHubsCalendarAndTodaysCollectTakesTheDay) {
    GameSceneManager* hub = BootTest::BootReturningPlayer();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->DailyRewardManager, nullptr);
    Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
    ASSERT_NE(menu, nullptr);
    Tap(menu->MainMenu()->View()->_dailyRewardButton->_button.get());

    ASSERT_TRUE(StepUntil([] { return Shown<Quests::DailyRewardModalDialogV2>() != nullptr; }));
    Quests::DailyRewardView* calendar = Shown<Quests::DailyRewardModalDialogV2>()->view.get();
    ASSERT_NE(calendar, nullptr);
    // A first day: only day one is open, the rest wait (a calendar the dialog was not handed shows
    // no day at all).
    Quests::DailyRewardSlot* today = calendar->GetRewardSlot(1);
    ASSERT_NE(today, nullptr);
    EXPECT_TRUE(today->IsOpen());
    ASSERT_NE(calendar->GetRewardSlot(2), nullptr);
    EXPECT_FALSE(calendar->GetRewardSlot(2)->IsOpen());

    Tap(today->claimButton.get());
    ASSERT_TRUE(StepUntil([] { return Shown<Quests::CollectDailyRewardsX2>() != nullptr; }));
    Tap(Shown<Quests::CollectDailyRewardsX2>()->okBtn.get());
    EXPECT_TRUE(StepUntil([&] { return today->IsTaken(); }));
    EXPECT_FALSE(today->IsOpen());
    EXPECT_TRUE(hub->DailyRewardManager->rewards.front().IsTaken());
}

}  // namespace
