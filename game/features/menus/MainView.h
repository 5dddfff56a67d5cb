#pragma once
// The main page's view: the hero's name, level and experience, the VIP button and one red-dot
// button per feature. The presenter wires the buttons; the view only sets texts and visibility.

#include <functional>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/MenuButton.h"
#include "host/core/Handle.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace Tallowpine::SceneManagement {
class BaseSceneManager;
}

namespace Framework::Menus {

class MainView : public Tallowpine::UI::BaseView {
public:
    MainView() = default;
    MainView(const MainView&) = default;

    using MenuButtonHandle = Host::Handle<Tallowpine::UI::MenuButton>;
    Host::Handle<Host::UI::TextLabel> _playerNameText, _playerLevelText, _vipText;
    Host::Handle<Host::UI::Image> _expBar;  // filled by the experience progress
    MenuButtonHandle _adventureButton, _towerButton, _pvpButton, _invetoryButton, _weaponMasteryButton, _chargeMasteryButton, _storageButton,
        _dailyQuestButton, _shopButton, _chestShopButton, _dailyRewardButton, adMenuButton, _achievementButton, _blackMarket, _petButton,
        craftingButton, characterSelectionButton, raidButton, chrismasButton, _missionButton, _hotBtn, _vipButton;
    Host::Handle<Host::GameObject> _missionPanel, _shopPanel;

    // The adventure button's object (the stage-selection walk raises it over its overlay).
    Host::GameObject* AdventureButtonGroup() const;
    Host::GameObject* TowerButton() const;
    Host::GameObject* PvpButton() const;

    // The base set-up, then every red-dot badge under the view, inactive ones included.
    void Initialize() override;
    void ValidateNotifiableButtons(Tallowpine::SceneManagement::BaseSceneManager* sceneManager);
    const std::vector<Host::Handle<Tallowpine::UI::NotifiableScenelet>>& Notifiables() const { return _notifiables; }

    void SetPlayerName(const std::string& text);
    void SetPlayerLevel(int level);  // "Lv 12"
    void SetExpBarPercentage(float value);
    void SetVIPButtonText(const std::string& text);
    void SetHotButtonActive(bool active);
    void SetActiveShopCanvas(bool active);
    void SetActiveMissionPanelCanvas(bool active);
    bool IsShopPanelActive() const;

    // One click listener each; a button the layout lacks gets none.
    using Click = std::function<void()>;
    void SetAdventureButtonCallback(Click callback) { AddClick(_adventureButton, std::move(callback)); }
    void SetInventoryButtonCallback(Click callback) { AddClick(_invetoryButton, std::move(callback)); }
    void SetWeaponMasteryButtonCallback(Click callback) { AddClick(_weaponMasteryButton, std::move(callback)); }
    void SetStorageButtonCallback(Click callback) { AddClick(_storageButton, std::move(callback)); }
    void SetPvPButtonCallback(Click callback) { AddClick(_pvpButton, std::move(callback)); }
    void SetDailyRewardButton(Click callback) { AddClick(_dailyRewardButton, std::move(callback)); }
    void SetShopButtonCallback(Click callback) { AddClick(_shopButton, std::move(callback)); }
    void SetHotButtonCallback(Click callback) { AddClick(_hotBtn, std::move(callback)); }
    void SetChestShopButtonCallback(Click callback) { AddClick(_chestShopButton, std::move(callback)); }
    void SetFreeGiftButtonCallback(Click callback) { AddClick(adMenuButton, std::move(callback)); }
    void SetTowerCallback(Click callback) { AddClick(_towerButton, std::move(callback)); }
    void SetBlackMarketCallback(Click callback) { AddClick(_blackMarket, std::move(callback)); }
    void SetMissionButtonCallback(Click callback) { AddClick(_missionButton, std::move(callback)); }
    void SetPetButtonCallback(Click callback) { AddClick(_petButton, std::move(callback)); }
    void SetVIPButtonCallback(Click callback) { AddClick(_vipButton, std::move(callback)); }
    void SetCraftingButtonCallback(Click callback) { AddClick(craftingButton, std::move(callback)); }
    void SetCharacterSelectionButton(Click callback) { AddClick(characterSelectionButton, std::move(callback)); }
    void SetAchievementButton(Click callback) { AddClick(_achievementButton, std::move(callback)); }
    void SetChargeMasteryButtonCallback(Click callback) { AddClick(_chargeMasteryButton, std::move(callback)); }
    void SetDailyQuestButtonCallback(Click callback) { AddClick(_dailyQuestButton, std::move(callback)); }

    // Shows or hides a button's object; nothing when the layout lacks it.
    static void SetButtonActive(const MenuButtonHandle& button, bool active);
    static bool IsButtonActive(const MenuButtonHandle& button);

    static void DeclareFields(Host::TypeBuilder<MainView>& builder);

private:
    static void AddClick(const MenuButtonHandle& button, Click callback);
    Host::RuntimeOnly<std::vector<Host::Handle<Tallowpine::UI::NotifiableScenelet>>> _notifiables;
};

}  // namespace Framework::Menus
