// The account record, the logins and the cloud save against a loopback game server over HTTPS.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "game/hub/save/Account.h"
#include "host/deferred/Task.h"
#include "host/http/CurlHttpClient.h"
#include "host/platform/Device.h"
#include "host/platform/GamesServices.h"
#include "host/platform/Platform.h"
#include "host/platform/SocialLogin.h"
#include "host/platform/Toasts.h"
#include "tests/game/hub/save/CloudTestServer.h"
#include "tests/game/hub/save/SaveTestFixture.h"

namespace {

using namespace SaveTest;
using CloudTesting::GameServer;
using Framework::Account;
using Framework::CloudFailure;
using Framework::CloudFailureKind;
namespace Platform = Host::Platform;

// A social login that answers at once with what the test set.
class ScriptedSocialLogin : public Platform::OfflineSocialLogin {
public:
    // The canned replies: a test fills login and graph before it calls the account code.
    Platform::LoginResult login;
    Platform::GraphResult graph;
    bool loggedIn = false;
    std::vector<std::string> queries;
    bool IsLoggedIn() const override { return loggedIn; }
    // Gives a token only while logged in, and even then it may be empty if the test set none.
    std::optional<Platform::AccessToken> CurrentAccessToken() const override { return loggedIn ? login.accessToken : std::nullopt; }
    void LogInWithReadPermissions(const std::vector<std::string>&, std::function<void(const Platform::LoginResult&)> done) override {
        // A login without error or cancel counts as done even when it carries no token, which lets
        // a test play a success that the account code must still turn down.
        loggedIn = login.error.empty() && !login.cancelled;
        // The callback runs before this method returns, so callers here can read the result on the
        // next line without stepping frames.
        done(login);
    }
    void GraphGet(std::string_view query, std::function<void(const Platform::GraphResult&)> done) override {
        queries.emplace_back(query);
        done(graph);
    }
};

// Games services whose sign-in result is set by answer. Signing in does not supply an id token:
// the test puts that into user itself.
class ScriptedGamesServices : public Platform::OfflineGamesServices {
public:
    Platform::GamesUser user;
    bool answer = true;
    void Authenticate(std::function<void(bool)> done) override {
        if (answer) user.authenticated = true;
        done(answer);
    }
    const Platform::GamesUser& LocalUser() const override { return user; }
};

// Runs the cloud routines: a behaviour on an active object.
class CloudRunner : public Host::Behaviour {};

// These tests need no server: they work on the account record, the scripted logins and the answer
// parsers.
class AccountTest : public SaveFixture {};

// Fixture for cloud requests against a real HTTPS server on this machine. A login helper sets the
// account, Upload or Download starts a request on runner_, and PumpUntil steps frames until one of
// the callbacks has filled an Outcome. Tests switch the server's mode to provoke failures, then
// look at the outcome, the server's records and the account lock.
class CloudSaveTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // The certificates come first because both the server and the client setup use them, and
        // the client can only be pointed at a server that already has a URL.
        certificates_.emplace(folder_ / "tls");
        server_ = std::make_unique<GameServer>(*certificates_);
        CloudTesting::SendGameRequestsTo(*certificates_, server_->FolderUrl());
        toasts_ = std::make_shared<Platform::OfflineToasts>();
        Platform::Set<Platform::IToasts>(toasts_);
        runner_ = &Host::GameObject::Create("CloudRunner").AddComponent<CloudRunner>();
        // Counts the message that follows a successful upload, so a test can show that a failed
        // one does not send it.
        Tallowpine::EventSystem::Messenger::AddListener(
            "SendServerSaveGame", Tallowpine::EventSystem::Callback<>::Lambda(nullptr, 1, [this] { ++broadcasts_; }), true);
        manager_->Load();
    }
    void TearDown() override {
        Host::Http::SetClient(nullptr);  // joins the client's workers before the server goes
        server_.reset();
        SaveFixture::TearDown();
    }

    // Replaces the platform's device identifier and logs in with it, so the given id becomes the
    // user id. A test may call it again with another id to switch accounts.
    void LoginDevice(const std::string& id) {
        auto device = std::make_shared<Platform::OfflineDeviceIdentifier>();
        device->identifier = id;
        Platform::Set<Platform::IDeviceIdentifier>(device);
        Account::LoginDevice(nullptr);
    }
    // Logs in through a scripted Facebook account. The id and token given here are what the server
    // later compares with ExpectToken.
    void LoginSocial(const std::string& id, const std::string& token) {
        auto social = std::make_shared<ScriptedSocialLogin>();
        social->login.accessToken = Platform::AccessToken{id, token};
        social->graph.rawResult = R"({"name":"Ann"})";
        Platform::Set<Platform::ISocialLogin>(social);
        // Capturing a local by reference works because the scripted login answers before
        // LoginFacebook returns.
        bool ok = false;
        Account::LoginFacebook([&](bool success) { ok = success; });
        ASSERT_TRUE(ok);
    }

    // Steps the frame loop until the predicate holds (replies come through the main thread).
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        // The predicate is tested before the deadline, so a request that has already ended returns
        // true without a step. The steady clock keeps the limit independent of changes to the
        // system time.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Host::Engine::Step(1.f / 60.f);
            // Frames advance by a fixed 1/60 s however fast the loop runs; the short sleep gives
            // the network threads real time to work.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // What a request reported. The two counters are not flags, so a callback that fires twice
    // shows up as 2 where a test expects 1.
    struct Outcome {
        int success = 0, noSave = 0;
        std::optional<CloudFailure> failure;
        std::string raw;
        std::string name;
        bool Ended() const { return success + noSave > 0 || failure.has_value(); }
    };
    Outcome Upload() {
        Outcome out;
        // The callbacks write into a local, so the helper has to wait for the end of the request
        // before it returns.
        Account::SendSaveGameToServer(*manager_, *runner_, [&] { ++out.success; }, [&](const CloudFailure& f) { out.failure = f; });
        EXPECT_TRUE(PumpUntil([&] { return out.Ended(); }));
        return out;
    }
    // Keeps the raw text and the parsed hero name side by side, so a test can compare the text
    // with the upload and also see that it was read as a save.
    Outcome Download() {
        Outcome out;
        Account::DownloadSaveGameFromServer(
            *manager_, *runner_,
            [&](const std::string& raw, const SaveRootVer0& root) {
                ++out.success;
                out.raw = raw;
                // The lookup throws if the downloaded root has no Warrior entry; a missing name
                // becomes an empty string.
                out.name = root.PlayerInfoSave.CharacterBasicInfos->at(Data::CharacterType::Warrior).Name.value_or("");
            },
            [&] { ++out.noSave; }, [&](const CloudFailure& f) { out.failure = f; });
        EXPECT_TRUE(PumpUntil([&] { return out.Ended(); }));
        return out;
    }

    std::optional<CloudTesting::TestCertificates> certificates_;
    // Declared after the certificates it was built from, so it would also be destroyed before
    // them.
    std::unique_ptr<GameServer> server_;
    std::shared_ptr<Platform::OfflineToasts> toasts_;
    CloudRunner* runner_ = nullptr;
    int broadcasts_ = 0;
};

// ---- The account record ----

TEST_F(AccountTest, AccountLoginStateArenaIdsAndSignOut) {
    struct Case {
        const char* id;
        Save::AccountType type;
        bool login;
    };
    // An account is logged in only with a usable id and a type: the empty id, the id "1000" and
    // the type None each spoil it, and only the last row passes.
    for (const Case& c : {Case{"", Save::AccountType::Google, false}, Case{"1000", Save::AccountType::Facebook, false},
                          Case{"42", Save::AccountType::None, false}, Case{"42", Save::AccountType::Google, true}}) {
        Account::Save().UserId = c.id;
        Account::Save().AccountTypeString = c.type;
        EXPECT_EQ(Account::IsLogin(), c.login) << c.id;
    }
    // For a device account the id decides: "1000" does not authenticate and "dev" does. The same
    // "dev" under Apple is not enough.
    Account::Save().UserId = "1000";
    Account::Save().AccountTypeString = Save::AccountType::DeviceUniqueIdentifier;
    EXPECT_FALSE(Account::IsAuthenticated());
    Account::Save().UserId = "dev";
    EXPECT_TRUE(Account::IsAuthenticated());
    Account::Save().AccountTypeString = Save::AccountType::Apple;
    EXPECT_FALSE(Account::IsAuthenticated());

    // The arena id is the user id plus a suffix for the current character. Warrior adds none, so
    // "u1" stays "u1" while Witch gives "u1_witch"; None has no entry and throws.
    Account::Save().UserId = "u1";
    Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
    EXPECT_EQ(Account::ArenaId(), "u1");
    Data::Constant::CurrentCharacter = Data::CharacterType::Witch;
    EXPECT_EQ(Account::ArenaId(), "u1_witch");
    Data::Constant::CurrentCharacter = Data::CharacterType::Fighter;
    EXPECT_EQ(Account::ArenaId(), "u1_fighter");
    Data::Constant::CurrentCharacter = Data::CharacterType::None;
    EXPECT_THROW(Account::ArenaId(), std::out_of_range);
    EXPECT_EQ(Account::ExtractCharacterFromId("u1_witch"), Data::CharacterType::Witch);
    EXPECT_EQ(Account::ExtractCharacterFromId("u1_fighter"), Data::CharacterType::Fighter);
    // The way back from an arena id: without a suffix, or with an empty id, the character is
    // Warrior, in line with the bare id above.
    EXPECT_EQ(Account::ExtractCharacterFromId(""), Data::CharacterType::Warrior);
    EXPECT_EQ(Account::ExtractCharacterFromId("u1"), Data::CharacterType::Warrior);

    Account::Save().AccountName = "Ann";
    Account::SignOut();
    // Signing out leaves the id unset, which is not the same as an empty string.
    EXPECT_FALSE(Account::Save().UserId.has_value());
    EXPECT_EQ(Account::AccountType(), Save::AccountType::None);
}

TEST_F(AccountTest, LoginsSetTheAccountOnlyWithATokenAndFilterTheName) {
    auto social = std::make_shared<ScriptedSocialLogin>();
    Platform::Set<Platform::ISocialLogin>(social);
    std::vector<bool> answers;
    // Collects every answer in order, so back() is the result of the latest login.
    auto record = [&](bool ok) { answers.push_back(ok); };

    // Success without a token: nothing the server could check, so the login fails.
    Account::LoginFacebook(record);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Account::IsLogin());

    social->login.accessToken = Platform::AccessToken{"fb-7", "tok"};
    // The name arrives as O'Brien "&" Co. The apostrophe, both quotes and the ampersand are
    // dropped but the spaces around them stay, hence the two spaces in "OBrien  Co".
    social->graph.rawResult = R"({"name":"O'Brien \"&\" Co"})";
    Account::LoginFacebook(record);
    EXPECT_EQ(answers.back(), true);
    EXPECT_EQ(social->queries, std::vector<std::string>{"me?fields=name"});
    EXPECT_EQ(Account::UserId(), "fb-7");
    EXPECT_EQ(Account::UserName(), "OBrien  Co");
    EXPECT_EQ(Account::AccountType(), Save::AccountType::Facebook);
    EXPECT_EQ(Account::AuthToken(), "tok");
    auto* toasts = Platform::As<Platform::OfflineToasts>();
    ASSERT_NE(toasts, nullptr);
    EXPECT_EQ(toasts->texts(), std::vector<std::string>{"Facebook login success"});

    // The token is still there, but a login whose name query fails is reported as failed too.
    social->graph.error = "offline";
    Account::LoginFacebook(record);
    EXPECT_EQ(answers.back(), false);

    auto games = std::make_shared<ScriptedGamesServices>();
    Platform::Set<Platform::IGamesServices>(games);
    // Not signed in yet, with an empty id token at the end. Authenticate flips the first field, so
    // the missing token is what makes this login fail, and the Facebook account stays in place.
    games->user = {false, "g-1", "Gil&", ""};
    Account::LoginGoogle(record);
    EXPECT_EQ(answers.back(), false);  // signed in, but without an id token
    EXPECT_EQ(Account::UserId(), "fb-7");
    games->user.idToken = "gtok";
    Account::LoginGoogle(record);
    EXPECT_EQ(answers.back(), true);
    EXPECT_EQ(Account::UserId(), "g-1");
    EXPECT_EQ(Account::UserName(), "Gil");
    EXPECT_TRUE(Account::IsAuthenticated());

    // Starts again from an empty record, so nothing of the Google login can satisfy the check
    // below.
    Account::Save() = {};
    Account::Save().AccountTypeString = Save::AccountType::DeviceUniqueIdentifier;
    Account::Save().UserId = "1000";
    // The id "1000" does not authenticate, so this call returns false and logs the device in. That
    // login has finished by the next line, and asking a second time returns true.
    EXPECT_FALSE(Account::TryAuthenticateUser(record));  // starts the device login
    EXPECT_EQ(Account::UserId(), "headless-device-0001");
    EXPECT_TRUE(Account::TryAuthenticateUser(record));
}

// A key given twice would mean whatever its last copy says: the sign-in reply and the cloud's
// answers that hold one are refused whole, and read without the copy.
TEST_F(AccountTest, AnswersThatGiveAKeyTwiceAreRefusedWhole) {
    EXPECT_EQ(Account::SignInName(R"({"name":"Ann"})"), "Ann");
    // Each reader has its own way to refuse: an empty name here, no value for the secret and
    // NotASave for a download.
    EXPECT_EQ(Account::SignInName(R"({"name":"Ann","name":"Bo"})"), "");
    EXPECT_EQ(Account::ReadIssuedSecret(R"({"deviceSecret":"s3cret"})"), "s3cret");
    EXPECT_EQ(Account::ReadIssuedSecret(R"({"deviceSecret":"s3cret","deviceSecret":"other"})"), std::nullopt);
    // The save travels as a string inside the outer JSON, so its own quotes carry backslashes.
    const std::string save = R"({\"AccountSave\":{}})";
    EXPECT_EQ(Account::ReadDownloadAnswer(R"({"userData":")" + save + R"("})").kind,
              Account::DownloadAnswer::Kind::Save);
    // Both copies are identical and the answer is still refused: the repeated key is the reason,
    // not a conflict between values.
    EXPECT_EQ(
        Account::ReadDownloadAnswer(R"({"userData":")" + save + R"(","userData":")" + save + R"("})").kind,
        Account::DownloadAnswer::Kind::NotASave);
}

TEST_F(AccountTest, MissingAccountDataOfAServerRootIsFilledFromTheCurrentAccount) {
    // The order is an optional string left unset here, then the account name, the user id and the
    // account type.
    Account::Save() = {std::nullopt, std::string("Ann"), std::string("dev-1"), Save::AccountType::DeviceUniqueIdentifier};
    SaveRootVer0 bare;
    Account::MoveExtraDataToNewSave(bare);
    EXPECT_EQ(bare.AccountSave.UserId, "dev-1");
    EXPECT_EQ(bare.AccountSave.AccountName, "Ann");
    EXPECT_EQ(bare.AccountSave.AccountTypeString, Save::AccountType::DeviceUniqueIdentifier);
    // A root that brings its own account data keeps it: "fb-2" and "Bo" win over the current
    // "dev-1" and "Ann".
    SaveRootVer0 full;
    full.AccountSave = {std::string("t"), std::string("Bo"), std::string("fb-2"), Save::AccountType::Facebook};
    Account::MoveExtraDataToNewSave(full);
    EXPECT_EQ(full.AccountSave.UserId, "fb-2");
    EXPECT_EQ(full.AccountSave.AccountName, "Bo");
    EXPECT_EQ(full.AccountSave.AccountTypeString, Save::AccountType::Facebook);
}

// ---- The cloud save ----

TEST_F(CloudSaveTest, UploadPostsTheNewestSaveInFieldOrderAndADownloadGetsItBack) {
    // Pins the default timeouts, which other tests shorten for their stalled downloads.
    EXPECT_EQ(Account::Settings().uploadTimeoutSeconds, 90.0);
    EXPECT_EQ(Account::Settings().downloadTimeoutSeconds, 30.0);
    // The space and the ampersand show whether the id is escaped: the server must read it back
    // unchanged from the upload, and the download URL must carry dev%201%262.
    LoginDevice("dev 1&2");
    // An older version-0 file next to Save-2 must not be what goes up.
    SaveStore::Write("Save-0", RootNamed("Stale"), SettingsForVersion(0));
    Rename("Hero");
    // Capturing starts before the first request, so the search at the end covers both the upload
    // and the download.
    Host::LogCapture log;

    const Outcome up = Upload();
    EXPECT_EQ(up.success, 1);
    EXPECT_FALSE(up.failure) << (up.failure ? up.failure->message : "");
    EXPECT_EQ(broadcasts_, 1);
    const auto uploads = server_->Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    // The order of the form fields is pinned as well as their content. RegisterNewUser is sent
    // with an empty value, and the version is "0" although the local save is Save-2.
    EXPECT_EQ(uploads[0].fieldOrder, (std::vector<std::string>{"RegisterNewUser", "userID", "userData", "version"}));
    EXPECT_EQ(uploads[0].registerNewUser, "");
    EXPECT_EQ(uploads[0].userId, "dev 1&2");
    EXPECT_EQ(uploads[0].version, "0");
    EXPECT_NE(uploads[0].userData.find("\"Hero\""), std::string::npos);  // saved by the upload itself
    EXPECT_TRUE(log.Contains("Save Success!"));

    // The device's secret is kept in the preferences, never in the save file.
    const std::string secret = Host::Preferences::GetString(std::string(Account::kDeviceSecretPreference) + "dev 1&2");
    EXPECT_EQ(secret, "device-secret-1");
    EXPECT_EQ(SaveStore::ReadText("Save-2", SettingsForVersion(2)).find(secret), std::string::npos);

    // This works because the upload has just stored the secret; without it the server answers 401,
    // as a later test shows.
    const Outcome down = Download();
    EXPECT_EQ(down.success, 1);
    EXPECT_EQ(down.noSave, 0);
    EXPECT_EQ(down.name, "Hero");
    // The raw text handed to the caller is exactly the text that was uploaded.
    EXPECT_EQ(down.raw, uploads[0].userData);
    EXPECT_EQ(server_->DownloadTargets().back(), "/InkbladeMaster/SaveUserData.php?GetUserData&userID=dev%201%262");

    // Neither the user id nor the save text reaches the log.
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.text.find("dev 1&2"), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("Hero"), std::string::npos) << entry.text;
    }
}

TEST_F(CloudSaveTest, OnlyTheBodyZeroMeansNoSaveAndGarbageIsAFailureThatLosesNothing) {
    LoginDevice("dev-2");
    // Nothing is stored for this id yet, which is reported through the no-save callback and not as
    // a failure.
    const Outcome none = Download();
    EXPECT_EQ(none.noSave, 1);
    EXPECT_EQ(none.success, 0);
    EXPECT_FALSE(none.failure);

    struct Case {
        const char* stored;
        GameServer::Mode mode;
    };
    // A JSON answer whose userData is no save root, and a page that is no JSON at all.
    for (const Case& c : {Case{"not json", GameServer::Mode::Normal}, Case{"[1,2]", GameServer::Mode::Normal}, Case{"{\"x\":1}", GameServer::Mode::Normal},
                          Case{"", GameServer::Mode::Garbage}}) {
        // The first three are stored texts that reach the client inside a proper answer: no JSON,
        // an array, and an object that is no save. In the last one the whole page is garbage.
        server_->Store("dev-2", c.stored);
        server_->SetMode(c.mode);
        const Outcome bad = Download();
        // A broken answer must not look like an account without a save, so neither counter may
        // move.
        EXPECT_EQ(bad.success + bad.noSave, 0) << c.stored;
        ASSERT_TRUE(bad.failure) << c.stored;
        EXPECT_EQ(bad.failure->kind, CloudFailureKind::BadAnswer);
        EXPECT_EQ(bad.failure->message, "The game server sent an answer that is not a save game. Nothing was changed.");
    }
    EXPECT_TRUE(server_->Uploads().empty());  // nothing went up unasked
}

TEST_F(CloudSaveTest, StallAnd500GiveAClearFailureAndAFailedUploadIsNoSuccess) {
    LoginDevice("dev-3");
    Rename("Kept");
    ASSERT_EQ(Upload().success, 1);
    EXPECT_EQ(broadcasts_, 1);
    // The server's copy after the good upload, kept to prove that the failed one below does not
    // replace it.
    const std::string onServer = server_->Stored("dev-3");

    server_->SetMode(GameServer::Mode::Error500);
    // Changes the local save, so a wrongly accepted upload would show on the server as "Changed"
    // instead of "Kept".
    Rename("Changed");
    const Outcome failed = Upload();
    EXPECT_EQ(failed.success, 0);
    ASSERT_TRUE(failed.failure);
    EXPECT_EQ(failed.failure->kind, CloudFailureKind::HttpStatus);
    EXPECT_EQ(failed.failure->status, 500);
    EXPECT_NE(failed.failure->message.find("HTTP 500"), std::string::npos);
    EXPECT_EQ(broadcasts_, 1);  // no "SendServerSaveGame" for a failed upload
    EXPECT_EQ(server_->Stored("dev-3"), onServer);
    const Outcome down500 = Download();
    ASSERT_TRUE(down500.failure);
    // A server error is no proof that there is no save, so it must not reach the no-save callback.
    EXPECT_EQ(down500.noSave, 0);

    server_->SetMode(GameServer::Mode::Stall);
    // Far below the ten seconds PumpUntil allows, so the request ends by its own timeout and not
    // by the test's limit.
    Account::Settings().downloadTimeoutSeconds = 0.3;
    const Outcome stalled = Download();
    ASSERT_TRUE(stalled.failure);
    // A timeout has no HTTP status, so it is reported as Network, unlike the 500 above.
    EXPECT_EQ(stalled.failure->kind, CloudFailureKind::Network);
    EXPECT_EQ(stalled.failure->message, "The game server did not answer in time. Nothing was changed. Please try again later.");
    // The lock is released after a timeout too; if it stayed, later requests would be answered as
    // busy.
    EXPECT_FALSE(Account::IsLocked());
    EXPECT_EQ(HeroName(), "Changed");  // the local profile is untouched
}

TEST_F(CloudSaveTest, ASecondRequestWhileOneRunsIsBusyAndTheNextOneRuns) {
    LoginDevice("dev-4");
    // Stalling keeps the first request open long enough for a second one to meet it.
    server_->SetMode(GameServer::Mode::Stall);
    Account::Settings().downloadTimeoutSeconds = 0.3;
    Outcome first;
    Account::DownloadSaveGameFromServer(*manager_, *runner_, nullptr, [&] { ++first.noSave; },
                                        [&](const CloudFailure& f) { first.failure = f; });
    // The lock is taken inside the call, before any frame has been stepped.
    EXPECT_TRUE(Account::IsLocked());
    std::optional<CloudFailure> busy;
    int uploaded = 0;
    Account::SendSaveGameToServer(*manager_, *runner_, [&] { ++uploaded; }, [&](const CloudFailure& f) { busy = f; });
    // No frame runs between the call and this check, so the busy answer has to come from the call
    // itself.
    ASSERT_TRUE(busy);  // at once, not after the running one
    EXPECT_EQ(busy->kind, CloudFailureKind::Busy);
    ASSERT_TRUE(PumpUntil([&] { return first.Ended(); }));
    EXPECT_FALSE(Account::IsLocked());

    server_->SetMode(GameServer::Mode::Normal);
    EXPECT_EQ(Upload().success, 1);
    // The busy request was dropped, not queued: its success callback has not run even after the
    // next upload went through.
    EXPECT_EQ(uploaded, 0);
}

TEST_F(CloudSaveTest, ARequestWithoutItsTokenIsRefused) {
    // Another phone knows the user id, not the secret the server gave the first one.
    LoginDevice("dev-5");
    // The first upload for this id makes the server issue a secret, which the client stores.
    ASSERT_EQ(Upload().success, 1);
    Host::Preferences::DeleteKey(std::string(Account::kDeviceSecretPreference) + "dev-5");
    const Outcome read = Download();
    ASSERT_TRUE(read.failure);
    EXPECT_EQ(read.failure->kind, CloudFailureKind::HttpStatus);
    EXPECT_EQ(read.failure->status, 401);
    EXPECT_EQ(read.success, 0);
    // Uploading again does not bring a new secret: the server already knows the id and refuses the
    // write as it refused the read.
    const Outcome write = Upload();
    ASSERT_TRUE(write.failure);
    EXPECT_EQ(write.failure->status, 401);

    // A social account sends its access token; a wrong one is refused too.
    server_->ExpectToken("fb-9", "good");
    LoginSocial("fb-9", "bad");
    EXPECT_EQ(Upload().failure->status, 401);
    LoginSocial("fb-9", "good");
    EXPECT_EQ(Upload().success, 1);
    // The three refusals are the download and the upload without the secret, and the upload with
    // the wrong social token.
    EXPECT_EQ(server_->Refused(), 3);
}

TEST_F(CloudSaveTest, WithoutAFailureActionADownloadFailureToastsAndReportsNoSave) {
    LoginDevice("dev-6");
    server_->SetMode(GameServer::Mode::Error500);
    int noSave = 0, found = 0;
    // No failure callback is passed. The download then shows a toast and calls the no-save action,
    // so such a caller cannot tell a server error from an empty account by the callback alone.
    Account::DownloadSaveGameFromServer(*manager_, *runner_, [&](const std::string&, const SaveRootVer0&) { ++found; },
                                        [&] { ++noSave; });
    ASSERT_TRUE(PumpUntil([&] { return noSave > 0; }));
    EXPECT_EQ(found, 0);
    // The user part of this text is blank here; the id "dev-6" does not appear in it.
    EXPECT_EQ(toasts_->texts(), std::vector<std::string>{
                                    "Failed to download save game to DeviceUniqueIdentifier for user . Check your internet "
                                    "connection and try again"});
    // No account: the upload says so and sends nothing.
    Account::SignOut();
    const Outcome none = Upload();
    // The missing account is reported through the failure callback as well as by a toast, so a
    // waiting caller still gets its end.
    ASSERT_TRUE(none.failure);
    EXPECT_EQ(none.failure->kind, CloudFailureKind::NoAccount);
    EXPECT_EQ(toasts_->texts().back(), "Fail to authenticate account");
    EXPECT_TRUE(server_->Uploads().empty());
}

TEST_F(CloudSaveTest, AnUploadAnsweredWithARedirectIsAFailure) {
    LoginDevice("dev-7");
    for (int status : {301, 302, 303, 307}) {
        // Each status gets its own upload and its own log capture, so a "Save Success!" line could
        // not be hidden by an earlier round.
        server_->RedirectUploads(status);
        Host::LogCapture log;
        const Outcome up = Upload();
        EXPECT_EQ(up.success, 0) << status;
        ASSERT_TRUE(up.failure) << status;
        EXPECT_EQ(up.failure->kind, CloudFailureKind::HttpStatus);
        // The redirect's own status is what the caller sees, because the client does not go on to
        // the new address.
        EXPECT_EQ(up.failure->status, status);
        EXPECT_FALSE(log.Contains("Save Success!"));
    }
    // Counts requests that arrived at the redirect's target. None did, so the save was not sent
    // anywhere else.
    EXPECT_EQ(server_->MovedHits(), 0);
    EXPECT_EQ(broadcasts_, 0);
    EXPECT_EQ(server_->Stored("dev-7"), "");
}

TEST_F(CloudSaveTest, ASecretThatIsNoHeaderSafeTokenIsNotKeptAndARefusedRequestIsAFailure) {
    int device = 0;
    // A line break that would begin a second header, a text of 300 characters, and a space inside
    // the value.
    for (const std::string& planted : {std::string("s\r\nX-Account-Type: Google"), std::string(300, 'a'), std::string("a b")}) {
        // A new id for each value, dev-8-1 to dev-8-3, because secrets are kept per user id and an
        // already known id would need its secret to upload.
        const std::string id = "dev-8-" + std::to_string(++device);
        LoginDevice(id);
        server_->PlantSecret(planted);
        EXPECT_EQ(Upload().success, 1);  // the save went up; only the secret is refused
        // An absent preference reads as an empty string here, so this shows that nothing was
        // stored.
        EXPECT_EQ(Host::Preferences::GetString(std::string(Account::kDeviceSecretPreference) + id), "");
    }
    const std::string key = std::string(Account::kDeviceSecretPreference) + "dev-8-1";
    // A secret stored before this check (or by hand) ends each request through its callback.
    LoginDevice("dev-8-1");
    // The line break makes the stored secret unusable in a header. Both requests then end as
    // NoAccount, the same kind as when nobody is signed in.
    Host::Preferences::SetString(key, "bad\nsecret");
    const Outcome up = Upload();
    ASSERT_TRUE(up.failure);
    EXPECT_EQ(up.failure->kind, CloudFailureKind::NoAccount);
    const Outcome down = Download();
    ASSERT_TRUE(down.failure);
    EXPECT_EQ(down.failure->kind, CloudFailureKind::NoAccount);
    // Requests that end this early must leave the lock free as well.
    EXPECT_FALSE(Account::IsLocked());
}

TEST_F(CloudSaveTest, AReplyOverTheCapIsABadAnswer) {
    LoginDevice("dev-9");
    // 64 << 10 is 65,536 bytes. The hero's name alone is 200 << 10, or 204,800 characters, so the
    // reply is more than three times the cap.
    Account::Settings().maxReplyBytes = 64 << 10;
    // The stored text is a proper save, so its size is the only reason to refuse it.
    server_->Store("dev-9", Json(RootNamed(std::string(200 << 10, 'n'))).dump());
    const Outcome down = Download();
    EXPECT_EQ(down.success, 0);
    ASSERT_TRUE(down.failure);
    // The same kind as for garbage; the message is what tells the player that the answer was too
    // large.
    EXPECT_EQ(down.failure->kind, CloudFailureKind::BadAnswer);
    EXPECT_EQ(down.failure->message, "The game server sent an answer that is too large. Nothing was changed.");
    EXPECT_FALSE(Account::IsLocked());
}

}  // namespace
