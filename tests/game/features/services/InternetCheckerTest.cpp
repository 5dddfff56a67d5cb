// The connectivity watch: two addresses pinged in turn on real time, the first result and every
// change told once, one loop per scene load; and the overlay that holds the game's time meanwhile.

#include "game/features/services/InternetChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/features/services/NoInternetCanvas.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/platform/DesktopNetwork.h"
#include "host/platform/Device.h"
#include "host/platform/Platform.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"
#include "host/ui/Text.h"
#include "tests/game/AllocationCount.h"
#include "tests/support/LoopbackPort.h"

namespace {

namespace P = Host::Platform;
using Framework::InternetChecker;

// Each address answers in some milliseconds, fails at once, or never answers.
class ScriptedEcho : public P::IEcho {
public:
    static constexpr int kFails = -1;
    static constexpr int kSilent = -2;
    std::map<std::string, int, std::less<>> replies;  // absent: silent
    std::vector<std::string> sent;

    std::shared_ptr<const P::EchoRequest> Send(std::string_view address) override {
        sent.emplace_back(address);
        const auto it = replies.find(address);
        const int reply = it == replies.end() ? kSilent : it->second;
        return std::make_shared<const P::EchoRequest>(
            P::EchoRequest{.done = reply >= 0, .failed = reply == kFails, .roundTripMilliseconds = reply >= 0 ? reply : -1});
    }
};

class InternetCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        echo = std::make_shared<ScriptedEcho>();
        P::Set<P::IEcho>(echo);
        SetReachable(true);
    }
    void TearDown() override { Host::Engine::Reset(); }
    static void SetReachable(bool reachable) {
        P::As<P::OfflineConnectivity>()->reachability =
            reachable ? P::NetworkReachability::ViaLocalAreaNetwork : P::NetworkReachability::NotReachable;
    }
    static void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Host::Engine::Step(1.0 / 60);
    }
    static std::string First() { return std::string(InternetChecker::Addresses()[0]); }
    static std::string Second() { return std::string(InternetChecker::Addresses()[1]); }

    std::shared_ptr<ScriptedEcho> echo;
};

TEST_F(InternetCheckerTest, ASilentFirstAddressIsGivenTwoRealSecondsBeforeTheSecondAnswers) {
    echo->replies[Second()] = 30;
    Host::Time::setTimeScale(0.f);  // the wait runs on real time
    InternetChecker checker;
    std::vector<bool> told;
    auto sub = checker.OnConnectionStatusChange.Subscribe([&](bool online) { told.push_back(online); });
    checker.MonitorInternetConnection();
    Seconds(1.9);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(echo->sent, std::vector<std::string>{First()});
    Seconds(0.2);
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_TRUE(checker.Connected());
    EXPECT_EQ(echo->sent, (std::vector<std::string>{First(), Second()}));

    // The next check, 5 s later, finds the same: nothing more is told.
    Seconds(InternetChecker::CheckInterval + 2.1);
    EXPECT_EQ(echo->sent.size(), 4u);
    EXPECT_EQ(told, std::vector<bool>{true});
}

TEST_F(InternetCheckerTest, TheFirstOfflineResultIsToldAndANewLoopKeepsTheStateAndReplacesTheOld) {
    SetReachable(false);
    InternetChecker checker;
    std::vector<bool> told;
    auto sub = checker.OnConnectionStatusChange.Subscribe([&](bool online) { told.push_back(online); });
    checker.MonitorInternetConnection();
    EXPECT_EQ(told, std::vector<bool>{false});  // no network: both pings fail at once
    EXPECT_TRUE(echo->sent.empty());

    // Scene loads: each starts a loop; the state stays offline, so nothing is told.
    SetReachable(true);
    for (const std::string& address : {First(), Second()}) echo->replies[address] = ScriptedEcho::kFails;
    checker.MonitorInternetConnection();
    checker.MonitorInternetConnection();
    EXPECT_EQ(echo->sent.size(), 4u);
    Seconds(InternetChecker::CheckInterval + 0.1);
    EXPECT_EQ(echo->sent.size(), 6u);  // one loop runs on
    EXPECT_EQ(told, std::vector<bool>{false});

    echo->replies[First()] = 12;
    Seconds(InternetChecker::CheckInterval);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_EQ(echo->sent.back(), First());  // the second address is not asked
}

TEST_F(InternetCheckerTest, ACheckerThatDiesStopsItsLoop) {
    std::vector<bool> told;
    {
        InternetChecker checker;
        checker.MonitorInternetConnection();  // waits on the silent first address
        auto sub = checker.OnConnectionStatusChange.Subscribe([&](bool online) { told.push_back(online); });
    }
    echo->replies[Second()] = 5;
    Seconds(InternetChecker::CheckInterval * 2);  // under ASan: no use after free
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(echo->sent.size(), 1u);
}

// The check comes back every few seconds for as long as the game runs: after the first, the
// checks cost no allocation, whether the answer comes at once or after frames of waiting.
TEST_F(InternetCheckerTest, ChecksAfterTheFirstAllocateNothing) {
    GAME_TEST_REQUIRE_ALLOCATION_COUNT();
    P::Set<P::IEcho>(std::make_shared<P::ConnectedEcho>());
    InternetChecker checker;
    std::vector<bool> told;
    told.reserve(4);
    auto sub = checker.OnConnectionStatusChange.Subscribe([&](bool online) { told.push_back(online); });
    checker.MonitorInternetConnection();
    Seconds(0.1);
    const long before = GameTest::AllocationCount();
    Seconds(InternetChecker::CheckInterval * 3);
    EXPECT_EQ(GameTest::AllocationCount() - before, 0);
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_TRUE(checker.Connected());

    SetReachable(false);  // each check now fails at once, and says so once
    Seconds(InternetChecker::CheckInterval + 0.1);
    const long offline = GameTest::AllocationCount();
    Seconds(InternetChecker::CheckInterval * 3);
    EXPECT_EQ(GameTest::AllocationCount() - offline, 0);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(InternetCheckerTest, TheOverlayHoldsTheTimeScaleCountsDotsOnRealTimeAndGivesTheScaleBack) {
    Host::Time::setTimeScale(0.75f);
    Framework::NoInternetCanvas::RegisterTemplate();
    Host::GameObject* prefab = Host::TemplateRegistry::Get(Framework::NoInternetCanvas::kTemplateKey).get();
    ASSERT_NE(prefab, nullptr);
    Host::GameObject* overlay = &Host::Instantiate(*prefab);
    auto* canvas = overlay->GetComponent<Framework::NoInternetCanvas>();
    ASSERT_NE(canvas, nullptr);
    Seconds(0.1);
    EXPECT_EQ(Host::Time::timeScale(), 0.f);
    const Host::UI::Text* label = canvas->loadingText.get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Reconnecting");
    std::vector<std::string> steps;
    for (int i = 0; i < 4; ++i) {
        Seconds(0.5);
        steps.push_back(label->text());
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"Reconnecting.", "Reconnecting..", "Reconnecting...", "Reconnecting"}));
    Host::Destroy(*overlay);
    Seconds(0.1);
    EXPECT_EQ(Host::Time::timeScale(), 0.75f);
}

// The desktop's check: with a game server configured it connects to the server's port, so a
// listener there is online and its port closed is offline, told on the frame that asked.
TEST_F(InternetCheckerTest, TheDesktopIsOnlineWhileTheServersPortListensAndOfflineOnceItIsClosed) {
    auto server = std::make_unique<Support::LoopbackPort>(true);
    const std::string url = "https://127.0.0.1:" + std::to_string(server->port()) + "/Game/";
    ASSERT_TRUE(P::UseDesktopNetwork(url, InternetChecker::kPingTimeout));
    InternetChecker checker;
    std::vector<bool> told;
    auto sub = checker.OnConnectionStatusChange.Subscribe([&](bool online) { told.push_back(online); });
    checker.MonitorInternetConnection();
    EXPECT_EQ(told, std::vector<bool>{true});

    server->Close();
    const auto start = std::chrono::steady_clock::now();
    Seconds(InternetChecker::CheckInterval + 1.0 / 60);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    // Refused at once: neither address waits out its time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::duration<double>(InternetChecker::kPingTimeout));
}

// No game server configured: nothing is asked, the desktop counts as connected, and the log says
// so once.
TEST_F(InternetCheckerTest, ThePlaceholderServerLeavesTheDesktopConnectedAndSaysSoOnce) {
    Host::LogCapture log;
    ASSERT_TRUE(P::UseDesktopNetwork("https://cloud.inkblade-game.invalid/InkbladeMaster/",
                                     InternetChecker::kPingTimeout));
    InternetChecker checker;
    std::vector<bool> told;
    auto sub = checker.OnConnectionStatusChange.Subscribe([&](bool online) { told.push_back(online); });
    checker.MonitorInternetConnection();
    Seconds(InternetChecker::CheckInterval * 2);
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(P::As<P::TcpEcho>(), nullptr);
    const auto infos = log.texts(Host::LogLevel::Info);
    EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                            [](const std::string& text) {
                                return text.find("No game server is configured") != text.npos;
                            }),
              1);
    EXPECT_TRUE(log.ContainsSubstring("cloud.inkblade-game.invalid is a placeholder"));
}

}  // namespace
