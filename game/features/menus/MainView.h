/*
 * Gives the presenter a narrow surface over the page's widgets, which are held as handles that may
 * be empty. The click setters each pick one button handle and pass it with the callback to the
 * private AddClick, which returns the listener's token. Initialize must run before
 * ValidateNotifiableButtons has any badges to check, while the setters need only the handles.
 */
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
    // Declaring a copy constructor suppresses the implicit default one, which is why that is
    // defaulted above. It also leaves the class without an implicit move constructor, so
    // constructing from a temporary copies.
    MainView(const MainView&) = default;

    using MenuButtonHandle = Host::Handle<Tallowpine::UI::MenuButton>;
    // Any of these may be empty; the setters then return without doing anything.
    Host::Handle<Host::UI::TextLabel> _playerNameText, _playerLevelText, _vipText;
    Host::Handle<Host::UI::Image> _expBar;  // filled by the experience progress
    // Some names carry an underscore and some do not. DeclareFields lists each under the same
    // spelling, so a rename has to be made in both places.
    MenuButtonHandle _adventureButton, _towerButton, _pvpButton, _invetoryButton, _weaponMasteryButton, _chargeMasteryButton, _storageButton,
        _dailyQuestButton, _shopButton, _chestShopButton, _dailyRewardButton, adMenuButton, _achievementButton, _blackMarket, _petButton,
        craftingButton, characterSelectionButton, raidButton, chrismasButton, _missionButton, _hotBtn, _vipButton;
    // Plain objects rather than views, since the page only switches them on and off.
    Host::Handle<Host::GameObject> _missionPanel, _shopPanel;

    // The adventure button's object (the stage-selection walk raises it over its overlay).
    Host::GameObject* AdventureButtonGroup() const;
    // Null when the layout has no tower button; PvpButton follows the same rule.
    Host::GameObject* TowerButton() const;
    Host::GameObject* PvpButton() const;

    // The base set-up, then every red-dot badge under the view, inactive ones included.
    void Initialize() override;
    // The pointer is passed to the badges during the call and not kept by the view.
    void ValidateNotifiableButtons(Tallowpine::SceneManagement::BaseSceneManager* sceneManager);
    // Refers to the live list, which Initialize clears and refills, so iterators must not be kept
    // across another Initialize.
    const std::vector<Host::Handle<Tallowpine::UI::NotifiableScenelet>>& Notifiables() const { return _notifiables; }

    void SetPlayerName(const std::string& text);
    void SetPlayerLevel(int level);  // "Lv 12"
    // Takes the bar's fill value as it is; the name does not mean a conversion from 0 to 100.
    void SetExpBarPercentage(float value);
    void SetVIPButtonText(const std::string& text);
    // Affects only whether the hot button is visible; its click listener is left alone.
    void SetHotButtonActive(bool active);
    void SetActiveShopCanvas(bool active);
    void SetActiveMissionPanelCanvas(bool active);
    bool IsShopPanelActive() const;

    // One click listener each; a button the layout lacks gets none.
    using Click = std::function<void()>;
    // The token goes straight to the caller and the view keeps no copy, so whoever wires the
    // button is responsible for holding it. The same goes for the setters below.
    Host::ListenerToken SetAdventureButtonCallback(Click callback) {
        return AddClick(_adventureButton, std::move(callback));
    }
    Host::ListenerToken SetInventoryButtonCallback(Click callback) {
        return AddClick(_invetoryButton, std::move(callback));
    }
    Host::ListenerToken SetWeaponMasteryButtonCallback(Click callback) {
        return AddClick(_weaponMasteryButton, std::move(callback));
    }
    Host::ListenerToken SetStorageButtonCallback(Click callback) {
        return AddClick(_storageButton, std::move(callback));
    }
    Host::ListenerToken SetPvPButtonCallback(Click callback) {
        return AddClick(_pvpButton, std::move(callback));
    }
    // Takes a click callback, not a button, despite the name; SetCharacterSelectionButton and
    // SetAchievementButton do the same.
    Host::ListenerToken SetDailyRewardButton(Click callback) {
        return AddClick(_dailyRewardButton, std::move(callback));
    }
    Host::ListenerToken SetShopButtonCallback(Click callback) {
        return AddClick(_shopButton, std::move(callback));
    }
    Host::ListenerToken SetHotButtonCallback(Click callback) {
        return AddClick(_hotBtn, std::move(callback));
    }
    Host::ListenerToken SetChestShopButtonCallback(Click callback) {
        return AddClick(_chestShopButton, std::move(callback));
    }
    // The free gift click is attached to `adMenuButton`; no handle carries the gift's name.
    Host::ListenerToken SetFreeGiftButtonCallback(Click callback) {
        return AddClick(adMenuButton, std::move(callback));
    }
    Host::ListenerToken SetTowerCallback(Click callback) {
        return AddClick(_towerButton, std::move(callback));
    }
    Host::ListenerToken SetBlackMarketCallback(Click callback) {
        return AddClick(_blackMarket, std::move(callback));
    }
    Host::ListenerToken SetMissionButtonCallback(Click callback) {
        return AddClick(_missionButton, std::move(callback));
    }
    Host::ListenerToken SetPetButtonCallback(Click callback) {
        return AddClick(_petButton, std::move(callback));
    }
    Host::ListenerToken SetVIPButtonCallback(Click callback) {
        return AddClick(_vipButton, std::move(callback));
    }
    Host::ListenerToken SetCraftingButtonCallback(Click callback) {
        return AddClick(craftingButton, std::move(callback));
    }
    Host::ListenerToken SetCharacterSelectionButton(Click callback) {
        return AddClick(characterSelectionButton, std::move(callback));
    }
    Host::ListenerToken SetAchievementButton(Click callback) {
        return AddClick(_achievementButton, std::move(callback));
    }
    // Charge mastery and weapon mastery have separate buttons, so wiring one leaves the other
    // without a listener.
    Host::ListenerToken SetChargeMasteryButtonCallback(Click callback) {
        return AddClick(_chargeMasteryButton, std::move(callback));
    }
    Host::ListenerToken SetDailyQuestButtonCallback(Click callback) {
        return AddClick(_dailyQuestButton, std::move(callback));
    }

    // Shows or hides a button's object; nothing when the layout lacks it.
    static void SetButtonActive(const MenuButtonHandle& button, bool active);
    // False covers both a hidden button and one the layout lacks, so it cannot tell the two apart.
    // Being static, it works on any handle passed in, as SetButtonActive does.
    static bool IsButtonActive(const MenuButtonHandle& button);

    static void DeclareFields(Host::TypeBuilder<MainView>& builder);

private:
    // The single place where the click setters meet the button, so the checks for missing parts
    // live here once.
    static Host::ListenerToken AddClick(const MenuButtonHandle& button, Click callback);
    // Rebuilt by Initialize and not declared as a field. Each entry is checked through its handle
    // before it is used.
    Host::RuntimeOnly<std::vector<Host::Handle<Tallowpine::UI::NotifiableScenelet>>> _notifiables;
};

}  // namespace Framework::Menus
