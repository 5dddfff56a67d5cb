#pragma once
// The hub built from the built-in sheets, its save loaded as on a first run and its store items
// initialized: for the shop's tests that need real rows, costumes, masteries and loot creators.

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
#include "game/hub/boot/GameSceneManager.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/SaveContracts.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/deferred/TaskLoop.h"
#include "host/http/CurlHttpClient.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"
#include "tests/game/data/rows/SheetTestSupport.h"

namespace ShopTest {

class SheetHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        folder_ = std::filesystem::temp_directory_path() /
                  ("shop-sheet-hub-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        Host::Engine::Reset();
        Host::Preferences::SetFolder(folder_ / "prefs");
        Host::SaveGame::SaveStore::SetFolder(folder_);
        Framework::Data::Constant::Reset();
        Framework::Data::Constant::CurrentCharacter = Framework::Data::CharacterType::Warrior;
        Host::GameObject::Create("ServiceLocator").AddComponent<Framework::ServiceLocator>();
        Host::GameObject& object = Host::GameObject::Create("GameSceneManager");
        object.SetActive(false);  // built by hand: the scene flow is not under test
        auto& dialogs = object.AddComponent<Tallowpine::UI::ModalDialogManager>();
        auto& ads = object.AddComponent<Framework::MediationAdsManager>();
        hub_ = &object.AddComponent<Framework::GameSceneManager>();
        hub_->_dialogManager = &dialogs;
        hub_->_adsManager = &ads;
        hub_->ResourceAssetCache = std::make_shared<Framework::ResourceAssetCache>();
        hub_->RsdAssets = Framework::ReadSheetAssets(RowsTest::SheetsDir());
        hub_->DeserializeData();
        auto task = Host::TaskLoop::Run(hub_->InitializeData());
        ASSERT_TRUE(task.IsDone());
        task.Result();
        hub_->SaveLoadManager->Load();  // a first run: the Warrior with his sword
        for (auto& [id, item] : hub_->StoreManager->StoreItems) item->Init(*hub_);
        Host::Log::SetEnabled(true);  // the start-up switched it off: the tests read the log
    }
    void TearDown() override {
        Host::Http::SetClient(nullptr);
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Framework::Data::Constant::Reset();
        Framework::Quests::Statistic::Reset();
        Framework::Account::Reset();
        std::filesystem::remove_all(folder_);
        Host::Log::Reset();
    }

    std::filesystem::path folder_;
    Framework::GameSceneManager* hub_ = nullptr;
};

}  // namespace ShopTest
