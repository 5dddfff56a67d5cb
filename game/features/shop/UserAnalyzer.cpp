#include "game/features/shop/UserAnalyzer.h"

#include <algorithm>

namespace Framework {

bool User::Passed() const {
    const auto passes = [](const std::shared_ptr<IUserBehaviour>& b) { return b && b->Passed(); };
    if (!std::all_of(_behaviours.begin(), _behaviours.end(), passes)) return false;
    return _optionalBehaviours.empty() || std::any_of(_optionalBehaviours.begin(), _optionalBehaviours.end(), passes);
}

std::shared_ptr<User> UserAnalyzer::Analyze() const {
    for (auto it = _users.rbegin(); it != _users.rend(); ++it)
        if (*it && (*it)->Passed()) return *it;
    return nullptr;
}

bool PayForAnyOfferFirstTimeShowBehaviour::Passed() const {
    return _save.BuyBeginnerPackFirstTime || _save.BuyBowPackFirstTime || _save.BuyDailyGemPackFirstTime ||
           _save.BuyHammerPackFirstTime || _save.BuyLevelUpPackFirstTime || _save.BuyStarterPackFirstTime;
}

}  // namespace Framework
