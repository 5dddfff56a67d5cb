#pragma once
// The community panel under the menu's settings: a one-time gem reward for opening the maker's fan
// page and another for its player group, buttons that just open those pages, and the gift-code
// field. Nothing checks that the player really followed a page: the press pays.

#include <functional>
#include <string>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/ui/Pointer.h"
#include "host/ui/Selectable.h"
#include "game/core/Hook.h"

namespace Framework {

class RewardsEffectManager;
class IconSlotHandler;
class GeneralItemIconSlot;

namespace Save {
class PlayerInfo;
class ISaveLoadManager;
}  // namespace Save
namespace Items {
class CurrencyBag;
}

namespace Menus {

// The deployment's pages: the social network's app and, for each page, its in-app link and its web
// address. Empty by default: nothing opens.
struct CommunityLinks {
    std::string appBundleId;
    std::string fanpageAppLink;
    std::string fanpageAddress;
    std::string groupAppLink;
    std::string groupAddress;
};

// What the panel asks of the hub; an empty entry does nothing.
struct CommunityServices {
    Hook<void(int gems)> queueGemReward{"queueGemReward"};  // the reward popup
    Hook<void()> saveAsync{"saveAsync"};
    Hook<void(GeneralItemIconSlot& slot, int gems)> fillGemIcon{"fillGemIcon"};
    CommunityLinks links;
};

class CommunityView : public Tallowpine::UI::BaseView {
public:
    CommunityView() = default;
    CommunityView(const CommunityView&) = default;

    Host::Handle<Host::UI::Button> _closeButton;
    Host::Handle<Host::GameObject> _fanpageCanvas;
    Host::Handle<Host::GameObject> _groupCanvas;
    Host::Handle<Host::GameObject> _giftcodeCanvas;
    Host::Handle<Host::GameObject> _communityCanvas;
    Host::Handle<Host::UI::Button> _likeFanpageButton;
    Host::Handle<Host::UI::Button> _likeGroupButton;
    Host::Handle<Host::UI::Button> _giftcodeButton;
    Host::Handle<Host::UI::Button> _contactUsButton;
    Host::Handle<Host::UI::Button> _goToGroupButton;
    Host::Handle<Host::UI::InputField> _codeInputField;
    Host::Handle<GeneralItemIconSlot> fanpageRewardIcon;
    Host::Handle<GeneralItemIconSlot> communityRewardIcon;

    // A hidden community view with its canvas and widgets under `parent`.
    static CommunityView& Create(Host::Transform& parent);

    Host::ListenerToken SetCloseButtonCallback(std::function<void()> action);
    Host::ListenerToken SetContactUsButtonCallback(std::function<void()> action);
    Host::ListenerToken SetGoToGroupButtonCallback(std::function<void()> action);
    Host::ListenerToken SetLikeFanpageButtonCallback(std::function<void()> action);
    Host::ListenerToken SetLikeGroupButtonCallback(std::function<void()> action);
    void SetActiveFanpage(bool active);
    void SetActiveGroup(bool active);
    void SetActiveCommunity(bool active);
    void SetActiveFanpageButton(bool active);
    void SetActiveGroupButton(bool active);
    std::string CurrentCode() const;
    void SetCurrentCode(std::string code);
};

class CommunityPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr int kFanpageGems = 50;
    static constexpr int kGroupGems = 100;

    CommunityPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, Save::PlayerInfo& playerInfo,
                       Items::CurrencyBag& currencyBag, Save::ISaveLoadManager& saveLoadManager, RewardsEffectManager& rewardsEffectManager,
                       IconSlotHandler& iconSlotHandler, CommunityServices services = {});

    CommunityView* View() const { return _view.get(); }
    Save::ISaveLoadManager& SaveLoadManager() const { return _saveLoadManager; }
    RewardsEffectManager& RewardsEffects() const { return _rewardsEffectManager; }
    IconSlotHandler& IconSlots() const { return _iconSlotHandler; }

    void OnLikeFanpage();
    void OpenFanpage();
    void OnLikeGroup();
    void OpenGroup();

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    // The page through the social network's app when it is installed, else its web address.
    void OpenPage(const std::string& appLink, const std::string& address) const;

    Save::PlayerInfo& _playerInfo;
    Items::CurrencyBag& _currencyBag;
    Save::ISaveLoadManager& _saveLoadManager;
    RewardsEffectManager& _rewardsEffectManager;
    IconSlotHandler& _iconSlotHandler;
    CommunityServices _services;
    Host::Handle<CommunityView> _view;
};

// Copies its object's label text to the clipboard when tapped, with a short notice.
class CopyTextOnClick : public Host::Behaviour, public Host::UI::IPointerClickHandler {
public:
    static constexpr float kNoticeSeconds = 1.f;

    CopyTextOnClick() = default;
    CopyTextOnClick(const CopyTextOnClick&) = default;

    void OnPointerClick(const Host::UI::PointerEventData& data) override;

private:
    void Copy(const std::string& text) const;
};

}  // namespace Menus
}  // namespace Framework
