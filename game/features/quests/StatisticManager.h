#pragma once
// Registers and wires the game's statistic trackers when the game data is initialised, and copies
// every tracker's value to and from the statistics record.

#include "game/data/save/QuestRecords.h"
#include "host/core/Component.h"

namespace Framework {
class PlayerData;
namespace Progression {
class CraftingManager;
}
namespace Stages {
class AdventureProgression;
}
}  // namespace Framework

namespace Framework::Quests {

class StatisticManager : public Host::Behaviour {
public:
    // Every tracker of the game but the daily ones (registered before) and the piggy bank's, in
    // the save's order.
    void Init(PlayerData& playerData, Progression::CraftingManager& craftingManager);
    bool IsInitialized() const { return initialized_; }

    // Registration order; empty texts are skipped.
    static void SaveAllStatistic(Save::StatisticSave& save);
    // Entries without a tracker are skipped (and so dropped at the next save); a text that does
    // not read is logged with the tracker's name and skipped. No change events.
    static void LoadAllStatistic(const Save::StatisticSave& save);

private:
    static void TrackCashMoney();
    static void TrackAchievementRankPoint();
    static void TrackMoney(PlayerData& playerData);
    static void TrackPlayerMastery(PlayerData& playerData);
    static void TrackMaterials(PlayerData& playerData);
    static void TrackPlayerEquipment(PlayerData& playerData);
    static Stages::AdventureProgression& TrackPlayerDeadCount(PlayerData& playerData);
    static void TrackPlayerProgression(Stages::AdventureProgression& progression);
    static void TrackKillCount(Stages::AdventureProgression& progression);
    static void TrackBlackSmith();
    static void TrackTowerProgress();
    static void TrackArena();
    static void TrackAds();
    static void TrackCrafting(Progression::CraftingManager& craftingManager);

    bool initialized_ = false;
};

}  // namespace Framework::Quests
