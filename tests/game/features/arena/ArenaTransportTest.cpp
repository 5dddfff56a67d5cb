// The arena's transport: the reply-code rule, the failure texts, the query and form building, and
// exchanges with a loopback arena controller over HTTPS (credentials, time-outs, cancellation).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

#include "game/features/arena/ArenaTransport.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/ArenaServerAccess.h"
#include "host/core/Component.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/http/CurlHttpClient.h"
#include "host/log/Log.h"
#include "host/platform/Device.h"
#include "host/platform/GamesServices.h"
#include "host/platform/Platform.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"
#include "tests/game/features/arena/ArenaServerFixture.h"

namespace {

using namespace Framework::Arena;
using Framework::Account;
using ArenaTesting::ArenaServer;
using Code = ServerResponseCode;
namespace Platform = Host::Platform;

TEST(ArenaResponseCodeTest, ShortRepliesAreCodesLongerOnesData) {
    const std::vector<std::pair<std::string, Code>> cases{
        {"1", Code::Success},       {" 1", Code::Success},  {"1\n", Code::Success},    {"-1", Code::UserNotFound},
        {"-3", Code::BattlePlayerNotExist}, {"0", Code::Error}, {"2", Code::JustBan},  {"3", Code::Banned},
        {"-99", Code::Data},        {"100", Code::Data},    {"-98", Code::Data},       {"not a code", Code::Data},
        {"", Code::EmptyResponse},
    };
    for (const auto& [body, code] : cases) EXPECT_EQ(ArenaWebRequest::GetResponseCode(body), code) << "'" << body << "'";
}

TEST(ArenaResponseCodeTest, ShortRepliesThatAreNoMemberAreUnknownErrors) {
    for (const std::string body : {"4", "{}", "ok", "+", "-", "1a", "\n"}) {
        try {
            (void)ArenaWebRequest::GetResponseCode(body);
            ADD_FAILURE() << "'" << body << "' gave a code";
        } catch (const ArenaServerException& e) {
            EXPECT_EQ(e.Code, Code::UnknownError);
            EXPECT_EQ(e.Data(), "Server response with unknown error type: " + body);
        }
    }
}

// The messages go to the log: a reply or a user id only by its length and hash.
TEST(ArenaFailureTextTest, MessagesNameCodesAndDescribeTheDataWithoutIt) {
    using Host::SaveGame::DescribeWithoutContent;
    const std::string reply = "{\"userId\":\"u1\",\"secret\":\"s\"}";
    const std::string described = DescribeWithoutContent(reply);
    EXPECT_EQ(std::string(ArenaServerException(Code::JustBan, reply).what()),
              "Arena Exception Server response JustBan, data of " + described);
    EXPECT_EQ(ArenaServerException(Code::JustBan, reply).Data(), reply);  // the code still reads it
    EXPECT_EQ(std::string(ArenaServerException(static_cast<Code>(7), "").what()),
              "Arena Exception Server response 7, data of " + DescribeWithoutContent(""));
    EXPECT_EQ(std::string(ArenaDataCorruptedException(reply).what()),
              "Arena parse data failed. Raw data corrupted: " + described);
    const ArenaDataCorruptedException withUser(reply, "u1");
    const std::string user = "User (id of " + DescribeWithoutContent("u1") + ")";
    EXPECT_EQ(std::string(withUser.what()), user + " have corrupted data: " + described);
    EXPECT_EQ(withUser.userId, "u1");
    EXPECT_EQ(std::string(ArenaDataCorruptedException("FullUserData", reply, "u1").what()),
              user + " have corrupted FullUserData data: " + described);
    EXPECT_EQ(std::string(ArenaRegisterFailure(Code::Error, reply).what()),
              "[Error] Fail to Register User: reply of " + described);
    EXPECT_FALSE(ArenaDataCorruptedException("raw", std::make_exception_ptr(std::runtime_error("x"))).userId);
    EXPECT_STREQ(ArenaServerDataCorruptedException("raw").what(), "Server parse data failed. Raw data corrupted:\nraw");
    EXPECT_STREQ(ArenaServerClosedException(nullptr).what(), "Server Closed");
    EXPECT_STREQ(ArenaVersionException(nullptr, "1.7.0", "1.8", "1.9").what(),
                 "Version 1.7.0 not meet server requirement android: 1.8, ios 1.9 ");
    EXPECT_STREQ(ArenaNoUserAccount().what(), "User Account null. Not authenticated");
    const auto inner = std::make_exception_ptr(std::runtime_error("inner"));
    EXPECT_EQ(ArenaServerException(Code::Error, "", inner).InnerException(), inner);
}

TEST(ArenaFormTest, BooleansAreOneAndZeroAndFieldsKeepTheirOrder) {
    ArenaWebRequest::Form form;
    ArenaWebRequest::AddField(form, ArenaWebRequest::HeaderKey::RegisterNewUser);
    ArenaWebRequest::SetBoss(ArenaWebRequest::SetBlockRule(ArenaWebRequest::AssignUserId(form, "u"), false), true);
    ArenaWebRequest::AssignCallRefresh(form, true);
    ArenaWebRequest::AssignBattleResult(form, false);
    ArenaWebRequest::SetSeason(form, 12);
    ArenaWebRequest::AddEnergy(form, -3);
    const ArenaWebRequest::Form expected{{"NewUserRegistration2", ""}, {"userID", "u"},      {"isBlock", "0"},
                                         {"isBoss", "1"},              {"isRefresh", "1"},   {"victory", "0"},
                                         {"currentSeason", "12"},      {"countEnergy", "-3"}};
    EXPECT_EQ(form, expected);
}

class ArenaTransportTest : public ArenaTesting::ArenaServerTest {
protected:
    struct Outcome {
        bool done = false;
        std::optional<ArenaWebRequest::Reply> reply;
        std::exception_ptr error;
    };
    template <class Request>
    std::shared_ptr<Outcome> Start(Request request, Host::CancellationToken token = {},
                                   ArenaWebRequest::Cancellation mode = ArenaWebRequest::Cancellation::None) {
        auto out = std::make_shared<Outcome>();
        // The token goes in a wrapper: as a parameter of its own it would cancel this driver too.
        struct Token {
            Host::CancellationToken token;
        };
        runner_->StartCoroutine([](Request r, Token t, ArenaWebRequest::Cancellation m, std::shared_ptr<Outcome> o) -> Host::Task<void> {
            try {
                o->reply = co_await ArenaWebRequest::Send(std::move(r), t.token, m);
            } catch (...) {
                o->error = std::current_exception();
            }
            o->done = true;
        }(std::move(request), Token{token}, mode, out));
        return out;
    }
    template <class Request>
    std::shared_ptr<Outcome> Run(Request request) {
        auto out = Start(std::move(request));
        EXPECT_TRUE(PumpUntil([&] { return out->done; }));
        return out;
    }
    static ArenaWebRequest::Form SnapshotUpload(const std::string& id, const std::string& snapshot) {
        ArenaWebRequest::Form form;
        ArenaWebRequest::AddField(form, ArenaWebRequest::HeaderKey::SetUserData);
        ArenaWebRequest::AssignUserId(form, id);
        ArenaWebRequest::SetBasicUserData(form, R"({"PlayerName":"Ann & Bo"})");
        ArenaWebRequest::SetFullUserData(form, snapshot);
        ArenaWebRequest::SetBlockRule(form, false);
        return form;
    }
    static ArenaWebRequest::GetRequest UserQuery(const std::string& id) {
        auto request = ArenaWebRequest::BuildUriGetRequest(ArenaWebRequest::HeaderKey::GetUserData);
        ArenaWebRequest::AddVariable(request, ArenaWebRequest::VariableKey::UserId, id);
        return request;
    }

};

TEST_F(ArenaTransportTest, RepliesComeBackAsSentAndCodesFollowTheByteRule) {
    LoginGames("A", "token-a");
    server_->ExpectToken("A", "token-a");
    for (const auto& [body, code] : std::vector<std::pair<std::string, Code>>{{"1", Code::Success}, {"1\n", Code::Success},
                                                                            {"-99", Code::Data}, {"", Code::EmptyResponse}}) {
        server_->Script(200, body);
        auto out = Run(UserQuery("A"));
        ASSERT_TRUE(out->reply) << "'" << body << "'";
        EXPECT_EQ(out->reply->body, body);
        EXPECT_EQ(ArenaWebRequest::GetResponseCode(*out->reply), code);
    }
}

TEST_F(ArenaTransportTest, GarbageIsDataAndNothingIsAnEmptyResponse) {
    LoginGames("A", "token-a");
    server_->ExpectToken("A", "token-a");
    for (const auto& [mode, code] : std::vector<std::pair<ArenaServer::Mode, Code>>{{ArenaServer::Mode::Garbage, Code::Data},
                                                                                   {ArenaServer::Mode::Nothing, Code::EmptyResponse}}) {
        server_->SetMode(mode);
        auto out = Run(UserQuery("A"));
        ASSERT_TRUE(out->reply);
        EXPECT_EQ(ArenaWebRequest::GetResponseCode(*out->reply), code);
    }
}

TEST_F(ArenaTransportTest, AnErrorStatusIsATransportFailureWhateverItsBody) {
    LoginGames("A", "token-a");
    server_->ExpectToken("A", "token-a");
    server_->SetMode(ArenaServer::Mode::Error500);  // the body is "1"
    auto out = Run(UserQuery("A"));
    EXPECT_FALSE(out->reply);
    EXPECT_TRUE(Raised<ArenaStagehostWebRequestException>(*out));
}

TEST_F(ArenaTransportTest, AFormStartsWithTheBareActionAndCarriesTheToken) {
    LoginGames("A", "token-a");
    server_->ExpectToken("A", "token-a");
    server_->PutRow("A_witch", {});
    auto out = Run(SnapshotUpload("A_witch", R"({"Level":3})"));
    ASSERT_TRUE(out->reply);
    EXPECT_EQ(out->reply->body, "1");
    const auto seen = server_->Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body.rfind("SetUserData2=&userID=A_witch&shortUserData=", 0), 0u) << seen[0].body;
    EXPECT_NE(seen[0].body.find("&isBlock=0"), std::string::npos);
    EXPECT_EQ(seen[0].authorization, "Bearer token-a");
    EXPECT_EQ(server_->RowOf("A_witch")->shortUserData, R"({"PlayerName":"Ann & Bo"})");
}

TEST_F(ArenaTransportTest, QueryValuesArePercentEncodedAfterTheBareAction) {
    LoginGames("a&b", "token");
    server_->ExpectToken("a&b", "token");
    auto out = Run(UserQuery("a&b"));
    ASSERT_TRUE(out->reply);
    EXPECT_EQ(out->reply->body, "-1");  // no row: the id arrived whole, not cut at the '&'
    EXPECT_EQ(server_->Requests().at(0).target, "/InkbladeMaster/PVPController.php?GetUserData&userID=a%26b");
    EXPECT_EQ(ArenaWebRequest::FullUri(UserQuery("a&b")), server_->FolderUrl() + "PVPController.php?GetUserData&userID=a%26b");
}

TEST_F(ArenaTransportTest, AnotherUsersIdWithOnesOwnTokenIsRefusedAndChangesNothing) {
    LoginGames("A", "token-a");
    server_->ExpectToken("A", "token-a");
    server_->ExpectToken("B", "token-b");
    server_->PutRow("B", {.shortUserData = "B's own", .userData = "B's snapshot"});
    auto out = Run(SnapshotUpload("B", "forged"));
    EXPECT_TRUE(Raised<ArenaStagehostWebRequestException>(*out));
    EXPECT_EQ(server_->Refused(), 1);
    EXPECT_EQ(server_->RowOf("B")->userData, "B's snapshot");
    EXPECT_EQ(server_->RowOf("B")->shortUserData, "B's own");
}

TEST_F(ArenaTransportTest, NothingIsSentWithoutACredential) {
    // A games-services login without its id token, then no account access at all.
    LoginGames("A", "");
    auto out = Run(UserQuery("A"));
    EXPECT_TRUE(Raised<ArenaNoUserAccount>(*out));
    ArenaWebRequest::SetServerAccess(nullptr);
    LoginGames("A", "token-a");
    out = Run(SnapshotUpload("A", "x"));
    EXPECT_TRUE(Raised<ArenaNoUserAccount>(*out));
    EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(ArenaTransportTest, ADeviceWithoutItsSecretAsksForOneFirstAndOnlyOnce) {
    LoginDevice("device-1");
    auto out = Run(UserQuery("device-1_fighter"));
    ASSERT_TRUE(out->reply);
    EXPECT_EQ(server_->SecretsIssued(), 1);
    auto seen = server_->Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, "/InkbladeMaster/SaveUserData.php");
    EXPECT_EQ(seen[1].authorization, "Bearer arena-device-secret-1");
    // The secret is kept: the next request asks for none.
    out = Run(UserQuery("device-1"));
    EXPECT_EQ(server_->Requests().size(), 3u);
    // Another install of the same device id gets no second secret, so it sends nothing.
    Host::Preferences::DeleteAll();
    out = Run(UserQuery("device-1"));
    EXPECT_TRUE(Raised<ArenaNoUserAccount>(*out));
    EXPECT_EQ(server_->SecretsIssued(), 1);
    seen = server_->Requests();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].target, "/InkbladeMaster/SaveUserData.php");
}

TEST_F(ArenaTransportTest, AStallingServerEndsEveryExchangeAtTheTimeOut) {
    LoginGames("A", "token-a");
    server_->ExpectToken("A", "token-a");
    server_->SetMode(ArenaServer::Mode::Stall);
    ArenaWebRequest::Settings().timeoutSeconds = 0.5;  // the default is 30 s
    ArenaWebRequest::Form registration;
    ArenaWebRequest::AddField(registration, ArenaWebRequest::HeaderKey::RegisterNewUser);
    ArenaWebRequest::AssignUserId(registration, "A");
    ArenaWebRequest::AssignCountry(registration, "VN");
    const auto started = std::chrono::steady_clock::now();
    auto query = Start(UserQuery("A"));
    auto form = Start(std::move(registration));
    ASSERT_TRUE(PumpUntil([&] { return query->done && form->done; }, std::chrono::seconds(4)));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_TRUE(Raised<ArenaStagehostWebRequestException>(*query));
    EXPECT_TRUE(Raised<ArenaStagehostWebRequestException>(*form));
    EXPECT_EQ(ArenaWebRequest::Settings().timeoutSeconds, 0.5);
    Host::Engine::Reset();
    EXPECT_EQ(ArenaWebRequest::Settings().timeoutSeconds, ArenaWebRequest::timeout);
    EXPECT_EQ(ArenaWebRequest::ServerAccess(), nullptr);
}

TEST_F(ArenaTransportTest, ACancellableWaitEndsAtOnceALateLookAfterTheReply) {
    LoginGames("A", "token-a");
    server_->ExpectToken("A", "token-a");
    server_->SetMode(ArenaServer::Mode::Stall);
    server_->SetStallMilliseconds(1500);
    Host::CancellationTokenSource waitSource, lateSource;
    auto wait = Start(UserQuery("A"), waitSource.Token(), ArenaWebRequest::Cancellation::CancellableWait);
    auto late = Start(UserQuery("A"), lateSource.Token(), ArenaWebRequest::Cancellation::LateLook);
    ASSERT_TRUE(PumpUntil([&] { return server_->Answered() == 2; }));
    waitSource.Cancel();
    lateSource.Cancel();
    ASSERT_TRUE(PumpUntil([&] { return wait->done; }, std::chrono::milliseconds(500)));
    EXPECT_TRUE(Raised<Host::OperationCanceled>(*wait));
    EXPECT_FALSE(late->done);  // still waiting for the reply
    ASSERT_TRUE(PumpUntil([&] { return late->done; }));
    EXPECT_FALSE(late->reply);
    EXPECT_TRUE(Raised<Host::OperationCanceled>(*late));
}

TEST_F(ArenaTransportTest, ACancelledTokenStopsAWaitBeforeSendingAndALateLookAfter) {
    LoginGames("A", "token-a");
    server_->ExpectToken("A", "token-a");
    Host::CancellationTokenSource source;
    source.Cancel();
    auto wait = Start(UserQuery("A"), source.Token(), ArenaWebRequest::Cancellation::CancellableWait);
    ASSERT_TRUE(PumpUntil([&] { return wait->done; }));
    EXPECT_TRUE(Raised<Host::OperationCanceled>(*wait));
    EXPECT_TRUE(server_->Requests().empty());
    auto late = Start(UserQuery("A"), source.Token(), ArenaWebRequest::Cancellation::LateLook);
    ASSERT_TRUE(PumpUntil([&] { return late->done; }));
    EXPECT_TRUE(Raised<Host::OperationCanceled>(*late));
    EXPECT_EQ(server_->Requests().size(), 1u);
}

}  // namespace
