#include "game/features/shop/AdsGiftManager.h"

#include "game/features/shop/IAdsManager.h"

namespace Framework {

using Tallowpine::Util::DateTime;
using Tallowpine::Util::DateTimeExtension;

bool AdsGiftManager::CanWatchAds() const { return adsManager_.IsRewardedAdReady(); }

void AdsGiftManager::Update() {
    if (!running_) return;
    const DateTime now = DateTimeExtension::UtcNow();
    if (now >= NextRefreshTime) {
        NextRefreshTime = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
        CurrentGiftIndex = 0;
        OnRefresh.Invoke();
    }
    remaining_ = NextRefreshTime - now;
}

}  // namespace Framework
