#pragma once
// A level counter on an experience table: the total experience is a ResourceValue (gains pass
// through its gain stat), and the level follows the total, one OnLevelChanged per level step.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/battle/actors/stats/ResourceValue.h"
#include "game/data/rows/SkillRows.h"
#include "host/events/MulticastEvent.h"

namespace Framework {

class ExpHandler : public ResourceValue {
public:
    // Row i is level i + 1 and starts at its cumulative Exp; the total stops at the last row's.
    explicit ExpHandler(std::vector<ExpData> expData);

    int CurrentLevel() const { return _currentLevel; }
    int MaxLevel() const { return static_cast<int>(_expData.size()); }
    bool IsMaxLevel() const { return _currentLevel == MaxLevel(); }
    int NextLevel() const;
    int PrevLevel() const;
    int CapLevel = 0;

    // 0 outside 1..MaxLevel.
    std::int64_t LevelToExp(int level) const;
    // Throws std::out_of_range outside 1..MaxLevel.
    const ExpData& LevelToExpData(int level) const;
    std::span<const ExpData> GetExpData(int fromLevel, int toLevel) const;
    std::span<const ExpData> Rows() const { return _expData; }

    // How far the total is from this level's threshold to the next one's, 0..1; 1 at the maximum
    // level (and wherever the two thresholds meet), where it would otherwise divide by zero.
    float CurrentLevelProgress() const;

    // The total may not pass the cap level's threshold. Throws std::out_of_range outside 1..MaxLevel.
    void SetLevelCap(int levelCap);

    void SetAmount(float amount, bool invokeEvent) override;
    void Add(float amount, bool invokeEvent) override;
    void Substract(float amount, bool invokeEvent) override;

    int CalculateLevel(float exp) const;
    int PredictLevelUp(float amount) const;

    // Same rows and total (events silent); its cap is the table's last level whatever this one's is.
    std::unique_ptr<ExpHandler> Clone() const;

    // (from, to) for each single level step.
    Host::MulticastEvent<int, int> OnLevelChanged;

private:
    void UpdateLevel(bool invokeEvent);

    std::vector<ExpData> _expData;
    int _currentLevel = 1;
};

}  // namespace Framework
