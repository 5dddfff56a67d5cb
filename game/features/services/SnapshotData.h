#pragma once
// The player as the analytics bridge sees them when the game pauses ("snapshpl").

#include <string>
#include <vector>

#include "framework/util/DateTimeExtension.h"

namespace Framework {

struct SnapshotData {
    float Usd = 0.f;
    int VipLevel = 0;
    std::string MaxStage;  // "1-03-007": difficulty, map and stage, each counted from 1
    Tallowpine::Util::DateTime FirstOpen{};
    std::string LastPlayedStage;
    int InterstitialCount = 0;
    int RewardedAdCount = 0;
    int CurrentGold = 0;
    int CurrentGem = 0;
    int HeroNumber = 0;
    int CurrentLevel = 0;
    // The player info's own array (not a copy); null while it has none.
    const std::vector<int>* PlayCountFirstWinNormal = nullptr;
};

}  // namespace Framework
