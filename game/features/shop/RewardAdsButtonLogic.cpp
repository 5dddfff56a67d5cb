/*
 * Shows or hides an ad button and its icon by polling the ads manager in Update, and lists the
 * placement names offered to authors. The manager comes from SetAdsManager and is not owned, so it
 * must outlive its use here.
 */
#include "game/features/shop/RewardAdsButtonLogic.h"

#include "game/features/shop/IAdsManager.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Graphic.h"

namespace Framework {

// The views refer to the AdsKey names and own no text.
std::vector<std::string_view> RewardAdsButtonLogic::GetKey() {
    using namespace AdsKey;
    return {ADVENTURE_VICTORY, ADVENTURE_LOSE, TOWER_VICTORY,       REBORN,           ADVENTURE_FREE_ITEMS,
            ADVENTURE_FREE_GOLD, ADVENTURE_FREE_EXP, DAILY_ADS_REWARDS, ARENA_FREE_GEMS, DAILY_LOGIN_X2,
            CHEST_FREE_ACCESSORY, CHEST_FREE_ARMOR, CHEST_FREE_WEAPON, SHOP_FREE_GOLD,  shop_gem,
            shop_stamina,       shop_gold,        need_gem,           need_gold,        FREE_REWARD_CHEST};
}

void RewardAdsButtonLogic::Update() {
    if (!hideWhenNoAds) return;
    // Without a manager the ad counts as not ready, so both parts stay hidden until one is set.
    const bool ready = ads_.get() && ads_.get()->IsRewardedAdReady();
    // Comparing first means the state is set only when it changes, not on every update. Button and
    // icon are each optional.
    if (button && button->activeSelf() != ready) button->SetActive(ready);
    if (notificationIcon && notificationIcon->enabled() != ready) notificationIcon->SetEnabled(ready);
}

void RewardAdsButtonLogic::DeclareFields(Host::TypeBuilder<RewardAdsButtonLogic>& builder) {
    builder.Field("button", &RewardAdsButtonLogic::button)
        .Field("notificationIcon", &RewardAdsButtonLogic::notificationIcon)
        .Field("hideWhenNoAds", &RewardAdsButtonLogic::hideWhenNoAds)
        .Field("placement", &RewardAdsButtonLogic::placement);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::RewardAdsButtonLogic, Host::Behaviour);
