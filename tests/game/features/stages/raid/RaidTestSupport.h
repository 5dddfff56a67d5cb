/*
 * Supplies the data, the clock control and the fixture for raid tests. RaidTable parses an inline
 * JSON table, At and SetNow fix the date, and RaidHubTest joins them: SetUp sets the clock, makes
 * the hub, fills its VIP list and then builds the manager on that list and the table. Clock,
 * messenger, constants, engine and log are shared by the whole process, so TearDown resets the
 * last four and SetUp sets the clock again for each test.
 */
#pragma once
// A raid table built here: two gold levels and one exp level (no material rows), two spawn
// sheets, and the VIP rows of bonus 1 (10 points) and 2 (20 points) on a bare hub.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "framework/events/Messenger.h"
#include "framework/util/DateTimeExtension.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/time/Clock.h"
#include "tests/game/data/rows/SheetTestSupport.h"

namespace RaidTest {

using namespace Framework;

// Each descriptor pairs a sheet name, which is also its key in the JSON, with a row type.
// SpawnMapData must name one of those sheets; both gold levels share Raid_Gold_1. Tests index the
// levels by position (0 Gold_1, 1 Exp_1, 2 Gold_2), so a row inserted between them changes what
// they check.
inline Data::RSDAsset RaidTable() {
    using Data::RSDSheetDesc;
    Data::RSDAsset asset("Raid",
                         {RSDSheetDesc("RaidModeData", "Framework.RaidModeData"), RSDSheetDesc("Raid_Gold_1", "Framework.RaidMonsterData"),
                          RSDSheetDesc("Raid_Exp_1", "Framework.RaidMonsterData")},
                         R"({"RaidModeData": [
            {"RaidType": "Gold", "RaidId": "Gold_1", "PowerRequired": "0", "Rewards": "Currency;Gold;500,Currency;Gem;5",
             "SpawnMapData": "Raid_Gold_1", "DefMod": "1", "HpMod": "2", "DefAdd": "1", "HpAdd": "100", "DefSec": "10", "HpSec": "30"},
            {"RaidType": "Exp", "RaidId": "Exp_1", "PowerRequired": "0", "Rewards": "Exp;500",
             "SpawnMapData": "Raid_Exp_1", "DefMod": "1", "HpMod": "1", "DefAdd": "0", "HpAdd": "0", "DefSec": "10", "HpSec": "10"},
            {"RaidType": "Gold", "RaidId": "Gold_2", "PowerRequired": "100000000", "Rewards": "Currency;Gold;900",
             "SpawnMapData": "Raid_Gold_1", "DefMod": "1", "HpMod": "1", "DefAdd": "0", "HpAdd": "0", "DefSec": "10", "HpSec": "10"}],
          "Raid_Gold_1": [{"MonsterId": "mob", "SpawnFrequency": "5", "Level": "1", "NumberSpawn": "3"},
                          {"MonsterId": "archer", "SpawnFrequency": "4", "Level": "1", "NumberSpawn": "1"},
                          {"MonsterId": "never", "SpawnFrequency": "0", "Level": "1", "NumberSpawn": "1"},
                          {"MonsterId": "boss", "SpawnFrequency": "-1", "Level": "2", "NumberSpawn": "1"}],
          "Raid_Exp_1": [{"MonsterId": "mob", "SpawnFrequency": "2", "Level": "1", "NumberSpawn": "1"}]})");
    asset.Init(RowsTest::MakeSerializer());
    return asset;
}

// Counts in UTC, as sys_days does, and gives midnight when no time is passed. At(2026y / December
// / 28, hours(10)) is 10:00 UTC that day.
inline Tallowpine::Util::DateTime At(std::chrono::year_month_day day, std::chrono::seconds time = {}) {
    return Tallowpine::Util::DateTime(std::chrono::duration_cast<Tallowpine::Util::Ticks>(std::chrono::sys_days(day).time_since_epoch() + time));
}

// Sets the host clock to a date.
inline void SetNow(Tallowpine::Util::DateTime when) {
    using namespace std::chrono;
    // The count since the epoch is carried over as it is, so DateTime and the host clock must
    // share an epoch; the cast only adapts the tick length.
    Host::Clock::SetManual(Host::Clock::time_point(duration_cast<Host::Clock::duration>(when.time_since_epoch())));
}

class RaidHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace std::chrono;
        // Set before the hub and the raid exist, so that nothing built here can see the real date.
        SetNow(At(2026y / December / 28, hours(10)));
        hub = MakeBareHub();
        // Rank 1 needs 10 points and gives 1 extra ticket, rank 2 needs 20 and gives 2. Tests read
        // these rows as VipDataList[0] and [1], so the order matters.
        for (int rank : {1, 2}) {
            auto row = std::make_shared<VipPlayerData>();
            row->Rank = rank;
            row->Point = rank * 10;
            row->RaidBonusTicket = rank;
            hub->VipManager->VipDataList.push_back(row);
        }
        raid = std::make_unique<Stages::RaidModeManager>(*hub->VipManager, table);
    }
    void TearDown() override {
        // The raid was built on the hub's VipManager, so it goes before the hub, and the global
        // state is reset only once both are gone.
        raid.reset();
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // The index is not checked; the table has rows 0 to 2.
    const RaidModeData& Row(int i) const { return *raid->Rows()[static_cast<std::size_t>(i)]; }

    Data::RSDAsset table = RaidTable();
    BareHubPtr hub;
    std::unique_ptr<Stages::RaidModeManager> raid;
};

}  // namespace RaidTest
