/*
 * Keeps adventure progress in _maps, a list of maps per difficulty, and answers questions about
 * stars, locks and the last played stage. AdventureProgression looks a map up by its position in
 * that list and passes the stage part of the question to AdventureMapProgression, which indexes
 * its own stage list. SetUpNewAdventure fills an empty object, and ClearMapProgression empties the
 * maps and the unlocked difficulties. Opening a stage never opens a difficulty, nor the reverse:
 * callers do each step themselves. The replay-reward counters are separate from the maps and run
 * on their own 24-hour deadline.
 */
#include "game/features/stages/adventure/AdventureProgression.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>
#include <string>

#include "framework/util/EnumNames.h"
#include "game/data/tables/EnumCollection.h"
#include "host/log/Log.h"

namespace Framework::Stages {

using Data::Difficulty;

namespace {
// These sizes give 3 x 12 = 36 stages per difficulty. The reward count also fixes which indices
// SetCollectReward accepts on a new map: 0 to 2.
constexpr int kNewAdventureMaps = 3;
constexpr int kNewAdventureStages = 12;
constexpr int kNewAdventureRewards = 3;

void LogStageOutOfRange(int stageId) { Host::Log::Error("Stage index out of range " + std::to_string(stageId)); }
}  // namespace

// The default keeps Normal, and any value without a case, at full weight, so a caller always gets
// a usable factor.
float XRewardHelper::GetGoldWeight(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Hard: return 0.8f;
        case Difficulty::Expert: return 0.7f;
        case Difficulty::Master: return 0.6f;
        default: return 1.f;
    }
}

// ---- one map ----

int AdventureMapProgression::TotalStarNumber() const {
    // Locks are ignored: a locked stage that holds stars still counts.
    return std::accumulate(StageProgressions.begin(), StageProgressions.end(), 0,
                           [](int sum, const AdventureStageProgression& s) { return sum + s.StarNumber; });
}

// The throwing lookup, for callers that need a real stage to work on. GetStarNumber, SetStarNumber
// and IsStageLocked test the range themselves because they must go on with a default instead.
const AdventureStageProgression& AdventureMapProgression::CheckedStage(int stageId) const {
    if (!InRange(stageId)) {
        LogStageOutOfRange(stageId);
        throw std::out_of_range("stageId");
    }
    return StageProgressions[static_cast<std::size_t>(stageId)];
}

// The cast is legal because this method is not const, so the stage behind the const reference is
// itself a modifiable member of StageProgressions.
void AdventureMapProgression::UnlockStage(int stageId) { const_cast<AdventureStageProgression&>(CheckedStage(stageId)).Locked = false; }

bool AdventureMapProgression::IsStageUsable(int stageId) const { return CheckedStage(stageId).Usable; }

void AdventureMapProgression::SetStageUsable(int stageId, bool usable) {
    const_cast<AdventureStageProgression&>(CheckedStage(stageId)).Usable = usable;
}

// Only the locks change; stars and Usable stay as they were.
void AdventureMapProgression::UnlockAllStages() {
    for (auto& s : StageProgressions) s.Locked = false;
}

int AdventureMapProgression::GetStarNumber(int stageId) const {
    if (InRange(stageId)) return StageProgressions[static_cast<std::size_t>(stageId)].StarNumber;
    LogStageOutOfRange(stageId);
    return 0;
}

void AdventureMapProgression::SetStarNumber(int stageId, int stars) {
    if (InRange(stageId))
        StageProgressions[static_cast<std::size_t>(stageId)].StarNumber = stars;
    else
        LogStageOutOfRange(stageId);
}

// Answering locked keeps a stage that does not exist from being taken for an open one. Unlocked()
// leans on this: a map without stages asks for stage 0, logs the error and reads as locked.
bool AdventureMapProgression::IsStageLocked(int stageId) const {
    if (InRange(stageId)) return StageProgressions[static_cast<std::size_t>(stageId)].Locked;
    LogStageOutOfRange(stageId);
    return true;
}

// Gaps do not matter: with only stages 0 and 5 open the answer is stage 5. The pointer leads into
// StageProgressions, so it must not be kept across a change of that list's size.
const AdventureStageProgression* AdventureMapProgression::GetHighestUnlockedStage() const {
    for (auto it = StageProgressions.rbegin(); it != StageProgressions.rend(); ++it)
        if (!it->Locked) return &*it;
    return nullptr;
}

// A wrong index is dropped without a log line, unlike the stage setters.
void AdventureMapProgression::SetCollectReward(int index, bool collected) {
    if (index >= 0 && index < static_cast<int>(RewardProgressions.size())) RewardProgressions[static_cast<std::size_t>(index)] = collected;
}

bool AdventureMapProgression::IsRewardCollected(int index) const {
    return index >= 0 && index < static_cast<int>(RewardProgressions.size()) && RewardProgressions[static_cast<std::size_t>(index)];
}

// A star alone is not enough: with stages 0 to 2 unlocked and holding 3, 1 and 0 stars, and stage
// 3 locked but holding 2, the answer is 2.
int AdventureMapProgression::GetFinishStages() const {
    return static_cast<int>(std::count_if(StageProgressions.begin(), StageProgressions.end(),
                                          [](const auto& s) { return !s.Locked && s.StarNumber > 0; }));
}

// ---- the whole adventure ----

void AdventureProgression::SetUpNewAdventure() {
    for (Difficulty difficulty : Data::EnumCollection::Difficulties())
        for (int mapId = 0; mapId < kNewAdventureMaps; ++mapId) {
            std::vector<AdventureStageProgression> stages;
            // The fields are stars, id, locked, usable. The id has to equal the position, because
            // every stage lookup uses the id as an index.
            for (int stageId = 0; stageId < kNewAdventureStages; ++stageId) stages.push_back({0, stageId, true, true});
            AddMapProgression(difficulty, AdventureMapProgression(mapId, std::move(stages), std::vector<bool>(kNewAdventureRewards, false)));
        }
    UnlockDifficulty(Difficulty::Normal);
    // The pointer is used unchecked: the loop above has just added map 0 for Normal.
    GetMapProgression(Difficulty::Normal, 0)->UnlockStage(0);
}

// The last played stage and the replay-reward counters survive. Until something is unlocked again,
// HighestUnlockedDifficulty answers Normal.
void AdventureProgression::ClearMapProgression() {
    _maps.clear();
    _unlockedDifficulties.clear();
}

// A difficulty gets its list with its first map. The order of the calls sets the positions that
// later serve as mapIndex, so maps have to be added in the order of their ids for the two to
// agree.
void AdventureProgression::AddMapProgression(Difficulty difficulty, AdventureMapProgression map) {
    _maps[difficulty].push_back(std::move(map));
}

void AdventureProgression::UnlockDifficulty(Difficulty difficulty) {
    if (difficulty > Difficulty::Master) {
        Host::Log::Error("unlock difficulty bigger than allowed: " + Tallowpine::Util::EnumToString(difficulty));
        return;
    }
    // Leaving early on a repeat keeps the list free of duplicates; the sort keeps the highest
    // difficulty last, which HighestUnlockedDifficulty relies on when it takes back().
    if (IsDifficultyUnlocked(difficulty)) return;
    _unlockedDifficulties.push_back(difficulty);
    std::sort(_unlockedDifficulties.begin(), _unlockedDifficulties.end());
}

bool AdventureProgression::IsDifficultyUnlocked(Difficulty difficulty) const {
    return std::find(_unlockedDifficulties.begin(), _unlockedDifficulties.end(), difficulty) != _unlockedDifficulties.end();
}

Difficulty AdventureProgression::HighestUnlockedDifficulty() const {
    return _unlockedDifficulties.empty() ? Difficulty::Normal : _unlockedDifficulties.back();
}

std::vector<Difficulty> AdventureProgression::Difficulties() const {
    std::vector<Difficulty> out;
    out.reserve(_maps.size());
    for (const auto& [difficulty, maps] : _maps) out.push_back(difficulty);
    return out;
}

// Normal's list stands for all difficulties; without it the answer is 0, even if another
// difficulty has maps.
int AdventureProgression::NumberOfMaps() const {
    const auto it = _maps.find(Difficulty::Normal);
    return it == _maps.end() ? 0 : static_cast<int>(it->second.size());
}

// The next difficulty is the one after the current in the enum's list, whether or not it is
// unlocked or has maps. On false, next holds the current difficulty, so the caller can use it
// either way.
bool AdventureProgression::TryGetNextDifficulty(Difficulty& next) const {
    next = CurrentDifficulty;
    const auto& all = Data::EnumCollection::Difficulties();
    const auto it = std::find(all.begin(), all.end(), CurrentDifficulty);
    if (it == all.end() || it + 1 == all.end()) return false;
    next = *(it + 1);
    return true;
}

const std::vector<AdventureMapProgression>& AdventureProgression::GetMapProgressions(Difficulty difficulty) const {
    const auto it = _maps.find(difficulty);
    if (it == _maps.end()) throw std::out_of_range(Tallowpine::Util::EnumToString(difficulty));
    return it->second;
}

// The pointer leads into the difficulty's vector: adding a map to that difficulty or clearing the
// progress can leave it dangling, so fetch it again afterwards.
const AdventureMapProgression* AdventureProgression::GetMapProgression(Difficulty difficulty, int mapIndex) const {
    const auto it = _maps.find(difficulty);
    if (it == _maps.end() || mapIndex < 0 || mapIndex >= static_cast<int>(it->second.size())) return nullptr;
    return &it->second[static_cast<std::size_t>(mapIndex)];
}

AdventureMapProgression* AdventureProgression::GetMapProgression(Difficulty difficulty, int mapIndex) {
    // as_const picks the const overload; without it this method would call itself without end.
    return const_cast<AdventureMapProgression*>(std::as_const(*this).GetMapProgression(difficulty, mapIndex));
}

// A map counts as open when its first stage is, and the search stops at the first one that is not.
// With maps 0 and 1 open and 2 closed the answer is 1; with map 0 closed it is -1, which
// GetMapProgression turns into null. A difficulty without maps answers 0.
int AdventureProgression::GetHighestUnlockedMapId(Difficulty difficulty) const {
    const auto it = _maps.find(difficulty);
    if (it == _maps.end()) return 0;
    const auto& maps = it->second;
    for (std::size_t i = 0; i < maps.size(); ++i)
        if (maps[i].StageProgressions.empty() || maps[i].StageProgressions[0].Locked) return static_cast<int>(i) - 1;
    return static_cast<int>(maps.size()) - 1;
}

// 0 has three meanings here: no such map, no open stage, or stage 0 as the highest open one. A
// caller that must tell them apart has to ask for the map itself.
int AdventureProgression::GetHighestStageUnlockedId(Difficulty difficulty, int mapIndex) const {
    const AdventureMapProgression* map = GetMapProgression(difficulty, mapIndex);
    const AdventureStageProgression* stage = map ? map->GetHighestUnlockedStage() : nullptr;
    return stage ? stage->StageId : 0;
}

void AdventureProgression::SetLastPlayedMapStage(Difficulty difficulty, int mapId, int stageId) {
    // Too high a difficulty is lowered to Master and still stored, where UnlockDifficulty refuses
    // it. Map and stage are stored without a check.
    if (difficulty > Difficulty::Master) {
        Host::Log::Error("Cannot Set Difficulty bigger than Master");
        difficulty = Difficulty::Master;
    }
    CurrentDifficulty = difficulty;
    CurrentMapId = mapId;
    CurrentStageId = stageId;
}

bool AdventureProgression::IsStageLocked(Difficulty difficulty, int mapIndex, int stageId) const {
    const AdventureMapProgression* map = GetMapProgression(difficulty, mapIndex);
    return map && map->IsStageLocked(stageId);
}

// Only the map's first stage decides, through Unlocked().
bool AdventureProgression::IsMapLocked(Difficulty difficulty, int mapIndex) const {
    const AdventureMapProgression* map = GetMapProgression(difficulty, mapIndex);
    return !map || !map->Unlocked();
}

int AdventureProgression::GetTotalStarNumber(Difficulty difficulty, int mapIndex) const {
    const AdventureMapProgression* map = GetMapProgression(difficulty, mapIndex);
    return map ? map->TotalStarNumber() : 0;
}

int AdventureProgression::GetTotalStarNumber() const {
    int stars = 0;
    for (const auto& [difficulty, maps] : _maps)
        for (const auto& m : maps) stars += m.TotalStarNumber();
    return stars;
}

int AdventureProgression::NumberOfStagesFinish(int mapIndex, Difficulty difficulty) const {
    const AdventureMapProgression* map = GetMapProgression(difficulty, mapIndex);
    return map ? map->GetFinishStages() : 0;
}

// A map whose first stage is locked adds nothing, even if later stages are open and have stars, so
// this can be less than the sum of NumberOfStagesFinish over the maps.
int AdventureProgression::GetTotalStagesFinished() const {
    int finished = 0;
    for (const auto& [difficulty, maps] : _maps)
        for (const auto& m : maps)
            if (m.Unlocked()) finished += m.GetFinishStages();
    return finished;
}

// stageCount is used up as a countdown, one per stage. With 12 stages a map, 14 passes the 12 of
// map 0 and stages 0 and 1 of map 1, and lands on map 1, stage 2 of the first difficulty. Locked
// stages count too, difficulties without maps are skipped, and a negative count ends at the
// default.
AdventureProgression::StageIndex AdventureProgression::ConvertStageCountToIndex(int stageCount) const {
    for (Difficulty difficulty : Data::EnumCollection::Difficulties()) {
        const auto it = _maps.find(difficulty);
        if (it == _maps.end()) continue;
        for (const auto& map : it->second)
            for (const auto& stage : map.StageProgressions) {
                if (stageCount == 0) return {difficulty, map.MapId, stage.StageId};
                --stageCount;
            }
    }
    return {};
}

void AdventureProgression::ResetXReward() {
    XPlayerExpCount = XMasteryExpCount = XGoldCount = XItemCount = 0;
    // The deadline runs from this moment, not from midnight: a reset at 15:00 UTC allows the next
    // at 15:00 the day after.
    ResetXRewardTime = Tallowpine::Util::DateTimeExtension::UtcNow() + std::chrono::hours(24);
}

// Nothing here runs by itself, so call this before reading the counters. However many days have
// passed, one reset is made.
void AdventureProgression::UpdateXRewardTime() {
    if (Tallowpine::Util::DateTimeExtension::UtcNow() >= ResetXRewardTime) ResetXReward();
}

}  // namespace Framework::Stages
