/*
 * Builds the community panel in code, pays its two one-time gem gifts and opens the linked pages.
 * AddViews wires the view's buttons to the presenter, and OnShow then picks the visible sections
 * from the LikeFanpage and LikeGroup flags in the player's profile. Those flags are the shared
 * state: a like handler sets its flag, adds the gems, queues the reward popup and swaps the
 * sections, while hiding the panel starts the save. Every page opens through OpenPage, which
 * chooses between app link and web address. CopyTextOnClick stands apart and copies a tapped
 * label's text.
 */
#include "game/features/menus/CommunityPresenter.h"

#include "game/core/HookWalk.h"

#include <utility>

#include "framework/ui/DialogId.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/core/DeviceInfo.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/menus/PresenterWiring.h"
#include "game/features/profile/PlayerInfo.h"
#include "host/app/Application.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"

namespace Framework::Menus {

namespace CommunityPresenterFile {

using PresenterWiring::AddClick;

// A handle that resolves to nothing is skipped, so a layout may leave a section out and the
// callers need no check.
void SetActive(const Host::Handle<Host::GameObject>& object, bool active) {
    if (Host::GameObject* o = object.get()) o->SetActive(active);
}

// Switches the button's whole object, so the button disappears instead of staying visible but
// disabled.
void SetActiveButton(const Host::Handle<Host::UI::Button>& button, bool active) {
    if (Host::UI::Button* b = button.get()) b->gameObject().SetActive(active);
}

// Gives a section its own canvas object, so that one SetActive on it shows or hides everything
// placed beneath.
Host::GameObject& MakeCanvas(Host::Transform& parent, const char* name) {
    auto& object = Host::GameObject::CreateWithRect(name, &parent);
    object.AddComponent<Host::UI::Canvas>();
    return object;
}

Host::UI::Button& MakeButton(Host::Transform& parent, const char* name) {
    return Host::GameObject::CreateWithRect(name, &parent).AddComponent<Host::UI::Button>();
}

GeneralItemIconSlot& MakeSlot(Host::Transform& parent, const char* name) {
    return Host::GameObject::CreateWithRect(name, &parent).AddComponent<GeneralItemIconSlot>();
}

}  // namespace CommunityPresenterFile

// ---- CommunityView

CommunityView& CommunityView::Create(Host::Transform& parent) {
    using namespace CommunityPresenterFile;
    auto& object = Host::GameObject::CreateWithRect("CommunityView", &parent);
    // Switched off before the components and children are added, so the panel is put together
    // while inactive and stays hidden until it is shown.
    object.SetActive(false);
    object.AddComponent<Host::UI::Canvas>();
    auto& view = object.AddComponent<CommunityView>();
    Host::Transform& root = object.transform();
    view._closeButton = &MakeButton(root, "Close");
    auto& fanpage = MakeCanvas(root, "Fanpage");
    view._fanpageCanvas = &fanpage;
    view._likeFanpageButton = &MakeButton(fanpage.transform(), "LikeFanpage");
    view.fanpageRewardIcon = &MakeSlot(fanpage.transform(), "Reward");
    auto& group = MakeCanvas(root, "Group");
    view._groupCanvas = &group;
    view._likeGroupButton = &MakeButton(group.transform(), "LikeGroup");
    auto& community = MakeCanvas(root, "Community");
    view._communityCanvas = &community;
    view._goToGroupButton = &MakeButton(community.transform(), "GoToGroup");
    // Despite its name this slot hangs under the Group canvas: it previews the group gift and
    // disappears with that canvas once the gift is taken. The Community canvas holds just the
    // plain link button.
    view.communityRewardIcon = &MakeSlot(group.transform(), "Reward");
    auto& giftcode = MakeCanvas(root, "Giftcode");
    view._giftcodeCanvas = &giftcode;
    view._giftcodeButton = &MakeButton(giftcode.transform(), "Accept");
    view._codeInputField = &Host::GameObject::CreateWithRect("Code", &giftcode.transform()).AddComponent<Host::UI::InputField>();
    view._contactUsButton = &MakeButton(root, "ContactUs");
    return view;
}

// As with the setters below, the listener lives through the returned token, so the caller has to
// keep it; AddViews hands each one to KeepListener.
Host::ListenerToken CommunityView::SetCloseButtonCallback(std::function<void()> action) {
    return CommunityPresenterFile::AddClick(_closeButton, std::move(action));
}
Host::ListenerToken CommunityView::SetContactUsButtonCallback(std::function<void()> action) {
    return CommunityPresenterFile::AddClick(_contactUsButton, std::move(action));
}
Host::ListenerToken CommunityView::SetGoToGroupButtonCallback(std::function<void()> action) {
    return CommunityPresenterFile::AddClick(_goToGroupButton, std::move(action));
}
Host::ListenerToken CommunityView::SetLikeFanpageButtonCallback(std::function<void()> action) {
    return CommunityPresenterFile::AddClick(_likeFanpageButton, std::move(action));
}
Host::ListenerToken CommunityView::SetLikeGroupButtonCallback(std::function<void()> action) {
    return CommunityPresenterFile::AddClick(_likeGroupButton, std::move(action));
}
void CommunityView::SetActiveFanpage(bool active) { CommunityPresenterFile::SetActive(_fanpageCanvas, active); }
void CommunityView::SetActiveGroup(bool active) { CommunityPresenterFile::SetActive(_groupCanvas, active); }
void CommunityView::SetActiveCommunity(bool active) { CommunityPresenterFile::SetActive(_communityCanvas, active); }
// Hides just the like button and leaves the rest of its section, reward slot included, as it is;
// SetActiveFanpage switches the whole section.
void CommunityView::SetActiveFanpageButton(bool active) { CommunityPresenterFile::SetActiveButton(_likeFanpageButton, active); }
void CommunityView::SetActiveGroupButton(bool active) { CommunityPresenterFile::SetActiveButton(_likeGroupButton, active); }

// A missing input field reads as an empty code, so a caller can't tell it from a field left blank.
std::string CommunityView::CurrentCode() const {
    const Host::UI::InputField* field = _codeInputField.get();
    return field ? field->text() : std::string();
}

void CommunityView::SetCurrentCode(std::string code) {
    if (Host::UI::InputField* field = _codeInputField.get()) field->SetText(std::move(code));
}

// ---- CommunityPresenter

CommunityPresenter::CommunityPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                       Save::PlayerInfo& playerInfo, Items::CurrencyBag& currencyBag, Save::ISaveLoadManager& saveLoadManager,
                                       RewardsEffectManager& rewardsEffectManager, IconSlotHandler& iconSlotHandler, CommunityServices services)
    : BaseViewPresenter(scenePresenter, transform),
      _playerInfo(playerInfo),
      _currencyBag(currencyBag),
      _saveLoadManager(saveLoadManager),
      _rewardsEffectManager(rewardsEffectManager),
      _iconSlotHandler(iconSlotHandler),
      _services(std::move(services)) {
    // Reads the member on purpose: the `services` parameter was moved from in the initializer list
    // and no longer holds the hooks.
    RequireHooks(_services, "CommunityServices");
}

void CommunityPresenter::AddViews() {
    CommunityView* view = AddView<CommunityView>(true);
    _view = view;
    if (!view) return;
    // shared_from_this needs a shared_ptr to own the presenter already, so this can't run from the
    // constructor. The listeners capture a weak pointer because the presenter itself keeps them; a
    // shared one would make a cycle and keep it alive.
    const std::weak_ptr<CommunityPresenter> weak = std::static_pointer_cast<CommunityPresenter>(shared_from_this());
    const auto on = [weak](void (CommunityPresenter::*handler)()) { return PresenterWiring::Weakly(weak, handler); };
    KeepListener(view->SetCloseButtonCallback([weak] {
        if (auto self = weak.lock()) self->Hide();
    }));
    // Contact has no page of its own and opens the fan page, without touching the reward.
    KeepListener(view->SetContactUsButtonCallback(on(&CommunityPresenter::OpenFanpage)));
    KeepListener(view->SetGoToGroupButtonCallback(on(&CommunityPresenter::OpenGroup)));
    // A reward taken before the panel was built leaves only the link buttons.
    if (!_playerInfo.LikeFanpage)
        KeepListener(view->SetLikeFanpageButtonCallback(on(&CommunityPresenter::OnLikeFanpage)));
    // The flag is read once here, when the panel is built. A listener added now stays after the
    // gift is taken, which is why the handler tests the flag again.
    if (!_playerInfo.LikeGroup)
        KeepListener(view->SetLikeGroupButtonCallback(on(&CommunityPresenter::OnLikeGroup)));
    // The icons take their amounts from the same constants the handlers pay, 50 and 100 gems, so
    // the preview and the gift can't drift apart.
    if (GeneralItemIconSlot* slot = view->fanpageRewardIcon.get()) _services.fillGemIcon(*slot, kFanpageGems);
    if (GeneralItemIconSlot* slot = view->communityRewardIcon.get()) _services.fillGemIcon(*slot, kGroupGems);
}

// Sets the sections from the flags on each show. Group and Community are opposites: with LikeGroup
// false the gift section shows and the plain link is hidden, with it true the other way round.
void CommunityPresenter::OnShow() {
    CommunityView* view = _view.get();
    if (!view) return;
    view->SetActiveFanpage(!_playerInfo.LikeFanpage);
    view->SetActiveGroup(!_playerInfo.LikeGroup);
    view->SetActiveCommunity(_playerInfo.LikeGroup);
}

// The like handlers don't call the save hook themselves; flags and gems changed while the panel
// was open are handed over here.
void CommunityPresenter::OnHide() {
    _services.saveAsync();
}

void CommunityPresenter::OnLikeFanpage() {
    if (!_playerInfo.LikeFanpage) {
        // Set before the gems are added, so a second call finds the flag and pays nothing.
        _playerInfo.LikeFanpage = true;
        // No location tag: a gift, not a gain the analytics count.
        _currencyBag.AddAmount(Data::CurrencyType::Gem, static_cast<float>(kFanpageGems), true);
        // Feeds the popup alone; the balance has already grown by the line above.
        _services.queueGemReward(kFanpageGems);
        if (CommunityView* view = _view.get()) view->SetActiveFanpage(false);
    }
    // Outside the check, so a press after the gift was taken still opens the page.
    OpenFanpage();
}

// Same order as the fan page gift, with 100 gems. The first press also swaps the Group section for
// the Community one, whose button reopens the page later; further calls just open it.
void CommunityPresenter::OnLikeGroup() {
    if (!_playerInfo.LikeGroup) {
        _playerInfo.LikeGroup = true;
        _currencyBag.AddAmount(Data::CurrencyType::Gem, static_cast<float>(kGroupGems), true);
        _services.queueGemReward(kGroupGems);
        if (CommunityView* view = _view.get()) {
            view->SetActiveGroup(false);
            view->SetActiveCommunity(true);
        }
    }
    OpenGroup();
}

void CommunityPresenter::OpenFanpage() { OpenPage(_services.links.fanpageAppLink, _services.links.fanpageAddress); }

void CommunityPresenter::OpenGroup() { OpenPage(_services.links.groupAppLink, _services.links.groupAddress); }

// The app link needs three things: a bundle id, a link for this page and the app on the device.
// The two cheap tests come first, so the device is not asked when the answer couldn't matter.
void CommunityPresenter::OpenPage(const std::string& appLink, const std::string& address) const {
    const CommunityLinks& links = _services.links;
    // A failed query answers false, so the web address opens.
    const bool viaApp = !links.appBundleId.empty() && !appLink.empty() && AppHelper().CheckAppInstalled(links.appBundleId);
    const std::string& target = viaApp ? appLink : address;
    // With neither link set up the press does nothing, instead of passing an empty address to the
    // platform.
    if (!target.empty()) Host::Application::Platform().OpenURL(target);
}

// ---- CopyTextOnClick

void CopyTextOnClick::OnPointerClick(const Host::UI::PointerEventData& data) {
    (void)data;
    // Both label kinds are tried. Should an object carry one of each, the rich text is copied last
    // and stays on the clipboard.
    if (auto* label = gameObject().GetComponent<Host::UI::Text>()) Copy(label->text());
    if (auto* label = gameObject().GetComponent<Host::UI::RichText>()) Copy(label->text());
}

void CopyTextOnClick::Copy(const std::string& text) const {
    // Copied before the dialog is looked for, so the text reaches the clipboard even when no
    // notice can be shown.
    Host::Application::Platform().CopyToClipboard(text);
    auto* dialogs = Host::FindObjectOfType<Tallowpine::UI::ModalDialogManager>();
    AutoHideNotificationDialog* notice = nullptr;
    // The dialog comes back through `notice`. A missing manager, a refused request or a null
    // dialog all end here; otherwise text and duration are set before Show.
    if (!dialogs || !dialogs->TryShowModalDialogDelayShow<AutoHideNotificationDialog>(DialogId::GenericAutoHide, notice) || !notice) return;
    notice->SetText("Copy " + text);
    notice->SetDuration(kNoticeSeconds);
    notice->Show();
}

}  // namespace Framework::Menus

// The fields are public, underscores and all, because these member pointers are taken outside the
// class. A widget added to the view needs its line here as well.
HOST_REGISTER_TYPE(Framework::Menus::CommunityView, Tallowpine::UI::BaseView)
    .Field("_closeButton", &Framework::Menus::CommunityView::_closeButton)
    .Field("_fanpageCanvas", &Framework::Menus::CommunityView::_fanpageCanvas)
    .Field("_groupCanvas", &Framework::Menus::CommunityView::_groupCanvas)
    .Field("_giftcodeCanvas", &Framework::Menus::CommunityView::_giftcodeCanvas)
    .Field("_communityCanvas", &Framework::Menus::CommunityView::_communityCanvas)
    .Field("_likeFanpageButton", &Framework::Menus::CommunityView::_likeFanpageButton)
    .Field("_likeGroupButton", &Framework::Menus::CommunityView::_likeGroupButton)
    .Field("_giftcodeButton", &Framework::Menus::CommunityView::_giftcodeButton)
    .Field("_contactUsButton", &Framework::Menus::CommunityView::_contactUsButton)
    .Field("_goToGroupButton", &Framework::Menus::CommunityView::_goToGroupButton)
    .Field("_codeInputField", &Framework::Menus::CommunityView::_codeInputField)
    .Field("fanpageRewardIcon", &Framework::Menus::CommunityView::fanpageRewardIcon)
    .Field("communityRewardIcon", &Framework::Menus::CommunityView::communityRewardIcon);
// No fields to register: the label is looked up on the object at each tap.
HOST_REGISTER_TYPE(Framework::Menus::CopyTextOnClick, Host::Behaviour);
