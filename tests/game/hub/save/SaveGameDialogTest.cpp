// The cloud-save dialog against the loopback game server, and the restores it starts: a normal
// restore and a one-hero-era restore both convert on the next start.

#include <gtest/gtest.h>

#include "game/hub/save/ui/SaveGameDialog.h"
#include "host/http/CurlHttpClient.h"
#include "host/platform/Device.h"
#include "host/platform/Platform.h"
#include "host/core/Objects.h"
#include "host/ui/Canvas.h"
#include "tests/game/hub/save/CloudTestServer.h"
#include "tests/game/hub/save/SaveTestFixture.h"

namespace {

using namespace SaveTest;
using CloudTesting::GameServer;
using Framework::Account;
using Tallowpine::UI::SaveGameDialog;
using Tallowpine::UI::SaveSettingView;
namespace Platform = Host::Platform;

// A one-hero-era file: no hero map, the hero named in the profile record, the witch maybe bought.
Json OneHeroFile(const std::string& name, bool witchBought, bool withMasteries = true) {
    // CharacterBasicInfos stays unset, and that absence marks the one-hero era: IsOldSaveWithWitch
    // answers false as soon as a hero map exists, even with the witch bought. RootNamed in the
    // fixture builds the other kind, a root with a hero map.
    SaveRootVer0 root;
    root.CurrencySave.Gem = 7;
    // Leaving the masteries out gives a file that parses but that the merge refuses, so a test can
    // make the conversion fail on purpose.
    if (withMasteries)
        root.WeaponMasterySaveRoot.WeaponMasterySaves = {{.MasteryType = Data::ItemType::GreatSword}, {.MasteryType = Data::ItemType::Orb}};
    // The purchase is kept as text: "True" counts as bought, while "False" or a missing entry does
    // not.
    if (witchBought) root.ShopSave.ShopItems["com.inkblade.unlock.witch"] = "True";
    Json file = root;
    // The name is written on the JSON value, directly in the profile record, instead of in a
    // hero's entry as RootNamed does.
    file["PlayerInfoSave"]["Name"] = name;
    return file;
}

// Adds a loopback server, a logged-in device account "dev-d" and a hand-wired dialog to the save
// fixture. The account id is also the key under which the server stores the save, so tests read
// and write "dev-d" there.
class SaveGameDialogTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // The base SetUp has to run first: it sets folder_ and empties it, so certificates written
        // earlier would be lost. The server and the client routing below both need them.
        certificates_.emplace(folder_ / "tls");
        server_ = std::make_unique<GameServer>(*certificates_);
        CloudTesting::SendGameRequestsTo(*certificates_, server_->FolderUrl());
        manager_->Load();
        auto device = std::make_shared<Platform::OfflineDeviceIdentifier>();
        device->identifier = "dev-d";
        Platform::Set<Platform::IDeviceIdentifier>(device);
        Account::LoginDevice(nullptr);
        Account::Save().AccountName = "Dee";
        BuildDialog();
    }
    void TearDown() override {
        // The client is dropped and the server stopped before the base TearDown deletes folder_,
        // which holds the certificates.
        Host::Http::SetClient(nullptr);
        server_.reset();
        SaveFixture::TearDown();
    }

    template <class T>
    T& Child(Host::GameObject& parent, const std::string& name) {
        Host::GameObject& object = Host::GameObject::Create(name);
        object.transform().SetParent(&parent.transform());
        return object.AddComponent<T>();
    }
    void BuildDialog() {
        Host::GameObject& root = Host::GameObject::Create("SaveGameDialog");
        // The root stays inactive while widgets, hub and services are filled in, and is activated
        // as the last step, so the dialog does not go live half wired.
        root.SetActive(false);
        dialog_ = &root.AddComponent<SaveGameDialog>();
        Host::GameObject& viewObject = Host::GameObject::Create("SaveSettingView");
        viewObject.transform().SetParent(&root.transform());
        viewObject.AddComponent<Host::UI::Canvas>();
        view_ = &viewObject.AddComponent<SaveSettingView>();
        view_->confirm = &Child<Host::UI::Button>(viewObject, "Confirm");
        view_->cancel = &Child<Host::UI::Button>(viewObject, "Cancel");
        // Both panels hang their widgets directly under the view with the same object names, so a
        // lookup by name could not tell the two apart; the panel pointers do.
        for (auto* panel : {&view_->current, &view_->server}) {
            panel->avatar = &Child<Host::UI::Image>(viewObject, "Avatar");
            panel->name = &Child<Host::UI::Text>(viewObject, "Name");
            panel->power = &Child<Host::UI::Text>(viewObject, "Power");
            panel->gem = &Child<Host::UI::Text>(viewObject, "Gem");
            panel->gold = &Child<Host::UI::Text>(viewObject, "Gold");
        }
        view_->_titleText = &Child<Host::UI::Text>(viewObject, "Title");
        view_->accountIdText = &Child<Host::UI::Text>(viewObject, "AccountId");
        dialog_->_saveView = view_;
        dialog_->idText = &Child<Host::UI::Text>(root, "Id");
        dialog_->gsm = hub_.get();
        Tallowpine::UI::SaveGameDialogServices services;
        // A restart is merely counted. A test that wants the next start calls NewRun itself, which
        // builds a new hub over the same folder.
        services.restartGame = [this] { ++restarts_; };
        dialog_->SetServices(std::move(services));
        root.SetActive(true);
    }
    // Runs frames until the condition holds, or gives up after ten seconds of real time and
    // returns false. The condition is tested before the first frame, so one that already holds
    // costs no step. The short sleep leaves time for the server's answer to arrive.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Host::Engine::Step(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Waits for the account lock to be released. With no lock held it returns at once, so it must
    // follow a click that has already taken the lock.
    void Idle() {
        EXPECT_TRUE(PumpUntil([] { return !Account::IsLocked(); }));
    }
    std::string ServerSaveNamed(const std::string& name, bool withAccount) {
        SaveRootVer0 root = RootNamed(name);
        // The fractions show that the panel cuts and does not round: 12.9 gold appears as "12" and
        // 345.6 power as "345", where rounding would give 13 and 346.
        root.CurrencySave.Gold = 12.9f;
        root.PlayerInfoSave.Power = 345.6f;
        if (withAccount) root.AccountSave.UserId = "dev-d";
        root.AccountSave.LastSaveTime = "not a date";
        return Json(root).dump();
    }

    // Declared before the server, so it is destroyed after it, should TearDown not have reset the
    // server already.
    std::optional<CloudTesting::TestCertificates> certificates_;
    std::unique_ptr<GameServer> server_;
    SaveGameDialog* dialog_ = nullptr;
    SaveSettingView* view_ = nullptr;
    int restarts_ = 0;
};

TEST_F(SaveGameDialogTest, SaveWithNothingOnTheServerUploadsAtOnceAndCloses) {
    EXPECT_EQ(dialog_->idText->text(), "dev-d");
    dialog_->OnClickSaveGame();
    // Both conditions are needed: the server can hold the upload before the client has handled the
    // answer and released the lock.
    ASSERT_TRUE(PumpUntil([&] { return !server_->Stored("dev-d").empty() && !Account::IsLocked(); }));
    EXPECT_FALSE(view_->IsShown());  // no comparison without a server save
    EXPECT_TRUE(dialog_->isHiding());
    EXPECT_EQ(server_->Uploads().size(), 1u);
}

TEST_F(SaveGameDialogTest, SaveWhenTheServerFailsShowsWhyAndSendsNothing) {
    // With a save stored, a failed answer must not be mistaken for an empty server, which would
    // upload at once as in the test above.
    server_->Store("dev-d", ServerSaveNamed("Remote", true));
    for (auto mode : {GameServer::Mode::Error500, GameServer::Mode::Garbage}) {
        server_->SetMode(mode);
        dialog_->OnClickSaveGame();
        Idle();
        EXPECT_FALSE(view_->IsShown());
    }
    EXPECT_TRUE(server_->Uploads().empty());
    // Both notices are still open and come oldest first, so index 0 belongs to the HTTP error and
    // index 1 to the garbage answer.
    const auto notices = Notices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].find("HTTP 500"), std::string::npos);
    EXPECT_EQ(notices[1], "The game server sent an answer that is not a save game. Nothing was changed.");
}

TEST_F(SaveGameDialogTest, LoadComparesThenRestoresAndTheNextStartConvertsTheServerSave) {
    Rename("Local");
    // Stored without a UserId, so the restore has to fill in the account itself.
    server_->Store("dev-d", ServerSaveNamed("Remote", false));
    dialog_->OnClickLoadGame();
    Idle();
    ASSERT_TRUE(view_->IsShown());
    EXPECT_EQ(view_->_titleText->text(), "Load");
    EXPECT_EQ(view_->accountIdText->text(), "Account ID: <color=#4ACC22>dev-d</color>");
    EXPECT_EQ(view_->server.name->text(), "Lv 1 <color=#e4ad74>Remote</color>");
    EXPECT_EQ(view_->server.power->text(), "345");
    EXPECT_EQ(view_->server.gold->text(), "12");
    EXPECT_EQ(view_->current.name->text(), "Lv 1 <color=#e4ad74>Local</color>");

    // No frames are run after this click: a save with a hero map needs no second download, so the
    // waiting file and the restart come within the call.
    view_->confirm->onClick.Invoke();
    EXPECT_FALSE(view_->IsShown());
    EXPECT_EQ(restarts_, 1);
    // The waiting file carries the current account where the server's record lacked it.
    const SaveRootVer0 waiting = ReadRoot("Save-0-new", SettingsForVersion(0));
    EXPECT_EQ(waiting.AccountSave.UserId, "dev-d");
    EXPECT_EQ(waiting.AccountSave.AccountName, "Dee");
    EXPECT_EQ(waiting.AccountSave.AccountTypeString, Save::AccountType::DeviceUniqueIdentifier);
    // A second click finds no action left.
    view_->confirm->onClick.Invoke();
    EXPECT_EQ(restarts_, 1);

    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "Remote");
    EXPECT_FALSE(SaveStore::Exists("Save-0-new"));
}

TEST_F(SaveGameDialogTest, AOneHeroEraSaveWithTheWitchWarnsFetchesHerSaveAndMergesOnRestart) {
    Rename("Current");
    // Puts the current profile on disk as Save-2, so that the restore has a file to move aside.
    manager_->Save();
    server_->Store("dev-d", OneHeroFile("Hero", true).dump());
    // The witch's own save lies under the account id with "_witch" appended.
    server_->Store("dev-d_witch", OneHeroFile("Wanda", false).dump());
    dialog_->OnClickLoadGame();
    Idle();
    ASSERT_TRUE(view_->IsShown());
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0].rfind("WARNING!\nServer save game is from older version.", 0), 0u);

    view_->confirm->onClick.Invoke();
    // This confirm starts another download, so the restart comes some frames later, unlike in the
    // plain restore.
    ASSERT_TRUE(PumpUntil([&] { return restarts_ == 1; }));
    EXPECT_EQ(server_->DownloadTargets().back(), "/InkbladeMaster/SaveUserData.php?GetUserData&userID=dev-d_witch");
    // The current save is kept aside, not deleted, until the old files convert.
    EXPECT_FALSE(SaveStore::Exists("Save-2"));
    EXPECT_TRUE(SaveStore::Exists("Save-2-backup"));
    EXPECT_TRUE(SaveStore::Exists("Save-0"));
    EXPECT_TRUE(SaveStore::Exists("Save-Witch-0"));

    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "Hero");
    EXPECT_FALSE(SaveStore::Exists("Save-2-backup"));
    const SaveRootVer0 merged = ReadRoot("Save-2", SettingsForVersion(2));
    ASSERT_TRUE(merged.PlayerInfoSave.CharacterBasicInfos);
    EXPECT_EQ(merged.PlayerInfoSave.CharacterBasicInfos->at(Data::CharacterType::Witch).Name, "Wanda");
}

TEST_F(SaveGameDialogTest, OldFilesThatDoNotConvertGiveTheCurrentSaveBack) {
    Rename("Current");
    manager_->Save();
    // One-hero files the merge refuses (they lack the masteries every save of that era had).
    const std::string witch = OneHeroFile("Wanda", false, false).dump();
    // Both texts are valid JSON, so the files are written and the failure waits until the next
    // load.
    SaveGameDialog::WriteOneHeroEraFiles(OneHeroFile("Broken", true, false).dump(), &witch);
    EXPECT_TRUE(SaveStore::Exists("Save-2-backup"));
    NewRun();
    EXPECT_ANY_THROW(manager_->Load());
    // The failed load has already put the backup back under its own name; the run after it loads
    // "Current" again.
    EXPECT_FALSE(SaveStore::Exists("Save-2-backup"));
    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "Current");
    // A text that is no JSON changes no file.
    EXPECT_ANY_THROW(SaveGameDialog::WriteOneHeroEraFiles("<html>", nullptr));
    EXPECT_TRUE(SaveStore::Exists("Save-2"));
}

TEST_F(SaveGameDialogTest, APooledCopyPointsAtItsOwnWidgets) {
    Host::GameObject& copy = Host::Instantiate(dialog_->gameObject());
    auto* copied = copy.GetComponent<SaveGameDialog>();
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->_saveView);
    // Instantiating must redirect the references to the copy's own children. Left on the original,
    // the copy would write into the labels of another dialog.
    EXPECT_NE(copied->_saveView.get(), view_);
    EXPECT_EQ(&copied->_saveView->transform().parent()->gameObject(), &copy);
    for (auto* panel : {&copied->_saveView->current, &copied->_saveView->server}) {
        ASSERT_TRUE(panel->name);
        EXPECT_EQ(panel->name->transform().parent(), &copied->_saveView->transform());
    }
    EXPECT_NE(copied->_saveView->confirm.get(), view_->confirm.get());
}

TEST_F(SaveGameDialogTest, PanelDetails) {
    // An id of spaces alone counts as empty and hides the label; a later id shows it again.
    view_->SetAccountId("  ");
    EXPECT_FALSE(view_->accountIdText->gameObject().activeSelf());
    view_->SetAccountId("Account ID: x");
    EXPECT_TRUE(view_->accountIdText->gameObject().activeSelf());

    struct Case {
        const char* stored;
        const char* shown;
    };
    // The ISO time loses its fraction and is not shifted to local time: 20:51:53.123Z becomes
    // 20:51:53. Text that does not parse, such as month 13, is shown as stored.
    for (const Case& c : {Case{"not a date", "not a date"}, Case{"", ""}, Case{"2026-12-27T20:51:53.123Z", "12/27/2026 20:51:53"},
                          Case{"12/27/2026 20:51:53", "12/27/2026 20:51:53"}, Case{"13/40/2026 20:51:53", "13/40/2026 20:51:53"}})
        EXPECT_EQ(SaveGameDialog::FormatSavedTime(c.stored), c.shown) << c.stored;

    SaveRootVer0 oldEra;
    EXPECT_FALSE(SaveGameDialog::IsOldSaveWithWitch(oldEra));
    oldEra.ShopSave.ShopItems["com.inkblade.unlock.witch"] = "False";
    EXPECT_FALSE(SaveGameDialog::IsOldSaveWithWitch(oldEra));
    oldEra.ShopSave.ShopItems["com.inkblade.unlock.witch"] = "True";
    EXPECT_TRUE(SaveGameDialog::IsOldSaveWithWitch(oldEra));
    oldEra.PlayerInfoSave.CharacterBasicInfos.emplace();
    EXPECT_FALSE(SaveGameDialog::IsOldSaveWithWitch(oldEra));  // a hero map: not the one-hero era
}

}  // namespace
