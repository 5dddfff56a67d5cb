#pragma once
// The menu scene's home page over `MainView`: the back navigation's base presenter. Each button
// hides the page and opens its feature (locked ones answer with their notice); each showing counts
// in `OpenTimes`, broadcasts "mainmenu" with the page and runs what other scenes left for it.

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/BaseViewPresenter.h"
#include "game/core/GameModeManager.h"
#include "game/core/MainMenuEvent.h"
#include "game/features/items/Loot.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/SettingsPresenter.h"
#include "host/deferred/Task.h"
#include "game/core/Hook.h"

namespace Tallowpine::UI {
class ModalDialogManager;
}
namespace Framework {
class BlackMarketModalDialog;
class GameStoreAdsManager;
class IAdsManager;
class PlayerData;
class StoreManager;
class StoreDatabase;
class VipManager;
namespace Quests {
class DailyRewardDialogBase;
}
namespace Save {
struct TutorialSave;
}
}  // namespace Framework

namespace Framework::Menus {

class MenuScenePresenter;
class TopMenuRewardPresenter;
class CommunityPresenter;

// What the page reaches: the managers it reads, and what lives on the hub's floor (the shared
// dialogs, the account, the reward popup, the remote switches) as callbacks. Empty ones do nothing.
struct MainMenuServices {
    PlayerData* playerData = nullptr;
    GameModeManager* gameModeManager = nullptr;
    VipManager* vipManager = nullptr;
    StoreManager* storeManager = nullptr;
    StoreDatabase* storeDatabase = nullptr;  // its purchases refresh the offer buttons
    GameStoreAdsManager* gameStoreAdsManager = nullptr;
    IAdsManager* adsManager = nullptr;
    Save::TutorialSave* tutorialSave = nullptr;
    Tallowpine::UI::ModalDialogManager* dialogManager = nullptr;
    // The auto-hide notice; a duration of 0 keeps the dialog's own.
    Hook<void(const std::string& text, float duration)> autoHideNotice{"autoHideNotice"};
    Hook<bool()> isSignedIn{"isSignedIn"};
    Hook<std::string()> userId{"userId"};
    Hook<void()> openSignIn{"openSignIn"};  // the sign-in dialog, without callback
    Hook<void()> showAdsRewards{"showAdsRewards"};
    Hook<void()> showRaidMode{"showRaidMode"};
    // The OK dialog; onHidden runs when it hides.
    Hook<void(const std::string& content, std::function<void()> onHidden)> showOkDialog{"showOkDialog"};
    // The gift confirmation with the free sign-in gift's icons; onOk runs on its OK.
    Hook<void(const std::string& content, const std::string& okText, std::function<void()> onOk)> showSignInGift{"showSignInGift"};
    Hook<void(const std::vector<LootPtr>& rewards)> queueRewards{"queueRewards"};
    Hook<bool()> xmasEventEnabled{"xmasEventEnabled"};
    Hook<int()> skipInterstitialAdsPackage{"skipInterstitialAdsPackage"};  // the remote no-ads package choice
    Hook<void(const std::string& address)> openUrl{"openUrl"};
    // Forgets a pending hero try record; true when there was one.
    Hook<bool()> takeTryCharacterMemory{"takeTryCharacterMemory"};
    // Hands the black-market dialog its market before it shows.
    Hook<void(BlackMarketModalDialog&)> setupBlackMarket{"setupBlackMarket"};
    // Hands the login calendar its calendar, ads, rewards and icons before it shows.
    Hook<void(Quests::DailyRewardDialogBase&)> setupDailyReward{"setupDailyReward"};
};

class MainMenuPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr int kRedDotFrames = 90;  // red dots are re-checked on every 90th frame
    static constexpr float kMenuAdsDelay = 20.f;
    static constexpr float kDailyQuestNoticeSeconds = 4.f;

    MainMenuPresenter(MenuScenePresenter& scenePresenter, Host::Transform& parent, MainMenuServices services = {},
                      std::shared_ptr<Tallowpine::UI::BaseViewPresenter> settingsPresenter = nullptr,
                      std::shared_ptr<TopMenuRewardPresenter> topMenuRewardPresenter = nullptr);
    // How many times the page has shown in this visit of the menu scene.
    int OpenTimes = 0;
    MainView* View() const { return _view; }
    const MainMenuServices& Services() const { return _services; }

    // The button handlers; the mission links, the shop's hero items, the victory screen and the
    // top bar call some of them too.
    void OnClickAdventureBut();
    void OnClickInventoryBut();
    void OnClickWeaponMastery();
    void OnClickStorage();
    void OnClickArena();
    void OnClickDailyReward();
    void OnClickShop();
    void OnHotShop();
    void OnClickChestShop();
    void OnClickTower();
    void OnClickBlackMarket();
    void OnClickMission();
    void OnClickPet();
    void OnClickVIP();
    void OnClickCrafting();
    void OnClickCharacterSelection();
    void OnClickRaidMode();
    void OnClickXmasMode();
    // For controls laid out in the scene.
    void ConfirmLogin();
    void OnClickShopPanel();

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;
    void OnExecute() override;

private:
    bool ModeUnlocked(GameMode mode) const;
    void ShowLockedNotice(const char* key) const;
    void ShowNewVipRewards();
    void ValidateAllRedDots() const;
    Host::Task<void> LoadFigures();

    MenuScenePresenter& _scenePresenter;
    MainMenuServices _services;
    std::shared_ptr<Tallowpine::UI::BaseViewPresenter> _settingsPresenter;
    std::shared_ptr<TopMenuRewardPresenter> _topMenuRewardPresenter;
    MainView* _view = nullptr;
};

// The settings the menu gives the main page: the base settings, then the community panel; the
// community button opens the privacy-policy page.
class MainMenuSettingsPresenter : public SettingsPresenter {
public:
    static constexpr const char* kPrivacyPolicyAddress = "https://inkblade.example/privacy-policy";

    // Without a community panel the settings have no child.
    MainMenuSettingsPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, Save::SettingSave& settingSave,
                              Save::PlayerInfo& playerInfo, LootFactory& lootFactory, LootHandler& lootHandler,
                              RewardsEffectManager& rewardsEffectManager, std::function<void(const std::string&)> openUrl,
                              SettingsServices services = {}, std::shared_ptr<CommunityPresenter> community = nullptr);
    std::shared_ptr<CommunityPresenter> Community() const { return _communityPresenter; }

protected:
    void AddViews() override;
    void AddChildren() override;

private:
    std::shared_ptr<CommunityPresenter> _communityPresenter;
    std::function<void(const std::string&)> _openUrl;
};

}  // namespace Framework::Menus
