// The settings panel: volumes into the buses and the save, the debug switch from the seventh tap,
// the account line, the back key, the language label, and the developer shortcuts on the hub.

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/ui/TransitionMap.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/items/CurrencyBag.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/MaterialBag.h"
#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/util/EnumNames.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "tests/support/BareHub.h"
#include "game/hub/wiring/SettingsServices.h"
#include "host/app/Application.h"
#include "host/audio/Audio.h"
#include "host/console/DeveloperSwitch.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/io/MemoryFileSource.h"
#include "host/input/Input.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/Toasts.h"
#include "host/prefs/Preferences.h"
#include "host/ui/Text.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;

// Checks the settings panel by working its sliders and buttons and reading the effect on the audio
// buses, the save, the preferences, the toasts and the hub. SetUp prepares the hub and an empty
// panel view; a test then fills the save or the services and calls Build, which makes the
// presenter and initializes it. Showing is a separate step left to the test, because some values
// are set while building and others on each Show. The save belongs to the fixture, so a second
// presenter can be built from what the first one wrote.
class SettingsPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // The device's own preferences file stays untouched.
        Host::Preferences::SetSource(std::make_shared<Host::MemoryFileSource>());
        hub = MakeBareHub();
        ui = &Host::GameObject::CreateWithRect("SettingsUI");
        scene = &ui->AddComponent<Menus::MenuScenePresenter>();
        // The presenter is handed only the transform, not the view, so the view has to be in place
        // under it before Build.
        view = &SettingsView::Create(ui->transform());
    }
    // The presenter uses parts of the hub by reference and therefore goes first; the calls after
    // the hub clear process-wide state for the next test.
    void TearDown() override {
        settings.reset();
        hub.reset();
        Data::Constant::Reset();
        Host::Preferences::DeleteAll();
        Tallowpine::UI::TransitionMap::Enable();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Host::Log::Reset();
    }

    // Whatever the initialization reads, such as the saved volumes, must be set before this call.
    // Services left out by the caller go through StubUnsetHooks.
    SettingsPresenter& Build(SettingsServices services = {}) {
        settings = std::make_shared<SettingsPresenter>(*scene, ui->transform(), save, hub->PlayerData->PlayerInfo, *hub->LootFactory,
                                                       *hub->LootHandler, *hub->RewardsEffectManager, TestHooks::StubUnsetHooks(std::move(services)));
        settings->Inititalize();
        return *settings;
    }
    static std::vector<std::string> Toasts() {
        auto* toasts = Host::Platform::As<Host::Platform::OfflineToasts>();
        // Gives an empty list when the platform's toasts are not the offline kind, so only a check
        // that expects a toast can notice that.
        return toasts ? toasts->texts() : std::vector<std::string>{};
    }

    BareHubPtr hub;
    Save::SettingSave save;
    Host::GameObject* ui = nullptr;
    Menus::MenuScenePresenter* scene = nullptr;
    SettingsView* view = nullptr;
    std::shared_ptr<SettingsPresenter> settings;
};

TEST_F(SettingsPresenterTest, SlidersSetTheBusesAndTheSaveAndReopenWhereTheyWere) {
    // The save holds fractions and the sliders run in percent: 0.8 shows as 80, and a slider at 35
    // is stored as 0.35. The sliders stand right after Build, before any Show.
    save.MusicVolume = 0.8f;
    save.SFXVolume = 0.6f;
    Build();
    EXPECT_FLOAT_EQ(view->_musicSlider->value(), 80.f);
    EXPECT_FLOAT_EQ(view->_sfxSlider->value(), 60.f);

    settings->Show();
    view->_musicSlider->SetValue(35.f);
    // Zero is a plain value here: it silences the bus and is saved as 0, not replaced by a
    // default.
    view->_sfxSlider->SetValue(0.f);
    EXPECT_FLOAT_EQ(Host::Audio::Current().BusVolume(Host::Audio::kMusicBus), 0.35f);
    EXPECT_FLOAT_EQ(save.MusicVolume, 0.35f);
    EXPECT_FLOAT_EQ(Host::Audio::Current().BusVolume(Host::Audio::kSfxBus), 0.f);
    EXPECT_FLOAT_EQ(save.SFXVolume, 0.f);

    // The next scene's panel is built from the same save.
    settings->Hide();
    // A separate object with its own view and presenter; the save is all it shares with the first
    // panel's settings.
    Host::GameObject& next = Host::GameObject::CreateWithRect("NextScene");
    auto& nextScene = next.AddComponent<Menus::MenuScenePresenter>();
    SettingsView& nextView = SettingsView::Create(next.transform());
    auto again = std::make_shared<SettingsPresenter>(nextScene, next.transform(), save, hub->PlayerData->PlayerInfo, *hub->LootFactory,
                                                     *hub->LootHandler, *hub->RewardsEffectManager, TestHooks::StubUnsetHooks(SettingsServices{}));
    // Never shown, so the 35 must come from the initialization alone.
    again->Inititalize();
    EXPECT_FLOAT_EQ(nextView._musicSlider->value(), 35.f);
}

TEST_F(SettingsPresenterTest, TheSeventhTapSwitchesDebugOnAndEachFurtherTapFlipsIt) {
    Build();
    settings->Show();
    Host::UI::Button& hidden = *view->_hiddenButton;
    for (int tap = 1; tap <= 6; ++tap) hidden.onClick.Invoke();
    EXPECT_TRUE(Toasts().empty());
    // The first six taps do not write the key at all, not even as "FALSE".
    EXPECT_FALSE(Host::Preferences::HasKey("ENABLE DEBUG MODE"));

    struct Step {
        const char* preference;
        bool chatter;
        const char* toast;
    };
    // Taps seven, eight and nine. Each must change the stored text, the log's chatter and the
    // newest toast together.
    const Step steps[] = {{"TRUE", true, "Enable Debug Mode. Log is enable. Game will run slower"},
                          {"FALSE", false, "Disable Debug Mode."},
                          {"TRUE", true, "Enable Debug Mode. Log is enable. Game will run slower"}};
    for (const Step& step : steps) {
        hidden.onClick.Invoke();
        EXPECT_EQ(Host::Preferences::GetString("ENABLE DEBUG MODE"), step.preference);
        EXPECT_EQ(Host::Log::DebugChatter(), step.chatter);
        EXPECT_EQ(Toasts().back(), step.toast);
    }
    // Leaving and reopening keeps the count.
    settings->Hide();
    settings->Show();
    hidden.onClick.Invoke();
    // Six silent taps, three in the loop and one after reopening make 10. The tenth is an even tap
    // past the sixth, so debug is off again.
    EXPECT_EQ(settings->HiddenButtonTaps(), 10);
    EXPECT_EQ(Host::Preferences::GetString("ENABLE DEBUG MODE"), "FALSE");
}

TEST_F(SettingsPresenterTest, TheAccountLineHidesForABlankIdAndTheVersionLineShowsTheBuild) {
    // Spaces and a tab, so a test for an empty string alone would not hide the line.
    std::string id = "   \t";
    SettingsServices services;
    // Captures the variable by reference, so the panel sees the id assigned further down without
    // being rebuilt.
    services.userId = [&id] { return id; };
    Build(std::move(services));
    settings->Show();
    EXPECT_FALSE(view->accountIdText->enabled());
    EXPECT_EQ(view->_versionText->text(), "Version " + Host::Application::version());

    // The line is brought up to date by showing the panel, hence the hide and show around the new
    // id.
    settings->Hide();
    id = "player-42";
    settings->Show();
    EXPECT_TRUE(view->accountIdText->enabled());
    EXPECT_EQ(view->accountIdText->text(), "player-42");
}

TEST_F(SettingsPresenterTest, ShowingHidesTheCheatsAndNamesTheSavedLanguageWhichTheDialogUpdates) {
    std::function<void(const std::string&)> apply;
    SettingsServices services;
    // Plays the dialog: it only keeps the function the panel hands over, so the test can later
    // choose a language itself.
    services.showLanguageDialog = [&apply](std::function<void(const std::string&)> onApply) { apply = std::move(onApply); };
    save.CurrentLanguage = Save::SystemLanguage::Vietnamese;
    Build(std::move(services));
    // Switched on first, so that the hidden group after Show is the work of Show and not merely
    // the starting state.
    view->SetActiveCheat(true);
    settings->Show();
    EXPECT_FALSE(view->_cheatGroup->activeSelf());
    auto* label = view->_languageButton->gameObject().GetComponentInChildren<Host::UI::TextLabel>(true);
    ASSERT_NE(label, nullptr);
    // The saved language and the localization's language are two separate enum types; the label
    // has to name the same language across both.
    EXPECT_EQ(label->text(), Tallowpine::Localization::LanguageUtils::ConvertToText(Tallowpine::Localization::SystemLanguage::Vietnamese));

    view->_languageButton->onClick.Invoke();
    // Calling an empty function would throw, so the test stops here if the button never opened the
    // dialog.
    ASSERT_TRUE(apply);
    apply("Español");
    EXPECT_EQ(label->text(), "Español");
}

TEST_F(SettingsPresenterTest, TheBackKeyClosesTheShownPanelOnAndroidOnly) {
    Build();
    settings->Show();
    // The tap is only acted on when a frame runs, so each one is followed by a step.
    Host::Input::TapBackKey();
    Host::Engine::Step(0.016f);
    EXPECT_TRUE(settings->IsShowing());

    // The platform changes while the same presenter is open, so it is looked at when the key is
    // handled and not fixed at Build.
    Host::Application::Configure({.platform = Host::RuntimePlatform::Android});
    Host::Input::TapBackKey();
    Host::Engine::Step(0.016f);
    EXPECT_FALSE(settings->IsShowing());
    EXPECT_FALSE(view->IsShowing());
}

TEST_F(SettingsPresenterTest, CheatButtonsRunTheHubsOperations) {
    std::vector<std::shared_ptr<MaterialData>> rows;
    // One material for each of three different amounts: the button below gives 10, 510 and 110.
    for (Data::MaterialType type : {Data::MaterialType::Bone, Data::MaterialType::Ess_Dark, Data::MaterialType::HQ_Ore_Weapon}) {
        auto row = std::make_shared<MaterialData>();
        row->Id = std::string(Tallowpine::Util::EnumName(type));
        row->MaterialType = type;
        row->Spawnable = true;
        // Far above the largest expected amount of 510, so the capacity does not cut any of them.
        row->Capacity = 100000;
        rows.push_back(row);
    }
    *hub->materials = Items::MaterialBag(rows);
    Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
    Build(MakeSettingsServices(*hub));
    Items::CurrencyBag& wallet = hub->PlayerData->CurrencyBag;
    // Gems are compared with the amount before the click, gold with a fixed total.
    const float gems = wallet.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat();
    view->_cheatCurrencyButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(wallet.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat(), gems + 100000.f);
    EXPECT_FLOAT_EQ(wallet.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), 100000000.f);

    view->_cheatMaterialButton->onClick.Invoke();
    // Read through the player data, although the rows were put in through the hub's own bag: both
    // must lead to the same bag.
    Items::MaterialBag& materials = hub->PlayerData->MaterialBag;
    const auto amount = [&materials](Data::MaterialType type) {
        MaterialRuntime* item = nullptr;
        // Returns -1 for a material that is not there, so a missing entry cannot be mistaken for
        // an amount of zero.
        return materials.TryGetMaterialItem(type, item) ? item->Amount() : -1;
    };
    EXPECT_EQ(amount(Data::MaterialType::Bone), 10);
    EXPECT_EQ(amount(Data::MaterialType::Ess_Dark), 510);
    EXPECT_EQ(amount(Data::MaterialType::HQ_Ore_Weapon), 110);

    view->_cheatExpButton->onClick.Invoke();
    EXPECT_EQ(hub->PlayerData->PlayerLevel(), 100);
    EXPECT_EQ(Toasts().back(), "Lv: 100");
}

TEST_F(SettingsPresenterTest, WithoutTheDeveloperSwitchTheCheatGroupStaysHiddenAndItsButtonsDoNothing) {
    Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
    Build(MakeSettingsServices(*hub));
    // Set after Build, so the switch has to be looked at when it is needed and not remembered from
    // construction.
    Host::DeveloperSwitch::Override(false);
    view->SetActiveCheat(true);
    EXPECT_FALSE(view->_cheatGroup->activeSelf());
    Items::CurrencyBag& wallet = hub->PlayerData->CurrencyBag;
    const float gems = wallet.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat();
    // Invoking the event works even while the group is hidden, so hiding alone would not stop a
    // cheat; the operations have to refuse by themselves.
    view->_cheatCurrencyButton->onClick.Invoke();
    view->_cheatExpButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(wallet.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat(), gems);
    EXPECT_EQ(hub->PlayerData->PlayerLevel(), 1);
    // No toast either, so the experience button stopped before announcing a level.
    EXPECT_TRUE(Toasts().empty());

    Host::DeveloperSwitch::Override(true);
    // The same call that was refused above now shows the group, so the switch alone made the
    // difference.
    view->SetActiveCheat(true);
    EXPECT_TRUE(view->_cheatGroup->activeSelf());
}

}  // namespace
