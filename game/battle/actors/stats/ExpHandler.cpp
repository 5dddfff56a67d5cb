/*
 * Derives a level from a running experience total and a table of cumulative thresholds. SetAmount,
 * Add and Substract first let the base change the total, then call UpdateLevel, the one place that
 * moves the current level. Amount listeners therefore run before the level events and still see
 * the old level.
 */
#include "game/battle/actors/stats/ExpHandler.h"

#include <algorithm>
#include <stdexcept>

namespace Framework {

ExpHandler::ExpHandler(std::vector<ExpData> expData)
    : ResourceValue(Tallowpine::Stat::Stat::kMaxFloat), _expData(std::move(expData)) {
    // Lowers only the total's ceiling; the gain stat keeps the limit passed to the base. An empty
    // table leaves the ceiling at kMaxFloat and the cap at 0.
    if (!_expData.empty()) MaxValue = static_cast<float>(_expData.back().Exp);
    CapLevel = MaxLevel();
}

// The inner max keeps the clamp's bounds in order when the table is empty.
int ExpHandler::NextLevel() const { return std::clamp(_currentLevel + 1, 1, std::max(1, MaxLevel())); }
int ExpHandler::PrevLevel() const { return std::clamp(_currentLevel - 1, 1, std::max(1, MaxLevel())); }

std::int64_t ExpHandler::LevelToExp(int level) const {
    if (level < 1 || level > MaxLevel()) return 0;
    return _expData[static_cast<std::size_t>(level - 1)].Exp;
}

const ExpData& ExpHandler::LevelToExpData(int level) const {
    if (level < 1 || level > MaxLevel()) throw std::out_of_range("ExpHandler: no experience row for that level");
    return _expData[static_cast<std::size_t>(level - 1)];
}

std::span<const ExpData> ExpHandler::GetExpData(int fromLevel, int toLevel) const {
    fromLevel = std::max(fromLevel, 1);
    toLevel = std::min(toLevel, MaxLevel());
    if (toLevel < fromLevel) return {};
    return std::span<const ExpData>(_expData).subspan(static_cast<std::size_t>(fromLevel - 1),
                                                      static_cast<std::size_t>(toLevel - fromLevel + 1));
}

float ExpHandler::CurrentLevelProgress() const {
    const std::int64_t from = LevelToExp(_currentLevel);
    const std::int64_t span = LevelToExp(NextLevel()) - from;
    // At the last level NextLevel returns the same level, so the span is 0. With thresholds 0,
    // 100, 250 and a total of 150, level 2 gives 50 / 150.
    if (IsMaxLevel() || span <= 0) return 1.f;
    return static_cast<float>(TotalAmount() - from) / static_cast<float>(span);
}

void ExpHandler::SetLevelCap(int levelCap) {
    // Looked up first, so a level outside the table throws before anything has changed.
    const float max = static_cast<float>(LevelToExpData(levelCap).Exp);
    CapLevel = levelCap;
    MaxValue = max;
    SetConstrainMax(max);
}

void ExpHandler::SetAmount(float amount, bool invokeEvent) {
    ResourceValue::SetAmount(amount, invokeEvent);
    UpdateLevel(invokeEvent);
}

void ExpHandler::Add(float amount, bool invokeEvent) {
    ResourceValue::Add(amount, invokeEvent);
    UpdateLevel(invokeEvent);
}

void ExpHandler::Substract(float amount, bool invokeEvent) {
    ResourceValue::Substract(amount, invokeEvent);
    UpdateLevel(invokeEvent);
}

int ExpHandler::CalculateLevel(float exp) const {
    if (exp >= MaxValue) return CapLevel;
    // With thresholds 0, 100, 250, an exp of 120 matches i = 1, which is level 2.
    for (std::size_t i = 0; i + 1 < _expData.size(); ++i) {
        if (static_cast<float>(_expData[i].Exp) <= exp && exp < static_cast<float>(_expData[i + 1].Exp))
            return std::min(static_cast<int>(i) + 1, CapLevel);
    }
    // Reached below the first threshold or with an empty table, where the cap makes it 0.
    return std::min(1, CapLevel);
}

int ExpHandler::PredictLevelUp(float amount) const { return std::min(CalculateLevel(PredictAdd(amount)), CapLevel); }

std::unique_ptr<ExpHandler> ExpHandler::Clone() const {
    auto clone = std::make_unique<ExpHandler>(_expData);
    // The clone has no gain modifiers, so the total is not scaled a second time. Adding before the
    // gain limit is lowered keeps that limit from cutting it.
    clone->Add(static_cast<float>(TotalAmount()), false);
    clone->SetConstrainMax(MaxValue);
    return clone;
}

void ExpHandler::UpdateLevel(bool invokeEvent) {
    const int to = CalculateLevel(static_cast<float>(TotalAmount()));
    const int from = _currentLevel;
    if (to == from) return;
    if (invokeEvent) {
        const int step = to > from ? 1 : -1;
        // From 1 to 3 this sends (1, 2) then (2, 3); CurrentLevel still returns 1 until the loop
        // ends.
        for (int level = from; level != to; level += step) OnLevelChanged.Invoke(level, level + step);
    }
    _currentLevel = to;
}

}  // namespace Framework
