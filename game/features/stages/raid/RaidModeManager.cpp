/*
 * Counts the raid tickets per raid type and hands out the raid rows and their monsters. The
 * constructor opens a counter for each type in the sheet; ResetRaidTimer fills them once a UTC
 * day, Challenge spends from them, and a new VIP rank shifts them at once. There is no timer, so
 * the refill depends on ResetRaidTimer being called before tickets are read.
 */
#include "game/features/stages/raid/RaidModeManager.h"

#include <algorithm>

#include "framework/util/DateTimeExtension.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/features/shop/vip/VipManager.h"

namespace Framework::Stages {

namespace Util = Tallowpine::Util;

RaidModeManager::RaidModeManager(VipManager& vipManager, const Data::RSDAsset& raid) : _vipManager(vipManager), _raid(raid) {
    _rows = raid.GetSheet<RaidModeData>();
    // Several rows can share a type; try_emplace keeps one counter for them. The refill and the
    // VIP bonus only walk existing counters, so each type needs its entry from the start.
    for (const auto& row : _rows) RaidCounter.try_emplace(row->RaidType, 0);
    _vipRise = vipManager.OnReceivingNewRank.Subscribe(
        [this](const VipPlayerData* oldData, const VipPlayerData* newData) { AddRaidTicketWhenBuyVip(oldData, newData); });
}

// One ticket plus the VIP bonus, and never below one: a bonus of 2 gives 3.
int RaidModeManager::MaxRaidCount() const { return std::max(_vipManager.RaidBonusTicket() + 1, 1); }

void RaidModeManager::ResetRaidTimer() {
    const Util::DateTime now = Util::DateTimeExtension::UtcNow();
    if (now <= lastResetDate + std::chrono::hours(24)) return;
    // A midnight: the next refill comes at the first check after the next UTC midnight.
    lastResetDate = std::chrono::floor<std::chrono::days>(now);
    const int max = MaxRaidCount();
    // Counters are only raised, and unused tickets do not add up: with a maximum of 3, 1 becomes 3
    // and 5 stays 5.
    for (auto& [type, tickets] : RaidCounter)
        if (tickets < max) tickets = max;
}

// At 21:00 UTC on the day of a refill this is 3 hours. It goes negative once midnight has passed
// and ResetRaidTimer has not yet run.
Util::Ticks RaidModeManager::resetCountdown() const {
    return lastResetDate + std::chrono::hours(24) - Util::DateTimeExtension::UtcNow();
}

int RaidModeManager::Tickets(RaidModeType type) const {
    const auto it = RaidCounter.find(type);
    return it == RaidCounter.end() ? 0 : it->second;
}

bool RaidModeManager::CanChallenge(const RaidModeData& row) const { return Tickets(row.RaidType) > 0; }

// Takes the ticket without a check, so ask CanChallenge first.
void RaidModeManager::Challenge(const RaidModeData& row) { RaidCounter[row.RaidType] -= 1; }

std::vector<std::shared_ptr<RaidModeData>> RaidModeManager::GetRaidList(RaidModeType type) const {
    std::vector<std::shared_ptr<RaidModeData>> rows;
    for (const auto& row : _rows)
        if (row->RaidType == type) rows.push_back(row);
    return rows;
}

std::vector<std::shared_ptr<RaidMonsterData>> RaidModeManager::GetRaidMapData(const RaidModeData& row) const {
    return _raid.GetSheet<RaidMonsterData>(row.SpawnMapData);
}

// Only the difference counts, with a missing rank as 0: going from 1 bonus ticket to 3 adds 2 to
// every type right away, and going from 3 to 1 takes 2.
void RaidModeManager::AddRaidTicketWhenBuyVip(const VipPlayerData* oldData, const VipPlayerData* newData) {
    const int added = (newData ? newData->RaidBonusTicket : 0) - (oldData ? oldData->RaidBonusTicket : 0);
    for (auto& [type, tickets] : RaidCounter) tickets += added;
}

}  // namespace Framework::Stages
