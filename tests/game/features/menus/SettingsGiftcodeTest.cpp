// Gift codes from the settings panel against a loopback game server over HTTPS: the form and the
// account's credential, the grants and their tags, the refusals, the wait of 10 s and a late grant.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/hub/save/CloudTestServer.h"
#include "tests/game/features/shop/ScriptedAdsManager.h"

#include "framework/events/Messenger.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/ui/TransitionMap.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/Loot.h"
#include "game/features/items/LootCreators.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "tests/support/BareHub.h"
#include "game/hub/wiring/SettingsServices.h"
#include "game/hub/save/Account.h"
#include "host/console/DeveloperSwitch.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/http/CurlHttpClient.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
namespace fs = std::filesystem;

// The game server's gift-code page: records each request and answers what the test set, or holds
// the answer until released.
class GiftcodeServer {
public:
    // One received post. The field names are kept apart from the values because looking a
    // parameter up by name does not tell in which order the fields were sent.
    struct Request {
        std::vector<std::string> fieldOrder;
        std::string code, userId, checkGiftCode, authorization;
    };

    // Registers the page, binds, and only then starts listening; it returns once the server is
    // running, so a test can send at once. A server that cannot start throws here instead of
    // showing up later as a time-out.
    explicit GiftcodeServer(const CloudTesting::TestCertificates& certificates)
        : server_(certificates.certFile.c_str(), certificates.keyFile.c_str()) {
        if (!server_.is_valid()) throw std::runtime_error("GiftcodeServer: the TLS server did not start");
        // Runs on a thread of the server, not on the test's, so whatever it shares with the test
        // is either atomic or guarded by the mutex.
        server_.Post("/InkbladeMaster/GiftCode.php", [this](const httplib::Request& req, httplib::Response& res) {
            Request seen;
            std::size_t start = 0;
            while (start <= req.body.size()) {
                // When no further '&' is found, the minimum turns the missing position into the
                // body's length. The last pair is then taken whole, and start becomes length + 1,
                // which ends the loop. "Code=A&UserID=b" yields Code, then UserID.
                const std::size_t end = std::min(req.body.find('&', start), req.body.size());
                const std::string pair = req.body.substr(start, end - start);
                seen.fieldOrder.push_back(pair.substr(0, pair.find('=')));
                start = end + 1;
            }
            seen.code = req.get_param_value("Code");
            seen.userId = req.get_param_value("UserID");
            seen.checkGiftCode = req.get_param_value("CheckGiftCode");
            seen.authorization = req.get_header_value("Authorization");
            {
                // The lock covers only the recording and is released before the wait below. The
                // test can therefore see a request in Requests() while its answer is still held
                // back.
                std::lock_guard lock(mutex_);
                requests_.push_back(seen);
            }
            while (hold_ && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Body and status are read after the wait, so an Answer() given during a hold still
            // decides that reply.
            std::lock_guard lock(mutex_);
            res.status = status_;
            res.set_content(reply_, "text/html");
        });
        // Lets the system pick a free port, so test processes running side by side do not collide.
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("GiftcodeServer: cannot bind 127.0.0.1");
        // Listening blocks until the server is stopped, hence a thread of its own, which the
        // destructor joins.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~GiftcodeServer() {
        // Set first, so that a handler still holding its answer leaves its loop; otherwise
        // stopping and joining could wait on it forever.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    // The handler and the thread capture this object's address, so it must not be copied.
    GiftcodeServer(const GiftcodeServer&) = delete;
    GiftcodeServer& operator=(const GiftcodeServer&) = delete;

    // Ends with a slash and matches the folder in the page's registered path; the page name is
    // appended by the sender.
    std::string FolderUrl() const { return "https://127.0.0.1:" + std::to_string(port_) + "/InkbladeMaster/"; }
    // Stays in force for every later request until it is called again.
    void Answer(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(body);
        status_ = status;
    }
    void Hold(bool hold) { hold_ = hold; }
    // Returns a copy made under the lock, so the test can walk through it while the server goes on
    // recording.
    std::vector<Request> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    httplib::SSLServer server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    // A reply the panel treats as an unexpected error, so a test that sets no answer cannot be
    // granted anything.
    std::string reply_ = "0";
    int status_ = 200;
    std::vector<Request> requests_;
    std::atomic<bool> hold_{false}, stopping_{false};
};

// Counts the test interstitials the gift-code test words ask for.
class GiftcodeAds : public ShopTests::ScriptedAdsManager {
public:
    void RequestInterstitialAd() override { ++interstitialRequests; }
    int interstitialRequests = 0;
};

// Sends real HTTPS requests: Redeem clicks the button, the server's thread records and answers,
// and the reply takes effect while PumpUntil steps frames. The services the tests watch are
// replaced by counters and lists.
class SettingsGiftcodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // Must precede SignInDevice, which writes the device's secret to the preferences: it then
        // lands in memory and not in a real preferences file.
        Host::Preferences::SetSource(std::make_shared<Host::MemoryFileSource>());
        hub = MakeBareHub();
        // Process id plus test name keep the certificate folders of parallel runs apart; TearDown
        // deletes the folder.
        folder = fs::temp_directory_path() / ("giftcode-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The server needs the certificate files at construction, and the client setup needs the
        // server's port, so these steps cannot be swapped.
        certificates.emplace(folder / "tls");
        server = std::make_unique<GiftcodeServer>(*certificates);
        CloudTesting::SendGameRequestsTo(*certificates, server->FolderUrl());
        SignInDevice("device-7", "s3cret");
        // The sheet-less hub makes no currency loot of its own.
        if (!hub->LootFactory->HasCreator(Data::LootType::Currency)) hub->LootFactory->AddLootCreator(std::make_shared<CurrencyLootCreator>());
        // Added only when the hub has none, so a reward is not paid twice. It pays into the hub's
        // own currency bag, the one Gems() and Gold() read.
        if (!hub->LootHandler->ProcessorOf(Data::LootType::Currency))
            hub->LootHandler->AddLootProcessor(std::make_shared<CurrencyLootProcessor>(hub->PlayerData->CurrencyBag));

        ui = &Host::GameObject::CreateWithRect("SettingsUI");
        scene = &ui->AddComponent<Menus::MenuScenePresenter>();
        view = &SettingsView::Create(ui->transform());
        // Starts from the hub's real services and replaces only what the tests observe; they are
        // moved into the presenter below, so later changes to this object would have no effect.
        SettingsServices services = MakeSettingsServices(*hub);
        services.offerSignIn = [this] { ++signInOffers; };
        services.notice = [this](const std::string& text) { notices.push_back(text); };
        // Turning false again is the tests' sign that a code has been dealt with, by an answer or
        // by the time-out.
        services.setLoadingPanel = [this](bool shown) { loadingPanel = shown; };
        services.queueLoot = [this](LootPtr loot) { queued.push_back(std::move(loot)); };
        services.save = [this] { ++saves; };
        services.ads = [this]() -> IAdsManager* { return &ads; };
        // The shipped gift-code rows' kinds and largest amounts: up to 200 gems and 5000 gold.
        services.giftcodeRewardRows = [] {
            // The two gem rows leave the larger amount as the limit: 200 gems still pass.
            return std::vector<LootParams>{LootParams(Data::LootType::Currency, "Gem", "100"),
                                           LootParams(Data::LootType::Currency, "Gold", "5000"),
                                           LootParams(Data::LootType::Currency, "Gem", "200")};
        };
        settings = std::make_shared<SettingsPresenter>(*scene, ui->transform(), settingSave, hub->PlayerData->PlayerInfo, *hub->LootFactory,
                                                       *hub->LootHandler, *hub->RewardsEffectManager, TestHooks::StubUnsetHooks(std::move(services)));
        settings->Inititalize();
        settings->Show();
    }
    void TearDown() override {
        Host::Http::SetClient(nullptr);  // joins the client's workers before the server goes
        server.reset();
        // The presenter was built on references into the hub, so it goes before the hub does.
        settings.reset();
        hub.reset();
        // Account, constants, preferences, messenger, engine and registries are process-wide, so
        // each is put back for the next test.
        Account::Reset();
        Data::Constant::Reset();
        Host::Preferences::DeleteAll();
        Tallowpine::UI::TransitionMap::Enable();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Host::Log::Reset();
        fs::remove_all(folder);
    }

    static void SignInDevice(const std::string& id, const std::string& secret) {
        Account::Save().UserId = id;
        Account::Save().AccountTypeString = Save::AccountType::DeviceUniqueIdentifier;
        // An empty secret writes nothing. The id is part of the key, so a new id without a secret
        // really has none, whatever was stored for another device.
        if (!secret.empty()) Host::Preferences::SetString(std::string(Account::kDeviceSecretPreference) + id, secret);
    }
    // Takes the player's route through the field and the button. It returns before the reply is
    // there, so a test pumps frames before checking what the server's answer led to.
    void Redeem(const std::string& code) {
        view->giftCodeInputField->SetText(code);
        view->acceptGiftCodeBtn->onClick.Invoke();
    }
    // Steps frames of `step` host seconds until the predicate holds (replies come through the frame loop).
    static bool PumpUntil(const std::function<bool()>& done, float step = 1.f / 60.f) {
        // This limit is ten real seconds and guards against a hang; `step` moves only the host's
        // time. With 0.5 per frame, ten host seconds pass in about 20 frames.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Checked before the first step, so a condition that already holds runs no frame at all.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Host::Engine::Step(step);
            // Gives the server's and the client's threads time to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    float Gems() const { return hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat(); }
    float Gold() const { return hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(); }

    BareHubPtr hub;
    fs::path folder;
    std::optional<CloudTesting::TestCertificates> certificates;
    std::unique_ptr<GiftcodeServer> server;
    Save::SettingSave settingSave;
    Host::GameObject* ui = nullptr;
    Menus::MenuScenePresenter* scene = nullptr;
    SettingsView* view = nullptr;
    std::shared_ptr<SettingsPresenter> settings;
    int signInOffers = 0, saves = 0;
    bool loadingPanel = false;
    std::vector<std::string> notices;
    std::vector<LootPtr> queued;
    GiftcodeAds ads;
};

// A server's reward beyond what the game's own gift codes give (an unknown kind, a larger amount,
// a negative one) is refused with the unexpected-error notice; the rest of the reply is granted.
TEST_F(SettingsGiftcodeTest, RewardsOutsideTheGamesOwnGiftCodeRowsAreRefusedAndTheRestGranted) {
    const float gems = Gems(), gold = Gold();
    // Of the five, only the 200 gems pass, being exactly the limit. 999999 is above it, -50 is
    // negative, and neither GoldDungeonTicket nor Stamina has a row.
    server->Answer(
        "[Currency;Gem;200,Currency;Gem;999999,Currency;Gold;-50,Currency;GoldDungeonTicket;5,Stamina;50]");
    Redeem("HOSTILE");
    ASSERT_TRUE(PumpUntil([&] { return !loadingPanel; }));
    EXPECT_FLOAT_EQ(Gems(), gems + 200.f);
    // The negative amount must not be taken from the wallet either.
    EXPECT_FLOAT_EQ(Gold(), gold);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->Amount(), 200);
    // Four refused rewards in one reply still raise a single notice.
    EXPECT_EQ(notices, (std::vector<std::string>{"Noti_Giftcode_UnexpectedError"}));
}

TEST_F(SettingsGiftcodeTest, ABracketedReplyGrantsTaggedInOnePopupClearsTheFieldAndSaves) {
    const float gems = Gems(), gold = Gold();
    server->Answer("[Currency;Gem;30,Currency;Gold;500]");
    Redeem("SPRING-24");
    // The panel is up as soon as the click returns. The pump below relies on this: otherwise its
    // condition would hold at once and nothing would be waited for.
    EXPECT_TRUE(loadingPanel);
    ASSERT_TRUE(PumpUntil([&] { return !loadingPanel; }));

    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].fieldOrder, (std::vector<std::string>{"CheckGiftCode", "Code", "UserID"}));
    EXPECT_EQ(requests[0].checkGiftCode, "0");
    EXPECT_EQ(requests[0].code, "SPRING-24");
    EXPECT_EQ(requests[0].userId, "device-7");
    EXPECT_EQ(requests[0].authorization, "Bearer s3cret");  // the account's credential, as the arena sends it

    EXPECT_FLOAT_EQ(Gems(), gems + 30.f);
    EXPECT_FLOAT_EQ(Gold(), gold + 500.f);
    ASSERT_EQ(queued.size(), 2u);  // both, in order, for the one popup of this frame
    EXPECT_EQ(queued[0]->Amount(), 30);
    EXPECT_EQ(queued[1]->Amount(), 500);
    for (const auto& loot : queued) {
        EXPECT_EQ(loot->LocationId, "Community");
        EXPECT_EQ(loot->ProductId, "GiftCode");
    }
    // The field is emptied only on success; the refusals below leave the code in place.
    EXPECT_EQ(view->giftCodeInputField->text(), "");
    // One save for the whole reply, not one for each reward.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(notices.empty());
}

TEST_F(SettingsGiftcodeTest, RefusalsAndAnythingButARewardListGrantNothingAndKeepTheCode) {
    struct Case {
        std::string body;
        int status;
        std::string notice;
    };
    // The page with markup contains a valid list, but the body as a whole is not one, so it grants
    // nothing. The last row shows that the status counts too: the same list grants nothing with
    // status 500.
    const std::vector<Case> cases = {
        {"5", 200, "Noti_Giftcode_YouUsed"},
        {"2", 200, "Noti_Giftcode_Invalid"},
        {"3", 200, "Noti_Giftcode_OtherUsed"},
        {"4", 200, "Noti_Giftcode_Expired"},
        {"0", 200, "Noti_Giftcode_UnexpectedError"},
        {"<html><body>[Currency;Gem;30]</body></html>", 200, "Noti_Giftcode_UnexpectedError"},
        {"1", 200, "Noti_Giftcode_UnexpectedError"},
        {"[Currency;Gem;30]", 500, "Noti_Giftcode_UnexpectedError"},  // an error status is a failed transfer
    };
    const float gems = Gems();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body + " / " + std::to_string(c.status));
        // All cases share one panel and one server, so the notices are emptied each time for the
        // count of one to hold.
        notices.clear();
        server->Answer(c.body, c.status);
        Redeem("CODE");
        ASSERT_TRUE(PumpUntil([&] { return !loadingPanel; }));
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0], c.notice);  // the test's texts are the keys themselves
        EXPECT_EQ(view->giftCodeInputField->text(), "CODE");
    }
    // Checked after the whole list, so a grant in any one of the cases would show.
    EXPECT_FLOAT_EQ(Gems(), gems);
    EXPECT_TRUE(queued.empty());
    EXPECT_EQ(saves, 0);
}

TEST_F(SettingsGiftcodeTest, AReplyAfterTheTenSecondNoticeIsStillGrantedShownAndSaved) {
    const float gems = Gems();
    server->Answer("[Currency;Gem;40]");
    // Held before the code is sent, so the answer cannot slip through first.
    server->Hold(true);
    Redeem("LATE");
    // Makes sure the request has reached the server before host time is pushed ahead; the time-out
    // then meets a request truly under way.
    ASSERT_TRUE(PumpUntil([&] { return !server->Requests().empty(); }));
    // Ten seconds of host time pass with no answer: the notice, and the menu is free again.
    ASSERT_TRUE(PumpUntil([&] { return !loadingPanel; }, 0.5f));
    EXPECT_EQ(notices, std::vector<std::string>{"Noti_Giftcode_UnexpectedError"});
    EXPECT_FLOAT_EQ(Gems(), gems);
    // The server answers at about 12 s.
    Host::Engine::StepFrames(4, 0.5f);
    server->Hold(false);
    // Waits for the loot this time, because the loading panel is already hidden and would end the
    // wait at once.
    ASSERT_TRUE(PumpUntil([&] { return !queued.empty(); }));
    EXPECT_FLOAT_EQ(Gems(), gems + 40.f);
    EXPECT_EQ(queued[0]->LocationId, "Community");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(notices.size(), 1u);  // no second notice
}

TEST_F(SettingsGiftcodeTest, WithoutAnAccountOrItsCredentialNothingIsSentAndSignInIsOffered) {
    Account::Reset();  // signed out
    Redeem("CODE");
    // Needs no pumping: with no account the offer comes within the click itself.
    EXPECT_EQ(signInOffers, 1);

    SignInDevice("device-8", "");  // a device the server issued no secret to (its request for one fails)
    // Set again after the account reset. The server has a handler for the gift-code page alone, so
    // a request for a secret leaves no entry in Requests().
    Account::Settings().serverUrl = server->FolderUrl();
    Redeem("CODE");
    ASSERT_TRUE(PumpUntil([&] { return signInOffers == 2; }));
    EXPECT_FALSE(loadingPanel);

    SignInDevice("device-7", "s3cret");
    // An empty code is refused without asking the server. Equality with one notice also shows that
    // the two sign-in cases above raised none.
    Redeem("");
    EXPECT_EQ(notices, std::vector<std::string>{"Noti_Giftcode_Invalid"});
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_TRUE(queued.empty());
}

// The test words reach the ads only with the developer switch on; the code then goes on as any
// other: sent when signed in, else the sign-in is offered.
TEST_F(SettingsGiftcodeTest, TheAdsTestWordShowsATestInterstitialOnlyWithTheDeveloperSwitch) {
    Host::DeveloperSwitch::Override(false);
    // With the switch off the word is still sent as an ordinary code, which is why two requests
    // are expected further down.
    Redeem("ads");
    EXPECT_EQ(ads.interstitialRequests, 0);
    Host::DeveloperSwitch::Override(true);
    Redeem("ads");
    EXPECT_EQ(ads.interstitialRequests, 1);
    // Nothing was pumped between the two codes, so both may be under way together; the wait covers
    // both arrivals and the panel's release.
    ASSERT_TRUE(PumpUntil([&] { return server->Requests().size() == 2 && !loadingPanel; }));

    Account::Reset();  // signed out
    Redeem("ads");
    // The interstitial is requested even while signed out, but no third request leaves: the
    // sign-in is offered instead.
    EXPECT_EQ(ads.interstitialRequests, 2);
    EXPECT_EQ(signInOffers, 1);
    EXPECT_EQ(server->Requests().size(), 2u);
}

}  // namespace
