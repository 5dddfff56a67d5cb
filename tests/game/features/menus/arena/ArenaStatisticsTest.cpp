// The arena statistics tab against the loopback arena controller: the player's panel once the
// sign-in hands over the record and the server state (win rate, the highest points kept, the
// global rank), the daily win rewards claimed at once or listed, the season countdown, and last
// season's reward, which is granted and saved once the server accepts the claim, dialog or not.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/LoadingIcon.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/menus/arena/ArenaStatistics.h"
#include "host/io/Files.h"
#include "host/sprites/SpriteAtlas.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Clock.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "tests/game/features/arena/ArenaServerFixture.h"
#include "tests/game/features/items/CurrencyAmountLoot.h"
#include "tests/game/core/HookStubs.h"

namespace ArenaStatisticsTesting {

using namespace Framework;
using Menus::ArenaStatPresenter;

// Runs the arena statistics presenter against a hand-built screen, a real arena manager and a
// loopback server. SetUp signs in "me", fills the server row, builds the manager from small reward
// tables and then wires the screen; each test starts the flow with Activate, which hands over a
// record and a season state. Manager and screen read and write one stats map, while recorders in
// the fixture keep the grants, saves, dialogs and loading panel changes for the assertions. The
// global rank comes back from the server later, so tests that need it pump until it arrives. The
// last test leaves the hand-built screen aside and loads the shipped layout.
class StatHost : public Host::Behaviour {};

// Owns the presenter under test the way a scene would. Services have to be filled in between
// adding this component and initializing it, because the presenter is constructed from them inside
// Initialize.
class StatScenePresenter : public Tallowpine::UI::BaseScenePresenterOf<StatHost> {
public:
    Menus::ArenaStatServices services;
    // Null until Initialize has run, so Stat() may only be used after BuildScreen.
    std::shared_ptr<ArenaStatPresenter> stat;

protected:
    void Initialize(StatHost&) override {
        stat = std::make_shared<ArenaStatPresenter>(*this, transform(), TestHooks::StubUnsetHooks(services));
        AddViewPresenter(stat);
    }
};

// Stands at the end of the loot chain and writes down each amount in the order granted, instead of
// changing a balance. It takes all currency loot alike and does not look at which currency it is.
class GemCount : public ILootProcessor {
public:
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    void ProcessingLoot(const ILoot& loot) override { granted.push_back(loot.Amount()); }
    std::vector<int> granted;
};


class ArenaStatisticsTest : public ArenaTesting::ArenaServerTest {
protected:
    // The order matters: the server fixture comes up first, the clock is frozen before anything
    // stamps a time, and the manager exists before BuildScreen hands its pointer to the screen.
    void SetUp() override {
        ArenaServerTest::SetUp();
        // A fixed whole-day time, 20000 days after the clock's epoch, makes the season start, end
        // and countdown depend only on what a test advances.
        Host::Clock::SetManual(Host::Clock::time_point(std::chrono::hours(24 * 20000)));
        LoginGames("me", "token-me");
        server_->ExpectToken("me", "token-me");
        ArenaTesting::ArenaServer::Row row;
        // The rank the server reports for "me"; the panel test expects to see this 7 once the
        // reply is in.
        row.rank = 7;
        server_->PutRow("me", row);

        // Params holds the strings after the loot type, so ("Gem", "30") gives "30" at index 1 and
        // a loot of 30. A row without a second string would throw from at().
        lootFactory.AddLootCreator(Data::LootType::Currency,
                                   [](const Data::LootParams& p) { return std::make_shared<ItemsTest::CurrencyAmountLoot>(std::stoi(p.Params.at(1))); });
        // Shared with the handler, so the tests read from the same object that receives the
        // grants.
        gems = std::make_shared<GemCount>();
        lootHandler.AddLootProcessor(gems);
        Arena::ArenaManagerServices managerServices;
        // The manager writes to the map that the screen's getStatistic reads. These writes leave
        // no entry in changeEvents, which only the screen's own hook fills.
        managerServices.SetStatistic = [this](std::string_view name, float value) { stats[std::string(name)] = value; };
        TestHooks::StubUnsetHooks(managerServices);  // no reward popup here
        // Bronze starts at 1000 points and Silver at 1400, so a record of 1200 shows IconBronze
        // and one of 1450 shows IconSilver.
        std::vector<std::shared_ptr<ArenaRankData>> ranks;
        for (auto [rank, points, icon] : {std::tuple{ArenaRank::Bronze, 1000, "Bronze"}, std::tuple{ArenaRank::Silver, 1400, "Silver"}})
            ranks.push_back(std::make_shared<ArenaRankData>(ArenaRankData{std::string(icon), rank, points, std::string("Icon") + icon}));
        std::vector<std::shared_ptr<ArenaDailyReward>> daily;
        // Each reward is worth ten times its wins: 10, 30 and 50. The amounts differ, so a granted
        // number tells which row was claimed.
        for (int wins : {1, 3, 5}) {
            auto row = std::make_shared<ArenaDailyReward>();
            row->RequireWin = wins;
            row->LootParams = {Data::LootParams(Data::LootType::Currency, "Gem", std::to_string(wins * 10))};
            daily.push_back(row);
        }
        // Reached by global rank, not by points: rank 3 or better earns 500.
        auto top = std::make_shared<ArenaRankRewardData>();
        top->RankIcon = "Crown";
        top->RankNameKey = "Top3";
        top->RankReq = ArenaRank::Ranker;
        top->TopRankRequirement = 3;
        top->LootRewards = {Data::LootParams(Data::LootType::Currency, "Gem", "500")};
        // Silver carries two rewards and a description, which lets the list test tell a cell
        // showing reward slots from one showing only text.
        auto silver = std::make_shared<ArenaRankRewardData>();
        silver->RankIcon = "IconSilver";
        silver->RankNameKey = "Silver";
        silver->DescKey = "SilverDesc";
        silver->RankReq = ArenaRank::Silver;
        silver->LootRewards = {Data::LootParams(Data::LootType::Currency, "Gem", "50"), Data::LootParams(Data::LootType::Currency, "Gem", "5")};
        manager = std::make_unique<Arena::ArenaManager>(ranks, daily, std::vector{top, silver}, lootFactory, lootHandler, managerServices);
        // Stamped after the clock is frozen, so the last reset and the screen's present are the
        // same moment.
        manager->LastResetDailyRewardDateTime = Tallowpine::Util::DateTimeExtension::UtcNow();

        BuildScreen();
    }
    // The manual clock is global state; left in place it would carry over into whichever test runs
    // next.
    void TearDown() override {
        Host::Clock::Reset();
        ArenaServerTest::TearDown();
    }

    // Lays out by hand the parts that the views point to, then fills the services, and initializes
    // the scene last. Initializing earlier would build the presenter from empty services.
    void BuildScreen() {
        auto& root = Host::GameObject::CreateWithRect("UIRoot");
        root.AddComponent<Host::UI::Canvas>();
        auto child = [](Host::Transform& parent, const char* name) -> Host::GameObject& {
            return Host::GameObject::CreateWithRect(name, &parent);
        };
        // Gives each view a canvas of its own beneath the root canvas.
        auto viewObject = [&](const char* name) -> Host::GameObject& {
            auto& object = child(root.transform(), name);
            object.AddComponent<Host::UI::Canvas>();
            return object;
        };
        auto label = [&](Host::Transform& at, const char* name) { return &child(at, name).AddComponent<Host::UI::Text>(); };
        auto image = [&](Host::Transform& at, const char* name) { return &child(at, name).AddComponent<Host::UI::Image>(); };
        auto button = [&](Host::Transform& at, const char* name) { return &child(at, name).AddComponent<Host::UI::Button>(); };
        // A loading text needs a child text to write its value to; SpinnerText reads that child
        // back.
        auto spinner = [&](Host::Transform& at, const char* name) {
            auto& object = child(at, name);
            auto& s = object.AddComponent<Tallowpine::UI::LoadingTextMeshPro>();
            s.text = &child(object.transform(), "Text").AddComponent<Host::UI::RichText>();
            return &s;
        };
        auto& statObject = viewObject("ArenaStatView");
        auto& at = statObject.transform();
        view = &statObject.AddComponent<Menus::ArenaStatView>();
        // The season title and the season button further down are both named "Season", so tests go
        // through the view's fields and not through a lookup by name.
        view->seasonTitle = label(at, "Season");
        view->seasonTimeLeftText = label(at, "TimeLeft");
        view->playerNameText = label(at, "Name");
        view->playerPowerText = label(at, "Power");
        view->dailyRewardProgressText = label(at, "Progress");
        view->playerIcon = image(at, "Avatar");
        view->playerRankIcon = image(at, "RankIcon");
        view->rewardProgressImage = image(at, "ProgressBar");
        view->playerRankText = spinner(at, "Rank");
        view->playerPointText = spinner(at, "Points");
        view->wonText = spinner(at, "Won");
        view->lostText = spinner(at, "Lost");
        view->winRateText = spinner(at, "WinRate");
        view->winStreakText = spinner(at, "Streak");
        view->dailyRewardListButton = button(at, "Daily");
        view->rankRewardListButton = button(at, "Season");
        view->fbGroup = button(at, "Community");
        view->dailyRewardHighlightEffect = &child(at, "DailyShine");
        view->rankRewardHighlightEffect = &child(at, "SeasonShine");

        // Makes one cell with an inactive slot as the pattern for its reward slots. The same
        // helper serves the daily cells and the row template of the rank list.
        auto makeCell = [&](Host::Transform& parent, const char* name) {
            auto& object = child(parent, name);
            auto& cell = object.AddComponent<Menus::ArenaRankInfoCell>();
            cell.rankIcon = image(object.transform(), "Icon");
            cell.titleText = label(object.transform(), "Title");
            cell.descText = label(object.transform(), "Desc");
            auto& slot = child(object.transform(), "SlotTemplate");
            slot.SetActive(false);
            cell.rewardSlotTemplate = &slot.AddComponent<GeneralItemIconSlot>();
            return &cell;
        };
        auto& streakObject = viewObject("ArenaWinStreakInfoView");
        streak = &streakObject.AddComponent<Menus::ArenaWinStreakInfoView>();
        streak->DoneImage = "Icon_Done";
        // One cell for each daily reward row, in the same order, so cell 2 belongs to the reward
        // for five wins.
        for (int i = 0; i < 3; ++i) streak->cells.emplace_back(makeCell(streakObject.transform(), "Cell"));

        auto& rewardObject = viewObject("ArenaRankRewardView");
        auto& rewards = rewardObject.AddComponent<Menus::ArenaRankRewardView>();
        rewards.closeButton = button(rewardObject.transform(), "Close");
        auto* rowTemplate = makeCell(rewardObject.transform(), "Row");
        // The template itself stays hidden; only the rows made from it should be seen in the list.
        rowTemplate->gameObject().SetActive(false);
        rewards.rowTemplate = rowTemplate;
        // The list fills two parents from one template: cells with rewards go under the first,
        // descriptions under the second.
        rewards.topRankContentParent = &child(rewardObject.transform(), "Top").transform();
        rewards.rankContentParent = &child(rewardObject.transform(), "Ranks").transform();

        // Added once the views hang under the root. A reference to its services is taken next, so
        // the assignments below change the component's own copy.
        scene = &root.AddComponent<StatScenePresenter>();
        Menus::ArenaStatServices& services = scene->services;
        // A plain pointer; the fixture keeps ownership of the manager.
        services.arenaManager = manager.get();
        services.playerLevel = [] { return 12; };
        services.playerName = [] { return std::string("Ann"); };
        // The fraction is there on purpose: the panel must show 812, which cuts it off, where
        // rounding would give 813.
        services.playerPower = [] { return 812.6f; };
        // The same id as the sign-in, the server row and the record's userId. The rank and the
        // claim are looked up under it.
        services.arenaId = [] { return std::string("me"); };
        // A statistic that was not set reads as -1, which differs from a stored zero.
        services.getStatistic = [this](std::string_view name) {
            const auto it = stats.find(std::string(name));
            return it == stats.end() ? -1.f : it->second;
        };
        // Stores the value in any case but notes the name only when the caller asks for an event,
        // so a test can tell a silent write from an announced one.
        services.setStatistic = [this](std::string_view name, float value, bool sendEvent) {
            stats[std::string(name)] = value;
            if (sendEvent) changeEvents.push_back(std::string(name));
        };
        services.saveGameAsync = [this] { ++saves; };
        services.rankIcon = [](const std::string& name) { return "ranks/" + name; };
        // Records the text and reports whether the dialog opened. The confirm callback is dropped
        // without being called, so a grant that waited for it would not show up in these tests.
        services.showOk = [this](const std::string& text, std::function<void()>) {
            okTexts.push_back(text);
            return okCanOpen;
        };
        // Keeps the whole history, so a test can check that the panel was shown first and hidden
        // afterwards.
        services.setLoadingPanel = [this](bool shown) { loadingPanel.push_back(shown); };
        controller = &Host::GameObject::Create("Controller").AddComponent<StatHost>();
        // The typed Initialize in StatScenePresenter is protected and hides the base overloads, so
        // the call has to go through a base reference.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(*controller);
    }

    // Losses are not stored but follow from battles minus wins: Record(3, 4, ...) means one loss.
    // The streak is fixed at 2.
    std::shared_ptr<Arena::ArenaData> Record(int wins, int battles, int points) {
        auto data = std::make_shared<Arena::ArenaData>();
        data->userId = "me";
        data->winCount = wins;
        data->battleCount = battles;
        data->winStreak = 2;
        data->point = points;
        return data;
    }
    // The season began ten days ago and ends in 26 hours and 5 seconds, which is the span written
    // as "1d 2h 0m 5s" in the countdown test.
    std::shared_ptr<Arena::ArenaServerData> ServerState(int season) {
        auto state = std::make_shared<Arena::ArenaServerData>();
        state->currentSeason = season;
        state->seasonTimeStart = Tallowpine::Util::DateTimeExtension::UtcNow() - std::chrono::hours(24 * 10);
        state->seasonTimeEnd = Tallowpine::Util::DateTimeExtension::UtcNow() + std::chrono::hours(26) + std::chrono::seconds(5);
        return state;
    }
    ArenaStatPresenter& Stat() { return *scene->stat; }
    // Shows the panel before handing over the data. The record is passed as a shared pointer, so a
    // test that keeps its own copy sees what the claim changes in it.
    void Activate(std::shared_ptr<Arena::ArenaData> data, int season = 4) {
        Stat().Show();
        Stat().ActivatePresenter(std::move(data), ServerState(season), {});
    }
    // Gives an empty string when the loading text or its child is missing, so a broken link fails
    // a comparison instead of crashing.
    static std::string SpinnerText(const Host::Handle<Tallowpine::UI::LoadingTextMeshPro>& s) {
        return s && s->text ? s->text->text() : std::string();
    }
    // The rank stays at zero or below until the server's answer is processed; this pumps until it
    // is positive and returns false if that does not happen.
    bool RankArrives() {
        return PumpUntil([this] { return Stat().PlayerRank() > 0; });
    }

    // Loot factory and handler are declared before the manager built from them, so they are
    // destroyed after it.
    LootFactory lootFactory;
    LootHandler lootHandler;
    std::shared_ptr<GemCount> gems;
    std::unique_ptr<Arena::ArenaManager> manager;
    // The pointers from here to streak do not own anything; the objects belong to the scene built
    // in BuildScreen.
    StatScenePresenter* scene = nullptr;
    StatHost* controller = nullptr;
    Menus::ArenaStatView* view = nullptr;
    Menus::ArenaWinStreakInfoView* streak = nullptr;
    // Shared by the manager's hook, the screen's hooks and the rank listener of the panel test,
    // each under its own keys.
    std::map<std::string, float> stats;
    std::vector<std::string> changeEvents, okTexts;
    std::vector<bool> loadingPanel;
    bool okCanOpen = true;
    int saves = 0;
};

TEST_F(ArenaStatisticsTest, ThePanelShowsTheRecordTheRateInPercentAndTheGlobalRankAndKeepsTheHighestPoints) {
    // A highest score already on file. The cases below stay under it twice and then pass it once.
    stats["ARENA_POINT"] = 1500.f;
    // Puts the broadcast rank in the map under a key of its own, so the end of the test can check
    // that the event carried the same 7 as the panel.
    Tallowpine::EventSystem::Subscription rankHeard(
        "newArenaRank", Host::Callback<float>::Lambda(this, 1, [this](float rank) { stats["heard rank"] = rank; }));
    struct Case {
        int wins, battles, points;
        const char* rate;
        float arenaPoint;
    };
    // No battles must give 0.00 and not a division by zero; 1 of 4 gives 25 and 3 of 4 gives 75.
    // The kept points are the larger of old and new: 1200 and 1450 leave 1500, and 1600 replaces
    // it.
    for (const Case& c : {Case{0, 0, 1200, "0.00 %", 1500.f}, Case{1, 4, 1450, "25.00 %", 1500.f}, Case{3, 4, 1600, "75.00 %", 1600.f}}) {
        SCOPED_TRACE(c.rate);
        Activate(Record(c.wins, c.battles, c.points));
        EXPECT_EQ(SpinnerText(view->winRateText), c.rate);
        EXPECT_EQ(SpinnerText(view->wonText), std::to_string(c.wins));
        EXPECT_EQ(SpinnerText(view->lostText), std::to_string(c.battles - c.wins));
        EXPECT_EQ(SpinnerText(view->winStreakText), "2");
        EXPECT_EQ(SpinnerText(view->playerPointText), std::to_string(c.points));
        EXPECT_EQ(view->playerRankIcon->sprite, c.points >= 1400 ? "ranks/IconSilver" : "ranks/IconBronze");
        EXPECT_EQ(stats["ARENA_POINT"], c.arenaPoint);
    }
    // Three activations but a single event: points that do not beat the highest are not announced.
    EXPECT_EQ(changeEvents, std::vector<std::string>{"ARENA_POINT"});
    EXPECT_EQ(view->playerPowerText->text(), "812");
    ASSERT_TRUE(RankArrives());
    EXPECT_EQ(Stat().PlayerRank(), 7);
    EXPECT_EQ(SpinnerText(view->playerRankText), "Rank 7");
    EXPECT_EQ(stats["heard rank"], 7.f);
}

TEST_F(ArenaStatisticsTest, TodaysWinsShowTheProgressAndTheButtonClaimsAReadyRewardOrListsThemAll) {
    manager->ReceiveRewardIndex = 2;  // the rewards needing 1 and 3 wins are taken
    // The next reward needs five wins, so three wins leave it out of reach. That gives 3/5, a bar
    // filled to 0.6 and no highlight.
    stats["ARENA_TODAY_WIN"] = 3.f;
    Activate(Record(3, 4, 1000));
    EXPECT_EQ(view->dailyRewardProgressText->text(), "3/5");
    EXPECT_FLOAT_EQ(view->rewardProgressImage->fillAmount(), 0.6f);
    EXPECT_FALSE(view->IsDailyRewardHighlighted());
    // Nothing is ready to claim, so the click opens the list and must not grant anything.
    view->dailyRewardListButton->onClick.Invoke();
    EXPECT_TRUE(streak->IsShowing());
    EXPECT_TRUE(gems->granted.empty());
    // The two rewards already taken carry the done sprite in their first slot.
    for (int i : {0, 1}) {
        ASSERT_FALSE(streak->cells[i]->rewardSlots.empty());
        EXPECT_EQ(streak->cells[i]->rewardSlots[0]->iconImage ? streak->cells[i]->rewardSlots[0]->iconImage->sprite : "Icon_Done",
                  "Icon_Done");
    }
    EXPECT_EQ(streak->cells[2]->Title(), "ConsecutiveWin");

    // Five wins: the button gives the reward at once, and the next one is past the last.
    streak->Hide();
    stats["ARENA_TODAY_WIN"] = 5.f;
    // The statistic was changed behind the screen's back, so the check has to be run by hand
    // before the highlight can follow.
    Stat().CheckForDailyReward();
    EXPECT_TRUE(view->IsDailyRewardHighlighted());
    // A click on a ready reward grants 5 * 10 = 50, saves once and leaves the list closed.
    view->dailyRewardListButton->onClick.Invoke();
    EXPECT_EQ(gems->granted, std::vector<int>{50});
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(streak->IsShowing());
    EXPECT_FALSE(view->IsDailyRewardHighlighted());
    // The last reward is taken now, so the same button lists again and the granted amounts stay as
    // they were.
    view->dailyRewardListButton->onClick.Invoke();
    EXPECT_TRUE(streak->IsShowing());
    EXPECT_EQ(gems->granted, std::vector<int>{50});
}

TEST_F(ArenaStatisticsTest, TheCountdownShowsOneFramePastTheEndAndStops) {
    Activate(Record(0, 0, 1000));
    Stat().Execute();
    EXPECT_EQ(view->seasonTimeLeftText->text(), "SeasonEnd");  // the key stands in for its text
    EXPECT_EQ(Menus::ArenaStatView::RemainingText(std::chrono::seconds(26 * 3600 + 5)), "1d 2h 0m 5s");
    // A negative span is not clamped: the larger units divide down to zero and the sign stays on
    // the seconds.
    EXPECT_EQ(Menus::ArenaStatView::RemainingText(std::chrono::seconds(-3)), "0d 0h 0m -3s");
    EXPECT_TRUE(view->IsCountdownRunning());
    // 27 hours is past the end at 26 hours and 5 seconds. The next Execute is the one that notices
    // and stops the countdown.
    Host::Clock::Advance(std::chrono::hours(27));
    Stat().Execute();
    EXPECT_FALSE(view->IsCountdownRunning());
    const std::string last = view->seasonTimeLeftText->text();
    // A further hour and another frame must leave the text alone once the countdown has stopped.
    Host::Clock::Advance(std::chrono::hours(1));
    Stat().Execute();
    EXPECT_EQ(view->seasonTimeLeftText->text(), last);
}

TEST_F(ArenaStatisticsTest, ASeasonClaimWhoseDialogCannotOpenStillGrantsAndSaves) {
    auto record = Record(3, 4, 1500);
    // The closing 2 is last season's global rank. It is separate from the current rank 7, which
    // would miss the top three.
    record->lastSeasonDetail = Arena::LastSeasonDetail{"me", 1500, 3, 10, 6, 2};
    // Passed as a copy of the pointer, because the test checks further down that the claim cleared
    // the detail in this same record.
    Activate(record);
    EXPECT_TRUE(view->IsSeasonRewardHighlighted());
    // Before the global rank arrives the button does nothing.
    view->rankRewardListButton->onClick.Invoke();
    EXPECT_TRUE(loadingPanel.empty());
    ASSERT_TRUE(RankArrives());

    // From here showOk still records its text but reports failure, so the grant and the save must
    // not depend on the dialog.
    okCanOpen = false;
    view->rankRewardListButton->onClick.Invoke();
    // Two entries mean the panel went up and came down again, which marks the end of the exchange
    // with the server.
    ASSERT_TRUE(PumpUntil([this] { return loadingPanel.size() == 2; }));
    EXPECT_EQ(loadingPanel, (std::vector<bool>{true, false}));
    // The season claimed is the current one from ServerState, 4 by default.
    EXPECT_EQ(server_->RowOf("me")->claimedSeason, 4);
    EXPECT_EQ(gems->granted, std::vector<int>{500});  // rank 2 reaches the top-3 reward
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(okTexts, std::vector<std::string>{"Arena_season_reward"});
    // Clearing the detail is what ends the claim: the highlight goes out and the next click opens
    // the list.
    EXPECT_FALSE(record->lastSeasonDetail.has_value());
    EXPECT_FALSE(view->IsSeasonRewardHighlighted());

    // With nothing left to claim the button lists every rank reward, built once.
    view->rankRewardListButton->onClick.Invoke();
    Menus::ArenaRankRewardPresenter* list = Stat().RewardPresenter();
    ASSERT_TRUE(list->IsShowing());
    // Silver appears twice, as the second cell with its two rewards and as a row with only its
    // description. The top-three reward appears in the first group alone.
    ASSERT_EQ(list->View()->topRankCells.size(), 2u);
    ASSERT_EQ(list->View()->rankRewardCells.size(), 1u);
    EXPECT_EQ(list->View()->GetTopRankCell(0)->rankIcon->sprite, "ranks/Crown");
    EXPECT_EQ(list->View()->GetTopRankCell(1)->rewardSlots.size(), 2u);
    EXPECT_EQ(list->View()->GetRankCell(0)->descText->text(), "SilverDesc");
    EXPECT_TRUE(list->View()->GetRankCell(0)->rewardSlots.empty());
    list->Hide();
    list->Show();
    // Opening the list again must reuse its cells; building them on each Show would give four
    // here.
    EXPECT_EQ(list->View()->topRankCells.size(), 2u);
}

// The shipped daily rewards panel marks a reached reward with a sprite that its atlas holds.
TEST_F(ArenaStatisticsTest, TheShippedDailyRewardsMarkAReachedRewardWithASpriteOfTheAtlases) {
    // The environment variable wins; without it the data folder of the source tree is used.
    const char* data = std::getenv("RPG_DATA_DIR");
    Host::Files::SetDataRoot(data ? std::filesystem::path(data) : std::filesystem::path(RPG_SOURCE_DIR) / "data");
    const Host::Handle<Host::GameObject> asset = Host::TemplateRegistry::Get("ui/ArenaView");
    ASSERT_TRUE(asset);
    Host::GameObject& laidOut = Host::Instantiate(*asset, Host::GameObject::CreateWithRect("ShippedRoot").transform());
    // The argument true lets the search reach inactive objects, since the panel may be laid out
    // hidden.
    auto* panel = laidOut.GetComponentInChildren<Menus::ArenaWinStreakInfoView>(true);
    ASSERT_NE(panel, nullptr);
    // No presenter drives this copy, so the panel has to be initialized by hand before its cells
    // are used.
    panel->Initialize();
    ASSERT_FALSE(panel->cells.empty());
    // The sprite comes from the shipped panel's own setting and not from the "Icon_Done" of the
    // hand-built one.
    panel->SetCellDone(0, "done");
    ASSERT_FALSE(panel->cells[0]->rewardSlots.empty());
    const std::string sprite = panel->cells[0]->rewardSlots[0]->IconSprite();
    // Sprite names read as atlas, slash, sprite. The part before the first slash picks the atlas
    // file and the rest is looked up inside it.
    const auto slash = sprite.find('/');
    ASSERT_NE(slash, std::string::npos) << sprite;
    const Host::SpriteAtlasPtr atlas = Host::SpriteAtlases::Load("atlases/HighEnd/" + sprite.substr(0, slash) + ".json");
    ASSERT_TRUE(atlas) << sprite;
    EXPECT_TRUE(atlas->HasSprite(sprite.substr(slash + 1))) << sprite;
    EXPECT_TRUE(panel->cells[0]->rewardSlots[0]->IconShown());
    // The word given to SetCellDone must not turn up as the slot's own text next to the icon.
    EXPECT_EQ(panel->cells[0]->rewardSlots[0]->Text(), "");
    Host::SpriteAtlases::Unload(atlas);
}

}  // namespace ArenaStatisticsTesting
