/*
 * Passes the clicks of two UI buttons on as events that carry the BoosterButton itself, and shows
 * the icon, amount and used state set from outside. A click leaves the used state alone; it
 * changes through SetUsed, which ClearSelection also calls.
 */
#include "game/features/items/BoosterButton.h"

#include <string>

#include "framework/pooling/PoolFactory.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework {

void BoosterButton::Awake() {
    if (useButton) useButton->onClick.AddListener([this] { OnClickUse.Invoke(*this); });
    if (addMoreButton) addMoreButton->onClick.AddListener([this] { OnClickAddMore.Invoke(*this); });
}

void BoosterButton::SetUsed(bool used) {
    _used = used;
    // The flag above is set even when no highlight is assigned.
    if (highlight) highlight->SetActive(used);
}

void BoosterButton::SetIcon(const std::string& sprite) {
    if (icon) icon->sprite = sprite;
}

void BoosterButton::SetAmountText(int amount) {
    if (amountText) amountText->SetText(std::to_string(amount));
}

void BoosterButton::ClearSelection() {
    // The despawn comes before the reset because the handle is the way to the object; with an
    // empty handle it is skipped.
    if (Host::GameObject* info = BoosterInfoGO.get()) Tallowpine::Pooling::PoolFactory::Despawn(info);
    BoosterInfoGO = Host::Handle<Host::GameObject>();
    SetUsed(false);
}

void BoosterButton::DeclareFields(Host::TypeBuilder<BoosterButton>& builder) {
    builder.Field("useButton", &BoosterButton::useButton)
        .Field("addMoreButton", &BoosterButton::addMoreButton)
        .Field("icon", &BoosterButton::icon)
        .Field("amountText", &BoosterButton::amountText)
        .Field("highlight", &BoosterButton::highlight);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::BoosterButton, Host::Behaviour);
