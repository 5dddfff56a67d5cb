#pragma once
// The settings panel every scene shows: music and sound-effect volumes, the language and the
// change log, the account line, sign-out, the gift-code field, the hidden debug switch and the
// developer shortcuts. What it needs of the hub (dialogs, the account, the developer operations)
// comes in as `SettingsServices`; the scene that builds the panel fills them.
//
// A gift code goes to the game server's "GiftCode.php" under the account's credential, as the
// arena's requests do; the reply is waited for 10 s, and a grant that comes later is still given.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/data/sheets/CellRecords.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/Task.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Framework {

class LootFactory;
class LootHandler;
class RewardsEffectManager;
class IAdsManager;
struct GiftcodeReply;
class ILoot;

namespace Arena {
class IArenaServerAccess;
}

namespace Save {
class PlayerInfo;
struct SettingSave;
}  // namespace Save

class SettingsPresenter;

// Everything the panel asks of higher layers; an empty entry is a button that does nothing.
struct SettingsServices {
    // Opens the language dialog; the callback gets the chosen language's display name.
    Hook<void(std::function<void(const std::string&)>)> showLanguageDialog{"showLanguageDialog"};
    Hook<void()> showPatchNotes{"showPatchNotes"};
    Hook<std::string()> userId{"userId"};
    Hook<void()> signOut{"signOut"};
    // ---- gift codes ----
    // The game server as the account's requests reach it; none: no request goes out.
    Hook<std::shared_ptr<Arena::IArenaServerAccess>()> serverAccess{"serverAccess"};
    // The yes/no offer to sign in ("Noti_SignInGift"), whose yes opens the sign-in dialog.
    Hook<void()> offerSignIn{"offerSignIn"};
    // The auto-hide notice with this text.
    Hook<void(const std::string& text)> notice{"notice"};
    // The scene's loading panel; unset (a battle scene's panel), the settings view's own (the panel
    // checks, so the default here is not called).
    OptionalHook<void(bool shown)> setLoadingPanel{"setLoadingPanel", [](bool) {}};
    // A granted reward into the reward popup's queue.
    Hook<void(std::shared_ptr<ILoot> loot)> queueLoot{"queueLoot"};
    // The rewards of the game's own gift-code rows: a server's reward is granted only in a kind
    // they hold and up to the largest amount they give of it.
    Hook<std::vector<Data::LootParams>()> giftcodeRewardRows{"giftcodeRewardRows"};
    // The whole game saved at once.
    Hook<void()> save{"save"};
    // The developer test words' ads, reachable only with the developer switch.
    Hook<IAdsManager*()> ads{"ads"};
    Hook<bool()> developerSwitch{"developerSwitch"};
    // Developer operations of the hub.
    Hook<void()> cheatCurrency{"cheatCurrency"};
    Hook<void()> cheatMaterial{"cheatMaterial"};
    Hook<void()> unlockAllMap{"unlockAllMap"};
    // Sets the hero's experience to what the level needs; gives the level the hero then has.
    Hook<int(int level)> setPlayerExpToLevel{"setPlayerExpToLevel"};
};

class SettingsView : public Tallowpine::UI::BaseView {
public:
    SettingsView() = default;
    SettingsView(const SettingsView&) = default;

    Host::Handle<Host::UI::Slider> _musicSlider;
    Host::Handle<Host::UI::Slider> _sfxSlider;
    Host::Handle<Host::UI::Button> _languageButton;
    Host::Handle<Host::UI::Button> _changeLogButton;
    Host::Handle<Host::UI::Button> _closeButton;
    Host::Handle<Host::UI::Button> _signoutButton;
    Host::Handle<Host::UI::Button> _hiddenButton;  // may be absent: then no debug switch
    Host::Handle<Host::UI::Button> _cheatCurrencyButton;
    Host::Handle<Host::UI::Button> _cheatExpButton;
    Host::Handle<Host::UI::Button> _cheatItemButton;
    Host::Handle<Host::UI::Button> _cheatMaterialButton;
    Host::Handle<Host::GameObject> _cheatGroup;
    Host::Handle<Host::GameObject> _debugGroup;
    Host::Handle<Host::GameObject> loadingPanel;
    Host::Handle<Host::UI::TextLabel> _versionText;
    Host::Handle<Host::UI::TextLabel> accountIdText;
    Host::Handle<Host::UI::Button> acceptGiftCodeBtn;
    Host::Handle<Host::UI::InputField> giftCodeInputField;
    Host::Handle<Host::UI::Button> communityButton;  // the main menu's settings open the privacy page with it

    // A hidden settings view with its canvas and its widgets under `parent`, as a scene builds it.
    static SettingsView& Create(Host::Transform& parent);

    Host::ListenerToken SetCloseButtonCallback(std::function<void()> action);
    Host::ListenerToken SetChangeLogButtonCallback(std::function<void()> action);
    Host::ListenerToken SetLanguageButtonCallback(std::function<void()> action);
    Host::ListenerToken SetSignOutButtonCallback(std::function<void()> action);
    Host::ListenerToken SetHiddenButtonCallback(std::function<void()> action);
    Host::ListenerToken SetCheatCurrencyButtonCallback(std::function<void()> action);
    Host::ListenerToken SetCheatExpButtonCallback(std::function<void()> action);
    Host::ListenerToken SetCheatItemButtonCallback(std::function<void()> action);
    Host::ListenerToken SetCheatMaterialButtonCallback(std::function<void()> action);
    Host::ListenerToken SetAcceptGiftCodeButtonCallback(std::function<void()> action);
    void SetMusicSliderCallback(std::function<void(float)> action);
    void SetSFXSliderCallback(std::function<void(float)> action);

    void SetMusicSlider(float value);
    void SetSFXSlider(float value);
    void SetLanguageButtonText(const std::string& text);
    // Empty or white space only: the line is switched off.
    void SetAccountText(const std::string& text);
    void SetActiveCheat(bool active);
    void SetActiveDebugMode(bool active);
    void SetActiveLoadingPanel(bool active);
    Host::GameObject* LoadingPanel() const { return loadingPanel.get(); }

    // Where the account line reads the id when the view shows.
    Host::RuntimeOnly<std::function<std::string()>> accountSource;

    void Initialize() override;
    void Show() override;

protected:
    void Update() override;

private:
    Host::RuntimeOnly<std::function<void()>> _closeCallback;
};

class SettingsPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr int kFirstDebugTap = 7;
    static constexpr std::string_view kGiftcodeScript = "GiftCode.php";

    // How long the panel waits for a gift-code reply before its notice, and how long the transfer
    // itself may take (a reply after the notice still grants). Tests shorten them.
    struct GiftcodeTimings {
        double noticeSeconds = 10.0;
        double transferTimeoutSeconds = 60.0;
    };
    static GiftcodeTimings& GiftcodeSettings();

    SettingsPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                      Save::SettingSave& settingSave, Save::PlayerInfo& playerInfo, LootFactory& lootFactory,
                      LootHandler& lootHandler, RewardsEffectManager& rewardsEffectManager, SettingsServices services = {});

    Save::SettingSave& SettingSave() const { return _settingSave; }
    Save::PlayerInfo& PlayerInfo() const { return _playerInfo; }
    LootFactory& Loots() const { return _lootFactory; }
    LootHandler& Handler() const { return _lootHandler; }
    RewardsEffectManager& RewardsEffects() const { return _rewardsEffectManager; }
    SettingsView* View() const { return settingsView.get(); }
    int HiddenButtonTaps() const { return hitHiddenButtonCount; }

    void OnClose();
    void OnMusicSliderChange(float value);
    void OnSFXSliderChange(float value);
    void RefreshLanguageText(const std::string& text);
    void OnClickChangeLog();
    void SignOut();
    void OnClickGiftcode();
    // The developer test words: "ad"/"ads" a test interstitial, "rewards" a test rewarded ad.
    void CheckGiftCodeHack(const std::string& text);
    // The request and its reply; the loading panel covers it.
    Host::Task<void> _SendGiftCodeToServer(std::string code);
    // A grant that came after the notice: given, shown and saved, with no notice of its own.
    void TakeLateGiftcodeReply(const GiftcodeReply& reply);
    void OnCheatCurrency();
    void OnCheatExp();
    void OnCheatItem() {}
    void OnCheatMaterial();
    void SetupDevelopCallback();

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    void OnHiddenButtonTap();
    void ShowNotice(const std::string& key);
    void SetLoadingPanel(bool shown);
    // Grants, shows and saves the rewards of a grant reply; a refusal shows its notice.
    void TakeGiftcodeReply(const GiftcodeReply& reply, bool showRefusal);

    Save::SettingSave& _settingSave;
    Save::PlayerInfo& _playerInfo;
    LootFactory& _lootFactory;
    LootHandler& _lootHandler;
    RewardsEffectManager& _rewardsEffectManager;
    SettingsServices _services;
    Host::Handle<SettingsView> settingsView;
    int hitHiddenButtonCount = 0;
};

}  // namespace Framework
