#pragma once
// Thin stand-in for the arena manager, with the names start-up and the save records use. The
// arena's records and snapshots are in ArenaRecords.h and ArenaUtils.h.

#include <memory>
#include <optional>
#include <string>

#include "framework/util/DateTimeExtension.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/features/items/ItemStandIns.h"
#include "game/features/items/LootCreators.h"
#include "game/features/progression/ProgressionStandIns.h"
#include "game/data/save/EquipmentRecords.h"
#include "game/data/save/ProgressionRecords.h"

namespace Framework {
class GameSceneManager;
class RewardsEffectManager;
struct ArenaRankData;
struct ArenaDailyReward;
struct ArenaRankRewardData;
}

namespace Framework::Arena {

// ---- What start-up builds ----

class ArenaManager {
public:
    ArenaManager(const std::vector<std::shared_ptr<ArenaRankData>>& ranks, const std::vector<std::shared_ptr<ArenaDailyReward>>& dailyRewards,
                 const std::vector<std::shared_ptr<ArenaRankRewardData>>& rankRewards, LootFactory& lootFactory,
                 LootHandler& lootHandler, RewardsEffectManager& rewardsEffectManager)
        : Ranks(ranks), DailyRewards(dailyRewards), RankRewards(rankRewards), lootFactory_(lootFactory), lootHandler_(lootHandler),
          rewardsEffectManager_(rewardsEffectManager) {}
    std::vector<std::shared_ptr<ArenaRankData>> Ranks;
    std::vector<std::shared_ptr<ArenaDailyReward>> DailyRewards;
    std::vector<std::shared_ptr<ArenaRankRewardData>> RankRewards;
    LootFactory& lootFactory_;
    LootHandler& lootHandler_;
    RewardsEffectManager& rewardsEffectManager_;

    // The arena's daily reward and opponents, as the arena record keeps them.
    int ReceiveRewardIndex = 0;
    Tallowpine::Util::DateTime LastResetDailyRewardDateTime{};
    bool NeedRefreshNewCompetitor = false;
    bool Unlock = false;
};

}  // namespace Framework::Arena
