/*
 * Drives the bar that shows gold, gems, two energies and tickets, with refill timers and buttons
 * that lead to shops, settings and saving. The presenter listens to the wallet and the energy
 * controllers while it is shown, and passes their changes to the view, which writes them to its
 * labels. Timer texts are refreshed from OnExecute at a fixed period instead of by events. Shop
 * shortcuts hide the active screens, load a shop and choose its tab once loading has finished.
 * Subscribing and unsubscribing must stay paired, because the listeners point at the presenter.
 */
#include "game/features/menus/TopBarPresenter.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/LoadingIcon.h"
#include "framework/ui/TransitionMap.h"
#include "framework/util/DateTimeExtension.h"
#include "framework/util/TextCase.h"
#include "game/core/HookWalk.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/chests/SecretShopPresenter.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/time/Time.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Menus {

namespace {

constexpr float kTopBarTimerPeriod = 0.1f;  // seconds between timer texts
// Five tickets still show the timer; six hide it.
constexpr int kTicketTimerLimit = 5;        // above this many tickets the refill time is hidden

// A handle with no object behind it is skipped, so a layout may leave out parts of the bar.
void SetBarObjectActive(const Host::Handle<Host::GameObject>& object, bool active) {
    if (auto* go = object.get()) go->SetActive(active);
}

// Returns an empty token when the button is missing or the callback is empty, so callers need no
// check of their own.
Host::ListenerToken AddBarClick(const Host::Handle<Host::UI::Button>& button,
                                std::function<void()> callback) {
    if (auto* b = button.get(); b && callback) return b->onClick.AddListener(std::move(callback));
    return {};
}

void SetBarLabel(const Host::Handle<Host::UI::TextLabel>& label, std::string_view text) {
    if (auto* l = label.get()) l->SetText(text);
}

// "12/25": the ceiling of the value, then the capacity in its plain number form.
void SetEnergyLabel(const Host::Handle<Host::UI::TextLabel>& label, float value, float maxValue) {
    char text[32];
    // The ceiling keeps a part of a point visible: 0.2 of 25 reads "1/25". %g drops trailing
    // zeros, so a capacity of 25.0 prints as 25 and 27.5 keeps its fraction.
    std::snprintf(text, sizeof text, "%lld/%g", static_cast<long long>(std::ceil(value)), maxValue);
    SetBarLabel(label, text);
}

// Rounds up to a whole number, so 0.2 shows as 1 and 12.0 as 12. A small positive amount never
// reads as 0.
std::string BarCeilingText(float amount) { return std::to_string(static_cast<long long>(std::ceil(amount))); }

// The cast cuts off fractions, so 59.9 seconds give 59. A time that has already passed gives 0,
// which keeps minus signs out of the timer text.
long long BarSecondsLeft(Tallowpine::Util::Ticks left) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    return seconds > 0 ? seconds : 0;
}

long long SecondsToNextUtcMidnight() {
    const auto now = Tallowpine::Util::DateTimeExtension::UtcNow();
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    constexpr long long kDay = 24 * 60 * 60;
    // The added day and second remainder keep the time of day between 0 and 86399 even for a
    // negative count. One hour past midnight gives 86400 - 3600 = 82800. Exactly at midnight the
    // result is a full 86400, not 0.
    return kDay - ((sinceEpoch % kDay) + kDay) % kDay;
}

// Every screen but the bar hidden, the bar shown, then the shop screen loaded, shown and on its tab.
template <class Shop>
void OpenShopScreen(TopBarPresenter& bar, void (MenuScenePresenter::*load)(MenuScenePresenter::LoadCompleted),
                    std::function<void(Shop&)> selectTab) {
    // A bar that lives in a scene other than the menu opens nothing.
    auto* scene = dynamic_cast<MenuScenePresenter*>(bar.ScenePresenter());
    if (!scene) return;
    for (const auto& presenter : scene->ActivePresenter()) presenter->Hide();
    // Must follow the loop, because the bar may be among the active presenters that were just
    // hidden.
    bar.Show();
    (scene->*load)([selectTab = std::move(selectTab)](Tallowpine::UI::BaseViewPresenter& presenter, bool) {
        // Runs when the load completes, and shows the shop before its tab is chosen.
        presenter.Show();
        // A presenter of another type is still shown but gets no tab call. An empty selectTab
        // leaves the tab choice to the shop.
        if (auto* shop = dynamic_cast<Shop*>(&presenter); shop && selectTab) selectTab(*shop);
    });
}

}  // namespace

// ---- view ----

void TopBarView::Hide() {
    // The blur image is switched off along with the view. The radius passed here has no effect,
    // since it is stored just when the blur is enabled.
    BaseView::Hide();
    SetEnableBlurBackground(false, defaultBlurValue);
}

void TopBarView::SetViewName(const std::string& text) { SetBarLabel(_viewNameText, text); }
void TopBarView::SetActiveBackControl(bool active) {
    if (auto* b = _backButton.get()) b->gameObject().SetActive(active);
}
void TopBarView::SetActiveBackgroundImage(bool active) {
    if (auto* image = _backgroundImage.get()) image->SetEnabled(active);
}
// Disabling keeps the last BlurRadius. Without the image neither the radius nor anything else
// changes.
void TopBarView::SetEnableBlurBackground(bool enable, float blurValue) {
    if (auto* image = _blurBackgroundImage.get()) {
        if (enable) BlurRadius = blurValue;
        image->SetEnabled(enable);
    }
}
void TopBarView::SetGoldValue(const std::string& text) { SetBarLabel(_goldValueText, text); }
void TopBarView::SetGemValue(const std::string& text) { SetBarLabel(_gemValueText, text); }
void TopBarView::SetEnergyValue(float value, float maxValue) { SetEnergyLabel(_energyValueText, value, maxValue); }
void TopBarView::SetCraftingEnergy(float value, float maxValue) { SetEnergyLabel(_craftingEnergyText, value, maxValue); }
void TopBarView::SetActiveEnergyTimerGroup(bool active) { SetBarObjectActive(_energyTimerGroup, active); }
void TopBarView::SetEnergyTimerText(const char* text) { SetBarLabel(_energyTimerText, text); }
void TopBarView::SetCraftingTimerGroup(bool active) { SetBarObjectActive(_craftingTimerGo, active); }
void TopBarView::SetCraftingTimerText(const char* text) { SetBarLabel(_craftingTimerText, text); }
void TopBarView::SetActiveTicketTimerGroup(bool active) { SetBarObjectActive(_ticketTimerGroup, active); }
void TopBarView::SetTicketTimerText(const char* text) { SetBarLabel(_ticketTimerText, text); }
void TopBarView::SetActiveTicketLoadingText(bool active) {
    if (auto* loading = _ticketText.get()) {
        if (active) loading->StartAnimation();
        else loading->StopAnimation();
    }
}
// The amount is stored before the label check because RunTimers reads TicketViewAmount even when
// there is no label. Stopping the animation also ends the loading state that hides the ticket
// timer.
void TopBarView::SetTicketTextAndFinishAnim(int amount) {
    TicketViewAmount = amount;
    if (auto* loading = _ticketText.get()) {
        loading->SetText(std::to_string(amount));
        loading->StopAnimation();
    }
}
void TopBarView::SetActiveEnergyBar(bool active) { SetBarObjectActive(_energyBar, active); }
void TopBarView::SetActiveCurrencyBar(bool active) { SetBarObjectActive(_currencyBar, active); }
void TopBarView::SetCraftingEnergyVisible(bool visible) { SetBarObjectActive(_craftingGo, visible); }
void TopBarView::UpdateAnimationText(float deltaTime) {
    if (auto* loading = _ticketText.get()) loading->UpdateAnimation(deltaTime);
}
// Without the label this is false, so a missing label does not hide the ticket timer.
bool TopBarView::IsTicketLoading() const {
    const auto* loading = _ticketText.get();
    return loading && loading->IsRunningAnimation();
}
// Reads the button's real state: it must exist, be enabled and have an active object. The
// presenter's BackControlShown holds the last request instead.
bool TopBarView::IsActiveBackControl() const {
    const auto* b = _backButton.get();
    return b && b->enabled() && b->gameObject().activeSelf();
}

// This setter and those below return the listener's token, so the caller decides how long the
// click stays connected. The presenter hands each one to KeepListener.
Host::ListenerToken TopBarView::SetBackButtonCallback(std::function<void()> callback) {
    return AddBarClick(_backButton, std::move(callback));
}
Host::ListenerToken TopBarView::SetSettingButtonCallback(std::function<void()> callback) {
    return AddBarClick(_settingButton, std::move(callback));
}
Host::ListenerToken TopBarView::SetAddGoldButtonCallback(std::function<void()> callback) {
    return AddBarClick(_addGoldButton, std::move(callback));
}
Host::ListenerToken TopBarView::SetAddGemButtonCallback(std::function<void()> callback) {
    return AddBarClick(_addGemButton, std::move(callback));
}
Host::ListenerToken TopBarView::SetAddEnergyButtonCallback(std::function<void()> callback) {
    return AddBarClick(_addEnergyButton, std::move(callback));
}
Host::ListenerToken TopBarView::SetAddTicketButtonCallback(std::function<void()> callback) {
    return AddBarClick(_addTicketButton, std::move(callback));
}
Host::ListenerToken TopBarView::SetAddCraftingEnergyButtonCallback(std::function<void()> callback) {
    return AddBarClick(_addCraftingButton, std::move(callback));
}
Host::ListenerToken TopBarView::SetSaveGameCallback(std::function<void()> callback) {
    return AddBarClick(saveGameButton, std::move(callback));
}

void TopBarView::DeclareFields(Host::TypeBuilder<TopBarView>& t) {
    using V = TopBarView;
    // The strings must stay in step with the members beside them. BlurRadius and TicketViewAmount
    // are left out; code sets them while the bar runs.
    t.Field("_blurBackgroundImage", &V::_blurBackgroundImage)
        .Field("_backgroundImage", &V::_backgroundImage)
        .Field("_backButton", &V::_backButton)
        .Field("_viewNameText", &V::_viewNameText)
        .Field("_settingButton", &V::_settingButton)
        .Field("_goldValueText", &V::_goldValueText)
        .Field("_addGoldButton", &V::_addGoldButton)
        .Field("_gemValueText", &V::_gemValueText)
        .Field("_addGemButton", &V::_addGemButton)
        .Field("_energyValueText", &V::_energyValueText)
        .Field("_addEnergyButton", &V::_addEnergyButton)
        .Field("_craftingGo", &V::_craftingGo)
        .Field("_craftingEnergyText", &V::_craftingEnergyText)
        .Field("_addCraftingButton", &V::_addCraftingButton)
        .Field("_craftingTimerGo", &V::_craftingTimerGo)
        .Field("_craftingTimerText", &V::_craftingTimerText)
        .Field("_energyBar", &V::_energyBar)
        .Field("_energyTimerGroup", &V::_energyTimerGroup)
        .Field("_energyTimerText", &V::_energyTimerText)
        .Field("_currencyBar", &V::_currencyBar)
        .Field("_ticketGameobject", &V::_ticketGameobject)
        .Field("_ticketTimerGroup", &V::_ticketTimerGroup)
        .Field("_ticketTimerText", &V::_ticketTimerText)
        .Field("_addTicketButton", &V::_addTicketButton)
        .Field("saveGameButton", &V::saveGameButton)
        .Field("_ticketText", &V::_ticketText)
        .Field("defaultBlurValue", &V::defaultBlurValue);
}

// ---- presenter ----

TopBarPresenter::TopBarPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                 Host::Transform& transform, TopBarServices services)
    : BaseViewPresenter(scenePresenter, transform), _services(std::move(services)) {}

// The controllers and player data are kept as plain pointers, so they must outlive the presenter:
// its destructor may still use them to unsubscribe. The shorter constructor does not set them, and
// Subscribe then does nothing.
TopBarPresenter::TopBarPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                 Host::Transform& transform, PlayerData& playerData,
                                 EnergyController& staminaEnergy,
                                 std::shared_ptr<Tallowpine::UI::BaseViewPresenter> settingsPresenter,
                                 EnergyController& craftingEnergy, TopBarServices services)
    : BaseViewPresenter(scenePresenter, transform),
      _playerData(&playerData),
      _staminaEnergy(&staminaEnergy),
      _settingsPresenter(std::move(settingsPresenter)),
      _craftingEnergy(&craftingEnergy),
      _services(std::move(services)) {
    // Checks the member and not the parameter, which has the same type but was moved from in the
    // initializer list.
    RequireHooks(_services, "TopBarServices");
}

// Removes listeners that would otherwise point at a destroyed object. After OnHide has already
// unsubscribed, this does nothing.
TopBarPresenter::~TopBarPresenter() { Subscribe(false); }

// The back button starts hidden; a screen turns it on through SetActiveBackControl. The click
// listeners belong to the view's buttons and do not depend on Subscribe.
void TopBarPresenter::AddViews() {
    topBarView = AddView<TopBarView>(true);
    if (!topBarView) return;
    topBarView->SetActiveBackControl(false);
    KeepListener(topBarView->SetBackButtonCallback([this] { GoBack(); }));
    KeepListener(topBarView->SetSettingButtonCallback([this] { OnOpenSettings(); }));
    KeepListener(topBarView->SetAddGoldButtonCallback([this] { ShowGoldPackage(); }));
    KeepListener(topBarView->SetAddGemButtonCallback([this] { ShowGemShop(); }));
    KeepListener(topBarView->SetAddEnergyButtonCallback([this] { OnBuyEnergy(); }));
    KeepListener(topBarView->SetAddTicketButtonCallback([this] { OnBuyTicket(); }));
    KeepListener(topBarView->SetAddCraftingEnergyButtonCallback([this] { OnBuyCraftingEnergy(); }));
    KeepListener(topBarView->SetSaveGameCallback([this] { OpenSaveLoadGame(); }));
}

void TopBarPresenter::Subscribe(bool on) {
    // Repeated calls with the same value stop here, so a second OnShow cannot register the
    // listeners twice. With a source missing, _subscribed stays as it was.
    if (on == _subscribed || !_playerData || !_staminaEnergy || !_craftingEnergy) return;
    _subscribed = on;
    auto& bag = _playerData->CurrencyBag;
    auto& gold = bag.GetCurrency(Data::CurrencyType::Gold);
    auto& gem = bag.GetCurrency(Data::CurrencyType::Gem);
    // The callbacks are bound anew on each call, and no token is kept for them. Removal therefore
    // depends on a fresh callback matching the registered one by its object and method, so both
    // branches must use the same four.
    const auto goldChanged = Host::Callback<float>::Bind<&TopBarPresenter::OnGoldChanged>(*this);
    const auto gemChanged = Host::Callback<float>::Bind<&TopBarPresenter::OnGemChanged>(*this);
    const auto staminaCapacity = Host::Callback<float>::Bind<&TopBarPresenter::OnStaminaCapacityChanged>(*this);
    const auto craftCapacity = Host::Callback<float>::Bind<&TopBarPresenter::OnCraftCapacityChanged>(*this);
    if (on) {
        gold.AddListener(goldChanged);
        gem.AddListener(gemChanged);
        // The value events are held as subscription members instead, as a lambda could not be
        // matched for removal. Just the first number is used; the capacity is read from the stat.
        _staminaSubscription = _staminaEnergy->OnValueChanged.Subscribe([this](int value, int) { OnStaminaChanged(static_cast<float>(value)); });
        _staminaEnergy->CapacityStat().AddListener(staminaCapacity);
        _craftSubscription = _craftingEnergy->OnValueChanged.Subscribe([this](int value, int) { OnCraftChanged(static_cast<float>(value)); });
        _craftingEnergy->CapacityStat().AddListener(craftCapacity);
    } else {
        gold.RemoveListenter(goldChanged);
        gem.RemoveListenter(gemChanged);
        _staminaSubscription.Unsubscribe();
        _staminaEnergy->CapacityStat().RemoveListener(staminaCapacity);
        _craftSubscription.Unsubscribe();
        _craftingEnergy->CapacityStat().RemoveListener(craftCapacity);
    }
}

void TopBarPresenter::OnShow() {
    // Changes made while the bar was hidden were not heard, so the labels are filled from the
    // current values before listening starts again.
    if (topBarView && _playerData && _staminaEnergy && _craftingEnergy) {
        auto& bag = _playerData->CurrencyBag;
        // Calls the event handlers directly, so the first text and later ones are formatted the
        // same way.
        OnGoldChanged(bag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat());
        OnGemChanged(bag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat());
        topBarView->SetEnergyValue(static_cast<float>(_staminaEnergy->CurrentEnergy()), _staminaEnergy->CapacityStat().Value());
        topBarView->SetCraftingEnergy(static_cast<float>(_craftingEnergy->CurrentEnergy()), _craftingEnergy->CapacityStat().Value());
    }
    Subscribe(true);
    _sinceTimers = 0.f;
    // Run at once, so the timers are not stale or empty until the first period has passed.
    RunTimers();
}

void TopBarPresenter::OnHide() {
    Subscribe(false);
    _sinceTimers = 0.f;
}

void TopBarPresenter::OnExecute() {
    if (!topBarView) return;
    const float dt = Host::Time::deltaTime();
    // The loading animation advances on every call, while the timer texts below wait for their
    // period.
    topBarView->UpdateAnimationText(dt);
    _sinceTimers += dt;
    // The small tolerance lets a sum that rounding left just under 0.1 count as a full period.
    // With steps of 0.016 seconds the timers run on the seventh call, at 0.112.
    if (_sinceTimers + 1e-6f < kTopBarTimerPeriod) return;
    // Starts from zero instead of carrying the extra time over. The texts are computed from the
    // clock and the controllers, so nothing drifts.
    _sinceTimers = 0.f;
    RunTimers();
}

void TopBarPresenter::RunTimers() {
    if (!topBarView) return;
    char text[16];
    // The view's setters come in as member pointers, so stamina and crafting share one rule: a
    // full store hides its timer group and skips the text. A null controller leaves its group
    // untouched.
    auto energyTimer = [&](EnergyController* energy, auto setGroup, auto setText) {
        if (!energy) return;
        const bool full = energy->FullCapacity();
        (topBarView->*setGroup)(!full);
        if (full) return;
        FormatMinutesSeconds(BarSecondsLeft(energy->RemainingTimeToNextRecharge()), text);
        (topBarView->*setText)(text);
    };
    energyTimer(_staminaEnergy, &TopBarView::SetActiveEnergyTimerGroup, &TopBarView::SetEnergyTimerText);
    energyTimer(_craftingEnergy, &TopBarView::SetCraftingTimerGroup, &TopBarView::SetCraftingTimerText);
    // The timer is hidden while the count is still loading, because TicketViewAmount may not be
    // the current number yet.
    const bool hideTickets = topBarView->TicketViewAmount > kTicketTimerLimit || topBarView->IsTicketLoading();
    topBarView->SetActiveTicketTimerGroup(!hideTickets);
    if (hideTickets) return;
    // Tickets count down to the next UTC midnight, not to local midnight, so the text is the same
    // in every time zone.
    FormatHoursMinutesSeconds(SecondsToNextUtcMidnight(), text);
    topBarView->SetTicketTimerText(text);
}

// Both parts are below 60 for a count that is not negative, so the text is five characters and
// fits the buffer. 125 seconds give "02:05".
void TopBarPresenter::FormatMinutesSeconds(long long seconds, char (&out)[16]) {
    std::snprintf(out, sizeof out, "%02lld:%02lld", (seconds / 60) % 60, seconds % 60);
}

// 82800 seconds give "23:00:00". The full day returned exactly at midnight wraps to "00:00:00",
// because 24 % 24 is 0.
void TopBarPresenter::FormatHoursMinutesSeconds(long long seconds, char (&out)[16]) {
    std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
}

void TopBarPresenter::OnGoldChanged(float amount) {
    if (topBarView) topBarView->SetGoldValue(BarCeilingText(amount));
}
void TopBarPresenter::OnGemChanged(float amount) {
    if (topBarView) topBarView->SetGemValue(BarCeilingText(amount));
}
// The value comes from the event and the capacity from the stat. The capacity handler does the
// reverse, so each uses the new number it was handed and looks up just the other half. Crafting
// works the same way.
void TopBarPresenter::OnStaminaChanged(float value) {
    if (topBarView && _staminaEnergy) topBarView->SetEnergyValue(value, _staminaEnergy->CapacityStat().Value());
}
void TopBarPresenter::OnStaminaCapacityChanged(float capacity) {
    if (topBarView && _staminaEnergy) topBarView->SetEnergyValue(static_cast<float>(_staminaEnergy->CurrentEnergy()), capacity);
}
void TopBarPresenter::OnCraftChanged(float value) {
    if (topBarView && _craftingEnergy) topBarView->SetCraftingEnergy(value, _craftingEnergy->CapacityStat().Value());
}
void TopBarPresenter::OnCraftCapacityChanged(float capacity) {
    if (topBarView && _craftingEnergy) topBarView->SetCraftingEnergy(static_cast<float>(_craftingEnergy->CurrentEnergy()), capacity);
}

// Callers can pass normal localized text; the capitals are made here. ViewName is set even without
// a view, so the name can still be read back.
void TopBarPresenter::SetViewName(const std::string& text) {
    ViewName = Tallowpine::Util::TextCase::ToUpper(text);
    if (topBarView) topBarView->SetViewName(ViewName);
}

void TopBarPresenter::SetActiveBackControl(bool active, bool activeBackground, bool blurSeeThroughBackground) {
    // The request is recorded before the view check, so it can be read even when there is no view.
    BackControlShown = active;
    BackBackgroundShown = activeBackground;
    BackBlur = blurSeeThroughBackground;
    if (!topBarView) return;
    topBarView->SetActiveBackControl(active);
    // The background needs both flags, so hiding the back control hides it too. The blur follows
    // its own flag alone. The storage screen's call with true, true, false gives a button and a
    // background without blur.
    topBarView->SetActiveBackgroundImage(active && activeBackground);
    topBarView->SetEnableBlurBackground(blurSeeThroughBackground, topBarView->defaultBlurValue);
}

bool TopBarPresenter::IsActiveBackControl() const { return topBarView && topBarView->IsActiveBackControl(); }
void TopBarPresenter::GoBack() { Tallowpine::UI::TransitionMap::ForceGoBackPresenter(); }
void TopBarPresenter::SetActiveEnergyBar(bool active) {
    if (topBarView) topBarView->SetActiveEnergyBar(active);
}
void TopBarPresenter::SetActiveCurrencyBar(bool active) {
    if (topBarView) topBarView->SetActiveCurrencyBar(active);
}
void TopBarPresenter::SetActiveCraftingEnergyBar(bool active) {
    if (topBarView) topBarView->SetCraftingEnergyVisible(active);
}
void TopBarPresenter::SetActiveTicketCurrencyInBar(bool active) {
    if (!topBarView) return;
    SetBarObjectActive(topBarView->_ticketGameobject, active);
    // The loading animation starts whichever way the group is switched, and runs until
    // SetTicketAmount delivers a number. Until then RunTimers keeps the ticket timer hidden.
    topBarView->SetActiveTicketLoadingText(true);
}
void TopBarPresenter::SetTicketAmount(int amount) {
    if (topBarView) topBarView->SetTicketTextAndFinishAnim(amount);
}

// ---- shortcuts ----

void TopBarPresenter::OpenViaShop(std::function<void(ShopPresenter&)> selectTab) {
    // The member pointer picks which loader runs, so both shops share one opening sequence. The
    // given tab choice runs later, when loading completes.
    OpenShopScreen(*this, &MenuScenePresenter::LoadShopView, std::move(selectTab));
}

void TopBarPresenter::OpenViaSecretShop(std::function<void(SecretShopPresenter&)> selectTab) {
    OpenShopScreen(*this, &MenuScenePresenter::LoadSecretShopView, std::move(selectTab));
}

void TopBarPresenter::ShowGoldPackage() {
    // Counts the request before the service is called, so the number does not tell whether a
    // package was shown.
    ++GoldPackageShown;
    _services.showGoldPackage();
}
void TopBarPresenter::ShowGemShop() {
    // Goes up even if the scene is not the menu and no shop opens.
    ++GemShopShown;
    OpenViaShop([](ShopPresenter& shop) { shop.SelectGemShop(); });
}
void TopBarPresenter::OnBuyEnergy() {
    OpenViaShop([](ShopPresenter& shop) { shop.SelectStaminaShop(); });
}
void TopBarPresenter::OnBuyTicket() {
    OpenViaShop([](ShopPresenter& shop) { shop.SelectOtherMiscShop(); });
}
// Handled by a service hook, so unlike the stamina and ticket buttons it does not hide the active
// screens or load a shop here.
void TopBarPresenter::OnBuyCraftingEnergy() {
    _services.buyCraftEnergy();
}
void TopBarPresenter::ShowCostumeShop() {
    OpenViaShop([](ShopPresenter& shop) { shop.SelectCostumeShop(); });
}
void TopBarPresenter::ShowBundleShop() {
    OpenViaShop([](ShopPresenter& shop) { shop.SelectBundleShop(); });
}
// Passes no tab choice, so the secret shop opens on whatever tab it shows by itself. The shortcuts
// below name theirs.
void TopBarPresenter::ShowSecretShop() { OpenViaSecretShop(nullptr); }
void TopBarPresenter::ShowWeaponShop() {
    OpenViaSecretShop([](SecretShopPresenter& shop) { shop.SelectWeaponChestShop(); });
}
void TopBarPresenter::ShowArmorShop() {
    OpenViaSecretShop([](SecretShopPresenter& shop) { shop.SelectArmorChestShop(); });
}
void TopBarPresenter::ShowAccessoryShop() {
    OpenViaSecretShop([](SecretShopPresenter& shop) { shop.SelectAccessoryChestShop(); });
}
void TopBarPresenter::ShowCostumeChestShop() {
    OpenViaSecretShop([](SecretShopPresenter& shop) { shop.SelectCostumeChestShop(); });
}
void TopBarPresenter::ShowRuneShop() {
    OpenViaSecretShop([](SecretShopPresenter& shop) { shop.SelectRuneShop(); });
}
void TopBarPresenter::ShowBlackMarket() {
    _services.showBlackMarket();
}
// The settings open over the current screen; nothing is hidden first. The presenter is optional,
// and without it the click does nothing.
void TopBarPresenter::OnOpenSettings() {
    if (_settingsPresenter) _settingsPresenter->Show();
}
void TopBarPresenter::OpenSaveLoadGame() {
    _services.openSaveLoadGame();
}

}  // namespace Framework::Menus

// Stands outside the namespace, so both type names are written in full.
HOST_REGISTER_TYPE(Framework::Menus::TopBarView, Tallowpine::UI::BaseView);
