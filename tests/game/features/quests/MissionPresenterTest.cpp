// The mission screen over its built-in view: the rows in order with their buttons, the point bar,
// claiming from a row, the tabs and their tweens, opening on the daily quests again, the
// once-a-second countdown and the go buttons.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ui/BaseScenePresenter.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/features/items/LootKinds.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/AchievementScreens.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/MissionPresenter.h"
#include "game/features/quests/StatisticDirector.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/prefs/Preferences.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Clock.h"
#include "host/ui/Canvas.h"
#include "tests/game/core/HookStubs.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/quests/AchievementTestSupport.h"
#include "tests/game/features/quests/QuestTestSupport.h"
#include "tests/support/BareHub.h"

namespace QuestTest {
namespace {

using Data::LootType;
using Strings = std::vector<std::string>;

// Empty on purpose: the scene presenter template needs a controller type, and these tests need
// nothing from it.
class MissionController : public Host::Behaviour {};
class MissionScene : public Tallowpine::UI::BaseScenePresenterOf<MissionController> {
protected:
    void Initialize(MissionController&) override {}
};

class MissionPresenterTest : public QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        // Preferences outlive a single test, so they are cleared here and again in TearDown.
        Host::Preferences::DeleteAll();
        Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
        Host::Clock::SetManual(Host::Clock::HeadlessStart() + std::chrono::hours(12));
        hub_ = MakeBareHub();
        Statistic::Reset();  // this test's quest manager registers the daily trackers
        texts_ = UseAchievementTexts();
        // Only quest B gets a translated name; the others show their raw key, such as QN_D. In the
        // description {0} takes the target and {1} the difficulty name.
        texts_->texts["QN_B"] = "Beat them";
        texts_->texts["QD"] = "Do it {0} times on {1}";
        texts_->texts["Dif_Normal"] = "Normal";
        // The creator ignores its parameters and returns 100 gold for any currency loot.
        hub_->LootFactory->AddLootCreator(LootType::Currency, [](const LootParams&) -> LootPtr {
            return std::make_shared<CurrencyLoot>(Data::CurrencyType::Gold, 100);
        });
        StatisticDirector::NewFloatValueTracker("TOTAL_ACHIEVEMENT_POINTS");
        StatisticDirector::NewFloatValueTracker("KILLS");
    }
    // The screen goes first and the hub last of these, since the manager, points and database were
    // built from the hub's factories and player data. The manager also goes before the points
    // controller it was given.
    void TearDown() override {
        mission_.reset();
        manager_.reset();
        points_.reset();
        database_.reset();
        hub_.reset();
        Host::Preferences::DeleteAll();
        Host::Clock::Reset();
        QuestFixture::TearDown();
    }
    // Every quest is worth 20 points, and the id decides the name key. Only C has a destination
    // that the redirect knows; the rest carry "Nowhere".
    static std::shared_ptr<DailyQuestData> Quest(const std::string& id, const char* tracker, float target) {
        auto row = std::make_shared<DailyQuestData>();
        *row = {.Id = id, .Active = true, .QuestName = "QN_" + id, .Description = "QD", .Point = 20,
                .LootParams = {LootParams(LootType::Currency, {"0", "100"})}, .TrackerKey = tracker, .TrackerValue = target,
                .RedirectTo = id == "C" ? "Store" : "Nowhere"};
        return row;
    }
    // Builds the whole screen in dependency order (points, quest manager, achievement database,
    // scene, the two tab presenters, then the mission presenter) and shows it. Tests change the
    // quests or the clock only after this call.
    void Open() {
        std::vector<std::shared_ptr<PointRewardData>> rewards;
        for (int point : {20, 40, 60, 80, 100}) {
            auto row = std::make_shared<PointRewardData>();
            row->Id = "PR" + std::to_string(point);
            row->Point = point;
            rewards.push_back(row);
        }
        points_ = std::make_unique<PointRewardController>(*hub_->LootFactory, rewards);
        manager_ = std::make_unique<DailyQuestManager>(
            std::vector{Quest("A", "DAILY_KILL_MONSTER", 5), Quest("B", "DAILY_KILL_ELITE", 30), Quest("C", "DAILY_KILL_BOSS", 5),
                        Quest("D", "DAILY_COMPLETE_STAGE", 5)},
            hub_->PlayerData->AdventureProgression, *points_, *hub_->LootFactory, *hub_->LootHandler, TestHooks::StubUnsetHooks(QuestServices{}), *hub_->PlayerData);
        // The reset comes before the progress, so the values below are what the screen opens with:
        // A is 5/5 and claimed, B 35/30 and D 5/5 are ready to claim, C is 2/5 and still running.
        manager_->ResetDailyQuest();
        for (const char* tracker : {"DAILY_KILL_MONSTER", "DAILY_COMPLETE_STAGE"}) Statistic::SetFloatValueToTracker(tracker, 5, false);
        Statistic::SetFloatValueToTracker("DAILY_KILL_ELITE", 35, false);
        Statistic::SetFloatValueToTracker("DAILY_KILL_BOSS", 2, false);
        // Setting the flag directly skips the claim itself, so A pays no points here and the total
        // is set by hand on the next line.
        manager_->FindQuest("A")->IsClaim = true;
        // 45 lies between the 40 and 60 thresholds, so two of the five point rewards are reached.
        points_->SetPoint(45);

        // The achievement tab only has to open and close here, so one rank and no series are
        // enough.
        sheet_ = Data::RSDAsset("Core",
                                {{"AchievementSeriesData", "Framework.AchievementSeriesData"}, {"AchievementRankData", "Framework.AchievementRankData"}},
                                R"({"AchievementSeriesData": [], "AchievementRankData": [{"Id": "R0", "NameKey": "Recruit", "Points": "100"}]})");
        sheet_.Init(RowsTest::MakeSerializer());
        database_ = std::make_unique<AchievementDatabase>(sheet_, *hub_->AffixFactory, *hub_->PlayerData, *hub_->LootFactory, *hub_->LootHandler,
                                                          TestHooks::StubUnsetHooks(QuestServices{}));

        root_ = &Host::GameObject::CreateWithRect("UIRoot");
        root_->AddComponent<Host::UI::Canvas>();
        scene_ = &root_->AddComponent<MissionScene>();
        const auto asset = Host::TemplateRegistry::Get("ui/MissionView");
        ASSERT_TRUE(asset);
        Host::GameObject& view = Host::Instantiate(*asset, root_->transform());
        // MissionScene declares a protected Initialize of its own, which hides the base overloads
        // from a call on MissionScene, so the call goes through a base reference.
        Tallowpine::UI::BaseScenePresenter& base = *scene_;
        base.Initialize(root_->AddComponent<MissionController>());

        // These hooks record what the screen asks for, so a test can check titles, saves and
        // opened places without the real services.
        MissionScreenServices services;
        services.ShowTopBar = [this](const std::string& title) { titles_.push_back(title); };
        services.SaveGame = [this] { ++saves_; };
        services.FillIconSlot = [this](GeneralItemIconSlot& slot, const ILoot&) { filled_.push_back(&slot); };
        services.PlayerLevel = [] { return 1; };
        services.Redirects.openShop = [this] { opened_.push_back("shop"); };
        AchievementScreenServices achievementServices;
        achievements_ = std::make_shared<AchievementPresenter>(*scene_, view.transform(), *database_, TestHooks::StubUnsetHooks(achievementServices));
        // Runs after the recording hooks are assigned, so that stubs take only the places still
        // unset.
        TestHooks::StubUnsetHooks(services);
        quests_ = std::make_shared<DailyQuestPresenter>(*scene_, view.transform(), *manager_, *hub_->LootFactory, services);
        // Receives both tab presenters and shares the view with them, because it decides which of
        // the two is showing.
        mission_ = std::make_shared<MissionPresenter>(*scene_, view.transform(), achievements_, quests_,
                                                      TestHooks::StubUnsetHooks(services));
        scene_->AddViewPresenter(mission_);
        mission_->Show();
    }
    // The search includes inactive objects, so hidden rows and rows without a quest id are
    // filtered out. The result follows the hierarchy, which is the order on screen, and must be
    // fetched again after a claim because claiming moves rows.
    std::vector<QuestRow*> Rows() const {
        std::vector<QuestRow*> rows;
        for (QuestRow* row : root_->GetComponentsInChildren<QuestRow>(true))
            if (row->gameObject().activeSelf() && !row->QuestId.value().empty()) rows.push_back(row);
        return rows;
    }
    Strings Names() const {
        Strings names;
        for (const QuestRow* row : Rows()) names.push_back(row->_questNameText->text());
        return names;
    }
    // A missing part counts as not shown. Only the part's own active flag is read, so a hidden
    // parent makes no difference.
    static bool Shown(const Host::Component* part) { return part && part->gameObject().activeSelf(); }
    static bool Shown(const Host::GameObject* part) { return part && part->activeSelf(); }
    // Steps the engine in frames of 0.05 seconds until the requested time is covered, so it can
    // overshoot by part of a frame: Frames(0.12f) runs three frames, 0.15 seconds.
    static void Frames(float seconds) {
        for (float t = 0.f; t < seconds; t += 0.05f) Host::Engine::Step(0.05f);
    }

    BareHubPtr hub_;
    std::shared_ptr<AchievementTexts> texts_;
    std::unique_ptr<PointRewardController> points_;
    std::unique_ptr<DailyQuestManager> manager_;
    Data::RSDAsset sheet_;
    std::unique_ptr<AchievementDatabase> database_;
    // The scene objects are created through the host, and the fixture only points at them.
    Host::GameObject* root_ = nullptr;
    MissionScene* scene_ = nullptr;
    std::shared_ptr<AchievementPresenter> achievements_;
    std::shared_ptr<DailyQuestPresenter> quests_;
    std::shared_ptr<MissionPresenter> mission_;
    Strings titles_, opened_;
    std::vector<GeneralItemIconSlot*> filled_;
    int saves_ = 0;
};

TEST_F(MissionPresenterTest, OpeningListsTheRowsInOrderWithTheirButtonsAndFillsThePointBar) {
    Open();
    EXPECT_EQ(titles_, (Strings{"Mission"}));
    // Claimable quests come first (B, D), then the unfinished C, then the claimed A.
    EXPECT_EQ(Names(), (Strings{"Beat them", "QN_D", "QN_C", "QN_A"}));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    QuestRow& b = *rows[0];
    // The progress text is not capped at the target.
    EXPECT_EQ(b._progressText->text(), "35/30");
    EXPECT_EQ(b._questDescText->text(), "Do it 30 times on Normal");
    EXPECT_TRUE(Shown(b._claimButton.get()));
    EXPECT_FALSE(Shown(b._goButton.get()));
    EXPECT_TRUE(Shown(b._rewardGroup.get()));
    // B has one loot entry, hence one reward icon.
    EXPECT_EQ(b.rootRewardsTrans->childCount(), 1);
    QuestRow& c = *rows[2];
    // At 2/5 there is nothing to claim, so the row offers the go button instead.
    EXPECT_FALSE(Shown(c._claimButton.get()));
    EXPECT_TRUE(Shown(c._goButton.get()));
    QuestRow& a = *rows[3];
    // A claimed row keeps only its completed text; the reward and both buttons are hidden.
    EXPECT_FALSE(Shown(a._rewardGroup.get()) || Shown(a._claimButton.get()) || Shown(a._goButton.get()));
    EXPECT_TRUE(Shown(a._completeText.get()));

    DailyQuestView& view = *quests_->View();
    EXPECT_EQ(view._currentPointText->text(), "45");
    std::vector<bool> overlays;
    for (PointRewardButton* button : root_->GetComponentsInChildren<PointRewardButton>(true))
        if (button->gameObject().activeSelf()) overlays.push_back(button->OverlayShown());
    // With 45 points the overlays cover the 20 and 40 rewards and leave 60, 80 and 100 open.
    EXPECT_EQ(overlays, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_GT(view._barFillImage->fillAmount(), 0.46f);  // still on its way from where it stood
    Frames(0.35f);
    // 45 of 100 points is a fill of 0.45, and the tween has finished within 0.35 seconds.
    EXPECT_NEAR(view._barFillImage->fillAmount(), 0.45f, 1e-4f);
}

TEST_F(MissionPresenterTest, ClaimingARowPaysItsPointsMovesItDownAndSaves) {
    Open();
    // The first row is B, the first claimable quest.
    Rows()[0]->_claimButton->onClick.Invoke();
    EXPECT_TRUE(manager_->FindQuest("B")->IsClaim);
    // 45 points plus B's 20.
    EXPECT_EQ(manager_->CurrentPoint(), 65);
    // B drops below A: among claimed quests the table order holds, not the order of claiming.
    EXPECT_EQ(Names(), (Strings{"QN_D", "QN_C", "QN_A", "Beat them"}));
    const QuestRow& b = *Rows()[3];
    EXPECT_TRUE(Shown(b._completeText.get()));
    EXPECT_FALSE(Shown(b._claimButton.get()) || Shown(b._goButton.get()));
    EXPECT_EQ(quests_->View()->_currentPointText->text(), "65");
    EXPECT_EQ(saves_, 1);
}

TEST_F(MissionPresenterTest, TheTabsSwitchWithTheirTweensAndTheScreenReopensOnTheDailyQuests) {
    Open();
    MissionView& view = *mission_->View();
    ASSERT_EQ(view.AchievementButtonChilds().size(), 3u);
    EXPECT_TRUE(quests_->IsShowing());
    EXPECT_FALSE(achievements_->IsShowing());
    // Clicking the button goes through the view's own wiring, so this covers the handler as well
    // as the switch.
    view.Achievements->onClick.Invoke();
    EXPECT_EQ(view.lastTabIndex, 1);
    EXPECT_TRUE(achievements_->IsShowing());
    EXPECT_FALSE(quests_->IsShowing());
    // One second is enough for the tweens to end, so the checks below see their final values:
    // fully opaque at endX with the achievement tab open.
    Frames(1.f);
    for (const auto& part : view.AchievementButtonChilds()) {
        EXPECT_FLOAT_EQ(part->gameObject().GetComponent<Host::UI::CanvasGroup>()->alpha, 1.f);
        EXPECT_FLOAT_EQ(part->localPosition().x, view.endX);
    }

    // Hidden while the achievement tab is open, the screen must not remember it: showing again
    // selects tab 0 and sends the three child buttons back to startX, fully transparent.
    mission_->Hide();
    mission_->Show();
    EXPECT_EQ(view.lastTabIndex, 0);
    EXPECT_TRUE(quests_->IsShowing());
    EXPECT_FALSE(achievements_->IsShowing());
    Frames(1.f);
    for (const auto& part : view.AchievementButtonChilds()) {
        EXPECT_FLOAT_EQ(part->gameObject().GetComponent<Host::UI::CanvasGroup>()->alpha, 0.f);
        EXPECT_FLOAT_EQ(part->localPosition().x, view.startX);
    }
}

TEST_F(MissionPresenterTest, TheCountdownMovesOnceASecondWhileTheTabShows) {
    Open();
    manager_->EndDateTime = Tallowpine::Util::DateTimeExtension::UtcNow() + std::chrono::seconds(10);
    // Redraws the text at once from the new end time; otherwise the label would wait for the next
    // one-second refresh.
    quests_->UpdateTimeLeft();
    Frames(0.5f);  // the host's frames move its clock
    DailyQuestView& view = *quests_->View();
    EXPECT_EQ(view._timeLeftText->text(), "00:00:10");  // not yet a second
    // Now 1.1 seconds in all, so one refresh has happened.
    Frames(0.6f);
    EXPECT_EQ(view._timeLeftText->text(), "00:00:09");

    quests_->Hide();
    // Three more seconds pass on the clock, but a hidden tab does not refresh its label.
    Frames(3.f);
    EXPECT_EQ(view._timeLeftText->text(), "00:00:09");  // stopped with the tab
}

TEST_F(MissionPresenterTest, GoButtonsOpenTheirPlacesAndAValueOutsideTheTableOpensNothing) {
    Open();
    Host::LogCapture log;
    const auto rows = Rows();
    rows[2]->_goButton->onClick.Invoke();  // C goes to the "Store"
    EXPECT_EQ(opened_, (Strings{"shop"}));
    // An unknown destination is logged and otherwise ignored: nothing is thrown and no further
    // place opens.
    quests_->RedirectToMenuScene("Nowhere");
    EXPECT_EQ(opened_, (Strings{"shop"}));
    EXPECT_TRUE(log.Contains("Not implement function for this scene type Nowhere"));
}

// Uses no fixture, so it resets the engine itself at both ends.
TEST(QuestLinkTest, LockedPlacesTellThePlayerAndOpenTheMissionScreen) {
    Host::Engine::Reset();
    Strings done;
    auto& link = Host::GameObject::Create("Link").AddComponent<QuestLink>();
    EXPECT_THROW(link.GoToAdventure(), Framework::UnsetHookError);  // a link nobody set up says so
    QuestLink::Places& places = link.places;
    // Makes a hook that appends its label to the shared list. The label is captured as a pointer,
    // which holds because every caller passes a string literal.
    auto note = [&done](const char* what) { return [&done, what] { done.push_back(what); }; };
    places.pressArena = note("arena");
    places.openBlackMarket = note("black market");
    places.openMission = note("mission");
    places.pressAdventure = note("adventure");
    places.pressInventory = note("inventory");
    places.showNotice = [&done](const std::string& key) { done.push_back(key); };
    bool open = false;
    // Both unlock checks read the same flag by reference, so flipping it later opens both places
    // without setting the hooks again.
    places.arenaUnlocked = [&open] { return open; };
    places.blackMarketUnlocked = [&open] { return open; };
    link.GoToArena();
    link.GoToBlackMarket();
    link.GoToAdventure();
    link.GoToInventory();
    // Six entries from four calls: each locked place adds a notice and then the mission screen,
    // with the arena using its own notice key, while adventure and inventory go straight to their
    // hooks.
    EXPECT_EQ(done,
              (Strings{"Noti_CannotUnlockArena", "mission", "Locked", "mission", "adventure", "inventory"}));
    done.clear();
    open = true;
    link.GoToArena();
    link.GoToBlackMarket();
    // Once unlocked, each place adds just its own entry, with no notice and no mission screen.
    EXPECT_EQ(done, (Strings{"arena", "black market"}));
    Host::Engine::Reset();
}

}  // namespace
}  // namespace QuestTest
