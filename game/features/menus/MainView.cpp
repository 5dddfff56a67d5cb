/*
 * Drives the main page's widgets for its presenter. Texts, the experience bar, panel visibility
 * and click listeners all go through handles that are checked before use, so a layout without some
 * widget loses that feature and the rest keeps working. DeclareFields ties the handles to their
 * names, Initialize gathers the red-dot badges, and ValidateNotifiableButtons walks that list on
 * later calls.
 */
#include "game/features/menus/MainView.h"

#include <string>

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Selectable.h"

namespace Framework::Menus {

void MainView::Initialize() {
    BaseView::Initialize();
    // Cleared first so that a second Initialize rebuilds the list instead of holding each badge
    // twice.
    _notifiables.clear();
    // A button hidden now may be shown later through SetButtonActive, which does not rebuild this
    // list, so its badge has to be collected here.
    for (auto* badge : gameObject().GetComponentsInChildren<Tallowpine::UI::NotifiableScenelet>(true))
        _notifiables.emplace_back(badge);
}

// Does nothing until Initialize has filled the list. The scene manager is handed to each badge as
// given, without a null check here.
void MainView::ValidateNotifiableButtons(Tallowpine::SceneManagement::BaseSceneManager* sceneManager) {
    for (const auto& badge : _notifiables)
        if (auto* notifiable = badge.get()) notifiable->Validate(sceneManager);
}

// The group is the adventure button's own object, not a separate parent. Like the two getters
// below it yields null when the layout has no such button, so callers must check.
Host::GameObject* MainView::AdventureButtonGroup() const { return _adventureButton ? &_adventureButton->gameObject() : nullptr; }
Host::GameObject* MainView::TowerButton() const { return _towerButton ? &_towerButton->gameObject() : nullptr; }
Host::GameObject* MainView::PvpButton() const { return _pvpButton ? &_pvpButton->gameObject() : nullptr; }

void MainView::SetPlayerName(const std::string& text) {
    if (auto* label = _playerNameText.get()) label->SetText(text);
}

void MainView::SetPlayerLevel(int level) {
    if (auto* label = _playerLevelText.get()) label->SetText("Lv " + std::to_string(level));
}

void MainView::SetExpBarPercentage(float value) {
    // The value reaches the bar unchanged, with no division by 100 and no clamping here, so the
    // caller supplies it in the bar's own fill unit.
    if (auto* bar = _expBar.get()) bar->SetFillAmount(value);
}

void MainView::SetVIPButtonText(const std::string& text) {
    if (auto* label = _vipText.get()) label->SetText(text);
}

void MainView::SetHotButtonActive(bool active) { SetButtonActive(_hotBtn, active); }

void MainView::SetActiveShopCanvas(bool active) {
    if (auto* panel = _shopPanel.get()) panel->SetActive(active);
}

void MainView::SetActiveMissionPanelCanvas(bool active) {
    if (auto* panel = _missionPanel.get()) panel->SetActive(active);
}

// A layout without the panel reads as closed.
bool MainView::IsShopPanelActive() const { return _shopPanel && _shopPanel->activeSelf(); }

void MainView::SetButtonActive(const MenuButtonHandle& button, bool active) {
    // Switches the button's whole object rather than only its ability to be clicked.
    if (auto* b = button.get()) b->gameObject().SetActive(active);
}

bool MainView::IsButtonActive(const MenuButtonHandle& button) { return button && button->gameObject().activeSelf(); }

// An empty callback, a missing button or a menu button without its inner `_button` all give a
// default token, so callers can wire every button without asking which exist. The callback is
// added: nothing here removes an earlier one, even though the public wrappers are named Set.
Host::ListenerToken MainView::AddClick(const MenuButtonHandle& button, Click callback) {
    if (!callback) return {};
    if (auto* b = button.get(); b && b->_button) return b->_button->onClick.AddListener(std::move(callback));
    return {};
}

void MainView::DeclareFields(Host::TypeBuilder<MainView>& builder) {
    using V = MainView;
    // The strings repeat the member names exactly, odd spellings such as `_invetoryButton` and
    // `chrismasButton` included. A new handle needs its own entry here. `_notifiables` is left out
    // because Initialize fills it.
    builder.Field("_playerNameText", &V::_playerNameText)
        .Field("_playerLevelText", &V::_playerLevelText)
        .Field("_expBar", &V::_expBar)
        .Field("_vipText", &V::_vipText)
        .Field("_adventureButton", &V::_adventureButton)
        .Field("_towerButton", &V::_towerButton)
        .Field("_pvpButton", &V::_pvpButton)
        .Field("_invetoryButton", &V::_invetoryButton)
        .Field("_weaponMasteryButton", &V::_weaponMasteryButton)
        .Field("_chargeMasteryButton", &V::_chargeMasteryButton)
        .Field("_storageButton", &V::_storageButton)
        .Field("_dailyQuestButton", &V::_dailyQuestButton)
        .Field("_shopButton", &V::_shopButton)
        .Field("_chestShopButton", &V::_chestShopButton)
        .Field("_dailyRewardButton", &V::_dailyRewardButton)
        .Field("adMenuButton", &V::adMenuButton)
        .Field("_achievementButton", &V::_achievementButton)
        .Field("_blackMarket", &V::_blackMarket)
        .Field("_petButton", &V::_petButton)
        .Field("craftingButton", &V::craftingButton)
        .Field("characterSelectionButton", &V::characterSelectionButton)
        .Field("raidButton", &V::raidButton)
        .Field("chrismasButton", &V::chrismasButton)
        .Field("_missionButton", &V::_missionButton)
        .Field("_hotBtn", &V::_hotBtn)
        .Field("_vipButton", &V::_vipButton)
        .Field("_missionPanel", &V::_missionPanel)
        .Field("_shopPanel", &V::_shopPanel);
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::MainView, Tallowpine::UI::BaseView);
