/*
 * Ties an offer popup's toggle to the static GameStoreAdsManager::IgnoreAllPackage flag: the
 * toggle starts hidden and appears, already in the flag's state, once EnableIgnoreAds runs.
 */
#include "game/features/shop/offers/IgnoreAdsForToday.h"

#include "game/features/shop/GameStoreAdsManager.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Selectable.h"

namespace Framework::Shop {

void IgnoreAdsForToday::Awake() {
    // A popup opened from a shop screen keeps it hidden: only the offer manager shows it.
    if (auto* t = toggle.get()) t->gameObject().SetActive(false);
}

void IgnoreAdsForToday::EnableIgnoreAds() {
    Host::UI::Toggle* t = toggle.get();
    if (!t) return;
    // Set without notifying, so that showing the current choice does not count as the player
    // changing it.
    t->SetIsOnWithoutNotify(GameStoreAdsManager::IgnoreAllPackage);
    // A second call refreshes and shows the toggle without adding another listener.
    if (!wired_) {
        wired_ = true;
        KeepListener(
            t->onValueChanged.AddListener([](bool on) { GameStoreAdsManager::IgnoreAllPackage = on; }));
    }
    t->gameObject().SetActive(true);
    enabled_ = true;
}

void IgnoreAdsForToday::DeclareFields(Host::TypeBuilder<IgnoreAdsForToday>& builder) {
    builder.Field("toggle", &IgnoreAdsForToday::toggle);
}

}  // namespace Framework::Shop

HOST_REGISTER_TYPE(Framework::Shop::IgnoreAdsForToday, Host::Behaviour);
