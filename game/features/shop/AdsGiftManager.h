#pragma once
// The daily ad gift: a chain of gifts the player earns one per watched rewarded ad, with a wait of
// two minutes between ads and a new chain at midnight UTC. The gifts are the store rows that the
// row "watch_ads_gift" lists, one per reward entry.

#include <chrono>
#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/features/items/Loot.h"
#include "host/events/MulticastEvent.h"

namespace Framework {

class IAdsManager;
class StoreDatabase;

class AdsGiftManager {
public:
    static constexpr std::chrono::seconds waitTimeBetweenAds{120};

    // Reads the gift list once.
    AdsGiftManager(IAdsManager& adsManager, LootFactory& lootFactory, LootHandler& lootHandler, StoreDatabase& storeDatabase);

    // Saved (the save loader and saver copy it).
    Tallowpine::Util::DateTime NextRefreshTime{};

    int NumberOfGifts() const { return static_cast<int>(gifts_.size()); }
    const std::vector<std::vector<LootPtr>>& GiftRuntimes() const { return gifts_; }
    int CurrentGiftIndex() const { return currentGiftIndex_; }
    // Kept between 0 and the number of gifts (a save file is outside input); at the count every
    // gift of the day is earned.
    void SetCurrentGiftIndex(int index);
    bool ReceiveAll() const { return receiveAll_; }
    int RemainingGiftAmount() const { return NumberOfGifts() - currentGiftIndex_ - 1; }
    Tallowpine::Util::Ticks RemainingTime() const { return remaining_; }

    // The last earned gift's time + 2 minutes − now; negative once the wait is over.
    Tallowpine::Util::Ticks TimeLeftTillNextRewards() const;
    // The wait is over and a rewarded ad is available.
    bool CanWatchAds() const;
    // A gift loot grown with the player's level (one that cannot grow stays as it is).
    static LootPtr ScaledLoot(const LootPtr& loot);
    // The current gift's loots scaled to the player's level (none once every gift is earned).
    std::vector<LootPtr> CurrentGiftScaled() const;
    // Grants the current gift scaled to the player's level and moves on to the next; with every
    // gift earned it grants nothing.
    void ClaimCurrentRewardsAds();

    void StartUpdate() { running_ = true; }
    void StopUpdate() { running_ = false; }
    bool Running() const { return running_; }
    // While running: once the UTC time reaches NextRefreshTime, the next midnight UTC becomes it,
    // the chain starts again and OnRefresh is raised. Keeps the time left either way.
    void Update();

    Host::MulticastEvent<> OnRefresh;

    IAdsManager& AdsManager() const { return adsManager_; }

private:
    IAdsManager& adsManager_;
    LootHandler& lootHandler_;
    std::vector<std::vector<LootPtr>> gifts_;
    int currentGiftIndex_ = 0;
    bool receiveAll_ = false;
    // In memory only: after a restart the wait is over.
    Tallowpine::Util::DateTime lastWatchTime_;
    bool running_ = false;
    Tallowpine::Util::Ticks remaining_{};
};

}  // namespace Framework
