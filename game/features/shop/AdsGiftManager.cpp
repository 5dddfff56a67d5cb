/*
 * Runs the daily chain of ad gifts on three pieces of state: the gift lists read once from the
 * store, the index of the current gift, and the time of the last claim. A claim grants the gift at
 * the index, moves the index on and restarts the wait. Update puts the index back to the first
 * gift when the refresh time comes.
 */
#include "game/features/shop/AdsGiftManager.h"

#include <exception>

#include "game/features/items/LootLevelAdjustment.h"
#include "game/features/shop/IAdsManager.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "host/log/Log.h"

namespace Framework {

using Tallowpine::Util::DateTime;
using Tallowpine::Util::DateTimeExtension;

namespace AdsGiftManagerFile {

// A gift loot that cannot grow with the level (a currency other than gold and gems) is granted as it is.
LootPtr ScaledToLevel(const LootPtr& loot) {
    // Caught for each loot, so one that cannot be scaled does not cost the player the rest of the
    // gift.
    try {
        return ModifyLootToPlayerLevel(loot);
    } catch (const std::exception& error) {
        Host::Log::Error(std::string("An ad gift keeps its amount: ") + error.what());
        return loot;
    }
}

}  // namespace AdsGiftManagerFile

LootPtr AdsGiftManager::ScaledLoot(const LootPtr& loot) { return AdsGiftManagerFile::ScaledToLevel(loot); }

// The last watch is set a day back so that the first ad needs no wait: 120 s minus 86400 s is
// already negative.
AdsGiftManager::AdsGiftManager(IAdsManager& adsManager, LootFactory& lootFactory, LootHandler& lootHandler,
                               StoreDatabase& storeDatabase)
    : adsManager_(adsManager), lootHandler_(lootHandler), lastWatchTime_(DateTimeExtension::UtcNow() - std::chrono::days(1)) {
    const auto chain = storeDatabase.GetItem(Shop::FreeWatchAdsGiftStoreItem::Id);
    if (!chain) {
        Host::Log::Warning("No store row \"watch_ads_gift\": the ad gift has no gifts");
        return;
    }
    for (const auto& entry : chain->RewardParams) {
        // Added before the row is looked up, so an entry without a row keeps its place as an empty
        // gift and the indexes still match the chain.
        std::vector<LootPtr>& gift = gifts_.emplace_back();
        const auto row = entry.Params.empty() ? nullptr : storeDatabase.GetItem(entry.Params.front());
        if (!row) {
            Host::Log::Warning("An ad gift names no store row: " + entry.ToString());
            continue;
        }
        for (const auto& params : row->RewardParams) gift.push_back(lootFactory.CreateLoot(params));
    }
}

void AdsGiftManager::SetCurrentGiftIndex(int index) {
    // With five gifts, -1 becomes 0 and 9 becomes 5, which also sets receiveAll_. With no gifts, 0
    // equals the count, so everything counts as earned.
    currentGiftIndex_ = index < 0 ? 0 : index > NumberOfGifts() ? NumberOfGifts() : index;
    receiveAll_ = currentGiftIndex_ == NumberOfGifts();
}

Tallowpine::Util::Ticks AdsGiftManager::TimeLeftTillNextRewards() const {
    return lastWatchTime_ + waitTimeBetweenAds - DateTimeExtension::UtcNow();
}

bool AdsGiftManager::CanWatchAds() const {
    // The wait must be strictly over: exactly 120 s after a claim the time left is zero and this
    // is still false. The end of the chain is not tested here; ReceiveAll tells that.
    return TimeLeftTillNextRewards() < Tallowpine::Util::Ticks::zero() && adsManager_.IsRewardedAdReady();
}

std::vector<LootPtr> AdsGiftManager::CurrentGiftScaled() const {
    std::vector<LootPtr> loots;
    if (currentGiftIndex_ >= NumberOfGifts()) return loots;
    for (const auto& loot : gifts_[static_cast<std::size_t>(currentGiftIndex_)])
        loots.push_back(ScaledLoot(loot));
    return loots;
}

void AdsGiftManager::ClaimCurrentRewardsAds() {
    if (receiveAll_ || currentGiftIndex_ >= NumberOfGifts()) return;
    for (const auto& loot : CurrentGiftScaled())
        if (loot) lootHandler_.HandleLoot(*loot);
    // Moves on only after the grant, since CurrentGiftScaled reads the index. The wait counts from
    // this claim, not from the start of the ad.
    SetCurrentGiftIndex(currentGiftIndex_ + 1);
    lastWatchTime_ = DateTimeExtension::UtcNow();
}

void AdsGiftManager::Update() {
    if (!running_) return;
    const DateTime now = DateTimeExtension::UtcNow();
    if (now >= NextRefreshTime) {
        // Counted from now rather than from the old value, so several days away give one refresh.
        // At 15:30 UTC the next one is 8 h 30 min off.
        NextRefreshTime = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
        SetCurrentGiftIndex(0);
        // Handlers see the new index and refresh time, but RemainingTime is still the previous
        // update's until the line below the block.
        OnRefresh.Invoke();
    }
    remaining_ = NextRefreshTime - now;
}

}  // namespace Framework
