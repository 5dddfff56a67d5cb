#pragma once
// The Christmas event's rules and state. While the remote switch is on, won adventure stages drop
// socks, socks open into rewards and certain kills and wins earn charge points; the event screen
// spends them. The hub owns the manager; its charge listeners live as long as it does.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/items/Loot.h"
#include "game/features/quests/QuestServices.h"
#include "host/events/MulticastEvent.h"

namespace Framework {
class PlayerData;
struct SockRewards;
struct ChargePointRewards;
struct AdventureLevelData;
}  // namespace Framework

namespace Framework::Quests {

using Tallowpine::Util::DateTime;
class FloatValueTracker;

// What the event reads of remote configuration. The hub fills it with the remote readers; a switch
// that cannot be read answers off. Empty readers mean off and "now".
struct XmasRemote {
    std::function<bool()> Enabled;
    std::function<DateTime()> EndDate;
};

class XmasManager {
public:
    using SockWeight = std::pair<std::shared_ptr<SockRewards>, float>;

    // The daily and arena trackers must be registered before: their change events feed the points.
    XmasManager(const std::vector<std::shared_ptr<SockRewards>>& sockRows, PlayerData& playerData,
                QuestServices rewardPopup, LootHandler& lootHandler, LootFactory& lootFactory,
                const std::vector<std::shared_ptr<ChargePointRewards>>& chargePointRows,
                XmasRemote remote = {});
    XmasManager(const XmasManager&) = delete;
    XmasManager& operator=(const XmasManager&) = delete;

    bool IsEventDay() const { return remote_.Enabled && remote_.Enabled(); }
    DateTime XmasEventEndDate() const { return remote_.EndDate ? remote_.EndDate() : CurrentDate(); }
    static DateTime CurrentDate();
    // Day 0 of the event, set by the daily login board each time it opens.
    DateTime XmasEventStartDate{};

    int ChargePoint() const { return save.XmasChargePoint; }
    void SetChargePoint(int points) { save.XmasChargePoint = points; }
    // Only while the event is on.
    void AddChargePoint(int points);

    int SockAmount() const;
    // Opens up to n socks (at most 1000 at once) and returns how many were opened; the caller takes
    // that many from the bag.
    int RollSock(int n);
    static constexpr int kMaxSocksPerRoll = 1000;
    // The socks a won stage of this difficulty drops; the null loot when the event is off or the
    // configured range is not "min-max" of whole numbers (logged).
    LootPtr GetMapRewards(const AdventureLevelData& stage) const;

    const std::vector<SockWeight>& SockWeights() const { return sockWeights_; }
    const std::vector<std::shared_ptr<ChargePointRewards>>& pointRewards() const { return pointRewards_; }
    PlayerData& Player() const { return playerData_; }
    const QuestServices& RewardPopup() const { return rewardPopup_; }
    LootHandler& Loots() const { return lootHandler_; }
    LootFactory& Factory() const { return lootFactory_; }

    // Attached by the loader (an empty record when the save has none), written back by the saver.
    Save::XmasSave save;

private:
    void ListenForCharge(const char* trackerName, const int& points);

    std::vector<SockWeight> sockWeights_;
    PlayerData& playerData_;
    QuestServices rewardPopup_;
    LootHandler& lootHandler_;
    LootFactory& lootFactory_;
    std::vector<std::shared_ptr<ChargePointRewards>> pointRewards_;
    XmasRemote remote_;
    // Held so the counters outlive the listeners even across a registry reset.
    std::vector<std::shared_ptr<FloatValueTracker>> chargeTrackers_;
    std::vector<Host::EventSubscription> chargeListeners_;
};

}  // namespace Framework::Quests
