#pragma once
// A fixture for tests that talk to the loopback arena controller: a fresh engine, the controller
// with its certificate authority, the real HTTP client trusting it, the account's arena access,
// and a frame loop to pump until an exchange is done.

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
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
#include "tests/game/features/arena/ArenaTestServer.h"

namespace ArenaTesting {

// A games-services login whose id token the test chooses.
class TokenGamesServices : public Host::Platform::OfflineGamesServices {
public:
    Host::Platform::GamesUser user;
    const Host::Platform::GamesUser& LocalUser() const override { return user; }
};

class ArenaRunner : public Host::Behaviour {};

class ArenaServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        consoleLevel_ = Host::Log::ConsoleLevel();
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        folder_ = std::filesystem::temp_directory_path() /
                  ("arena-server-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        Host::Engine::Reset();
        Host::Preferences::SetFolder(folder_ / "prefs");
        certificates_.emplace(folder_ / "tls");
        server_ = std::make_unique<ArenaServer>(*certificates_);
        CloudTesting::SendGameRequestsTo(*certificates_, server_->FolderUrl());
        Framework::Arena::ArenaWebRequest::SetServerAccess(std::make_shared<Framework::Save::AccountArenaAccess>());
        runner_ = &Host::GameObject::Create("ArenaRunner").AddComponent<ArenaRunner>();
    }
    void TearDown() override {
        Host::Http::SetClient(nullptr);  // joins the client's workers before the server goes
        server_.reset();
        Host::Engine::Reset();
        std::filesystem::remove_all(folder_);
        Host::Log::SetConsoleLevel(consoleLevel_);
    }

    void LoginGames(const std::string& id, const std::string& token) {
        auto services = std::make_shared<TokenGamesServices>();
        services->user = {true, id, "Ann", token};
        Host::Platform::Set<Host::Platform::IGamesServices>(services);
        Framework::Account::Save().UserId = id;
        Framework::Account::Save().AccountTypeString = Framework::Save::AccountType::Google;
    }
    void LoginDevice(const std::string& id) {
        auto device = std::make_shared<Host::Platform::OfflineDeviceIdentifier>();
        device->identifier = id;
        Host::Platform::Set<Host::Platform::IDeviceIdentifier>(device);
        Framework::Account::LoginDevice(nullptr);
    }

    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Host::Engine::Step(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The end of one operation: its value, or what it raised.
    template <class T>
    struct Ended {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
    };
    struct NoValue {};

    // Starts an operation's task on the runner; the frame loop drives it.
    template <class T>
    std::shared_ptr<Ended<T>> StartTask(Host::Task<T> task) {
        auto out = std::make_shared<Ended<T>>();
        runner_->StartCoroutine([](Host::Task<T> t, std::shared_ptr<Ended<T>> o) -> Host::Task<void> {
            try {
                o->value.emplace(co_await std::move(t));
            } catch (...) {
                o->error = std::current_exception();
            }
            o->done = true;
        }(std::move(task), out));
        return out;
    }
    std::shared_ptr<Ended<NoValue>> StartTask(Host::Task<void> task) {
        auto out = std::make_shared<Ended<NoValue>>();
        runner_->StartCoroutine([](Host::Task<void> t, std::shared_ptr<Ended<NoValue>> o) -> Host::Task<void> {
            try {
                co_await std::move(t);
                o->value.emplace();
            } catch (...) {
                o->error = std::current_exception();
            }
            o->done = true;
        }(std::move(task), out));
        return out;
    }
    template <class T>
    auto Await(Host::Task<T> task) {
        auto out = StartTask(std::move(task));
        EXPECT_TRUE(PumpUntil([&] { return out->done; }));
        return out;
    }

    template <class E, class Out>
    static bool Raised(const Out& out) {
        if (!out.error) return false;
        try {
            std::rethrow_exception(out.error);
        } catch (const E&) {
            return true;
        } catch (...) {
            return false;
        }
    }

    std::filesystem::path folder_;
    Host::LogLevel consoleLevel_ = Host::LogLevel::Info;
    std::optional<CloudTesting::TestCertificates> certificates_;
    std::unique_ptr<ArenaServer> server_;
    ArenaRunner* runner_ = nullptr;
};

}  // namespace ArenaTesting
