#pragma once
// Thin stand-ins for the shops, offers, VIP and ads module, with the names and operations the
// economy's save records use: the store and its items, the black market, VIP, the stamina bar and
// the ads gift. When the module lands, delete this file and include its headers instead.

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/stat/Stat.h"
#include "framework/util/DateTimeExtension.h"
#include "host/events/MulticastEvent.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Shops {

using Tallowpine::Util::DateTime;

// One thing the store sells; it keeps its own state in a text of its own form.
class IStoreItem {
public:
    virtual ~IStoreItem() = default;
    virtual void ReadSave(const std::optional<std::string>& text) = 0;
    virtual std::optional<std::string> WriteSave() const = 0;
};

// A store item whose whole state is its text (the real items parse theirs).
class TextStoreItem : public IStoreItem {
public:
    std::optional<std::string> Text;
    void ReadSave(const std::optional<std::string>& text) override { Text = text; }
    std::optional<std::string> WriteSave() const override { return Text; }
};

class StoreManager {
public:
    // Kept sorted by id.
    std::map<std::string, std::shared_ptr<IStoreItem>> StoreItems;
};

class BlackMarketManager {
public:
    std::vector<int> PurchasedItemsIndex;
    int RandomSeed = 0;
    int TotalUnlockedSlot = 0;
    int AdCounter = 0;
    DateTime LastRefreshTime{};
    DateTime NextTimeRefreshAdsCount{};
    int OfferCount = 6;
    // The offer of the current roll: an index into the market's table per slot.
    std::vector<int> RolledItems;

    // Rolls the offer from RandomSeed; the gameplay generator's state is put back afterwards.
    void InitRollItem() {
        const Host::RandomState saved = Host::Random::state();
        Host::Random::InitState(RandomSeed);
        RolledItems.clear();
        for (int i = 0; i < OfferCount; ++i) RolledItems.push_back(Host::Random::Range(0, 100));
        Host::Random::setState(saved);
    }
};

struct VipData {
    int Rank = 0;
    int RequiredPoint = 0;
    bool AutoPlay = false;
};

class VipManager {
public:
    std::vector<VipData> Ranks;
    int VipPoint = 0;
    const VipData* CurrentVipData = nullptr;
    DateTime NextDailyRewardTime{};
    int AppliedRank = -1;  // the rank whose perks are on the player

    // Sets the points without notification and takes and applies the rank's data (none for a rank
    // without a row).
    void ApplyVipRank(int point, int rank) {
        VipPoint = point;
        CurrentVipData = nullptr;
        for (const auto& r : Ranks)
            if (r.Rank == rank) CurrentVipData = &r;
        AppliedRank = CurrentVipData ? CurrentVipData->Rank : -1;
    }
    bool CanAutoPlay() const { return CurrentVipData && CurrentVipData->AutoPlay; }
};

// The stamina bar (and the crafting energy): an amount, a capacity stat whose base value the game
// sets, and a recharge of one unit per period since the last recharge.
class EnergyController {
public:
    explicit EnergyController(std::chrono::seconds rechargePeriod = std::chrono::minutes(5)) : RechargePeriod(rechargePeriod) {}

    int Energy() const { return energy_; }
    void SetEnergy(int amount) {
        energy_ = amount;
        OnEnergyChanged.Invoke(energy_);
    }
    // The capacity with its modifiers, as a whole number.
    int Capacity() const { return static_cast<int>(CapacityStat.Value()); }
    int FullCapacity() const { return Capacity(); }
    void SetCapacity(int capacity) {
        if (capacity < 0) {
            Host::Log::Error("Capacity cannot be less than zero");
            return;
        }
        CapacityStat.SetBaseValue(static_cast<float>(capacity));
    }
    // Whole periods between the two times, truncated toward zero.
    int CalculateEnergyFromLastTime(DateTime now, DateTime last) const {
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - last).count();
        const auto period = std::max<std::int64_t>(1, RechargePeriod.count());
        return static_cast<int>(elapsed / period);
    }

    Tallowpine::Stat::Stat CapacityStat{0.f};
    std::chrono::seconds RechargePeriod;
    DateTime LastRechargeTime{};
    Host::MulticastEvent<int> OnEnergyChanged;

private:
    int energy_ = 0;
};

class AdsGiftManager {
public:
    int GiftCount = 5;
    DateTime NextRefreshTime{};
    int CurrentGiftIndex() const { return giftIndex_; }
    // Kept between 0 and the number of gifts; equal to it means every gift is taken.
    void SetCurrentGiftIndex(int index) { giftIndex_ = std::clamp(index, 0, GiftCount); }
    bool AllGiftsTaken() const { return giftIndex_ == GiftCount; }

private:
    int giftIndex_ = 0;
};

}  // namespace Framework::Shops
