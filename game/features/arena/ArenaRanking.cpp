/*
 * Computes both players' new scores after a match with an Elo-style rating, where each side's K
 * factor depends on its own score.
 */
#include "game/features/arena/ArenaRanking.h"

#include <algorithm>
#include <cmath>

namespace Framework::Arena {

int ArenaRankingMath::GetK(float point) {
    if (point < 1600.f) return 50;
    if (point < 2000.f) return 45;
    if (point < 2400.f) return 40;
    return 35;
}

float ArenaRankingMath::GetQ(float value) { return std::pow(10.f, value / 400.f); }

float ArenaRankingMath::GetE(float Qa, float Qb) { return Qa / (Qa + Qb); }

std::pair<float, float> ArenaRankingMath::CalculatePoints(float winner, float loser, float winStreak) {
    const float kWinner = static_cast<float>(GetK(winner));
    const float kLoser = static_cast<float>(GetK(loser));
    const float qWinner = GetQ(winner);
    const float qLoser = GetQ(loser);
    const float eWinner = GetE(qWinner, qLoser);
    const float eLoser = GetE(qLoser, qWinner);
    // The streak bonus, at most 5, is added after the floor of 1000. Two players at 1600 with a
    // streak of 3 end at 1625.5 and 1577.5.
    const float newWinner = std::max(1000.f, winner + kWinner * (1.f - eWinner)) + std::min(winStreak, 5.f);
    const float newLoser = std::max(1000.f, loser + kLoser * (0.f - eLoser));
    return {newWinner, newLoser};
}

}  // namespace Framework::Arena
