#pragma once
// The one long-lived owner of the arena's local state and rules: the rank table and its lookups,
// the season and daily win rewards, the per-hero records from the game server, the server state
// and the small on-disk cache of opponent snapshots. It never talks to the server itself: the
// arena screens do, and hand it what they received.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/items/Loot.h"
#include "game/core/Hook.h"
#include "host/save/SaveGameStore.h"

namespace Framework::Stages {
class AdventureProgression;
}

namespace Framework::Arena {

// What the manager asks of the hub's floor, which a feature cannot include.
struct ArenaManagerServices {
    Hook<void(const LootPtr&)> QueueLoot{"QueueLoot"};                            // the reward popup queue
    Hook<void(std::string_view name, float value)> SetStatistic{"SetStatistic"};  // a tracker, without a change event
    // Where "CachePlayer" goes; by default under the save store's folder.
    OptionalHook<std::filesystem::path()> CacheFolder{"CacheFolder", [] { return Host::SaveGame::SaveStore::Folder(); }};
};

class ArenaManager {
public:
    static constexpr std::string_view kCacheFolderName = "CachePlayer";
    static constexpr std::size_t kMaxCachedPlayers = 10;

    // The rank table must be in ascending order of points; a rank listed twice is a sheet error
    // (std::invalid_argument).
    ArenaManager(const std::vector<std::shared_ptr<ArenaRankData>>& rankData,
                 const std::vector<std::shared_ptr<ArenaDailyReward>>& dailyRewardSheet,
                 const std::vector<std::shared_ptr<ArenaRankRewardData>>& rankRewardSheet, LootFactory& lootFactory,
                 LootHandler& lootHandler, ArenaManagerServices services = {});
    ArenaManager(const ArenaManager&) = delete;
    ArenaManager& operator=(const ArenaManager&) = delete;

    static const std::vector<std::shared_ptr<ArenaRankData>>& RankData();
    static const std::map<ArenaRank, std::shared_ptr<ArenaRankData>>& ArenaRankDict();

    // ---- The rank table ----
    // UnRanked below the first rank.
    static ArenaRank GetPlayerRank(int point);
    // The first row below the first rank, never none.
    const ArenaRankData& CalculateRank(int point) const;

    // The sixth stage of the second Normal map is open.
    static bool IsUnlocked(const Stages::AdventureProgression& progression);
    // The same for the player's profile, which sits above the arena and is not included here.
    template <class Profile>
        requires requires(const Profile& p) { p.AdventureProgression; }
    static bool IsUnlocked(const Profile& playerData) {
        return IsUnlocked(playerData.AdventureProgression);
    }

    // ---- Season rewards ----
    std::shared_ptr<ArenaRankRewardData> GetSeasonRewardData(int playerRank, int point, int playerSeason, int serverSeason) const;
    bool CheckIfReachTopRank(int playerRank, std::shared_ptr<ArenaRankRewardData>& rewardData) const;
    std::shared_ptr<ArenaRankRewardData> GetPlayerRewardsBasedOnPoints(int points) const;
    void ClaimRankReward(const ArenaRankRewardData& reward);

    // ---- Daily win rewards ----
    const ArenaDailyReward& GetCurrentClaimReward() const;
    void ClaimCurrentReward();
    bool IsReceiveAllRewards() const;
    // The daily reset, once a UTC midnight has passed since the last reset's day.
    void RefreshDailyReward();
    void ResetDailyRewards();
    // Makes the reward rows' loots again from their texts. The constructor makes them first; the
    // hub makes them again once the save has named the hero, so loots that follow the hero's level
    // (a same-level weapon chest) are made at that level.
    void RefreshRewardLoots();

    // ---- The per-hero records and the server state ----
    std::shared_ptr<ArenaData> GetCharacterArenaData(Data::CharacterType character);
    // Keeps the stored record when its power is the same.
    void OverwriteCharacterArenaData(Data::CharacterType character, std::shared_ptr<ArenaData> data);
    void ResetServerData();

    // The PercentMul health modifier both fighters get: the two powers' mean mapped from
    // 1000..100000 onto 20..250, not clamped.
    float GetHealthIncreaseBasedOnPlayer(float myPower, float enemyPower) const;

    // ---- The opponent cache ----
    // Writes one file and, past ten, deletes the oldest one. Never throws.
    void SaveCompleteInfoToFileSave(const std::string& id, const ArenaPlayerCompleteInfo& info);
    // One cached snapshot at random (Host::Random), or none. Never throws.
    std::shared_ptr<ArenaPlayerCompleteInfo> GetRandomCachePlayerData();
    std::filesystem::path CacheFolder() const;
    // Ids that stay inside the folder as one file name: [A-Za-z0-9_-], 1 to 64 characters.
    static bool IsCacheableId(std::string_view id);

    std::vector<std::shared_ptr<ArenaDailyReward>> DailyRewards;
    std::vector<std::shared_ptr<ArenaRankRewardData>> TopRankerBasedRewardData;
    std::vector<std::shared_ptr<ArenaRankRewardData>> RankPointBasedRewardData;

    // Kept in the arena record of the save.
    int ReceiveRewardIndex = 0;
    Tallowpine::Util::DateTime LastResetDailyRewardDateTime{};
    bool NeedRefreshNewCompetitor = false;
    bool Unlock = false;

    // For this run only.
    std::shared_ptr<ArenaServerData> ServerInfo;
    // An owed-ticket send is under way; the arena screen sends one at a time.
    bool SendingOwedTickets = false;
    std::map<Data::CharacterType, std::shared_ptr<ArenaData>> CharacterArenaData;

private:
    void GrantTagged(const std::vector<Data::LootParams>& rewards, const char* productId);

    LootFactory& lootFactory;
    LootHandler& lootHandler;
    ArenaManagerServices _services;
};

}  // namespace Framework::Arena
