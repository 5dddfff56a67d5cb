// The arena controller's operations against the loopback controller: what each sends, which
// replies it accepts and what the others raise, registration's country, and the time-out.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/features/arena/ArenaRecords.h"
#include "game/features/arena/ArenaTransport.h"
#include "host/save/SaveGameStore.h"
#include "tests/game/features/arena/ArenaServerFixture.h"

namespace {

using namespace Framework::Arena;
using ActCode = ServerResponseCode;
using ActServer = ArenaTesting::ArenaServer;

// Runs each operation against a server the tests fill and inspect: rows go in through PutRow,
// Script sets a raw reply, and Requests shows what was sent. Await drives an operation to its end
// and gives its value or its error, so a test can look at either without catching.
class ArenaActionsTest : public ArenaTesting::ArenaServerTest {
protected:
    void SignInA() {
        LoginGames("A", "token-a");
        // The token belongs to the account and not to a single row, so ids such as A_witch and
        // A_fighter pass with it too.
        server_->ExpectToken("A", "token-a");
    }
    // A complete record to upload or register. The basic info also goes into the complete info, so
    // both describe the same player.
    static std::shared_ptr<ArenaData> Record(const std::string& id, const std::string& name) {
        auto data = std::make_shared<ArenaData>();
        data->userId = id;
        data->basicPlayerInfo = std::make_shared<ArenaPlayerBasicInfo>(ArenaPlayerBasicInfo{name, "acc", "", 12, 800});
        data->completePlayerInfo = std::make_shared<ArenaPlayerCompleteInfo>();
        data->completePlayerInfo->PlayerInfo = *data->basicPlayerInfo;
        // VN differs from the DE that the look-up answers in the registration test, so the stored
        // row shows which of the two was used.
        data->country = Host::RegionInfo::TryCreate("vi-VN");
        data->season = 4;
        return data;
    }
    // Sets the short snapshot alone. The rest keeps the row's defaults, and tests rely on some of
    // them, such as 1000 points and 5 energy.
    static ActServer::Row RowNamed(const std::string& name) {
        ActServer::Row row;
        row.shortUserData = ToSnapshotText(ArenaPlayerBasicInfo{name, "acc", "", 10, 500});
        return row;
    }
    // The code of the ArenaServerException an operation ended with, and its data.
    template <class Out>
    static std::optional<std::pair<ActCode, std::string>> Refusal(const Out& out) {
        // No error and an error of another type both give nullopt, so a comparison with an
        // expected code fails in either case.
        if (!out.error) return std::nullopt;
        try {
            // An exception_ptr can be examined only by throwing it again and catching it by type.
            std::rethrow_exception(out.error);
        } catch (const ArenaServerException& e) {
            return std::make_pair(e.Code, e.Data());
        } catch (...) {
            return std::nullopt;
        }
    }
    // Needs at least one request to have been made, and shows the newest one, so it has to be read
    // before the next operation starts.
    std::string LastBody() { return server_->Requests().back().body; }
};

TEST_F(ArenaActionsTest, AUserRowIsARecordAndAnUnknownUserIsNone) {
    SignInA();
    server_->PutRow("A_witch", RowNamed("Ann"));
    auto known = Await(ArenaWebRequest::GetUserInfo("A_witch", {}));
    ASSERT_TRUE(known->value && *known->value) << (known->error ? "raised" : "none");
    EXPECT_EQ((*known->value)->userId, "A_witch");
    EXPECT_EQ((*known->value)->basicPlayerInfo->PlayerName, "Ann");
    EXPECT_EQ((*known->value)->point, 1000);
    auto unknown = Await(ArenaWebRequest::GetUserInfo("A_fighter", {}));
    ASSERT_TRUE(unknown->value);
    // An unknown user is a successful answer that holds null. The outer value is checked first,
    // since a failed request has none.
    EXPECT_EQ(*unknown->value, nullptr);
    EXPECT_EQ(server_->Requests().back().target, "/InkbladeMaster/PVPController.php?GetUserData&userID=A_fighter");

    // Asks for one column, so the query names energy alone; the row's energy of 5 comes back as
    // ticket in the record.
    ArenaUserRequest energyOnly;
    energyOnly.energy = true;
    auto partial = Await(ArenaWebRequest::QueryUserInfo("A_witch", energyOnly, {}));
    ASSERT_TRUE(partial->value && *partial->value);
    EXPECT_EQ(server_->Requests().back().target, "/InkbladeMaster/PVPController.php?GetUserDataColumn&userID=A_witch&column=energy");
    EXPECT_EQ((*partial->value)->ticket, 5);
    EXPECT_EQ((*partial->value)->basicPlayerInfo, nullptr);  // not asked for: stays default

    // A row no reader accepts is still an arena failure.
    server_->Script(200, "<html>oops</html>");
    auto garbage = Await(ArenaWebRequest::GetUserInfo("A_witch", {}));
    EXPECT_TRUE(Raised<ArenaDataCorruptedException>(*garbage));
    // A bare 1 is the success code and not a row. Where a row is expected, even that is raised as
    // an ArenaServerException, carrying the code Success.
    server_->Script(200, "1");
    EXPECT_EQ(Refusal(*Await(ArenaWebRequest::GetUserInfo("A_witch", {})))->first, ActCode::Success);
}

// The account's credential never goes to a plain http address: the exchange sends nothing and
// reaches the screens as the no-account failure.
TEST_F(ArenaActionsTest, AServerAddressWithoutHttpsGetsNoCredentialAndNoRequest) {
    SignInA();
    server_->PutRow("A_witch", RowNamed("Ann"));
    std::string address = Framework::Account::Settings().serverUrl;
    ASSERT_EQ(address.rfind("https://", 0), 0u);
    Framework::Account::Settings().serverUrl = "http://" + address.substr(8);
    // Counted before the call, so the last check proves that the request was stopped on the client
    // and not refused by the server.
    const std::size_t before = server_->Requests().size();
    auto refused = Await(ArenaWebRequest::GetUserInfo("A_witch", {}));
    EXPECT_TRUE(Raised<ArenaNoUserAccount>(*refused));
    EXPECT_EQ(server_->Requests().size(), before);
}

TEST_F(ArenaActionsTest, UploadBeforeRegistrationIsFalseThenRegistrationCreatesTheRow) {
    SignInA();
    // Points the country look-up at the same test server, so its request appears in Requests
    // between the upload and the registration.
    ArenaWebRequest::Settings().locationHost = server_->HostAndPort();
    ArenaWebRequest::Settings().locationAccessKey = "0123456789abcdef0123456789abcdef";
    // The ampersand also separates form fields. Sent unescaped, it would cut the name short, so
    // the row is read back below to find it whole.
    const auto data = Record("A_witch", "Ann & Bo");
    auto upload = Await(ArenaWebRequest::SendNewUserInfo(data, {}));
    ASSERT_TRUE(upload->value);
    // An upload for a user without a row is answered with false and not raised, which lets the
    // caller go on to register.
    EXPECT_FALSE(*upload->value);
    EXPECT_EQ(LastBody().rfind("SetUserData2=&userID=A_witch&shortUserData=", 0), 0u) << LastBody();

    auto registered = Await(ArenaWebRequest::RegisterUser(data, {}));
    ASSERT_TRUE(registered->value);
    EXPECT_TRUE(*registered->value);
    const auto seen = server_->Requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].target, "/check?access_key=0123456789abcdef0123456789abcdef&format=1");
    EXPECT_TRUE(seen[1].authorization.empty());  // the account's credential stays with the game server
    const std::string& body = seen[2].body;
    EXPECT_EQ(body.rfind("NewUserRegistration2=&userID=A_witch&shortUserData=", 0), 0u) << body;
    // The positions must rise from field to field. A missing field gives npos, the largest value,
    // and so breaks the order unless it is the last; the next check, on the body's final 11
    // characters, covers the last.
    const auto order = {body.find("&shortUserData="), body.find("&userData="), body.find("&isBlock=0"), body.find("&isBoss=0"),
                        body.find("&currentSeason=4"), body.find("&country=DE")};
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << body;
    EXPECT_EQ(body.substr(body.size() - 11), "&country=DE");
    const auto row = server_->RowOf("A_witch");
    ASSERT_TRUE(row);
    // The record carries vi-VN, so DE can only have come from the look-up.
    EXPECT_EQ(row->country, "DE");
    EXPECT_EQ(ReadBasicInfo(row->shortUserData)->PlayerName, "Ann & Bo");

    // The same upload that gave false before now succeeds, because registration has created the
    // row.
    upload = Await(ArenaWebRequest::SendNewUserInfo(data, {}));
    EXPECT_TRUE(upload->value && *upload->value);
    // A second registration is refused: the user's own failure type, or the general one.
    server_->SetLocationCountry("");
    auto again = Await(ArenaWebRequest::RegisterUser(data, {}));
    EXPECT_TRUE(Raised<ArenaRegisterFailure>(*again));
    // The same refusal without the special type: the server's reply "0" arrives as the code Error
    // with the reply as its data.
    auto againNormal = Await(ArenaWebRequest::RegisterUserNormalTask(data, {}));
    EXPECT_EQ(Refusal(*againNormal), std::make_pair(ActCode::Error, std::string("0")));
}

TEST_F(ArenaActionsTest, RegistrationWithTheLookUpUnreachableUsesTheDevicesCountry) {
    SignInA();
    ArenaWebRequest::Settings().locationHost = "127.0.0.1:1";  // nothing listens there
    ArenaWebRequest::Settings().locationAccessKey = "0123456789abcdef0123456789abcdef";
    auto location = Await(ArenaWebRequest::GetPlayerLocation());
    ASSERT_TRUE(location->value);
    // A failed look-up is a value that holds nothing, not an error, so registration can go on with
    // another country.
    EXPECT_FALSE(*location->value);
    auto registered = Await(ArenaWebRequest::RegisterUser(Record("A", "Ann"), {}));
    ASSERT_TRUE(registered->value && *registered->value);
    EXPECT_EQ(server_->RowOf("A")->country, "VN");
    // No service named by the build: no look-up at all, the device's country too.
    ArenaWebRequest::Settings().locationHost.clear();
    auto fighter = Await(ArenaWebRequest::RegisterUser(Record("A_fighter", "Ann"), {}));
    ASSERT_TRUE(fighter->value && *fighter->value);
    EXPECT_EQ(server_->RowOf("A_fighter")->country, "VN");
    // The two registrations are the whole traffic: the first look-up went to an address where this
    // server does not listen, and with the host cleared none was made.
    EXPECT_EQ(server_->Requests().size(), 2u);

    auto bot = Await(ArenaWebRequest::RegisterFakeUser(Record("A_witch", "Bot"), {}));
    ASSERT_TRUE(bot->value && *bot->value);
    // A bot is sent with isBoss=1 and with its country before the flags, unlike RegisterUser,
    // where the country comes last.
    EXPECT_EQ(LastBody().substr(LastBody().find("&country=")), "&country=VN&isBoss=1&isBlock=0&currentSeason=4");
}

TEST_F(ArenaActionsTest, AnotherUsersIdWithOnesOwnTokenIsRefusedAndItsRowUnchanged) {
    SignInA();
    // B has a token of its own that A never presents, so the server can tell that the account and
    // the id do not match.
    server_->ExpectToken("B", "token-b");
    server_->PutRow("B", RowNamed("Bea"));
    auto forged = Await(ArenaWebRequest::SendNewUserInfo(Record("B", "Forged"), {}));
    EXPECT_TRUE(Raised<ArenaStagehostWebRequestException>(*forged));
    // The suffix makes no difference: B_witch belongs to the account B just as B does, so A's
    // token is refused for it too.
    auto tickets = Await(ArenaWebRequest::TryBuyEnergy("B_witch", 50));
    EXPECT_TRUE(Raised<ArenaStagehostWebRequestException>(*tickets));
    EXPECT_EQ(server_->Refused(), 2);
    // Being refused is not enough; the row must still hold the old name and the 5 energy, which
    // shows that neither request was carried out first.
    EXPECT_EQ(ReadBasicInfo(server_->RowOf("B")->shortUserData)->PlayerName, "Bea");
    EXPECT_EQ(server_->RowOf("B")->energy, 5);
}

TEST_F(ArenaActionsTest, TicketsAreTrueOnSuccessFalseOnErrorAndOtherwiseRefused) {
    SignInA();
    for (const auto& [reply, expected] : std::vector<std::pair<std::string, std::optional<bool>>>{
             {"1", true}, {"0", false}, {"-2", std::nullopt}, {"", std::nullopt}}) {
        server_->Script(200, reply);
        auto out = Await(ArenaWebRequest::TryBuyEnergy("A", 3));
        if (expected) {
            // Compares two optionals, so an operation that raised, and therefore has no value,
            // fails here as well.
            EXPECT_EQ(out->value, expected) << reply;
        } else {
            ASSERT_TRUE(Refusal(*out)) << reply;
            // -2 is the server's code for too little energy and is raised, while 0 is an ordinary
            // false.
            EXPECT_EQ(Refusal(*out)->first, reply == "-2" ? ActCode::OutOfEnergy : ActCode::EmptyResponse);
        }
    }
    EXPECT_EQ(LastBody(), "BuyEnergy=&userID=A&countEnergy=3");
}

TEST_F(ArenaActionsTest, ABattleOpensOnTheServerAndItsResultCountsOnce) {
    SignInA();
    // Both players need a row: the opponent's record is the reply to EnterBattle, and the result
    // changes A's points.
    server_->PutRow("A", RowNamed("Ann"));
    server_->PutRow("B", RowNamed("Bea"));
    auto opponent = Await(ArenaWebRequest::BattlePlayer("A", "B"));
    ASSERT_TRUE(opponent->value && *opponent->value);
    EXPECT_EQ((*opponent->value)->basicPlayerInfo->PlayerName, "Bea");
    EXPECT_EQ(LastBody(), "EnterBattle=&userID=A&competitorID=B");
    // The result is sent after BattlePlayer has opened the battle on the server, and it uses that
    // battle up.
    auto result = Await(ArenaWebRequest::SendBattleResult("A", "B", true));
    EXPECT_TRUE(result->value && *result->value);
    EXPECT_EQ(LastBody(), "SendResult=&userID=A&competitorID=B&victory=1");
    // A row starts with 1000 points and this win adds 15.
    EXPECT_EQ(server_->RowOf("A")->point, 1015);
    // The same message again finds no open battle, so it is refused and the points stay at 1015
    // instead of rising to 1030.
    auto replayed = Await(ArenaWebRequest::SendBattleResult("A", "B", true));
    EXPECT_EQ(Refusal(*replayed), std::make_pair(ActCode::Error, std::string("0")));
    EXPECT_EQ(server_->RowOf("A")->point, 1015);

    auto missing = Await(ArenaWebRequest::BattlePlayer("A", "Nobody"));
    EXPECT_EQ(Refusal(*missing)->first, ActCode::BattlePlayerNotExist);
    // The word null is a reply in its own right and means that the user was not found; it is kept
    // as the exception's data.
    server_->Script(200, "null");
    EXPECT_EQ(Refusal(*Await(ArenaWebRequest::BattlePlayer("A", "B"))), std::make_pair(ActCode::UserNotFound, std::string("null")));
    server_->Script(200, "-2");
    EXPECT_EQ(Refusal(*Await(ArenaWebRequest::BattlePlayer("A", "B")))->first, ActCode::OutOfEnergy);
}

TEST_F(ArenaActionsTest, TheRankIsTheNumberInTheBody) {
    SignInA();
    // 0 is a valid rank, and a space after the number does no harm.
    for (const std::string reply : {"0", "12 ", "7"}) {
        server_->Script(200, reply);
        auto out = Await(ArenaWebRequest::GetPlayerRank("A", {}));
        ASSERT_TRUE(out->value) << reply;
        EXPECT_EQ(*out->value, std::stoi(reply));
    }
    server_->Script(200, "-1");
    // The caller's own id is named by its fingerprint: a guest's id is the device's.
    EXPECT_EQ(Refusal(*Await(ArenaWebRequest::GetPlayerRank("A", {}))),
              std::make_pair(ActCode::UserNotFound, Framework::Save::Account::Fingerprint("A")));
    // std::stoi would read "12.5" as 12, so the refusal shows that the whole body has to be one
    // integer.
    for (const std::string reply : {"", "first", "12.5"}) {
        server_->Script(200, reply);
        EXPECT_EQ(Refusal(*Await(ArenaWebRequest::GetPlayerRank("A", {}))),
                  std::make_pair(ActCode::Error, "Failed to parse rank data " + reply));
    }
    // It parses as a number but is neither a rank nor -1, the code for an unknown user, so it
    // counts as corrupted data.
    server_->Script(200, "-9");  // no rank at all
    auto negative = Await(ArenaWebRequest::GetPlayerRank("A", {}));
    EXPECT_FALSE(negative->value);
    EXPECT_THROW(std::rethrow_exception(negative->error), ArenaDataCorruptedException);
}

TEST_F(ArenaActionsTest, AHistoryIsNoneWhenEmptyAndCorruptedWhenItIsNoHistoryDocument) {
    SignInA();
    // One battle that the row's owner started and won.
    ActServer::Row row;
    row.history = "<History><battle><idBattle>3</idBattle><idCompetitor>B</idCompetitor><victory>1</victory>"
                  "<isAttack>1</isAttack></battle></History>";
    server_->PutRow("A", row);
    auto history = Await(ArenaWebRequest::GetPlayerBattleHistory("A", {}));
    ASSERT_TRUE(history->value && *history->value);
    ASSERT_EQ((*history->value)->Battles.size(), 1u);
    EXPECT_TRUE((*history->value)->Battles[0].IsWon());

    server_->Script(200, "");
    auto empty = Await(ArenaWebRequest::GetPlayerBattleHistory("A", {}));
    ASSERT_TRUE(empty->value);
    EXPECT_FALSE(*empty->value);
    server_->Script(200, "-1");
    // The caller's own id is named by its fingerprint: a guest's id is the device's.
    EXPECT_EQ(Refusal(*Await(ArenaWebRequest::GetPlayerBattleHistory("A", {}))),
              std::make_pair(ActCode::UserNotFound, Framework::Save::Account::Fingerprint("A")));
    // Three ways to be no history: text that does not parse, a document that declares an entity of
    // its own, and an error page. The page is well-formed markup, so parsing alone would not stop
    // it.
    for (const std::string reply : {"not xml", "<!DOCTYPE History [<!ENTITY x \"y\">]><History>&x;</History>",
                                    "<html><body><h1>502 Bad Gateway</h1></body></html>"}) {
        server_->Script(200, reply);
        auto out = Await(ArenaWebRequest::GetPlayerBattleHistory("A", {}));
        try {
            std::rethrow_exception(out->error);
        } catch (const ArenaDataCorruptedException& e) {
            EXPECT_EQ(e.userId, "A");
            EXPECT_TRUE(e.InnerException());
            // The message describes the reply by DescribeWithoutContent, so a log can tell what
            // kind of reply came; the cause stays available as the inner exception.
            EXPECT_NE(std::string(e.what()).find(Host::SaveGame::DescribeWithoutContent(reply)),
                      std::string::npos);
        } catch (...) {
            ADD_FAILURE() << reply;
        }
    }
}

TEST_F(ArenaActionsTest, ThreeCompetitorRowsWithTheSecondBrokenGiveThreeEntries) {
    SignInA();
    ActServer::Row me = RowNamed("Ann");
    // The list order is the order of the answer, which lets the checks below go by index.
    me.competitors = {"B", "C", "D"};
    server_->PutRow("A", me);
    server_->PutRow("B", RowNamed("Bea"));
    ActServer::Row broken = RowNamed("Cy");
    // Cut off after the opening brace, so this snapshot cannot be read, while the row itself
    // exists.
    broken.shortUserData = "{broken";
    server_->PutRow("C", broken);
    server_->PutRow("D", RowNamed("Dee"));
    auto list = Await(ArenaWebRequest::GetCompetitor("A", true, {}));
    ASSERT_TRUE(list->value);
    ASSERT_EQ(list->value->size(), 3u);
    EXPECT_EQ((*list->value)[0]->userId, "B");
    // The unreadable competitor keeps its place as an empty entry, so D stays at index 2; callers
    // have to check each entry before using it.
    EXPECT_FALSE((*list->value)[1]);
    EXPECT_EQ((*list->value)[2]->basicPlayerInfo->PlayerName, "Dee");
    EXPECT_EQ(LastBody(), "Competitor=&userID=A&isRefresh=1");
    server_->Script(200, "");
    EXPECT_EQ(Refusal(*Await(ArenaWebRequest::GetCompetitor("A", false, {})))->first, ActCode::EmptyResponse);
}

TEST_F(ArenaActionsTest, ServerStateTopRanksSeasonClaimsAndReports) {
    SignInA();
    // The fields come in mixed forms: id and currentSeason are numbers, while the open flags are
    // the text "1".
    server_->SetServerState(nlohmann::json{{"id", 1}, {"AndroidVersion", "1.3.5"}, {"IOSVersion", "1.2"}, {"isOpen", "1"},
                                           {"isOpenAndroid", "1"}, {"timeReopen", "2026-01-02 03:04:05"}, {"reason", ""},
                                           {"seasonTimeStart", "2026-01-01 00:00:00"}, {"seasonTimeEnd", "2026-02-01 00:00:00"},
                                           {"currentSeason", 6}}
                                .dump());
    auto state = Await(ArenaWebRequest::GetServerInformation({}));
    ASSERT_TRUE(state->value) << "raised";
    EXPECT_EQ(state->value->currentSeason, 6);
    EXPECT_EQ(server_->Requests().back().target, "/InkbladeMaster/PVPController.php?GetServer");
    // "one" is no number, so the state as a whole is refused with the server's own corruption type
    // and not the one for player data.
    server_->SetServerState("{\"id\": \"one\"}");
    EXPECT_TRUE(Raised<ArenaServerDataCorruptedException>(*Await(ArenaWebRequest::GetServerInformation({}))));

    server_->PutRow("A", RowNamed("Ann"));
    server_->PutRow("B", RowNamed("Bea"));
    auto claim = Await(ArenaWebRequest::ClaimSeasonReward("A", 6, {}));
    EXPECT_TRUE(claim->value && *claim->value);
    EXPECT_EQ(LastBody(), "GetRewardSeason=&userID=A&currentSeason=6");
    EXPECT_EQ(server_->RowOf("A")->claimedSeason, 6);
    auto report = Await(ArenaWebRequest::ReportPlayer("A", "B", {}));
    EXPECT_TRUE(report->value);
    // The report is stored on B's row under the id of the player who made it.
    EXPECT_EQ(server_->RowOf("B")->reported, std::vector<std::string>{"A"});
    EXPECT_EQ(Refusal(*Await(ArenaWebRequest::ReportPlayer("A", "Nobody", {})))->first, ActCode::UserNotFound);

    // The snapshot is JSON text inside a JSON string, as the server keeps it, so it is parsed a
    // second time when the row is read.
    const auto row = [](const std::string& id) {
        return nlohmann::json{{"userID", id}, {"shortUserData", ToSnapshotText(ArenaPlayerBasicInfo{id, "", "", 1, 1})}};
    };
    // The braces around the two rows become a JSON array, because their elements are objects and
    // not pairs that start with a string.
    server_->Script(200, nlohmann::json{{"topRank", {row("X"), row("Y")}}}.dump());
    auto top = Await(ArenaWebRequest::GetTopRank({}));
    ASSERT_TRUE(top->value);
    ASSERT_EQ(top->value->size(), 2u);
    EXPECT_EQ((*top->value)[1]->userId, "Y");
    // Unlike the competitor list, one unreadable row fails the whole ranking; the good row X is
    // not returned.
    server_->Script(200, nlohmann::json{{"topRank", {row("X"), {{"userID", "Z"}, {"shortUserData", "{bad"}}}}}.dump());
    EXPECT_TRUE(Raised<ArenaDataCorruptedException>(*Await(ArenaWebRequest::GetTopRank({}))));
}

TEST_F(ArenaActionsTest, AStallingServerEndsEveryOperationAtTheTimeOut) {
    SignInA();
    server_->SetMode(ActServer::Mode::Stall);
    ArenaWebRequest::Settings().timeoutSeconds = 0.5;  // the default is 30 s
    // The look-up stalls on the same server, so RegisterUser may wait for two time-outs in turn:
    // first for the country, then for the registration.
    ArenaWebRequest::Settings().locationHost = server_->HostAndPort();
    ArenaWebRequest::Settings().locationAccessKey = "0123456789abcdef0123456789abcdef";
    const auto data = Record("A", "Ann");
    std::vector<std::function<bool()>> ended;  // each: done with a transport failure
    // The auto parameter lets one lambda take outcomes with different value types. The outcome is
    // captured by copy because the parameter itself ends with the call, long before the check
    // runs.
    const auto watch = [&](auto out) {
        ended.push_back([out] { return out->done && Raised<ArenaStagehostWebRequestException>(*out); });
    };
    const auto started = std::chrono::steady_clock::now();
    // All operations are started before any is awaited, so their waits overlap; one after another,
    // eighteen waits of 0.5 s would take 9 s and miss the limit of 8.
    watch(StartTask(ArenaWebRequest::GetServerInformation({})));
    watch(StartTask(ArenaWebRequest::GetUserInfo("A", {})));
    watch(StartTask(ArenaWebRequest::QueryUserInfo("A", {}, {})));
    watch(StartTask(ArenaWebRequest::RegisterUser(data, {})));
    watch(StartTask(ArenaWebRequest::RegisterUserNormalTask(data, {})));
    watch(StartTask(ArenaWebRequest::RegisterFakeUser(data, {})));
    watch(StartTask(ArenaWebRequest::SendNewUserInfo(data, {})));
    watch(StartTask(ArenaWebRequest::SendNewUserInfoNormalTask(data, {})));
    watch(StartTask(ArenaWebRequest::GetTopRank({})));
    watch(StartTask(ArenaWebRequest::GetCompetitor("A", false, {})));
    watch(StartTask(ArenaWebRequest::BattlePlayer("A", "B")));
    watch(StartTask(ArenaWebRequest::SendBattleResult("A", "B", false)));
    watch(StartTask(ArenaWebRequest::TryBuyEnergy("A", 1)));
    watch(StartTask(ArenaWebRequest::GetPlayerRank("A", {})));
    watch(StartTask(ArenaWebRequest::GetPlayerBattleHistory("A", {})));
    watch(StartTask(ArenaWebRequest::ClaimSeasonReward("A", 2, {})));
    watch(StartTask(ArenaWebRequest::ReportPlayer("A", "B", {})));
    auto location = StartTask(ArenaWebRequest::GetPlayerLocation());
    // The look-up does not raise on a time-out as the others do: it ends with a value that holds
    // nothing, so it needs its own condition.
    ended.push_back([location] { return location->done && location->value && !*location->value; });
    const bool allEnded = PumpUntil([&] { return std::all_of(ended.begin(), ended.end(), [](const auto& e) { return e(); }); },
                                    std::chrono::seconds(8));
    EXPECT_TRUE(allEnded);
    // Runs even when the wait above gave up, so a failure names the operation that did not end as
    // expected by its place in the list.
    for (std::size_t i = 0; i < ended.size(); ++i) EXPECT_TRUE(ended[i]()) << "operation " << i;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
}

TEST_F(ArenaActionsTest, AWaitEndsOnCancellationWhileALateLookSeesItAfterTheReply) {
    SignInA();
    server_->PutRow("A", RowNamed("Ann"));
    server_->SetMode(ActServer::Mode::Stall);
    // Long enough that the cancellation below falls well before the replies.
    server_->SetStallMilliseconds(1500);
    Host::CancellationTokenSource source;
    auto rank = StartTask(ArenaWebRequest::GetPlayerRank("A", source.Token()));
    auto upload = StartTask(ArenaWebRequest::SendNewUserInfo(Record("A", "Ann"), source.Token()));
    auto claim = StartTask(ArenaWebRequest::ClaimSeasonReward("A", 3, source.Token()));
    // Cancelling waits until the server has counted three requests, so all of them are sent by
    // then and none is stopped beforehand.
    ASSERT_TRUE(PumpUntil([&] { return server_->Answered() == 3; }));
    source.Cancel();
    // 500 ms is shorter than the 1500 ms stall, so the rank request was ended by the token and not
    // by its reply.
    ASSERT_TRUE(PumpUntil([&] { return rank->done; }, std::chrono::milliseconds(500)));
    EXPECT_TRUE(Raised<Host::OperationCanceled>(*rank));
    // The upload does not watch the token while it waits; it looks at it once the reply is in, and
    // only then ends as cancelled.
    EXPECT_FALSE(upload->done);
    ASSERT_TRUE(PumpUntil([&] { return upload->done && claim->done; }));
    EXPECT_TRUE(Raised<Host::OperationCanceled>(*upload));
    EXPECT_TRUE(claim->value && *claim->value);  // a claim, once sent, is seen through
}

}  // namespace
