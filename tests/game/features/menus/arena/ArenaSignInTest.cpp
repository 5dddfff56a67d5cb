// The arena screen's sign-in against the loopback controller: upload or registration, the power
// rule, the closed server, the version and season checks, owed tickets, and the error handler's
// dialogs with their stay-or-close rule.

#include <gtest/gtest.h>

#include "tests/game/features/menus/arena/ArenaScreenSupport.h"
#include "game/features/shop/chests/ChestShops.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace ArenaScreenTesting;
using Framework::Arena::ServerResponseCode;

// Opens the arena screen on a loopback server whose rows and state each test prepares, then pumps
// frames until the sign-in has finished or shown a dialog. Results are read from the activated
// record, the request counts given by Pending, the stats map and the list of dialog texts. Server
// state, player row and app version have to be in place before the screen shows, because showing
// it starts the sign-in. Later tests call the ticket check, the error handler and Execute directly
// on the presenter.
TEST_F(ArenaScreenTest, ANewHerosUploadIsUnknownSoItRegistersAndIsFetched) {
    Open();
    ASSERT_TRUE(SignedIn()) << (dialogs.empty() ? "" : dialogs.back());
    // No row was put on the server, so the one upload finds no player A and one registration
    // follows.
    EXPECT_EQ(Pending("SetUserData2"), 1);
    EXPECT_EQ(Pending("NewUserRegistration2"), 1);
    ASSERT_TRUE(server_->RowOf("A"));
    EXPECT_EQ(server_->RowOf("A")->season, "6");
    const auto record = Stats().ActivatedRecord();
    ASSERT_TRUE(record && record->basicPlayerInfo);
    EXPECT_EQ(record->basicPlayerInfo->Power, 800);
    // The tab, the manager and the activated panel must all hold the same record, so that a change
    // such as a new ticket count reaches each of them.
    EXPECT_EQ(Tab().MainPlayerData(), record);
    EXPECT_EQ(manager->GetCharacterArenaData(Data::CharacterType::Warrior), record);
    EXPECT_EQ(stats["ARENA_WIN"], 0.f);
    // The whole vector is compared, so each statistic has to be notified once and in this order.
    EXPECT_EQ(notified, (std::vector<std::string>{"ARENA_WIN", "ARENA_LOST", "ARENA_WIN_STREAK"}));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(presenter->IsShowing());
}

TEST_F(ArenaScreenTest, AStoredRecordOfTheSamePowerFetchesOnlyTheServerState) {
    server_->PutRow("A", PlayerRow("Ann", 800));
    // The stored power equals the hero's present 800, which is why nothing has to be uploaded.
    StoreRecord(800);
    Open();
    ASSERT_TRUE(SignedIn());
    EXPECT_EQ(Pending("GetServer"), 1);
    EXPECT_EQ(Pending("SetUserData2"), 0);
    EXPECT_EQ(Pending("NewUserRegistration2"), 0);
    for (const auto& seen : server_->Requests()) {
        // A GetUserDataColumn request may ask for the energy column only; other requests are
        // passed over.
        if (seen.target.find("GetUserDataColumn") != std::string::npos) {
            EXPECT_NE(seen.target.find("column=energy"), std::string::npos);
        }
    }
    EXPECT_EQ(Stats().ActivatedRecord(), manager->GetCharacterArenaData(Data::CharacterType::Warrior));

    // Another power signs in again: the upload, then the record with the server's counters.
    presenter->Hide();
    // The server state is dropped while the screen is hidden, so the next Show has to fetch it
    // again.
    manager->ServerInfo = nullptr;
    power = 900;
    server_->PutRow("A", [] {
        auto row = PlayerRow("Ann", 800, 1200);
        row.battleCount = 5;
        row.winCount = 3;
        row.winStreak = 2;
        return row;
    }());
    presenter->Show();
    // The first sign-in already counted one activation, so the second is the one to wait for.
    ASSERT_TRUE(PumpUntil([&] { return Stats().Activations() == 2; }));
    EXPECT_EQ(Pending("SetUserData2"), 1);
    EXPECT_EQ(Stats().ActivatedRecord()->point, 1200);
    // Losses are derived from the row: 5 battles less 3 wins gives 2. The streak of 2 is taken
    // over as it is.
    EXPECT_EQ(stats["ARENA_LOST"], 2.f);
    EXPECT_EQ(stats["ARENA_WIN_STREAK"], 2.f);
}

TEST_F(ArenaScreenTest, AClosedServerShowsItsReasonAndReopenTimeAndTheScreenCloses) {
    server_->SetServerState(ServerState("1.0", false, "2026-02-01 00:00:00", "Maintenance"));
    Open();
    ASSERT_TRUE(PumpUntil([&] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs.front(), "closed:Maintenance|2026-01-12 03:04:05+00:00");
    EXPECT_FALSE(presenter->IsShowing());
    // The closed server has to stop the sign-in before any record reaches the tab.
    EXPECT_EQ(Stats().Activations(), 0);
}

TEST_F(ArenaScreenTest, VersionsCompareNumericallyPartByPart) {
    Framework::Arena::ArenaServerData server;
    server.AndroidVersion = *Host::AppVersion::TryParse("1.2.10");
    Open();
    // As text "1.2.9" would sort after "1.2.10", but as numbers 9 is below 10, so it is refused.
    // 1.3 passes because 3 beats 2 in the second part, an equal version is enough, and text that
    // cannot be parsed is refused.
    for (auto [app, allowed] : {std::pair{"1.2.9", false}, std::pair{"1.3", true}, std::pair{"1.2.10", true}, std::pair{"bad", false}}) {
        version = app;
        EXPECT_EQ(presenter->IsCurrentVersionMeetServerRequirement(server), allowed) << app;
    }
}

TEST_F(ArenaScreenTest, AnOldVersionIsToldTheRequiredOneAndTheScreenCloses) {
    // The version has to be old before Open, as the check runs during the sign-in. The dialog
    // names the app's version first and the required one second.
    version = "1.2.9";
    Open();
    ASSERT_TRUE(PumpUntil([&] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs.front(), "upgrade:1.2.9|1.2.10");
    EXPECT_FALSE(presenter->IsShowing());
}

TEST_F(ArenaScreenTest, ASeasonEndInThePastIsAnInternalErrorSayingTheServerResets) {
    server_->SetServerState(ServerState("1.0", true, "2026-01-05 00:00:00"));
    server_->PutRow("A", PlayerRow("Ann", 800));
    Open();
    ASSERT_TRUE(PumpUntil([&] { return !dialogs.empty(); }));
    // rfind with position 0 tests for a prefix. The player's own time at the end depends on the
    // clock and is left out of the comparison.
    EXPECT_EQ(dialogs.front().rfind("internal:Server is resetting. Come back later \nServer reset time: 2026-01-05 00:00:00+00:00Your time: ", 0), 0u)
        << dialogs.front();
    EXPECT_FALSE(presenter->IsShowing());
    EXPECT_EQ(Stats().Activations(), 0);
}

TEST_F(ArenaScreenTest, OwedTicketsSendTheWholePartAndKeepWhatWasGrantedMeanwhile) {
    server_->PutRow("A", PlayerRow("Ann", 800));
    Open();
    ASSERT_TRUE(SignedIn());
    presenter->Hide();
    auto record = Stats().ActivatedRecord();
    // Only whole tickets can be sent: of 2.7 owed, 2 go out and 0.7 stays. The server row ends at
    // 7 energy, and the record must show the same number.
    stats[ArenaPresenter::kTicketNotSend] = 2.7f;
    // Two procedures at once (a season reset during a send): one request.
    auto first = StartTask(presenter->CheckForNewTicket(record, {}));
    // Both tasks are started before the pump runs, so they overlap. Two sends would take the row
    // to 9 instead of 7.
    auto second = StartTask(presenter->CheckForNewTicket(record, {}));
    ASSERT_TRUE(PumpUntil([&] { return first->done && second->done; }));
    EXPECT_EQ(Pending("BuyEnergy"), 1);
    EXPECT_NEAR(stats[ArenaPresenter::kTicketNotSend], 0.7f, 1e-5f);
    EXPECT_EQ(server_->RowOf("A")->energy, 7);
    EXPECT_EQ(record->ticket, 7);
    EXPECT_FALSE(manager->SendingOwedTickets);

    // A ticket granted while the send runs is still owed afterwards.
    stats[ArenaPresenter::kTicketNotSend] = 2.7f;
    // The old hook is copied and captured by value, so the new one calls it and not itself.
    auto base = services.getStatistic;
    int reads = 0;
    services.getStatistic = [&, base](std::string_view name) {
        // The extra ticket appears just before the second read of the counter: 2.7 becomes 3.7,
        // and taking off the 2 that were sent leaves 1.7. Writing back the remainder from the
        // first read would give 0.7 and lose it.
        if (name == ArenaPresenter::kTicketNotSend && ++reads == 2) stats[std::string(name)] += 1.f;
        return base(name);
    };
    // A new presenter is built so that it takes the changed getStatistic.
    presenter = std::make_shared<ArenaPresenter>(*scene, root->transform(), TestHooks::StubUnsetHooks(services));
    ASSERT_TRUE(Await(presenter->CheckForNewTicket(record, {}))->value);
    EXPECT_NEAR(stats[ArenaPresenter::kTicketNotSend], 1.7f, 1e-5f);
    EXPECT_EQ(server_->RowOf("A")->energy, 9);

    // An unconfirmed send keeps every owed ticket.
    stats[ArenaPresenter::kTicketNotSend] = 2.7f;
    // A status of 200 is not enough: the body "0" does not confirm the purchase, so nothing may be
    // taken off the counter.
    server_->Script(200, "0");
    ASSERT_TRUE(Await(presenter->CheckForNewTicket(record, {}))->done);
    EXPECT_NEAR(stats[ArenaPresenter::kTicketNotSend], 2.7f, 1e-5f);
}

TEST_F(ArenaScreenTest, EachFailureShowsItsDialogAndClosesTheScreenOrLeavesItOpen) {
    auto server = std::make_shared<Framework::Arena::ArenaServerData>();
    server->reason = "Upgrade";
    server->timeReopen = Tallowpine::Util::DateTimeExtension::FromClock(Host::Clock::HeadlessStart());
    server->AndroidVersion = *Host::AppVersion::TryParse("2.0");
    // Holding the errors as exception_ptr lets unrelated exception types share one table, in the
    // form HandleException takes.
    struct Case {
        std::exception_ptr error;
        std::string dialog;
        bool staysOpen;
    };
    using Framework::Arena::ArenaServerException;
    // Only an unknown user, an unknown opponent and a lack of tickets leave the screen open. Every
    // other case closes it. EmptyResponse gets the internal dialog with the name of its code, and
    // the version dialog shows the first two of the three versions given.
    const std::vector<Case> cases{
        {std::make_exception_ptr(ArenaServerException(ServerResponseCode::Error, "")), "ERR_server_no_response", false},
        {std::make_exception_ptr(ArenaServerException(ServerResponseCode::JustBan, "")), "banned:A|Ann", false},
        {std::make_exception_ptr(ArenaServerException(ServerResponseCode::Banned, "")), "banned:A|Ann", false},
        {std::make_exception_ptr(ArenaServerException(ServerResponseCode::UserNotFound, "")), "ERR_user_not_found", true},
        {std::make_exception_ptr(ArenaServerException(ServerResponseCode::BattlePlayerNotExist, "")), "ERR_user_not_found", true},
        {std::make_exception_ptr(ArenaServerException(ServerResponseCode::OutOfEnergy, "")), "ERR_no_ticket", true},
        {std::make_exception_ptr(ArenaServerException(ServerResponseCode::EmptyResponse, "")), "internal:EmptyResponse", false},
        {std::make_exception_ptr(Framework::Arena::ArenaDataCorruptedException("x")), "ERR_server_no_response", false},
        {std::make_exception_ptr(Framework::Arena::ArenaStagehostWebRequestException("timeout")), "ERR_server_no_response", false},
        {std::make_exception_ptr(Framework::Arena::ArenaServerClosedException(server)), "closed:Upgrade|2026-01-01 00:00:00+00:00", false},
        {std::make_exception_ptr(Framework::Arena::ArenaVersionException(server, "1.3", "2.0", "1.0")), "upgrade:1.3|2.0", false},
        {std::make_exception_ptr(Framework::Arena::ArenaRegisterFailure(ServerResponseCode::Error, "0")), "register:Ann", false},
        {std::make_exception_ptr(Framework::Arena::ArenaNoUserAccount()), ArenaPresenter::kNoUserAccountText, false},
    };
    // Each showing's sign-in waits on the stalled server while the handler is tried.
    server_->SetMode(ArenaTesting::ArenaServer::Mode::Stall);
    server_->SetStallMilliseconds(300);
    for (const Case& c : cases) {
        // Each case gets a new presenter and a reset transition map, because most cases close the
        // screen and would otherwise affect the next one.
        presenter.reset();
        Tallowpine::UI::TransitionMap::Reset();
        ShowHome();
        presenter = std::make_shared<ArenaPresenter>(*scene, root->transform(), TestHooks::StubUnsetHooks(services));
        presenter->AllowBackTransition();
        presenter->Inititalize();
        presenter->Show();
        // Cleared after Show, so the single dialog expected below comes from the handler.
        dialogs.clear();
        presenter->HandleException(c.error);
        ASSERT_EQ(dialogs.size(), 1u) << c.dialog;
        EXPECT_EQ(dialogs.back(), c.dialog);
        EXPECT_EQ(presenter->IsShowing(), c.staysOpen) << c.dialog;
    }
    // An unexpected error is shown and passed on; a cancellation shows nothing.
    dialogs.clear();
    // The last case closed the screen, so it has to be shown again first.
    presenter->Show();
    EXPECT_THROW(presenter->HandleException(std::make_exception_ptr(std::logic_error("boom"))), std::logic_error);
    EXPECT_EQ(dialogs, std::vector<std::string>{"internal:boom"});
    dialogs.clear();
    // Shown once more so that IsShowing() below tells what the cancellation did and not what the
    // error before it left behind.
    presenter->Show();
    presenter->HandleException(std::make_exception_ptr(Host::OperationCanceled()));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(presenter->IsShowing());
}

TEST_F(ArenaScreenTest, HidingTheScreenDuringSignInShowsNothing) {
    server_->PutRow("A", PlayerRow("Ann", 800));
    server_->SetMode(ArenaTesting::ArenaServer::Mode::Stall);
    server_->SetStallMilliseconds(50);
    Open();
    // One frame is run with the server stalled, so the screen is hidden while the sign-in is still
    // waiting.
    Host::Engine::Step(1.f / 60.f);
    presenter->Hide();
    server_->SetMode(ArenaTesting::ArenaServer::Mode::Normal);
    // The condition is never true, so each round lasts its full 5 ms. Together that is about 300
    // ms, well beyond the 50 ms stall, which gives a late answer time to arrive at the hidden
    // screen.
    for (int i = 0; i < 60; ++i) PumpUntil([] { return false; }, std::chrono::milliseconds(5));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(Stats().Activations(), 0);
}

TEST_F(ArenaScreenTest, APassedSeasonEndResetsTheTabsAndSignsInAgain) {
    server_->PutRow("A", PlayerRow("Ann", 800));
    Open();
    ASSERT_TRUE(SignedIn());
    EXPECT_EQ(presenter->LastServerEndTime(), manager->ServerInfo->seasonTimeEnd);
    // The new season has to be on the server before the clock moves, or the second sign-in would
    // meet a season end in the past and fail.
    server_->SetServerState(ServerState("1.0", true, "2026-03-01 00:00:00"));
    // Forty days after the start on 1 January is 10 February: past the first season's end, but
    // before the new one on 1 March.
    Host::Clock::SetManual(Host::Clock::HeadlessStart() + std::chrono::hours(24 * 40));
    const int resets = Stats().Resets();  // the tab also resets itself each time it shows
    presenter->Execute();
    // The reset and the dropped ServerInfo are checked before any pumping, so Execute has to do
    // both at once; only the new sign-in takes more frames.
    EXPECT_EQ(Stats().Resets(), resets + 1);
    EXPECT_EQ(manager->ServerInfo, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Stats().Activations() == 2; })) << (dialogs.empty() ? "" : dialogs.back());
    // One GetServer request for each of the two sign-ins.
    EXPECT_EQ(Pending("GetServer"), 2);
}

}  // namespace
