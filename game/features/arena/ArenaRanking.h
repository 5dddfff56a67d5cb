#pragma once
// The arena's Elo rule, in single-precision floats. The server keeps the authoritative points; the
// result screen uses this rule to show what a battle did to both totals.

#include <utility>

namespace Framework::Arena {

class ArenaRankingMath {
public:
    // (winner's new points, loser's new points), unrounded. Neither total goes below 1000; the
    // winner's floor is applied before the streak bonus of at most 5.
    static std::pair<float, float> CalculatePoints(float winner, float loser, float winStreak);
    static int GetK(float point);
    static float GetQ(float value);
    static float GetE(float Qa, float Qb);
};

}  // namespace Framework::Arena
