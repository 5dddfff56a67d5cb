/*
 * Hides the toggle when offers are already ignored, and passes later switches to the callback
 * given to Setup. Without a callback a switch does nothing.
 */
#include "game/features/shop/IgnoreAdsForToday.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Shop {

void IgnoreAdsForToday::Setup(bool alreadyIgnoring, std::function<void(bool)> setIgnoreAll) {
    setIgnoreAll_ = std::move(setIgnoreAll);
    Host::UI::Toggle* t = toggle.get();
    gameObject().SetActive(!alreadyIgnoring);
    if (!t) return;
    t->SetIsOnWithoutNotify(alreadyIgnoring);
    // Setup may run again on the same object. The callback is replaced each time, but a second
    // listener would call it twice per switch.
    if (wired_.get()) return;
    wired_ = true;
    t->onValueChanged.AddListener([this](bool on) { OnToggle(on); });
}

bool IgnoreAdsForToday::Shown() const { return gameObject().activeSelf(); }

void IgnoreAdsForToday::OnToggle(bool on) {
    if (const auto& set = setIgnoreAll_.value()) set(on);
}

void IgnoreAdsForToday::DeclareFields(Host::TypeBuilder<IgnoreAdsForToday>& builder) { builder.Field("toggle", &IgnoreAdsForToday::toggle); }

}  // namespace Framework::Shop

HOST_REGISTER_TYPE(Framework::Shop::IgnoreAdsForToday, Host::Behaviour);
