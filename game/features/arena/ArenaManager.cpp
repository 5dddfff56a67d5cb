/*
 * Turns arena scores into ranks, picks and grants season and daily rewards, holds per-hero records
 * and keeps a small disk cache of opponents. The constructor fills a rank table shared by the
 * whole process, so the static lookups answer from whichever manager was built last, and find the
 * table empty after an engine reset until another is built. Season rewards try the ranking
 * position first and fall back to points. Season and daily claims are both granted through
 * GrantTagged. Cache eviction goes by file times, which the writer sets itself.
 */
#include "game/features/arena/ArenaManager.h"

#include "game/core/HookWalk.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "framework/util/EnumNames.h"
#include "game/data/save/SaveJsonFields.h"
#include "game/features/stages/adventure/AdventureProgression.h"
#include "host/core/Engine.h"
#include "host/io/FolderFileSource.h"
#include "host/io/JsonText.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/save/SaveGameStore.h"

namespace Framework::Arena {

namespace {

// rows keeps the sheet's order for the scans by points; byRank indexes the same shared row
// objects.
struct ArenaRankTables {
    std::vector<std::shared_ptr<ArenaRankData>> rows;
    std::map<ArenaRank, std::shared_ptr<ArenaRankData>> byRank;
};

// The rank table is read by rules without a manager (the league achievement); it goes with the
// engine's reset like every table.
ArenaRankTables& ArenaRankTableStore() {
    static ArenaRankTables tables;
    return tables;
}

// The flag exists so that its initializer registers the listener once, during static
// initialization, before any manager is needed.
const bool kArenaRanksJoinEngineReset = [] {
    Host::Engine::AddResetListener("arena-rank-table", [] { ArenaRankTableStore() = {}; });
    return true;
}();

}  // namespace

ArenaManager::ArenaManager(const std::vector<std::shared_ptr<ArenaRankData>>& rankData,
                           const std::vector<std::shared_ptr<ArenaDailyReward>>& dailyRewardSheet,
                           const std::vector<std::shared_ptr<ArenaRankRewardData>>& rankRewardSheet, LootFactory& lootFactory,
                           LootHandler& lootHandler, ArenaManagerServices services)
    : lootFactory(lootFactory), lootHandler(lootHandler), _services(std::move(services)) {
    RequireHooks(_services, "ArenaManagerServices");
    // Built aside and moved in after the duplicate check, so a throw leaves the previous shared
    // table untouched.
    ArenaRankTables tables;
    tables.rows = rankData;
    for (const auto& row : rankData) {
        if (!tables.byRank.emplace(row->RankName, row).second)
            throw std::invalid_argument("ArenaManager: the rank table lists " + std::string(Tallowpine::Util::EnumName(row->RankName)) + " twice");
    }
    ArenaRankTableStore() = std::move(tables);

    DailyRewards = dailyRewardSheet;
    // Sheet order is kept in both tables; CheckIfReachTopRank depends on it.
    for (const auto& row : rankRewardSheet)
        (row->RankReq == ArenaRank::Ranker ? TopRankerBasedRewardData : RankPointBasedRewardData).push_back(row);
    RefreshRewardLoots();
}

// Each list is cleared first, so repeated calls do not pile up loots. Claims do not hand out these
// loots: GrantTagged creates its own from the row's parameters.
void ArenaManager::RefreshRewardLoots() {
    const auto createLoots = [this](const std::vector<Data::LootParams>& params, std::vector<std::shared_ptr<ILoot>>& loots) {
        loots.clear();
        for (const auto& p : params) loots.push_back(lootFactory.CreateLoot(p));
    };
    for (const auto& row : DailyRewards) createLoots(row->LootParams, row->loots);
    for (const auto* table : {&TopRankerBasedRewardData, &RankPointBasedRewardData})
        for (const auto& row : *table) createLoots(row->LootRewards, row->loots);
}

const std::vector<std::shared_ptr<ArenaRankData>>& ArenaManager::RankData() { return ArenaRankTableStore().rows; }

const std::map<ArenaRank, std::shared_ptr<ArenaRankData>>& ArenaManager::ArenaRankDict() { return ArenaRankTableStore().byRank; }

ArenaRank ArenaManager::GetPlayerRank(int point) {
    const auto& rows = RankData();
    // Scanning from the highest threshold down, the first one reached wins: with thresholds 1000,
    // 1200 and 1400, a score of 1250 stops at 1200. Rows out of ascending order would give a wrong
    // rank.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (point >= (*it)->Points) return (*it)->RankName;
    return ArenaRank::UnRanked;
}

// Differs from GetPlayerRank below the first threshold, where it gives the first row instead of
// UnRanked. The reference points into the shared table, so don't hold it across an engine reset or
// the building of another manager.
const ArenaRankData& ArenaManager::CalculateRank(int point) const {
    const auto& rows = RankData();
    if (rows.empty()) {
        // A sheet without ranks: a blank row rather than a read past the table.
        Host::Log::Error("ArenaManager: the rank table is empty");
        static const ArenaRankData kNoRank{};
        return kNoRank;
    }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (point >= (*it)->Points) return **it;
    return *rows.front();
}

bool ArenaManager::IsUnlocked(const Stages::AdventureProgression& progression) {
    // A map the progression does not hold counts as locked, like a stage out of range.
    const auto* map = progression.GetMapProgression(Data::Difficulty::Normal, 1);
    return map && !map->IsStageLocked(5);
}

std::shared_ptr<ArenaRankRewardData> ArenaManager::GetSeasonRewardData(int playerRank, int point, int playerSeason,
                                                                       int serverSeason) const {
    // Nothing is due until the server's season has moved past the player's. After that a position
    // reward wins over a points reward; the two are never combined.
    if (playerSeason >= serverSeason) return nullptr;
    std::shared_ptr<ArenaRankRewardData> top;
    if (CheckIfReachTopRank(playerRank, top)) return top;
    return GetPlayerRewardsBasedOnPoints(point);
}

bool ArenaManager::CheckIfReachTopRank(int playerRank, std::shared_ptr<ArenaRankRewardData>& rewardData) const {
    rewardData = nullptr;
    if (TopRankerBasedRewardData.empty()) return false;
    // The last row must hold the largest requirement, as it rules out everyone beyond it. With
    // requirements 1, 10 and 100, position 7 takes the row for 10 and position 101 takes none.
    if (TopRankerBasedRewardData.back()->TopRankRequirement < playerRank) return false;
    for (const auto& row : TopRankerBasedRewardData) {
        if (row->TopRankRequirement >= playerRank) {
            rewardData = row;
            return true;
        }
    }
    return false;
}

std::shared_ptr<ArenaRankRewardData> ArenaManager::GetPlayerRewardsBasedOnPoints(int points) const {
    // A score below the first threshold still counts as the first rank here. Null means the rank
    // has no row in this table, which is so for Ranker, whose rows the constructor put in the
    // other one.
    const ArenaRank rank = CalculateRank(points).RankName;
    for (const auto& row : RankPointBasedRewardData)
        if (row->RankReq == rank) return row;
    return nullptr;
}

void ArenaManager::GrantTagged(const std::vector<Data::LootParams>& rewards, const char* productId) {
    for (const auto& params : rewards) {
        LootPtr loot = lootFactory.CreateLoot(params);
        // Only currency carries the source tags, and they must be set before the handler receives
        // the loot. The same object then goes to the popup queue.
        if (loot->LootType() == Data::LootType::Currency) {
            loot->LocationId = "Arena";
            loot->ProductId = productId;
        }
        lootHandler.HandleLoot(*loot);
        _services.QueueLoot(loot);
    }
}

// Keeps no record of the claim, so each call grants again; the caller has to know that the reward
// is due.
void ArenaManager::ClaimRankReward(const ArenaRankRewardData& reward) { GrantTagged(reward.LootRewards, "RankReward"); }

const ArenaDailyReward& ArenaManager::GetCurrentClaimReward() const {
    // A negative index reads as the first reward and one past the end as the last: with three
    // rewards, index 3 still shows the third.
    const std::size_t index = static_cast<std::size_t>(std::max(ReceiveRewardIndex, 0));
    if (DailyRewards.empty()) {
        Host::Log::Error("ArenaManager: there are no daily rewards");
        static const ArenaDailyReward kNoReward{};
        return kNoReward;
    }
    return index < DailyRewards.size() ? *DailyRewards[index] : *DailyRewards.back();
}

// An empty reward sheet counts as fully claimed (0 >= 0), which keeps ClaimCurrentReward from
// granting the blank row.
bool ArenaManager::IsReceiveAllRewards() const { return ReceiveRewardIndex >= static_cast<int>(DailyRewards.size()); }

void ArenaManager::ClaimCurrentReward() {
    if (IsReceiveAllRewards()) return;
    GrantTagged(GetCurrentClaimReward().LootParams, "WinStreak");
    // Advances after the grant, so an exception while granting leaves the same reward current.
    ++ReceiveRewardIndex;
}

void ArenaManager::RefreshDailyReward() {
    const auto now = Tallowpine::Util::DateTimeExtension::UtcNow();
    if (now - LastResetDailyRewardDateTime > std::chrono::hours(24)) {
        // Rounded down to midnight, so the next reset follows the calendar and not the hour of
        // this call: a reset at 15:00 stores 00:00 of that day, and the first call after the next
        // midnight resets again.
        LastResetDailyRewardDateTime = std::chrono::floor<std::chrono::days>(now);
        ResetDailyRewards();
    }
}

// Leaves LastResetDailyRewardDateTime alone, so calling this directly does not postpone the next
// daily reset.
void ArenaManager::ResetDailyRewards() {
    ReceiveRewardIndex = 0;
    for (const char* name : {"ARENA_TODAY_ADS_WATCHED", "ARENA_TODAY_WIN", "ARENA_REPORT_LIMIT"}) _services.SetStatistic(name, 0.f);
}

std::shared_ptr<ArenaData> ArenaManager::GetCharacterArenaData(Data::CharacterType character) {
    // Indexing adds a null entry for a hero not seen before; callers must treat null as no record.
    return CharacterArenaData[character];
}

void ArenaManager::OverwriteCharacterArenaData(Data::CharacterType character, std::shared_ptr<ArenaData> data) {
    const auto it = CharacterArenaData.find(character);
    // A record without basic info has no power to compare: the new one is taken.
    if (it != CharacterArenaData.end() && it->second && it->second->basicPlayerInfo && data && data->basicPlayerInfo &&
        it->second->basicPlayerInfo->Power == data->basicPlayerInfo->Power) {
        Host::Log::Info("Ignore update Arena Data since power not change");
        return;
    }
    CharacterArenaData[character] = std::move(data);
}

void ArenaManager::ResetServerData() {
    ServerInfo = nullptr;
    for (auto& [character, data] : CharacterArenaData) data = nullptr;
}

float ArenaManager::GetHealthIncreaseBasedOnPlayer(float myPower, float enemyPower) const {
    // Powers 40000 and 61000 have the mean 50500, halfway along the range, which gives 0.5 * 230 +
    // 20 = 135. Swapping the arguments changes nothing.
    const float mean = (myPower + enemyPower) * 0.5f;
    return (mean - 1000.f) / (100000.f - 1000.f) * (250.f - 20.f) + 20.f;
}

std::filesystem::path ArenaManager::CacheFolder() const {
    const std::filesystem::path base = _services.CacheFolder();
    return base / kCacheFolderName;
}

bool ArenaManager::IsCacheableId(std::string_view id) {
    // Dots and separators fail, so neither ".." nor a path passes. The explicit ranges do not
    // depend on the locale, as isalnum would.
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

void ArenaManager::SaveCompleteInfoToFileSave(const std::string& id, const ArenaPlayerCompleteInfo& info) {
    // The id comes from the server and names a file: anything else could leave the folder.
    if (!IsCacheableId(id)) {
        Host::Log::Warning("Arena cache: an opponent id that is no plain file name is not cached (" + std::to_string(id.size()) + " characters)");
        return;
    }
    try {
        const std::filesystem::path folder = CacheFolder();
        std::filesystem::create_directories(folder);
        Host::FolderFileSource files(folder);
        // A file's time is its creation: a rewrite keeps the time the file had, and a new file is
        // stamped after every other, so quick writes never tie (file systems keep no portable
        // creation time of their own).
        struct Entry {
            std::string name;
            std::filesystem::file_time_type created;
        };
        std::vector<Entry> entries;
        std::optional<std::filesystem::file_time_type> kept;
        auto newest = std::filesystem::file_time_type::min();
        for (const std::string& name : files.List("")) {
            // Times must be read before WriteAtomic below, since writing gives the file a new one.
            const auto created = std::filesystem::last_write_time(folder / name);
            if (name == id)
                kept = created;
            else
                entries.push_back({name, created});
            newest = std::max(newest, created);
        }
        files.WriteAtomic(id, ToSnapshotText(info));
        // For a new file, the later of the clock and one microsecond past the newest file, so the
        // order holds even if the clock was set back.
        const auto stamp = kept ? *kept
                                : std::max(std::filesystem::file_time_type::clock::now(),
                                           newest + std::chrono::microseconds(1));
        std::filesystem::last_write_time(folder / id, stamp);
        entries.push_back({id, stamp});
        // Rewriting one of ten files still counts ten and stops here; an eleventh goes on to the
        // eviction.
        if (entries.size() <= kMaxCachedPlayers) return;
        // Newest first; one deletion per write keeps the folder at ten.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.created > b.created; });
        // A newly added file carries the latest stamp and sorts first, so it is not the one
        // deleted.
        files.Delete(entries.back().name);
    } catch (const std::exception& e) {
        Host::Log::Exception(std::string("Arena cache write failed: ") + e.what());
    }
}

std::shared_ptr<ArenaPlayerCompleteInfo> ArenaManager::GetRandomCachePlayerData() {
    try {
        const std::filesystem::path folder = CacheFolder();
        std::filesystem::create_directories(folder);
        Host::FolderFileSource files(folder);
        const std::vector<std::string> names = files.List("");
        // Must come before the draw, which needs at least one name to index.
        if (names.empty()) return nullptr;
        const std::string& name = names[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(names.size())))];
        // A file that fails to read or parse with an exception gives null, just like an empty
        // cache, and stays in the folder.
        return ReadCompleteInfo(files.ReadText(name));
    } catch (const std::exception& e) {
        Host::Log::Exception(std::string("Arena cache read failed: ") + e.what());
        return nullptr;
    }
}

}  // namespace Framework::Arena
