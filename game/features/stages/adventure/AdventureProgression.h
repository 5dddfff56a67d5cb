#pragma once
// The player's adventure progress: per difficulty its maps, per map its stages' stars and locks and
// the star rewards claimed; the unlocked difficulties; the last played stage; and the replay-reward
// counters with their daily reset. It only holds and answers: the victory screen decides what opens.

#include <algorithm>
#include <map>
#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/data/tables/GameEnums.h"

namespace Framework::Stages {

// The replay-reward tables, keyed by how many times the offer was taken today.
class XRewardHelper {
public:
    float GetRawPlayerExpMul(int count) const { return Lookup(kPlayerExp, count); }
    float GetRawMasteryExpMul(int count) const { return Lookup(kMasteryExp, count); }
    float GetRawGoldMul(int count) const { return Lookup(kGold, count); }
    float GetPlayerExpMul(int count, int playerLevel) const { return InTable(count) ? Lookup(kPlayerExp, count) * GetPlayerLevelWeight(playerLevel) : 1.f; }
    float GetMasteryExpMul(int count, int masteryLevel) const { return InTable(count) ? Lookup(kMasteryExp, count) * GetMasteryLevelWeight(masteryLevel) : 1.f; }
    float GetGoldMul(int count, Data::Difficulty) const { return Lookup(kGold, count); }
    int GetItemNumber(int count) const { return static_cast<int>(Lookup(kItems, count)); }
    // Full weight for levels 1 to 30 only: a level of 0 or below (no hero yet, a damaged profile) is not a
    // low level.
    static float GetPlayerLevelWeight(int playerLevel) {
        return playerLevel >= 1 && playerLevel <= 30 ? 1.f : 0.6f;
    }
    static float GetMasteryLevelWeight(int masteryLevel) { return masteryLevel <= 100 ? 1.f : 0.6f; }
    static float GetGoldWeight(Data::Difficulty difficulty);

    static constexpr int kTableSize = 5;
    int MaxXPlayerExpTime() const { return kTableSize; }
    int MaxXMasterExpTime() const { return kTableSize; }
    int MaxGoldTime() const { return kTableSize; }
    int MaxFreeItemTime() const { return kTableSize; }

private:
    static constexpr float kPlayerExp[kTableSize] = {5, 4, 3, 2, 2};
    static constexpr float kMasteryExp[kTableSize] = {5, 4, 3, 2, 2};
    static constexpr float kGold[kTableSize] = {5, 4, 3, 2, 2};
    static constexpr float kItems[kTableSize] = {1, 1, 1, 1, 1};
    static bool InTable(int count) { return count >= 0 && count < kTableSize; }
    static float Lookup(const float (&table)[kTableSize], int count) { return InTable(count) ? table[count] : 1.f; }
};

struct AdventureStageProgression {
    int StarNumber = 0;
    int StageId = 0;
    bool Locked = true;
    bool Usable = true;  // never saved: true after every load
};

// One map of one difficulty; a stage id is its position in the list.
class AdventureMapProgression {
public:
    AdventureMapProgression(int mapId, std::vector<AdventureStageProgression> stages, std::vector<bool> rewardProgressions)
        : MapId(mapId), StageProgressions(std::move(stages)), RewardProgressions(std::move(rewardProgressions)) {}

    int MapId;
    std::vector<AdventureStageProgression> StageProgressions;
    std::vector<bool> RewardProgressions;

    int TotalStage() const { return static_cast<int>(StageProgressions.size()); }
    bool Unlocked() const { return !IsStageLocked(0); }
    int TotalStarNumber() const;

    // These three log and throw std::out_of_range for a stage outside the map.
    void UnlockStage(int stageId);
    bool IsStageUsable(int stageId) const;
    void SetStageUsable(int stageId, bool usable);
    void UnlockAllStages();
    // These log and answer their default (0 stars, locked) for a stage outside the map.
    int GetStarNumber(int stageId) const;
    void SetStarNumber(int stageId, int stars);
    bool IsStageLocked(int stageId) const;
    // Scanning from the last stage down; null when every stage is locked.
    const AdventureStageProgression* GetHighestUnlockedStage() const;
    void SetCollectReward(int index, bool collected);
    bool IsRewardCollected(int index) const;
    // Unlocked stages with at least one star.
    int GetFinishStages() const;

private:
    bool InRange(int stageId) const { return stageId >= 0 && stageId < TotalStage(); }
    const AdventureStageProgression& CheckedStage(int stageId) const;
};

class AdventureProgression {
public:
    struct StageIndex {
        Data::Difficulty Difficulty = Data::Difficulty::Normal;
        int MapId = 0;
        int StageId = 0;
        bool operator==(const StageIndex&) const = default;
    };

    // The first run's adventure: every difficulty with 3 maps of 12 locked stages and 3 unclaimed
    // rewards, Normal unlocked with its first stage open.
    void SetUpNewAdventure();

    void ClearMapProgression();
    void AddMapProgression(Data::Difficulty difficulty, AdventureMapProgression map);
    void UnlockDifficulty(Data::Difficulty difficulty);
    bool IsDifficultyUnlocked(Data::Difficulty difficulty) const;
    Data::Difficulty HighestUnlockedDifficulty() const;
    const std::vector<Data::Difficulty>& UnlockedDifficulties() const { return _unlockedDifficulties; }
    // The difficulties that have maps, in key order.
    std::vector<Data::Difficulty> Difficulties() const;
    int NumberOfMaps() const;
    bool TryGetNextDifficulty(Data::Difficulty& next) const;

    // A difficulty without maps throws std::out_of_range naming it.
    const std::vector<AdventureMapProgression>& GetMapProgressions(Data::Difficulty difficulty) const;
    // By list position; null when the difficulty or the index is absent.
    AdventureMapProgression* GetMapProgression(Data::Difficulty difficulty, int mapIndex);
    const AdventureMapProgression* GetMapProgression(Data::Difficulty difficulty, int mapIndex) const;
    AdventureMapProgression* GetCurrentDifficultyMapProgression(int mapIndex) { return GetMapProgression(CurrentDifficulty, mapIndex); }
    int GetHighestUnlockedMapId(Data::Difficulty difficulty) const;
    int GetHighestStageUnlockedId(Data::Difficulty difficulty, int mapIndex) const;
    void SetLastPlayedMapStage(Data::Difficulty difficulty, int mapId, int stageId);
    bool IsStageLocked(Data::Difficulty difficulty, int mapIndex, int stageId) const;
    // A map that does not exist reads locked, with no stars.
    bool IsMapLocked(Data::Difficulty difficulty, int mapIndex) const;
    int GetTotalStarNumber(Data::Difficulty difficulty, int mapIndex) const;
    int GetCurrentDifficultyMapStarNumber(int mapIndex) const { return GetTotalStarNumber(CurrentDifficulty, mapIndex); }
    int GetTotalStarNumber() const;
    int NumberOfStagesFinish(int mapIndex, Data::Difficulty difficulty) const;
    int GetTotalStagesFinished() const;
    // The stage at this 0-based position over every difficulty, map and stage; (Normal, 0, 0) past the end.
    StageIndex ConvertStageCountToIndex(int stageCount) const;

    // ---- replay rewards ----
    void ResetXReward();
    void UpdateXRewardTime();
    bool CanXPlayerExp() const { return XPlayerExpCount < _xReward.MaxXPlayerExpTime(); }
    bool CanXMasteryExp() const { return XMasteryExpCount < _xReward.MaxXMasterExpTime(); }
    bool CanXGold() const { return XGoldCount < _xReward.MaxGoldTime(); }
    bool CanXItem() const { return XItemCount < _xReward.MaxFreeItemTime(); }
    float GetRawPlayerExpMul() const { return _xReward.GetRawPlayerExpMul(std::max(XPlayerExpCount, 0)); }
    float GetRawMasteryExpMul() const { return _xReward.GetRawMasteryExpMul(std::max(XMasteryExpCount, 0)); }
    float GetRawGoldMul() const { return _xReward.GetRawGoldMul(std::max(XGoldCount, 0)); }
    float GetXPlayerExpMul(int playerLevel) const { return _xReward.GetPlayerExpMul(XPlayerExpCount, playerLevel); }
    float GetXMasteryExpMul(int masteryLevel) const { return _xReward.GetMasteryExpMul(XMasteryExpCount, masteryLevel); }
    float GetXGoldMul(Data::Difficulty difficulty) const { return _xReward.GetGoldMul(XGoldCount, difficulty); }
    const XRewardHelper& XReward() const { return _xReward; }

    Data::Difficulty CurrentDifficulty = Data::Difficulty::Normal;
    int CurrentMapId = 0, CurrentStageId = 0;
    int XPlayerExpCount = 0, XMasteryExpCount = 0, XGoldCount = 0, XItemCount = 0;
    Tallowpine::Util::DateTime ResetXRewardTime{};

private:
    std::vector<Data::Difficulty> _unlockedDifficulties;  // sorted, no duplicates
    std::map<Data::Difficulty, std::vector<AdventureMapProgression>> _maps;
    XRewardHelper _xReward;
};

}  // namespace Framework::Stages
