#pragma once
// The piggy banks' trackers over the statistics registry, and their reward popup.

#include "game/features/shop/piggybank/PiggyBankManager.h"

namespace Framework {

class RewardsEffectManager;

// A float statistic registered under the name (the statistics record saves it).
std::shared_ptr<IPiggyBankTracker> NewStatisticPiggyBankTracker(const std::string& name);
PiggyBankServices MakePiggyBankServices(RewardsEffectManager& rewardsEffectManager);

}  // namespace Framework
