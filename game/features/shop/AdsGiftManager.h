#pragma once
// The ad gifts: a daily list of gifts the player earns by watching ads, one after another. Once a
// day (at midnight UTC) the list starts again from the first gift.

#include "framework/util/DateTimeExtension.h"
#include "host/events/MulticastEvent.h"

namespace Framework {

class IAdsManager;
class LootFactory;
class LootHandler;
class StoreDatabase;

class AdsGiftManager {
public:
    AdsGiftManager(IAdsManager& adsManager, LootFactory& lootFactory, LootHandler& lootHandler, StoreDatabase& storeDatabase)
        : adsManager_(adsManager), lootFactory_(lootFactory), lootHandler_(lootHandler), storeDatabase_(storeDatabase) {}

    // The saved state (the save loader and saver copy them).
    Tallowpine::Util::DateTime NextRefreshTime{};
    int CurrentGiftIndex = 0;
    int GiftCount = 5;
    // Kept between 0 and the number of gifts; equal to it means every gift is taken (a save file
    // is outside input).
    void SetCurrentGiftIndex(int index) { CurrentGiftIndex = index < 0 ? 0 : index > GiftCount ? GiftCount : index; }
    bool AllGiftsTaken() const { return CurrentGiftIndex == GiftCount; }
    // Every gift of today's chain is taken.
    bool ReceiveAll() const { return AllGiftsTaken(); }
    // A gift ad may be watched now: a rewarded ad is loaded (no wait between gift ads is kept yet).
    bool CanWatchAds() const;

    void StartUpdate() { running_ = true; }
    void StopUpdate() { running_ = false; }
    bool Running() const { return running_; }
    // While running: once the UTC time reaches NextRefreshTime, the next midnight UTC becomes it,
    // the gift index goes back to 0 and OnRefresh is raised. Keeps the time left either way.
    void Update();
    Tallowpine::Util::Ticks RemainingTime() const { return remaining_; }

    Host::MulticastEvent<> OnRefresh;

    IAdsManager& AdsManager() const { return adsManager_; }

private:
    IAdsManager& adsManager_;
    [[maybe_unused]] LootFactory& lootFactory_;
    [[maybe_unused]] LootHandler& lootHandler_;
    [[maybe_unused]] StoreDatabase& storeDatabase_;
    bool running_ = false;
    Tallowpine::Util::Ticks remaining_{};
};

}  // namespace Framework
