// The mission screen on the built-in data through the game's own boot, by touches: the daily tab
// open on a claimable quest while the UTC day renews draws the new day's rows, and a tap on a claim
// button of the old day grants nothing (the old quest objects are gone); the great sword's mastery
// levels complete the shipped "A_GreatSword" achievement, which the achievement tab pays.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/quests/AchievementScreens.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/MissionPresenter.h"
#include "game/features/quests/Statistic.h"
#include "game/hub/GameSceneManager.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/time/Clock.h"
#include "host/ui/Pointer.h"
#include "tests/game/hub/RoadKit.h"

namespace {

using namespace Framework;
using BootTest::kRoadFrame;
using BootTest::BootReturningPlayer;
using BootTest::StepUntil;
using BootTest::Tap;

class MissionRoadTest : public BootTest::RoadFixture {
protected:
    static Quests::QuestRow* RowOf(Quests::DailyQuestPresenter& tab, const std::string& id) {
        for (Quests::QuestRow* row : tab.View()->gameObject().GetComponentsInChildren<Quests::QuestRow>(true))
            if (row->gameObject().activeSelf() && row->QuestId.value() == id) return row;
        return nullptr;
    }
    static bool Shown(const Host::Handle<Host::UI::Button>& button) {
        return button && button->gameObject().activeInHierarchy();
    }
    static std::shared_ptr<Quests::MissionPresenter> OpenMission(Menus::MenuScenePresenter& menu) {
        Tap(menu.MainMenu()->View()->_missionButton->_button.get());
        std::shared_ptr<Quests::MissionPresenter> mission;
        StepUntil([&] {
            mission = menu.GetViewPresenter<Quests::MissionPresenter>();
            return mission && mission->DailyQuests() && mission->DailyQuests()->IsShowing();
        });
        return mission && mission->DailyQuests()->IsShowing() ? mission : nullptr;
    }
};

TEST_F(MissionRoadTest, ANewDayWhileTheTabIsOpenRedrawsTheRowsAndAnOldClaimButtonGrantsNothing) {
    GameSceneManager* hub = BootReturningPlayer();
    ASSERT_NE(hub, nullptr);
    Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();

    // Two bosses killed today: "Q_KillBoss" is claimable.
    ASSERT_TRUE(Quests::Statistic::SetFloatValueToTracker("DAILY_KILL_BOSS", 2, true));
    const std::shared_ptr<Quests::MissionPresenter> mission = OpenMission(*menu);
    ASSERT_NE(mission, nullptr);
    Quests::DailyQuestPresenter& tab = *mission->DailyQuests();
    Quests::QuestRow* row = RowOf(tab, "Q_KillBoss");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Shown(row->_claimButton));
    const Host::Handle<Host::UI::Button> oldClaim(row->_claimButton.get());

    // Past the day's end: the next frames renew the day and draw it.
    const auto toEnd = hub->DailyQuestManager->EndDateTime - Tallowpine::Util::DateTimeExtension::UtcNow();
    Host::Clock::Advance(std::chrono::duration_cast<Host::Clock::duration>(toEnd) + std::chrono::seconds(1));
    const Tallowpine::Util::DateTime oldEnd = hub->DailyQuestManager->EndDateTime;
    ASSERT_TRUE(StepUntil([&] { return hub->DailyQuestManager->EndDateTime > oldEnd; }, 5));
    Host::Engine::Step(kRoadFrame);
    EXPECT_EQ(Quests::Statistic::GetFloatValueFromTracker("DAILY_KILL_BOSS"), 0.f);

    const float gold = hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat();
    const int points = hub->DailyQuestManager->CurrentPoint();
    row = RowOf(tab, "Q_KillBoss");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(Shown(row->_claimButton));
    EXPECT_TRUE(Shown(row->_goButton));
    // The old row's claim button, tapped as the player would have tapped it: nothing is granted.
    ASSERT_TRUE(oldClaim);
    Host::UI::Pointer::Click(oldClaim->gameObject());
    Host::Engine::Step(kRoadFrame);
    EXPECT_EQ(hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), gold);
    EXPECT_EQ(hub->DailyQuestManager->CurrentPoint(), points);
    const Quests::DailyQuest* quest = hub->DailyQuestManager->FindQuest("Q_KillBoss");
    ASSERT_NE(quest, nullptr);
    EXPECT_FALSE(quest->IsClaim);
}

TEST_F(MissionRoadTest, TheGreatSwordsMasteryLevelsCompleteTheShippedAchievementWhichTheAchievementTabPays) {
    GameSceneManager* hub = BootReturningPlayer();
    ASSERT_NE(hub, nullptr);
    Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
    Quests::AchievementSeries* series = hub->AchievementDatabase->SeriesAchievement.Find("ACHV_GreatSword");
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->CurrentAchievementCheckIndex, 0);

    // Mastery experience as a won stage gives it, up to level 5: the first tier.
    Progression::WeaponMasteryRuntime* sword =
        hub->PlayerData->MasteryDatabase.GetMastery(Data::ItemType::GreatSword);
    ASSERT_NE(sword, nullptr);
    for (int i = 0; i < 10000 && sword->CurrentLevel < 5; ++i) sword->AddExp(10);
    ASSERT_GE(sword->CurrentLevel, 5);
    EXPECT_EQ(Quests::Statistic::GetFloatValueFromTracker("MASTERY_LV_GREAT_SWORD"),
              static_cast<float>(sword->CurrentLevel));
    EXPECT_EQ(series->CurrentAchievementCheckIndex, 1);
    ASSERT_TRUE(series->CanReceiveRewards());

    const std::shared_ptr<Quests::MissionPresenter> mission = OpenMission(*menu);
    ASSERT_NE(mission, nullptr);
    Tap(mission->View()->Achievements.get());
    Quests::AchievementCell* cell = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        for (Quests::AchievementCell* c : Host::FindObjectsOfType<Quests::AchievementCell>())
            if (c->gameObject().activeInHierarchy() && c->Shown() == series) cell = c;
        return cell != nullptr;
    }));
    ASSERT_TRUE(Shown(cell->claimRewardButton));
    auto& gems = hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem);
    const float before = gems.TotalAmountFloat();
    Tap(cell->claimRewardButton.get());
    StepUntil([&] { return gems.TotalAmountFloat() > before; }, 30);
    EXPECT_EQ(gems.TotalAmountFloat(), before + 30.f);
    EXPECT_EQ(series->AchievementRewardIndex, 1);
}

}  // namespace
