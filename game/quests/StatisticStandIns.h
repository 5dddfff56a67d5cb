#pragma once
// Thin stand-in for the statistics counters (the quests and achievements module): named float
// trackers; "CASH_SPEND" is the money spent in purchases. When the module lands, delete this file.

#include <map>
#include <string>

namespace Framework::Quests {

class Statistic {
public:
    std::map<std::string, float> Trackers;
    // 0 for a counter never tracked.
    float GetFloatValueFromTracker(const std::string& name) const {
        auto it = Trackers.find(name);
        return it == Trackers.end() ? 0.f : it->second;
    }
};

}  // namespace Framework::Quests
