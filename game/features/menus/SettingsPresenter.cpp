#include "game/features/menus/SettingsPresenter.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "framework/localization/LocalizationKeyHelper.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/menus/PresenterWiring.h"
#include "host/app/Application.h"
#include "host/audio/Audio.h"
#include "host/console/DeveloperSwitch.h"
#include "host/core/TypeRegistry.h"
#include "host/input/Input.h"
#include "host/log/Log.h"
#include "host/platform/Toasts.h"
#include "host/prefs/Preferences.h"
#include "host/ui/Canvas.h"

namespace Framework {

namespace SettingsPresenterFile {

constexpr int kLevelOfExpCheat = 100;

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

using Menus::PresenterWiring::AddClick;

Host::UI::Button& MakeButton(Host::Transform& parent, const char* name) {
    auto& object = Host::GameObject::CreateWithRect(name, &parent);
    auto& button = object.AddComponent<Host::UI::Button>();
    Host::GameObject::CreateWithRect("Label", &object.transform()).AddComponent<Host::UI::Text>();
    return button;
}

Host::UI::Slider& MakeSlider(Host::Transform& parent, const char* name) {
    auto& slider = Host::GameObject::CreateWithRect(name, &parent).AddComponent<Host::UI::Slider>();
    slider.SetMinValue(0.f);
    slider.SetMaxValue(100.f);
    return slider;
}

}  // namespace SettingsPresenterFile

// ---- SettingsView

SettingsView& SettingsView::Create(Host::Transform& parent) {
    using namespace SettingsPresenterFile;
    auto& object = Host::GameObject::CreateWithRect("SettingsView", &parent);
    object.SetActive(false);
    object.AddComponent<Host::UI::Canvas>();
    auto& view = object.AddComponent<SettingsView>();
    Host::Transform& root = object.transform();
    view._musicSlider = &MakeSlider(root, "MusicSlider");
    view._sfxSlider = &MakeSlider(root, "SFXSlider");
    view._languageButton = &MakeButton(root, "Language");
    view._changeLogButton = &MakeButton(root, "ChangeLog");
    view._closeButton = &MakeButton(root, "Close");
    view._signoutButton = &MakeButton(root, "SignOut");
    view._hiddenButton = &MakeButton(root, "Hidden");
    auto& cheats = Host::GameObject::CreateWithRect("Cheats", &root);
    view._cheatGroup = &cheats;
    view._cheatCurrencyButton = &MakeButton(cheats.transform(), "Currency");
    view._cheatExpButton = &MakeButton(cheats.transform(), "Exp");
    view._cheatItemButton = &MakeButton(cheats.transform(), "Item");
    view._cheatMaterialButton = &MakeButton(cheats.transform(), "Material");
    auto& debug = Host::GameObject::CreateWithRect("Debug", &root);
    debug.SetActive(false);
    view._debugGroup = &debug;
    view._versionText = &Host::GameObject::CreateWithRect("Version", &root).AddComponent<Host::UI::Text>();
    view.accountIdText = &Host::GameObject::CreateWithRect("AccountId", &root).AddComponent<Host::UI::Text>();
    view.acceptGiftCodeBtn = &MakeButton(root, "AcceptGiftCode");
    view.giftCodeInputField = &Host::GameObject::CreateWithRect("GiftCode", &root).AddComponent<Host::UI::InputField>();
    return view;
}

void SettingsView::SetCloseButtonCallback(std::function<void()> action) {
    _closeCallback = action;
    SettingsPresenterFile::AddClick(_closeButton, std::move(action));
}
void SettingsView::SetChangeLogButtonCallback(std::function<void()> action) { SettingsPresenterFile::AddClick(_changeLogButton, std::move(action)); }
void SettingsView::SetLanguageButtonCallback(std::function<void()> action) { SettingsPresenterFile::AddClick(_languageButton, std::move(action)); }
void SettingsView::SetSignOutButtonCallback(std::function<void()> action) { SettingsPresenterFile::AddClick(_signoutButton, std::move(action)); }
void SettingsView::SetHiddenButtonCallback(std::function<void()> action) { SettingsPresenterFile::AddClick(_hiddenButton, std::move(action)); }
void SettingsView::SetCheatCurrencyButtonCallback(std::function<void()> action) {
    SettingsPresenterFile::AddClick(_cheatCurrencyButton, std::move(action));
}
void SettingsView::SetCheatExpButtonCallback(std::function<void()> action) { SettingsPresenterFile::AddClick(_cheatExpButton, std::move(action)); }
void SettingsView::SetCheatItemButtonCallback(std::function<void()> action) { SettingsPresenterFile::AddClick(_cheatItemButton, std::move(action)); }
void SettingsView::SetCheatMaterialButtonCallback(std::function<void()> action) {
    SettingsPresenterFile::AddClick(_cheatMaterialButton, std::move(action));
}
void SettingsView::SetAcceptGiftCodeButtonCallback(std::function<void()> action) {
    SettingsPresenterFile::AddClick(acceptGiftCodeBtn, std::move(action));
}
void SettingsView::SetMusicSliderCallback(std::function<void(float)> action) {
    if (auto* slider = _musicSlider.get(); slider && action) slider->onValueChanged.AddListener([run = std::move(action)](float v) { run(v); });
}
void SettingsView::SetSFXSliderCallback(std::function<void(float)> action) {
    if (auto* slider = _sfxSlider.get(); slider && action) slider->onValueChanged.AddListener([run = std::move(action)](float v) { run(v); });
}

void SettingsView::SetMusicSlider(float value) {
    if (auto* slider = _musicSlider.get()) slider->SetValue(value);
}
void SettingsView::SetSFXSlider(float value) {
    if (auto* slider = _sfxSlider.get()) slider->SetValue(value);
}

void SettingsView::SetLanguageButtonText(const std::string& text) {
    if (auto* button = _languageButton.get())
        if (auto* label = button->gameObject().GetComponentInChildren<Host::UI::TextLabel>(true)) label->SetText(text);
}

void SettingsView::SetAccountText(const std::string& text) {
    Host::UI::TextLabel* label = accountIdText.get();
    if (!label) return;
    const bool shown = !SettingsPresenterFile::IsBlank(text);
    label->SetEnabled(shown);
    if (shown) label->SetText(text);
}

void SettingsView::SetActiveCheat(bool active) {
    // Without the developer switch the cheat group never shows.
    if (auto* group = _cheatGroup.get()) group->SetActive(active && Host::DeveloperSwitch::IsOn());
}
void SettingsView::SetActiveDebugMode(bool active) {
    if (auto* group = _debugGroup.get()) group->SetActive(active);
}
void SettingsView::SetActiveLoadingPanel(bool active) {
    if (auto* panel = loadingPanel.get()) panel->SetActive(active);
}

void SettingsView::Initialize() {
    BaseView::Initialize();
    if (auto* label = _versionText.get()) label->SetText("Version " + Host::Application::version());
}

void SettingsView::Show() {
    BaseView::Show();
    SetAccountText(accountSource ? accountSource() : std::string());
}

void SettingsView::Update() {
    if (!IsShowing() || Host::Application::platform() != Host::RuntimePlatform::Android) return;
    if (Host::Input::GetKeyDown(Host::KeyCode::Escape) && _closeCallback) _closeCallback();
}

// ---- SettingsPresenter

SettingsPresenter::SettingsPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                     Save::SettingSave& settingSave, Save::PlayerInfo& playerInfo, LootFactory& lootFactory,
                                     LootHandler& lootHandler, RewardsEffectManager& rewardsEffectManager, SettingsServices services)
    : BaseViewPresenter(scenePresenter, transform),
      _settingSave(settingSave),
      _playerInfo(playerInfo),
      _lootFactory(lootFactory),
      _lootHandler(lootHandler),
      _rewardsEffectManager(rewardsEffectManager),
      _services(std::move(services)) {}

void SettingsPresenter::AddViews() {
    SettingsView* view = AddView<SettingsView>(true);
    settingsView = view;
    if (!view) return;
    // Clicks outlive nothing: a panel already dropped ignores them.
    const std::weak_ptr<SettingsPresenter> weak = std::static_pointer_cast<SettingsPresenter>(shared_from_this());
    const auto on = [weak](void (SettingsPresenter::*handler)()) { return Menus::PresenterWiring::Weakly(weak, handler); };
    view->SetCloseButtonCallback(on(&SettingsPresenter::OnClose));
    view->SetCheatCurrencyButtonCallback(on(&SettingsPresenter::OnCheatCurrency));
    view->SetCheatExpButtonCallback(on(&SettingsPresenter::OnCheatExp));
    view->SetCheatItemButtonCallback(on(&SettingsPresenter::OnCheatItem));
    view->SetCheatMaterialButtonCallback(on(&SettingsPresenter::OnCheatMaterial));
    view->SetSignOutButtonCallback(on(&SettingsPresenter::SignOut));
    view->SetMusicSliderCallback([weak](float value) {
        if (auto self = weak.lock()) self->OnMusicSliderChange(value);
    });
    view->SetSFXSliderCallback([weak](float value) {
        if (auto self = weak.lock()) self->OnSFXSliderChange(value);
    });
    view->SetLanguageButtonCallback([weak] {
        auto self = weak.lock();
        if (!self || !self->_services.showLanguageDialog) return;
        self->_services.showLanguageDialog([weak](const std::string& text) {
            if (auto again = weak.lock()) again->RefreshLanguageText(text);
        });
    });
    view->SetChangeLogButtonCallback(on(&SettingsPresenter::OnClickChangeLog));
    view->SetMusicSlider(_settingSave.MusicVolume * 100.f);
    view->SetSFXSlider(_settingSave.SFXVolume * 100.f);
    view->SetAcceptGiftCodeButtonCallback(on(&SettingsPresenter::OnClickGiftcode));
    SetupDevelopCallback();
    view->accountSource = _services.userId;
}

void SettingsPresenter::OnShow() {
    SettingsView* view = settingsView.get();
    if (!view) return;
    view->SetActiveCheat(false);
    view->SetLanguageButtonText(Tallowpine::Localization::LanguageUtils::ConvertToText(
        static_cast<Tallowpine::Localization::SystemLanguage>(_settingSave.CurrentLanguage)));
}

void SettingsPresenter::OnHide() {
    if (SettingsView* view = settingsView.get()) view->Hide();
}

void SettingsPresenter::OnClose() {
    if (SettingsView* view = settingsView.get()) view->Hide();
    Hide();
}

void SettingsPresenter::OnMusicSliderChange(float value) {
    const float volume = value / 100.f;
    Host::Audio::Current().SetBusVolume(Host::Audio::kMusicBus, volume);
    _settingSave.MusicVolume = volume;
}

void SettingsPresenter::OnSFXSliderChange(float value) {
    const float volume = value / 100.f;
    Host::Audio::Current().SetBusVolume(Host::Audio::kSfxBus, volume);
    _settingSave.SFXVolume = volume;
}

void SettingsPresenter::RefreshLanguageText(const std::string& text) {
    if (SettingsView* view = settingsView.get()) view->SetLanguageButtonText(text);
}

void SettingsPresenter::OnClickChangeLog() {
    if (_services.showPatchNotes) _services.showPatchNotes();
}

void SettingsPresenter::SignOut() {
    if (_services.signOut) _services.signOut();
}

void SettingsPresenter::OnClickGiftcode() {
    if (_services.giftcode) {
        _services.giftcode(*this);
        return;
    }
    Host::Log::Info("SettingsPresenter: gift codes are not available in this build");
}

void SettingsPresenter::OnCheatCurrency() {
    if (Host::DeveloperSwitch::IsOn() && _services.cheatCurrency) _services.cheatCurrency();
}

void SettingsPresenter::OnCheatExp() {
    if (!Host::DeveloperSwitch::IsOn() || !_services.setPlayerExpToLevel) return;
    const int level = _services.setPlayerExpToLevel(SettingsPresenterFile::kLevelOfExpCheat);
    if (_services.unlockAllMap) _services.unlockAllMap();
    Host::Platform::ShowToast("Lv: " + std::to_string(level));
}

void SettingsPresenter::OnCheatMaterial() {
    if (Host::DeveloperSwitch::IsOn() && _services.cheatMaterial) _services.cheatMaterial();
}

void SettingsPresenter::SetupDevelopCallback() {
    SettingsView* view = settingsView.get();
    if (!view) return;
    const std::weak_ptr<SettingsPresenter> weak = std::static_pointer_cast<SettingsPresenter>(shared_from_this());
    view->SetHiddenButtonCallback([weak] {
        if (auto self = weak.lock()) self->OnHiddenButtonTap();
    });
}

void SettingsPresenter::OnHiddenButtonTap() {
    ++hitHiddenButtonCount;
    if (hitHiddenButtonCount < kFirstDebugTap) return;
    const bool on = hitHiddenButtonCount % 2 == 1;
    Host::Preferences::SetString("ENABLE DEBUG MODE", on ? "TRUE" : "FALSE");
    Host::Preferences::Save();
    Host::Log::SetDebugChatter(on);
    Host::Platform::ShowToast(on ? "Enable Debug Mode. Log is enable. Game will run slower" : "Disable Debug Mode.");
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::SettingsView, Tallowpine::UI::BaseView)
    .Field("_musicSlider", &Framework::SettingsView::_musicSlider)
    .Field("_sfxSlider", &Framework::SettingsView::_sfxSlider)
    .Field("_languageButton", &Framework::SettingsView::_languageButton)
    .Field("_changeLogButton", &Framework::SettingsView::_changeLogButton)
    .Field("_closeButton", &Framework::SettingsView::_closeButton)
    .Field("_signoutButton", &Framework::SettingsView::_signoutButton)
    .Field("_hiddenButton", &Framework::SettingsView::_hiddenButton)
    .Field("_cheatCurrencyButton", &Framework::SettingsView::_cheatCurrencyButton)
    .Field("_cheatExpButton", &Framework::SettingsView::_cheatExpButton)
    .Field("_cheatItemButton", &Framework::SettingsView::_cheatItemButton)
    .Field("_cheatMaterialButton", &Framework::SettingsView::_cheatMaterialButton)
    .Field("_cheatGroup", &Framework::SettingsView::_cheatGroup)
    .Field("_debugGroup", &Framework::SettingsView::_debugGroup)
    .Field("loadingPanel", &Framework::SettingsView::loadingPanel)
    .Field("_versionText", &Framework::SettingsView::_versionText)
    .Field("accountIdText", &Framework::SettingsView::accountIdText)
    .Field("acceptGiftCodeBtn", &Framework::SettingsView::acceptGiftCodeBtn)
    .Field("giftCodeInputField", &Framework::SettingsView::giftCodeInputField)
    .Field("communityButton", &Framework::SettingsView::communityButton);
