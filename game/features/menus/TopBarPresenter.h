#pragma once
// The bar along the top of every menu screen: title and back button, gold and gems, stamina and
// craft energy with their refill timers, the arena tickets with the time to the daily refill, and
// shortcuts into the shop's and the secret shop's tabs. Every open screen sets it.

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/events/Callback.h"
#include "host/events/MulticastEvent.h"
#include "game/core/Hook.h"

namespace Host {
class GameObject;
}
namespace Host::UI {
class Button;
class Image;
class TextLabel;
}  // namespace Host::UI
namespace Tallowpine::UI {
class LoadingTextMeshPro;
}
namespace Framework {
class EnergyController;
class PlayerData;
class ShopPresenter;
class SecretShopPresenter;
}  // namespace Framework

namespace Framework::Menus {

class TopBarView : public Tallowpine::UI::BaseView {
public:
    TopBarView() = default;
    TopBarView(const TopBarView&) = default;

    Host::Handle<Host::UI::Image> _blurBackgroundImage, _backgroundImage;
    Host::Handle<Host::UI::Button> _backButton, _settingButton, _addGoldButton, _addGemButton, _addEnergyButton, _addCraftingButton,
        _addTicketButton, saveGameButton;
    Host::Handle<Host::UI::TextLabel> _viewNameText, _goldValueText, _gemValueText, _energyValueText, _craftingEnergyText,
        _craftingTimerText, _energyTimerText, _ticketTimerText;
    Host::Handle<Host::GameObject> _craftingGo, _craftingTimerGo, _energyBar, _energyTimerGroup, _currencyBar, _ticketGameobject,
        _ticketTimerGroup;
    Host::Handle<Tallowpine::UI::LoadingTextMeshPro> _ticketText;
    float defaultBlurValue = 10.f;
    // The blurred background material's "_Radius", as last set.
    Host::RuntimeOnly<float> BlurRadius;
    Host::RuntimeOnly<int> TicketViewAmount;

    void Hide() override;
    void SetViewName(const std::string& text);
    void SetActiveBackControl(bool active);
    void SetActiveBackgroundImage(bool active);
    void SetEnableBlurBackground(bool enable, float blurValue);
    void SetGoldValue(const std::string& text);
    void SetGemValue(const std::string& text);
    void SetEnergyValue(float value, float maxValue);
    void SetCraftingEnergy(float value, float maxValue);
    void SetActiveEnergyTimerGroup(bool active);
    void SetEnergyTimerText(const char* text);
    void SetCraftingTimerGroup(bool active);
    void SetCraftingTimerText(const char* text);
    void SetActiveTicketTimerGroup(bool active);
    void SetTicketTimerText(const char* text);
    void SetActiveTicketLoadingText(bool active);
    void SetTicketTextAndFinishAnim(int amount);
    void SetActiveEnergyBar(bool active);
    void SetActiveCurrencyBar(bool active);
    void SetCraftingEnergyVisible(bool visible);
    void UpdateAnimationText(float deltaTime);
    bool IsTicketLoading() const;
    bool IsActiveBackControl() const;

    Host::ListenerToken SetBackButtonCallback(std::function<void()> callback);
    Host::ListenerToken SetSettingButtonCallback(std::function<void()> callback);
    Host::ListenerToken SetAddGoldButtonCallback(std::function<void()> callback);
    Host::ListenerToken SetAddGemButtonCallback(std::function<void()> callback);
    Host::ListenerToken SetAddEnergyButtonCallback(std::function<void()> callback);
    Host::ListenerToken SetAddTicketButtonCallback(std::function<void()> callback);
    Host::ListenerToken SetAddCraftingEnergyButtonCallback(std::function<void()> callback);
    Host::ListenerToken SetSaveGameCallback(std::function<void()> callback);

    static void DeclareFields(Host::TypeBuilder<TopBarView>& t);
};

// What the bar opens on the hub's floor: the gold package popup, the craft-energy dialog, the
// cloud save (or sign-in) dialog and the main page's black-market handler.
struct TopBarServices {
    Hook<void()> showGoldPackage{"showGoldPackage"};
    Hook<void()> buyCraftEnergy{"buyCraftEnergy"};
    Hook<void()> openSaveLoadGame{"openSaveLoadGame"};
    Hook<void()> showBlackMarket{"showBlackMarket"};
};

class TopBarPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    // Screens shown without the bar's data (tests of one screen) take this one.
    TopBarPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                    TopBarServices services = {});
    TopBarPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                    EnergyController& staminaEnergy, std::shared_ptr<Tallowpine::UI::BaseViewPresenter> settingsPresenter,
                    EnergyController& craftingEnergy, TopBarServices services);
    ~TopBarPresenter() override;

    // The title, in upper case (culture-invariant).
    void SetViewName(const std::string& text);
    void SetActiveBackControl(bool active, bool activeBackground, bool blurSeeThroughBackground);
    bool IsActiveBackControl() const;
    void GoBack();
    void SetActiveEnergyBar(bool active);
    void SetActiveCurrencyBar(bool active);
    void SetActiveCraftingEnergyBar(bool active);
    void SetActiveTicketCurrencyInBar(bool active);
    void SetTicketAmount(int amount);

    // The shortcuts.
    void ShowGoldPackage();
    void ShowGemShop();
    void OnBuyEnergy();
    void OnBuyTicket();
    void OnBuyCraftingEnergy();
    void ShowCostumeShop();
    void ShowBundleShop();
    void ShowSecretShop();
    void ShowWeaponShop();
    void ShowArmorShop();
    void ShowAccessoryShop();
    void ShowCostumeChestShop();
    void ShowRuneShop();
    void ShowBlackMarket();
    void OnOpenSettings();
    void OpenSaveLoadGame();

    // What screens last asked of the bar, kept while no view is registered too.
    bool BackControlShown = false, BackBackgroundShown = false, BackBlur = false;
    std::string ViewName;
    int GoldPackageShown = 0, GemShopShown = 0;

    // The timers' texts, worked out from these times (seconds): public for the screens' tests.
    static void FormatMinutesSeconds(long long seconds, char (&out)[16]);
    static void FormatHoursMinutesSeconds(long long seconds, char (&out)[16]);

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;
    void OnExecute() override;

private:
    void OpenViaShop(std::function<void(ShopPresenter&)> selectTab);
    void OpenViaSecretShop(std::function<void(SecretShopPresenter&)> selectTab);
    void OnGoldChanged(float amount);
    void OnGemChanged(float amount);
    void OnStaminaChanged(float value);
    void OnStaminaCapacityChanged(float capacity);
    void OnCraftChanged(float value);
    void OnCraftCapacityChanged(float capacity);
    void RunTimers();
    void Subscribe(bool on);

    PlayerData* _playerData = nullptr;
    EnergyController* _staminaEnergy = nullptr;
    std::shared_ptr<Tallowpine::UI::BaseViewPresenter> _settingsPresenter;
    EnergyController* _craftingEnergy = nullptr;
    TopBarServices _services;
    TopBarView* topBarView = nullptr;
    bool _subscribed = false;
    Host::EventSubscription _staminaSubscription, _craftSubscription;
    float _sinceTimers = 0.f;
};

}  // namespace Framework::Menus
