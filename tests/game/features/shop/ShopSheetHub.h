#pragma once
// The hub as the game starts it, on the built-in data: its save loaded as on a first run and its
// store items initialized, for the shop's tests that need real rows, costumes, masteries and loot
// creators.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/events/Messenger.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/core/AssetCache.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/features/quests/Statistic.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/GameScenes.h"
#include "game/hub/startup/StartupSceneController.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/SaveContracts.h"
#include "host/app/Application.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/deferred/TaskLoop.h"
#include "host/http/CurlHttpClient.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/hub/FreshProcess.h"

namespace ShopTest {

class SheetHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        folder_ = std::filesystem::temp_directory_path() /
                  ("shop-sheet-hub-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        BootTest::ResetToFreshProcess();
        Host::Preferences::SetFolder(folder_ / "prefs");
        Host::SaveGame::SaveStore::SetFolder(folder_);
        Host::Files::SetDataRoot(RowsTest::SheetsDir().parent_path());
        // The game's own start-up scene, run to tap-to-play: the hub's start (icons, scene memory,
        // dialog list and pools), the data, the first-run load and the store items' start-up.
        Framework::GameScenes::Register();
        hub_ = Framework::GameScenes::LoadStartupScene();
        ASSERT_NE(hub_, nullptr);
        const auto startup = [] { return Host::FindObjectOfType<Framework::StartupSceneController>(); };
        for (int frame = 0; frame < kStartFrameBound && !(startup() && startup()->IsReady()); ++frame) Host::Engine::Step(1.f / 60.f);
        ASSERT_TRUE(startup() && startup()->IsReady()) << (startup() ? startup()->FailureMessage() : "no start-up scene");
        Host::Log::SetEnabled(true);  // the start-up switched it off: the tests read the log
    }
    void TearDown() override {
        Host::Http::SetClient(nullptr);
        BootTest::ResetToFreshProcess();
        Framework::Data::Constant::Reset();
        Framework::Quests::Statistic::Reset();
        Framework::Account::Reset();
        Host::SaveGame::SaveStore::Reset();
        Host::Preferences::Reset();
        Host::Application::Reset();  // the hub's start sets the frame rate
        std::filesystem::remove_all(folder_);
        Host::Log::Reset();
    }

    // Start-up on the built-in data needs a handful of frames; far more means it is stuck.
    static constexpr int kStartFrameBound = 120;
    std::filesystem::path folder_;
    Framework::GameSceneManager* hub_ = nullptr;
};

}  // namespace ShopTest
