// The arena battle tab, its player list and the opponent preview against the loopback
// controller: the remembered tab, the opponents' order and caches, the fight flow and its
// failures, the empty-reply back-off, the row pool, history labels, and the preview's cache rule,
// stats and reports.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/features/menus/MenuTestSupport.h"
#include "tests/game/features/menus/arena/ArenaScreenSupport.h"
#include "game/features/shop/chests/ChestShops.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace ArenaScreenTesting;

// Tests put rows on the loopback server and set the remembered tab, then open the screen and pump
// frames until the replies have been handled. Results are read from the row pool, the server's
// request counts and the calls recorded by the base fixture. OpenOnTab suits tabs that load
// content; the stored league tab never leaves its loading state, so its test opens the screen
// itself.
class ArenaBattleTabTest : public ArenaScreenTest {
protected:
    // Signed in with the given tab remembered, and that tab's content step done.
    void OpenOnTab(int tab) {
        // The tab is stored before the screen opens, since that is when the remembered one is
        // taken up. In these tests 0 is the top ranks, 1 the opponents and 3 the player's league.
        ArenaBattlePresenter::SetLastTabSelected(tab);
        Open();
        ASSERT_TRUE(SignedIn()) << (dialogs.empty() ? "" : dialogs.back());
        ASSERT_TRUE(PumpUntil([&] { return !battleView->IsLoading(); }));
    }
    // The pool keeps rows it doesn't need and switches them off, so only active rows are read.
    // They come in pool order, which is the order on screen.
    std::vector<std::string> ShownNames() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < List().PoolSize(); ++i)
            if (Row(i).gameObject().activeSelf()) names.push_back(Row(i).playerName->plainText());
        return names;
    }
    static std::size_t CacheFiles(const std::filesystem::path& folder) {
        // A folder that doesn't exist yet counts as zero files; the directory iterator would throw
        // on it.
        if (!std::filesystem::exists(folder)) return 0;
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }
};

TEST_F(ArenaBattleTabTest, AStoredMyLeagueTabOnlyMovesTheHighlightAndLoadsNothing) {
    PutOpponents({{"B", 500}});
    ArenaBattlePresenter::SetLastTabSelected(3);
    Open();
    ASSERT_TRUE(SignedIn());
    // Ten frames give a request sent by mistake the time to go out before the counts are checked
    // for zero.
    for (int i = 0; i < 10; ++i) Host::Engine::Step(1.f / 60.f);
    EXPECT_EQ(battleView->CurrentSelectTab(), battleView->myLeagueTabButton.get());
    // The highlighted tab's button can't be pressed while the others can, so this pair of checks
    // shows where the highlight sits.
    EXPECT_FALSE(battleView->myLeagueTabButton->button->interactable());
    EXPECT_TRUE(battleView->battleTabButton->button->interactable());
    EXPECT_TRUE(battleView->IsLoading());
    // Counts can't be negative, so a sum of zero means that none of the three requests was sent.
    EXPECT_EQ(Pending("Competitor") + Pending("GetTopRank") + Pending("GetUserHistory"), 0);
    EXPECT_EQ(List().ActiveRows(), 0);
}

TEST_F(ArenaBattleTabTest, OpponentsAreSortedByPowerKeepingTheServersOrderAmongEquals) {
    // B and D share 500 and differ only in the server's order, B first. Sorted by power the list
    // must read C, E, B, D, and an unstable sort could swap the last two.
    PutOpponents({{"B", 500}, {"C", 900}, {"D", 500}, {"E", 700}});
    Host::Preferences::DeleteKey(ArenaBattlePresenter::kLastTabKey);  // a first visit: the opponents
    Open();
    ASSERT_TRUE(SignedIn());
    ASSERT_TRUE(PumpUntil([&] { return !battleView->IsLoading(); }));
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Lv.10 C", "Lv.10 E", "Lv.10 B", "Lv.10 D"}));
    // With no stored key the screen falls back to tab 1, the opponents.
    EXPECT_EQ(ArenaBattlePresenter::LastTabSelected(), 1);
    // Opponent rows carry no rank box and no id: the Warrior's avatar.
    EXPECT_FALSE(Row(0).rankBox->gameObject().activeSelf());
    EXPECT_EQ(Row(0).playerIcon->sprite, "Avatar/" + std::to_string(static_cast<int>(Data::CharacterType::Warrior)));
    EXPECT_TRUE(Row(0).battleButton->gameObject().activeSelf());
    EXPECT_EQ(Row(0).rankIcon->sprite, "Rank/Bronze");

    // Tapping the highlighted tab again is served from the cache.
    battleView->SelectBattleButton();
    ASSERT_TRUE(PumpUntil([&] { return !battleView->IsLoading(); }));
    // Still the one request from the first load, although the tab has now been selected twice.
    EXPECT_EQ(Pending("Competitor"), 1);
    EXPECT_EQ(List().ActiveRows(), 4);
}

TEST_F(ArenaBattleTabTest, TopRanksAreNumberedWithoutFightButtonsAndShowTheOwnPower) {
    PutOpponents({{"B", 500}});
    server_->SetTopRank({"B", "A"});
    OpenOnTab(1);
    // The server's copy of the own row lags behind the hero's power.
    auto mine = *server_->RowOf("A");
    // The server's copy says 111 while the fixture's own power is 800, so the "800" checked below
    // can only have come from the player's current power.
    mine.shortUserData = Arena::ToSnapshotText(ArenaPlayerBasicInfo{"Ann", "acc", "", 10, 111});
    server_->PutRow("A", mine);
    battleView->SelectTopRankButton();
    ASSERT_TRUE(PumpUntil([&] { return !battleView->IsLoading(); }));
    EXPECT_EQ(ArenaBattlePresenter::LastTabSelected(), 0);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Lv.10 B", "Lv.10 Ann"}));
    // Ranks are counted from 1, so the row at index 1 shows "2".
    EXPECT_EQ(Row(1).rankBox->text->text(), "2");
    EXPECT_FALSE(Row(0).battleButton->gameObject().activeSelf());
    EXPECT_EQ(Row(1).powerNumber->text(), "800");
    EXPECT_TRUE(Tab().HoldsTopRankCache());
}

TEST_F(ArenaBattleTabTest, ATopRankPreviewWritesNoCacheWhileAnOpponentPreviewDoes) {
    PutOpponents({{"B", 500}});
    server_->SetTopRank({"B"});
    const auto cache = folder_ / "cache" / "CachePlayer";
    OpenOnTab(0);
    Tab().OnClickPlayer(0);
    // The wait is for the complete record, not just for the dialog: only once that has arrived
    // does an empty cache folder prove that nothing was written.
    ASSERT_TRUE(PumpUntil([&] { return Tab().Preview()->CurPreviewPlayer() && Tab().Preview()->CurPreviewPlayer()->completePlayerInfo; }))
        << Tab().CurrentViewArenaData().size() << " " << (dialogs.empty() ? "" : dialogs.back());
    EXPECT_EQ(CacheFiles(cache), 0u);
    EXPECT_EQ(previewView->playerNameText->plainText(), "B");

    Tab().Preview()->Hide();
    battleView->SelectBattleButton();
    ASSERT_TRUE(PumpUntil([&] { return !battleView->IsLoading(); }));
    // The same player B is previewed again, now from the opponents' tab, so the one cache file
    // that appears is due to the tab and not to the player.
    Tab().OnClickPlayer(0);
    ASSERT_TRUE(PumpUntil([&] { return CacheFiles(cache) == 1; }));
}

TEST_F(ArenaBattleTabTest, AFightOutOfTicketsShowsTheNoticeAndReloadsANewSetOfOpponents) {
    PutOpponents({{"B", 500}});
    auto me = *server_->RowOf("A");
    me.energy = 0;
    server_->PutRow("A", me);
    OpenOnTab(1);
    // Opening the tab has already asked for opponents, so the count is taken here and the reload
    // is checked as one more.
    const int before = Pending("Competitor");
    Tab().OnClickBattle(0);
    // The loading dialog records one entry when shown and one when hidden, so two entries mean the
    // failed fight is over; the list must then finish its reload too.
    ASSERT_TRUE(PumpUntil([&] { return loadingDialog.size() == 2 && !battleView->IsLoading(); }));
    EXPECT_EQ(Pending("Competitor"), before + 1);
    EXPECT_EQ(dialogs, std::vector<std::string>{"ERR_no_ticket"});
    EXPECT_TRUE(presenter->IsShowing());
    // The last request carries the refresh flag, so the server is asked for a new set instead of
    // the one already listed.
    EXPECT_NE(server_->Requests().back().body.find("isRefresh=1"), std::string::npos);
    EXPECT_EQ(arenaSceneLoads, 0);
    EXPECT_EQ(loadingDialog, (std::vector<bool>{true, false}));
}

TEST_F(ArenaBattleTabTest, AFightHandsBothRecordsToTheArenaSceneAndDropsTheStoredRecord) {
    PutOpponents({{"B", 1000}});
    auto opponent = *server_->RowOf("B");
    // The full snapshot says 3000 while the short record says 1000, so the health buff checked
    // below tells which of the two the fight used.
    opponent.userData = SnapshotText("B", 3000);
    server_->PutRow("B", opponent);
    // The fight leaves its data in the short-term memory of this object, so it has to exist before
    // the button is pressed.
    auto& scenes = Host::GameObject::Create("Scenes").AddComponent<MenuTest::MemoryHub>();
    scenes.Prepare();
    OpenOnTab(1);
    Tab().OnClickBattle(0);
    ASSERT_TRUE(PumpUntil([&] { return arenaSceneLoads == 1; }));
    const auto battle = scenes.GetShortTermMemory()->RetrieveMemory<Arena::ArenaBattleData>();
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->MainPlayerData, Tab().MainPlayerData());
    ASSERT_TRUE(battle->OpponentData && battle->OpponentData->completePlayerInfo);
    EXPECT_EQ(battle->OpponentData->userId, "B");
    EXPECT_TRUE(battle->UseHealthBuff);
    // For 800 against 3000 the result is about 22.09, that is 20 plus 900 * 230 / 99000.
    EXPECT_FLOAT_EQ(battle->HealthBuff, manager->GetHealthIncreaseBasedOnPlayer(800.f, 3000.f));
    EXPECT_EQ(localPlayerMemories, 1);
    EXPECT_TRUE(manager->NeedRefreshNewCompetitor);
    EXPECT_EQ(manager->GetCharacterArenaData(Data::CharacterType::Warrior), nullptr);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(CacheFiles(folder_ / "cache" / "CachePlayer"), 1u);
    EXPECT_EQ(server_->RowOf("A")->energy, 4);
    // The health buff is the arena manager's rule on both snapshots' powers (800 and 3000).
    EXPECT_NEAR(manager->GetHealthIncreaseBasedOnPlayer(800.f, 3000.f), 20.f + (1900.f - 1000.f) * 230.f / 99000.f, 1e-4f);
}

TEST_F(ArenaBattleTabTest, AnEmptyOpponentsReplyIsAskedAgainAfterOneThenTwoSeconds) {
    PutOpponents({});
    ArenaBattlePresenter::SetLastTabSelected(1);
    Open();
    ASSERT_TRUE(SignedIn());
    // Frames of almost no time let a reply land; the walk then moves the host clock in quarters.
    const auto tick = [](float seconds) {
        // The reply comes from the loopback server in real time, so each tick really sleeps for
        // two milliseconds; the host clock moves only by the seconds given to Step.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Host::Engine::Step(seconds);
    };
    const auto settle = [&](int requests) {
        // The loop has an upper bound, so a request that never comes fails the next check instead
        // of hanging the test. The 30 short frames afterwards add only 0.03 seconds to the host
        // clock.
        for (int i = 0; i < 5000 && Pending("Competitor") < requests; ++i) tick(0.f);
        for (int i = 0; i < 30; ++i) tick(0.001f);
    };
    const auto walk = [&](int quarters) {
        for (int i = 0; i < quarters; ++i) tick(0.25f);
    };
    settle(1);
    // Three quarters make 0.75 seconds, short of the first wait of one second; the next two bring
    // it to 1.25 and the second request goes out.
    walk(3);
    EXPECT_EQ(Pending("Competitor"), 1);
    walk(2);
    settle(2);
    EXPECT_EQ(Pending("Competitor"), 2);
    // Six quarters are 1.5 seconds, still within the wait of two; three more reach 2.25 and
    // release the third request.
    walk(6);
    EXPECT_EQ(Pending("Competitor"), 2);
    walk(3);
    settle(3);
    EXPECT_EQ(Pending("Competitor"), 3);
    // Hiding the tab ends the asking.
    presenter->Hide();
    // Five seconds pass, longer than both earlier waits, and the count must not move.
    walk(20);
    EXPECT_EQ(Pending("Competitor"), 3);
}

TEST_F(ArenaBattleTabTest, TheRowPoolGrowsOnceAndSwitchesRowsOnAndOff) {
    Open();
    std::vector<std::shared_ptr<ArenaData>> rows;
    for (int i = 0; i < 20; ++i) {
        auto row = std::make_shared<ArenaData>();
        row->userId = "U" + std::to_string(i);
        row->basicPlayerInfo = std::make_shared<ArenaPlayerBasicInfo>(ArenaPlayerBasicInfo{"P" + std::to_string(i), "", "", 3, i});
        rows.push_back(row);
    }
    // The largest count comes first: 20 rows fill the pool, and the lists of 5 and 12 then reuse
    // it, so its size stays at 20 while the number of active rows changes.
    for (auto [count, active] : {std::pair{20, 20}, std::pair{5, 5}, std::pair{12, 12}}) {
        const std::vector<std::shared_ptr<ArenaData>> shown(rows.begin(), rows.begin() + count);
        List().UpdateData(&shown);
        EXPECT_EQ(List().PoolSize(), 20u);
        EXPECT_EQ(List().ActiveRows(), active);
    }
    EXPECT_EQ(Row(11).index, 11);
    EXPECT_TRUE(List().layout->enabled());
    // A row without basic info falls back to its snapshot, else it is hidden in its place.
    rows[1]->basicPlayerInfo = nullptr;
    rows[2]->basicPlayerInfo = nullptr;
    rows[2]->completePlayerInfo = std::make_shared<ArenaPlayerCompleteInfo>();
    rows[2]->completePlayerInfo->PlayerInfo.PlayerName = "Snap";
    const std::vector<std::shared_ptr<ArenaData>> three(rows.begin(), rows.begin() + 3);
    List().UpdateData(&three);
    // The row for entry 1 is switched off but keeps its place, so entry 2 is still found at index
    // 2 and doesn't move up.
    EXPECT_FALSE(Row(1).gameObject().activeSelf());
    EXPECT_EQ(Row(2).playerName->plainText(), "Lv.0 Snap");
    // The cast chooses the history overload, as a bare nullptr would fit both pointer types. A
    // null history empties the list.
    List().UpdateData(static_cast<const Arena::BattleHistory*>(nullptr));
    EXPECT_EQ(List().ActiveRows(), 0);
}

TEST_F(ArenaBattleTabTest, HistoryLabelsFollowTheOwnersResultWithTheTruncatedChange) {
    Open();
    Arena::BattleHistory history;
    const auto battle = [](bool attack, bool victory, double change) {
        Arena::Battle b;
        // The fixture's hero lookup searches the id for "witch", which is how these rows get the
        // Witch's avatar.
        b.IdCompetitor = "B_witch";
        // In "Lv.7 <b>Bo</b>" the prefix "Lv.7 " takes five characters, so a name shown as typed
        // keeps its first angle bracket at index 5 even after real markup is stripped.
        b.BasicUserData = std::make_shared<ArenaPlayerBasicInfo>(ArenaPlayerBasicInfo{"<b>Bo</b>", "", "", 7, 300});
        b.PointChange = change;
        b.IsAttack = attack;
        b.Victory = victory;
        b.Time = Tallowpine::Util::DateTimeExtension::FromClock(Host::Clock::HeadlessStart());
        return b;
    };
    // Victory belongs to the attacker, so when the owner defended, the label is the opposite of
    // the flag: the third battle is lost and the fourth won. Changes are cut towards zero, -12.7
    // to -12 and 9.9 to +9, and a zero change is written "+0".
    history.Battles = {battle(true, false, -12.7), battle(true, true, 0), battle(false, true, -3.2), battle(false, false, 9.9)};
    List().UpdateData(&history);
    EXPECT_EQ(Row(0).LostText->text(), "Lost (-12)");
    EXPECT_FALSE(Row(0).WonText->gameObject().activeSelf());
    EXPECT_EQ(Row(1).WonText->text(), "Won (+0)");
    EXPECT_EQ(Row(2).LostText->text(), "Lost (-3)");  // defended, the attacker won
    EXPECT_TRUE(Row(2).LostText->gameObject().activeSelf());
    EXPECT_EQ(Row(3).WonText->text(), "Won (+9)");
    EXPECT_EQ(Row(0).battleDate->text(), "Thu, 01 Jan 2026 00:00:00 GMT");
    EXPECT_FALSE(Row(0).battleButton->gameObject().activeSelf());
    EXPECT_FALSE(Row(0).playerCountryFlag->gameObject().activeSelf());
    // The name's markup is shown as typed, not applied.
    EXPECT_EQ(Host::UI::RichText::StripMarkup(Row(0).playerName->text()).find("<"), 5u);
    EXPECT_EQ(Row(0).playerIcon->sprite, "Avatar/" + std::to_string(static_cast<int>(Data::CharacterType::Witch)));
}

TEST_F(ArenaBattleTabTest, ThePreviewShowsTheSnapshotsStatsOrQuestionMarks) {
    Open();
    const auto record = [](std::map<std::string, float> statsOf) {
        auto r = std::make_shared<ArenaData>();
        r->userId = "B";
        r->basicPlayerInfo = std::make_shared<ArenaPlayerBasicInfo>(ArenaPlayerBasicInfo{"Bea", "", "", 4, 321});
        r->completePlayerInfo = std::make_shared<ArenaPlayerCompleteInfo>();
        r->completePlayerInfo->PlayerInfo = *r->basicPlayerInfo;
        // An empty map leaves the snapshot's stats at their default.
        if (!statsOf.empty()) r->completePlayerInfo->StatGroupSave.StatDictionary = std::move(statsOf);
        return r;
    };
    auto& preview = *Tab().Preview();
    ASSERT_TRUE(Await(preview.OpenPreview(record({{"Damage", 1234.9f}, {"CritChance", 0.25f}, {"Armor", 55.5f}, {"Hp", 900.f}}), true))->done);
    // Stats are cut, not rounded: 1234.9 shows as "1234" and 55.5 as "55".
    EXPECT_EQ(previewView->dmgText->text->text(), "1234");
    EXPECT_EQ(previewView->armorText->text->text(), "55");
    EXPECT_EQ(previewView->critText->text->text(), Tallowpine::Util::Format("{0:P}", 0.25f));
    // The line above compares with the formatter's own output; this one pins the digits, so a
    // change in the formatter is noticed too.
    EXPECT_NE(previewView->critText->text->text().find("25.00"), std::string::npos);
    EXPECT_EQ(previewView->playerPowerText->text(), "321");
    EXPECT_FALSE(previewView->sevenSlots[0]->gameObject().activeSelf());  // no items: every slot hidden
    // Only the damage is given, so health has no value to show and becomes question marks.
    ASSERT_TRUE(Await(preview.OpenPreview(record({{"Damage", 1.f}}), true))->done);
    EXPECT_EQ(previewView->hpText->text->text(), "???");
    // A record without basic info is no player to show.
    auto broken = record({});
    broken->basicPlayerInfo = nullptr;
    ASSERT_TRUE(Await(preview.OpenPreview(broken, true))->done);
    EXPECT_EQ(dialogs.back(), "auto:ERR_user_not_found");
    EXPECT_FALSE(preview.IsShowing());
}

TEST_F(ArenaBattleTabTest, ReportsAreKeptPerPlayerUnderTheirOwnKeyAndLimitedToFiveADay) {
    PutOpponents({{"B", 500}});
    Open();
    auto row = std::make_shared<ArenaData>();
    row->userId = "B";
    row->basicPlayerInfo = std::make_shared<ArenaPlayerBasicInfo>(ArenaPlayerBasicInfo{"Bea", "", "", 4, 321});
    auto& preview = *Tab().Preview();
    ASSERT_TRUE(Await(preview.OpenPreview(row, false))->done);
    // At five the daily limit is reached and no question is asked; at four, set below, the fifth
    // report is still allowed.
    stats[ArenaPreviewPresenter::kReportLimit] = 5.f;
    preview.AskConfirmReport();
    EXPECT_EQ(dialogs.back(), "Noti_HitReportLimit");

    stats[ArenaPreviewPresenter::kReportLimit] = 4.f;
    preview.AskConfirmReport();
    EXPECT_EQ(dialogs.back(), "yesno:report Bea?|Report");
    ASSERT_TRUE(pendingYes);
    // The report is sent only after the player agrees, so the test answers the question by running
    // the kept handler.
    pendingYes();
    ASSERT_TRUE(PumpUntil([&] { return dialogs.back() == "toast:Thank you for reporting"; }));
    EXPECT_EQ(server_->RowOf("B")->reported, std::vector<std::string>{"A"});
    EXPECT_EQ(stats[ArenaPreviewPresenter::kReportLimit], 5.f);
    EXPECT_EQ(stats[ArenaPreviewPresenter::kTotalReports], 1.f);
    // The mark is stored under a prefixed key. The bare user id must stay unused, or an id could
    // clash with some other preference.
    EXPECT_EQ(Host::Preferences::GetInt("ArenaReported:B", 0), 1);
    EXPECT_FALSE(Host::Preferences::HasKey("B"));
    EXPECT_FALSE(previewView->reportGo->activeSelf());
    EXPECT_EQ(loadingPanel, (std::vector<bool>{true, false}));

    // With the day's count back at zero the limit can't be the cause, so this refusal comes from
    // the mark kept for the player.
    stats[ArenaPreviewPresenter::kReportLimit] = 0.f;
    preview.AskConfirmReport();
    EXPECT_EQ(dialogs.back(), "Already reported this player");
}

}  // namespace

namespace {

using namespace ArenaScreenTesting;

// The built-in layout (data/templates/ui/ArenaView) carries every part the screen drives.
TEST_F(ArenaScreenTest, TheBuiltInLayoutSignsInAndListsTheOpponents) {
    // The environment variable, when set, names the data folder; otherwise the one in the source
    // tree is used.
    const char* data = std::getenv("RPG_DATA_DIR");
    Host::Files::SetDataRoot(data ? std::filesystem::path(data) : std::filesystem::path(RPG_SOURCE_DIR) / "data");
    const Host::Handle<Host::GameObject> asset = Host::TemplateRegistry::Get("ui/ArenaView");
    ASSERT_TRUE(asset);
    Host::GameObject& view = Host::Instantiate(*asset, root->transform());
    ArenaTesting::ArenaServer::Row me = PlayerRow("Ann", power);
    me.competitors = {"B", "C"};
    server_->PutRow("A", me);
    server_->PutRow("B", PlayerRow("B", 300));
    server_->PutRow("C", PlayerRow("C", 600));
    ArenaBattlePresenter::SetLastTabSelected(1);
    ShowHome();
    // The presenter is built over the template's own transform instead of the root, which also
    // holds the hand-built views. This is why the test can't use Open, and why it checks that the
    // battle view isn't the hand-built one.
    presenter = std::make_shared<ArenaPresenter>(*scene, view.transform(), TestHooks::StubUnsetHooks(services));
    presenter->AllowBackTransition();
    scene->AddViewPresenter(presenter);
    presenter->Show();
    ArenaBattleView* laidOut = Tab().View();
    ASSERT_TRUE(laidOut && laidOut != battleView);
    ASSERT_TRUE(PumpUntil([&] { return Stats().Activations() == 1 && !laidOut->IsLoading(); }));
    ArenaScrollView& list = *laidOut->arenaScrollView;
    ASSERT_EQ(list.ActiveRows(), 2);
    EXPECT_EQ(list.rankCells[0]->playerName->plainText(), "Lv.10 C");
    EXPECT_EQ(laidOut->CurrentSelectTab(), laidOut->battleTabButton.get());
    EXPECT_EQ(Tab().Preview()->View()->sevenSlots.size(), 7u);
    // C with 600 is listed before B with 300, so the second row's preview must show B.
    list.rankCells[1]->previewButton->onClick.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return Tab().Preview()->IsShowing() && Tab().Preview()->View()->playerNameText->plainText() == "B"; }));
}

}  // namespace
