/*
 * Runs the main menu page: it wires the page's buttons, brings the page up to date at each show
 * and leads to the other screens. OnShow refreshes the player's figures and labels, acts on what
 * earlier scenes left in short-term memory, and shows or hides buttons by the modes unlocked. Most
 * button handlers hide the page and ask the scene presenter to load a screen, which a callback
 * shows once it is there; a few open a dialog over the page instead. Callbacks that may outlive
 * the page hold a weak pointer and test it first. The settings presenter at the end adds a
 * community child and a link button to the shared settings.
 */
#include "game/features/menus/MainMenuPresenter.h"

#include "game/core/HookWalk.h"

#include "framework/events/Messenger.h"
#include "framework/scenes/BaseSceneController.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/DialogId.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/NotifiableScenelet.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/menus/CommunityPresenter.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/shop/blackmarket/BlackMarketScreen.h"
#include "game/features/menus/TopMenuRewardPresenter.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/quests/DailyRewardDialogs.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/GameStoreAdsManager.h"
#include "game/features/shop/IAdsManager.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/vip/VipManager.h"
#include "host/log/Log.h"
#include "host/time/Time.h"

namespace Framework::Menus {

using Tallowpine::EventSystem::Messenger;
using Tallowpine::UI::BaseViewPresenter;

namespace {

// What each "open the screen" of the page does once the screen is there.
void MainPageShowScreen(BaseViewPresenter& screen, bool) { screen.Show(); }

// Ads are optional: without a manager nothing happens and the caller carries on to its screen.
void MainPageInterstitial(IAdsManager* ads, std::string_view placement) {
    if (ads) ads->ShowInterstitialAd(placement);
}

}  // namespace

// Keeps its own reference typed as MenuScenePresenter, because the handlers need the loaders and
// background switches of that class. The settings and reward presenters may be null.
MainMenuPresenter::MainMenuPresenter(MenuScenePresenter& scenePresenter, Host::Transform& parent, MainMenuServices services,
                                     std::shared_ptr<BaseViewPresenter> settingsPresenter,
                                     std::shared_ptr<TopMenuRewardPresenter> topMenuRewardPresenter)
    : BaseViewPresenter(scenePresenter, parent),
      _scenePresenter(scenePresenter),
      _services(std::move(services)),
      _settingsPresenter(std::move(settingsPresenter)),
      _topMenuRewardPresenter(std::move(topMenuRewardPresenter)) {
    // Checks the member and not the parameter, which has already been moved from. It runs before
    // any button is wired, and later code calls most hooks without testing them.
    RequireHooks(_services, "MainMenuServices");
    if (_settingsPresenter) _settingsPresenter->AllowBackTransition();
}

// A child that was not supplied is left out, so the page also works without rewards or settings.
void MainMenuPresenter::AddChildren() {
    if (_topMenuRewardPresenter) AddChild(_topMenuRewardPresenter, true);
    if (_settingsPresenter) AddChild(_settingsPresenter, false);
}

void MainMenuPresenter::AddViews() {
    _view = AddView<MainView>(true);
    if (_view) {
        MainView& view = *_view;
        // Each setter returns a listener that is handed to KeepListener, and the callbacks capture
        // this page directly.
        KeepListener(view.SetAdventureButtonCallback([this] { OnClickAdventureBut(); }));
        KeepListener(view.SetInventoryButtonCallback([this] { OnClickInventoryBut(); }));
        KeepListener(view.SetWeaponMasteryButtonCallback([this] { OnClickWeaponMastery(); }));
        KeepListener(view.SetStorageButtonCallback([this] { OnClickStorage(); }));
        KeepListener(view.SetPvPButtonCallback([this] { OnClickArena(); }));
        KeepListener(view.SetDailyRewardButton([this] { OnClickDailyReward(); }));
        KeepListener(view.SetShopButtonCallback([this] { OnClickShop(); }));
        KeepListener(view.SetHotButtonCallback([this] { OnHotShop(); }));
        KeepListener(view.SetChestShopButtonCallback([this] { OnClickChestShop(); }));
        KeepListener(view.SetFreeGiftButtonCallback([this] {
            _services.showAdsRewards();
        }));
        KeepListener(view.SetTowerCallback([this] { OnClickTower(); }));
        KeepListener(view.SetBlackMarketCallback([this] { OnClickBlackMarket(); }));
        KeepListener(view.SetMissionButtonCallback([this] { OnClickMission(); }));
        KeepListener(view.SetPetButtonCallback([this] { OnClickPet(); }));
        KeepListener(view.SetVIPButtonCallback([this] { OnClickVIP(); }));
        KeepListener(view.SetCraftingButtonCallback([this] { OnClickCrafting(); }));
        KeepListener(view.SetCharacterSelectionButton([this] { OnClickCharacterSelection(); }));
        KeepListener(view.SetAchievementButton({}));
        KeepListener(view.SetChargeMasteryButtonCallback({}));
        KeepListener(view.SetDailyQuestButtonCallback({}));
        // The raid and seasonal buttons have no setter of their own.
        if (auto* raid = view.raidButton.get(); raid && raid->_button)
            KeepListener(raid->_button->onClick.AddListener([this] { OnClickRaidMode(); }));
        if (auto* xmas = view.chrismasButton.get(); xmas && xmas->_button)
            KeepListener(xmas->_button->onClick.AddListener([this] { OnClickXmasMode(); }));
    }
    // Passes a moment on the game clock, not a duration: at 100 seconds with a delay of, say, 30
    // it would pass 130. It is set even when the view could not be added.
    if (_services.gameStoreAdsManager) _services.gameStoreAdsManager->SetStartMenuAdsTimer(static_cast<float>(Host::Time::time()) + kMenuAdsDelay);
}

// Closed is the default: without a manager, or for a mode the manager does not know, the answer is
// false and the feature stays hidden or refused.
bool MainMenuPresenter::ModeUnlocked(GameMode mode) const {
    const IGameMode* gate = _services.gameModeManager ? _services.gameModeManager->GetGameMode(mode) : nullptr;
    return gate && gate->Unlocked();
}

void MainMenuPresenter::ShowLockedNotice(const char* key) const {
    _services.autoHideNotice(GetLocalizedString(key), 0.f);
}

// The pointer cast gives null instead of throwing when the scene manager is of another kind.
void MainMenuPresenter::ValidateAllRedDots() const {
    Tallowpine::UI::NotifiableScenelet::ValidateAllNotifies(dynamic_cast<Tallowpine::SceneManagement::BaseSceneManager*>(SceneManager()));
}

// ---- showing ----

void MainMenuPresenter::OnShow() {
    ++OpenTimes;
    if (auto bar = _scenePresenter.TopBar()) bar->SetActiveBackControl(false, true, false);

    _scenePresenter.SetActiveHomeBackground(true);
    _scenePresenter.SetActivePlayerGraphic(true);
    // Detached, so the page does not wait for the figures; the steps below must not assume they
    // are loaded.
    if (_services.playerData) Detach(LoadFigures());

    auto* sceneManager = dynamic_cast<Tallowpine::SceneManagement::BaseSceneManager*>(SceneManager());
    Tallowpine::SceneManagement::ShortTermMemory* memory = sceneManager ? sceneManager->GetShortTermMemory() : nullptr;
    if (_view) {
        _view->ValidateNotifiableButtons(sceneManager);
        if (PlayerData* player = _services.playerData) {
            _view->SetPlayerName(player->PlayerName());
            _view->SetPlayerLevel(player->PlayerLevel());
            _view->SetExpBarPercentage(player->ExpProgress());
        }
    }
    if (memory && memory->HasMemory<RefreshDailyQuestMemory>()) {
        _services.autoHideNotice(GetLocalizedString("Noti_DailyQuestUpdate"), kDailyQuestNoticeSeconds);
        // Forgotten once shown, otherwise the same notice would return at every visit to the page.
        memory->Forget<RefreshDailyQuestMemory>();
    }
    if (_view) {
        // A locked mode hides its button here, and the tower and arena handlers check the same
        // gate again when tapped.
        MainView::SetButtonActive(_view->_towerButton, ModeUnlocked(GameMode::TowerOfLust));
        MainView::SetButtonActive(_view->_pvpButton, ModeUnlocked(GameMode::Arena));
    }
    if (VipManager* vip = _services.vipManager) {
        // The rank is recalculated before it is read, so the label is current: rank 3 gives "Level
        // 3".
        vip->RecalculateRank();
        if (_view) _view->SetVIPButtonText("Level " + std::to_string(vip->CurrentRank()));
    }

    Messenger::Broadcast<MainMenuPresenter*>("mainmenu", this);

    if (memory) {
        if (const auto action = memory->RetrieveMemory<DoActionMainMenuMemory>()) {
            // Forgotten before it runs, while the local still holds the action. The action may
            // open another screen or bring this page back, and a memory still in place would then
            // run it a second time.
            memory->Forget<DoActionMainMenuMemory>();
            if (action->OnOpenMenuScene) action->OnOpenMenuScene(*this);
        }
    }
    // The handler hides this page and returns here, so the steps below still run.
    if (_services.takeTryCharacterMemory()) OnClickCharacterSelection();

    // The VIP dialog waits until character creation, stage selection and the first adventure are
    // all complete, so it does not interrupt the tutorial. Without a tutorial save it is not
    // shown.
    if (const Save::TutorialSave* tutorial = _services.tutorialSave;
        tutorial && tutorial->CompleteCharacterCreation && tutorial->CompleteSelectStage && tutorial->CompleteFirstPlayAdventure)
        ShowNewVipRewards();

    if (_view) {
        _view->SetHotButtonActive(_services.storeManager && _services.storeManager->CanShowHotDeal());
        // For modes whose handler has no gate of its own, such as pets, hiding the button is what
        // keeps a locked mode out of reach.
        MainView::SetButtonActive(_view->_petButton, ModeUnlocked(GameMode::Pet));
        MainView::SetButtonActive(_view->_blackMarket, ModeUnlocked(GameMode::BlackMarket));
        MainView::SetButtonActive(_view->characterSelectionButton, ModeUnlocked(GameMode::Heroes));
        MainView::SetButtonActive(_view->craftingButton, ModeUnlocked(GameMode::Workshop));
        MainView::SetButtonActive(_view->_chestShopButton, ModeUnlocked(GameMode::SecretShop));
        MainView::SetButtonActive(_view->raidButton, ModeUnlocked(GameMode::RaidMode));
        // Follows the event switch instead of a game mode.
        MainView::SetButtonActive(_view->chrismasButton, _services.xmasEventEnabled());
    }
    if (_services.isSignedIn()) Messenger::Broadcast("openGameWithAccount");
}

// Loads the player's figure, then the pet's. After the wait it touches only the local handle and
// never a member, since the page or the whole scene may be gone by then.
Host::Task<void> MainMenuPresenter::LoadFigures() {
    const Host::Handle<MenuScenePresenter> scene(&_scenePresenter);
    co_await _scenePresenter.LoadPlayerUI();
    // The handle turns empty when the scene has been destroyed during the load.
    if (!scene) co_return;
    scene->LoadPetUI({});
    // The figure appears only if the screen shown now wants it: a tap may have left the page meanwhile.
    scene->SetActivePlayerGraphic(scene->PlayerGraphicShown);
}

// Offers the rewards cached by the VIP manager, and does nothing when there are none. The cache is
// emptied only once the dialog is confirmed, so rewards left unconfirmed are offered again at a
// later show.
void MainMenuPresenter::ShowNewVipRewards() {
    VipManager* vip = _services.vipManager;
    if (!vip || vip->CacheVipRewardsForShow.empty()) return;
    const Tallowpine::Util::FormatArg args[] = {vip->CurrentRank()};
    std::weak_ptr<BaseViewPresenter> self = weak_from_this();
    _services.showOkDialog(GetLocalizedString("Noti_NewVipRank", args), [this, self, vip] {
        if (self.expired()) return;
        // Queued before the clear, because the queue is filled from that same list. The clear
        // keeps them from being granted twice, and the red dots are checked last, when nothing is
        // pending.
        _services.queueRewards(vip->CacheVipRewardsForShow);
        vip->CacheVipRewardsForShow.clear();
        ValidateAllRedDots();
    });
}

void MainMenuPresenter::OnExecute() {
    // Spreads the cost of walking all the red dots: if the interval were 30, the check would run
    // on frames 0, 30, 60 and so on.
    if (Host::Time::frameCount() % kRedDotFrames == 0) ValidateAllRedDots();
}

// ---- buttons ----

void MainMenuPresenter::OnClickAdventureBut() {
    // The page hides before the map is looked up, so a missing map leaves the page hidden and an
    // error in the log.
    Hide();
    if (auto map = _scenePresenter.MapSelection()) map->Show();
    else Host::Log::Error("The menu has no world map to open");
}

void MainMenuPresenter::OnClickInventoryBut() {
    // The ad is requested first, while the page is still up; hiding and loading follow without
    // waiting for an answer from it.
    MainPageInterstitial(_services.adsManager, "FullInventory");
    Hide();
    _scenePresenter.LoadInventoryView(&MainPageShowScreen);
}

void MainMenuPresenter::OnClickWeaponMastery() {
    MainPageInterstitial(_services.adsManager, "FullSkill");
    Hide();
    _scenePresenter.LoadWeaponMasteryView(&MainPageShowScreen);
}

void MainMenuPresenter::OnClickStorage() {
    Hide();
    _scenePresenter.LoadStorageView(&MainPageShowScreen);
}

// Three conditions are checked in turn: the mode is unlocked, the player is signed in and a user
// id is present. Signing in does not continue into the arena, so another tap is needed. With an
// empty id the tap does nothing.
void MainMenuPresenter::OnClickArena() {
    if (!ModeUnlocked(GameMode::Arena)) {
        ShowLockedNotice("Noti_CannotUnlockArena");
        return;
    }
    if (!_services.isSignedIn()) {
        _services.openSignIn();
        return;
    }
    if (_services.userId().empty()) return;
    // Sent only for taps that passed every check, so refused taps do not reach its listeners.
    Messenger::Broadcast("arena_click");
    Hide();
    _scenePresenter.LoadArenaView(&MainPageShowScreen);
}

void MainMenuPresenter::OnClickDailyReward() {
    // The mission panel closes even if no dialog can be obtained below.
    if (_view) _view->SetActiveMissionPanelCanvas(false);
    Quests::DailyRewardModalDialogV2* dialog = nullptr;
    if (!_services.dialogManager ||
        !_services.dialogManager->TryShowModalDialogDelayShow(DialogId::GenericOk, dialog))
        return;
    // The dialog is obtained without being shown, so it can be filled first and appears complete.
    _services.setupDailyReward(*dialog);
    dialog->Show();
}

void MainMenuPresenter::OnClickShop() {
    MainPageInterstitial(_services.adsManager, "FullShop");
    Hide();
    std::weak_ptr<BaseViewPresenter> self = weak_from_this();
    // Unlike the other screens, the shop also closes the page's shop panel, and only once it has
    // loaded. That touches this page, hence the weak pointer; the shop itself is shown even if the
    // page is gone.
    _scenePresenter.LoadShopView([this, self](BaseViewPresenter& shop, bool) {
        if (!self.expired() && _view) _view->SetActiveShopCanvas(false);
        shop.Show();
    });
}

void MainMenuPresenter::OnHotShop() {
    if (_services.storeManager) _services.storeManager->ShowHotDeal(CancelToken());
}

void MainMenuPresenter::OnClickChestShop() {
    Hide();
    // Closes the shop panel at once, so no callback into this page is needed.
    if (_view) _view->SetActiveShopCanvas(false);
    _scenePresenter.LoadSecretShopView(&MainPageShowScreen);
}

void MainMenuPresenter::OnClickTower() {
    if (!ModeUnlocked(GameMode::TowerOfLust)) {
        ShowLockedNotice("Noti_CannotUnlockTower");
        return;
    }
    Messenger::Broadcast("tower_click");
    Hide();
    _scenePresenter.LoadTowerView(&MainPageShowScreen);
}

void MainMenuPresenter::OnClickBlackMarket() {
    // Sent for every tap, before it is known whether a dialog can be obtained. The page is not
    // hidden, as the market opens over it.
    Messenger::Broadcast("openBlackMarket");
    BlackMarketModalDialog* dialog = nullptr;
    if (!_services.dialogManager || !_services.dialogManager->TryShowModalDialogDelayShow(DialogId::GenericOk, dialog)) return;
    _services.setupBlackMarket(*dialog);
    dialog->Show();
}

void MainMenuPresenter::OnClickMission() {
    MainPageInterstitial(_services.adsManager, "FullMission");
    Hide();
    _scenePresenter.LoadMissionView(&MainPageShowScreen);
}

void MainMenuPresenter::OnClickPet() {
    Hide();
    _scenePresenter.LoadPetView(&MainPageShowScreen);
}

void MainMenuPresenter::OnClickVIP() {
    Hide();
    _scenePresenter.LoadVIPView(&MainPageShowScreen);
}

void MainMenuPresenter::OnClickCrafting() {
    // Checked before Hide, so a refused tap leaves the player on the page with a notice.
    if (!ModeUnlocked(GameMode::Workshop)) {
        ShowLockedNotice("Noti_CannotUnlockCrafting");
        return;
    }
    Hide();
    _scenePresenter.LoadCraftingView(&MainPageShowScreen);
}

// Runs for a tap and also from OnShow, when a character trial is pending.
void MainMenuPresenter::OnClickCharacterSelection() {
    Hide();
    _scenePresenter.LoadCharacterSelectionView(&MainPageShowScreen);
}

void MainMenuPresenter::OnClickRaidMode() {
    // The hook takes over from here; the page does not hide itself.
    _services.showRaidMode();
}

void MainMenuPresenter::OnClickXmasMode() {
    Hide();
    _scenePresenter.LoadCharacterSpecialEventView(&MainPageShowScreen);
}

// Shows the sign-in gift dialog and decides only when its button is pressed, because the player
// may have signed in meanwhile. A signed-in player takes the gift from the store; anyone else is
// sent to sign in and receives nothing in this pass.
void MainMenuPresenter::ConfirmLogin() {
    std::weak_ptr<BaseViewPresenter> self = weak_from_this();
    _services.showSignInGift(GetLocalizedString("Noti_SignInGift"), GetLocalizedString("signin"), [this, self] {
        if (self.expired()) return;
        if (_services.isSignedIn()) {
            if (_services.storeManager) _services.storeManager->TakeItem<Shop::FreeLoginGift>();
        } else {
            _services.openSignIn();
        }
    });
}

// Opens the shop panel on the page itself, then checks the red dots, so those on the panel's
// buttons are current.
void MainMenuPresenter::OnClickShopPanel() {
    if (_view) _view->SetActiveShopCanvas(true);
    ValidateAllRedDots();
}

// ---- settings ----

MainMenuSettingsPresenter::MainMenuSettingsPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                                     Save::SettingSave& settingSave, Save::PlayerInfo& playerInfo, LootFactory& lootFactory,
                                                     LootHandler& lootHandler, RewardsEffectManager& rewardsEffectManager,
                                                     std::function<void(const std::string&)> openUrl, SettingsServices services,
                                                     std::shared_ptr<CommunityPresenter> community)
    : SettingsPresenter(scenePresenter, transform, settingSave, playerInfo, lootFactory, lootHandler, rewardsEffectManager, std::move(services)),
      _communityPresenter(std::move(community)),
      _openUrl(std::move(openUrl)) {}

void MainMenuSettingsPresenter::AddChildren() {
    // The shared settings add their children first, and the community page, when supplied, comes
    // after them.
    SettingsPresenter::AddChildren();
    if (_communityPresenter) AddChild(_communityPresenter, false);
}

void MainMenuSettingsPresenter::AddViews() {
    // Must run first: it adds the settings view that GetView looks for on the next line.
    SettingsPresenter::AddViews();
    if (auto* view = GetView<SettingsView>(); view && view->communityButton)
        KeepListener(view->communityButton->onClick.AddListener([open = _openUrl] {
            if (open) open(kPrivacyPolicyAddress);
        }));
}

}  // namespace Framework::Menus
