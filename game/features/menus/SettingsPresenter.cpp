/*
 * Builds the settings panel, connects its widgets to the presenter and carries a gift code from
 * the input field to the granted rewards. The view only holds widgets and forwards events; the
 * presenter registers weakly bound handlers on it in AddViews and reaches the rest of the game
 * through its service hooks. Volume changes go straight to the audio buses and the settings
 * record. A gift code runs as two coroutines sharing one exchange record: one sends the request,
 * the other polls for the result and stops after a time limit. Whichever of them ends up with a
 * grant checks each reward against the game's own rows, gives it and saves.
 */
#include "game/features/menus/SettingsPresenter.h"

#include "game/core/HookWalk.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/util/EnumNames.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/arena/ArenaTransport.h"
#include "game/features/items/Loot.h"
#include "game/features/items/LootKinds.h"
#include "game/features/menus/CommunityPresenter.h"
#include "game/features/menus/PresenterWiring.h"
#include "game/features/services/GiftcodeReply.h"
#include "game/features/shop/IAdsManager.h"
#include "host/app/Application.h"
#include "host/audio/Audio.h"
#include "host/console/DeveloperSwitch.h"
#include "host/core/Engine.h"
#include "host/core/TypeRegistry.h"
#include "host/http/HttpClient.h"
#include "host/input/Input.h"
#include "host/log/Log.h"
#include "host/platform/Toasts.h"
#include "host/prefs/Preferences.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"

namespace Framework {

namespace SettingsPresenterFile {

// Target level handed to the experience hook by OnCheatExp; the toast shows the level the hook
// returns, not this number.
constexpr int kLevelOfExpCheat = 100;

// An empty string counts as blank, because all_of is true over an empty range. The lambda takes
// unsigned char since isspace is undefined for negative char values, which the bytes of UTF-8 text
// can be.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

using Menus::PresenterWiring::AddClick;

// The child "Label" is what SetLanguageButtonText later finds by searching the button's children,
// so a button built without it would silently keep no caption.
Host::UI::Button& MakeButton(Host::Transform& parent, const char* name) {
    auto& object = Host::GameObject::CreateWithRect(name, &parent);
    auto& button = object.AddComponent<Host::UI::Button>();
    Host::GameObject::CreateWithRect("Label", &object.transform()).AddComponent<Host::UI::Text>();
    return button;
}

// The range is 0 to 100 while the saved volumes are fractions. AddViews multiplies by 100 and the
// change handlers divide by 100, so a new range here means changing both.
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
    // Switched off before the first component is added, and nothing in this function switches it
    // on again: the caller gets a hidden view.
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
    // The four cheat buttons hang under this one object, so SetActiveCheat shows or hides them
    // together.
    auto& cheats = Host::GameObject::CreateWithRect("Cheats", &root);
    view._cheatGroup = &cheats;
    view._cheatCurrencyButton = &MakeButton(cheats.transform(), "Currency");
    view._cheatExpButton = &MakeButton(cheats.transform(), "Exp");
    view._cheatItemButton = &MakeButton(cheats.transform(), "Item");
    view._cheatMaterialButton = &MakeButton(cheats.transform(), "Material");
    // Starts switched off and is shown only through SetActiveDebugMode. No loading panel or
    // community button is built in this function, so those two handles stay empty and
    // SetActiveLoadingPanel does nothing on such a view.
    auto& debug = Host::GameObject::CreateWithRect("Debug", &root);
    debug.SetActive(false);
    view._debugGroup = &debug;
    view._versionText = &Host::GameObject::CreateWithRect("Version", &root).AddComponent<Host::UI::Text>();
    view.accountIdText = &Host::GameObject::CreateWithRect("AccountId", &root).AddComponent<Host::UI::Text>();
    view.acceptGiftCodeBtn = &MakeButton(root, "AcceptGiftCode");
    view.giftCodeInputField = &Host::GameObject::CreateWithRect("GiftCode", &root).AddComponent<Host::UI::InputField>();
    return view;
}

Host::ListenerToken SettingsView::SetCloseButtonCallback(std::function<void()> action) {
    // Copied before the move below, which would leave nothing to store. Update runs this copy for
    // the Escape key, so closing by key works even when the close button is absent.
    _closeCallback = action;
    return SettingsPresenterFile::AddClick(_closeButton, std::move(action));
}
Host::ListenerToken SettingsView::SetChangeLogButtonCallback(std::function<void()> action) {
    return SettingsPresenterFile::AddClick(_changeLogButton, std::move(action));
}
Host::ListenerToken SettingsView::SetLanguageButtonCallback(std::function<void()> action) {
    return SettingsPresenterFile::AddClick(_languageButton, std::move(action));
}
Host::ListenerToken SettingsView::SetSignOutButtonCallback(std::function<void()> action) {
    return SettingsPresenterFile::AddClick(_signoutButton, std::move(action));
}
Host::ListenerToken SettingsView::SetHiddenButtonCallback(std::function<void()> action) {
    return SettingsPresenterFile::AddClick(_hiddenButton, std::move(action));
}
Host::ListenerToken SettingsView::SetCheatCurrencyButtonCallback(std::function<void()> action) {
    return SettingsPresenterFile::AddClick(_cheatCurrencyButton, std::move(action));
}
Host::ListenerToken SettingsView::SetCheatExpButtonCallback(std::function<void()> action) {
    return SettingsPresenterFile::AddClick(_cheatExpButton, std::move(action));
}
Host::ListenerToken SettingsView::SetCheatItemButtonCallback(std::function<void()> action) {
    return SettingsPresenterFile::AddClick(_cheatItemButton, std::move(action));
}
Host::ListenerToken SettingsView::SetCheatMaterialButtonCallback(std::function<void()> action) {
    return SettingsPresenterFile::AddClick(_cheatMaterialButton, std::move(action));
}
Host::ListenerToken SettingsView::SetAcceptGiftCodeButtonCallback(std::function<void()> action) {
    return SettingsPresenterFile::AddClick(acceptGiftCodeBtn, std::move(action));
}
// Unlike the button setters, this one keeps the listener in the view itself and returns no token.
// A missing slider or an empty action registers nothing.
void SettingsView::SetMusicSliderCallback(std::function<void(float)> action) {
    if (auto* slider = _musicSlider.get(); slider && action)
        KeepListener(slider->onValueChanged.AddListener([run = std::move(action)](float v) { run(v); }));
}
void SettingsView::SetSFXSliderCallback(std::function<void(float)> action) {
    if (auto* slider = _sfxSlider.get(); slider && action)
        KeepListener(slider->onValueChanged.AddListener([run = std::move(action)](float v) { run(v); }));
}

void SettingsView::SetMusicSlider(float value) {
    if (auto* slider = _musicSlider.get()) slider->SetValue(value);
}
void SettingsView::SetSFXSlider(float value) {
    if (auto* slider = _sfxSlider.get()) slider->SetValue(value);
}

// The caption is looked up on each call, not held in a handle; a button with no text below it is
// left alone.
void SettingsView::SetLanguageButtonText(const std::string& text) {
    if (auto* button = _languageButton.get())
        if (auto* label = button->gameObject().GetComponentInChildren<Host::UI::TextLabel>(true)) label->SetText(text);
}

// A blank text only disables the label: its old text stays inside, unseen, until the next text
// that is not blank replaces it.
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

// The id is read again at each show, so an account change between two shows is picked up. With no
// source set the text is empty and the account line goes off.
void SettingsView::Show() {
    BaseView::Show();
    SetAccountText(accountSource ? accountSource() : std::string());
}

// Escape closes the panel on Android only, and only while the view is showing. It runs the same
// action as the close button.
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
      _services(std::move(services)) {
    // Passes the member and not the parameter, which has been moved from by this point.
    RequireHooks(_services, "SettingsServices");
}

// Needs a presenter already owned by a shared_ptr, because shared_from_this throws otherwise; it
// therefore cannot run from the constructor. settingsView is set first, since SetupDevelopCallback
// reads it further down.
void SettingsPresenter::AddViews() {
    SettingsView* view = AddView<SettingsView>(true);
    settingsView = view;
    if (!view) return;
    // Clicks outlive nothing: a panel already dropped ignores them.
    const std::weak_ptr<SettingsPresenter> weak = std::static_pointer_cast<SettingsPresenter>(shared_from_this());
    // Turns a member function into a callback that locks the weak pointer for the length of the
    // call, so the presenter cannot be destroyed halfway through its own handler. Capturing a
    // shared_ptr instead would let a registered listener keep the presenter alive.
    const auto on = [weak](void (SettingsPresenter::*handler)()) { return Menus::PresenterWiring::Weakly(weak, handler); };
    KeepListener(view->SetCloseButtonCallback(on(&SettingsPresenter::OnClose)));
    KeepListener(view->SetCheatCurrencyButtonCallback(on(&SettingsPresenter::OnCheatCurrency)));
    KeepListener(view->SetCheatExpButtonCallback(on(&SettingsPresenter::OnCheatExp)));
    KeepListener(view->SetCheatItemButtonCallback(on(&SettingsPresenter::OnCheatItem)));
    KeepListener(view->SetCheatMaterialButtonCallback(on(&SettingsPresenter::OnCheatMaterial)));
    KeepListener(view->SetSignOutButtonCallback(on(&SettingsPresenter::SignOut)));
    view->SetMusicSliderCallback([weak](float value) {
        if (auto self = weak.lock()) self->OnMusicSliderChange(value);
    });
    view->SetSFXSliderCallback([weak](float value) {
        if (auto self = weak.lock()) self->OnSFXSliderChange(value);
    });
    // Two separate locks are needed: one when the button is clicked and one when the dialog
    // answers, because the panel may be gone by the time a language is chosen.
    KeepListener(view->SetLanguageButtonCallback([weak] {
        auto self = weak.lock();
        if (!self || !self->_services.showLanguageDialog) return;
        self->_services.showLanguageDialog([weak](const std::string& text) {
            if (auto again = weak.lock()) again->RefreshLanguageText(text);
        });
    }));
    KeepListener(view->SetChangeLogButtonCallback(on(&SettingsPresenter::OnClickChangeLog)));
    // Saved volumes are fractions: 0.35 puts the slider at 35, and OnMusicSliderChange turns 35
    // back into 0.35.
    view->SetMusicSlider(_settingSave.MusicVolume * 100.f);
    view->SetSFXSlider(_settingSave.SFXVolume * 100.f);
    KeepListener(view->SetAcceptGiftCodeButtonCallback(on(&SettingsPresenter::OnClickGiftcode)));
    SetupDevelopCallback();
    // Gives the view the id hook itself and not its present value, so Show asks for the id each
    // time.
    view->accountSource = _services.userId;
}

// The cheat group goes off at each show, whatever its state before, so code that wants it visible
// must call SetActiveCheat(true) after this. The language caption comes from the save, which
// replaces any text RefreshLanguageText had put there.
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

// Reached from the close button and, on Android, from Escape through the view's stored copy of the
// same callback.
void SettingsPresenter::OnClose() {
    if (SettingsView* view = settingsView.get()) view->Hide();
    Hide();
}

// Takes the slider's 0 to 100 and works in fractions: 35 becomes 0.35. The bus changes at once and
// the settings record is updated in memory; no save is requested here.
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

// Only the caption changes here; the saved language is not written.
void SettingsPresenter::RefreshLanguageText(const std::string& text) {
    if (SettingsView* view = settingsView.get()) view->SetLanguageButtonText(text);
}

void SettingsPresenter::OnClickChangeLog() {
    _services.showPatchNotes();
}

void SettingsPresenter::SignOut() {
    _services.signOut();
}

// The order of the checks decides what the player sees. The test words come first, so they work
// without an account, and they do not end the method: the text still goes on as a code. A
// signed-out player gets the sign-in offer even with an empty field. A missing view or input field
// counts as an empty code.
void SettingsPresenter::OnClickGiftcode() {
    SettingsView* view = settingsView.get();
    const Host::UI::InputField* field = view ? view->giftCodeInputField.get() : nullptr;
    const std::string code = field ? field->text() : std::string();
    CheckGiftCodeHack(code);
    if (_services.userId().empty()) {
        _services.offerSignIn();
        return;
    }
    if (code.empty()) {
        ShowNotice("Noti_Giftcode_Invalid");
        return;
    }
    _SendGiftCodeToServer(code).Forget();  // holds itself weakly: a late reply is still read
}

// The words must match exactly, including case. The developer switch is asked through the service
// hook here, while the cheat handlers ask Host::DeveloperSwitch directly.
void SettingsPresenter::CheckGiftCodeHack(const std::string& text) {
    if (text != "ad" && text != "ads" && text != "rewards") return;
    if (!_services.developerSwitch()) return;
    IAdsManager* ads = _services.ads();
    if (!ads) return;
    if (text == "rewards") {
        ads->ShowRewardedAd("test");
        return;
    }
    ads->RequestInterstitialAd();
    ads->ShowInterstitialAd("test");
}

// Takes a localization key, not finished text.
void SettingsPresenter::ShowNotice(const std::string& key) {
    _services.notice(GetLocalizedString(key));
}

void SettingsPresenter::SetLoadingPanel(bool shown) {
    if (_services.setLoadingPanel) _services.setLoadingPanel(shown);
    else if (SettingsView* view = settingsView.get()) view->SetActiveLoadingPanel(shown);
}

namespace SettingsPresenterFile {

// The largest amount of each kind of reward (a loot type, and a currency by its currency) that
// the game's own gift-code rows give.
class GiftcodeBounds {
public:
    // Builds loots with the same factory that later builds the server's rewards, so both amounts
    // are measured alike. Rows the factory makes nothing from are skipped.
    GiftcodeBounds(LootFactory& factory, const std::vector<LootParams>& rows) {
        for (const LootParams& params : rows)
            if (LootPtr loot = factory.CreateLoot(params)) {
                // A kind seen for the first time starts at 0. Rows giving 50 and then 200 of one
                // currency leave 200 as its limit.
                int& most = most_[Kind(*loot)];
                most = std::max(most, loot->Amount());
            }
    }
    // With a limit of 200, amounts from 1 to 200 pass; 0, negative amounts and 201 do not. A kind
    // that no row holds is refused whatever its amount.
    bool Allows(const ILoot& loot) const {
        const auto it = most_.find(Kind(loot));
        return it != most_.end() && loot.Amount() > 0 && loot.Amount() <= it->second;
    }

private:
    // Currencies are told apart by their currency type. Other loots get -1 as the second part, so
    // all loots of one such type share a single limit.
    static std::pair<int, int> Kind(const ILoot& loot) {
        const auto* currency = dynamic_cast<const CurrencyLoot*>(&loot);
        return {static_cast<int>(loot.LootType()), currency ? static_cast<int>(currency->currencyType) : -1};
    }
    std::map<std::pair<int, int>, int> most_;
};

// One request's state, shared by the waiting panel and the transfer, which outlives the wait.
struct GiftcodeExchange {
    // Set last by the transfer, after the other results are in place, because the waiting loop
    // acts as soon as it sees this flag.
    bool done = false;
    // Nothing was sent: the credential was missing or the request was rejected. The response then
    // holds no reply and must not be read.
    bool noCredential = false;
    bool abandoned = false;  // the panel gave up waiting and told the player
    Host::HttpResponse response;
};

// A grant the server has made counts even when it comes after the panel stopped waiting: the code
// is used up on the server either way.
Host::Task<void> RunGiftcodeExchange(std::shared_ptr<Arena::IArenaServerAccess> access, std::string code, std::string userId,
                                     std::shared_ptr<GiftcodeExchange> exchange, std::weak_ptr<SettingsPresenter> presenter) {
    // The coroutine's parameters are taken by value because it can run on after its caller has
    // finished; references would dangle. Missing or empty headers end it before a request is
    // built.
    std::optional<Host::HttpFields> headers = co_await access->CredentialHeaders();
    if (!headers || headers->empty()) {
        exchange->noCredential = true;
        exchange->done = true;
        co_return;
    }
    Host::HttpRequest request;
    request.method = Host::HttpMethod::Post;
    request.url = access->ServerFolderUrl() + std::string(SettingsPresenter::kGiftcodeScript);
    request.form = {{"CheckGiftCode", "0"}, {"Code", std::move(code)}, {"UserID", std::move(userId)}};
    request.headers = std::move(*headers);
    // Longer than the panel's own wait (60 s against 10 s by default), which is what leaves room
    // for a late reply.
    request.timeoutSeconds = SettingsPresenter::GiftcodeSettings().transferTimeoutSeconds;
    // A redirect is taken as the reply and not followed, so the credential headers go only to the
    // address built above.
    request.followRedirects = false;
    try {
        // Checked before sending so that a rejected request ends as a missing credential and the
        // player is offered sign-in. Without setting done in the handler, the panel would wait out
        // its whole time limit.
        Host::IHttpClient::Validate(request);
    } catch (const std::invalid_argument&) {
        Host::Log::Error("Giftcode: the credential cannot be sent; nothing sent");
        exchange->noCredential = true;
        exchange->done = true;
        co_return;
    }
    // Held in a local so the client stays alive while the coroutine is suspended in Send.
    const std::shared_ptr<Host::IHttpClient> client = Host::Http::Client();
    exchange->response = co_await client->Send(std::move(request));
    exchange->done = true;
    // While the panel still waits, it reads the response itself, and handling it here too would
    // grant the rewards twice. These flags are plain bools without a lock, so both coroutines must
    // resume on the same thread.
    if (!exchange->abandoned) co_return;
    const GiftcodeReply reply = GiftcodeReply::Read(exchange->response);
    // The player has already had the error notice by now, so a late refusal goes to the log only.
    if (!reply.Grants()) {
        Host::Log::Info("Giftcode: a late reply granted nothing");
        co_return;
    }
    // A late grant needs a living presenter, since the loot handler and the save hook are reached
    // through it. Without one the grant is logged and not given.
    if (auto self = presenter.lock()) self->TakeLateGiftcodeReply(reply);
    else Host::Log::Error("Giftcode: a late grant found no settings panel to give it");
}

}  // namespace SettingsPresenterFile

// One set of timings shared by all presenters. The reference can be written to, and a change
// affects a wait already running, because the loop reads the limit again each frame.
SettingsPresenter::GiftcodeTimings& SettingsPresenter::GiftcodeSettings() {
    static GiftcodeTimings timings;
    return timings;
}

namespace SettingsPresenterFile {
// Exists for its side effect: the initializer registers a listener that puts the default 10 s and
// 60 s back at an engine reset. It runs during static initialization, and the function-local
// static in GiftcodeSettings keeps it independent of initialization order.
const bool kGiftcodeTimingsJoinEngineReset = [] {
    Host::Engine::AddResetListener("giftcode-timings", [] { SettingsPresenter::GiftcodeSettings() = {}; });
    return true;
}();
}  // namespace SettingsPresenterFile

// Members may be used directly only up to the first co_await. After that the presenter may be
// gone, so the code goes through the weak pointer. The code string is taken by value because the
// coroutine may outlive the caller's copy.
Host::Task<void> SettingsPresenter::_SendGiftCodeToServer(std::string code) {
    const std::shared_ptr<Arena::IArenaServerAccess> access = _services.serverAccess();
    // Left before the loading panel is shown, so there is none to take down on this path.
    if (!access) {
        Host::Log::Error("Giftcode: no game server to send it to; nothing sent");
        ShowNotice(GiftcodeReply::kUnexpectedError);
        co_return;
    }
    // Held weakly: the scene may go while the request runs.
    const std::weak_ptr<SettingsPresenter> weak = std::static_pointer_cast<SettingsPresenter>(shared_from_this());
    SetLoadingPanel(true);
    auto exchange = std::make_shared<SettingsPresenterFile::GiftcodeExchange>();
    // Unscaled time keeps the limit in real seconds even when the game is paused or slowed.
    const double start = Host::Time::unscaledTime();
    // Started detached, because the transfer must be able to go on after this coroutine stops
    // waiting. From here the two share only the exchange record.
    SettingsPresenterFile::RunGiftcodeExchange(access, std::move(code), _services.userId(), exchange, weak)
        .Forget();
    // Done is tested before the clock, so a reply that arrives in the very frame the limit is
    // reached still counts as on time. With a start at 100.0 and a limit of 10, the wait goes on
    // at 109.9 and ends at 110.0.
    while (!exchange->done) {
        if (Host::Time::unscaledTime() - start >= GiftcodeSettings().noticeSeconds) {
            exchange->abandoned = true;
            break;
        }
        co_await Host::NextFrame();
        // Tested right after resuming, before anything of the presenter is touched. Marking the
        // exchange abandoned leaves a later reply to the transfer.
        if (weak.expired()) {
            exchange->abandoned = true;
            co_return;
        }
    }
    // This strong pointer keeps the presenter alive to the end of the coroutine, through the hooks
    // called below.
    auto self = weak.lock();
    if (!self) co_return;
    if (exchange->abandoned) {
        self->ShowNotice(GiftcodeReply::kUnexpectedError);
    } else if (exchange->noCredential) {
        // Taken down before the offer, so the loading panel does not cover the sign-in question.
        self->SetLoadingPanel(false);
        if (self->_services.offerSignIn) self->_services.offerSignIn();
        co_return;
    } else {
        self->TakeGiftcodeReply(GiftcodeReply::Read(exchange->response), true);
    }
    self->SetLoadingPanel(false);
}

// Lets the transfer, a free function, reach the private grant path. It passes false because the
// player has already been shown a notice.
void SettingsPresenter::TakeLateGiftcodeReply(const GiftcodeReply& reply) { TakeGiftcodeReply(reply, false); }

// A refusal changes nothing and leaves the typed code in the field, so the player can correct it.
// Only a grant clears the input.
void SettingsPresenter::TakeGiftcodeReply(const GiftcodeReply& reply, bool showRefusal) {
    if (!reply.Grants()) {
        if (showRefusal) ShowNotice(reply.noticeKey);
        return;
    }
    if (SettingsView* view = settingsView.get())
        if (Host::UI::InputField* field = view->giftCodeInputField.get()) field->SetText("");
    // The community panel keeps a current code of its own, which is cleared too when this
    // presenter has that child with a view.
    std::shared_ptr<Menus::CommunityPresenter> community;
    if (TryGetChild(community) && community && community->View()) community->View()->SetCurrentCode("");
    // Built anew for each grant from the rows the hook returns at that moment.
    const SettingsPresenterFile::GiftcodeBounds bounds(_lootFactory, _services.giftcodeRewardRows());
    bool refused = false;
    for (const LootParams& params : reply.rewards) {
        LootPtr loot = _lootFactory.CreateLoot(params);
        // Each reward is judged alone: one that cannot be built or is out of bounds is logged and
        // skipped, and the rest are still given.
        if (!loot || !bounds.Allows(*loot)) {
            Host::Log::Error("Giftcode: a reward the game's gift codes never give is refused (" +
                             std::string(Tallowpine::Util::EnumName(params.LootType)) + ")");
            refused = true;
            continue;
        }
        // The labels must be set before HandleLoot, which receives this same object.
        if (loot->LootType() == Data::LootType::Currency) {
            loot->LocationId = "Community";
            loot->ProductId = "GiftCode";
        }
        _lootHandler.HandleLoot(*loot);
        _services.queueLoot(loot);
    }
    // One notice, however many rewards were refused. The save below runs in either case.
    if (refused) ShowNotice(GiftcodeReply::kUnexpectedError);
    // The server has used the code: the rewards must not wait for a later save.
    _services.save();
}

// The switch is asked again at the tap, so the handler does not depend on the cheat group being
// hidden.
void SettingsPresenter::OnCheatCurrency() {
    if (Host::DeveloperSwitch::IsOn()) _services.cheatCurrency();
}

// Sets the experience first and then unlocks the maps; the toast reports the level the hero has
// afterwards.
void SettingsPresenter::OnCheatExp() {
    if (!Host::DeveloperSwitch::IsOn()) return;
    const int level = _services.setPlayerExpToLevel(SettingsPresenterFile::kLevelOfExpCheat);
    _services.unlockAllMap();
    Host::Platform::ShowToast("Lv: " + std::to_string(level));
}

void SettingsPresenter::OnCheatMaterial() {
    if (Host::DeveloperSwitch::IsOn()) _services.cheatMaterial();
}

// Does nothing until settingsView is set, which is why AddViews calls it after adding the view.
void SettingsPresenter::SetupDevelopCallback() {
    SettingsView* view = settingsView.get();
    if (!view) return;
    const std::weak_ptr<SettingsPresenter> weak = std::static_pointer_cast<SettingsPresenter>(shared_from_this());
    KeepListener(view->SetHiddenButtonCallback([weak] {
        if (auto self = weak.lock()) self->OnHiddenButtonTap();
    }));
}

// The first six taps only count. Tap 7 switches debug mode on, 8 off, 9 on again. The count
// belongs to the presenter and is not reset when the panel closes, while a new presenter starts
// from 0 whatever the stored preference says.
void SettingsPresenter::OnHiddenButtonTap() {
    ++hitHiddenButtonCount;
    if (hitHiddenButtonCount < kFirstDebugTap) return;
    // Odd counts mean on. This fits a first effective tap of 7; with an even kFirstDebugTap, the
    // first effective tap would switch the mode off.
    const bool on = hitHiddenButtonCount % 2 == 1;
    // Stored as text and saved at once, so the choice outlives the session; the line after the
    // save applies it to the running game's log.
    Host::Preferences::SetString("ENABLE DEBUG MODE", on ? "TRUE" : "FALSE");
    Host::Preferences::Save();
    Host::Log::SetDebugChatter(on);
    Host::Platform::ShowToast(on ? "Enable Debug Mode. Log is enable. Game will run slower" : "Disable Debug Mode.");
}

}  // namespace Framework

// Lists each widget handle of the view, including the loading panel and the community button that
// Create leaves empty. The two RuntimeOnly callbacks are left out. The names are separate strings,
// so renaming a member does not change them, and a new handle needs a row of its own.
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
