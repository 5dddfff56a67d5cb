#pragma once
// The hub's services the daily quests and the calendar use: the reward popup, the auto-hide
// notice, the game's save and the package icons; the arena rank of a number of points. The shared ones are held weakly, so a manager
// that outlives them (a reset in progress) does nothing instead of reaching a freed one.

#include <memory>

#include "game/data/rows/EconomyRows.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/QuestServices.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"

namespace Framework {

inline Quests::QuestServices MakeQuestServices(const std::shared_ptr<RewardsEffectManager>& rewards,
                                               const std::shared_ptr<Save::ISaveLoadManager>& saveManager, IconDatabase& icons) {
    Quests::QuestServices services;
    services.QueueLoot = [weak = std::weak_ptr(rewards)](const LootPtr& loot) {
        if (auto queue = weak.lock()) queue->QueueLoot(loot);
    };
    services.ShowNotice = [](const std::string& text) { DialogHelper::ShowAutoHideNotificationDialog(text); };
    services.SaveGame = [weak = std::weak_ptr(saveManager)] {
        if (auto manager = weak.lock()) manager->SaveAsync(nullptr);
    };
    services.DailyRewardIcon = [&icons](const std::string& key) { return icons.GetDailyRewardIcon(key); };
    return services;
}

// The arena rank a number of arena points reaches, for the achievements' texts: the arena's own
// lookup (unranked below the first rank), unranked while no arena manager is built. Held weakly
// for the same reason as above.
inline Quests::ArenaRankLookup ArenaRankOfPoints(const std::shared_ptr<Arena::ArenaManager>& arena) {
    return [weak = std::weak_ptr(arena)](int points) {
        return weak.lock() ? Arena::ArenaManager::GetPlayerRank(points) : ArenaRank::UnRanked;
    };
}

}  // namespace Framework
