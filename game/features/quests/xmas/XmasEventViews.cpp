/*
 * Backs the event screen's view components, which hold handles to the scene objects that the
 * presenters fill and switch. The DeclareFields methods tie layout field names to members, and the
 * registrations at the end make the types known to the host with their base class. The few methods
 * with logic find a board's button, turn status groups on or off, and name a board for error text.
 * Slot lists that the presenters fill through the pool at run time, such as the login view's
 * slots, aren't declared as fields.
 */
#include "game/features/quests/xmas/XmasEventViews.h"

#include "game/core/TemplateFields.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"

namespace Framework::Quests {

// Used for the message ShowPresenter throws. The switch has no default, so a value outside the
// four names falls through to its number: a board cast from 9 gives "9".
std::string EventBoardName(EventBoard board) {
    switch (board) {
        case EventBoard::DailyCXmasLogin: return "DailyCXmasLogin";
        case EventBoard::XmasSock: return "XmasSock";
        case EventBoard::ChargePointXmas: return "ChargePointXmas";
        case EventBoard::BundleXmas: return "BundleXmas";
    }
    return std::to_string(static_cast<int>(board));
}

void SpecialButton::DeclareFields(Host::TypeBuilder<SpecialButton>& builder) {
    builder.Field("type", &SpecialButton::type).Field("button", &SpecialButton::button);
}

// Skips entries whose handle is empty and stops at the first one set to this board. The result is
// null when no entry matches, or when the matching entry has no button, so callers have to test
// it.
Tallowpine::UI::SelectableButton* SpecialEventView::GetButton(EventBoard board) const {
    for (const auto& entry : buttons)
        if (const SpecialButton* b = entry.get(); b && b->Board() == board) return b->button.get();
    return nullptr;
}

// The button list needs its own three functions: one reads it from JSON, one writes it back, and
// one passes its handles through a remap. Reading and writing both use an array of object paths,
// so a change to the format has to be made in both.
void SpecialEventView::DeclareFields(Host::TypeBuilder<SpecialEventView>& builder) {
    builder.Field(
        "buttons",
        std::function<void(SpecialEventView&, const nlohmann::json&, const Host::FieldContext&)>(
            [](SpecialEventView& view, const nlohmann::json& j, const Host::FieldContext& context) {
                // Cleared before the type check, so reading a value that isn't an array leaves the
                // list empty rather than keeping old entries. Array items that aren't strings are
                // skipped: ["A", 5, "B"] gives two entries.
                view.buttons.clear();
                if (!j.is_array()) return;
                for (const auto& path : j)
                    if (path.is_string())
                        view.buttons.emplace_back(
                            Host::detail::ResolveTemplatePath(context, path.get<std::string>()).gameObject().GetComponent<SpecialButton>());
            }),
        std::function<nlohmann::json(const SpecialEventView&)>([](const SpecialEventView& view) {
            nlohmann::json out = nlohmann::json::array();
            // Each handle is written as the path from this view to its object, found by the
            // handle's id.
            for (const auto& handle : view.buttons) out.push_back(Host::detail::PathFromRoot(view, handle.id()));
            return out;
        }),
        std::function<void(SpecialEventView&, const Host::HandleRemap&)>([](SpecialEventView& view, const Host::HandleRemap& map) {
            // Updates the handles in place, so the list keeps its length and order.
            for (auto& handle : view.buttons) map.Remap(handle);
        }));
}

// Switches a whole status group, which may be several objects or none. Empty handles are skipped.
void LoginSlot::SetActive(const std::vector<Host::Handle<Host::GameObject>>& status, bool active) {
    for (const auto& handle : status)
        if (Host::GameObject* object = handle.get()) object->SetActive(active);
}

// True when the group has objects and each of them is active. An empty group counts as not shown;
// without that test the loop would find nothing wrong and return true. An empty handle also makes
// the group not shown, although SetActive passes over it.
bool LoginSlot::Shown(const std::vector<Host::Handle<Host::GameObject>>& status) {
    if (status.empty()) return false;
    for (const auto& handle : status) {
        const Host::GameObject* object = handle.get();
        if (!object || !object->activeSelf()) return false;
    }
    return true;
}

// Turns off all three groups, so the caller can light one without knowing which was lit before. A
// group added later has to be cleared here too, or it would stay lit after the state changes.
void LoginSlot::Reset() {
    SetActive(alreadyClaimStatus, false);
    SetActive(canClaimStatus, false);
    SetActive(missStatus, false);
}

void LoginSlot::DeclareFields(Host::TypeBuilder<LoginSlot>& builder) {
    builder.Field("day", &LoginSlot::day)
        .Field("loot", &LoginSlot::loot)
        .Field("claimBtn", &LoginSlot::claimBtn)
        .Field("buyBtn", &LoginSlot::buyBtn)
        .Field("priceBuy", &LoginSlot::priceBuy);
    // The status members are vectors of handles, so they go through HandleListField instead of the
    // builder's plain Field.
    HandleListField(builder, "alreadyClaimStatus", &LoginSlot::alreadyClaimStatus);
    HandleListField(builder, "canClaimStatus", &LoginSlot::canClaimStatus);
    HandleListField(builder, "missStatus", &LoginSlot::missStatus);
}

// The presenter clones loginSlot under spawnRoot, one per row. containerWidth is read when
// spawnRoot isn't a RectTransform and so can't give a width of its own.
void XmasDailyLoginView::DeclareFields(Host::TypeBuilder<XmasDailyLoginView>& builder) {
    builder.Field("loginSlot", &XmasDailyLoginView::loginSlot)
        .Field("spawnRoot", &XmasDailyLoginView::spawnRoot)
        .Field("timeLeftText", &XmasDailyLoginView::timeLeftText)
        .Field("containerWidth", &XmasDailyLoginView::containerWidth);
}

void XmasSockView::DeclareFields(Host::TypeBuilder<XmasSockView>& builder) {
    builder.Field("currentItem", &XmasSockView::currentItem)
        .Field("RewardsCanvas", &XmasSockView::RewardsCanvas)
        .Field("iconSlot", &XmasSockView::iconSlot)
        .Field("targetTransform", &XmasSockView::targetTransform);
}

// claimBtn and claimedOverlay are shown in turn, while shinyEffect marks a gift that the points
// already reach.
void XmasChargePointSlot::DeclareFields(Host::TypeBuilder<XmasChargePointSlot>& builder) {
    builder.Field("icon", &XmasChargePointSlot::icon)
        .Field("point", &XmasChargePointSlot::point)
        .Field("claimBtn", &XmasChargePointSlot::claimBtn)
        .Field("claimedOverlay", &XmasChargePointSlot::claimedOverlay)
        .Field("shinyEffect", &XmasChargePointSlot::shinyEffect);
}

void XmasChargePointView::DeclareFields(Host::TypeBuilder<XmasChargePointView>& builder) {
    builder.Field("pointText", &XmasChargePointView::pointText)
        .Field("slot", &XmasChargePointView::slot)
        .Field("target", &XmasChargePointView::target);
}

// specialIcon is wired by the presenter for the second bundle, where it opens the costume preview.
void BundleData::DeclareFields(Host::TypeBuilder<BundleData>& builder) {
    builder.Field("buyButton", &BundleData::buyButton)
        .Field("priceText", &BundleData::priceText)
        .Field("content", &BundleData::content)
        .Field("specialIcon", &BundleData::specialIcon);
}

void XmasBundleView::DeclareFields(Host::TypeBuilder<XmasBundleView>& builder) {
    builder.Field("iconSlot", &XmasBundleView::iconSlot).Field("bundle1", &XmasBundleView::bundle1).Field("bundle2", &XmasBundleView::bundle2);
}

}  // namespace Framework::Quests

// Registration stands outside the namespace, hence the full names. The slot, button and bundle
// parts are plain behaviours, while the types that presenters pass to AddView derive from
// BaseView.
HOST_REGISTER_TYPE(Framework::Quests::SpecialButton, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Quests::SpecialEventView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Quests::LoginSlot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Quests::XmasDailyLoginView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Quests::XmasSockView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Quests::XmasChargePointSlot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Quests::XmasChargePointView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Quests::BundleData, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Quests::XmasBundleView, Tallowpine::UI::BaseView);
