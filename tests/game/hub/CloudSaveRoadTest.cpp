// The cloud save on the built-in data and the shipped layouts through the game's own boot, by
// touches, against a loopback game server: the top bar's save button asks a signed-out player to
// sign in and then opens the cloud-save dialog; its save sends the local save, its comparison shows
// the local and the server copy side by side, and its load brings the server's copy back through a
// restart to tap-to-play. The title screen's save button signs in and opens the dialog at once.

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "framework/ui/FrameworkDialogs.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/services/LoginModalDialog.h"
#include "game/hub/save/ui/SaveGameDialog.h"
#include "game/hub/startup/StartupScenePresenter.h"
#include "host/platform/Device.h"
#include "host/platform/Platform.h"
#include "tests/game/hub/RoadKit.h"
#include "tests/game/hub/save/CloudTestServer.h"

namespace {

using namespace Framework;
using BootTest::Tap;
using Tallowpine::UI::SaveGameDialog;
using Tallowpine::UI::SaveSettingView;
namespace fs = std::filesystem;

constexpr const char* kDevice = "road-device";

class CloudSaveRoadTest : public BootTest::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        folder_ =
            fs::temp_directory_path() / ("cloud-road-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        certificates_.emplace(folder_);
        server_ = std::make_unique<CloudTesting::GameServer>(*certificates_);
        UseServerAndDevice();
    }
    void TearDown() override {
        Host::Http::SetClient(nullptr);
        server_.reset();
        fs::remove_all(folder_);
        RoadFixture::TearDown();
    }
    // The engine's reset puts the offline device and the real server back: point them again.
    void UseServerAndDevice() {
        CloudTesting::SendGameRequestsTo(*certificates_, server_->FolderUrl());
        auto device = std::make_shared<Host::Platform::OfflineDeviceIdentifier>();
        device->identifier = kDevice;
        Host::Platform::Set<Host::Platform::IDeviceIdentifier>(device);
    }

    // The answers come from the server's thread: frames are stepped with real time between them.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Host::Engine::Step(BootTest::kRoadFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    template <class T>
    static T* Shown() {
        for (T* dialog : Host::FindObjectsOfType<T>())
            if (dialog->gameObject().activeInHierarchy() && !dialog->isHiding()) return dialog;
        return nullptr;
    }
    static Host::UI::Button* TopBarSaveButton() {
        auto* bar = Host::FindObjectOfType<Menus::TopBarView>();
        return bar ? bar->saveGameButton.get() : nullptr;
    }
    // The dialog is open, no transfer runs and no loading dialog covers it.
    static bool Settled(SaveGameDialog* dialog) { return dialog && !Account::IsLocked() && !dialog->loading; }
    static std::string PlayerInfo(const std::string& name) {
        return "Lv " + std::to_string(Hub().PlayerData->PlayerLevel()) + " <color=#e4ad74>" + name +
               "</color>";
    }
    static GameSceneManager& Hub() {
        return *dynamic_cast<GameSceneManager*>(Tallowpine::SceneManagement::BaseSceneManager::Instance());
    }

    fs::path folder_;
    std::optional<CloudTesting::TestCertificates> certificates_;
    std::unique_ptr<CloudTesting::GameServer> server_;
};

TEST_F(CloudSaveRoadTest, TheTopBarSignsInSavesComparesAndLoadsTheServerCopyThroughARestart) {
    GameSceneManager* hub = BootTest::BootReturningPlayer();
    ASSERT_NE(hub, nullptr);
    ASSERT_FALSE(Account::IsLogin());

    // Signed out: the sign-in dialog; its guest sign-in uses the device.
    Tap(TopBarSaveButton());
    EXPECT_EQ(Shown<SaveGameDialog>(), nullptr);
    auto* login = Shown<LoginModalDialog>();
    ASSERT_NE(login, nullptr);
    Tap(login->guestAccount.get());
    ASSERT_TRUE(Account::IsLogin());
    EXPECT_EQ(Account::UserId(), kDevice);

    // Signed in: the cloud-save dialog with the account's id; nothing on the server yet, so the
    // save sends the local save at once and closes.
    ASSERT_TRUE(PumpUntil([] { return Shown<LoginModalDialog>() == nullptr; }));
    Tap(TopBarSaveButton());
    SaveGameDialog* dialog = Shown<SaveGameDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->idText->text(), kDevice);
    EXPECT_FALSE(dialog->_saveView->IsShown());
    Tap(dialog->saveBtn.get());
    ASSERT_TRUE(
        PumpUntil([&] { return !server_->Stored(kDevice).empty() && Shown<SaveGameDialog>() == nullptr; }));
    EXPECT_EQ(server_->Uploads().size(), 1u);

    // The player plays on under another name; the save now compares both copies.
    hub->PlayerData->PlayerInfo.SetName(Data::Constant::CurrentCharacter, "Renamed");
    Tap(TopBarSaveButton());
    dialog = Shown<SaveGameDialog>();
    ASSERT_NE(dialog, nullptr);
    Tap(dialog->saveBtn.get());
    ASSERT_TRUE(PumpUntil([&] { return Settled(dialog) && dialog->_saveView->IsShown(); }));
    SaveSettingView& view = *dialog->_saveView;
    EXPECT_EQ(view._titleText->text(), "Save");
    EXPECT_EQ(view.warningText->text(), "The game saved on the server will be replaced.");
    EXPECT_EQ(view.accountIdText->text(), std::string("Account ID: <color=#4ACC22>") + kDevice + "</color>");
    EXPECT_EQ(view.current.name->text(), PlayerInfo("Renamed"));
    EXPECT_EQ(view.server.name->text(), PlayerInfo("Hero"));
    EXPECT_EQ(view.current.gold->text(), view.server.gold->text());
    // Cancelled: nothing more is sent.
    Tap(view.cancel.get());
    EXPECT_FALSE(view.IsShown());
    EXPECT_EQ(server_->Uploads().size(), 1u);

    // The load shows the same comparison and its confirm restores the server's copy.
    Tap(dialog->loadBtn.get());
    ASSERT_TRUE(PumpUntil([&] { return Settled(dialog) && view.IsShown(); }));
    EXPECT_EQ(view._titleText->text(), "Load");
    EXPECT_EQ(view.applyButtonText->text(), "LOAD");
    EXPECT_EQ(view.current.name->text(), PlayerInfo("Renamed"));
    EXPECT_EQ(view.server.name->text(), PlayerInfo("Hero"));
    Tap(view.confirm.get());
    ASSERT_TRUE(BootTest::StepUntil(BootTest::AtTapToPlay));
    EXPECT_EQ(Tallowpine::SceneManagement::BaseSceneManager::Instance(), hub);
    ASSERT_TRUE(BootTest::TapToMainPage());
    EXPECT_EQ(hub->PlayerData->PlayerInfo.Name(), "Hero");
    EXPECT_TRUE(Account::IsLogin());
}

TEST_F(CloudSaveRoadTest, TheTitleScreensSaveButtonSignsInAndOpensTheDialog) {
    ASSERT_NE(BootTest::BootToTapToPlay(), nullptr);
    auto* title = Host::FindObjectOfType<StartupScenePresenter>();
    ASSERT_NE(title, nullptr);
    Tap(title->_saveloadButton.get());
    auto* login = Shown<LoginModalDialog>();
    ASSERT_NE(login, nullptr);
    Tap(login->guestAccount.get());
    ASSERT_TRUE(PumpUntil([] { return Shown<SaveGameDialog>() != nullptr; }));
    EXPECT_EQ(Shown<SaveGameDialog>()->idText->text(), kDevice);
}

}  // namespace
