#pragma once
// The raid (gold dungeon): its levels by type, the daily tickets of each type and the day of the
// last refill. Tickets refill at the first check after UTC midnight up to a maximum that grows
// with the VIP level; reaching a higher VIP level adds the difference at once.

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "framework/scenes/ShortTermMemory.h"
#include "framework/util/DateTimeExtension.h"
#include "game/data/rows/RowEnums.h"
#include "game/data/rows/StageRows.h"
#include "host/events/MulticastEvent.h"

namespace Framework {
class VipManager;
struct VipPlayerData;
namespace Data {
class RSDAsset;
}
}  // namespace Framework

namespace Framework::Stages {

class RaidModeManager {
public:
    // The rows of the "Raid" table; one ticket count per raid type the rows name, in order of
    // first appearance, each 0 until the first refill.
    RaidModeManager(VipManager& vipManager, const Data::RSDAsset& raid);
    RaidModeManager(const RaidModeManager&) = delete;
    RaidModeManager& operator=(const RaidModeManager&) = delete;

    // max(the current VIP level's bonus + 1, 1).
    int MaxRaidCount() const;
    // The daily refill: after the day of the last refill has passed, every type below the maximum
    // goes up to it (more than the maximum stays).
    void ResetRaidTimer();
    // Until the next refill; negative once it is due.
    Tallowpine::Util::Ticks resetCountdown() const;
    bool CanChallenge(const RaidModeData& row) const;
    // One ticket of the row's type, without a check.
    void Challenge(const RaidModeData& row);
    int Tickets(RaidModeType type) const;
    std::vector<std::shared_ptr<RaidModeData>> GetRaidList(RaidModeType type) const;
    // The spawn rows of the sheet the row names.
    std::vector<std::shared_ptr<RaidMonsterData>> GetRaidMapData(const RaidModeData& row) const;
    void AddRaidTicketWhenBuyVip(const VipPlayerData* oldData, const VipPlayerData* newData);

    const std::vector<std::shared_ptr<RaidModeData>>& Rows() const { return _rows; }
    VipManager& Vip() const { return _vipManager; }

    std::map<RaidModeType, int> RaidCounter;
    Tallowpine::Util::DateTime lastResetDate = Tallowpine::Util::DateTimeExtension::MinValue();

private:
    VipManager& _vipManager;
    const Data::RSDAsset& _raid;
    std::vector<std::shared_ptr<RaidModeData>> _rows;
    Host::EventSubscription _vipRise;
};

// The level the raid dialog chose, for the raid scene.
class RaidDungeonMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit RaidDungeonMemory(std::shared_ptr<RaidModeData> data) : Data(std::move(data)) {}
    std::shared_ptr<RaidModeData> Data;
};

}  // namespace Framework::Stages
