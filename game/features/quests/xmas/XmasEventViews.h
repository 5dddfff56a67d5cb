#pragma once
// The views of the Christmas event screen: the board buttons, and one view per board (login gifts,
// socks, the charge ladder, the bundles) with the slots their lists are grown from. Views only
// hold parts and show states; the board presenters decide.

#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/ClickRelays.h"
#include "game/features/items/ui/IconSlots.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Quests {

enum class EventBoard { DailyCXmasLogin = 0, XmasSock = 1, ChargePointXmas = 2, BundleXmas = 3 };
std::string EventBoardName(EventBoard board);

// One board button of the event screen.
class SpecialButton : public Host::Behaviour {
public:
    int type = 0;  // an EventBoard
    Host::Handle<Tallowpine::UI::SelectableButton> button;

    EventBoard Board() const { return static_cast<EventBoard>(type); }
    static void DeclareFields(Host::TypeBuilder<SpecialButton>& builder);
};

class SpecialEventView : public Tallowpine::UI::BaseView {
public:
    std::vector<Host::Handle<SpecialButton>> buttons;
    Host::RuntimeOnly<Host::Handle<Tallowpine::UI::SelectableButton>> currentSelectedButton;

    // The button of the first entry of that board; none without one.
    Tallowpine::UI::SelectableButton* GetButton(EventBoard board) const;
    static void DeclareFields(Host::TypeBuilder<SpecialEventView>& builder);
};

// One event day of the login board.
class LoginSlot : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Text> day, priceBuy;
    Host::Handle<GeneralItemIconSlot> loot;
    Host::Handle<Host::UI::Button> claimBtn, buyBtn;
    std::vector<Host::Handle<Host::GameObject>> alreadyClaimStatus, canClaimStatus, missStatus;

    // Hides the objects of all three state lists.
    void Reset();
    static void SetActive(const std::vector<Host::Handle<Host::GameObject>>& status, bool active);
    // Every object of the list is shown (and the list is not empty).
    static bool Shown(const std::vector<Host::Handle<Host::GameObject>>& status);
    static void DeclareFields(Host::TypeBuilder<LoginSlot>& builder);
};

class XmasDailyLoginView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<LoginSlot> loginSlot;      // the hidden template
    Host::Handle<Host::Transform> spawnRoot;  // the container the slots sit in
    Host::Handle<Host::UI::Text> timeLeftText;
    // The container's width when it is not a rect (the layout's own); a rect gives its own.
    float containerWidth = 0.f;
    Host::RuntimeOnly<std::vector<Host::Handle<LoginSlot>>> slots;

    static void DeclareFields(Host::TypeBuilder<XmasDailyLoginView>& builder);
};

class XmasSockView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<GeneralItemIconSlot> currentItem;  // the player's socks; its button opens them
    Host::Handle<Host::GameObject> RewardsCanvas;    // what a sock may hold
    Host::Handle<GeneralItemIconSlot> iconSlot;      // the hidden template
    Host::Handle<Host::Transform> targetTransform;
    Host::RuntimeOnly<std::vector<Host::Handle<GeneralItemIconSlot>>> items;

    static void DeclareFields(Host::TypeBuilder<XmasSockView>& builder);
};

// One gift of the charge ladder.
class XmasChargePointSlot : public Host::Behaviour {
public:
    Host::Handle<GeneralItemIconSlot> icon;
    Host::Handle<Host::UI::Text> point;
    Host::Handle<Host::UI::Button> claimBtn;
    Host::Handle<Host::GameObject> claimedOverlay;
    Host::Handle<Host::GameObject> shinyEffect;  // a looping shine: plays while active

    static void DeclareFields(Host::TypeBuilder<XmasChargePointSlot>& builder);
};

class XmasChargePointView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Text> pointText;
    Host::Handle<XmasChargePointSlot> slot;  // the hidden template
    Host::Handle<Host::Transform> target;
    Host::RuntimeOnly<std::vector<Host::Handle<XmasChargePointSlot>>> rewards;

    static void DeclareFields(Host::TypeBuilder<XmasChargePointView>& builder);
};

// One bundle of the bundle board.
class BundleData : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Button> buyButton;
    Host::Handle<Host::UI::Text> priceText;
    Host::Handle<Host::Transform> content;
    Host::Handle<Host::UI::Button> specialIcon;
    Host::RuntimeOnly<std::vector<Host::Handle<GeneralItemIconSlot>>> slots;

    static void DeclareFields(Host::TypeBuilder<BundleData>& builder);
};

class XmasBundleView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<GeneralItemIconSlot> iconSlot;  // the hidden template
    Host::Handle<BundleData> bundle1, bundle2;

    static void DeclareFields(Host::TypeBuilder<XmasBundleView>& builder);
};

}  // namespace Framework::Quests
