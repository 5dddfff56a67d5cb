// One round on a bare hub: monsters die in a stage, a daily kill quest completes and is claimed
// from the mission screen with its point reward, an achievement tier completes with its banner
// and is claimed from the achievement tab, and the main page's red dots follow every step.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/battle/actors/Actor.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/features/items/Loot.h"
#include "game/features/items/LootKinds.h"
#include "game/features/menus/MainView.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/AchievementNotificationDialog.h"
#include "game/features/quests/AchievementScreens.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/MissionPresenter.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/quests/StatisticManager.h"
#include "game/features/quests/StatisticTrackers.h"
#include "tests/support/BareHub.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/rules/NotifyConditions.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/quests/AchievementTestSupport.h"
#include "tests/game/core/HookStubs.h"

namespace MissionRoundTripTests {

using namespace Framework;
using namespace Framework::Quests;
using Data::LootType;

class RoundTripController : public Host::Behaviour {};
class RoundTripScene : public Tallowpine::UI::BaseScenePresenterOf<RoundTripController> {
protected:
    // The override is protected, which is why OpenMission casts the scene to its base before it
    // calls Initialize.
    void Initialize(RoundTripController&) override {}
};

// Stands in for the player's wallet: it adds up the amount of all currency loot it is handed, so a
// test can check payouts as one sum.
class Purse : public ILootProcessor {
public:
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    void ProcessingLoot(const ILoot& loot) override { total += loot.Amount(); }
    int total = 0;
};

class MissionRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        // Engine and preferences are shared by the whole process, so they are cleared before the
        // hub is built as well as in TearDown.
        Host::Engine::Reset();
        Host::Preferences::DeleteAll();
        Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
        hub = MakeBareHub();
        texts = QuestTest::UseAchievementTexts();
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        purse = std::make_shared<Purse>();
        hub->LootHandler->AddLootProcessor(purse);
        // Only the second parameter is read, as the amount: {"0", "50"} becomes 50 Gold. A missing
        // parameter or one that is not a number throws.
        hub->LootFactory->AddLootCreator(LootType::Currency, [](const LootParams& p) -> LootPtr {
            return std::make_shared<CurrencyLoot>(Data::CurrencyType::Gold, std::stoi(p.Params.at(1)));
        });
        // The statistics are static and outlive a single test. Counts left from an earlier one
        // would bring the goal of 3 kills too early.
        Statistic::Reset();
    }
    // Users go before what they use: the achievement manager before its database, the quest
    // manager before the point controller it was built on, and the hub after them. The messenger
    // is reset once these are gone.
    void TearDown() override {
        mission.reset();
        achievementManager.reset();
        hub->DailyQuestManager.reset();
        hub->AchievementDatabase.reset();
        points.reset();
        hub.reset();
        Data::Constant::CurrentCharacter = Data::CharacterType::None;
        Host::Preferences::DeleteAll();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // The quests first (they register the daily trackers), then every other tracker, then the
    // achievements on them, as start-up builds them.
    void StartUp() {
        // The quest asks for 3 kills and gives 50 Gold and 20 points.
        auto kill = std::make_shared<DailyQuestData>();
        *kill = {.Id = "kill", .Active = true, .QuestName = "Hunter", .Description = "Kill {0}", .Point = 20,
                 .LootParams = {LootParams(LootType::Currency, {"0", "50"})}, .TrackerKey = "DAILY_KILL_MONSTER", .TrackerValue = 3,
                 .RedirectTo = "Adventure"};
        // The reward stands at 20 points, exactly what the one quest gives, so a single claim
        // reaches it and pays 300 on top of the 50.
        auto reward = std::make_shared<PointRewardData>();
        *reward = {.Id = "p20", .Point = 20, .LootParam = LootParams(LootType::Currency, {"0", "300"})};
        // The fixture keeps the controller because the quest manager is given a reference to it,
        // not ownership.
        points = std::make_unique<PointRewardController>(*hub->LootFactory, std::vector{reward});
        hub->DailyQuestManager = std::make_shared<DailyQuestManager>(std::vector{kill}, hub->PlayerData->AdventureProgression, *points,
                                                                     *hub->LootFactory, *hub->LootHandler, TestHooks::StubUnsetHooks(QuestServices{}), *hub->PlayerData);
        hub->DailyQuestManager->ResetDailyQuest();
        hub->gameObject().AddComponent<StatisticManager>().Init(*hub->PlayerData, *hub->CraftingManager);
        // Tracking starts only after the statistic manager is set up, when the other trackers
        // exist beside the daily ones.
        hub->DailyQuestManager->StartTrackingQuest();

        // The lists pair up by position: the first tier needs 3 kills and pays 70, the second
        // needs 10 kills and pays 90. With three kills the test reaches the first tier only.
        sheet = Data::RSDAsset("Core",
                               {{"AchievementSeriesData", "Framework.AchievementSeriesData"}, {"AchievementRankData", "Framework.AchievementRankData"}},
                               R"json({"AchievementSeriesData": [{"Id": "Kill", "Category": "Challenge", "TrackerName": "TOTAL_KILL",
                                   "RequiredParams": "3,10", "RankRewardPoints": "10,20", "LootParam": "(Currency;0;70),(Currency;0;90)",
                                   "SeriesNameKey": "Kill", "DescKey": "ACHV_DESC_Kill", "IconName": "i", "Characters": "All"}],
                                   "AchievementRankData": [{"Id": "R0", "NameKey": "Recruit", "Points": "100"}]})json");
        // The sheet is read with the serializer before the achievement database is built from it.
        sheet.Init(RowsTest::MakeSerializer());
        hub->AchievementDatabase = std::make_shared<AchievementDatabase>(sheet, *hub->AffixFactory, *hub->PlayerData, *hub->LootFactory,
                                                                         *hub->LootHandler, TestHooks::StubUnsetHooks(QuestServices{}));
        // Each series must be tracking before the first kill, or the tier could not complete along
        // with the quest.
        for (const auto& [key, series] : hub->AchievementDatabase->SeriesAchievement) series->StartSeriesTracking();
        AchievementNotificationDialog::RegisterTemplate();
        auto* dialogs = hub->DialogManager();
        // The banner's template and its dialog entry are both in place before the dialog manager
        // is initialized.
        dialogs->modalDialogData.push_back(AchievementNotificationDialog::DialogData());
        dialogs->Initialize();
        // The icon loader returns an empty sprite, so the banner is shown without artwork.
        achievementManager = std::make_unique<AchievementManager>(*hub->AchievementDatabase, *dialogs,
                                                                  [](const std::string&) { return Host::SpritePtr(); });
    }
    void OpenMainPage() {
        const auto asset = Host::TemplateRegistry::Get("ui/MainView");
        ASSERT_TRUE(asset);
        page = Host::Instantiate(*asset).GetComponent<Menus::MainView>();
        ASSERT_TRUE(page);
        // Attaches the rules behind the red dots. Dots() later has each badge evaluate them
        // against the hub.
        Menus::AddMainPageNotifyConditions(*page);
    }
    void OpenMission() {
        root = &Host::GameObject::CreateWithRect("MenuUI");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<RoundTripScene>();
        const auto asset = Host::TemplateRegistry::Get("ui/MissionView");
        ASSERT_TRUE(asset);
        Host::GameObject& view = Host::Instantiate(*asset, root->transform());
        static_cast<Tallowpine::UI::BaseScenePresenter&>(*scene).Initialize(root->AddComponent<RoundTripController>());
        MissionScreenServices services;
        // Both tabs save through this counter. It is set before the remaining hooks are stubbed,
        // and the test's count of 1 after the first claim relies on it staying in place.
        services.SaveGame = [this] { ++saves; };
        AchievementScreenServices achievementServices;
        achievementServices.SaveGame = services.SaveGame;
        achievements = std::make_shared<AchievementPresenter>(*scene, view.transform(), *hub->AchievementDatabase, TestHooks::StubUnsetHooks(achievementServices));
        TestHooks::StubUnsetHooks(services);
        quests = std::make_shared<DailyQuestPresenter>(*scene, view.transform(), *hub->DailyQuestManager, *hub->LootFactory, services);
        // The mission screen is built last because it takes the two tab presenters. Only the
        // mission itself is added to the scene and shown.
        mission = std::make_shared<MissionPresenter>(*scene, view.transform(), achievements, quests,
                                                     TestHooks::StubUnsetHooks(services));
        scene->AddViewPresenter(mission);
        mission->Show();
    }
    // The quest, achievement and mission dots after a pass.
    std::vector<bool> Dots() {
        std::vector<bool> dots;
        // The order of this list is the order of the expected vectors: {false, true, true} means
        // no quest dot, but an achievement and a mission dot.
        for (Tallowpine::UI::MenuButton* badge : {page->_dailyQuestButton.get(), page->_achievementButton.get(), page->_missionButton.get()}) {
            // A badge is validated before it is read, since the test changes quests and
            // achievements between calls and wants the state of this moment.
            badge->Validate(hub.get());
            dots.push_back(badge->IsNotify());
        }
        return dots;
    }
    // No battle runs here. A tagged actor is made and its death is announced by message, which is
    // what the trackers count.
    void Kill() {
        auto& monster = Host::GameObject::Create("Monster").AddComponent<Character::Actor>();
        monster.Tagger().AddTag("Monster");
        monster.Tagger().AddTag("Normal");
        Tallowpine::EventSystem::Messenger::Broadcast<Character::Actor*>("acdie", &monster);
    }
    // The search takes in inactive objects, so hidden rows and rows without a quest id are skipped
    // by hand. With no match it returns null, which the test asserts on.
    QuestRow* Row() const {
        for (QuestRow* row : root->GetComponentsInChildren<QuestRow>(true))
            if (row->gameObject().activeSelf() && !row->QuestId.value().empty()) return row;
        return nullptr;
    }

    BareHubPtr hub;
    std::shared_ptr<QuestTest::AchievementTexts> texts;
    std::shared_ptr<Purse> purse;
    std::unique_ptr<PointRewardController> points;
    Data::RSDAsset sheet;
    std::unique_ptr<AchievementManager> achievementManager;
    Menus::MainView* page = nullptr;
    Host::GameObject* root = nullptr;
    RoundTripScene* scene = nullptr;
    std::shared_ptr<AchievementPresenter> achievements;
    std::shared_ptr<DailyQuestPresenter> quests;
    std::shared_ptr<MissionPresenter> mission;
    // Shared by the quest and achievement tabs, so a claim on either would raise it.
    int saves = 0;
};

TEST_F(MissionRoundTripTest, KillsCompleteAQuestAndATierClaimedFromTheMissionScreenWithTheDotsFollowing) {
    StartUp();
    OpenMainPage();
    // The starting point: with no kills there is nothing to claim and all three dots are off.
    EXPECT_EQ(Dots(), (std::vector<bool>{false, false, false}));

    StatisticDirector::KillTracker()->StartTracking();  // as the adventure stage does while it runs
    Kill();
    Kill();
    // Two kills of three: progress alone must not light a dot.
    EXPECT_EQ(Dots(), (std::vector<bool>{false, false, false}));
    Kill();  // the quest's target and the first tier at once, with its banner
    // Quest and tier both have something to claim, and the mission dot is lit along with them.
    EXPECT_EQ(Dots(), (std::vector<bool>{true, true, true}));
    ASSERT_NE(achievementManager->Dialog(), nullptr);
    EXPECT_TRUE(AchievementNotificationDialog::IsPlayingQueue());
    // The title shows the display text with the tier number, not the series id "Kill".
    EXPECT_EQ(achievementManager->Dialog()->titleText->text(), "Unlocked Slayer I");

    // The screen opens after the third kill, so its row shows the finished quest from the start:
    // "3/3" with the claim button active.
    OpenMission();
    QuestRow* row = Row();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->_progressText->text(), "3/3");
    ASSERT_TRUE(row->_claimButton->gameObject().activeSelf());
    // The click goes through the button's own event, so the wiring from row to presenter to
    // manager is tested too.
    row->_claimButton->onClick.Invoke();
    EXPECT_TRUE(hub->DailyQuestManager->FindQuest("kill")->IsClaim);
    EXPECT_EQ(hub->DailyQuestManager->CurrentPoint(), 20);
    EXPECT_EQ(purse->total, 50 + 300);  // the quest's loot and the point reward it reached
    // Two payouts, the quest's loot and the point reward, but one claim and so one save.
    EXPECT_EQ(saves, 1);
    // The quest dot goes out while the mission dot stays, because the achievement below it is
    // still unclaimed.
    EXPECT_EQ(Dots(), (std::vector<bool>{false, true, true}));

    mission->View()->Achievements->onClick.Invoke();
    ASSERT_TRUE(achievements->IsShowing());
    AchievementCell* cell = nullptr;
    // A cell can be active without showing a series, so Shown() is tested for null before its name
    // is read.
    for (AchievementCell* shown : root->GetComponentsInChildren<AchievementCell>(true))
        if (shown->gameObject().activeSelf() && shown->Shown() && shown->Shown()->SeriesName == "Kill") cell = shown;
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->claimRewardButton->gameObject().activeSelf());
    cell->claimRewardButton->onClick.Invoke();
    // The index moves on from the claimed first tier to the second, which needs 10 kills. With 3
    // there is nothing more to claim.
    EXPECT_EQ(hub->AchievementDatabase->SeriesAchievement.Find("Kill")->AchievementRewardIndex, 1);
    // 350 from the quest claim plus the first tier's 70 makes 420.
    EXPECT_EQ(purse->total, 50 + 300 + 70);
    // With both claims made, the mission dot goes out as well.
    EXPECT_EQ(Dots(), (std::vector<bool>{false, false, false}));
}

}  // namespace MissionRoundTripTests
