/*
 * Registers the game's scenes and templates with the host and builds the start-up scene, which
 * carries the hub that lives on across later scenes. Register has to run first, because the scene
 * table and the start-up builder fetch templates by the keys it stores. LoadStartupScene then
 * makes the host run BuildStartup, which fills in the hub's dialogs, icons, sheet data and scene
 * table. From then on the menu, battle and test builders reach that same hub through LoadingHub
 * and take their hooks from it.
 */
#include "game/hub/GameScenes.h"

#include "game/features/scenes/AdventureDefeatScreen.h"

#include "framework/pooling/PoolManager.h"
#include "framework/scenes/BaseLoadingScene.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogTemplates.h"
#include "game/features/menus/DialogNotEnoughMoney.h"
#include "game/hub/GameSceneManager.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/data/sheets/RSDAsset.h"
#include "framework/ui/StockDialogs.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/features/items/ui/LootInfoDialogs.h"
#include "game/features/items/ui/RewardDialogs.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/progression/crafting/ConfirmCraftItemDialog.h"
#include "game/features/quests/AchievementNotificationDialog.h"
#include "game/features/quests/DailyRewardDialogs.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/features/scenes/BattleLootScreens.h"
#include "game/features/scenes/RaidModeDialogPresenter.h"
#include "game/features/services/LoginModalDialog.h"
#include "game/features/services/NoInternetCanvas.h"
#include "game/features/shop/AdsRewardsDialog.h"
#include "game/features/shop/ChestRewardDialogs.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/PriceSliderDialog.h"
#include "game/features/shop/blackmarket/BlackMarketScreen.h"
#include "game/features/shop/offers/PackagePopupLayouts.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/scenes/ArenaScene.h"
#include "game/hub/scenes/MenuScene.h"
#include "game/hub/scenes/RaidScene.h"
#include "game/hub/wiring/SceneHookFillers.h"
#include "game/hub/startup/StartupSceneController.h"
#include "game/hub/startup/StartupScenePresenter.h"
#include "game/hub/startup/StartupToMenuLoadingScene.h"
#include "game/hub/scenes/TestScene.h"
#include "game/hub/scenes/TowerScene.h"
#include "game/hub/scenes/TryScenes.h"
#include "game/hub/scenes/TutorialScene.h"
#include "game/hub/rules/HeroLoadouts.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/save/ui/SaveGameDialog.h"
#include "host/audio/Audio.h"
#include "host/core/GameObject.h"
#include "host/core/RectTransform.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/scenes/SceneLoader.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

namespace SM = Tallowpine::SceneManagement;

namespace {

constexpr const char* kStartupLoading = "scenes/StartupToMenuLoading";
constexpr const char* kPlainLoading = "scenes/NullLoading";
constexpr const char* kNoTransition = "scenes/NullTransition";
// The title music. The title and loading art have no skeleton data yet: their graphics stay empty.
constexpr const char* kTitleMusic = "Music_Title";


// Makes the controller, then the title screen, then the hub, and links them by raw pointers to
// components that their game objects own. The controller reference is used once more at the very
// end, to pass on a failed data read.
void BuildStartup(Host::Scene& scene) {
    // The controller and its screen first: the hub enters the first controller among the roots.
    auto& controllerObject = Host::GameObject::Create("StartupSceneController", scene);
    auto& controller = controllerObject.AddComponent<StartupSceneController>();
    controller._musicKey = kTitleMusic;

    auto& ui = Host::GameObject::CreateWithRect("StartupUI", scene);
    auto& presenter = ui.AddComponent<StartupScenePresenter>();
    controller._scenePresenter = &presenter;

    auto& loading = Host::GameObject::CreateWithRect("LoadingCircle", &ui.transform());
    presenter._loading = &loading;
    auto& tap = Host::GameObject::CreateWithRect("TapToPlay", &ui.transform());
    // The tap prompt, both buttons and the loading panel begin inactive, while the loading circle
    // is left as created. The title screen therefore opens on the circle, and whoever shows the
    // others must activate them first.
    tap.SetActive(false);
    presenter._tapToPlay = &tap;
    auto& art = Host::GameObject::CreateWithRect("TitleCharacter", &ui.transform());
    presenter._spineGraphicTrans = art.GetComponent<Host::RectTransform>();
    auto& graphic = art.AddComponent<Host::Skeleton::SkeletonGraphic>();
    graphic.animationName = "idle";
    graphic.loop = true;
    presenter._skeletonGraphic = &graphic;
    auto& settings = Host::GameObject::CreateWithRect("SettingButton", &ui.transform());
    settings.SetActive(false);
    presenter._settingButton = &settings.AddComponent<Host::UI::Button>();
    auto& saveload = Host::GameObject::CreateWithRect("SaveLoadButton", &ui.transform());
    saveload.SetActive(false);
    presenter._saveloadButton = &saveload.AddComponent<Host::UI::Button>();
    auto& version = Host::GameObject::CreateWithRect("VersionText", &ui.transform());
    auto& versionText = version.AddComponent<Host::UI::Text>();
    // Here the Text component is disabled and its object stays active, unlike the buttons above.
    // Showing the version takes SetEnabled(true) on the component; activating the object would
    // change nothing.
    versionText.SetEnabled(false);
    presenter._versionText = &versionText;
    SettingsView::Create(ui.transform());
    auto& panel = Host::GameObject::CreateWithRect("LoadingPanel", &ui.transform());
    panel.SetActive(false);
    presenter._loadingPanel = &panel;

    // The hub, with the pools and the dialog manager on its object: all kept across scenes.
    auto& hubObject = Host::GameObject::Create("GameSceneManager", scene);
    hubObject.AddComponent<Tallowpine::Pooling::PoolManager>();
    hubObject.AddComponent<ServiceLocator>();
    auto& dialogs = hubObject.AddComponent<Tallowpine::UI::ModalDialogManager>();
    // The assignment replaces the whole list, so the stock rows have to go in first and the game's
    // own rows are appended after them. The login row below looks its template up by key at this
    // moment, which relies on Register having stored it already.
    dialogs.modalDialogData = Tallowpine::UI::StockDialogTemplates::Table();
    dialogs.modalDialogData.push_back(PriceSliderDialog::DialogData());
    dialogs.modalDialogData.push_back(AdsRewardsDialog::DialogData());
    // The sign-in dialog the screens open for a player who is not signed in.
    dialogs.modalDialogData.push_back(
            Tallowpine::UI::ModalDialogData::Of<LoginModalDialog>(DialogId::GenericOk, Host::TemplateRegistry::Get(LoginModalDialog::TemplateKey())));
    dialogs.modalDialogData.push_back(Tallowpine::UI::SaveGameDialog::DialogData());
    dialogs.modalDialogData.push_back(Progression::ConfirmCraftItemDialog::DialogData());
    dialogs.modalDialogData.push_back(Quests::DailyRewardModalDialogV2::DialogData());
    dialogs.modalDialogData.push_back(Quests::CollectDailyRewardsX2::DialogData());
    dialogs.modalDialogData.push_back(Menus::DialogNotEnoughMoney::DialogData());
    dialogs.modalDialogData.push_back(Quests::XmasSockOpenDialog::DialogData());
    dialogs.modalDialogData.push_back(Shop::PackagePopupLayouts::HostDialogData());
    for (auto& row : ShopBuyDialogTemplates::Table()) dialogs.modalDialogData.push_back(std::move(row));
    for (auto& row : RewardDialogsData()) dialogs.modalDialogData.push_back(std::move(row));
    for (auto& row : ChestRewardDialog::DialogData()) dialogs.modalDialogData.push_back(std::move(row));
    dialogs.modalDialogData.push_back(BlackMarketModalDialog::DialogData());
    for (auto& row : LootInfoDialogs::DialogData()) dialogs.modalDialogData.push_back(std::move(row));
    dialogs.modalDialogData.push_back(Stages::RaidModeDialogPresenter::DialogData());
    dialogs.modalDialogData.push_back(Quests::AchievementNotificationDialog::DialogData());
    for (auto& row : Stages::PickupNotificationDialogData()) dialogs.modalDialogData.push_back(std::move(row));
    dialogs.modalDialogData.push_back(Stages::ResurrectDialogData());
    // The table is complete at this point. A row for a new dialog belongs above this call, since
    // Initialize cannot see one appended later.
    dialogs.Initialize();
    auto& ads = hubObject.AddComponent<MediationAdsManager>();
    auto& hub = hubObject.AddComponent<GameSceneManager>();
    hub._adsManager = &ads;
    hub._dialogManager = &dialogs;
    // The icon atlases of every device class: the hub picks its set as it starts, so the first
    // icon asked for (the tutorial's first drop) finds its atlas.
    hub.IconDatabase()._atlasSets = IconDatabase::BuiltinAtlasSets();
    // The hub starts from a controller type, not a scene name. The scene table on the next line
    // must hold a row for this type, and its first row pairs it with the Startup scene.
    hub._startingScene = typeid(StartupSceneController);
    hub._sceneData = GameScenes::Table();
    // The sheet assets the scene holds: read from the data folder as the scene loads. A missing
    // or broken file stops start-up at the parse, with the file and the reason.
    try {
        hub.RsdAssets = ReadSheetAssets(*Host::Files::Source(), "sheets");
    } catch (const std::exception& error) {
        // The failure is kept as text on the controller instead of leaving the builder, so the
        // scene is still complete and the controller can report the reason. The assignment above
        // never took place, so RsdAssets is as it was before the read.
        controller._dataReadError = std::string("The game data cannot be read: ") + error.what();
    }
}

}  // namespace

// A null result of the cast covers two cases with one test: no scene manager at all, and a manager
// of another class. Throwing lets the scene builders take a reference without checking it. Call
// this while a scene is being built, not while registering, since the hub is first made by the
// Startup scene.
GameSceneManager& LoadingHub() {
    auto* hub = dynamic_cast<GameSceneManager*>(SM::BaseSceneManager::Instance());
    if (!hub) throw std::logic_error("a game scene is built with no game hub loading it");
    return *hub;
}

// Opens a yes/no dialog and then fills in its texts and callbacks. The return value tells whether
// a dialog opened. On false neither callback will run, so a caller that waits for an answer has to
// handle that case itself.
bool Stages::ShowSceneYesNo(const std::string& text, const std::string& yes, const std::string& no,
                            std::function<void()> onYes, std::function<void()> onNo) {
    auto* dialog = DialogHelper::ShowYesNoDialog();
    if (!dialog) return false;
    dialog->SetContentText(text);
    dialog->SetYesText(yes);
    dialog->SetNoText(no);
    dialog->SetYesCallback(std::move(onYes));
    // An empty onNo is not passed on, so the dialog keeps the No behaviour it was opened with.
    // MakeBattleMenuHooks relies on this by passing an empty one. onYes is set without such a
    // test, so callers should supply it.
    if (onNo) dialog->SetNoCallback(std::move(onNo));
    return true;
}

// Fills three registries: templates, sound groups and scene builders. The scene lambdas capture
// nothing and ask for the hub when the host runs them, so no hub has to exist yet. A scene added
// here also needs a row in Table under the same name, or the hub has no controller type to load it
// by.
void GameScenes::Register() {
    Tallowpine::UI::StockDialogTemplates::Register();
    PriceSliderDialog::RegisterTemplate();
    AdsRewardsDialog::RegisterTemplate();
    ShopBuyDialogTemplates::Register();
    Shop::PackagePopupLayouts::Register();
    Quests::AchievementNotificationDialog::RegisterTemplate();
    NoInternetCanvas::RegisterTemplate();
    LoginModalDialog::RegisterTemplate();
    Host::TemplateRegistry::Register(kStartupLoading, [](Host::GameObject& root) {
        auto& screen = root.AddComponent<StartupToMenuLoadingScene>();
        auto& art = Host::GameObject::CreateWithRect("Character", &root.transform());
        auto& graphic = art.AddComponent<Host::Skeleton::SkeletonGraphic>();
        screen._skeletonGraphic = &graphic;
    });
    Host::TemplateRegistry::Register(kPlainLoading, [](Host::GameObject& root) { root.AddComponent<SM::NullLoadingScene>(); });
    Host::TemplateRegistry::Register(kNoTransition, [](Host::GameObject& root) { root.AddComponent<SM::NullSceneTransition>(); });

    // BuildStartup gives the title controller this same constant as its music key. The group is
    // looped on the music bus, so the title music repeats until something stops it.
    Host::Audio::Current().DefineGroup({.name = kTitleMusic, .bus = std::string(Host::Audio::kMusicBus), .loop = true});
    // The stages' music and sounds (tools/gen_sound_groups.py); a data folder without them plays none.
    if (const auto files = Host::Files::Source(); files && files->Exists("audio/SoundGroups.json")) {
        try {
            Host::Audio::DefineGroupsFromJson(
                Host::Audio::Current(), files->ReadText("audio/SoundGroups.json"), "audio/SoundGroups.json");
        } catch (const Host::FileError& e) {
            // Empty, over the size cap, unreadable: the game goes on without them, as without the file.
            Host::Log::Error(std::string("Sound groups \"audio/SoundGroups.json\": ") + e.what() +
                             "; the stages play no music or sounds");
        }
    }
    Host::SceneLoader::Register(kStartup, BuildStartup);
    Host::SceneLoader::Register(
        kMenu, [](Host::Scene& scene) { BuildMenuScene(scene, MakeMenuSceneServices(LoadingHub())); });
    // Each battle scene is handed its hooks over the hub that loads it.
    Host::SceneLoader::Register(kTutorial, [](Host::Scene& scene) {
        // The hooks are an argument, so LoadingHub runs before the builder starts: with no hub the
        // exception comes before anything is put into the scene. HandSceneDialogs follows the
        // build because it works on the scene that now holds its objects. The battle scenes below
        // keep the same order.
        Stages::BuildTutorialScene(scene, Stages::MakeTutorialSceneHooks(LoadingHub()));
        Stages::HandSceneDialogs(scene, LoadingHub());
    });
    Host::SceneLoader::Register(Stages::TryScenes::kCharacter, [](Host::Scene& scene) {
        // The three try scenes share the tutorial's hooks and differ in their builders and
        // controllers, so a change to MakeTutorialSceneHooks reaches four scenes.
        Stages::BuildTryCharacterScene(scene, Stages::MakeTutorialSceneHooks(LoadingHub()));
        Stages::HandSceneDialogs(scene, LoadingHub());
    });
    Host::SceneLoader::Register(Stages::TryScenes::kCostume, [](Host::Scene& scene) {
        Stages::BuildTryCostumeScene(scene, Stages::MakeTutorialSceneHooks(LoadingHub()));
        Stages::HandSceneDialogs(scene, LoadingHub());
    });
    Host::SceneLoader::Register(Stages::TryScenes::kPet, [](Host::Scene& scene) {
        Stages::BuildTryPetScene(scene, Stages::MakeTutorialSceneHooks(LoadingHub()));
        Stages::HandSceneDialogs(scene, LoadingHub());
    });
    Host::SceneLoader::Register(kAdventure, [](Host::Scene& scene) {
        Stages::BuildAdventureScene(scene, Stages::MakeAdventureSceneHooks(LoadingHub()));
        Stages::HandSceneDialogs(scene, LoadingHub());
    });
    Host::SceneLoader::Register(Stages::kTowerScene, [](Host::Scene& scene) {
        Stages::BuildTowerScene(scene, Stages::MakeTowerSceneHooks(LoadingHub()));
        Stages::HandSceneDialogs(scene, LoadingHub());
    });
    Host::SceneLoader::Register(Stages::kArenaScene, [](Host::Scene& scene) {
        Stages::BuildArenaScene(scene, Stages::MakeArenaSceneHooks(LoadingHub()));
        Stages::HandSceneDialogs(scene, LoadingHub());
    });
    Host::SceneLoader::Register(Stages::kRaidScene, [](Host::Scene& scene) {
        Stages::BuildRaidScene(scene, Stages::MakeRaidSceneHooks(LoadingHub()));
        Stages::HandSceneDialogs(scene, LoadingHub());
    });
    Host::SceneLoader::Register(Stages::kTestScene, [](Host::Scene& scene) {
        Stages::BuildTestScene(scene, Stages::MakeWaveSceneHooks(LoadingHub()));
        Stages::HandSceneDialogs(scene, LoadingHub());
    });
}

// The hub is asked for a controller type, such as MenuSceneController, and the matching row gives
// the scene name, the loading screen and two transitions. The types must be the exact classes that
// callers name, as the adventure row has AdventureSceneControllerGame and not its base. Call it
// after Register, because the three templates are looked up here and shared by the rows.
std::vector<std::shared_ptr<SM::SceneData>> GameScenes::Table() {
    const auto startupLoading = Host::TemplateRegistry::Get(kStartupLoading);
    const auto plainLoading = Host::TemplateRegistry::Get(kPlainLoading);
    const auto none = Host::TemplateRegistry::Get(kNoTransition);
    return {std::make_shared<SM::SceneData>(kStartup, typeid(StartupSceneController), startupLoading, none, none),
            std::make_shared<SM::SceneData>(kMenu, typeid(MenuSceneController), plainLoading, none, none),
            std::make_shared<SM::SceneData>(kTutorial, typeid(TutorialSceneController), plainLoading, none, none),
            std::make_shared<SM::SceneData>(Stages::TryScenes::kCharacter, typeid(Stages::TryCharacterSceneController), plainLoading, none, none),
            std::make_shared<SM::SceneData>(Stages::TryScenes::kCostume, typeid(Stages::TryCostumeSceneController), plainLoading, none, none),
            std::make_shared<SM::SceneData>(Stages::TryScenes::kPet, typeid(Stages::TryPetSceneController), plainLoading, none, none),
            std::make_shared<SM::SceneData>(kAdventure, typeid(Stages::AdventureSceneControllerGame), plainLoading, none, none),
            std::make_shared<SM::SceneData>(Stages::kTowerScene, typeid(Stages::TowerSceneControllerGame), plainLoading, none, none),
            std::make_shared<SM::SceneData>(Stages::kArenaScene, typeid(Stages::ArenaSceneControllerGame), plainLoading, none, none),
            std::make_shared<SM::SceneData>(Stages::kRaidScene, typeid(Stages::RaidSceneController), plainLoading, none, none),
            std::make_shared<SM::SceneData>(Stages::kTestScene, typeid(Stages::TestSceneController), plainLoading, none, none)};
}

// The hub comes into being inside LoadScene, so the instance is read after it. A null result means
// that the load failed or that the current scene manager is not a GameSceneManager. The pointer is
// borrowed: the hub belongs to its game object.
GameSceneManager* GameScenes::LoadStartupScene() {
    if (!Host::SceneLoader::LoadScene(kStartup)) return nullptr;
    return dynamic_cast<GameSceneManager*>(SM::BaseSceneManager::Instance());
}

}  // namespace Framework
