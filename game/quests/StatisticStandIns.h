#pragma once
// Thin stand-in for the statistics counters (the quests and achievements module): named float
// trackers, process-wide; "CASH_SPEND" is the money spent in purchases. When the module lands,
// delete this file.

#include <map>
#include <string>

#include "host/core/Component.h"

namespace Framework {
class PlayerData;
namespace Progression {
class CraftingManager;
}
}  // namespace Framework

namespace Framework::Quests {

class Statistic {
public:
    // -1 for a tracker that does not exist.
    static float GetFloatValueFromTracker(const std::string& name) {
        auto it = Trackers().find(name);
        return it == Trackers().end() ? -1.f : it->second;
    }
    static void SetFloatTracker(const std::string& name, float value) { Trackers()[name] = value; }
    // Removes every tracker.
    static void Reset() { Trackers().clear(); }

private:
    static std::map<std::string, float>& Trackers() {
        static std::map<std::string, float> trackers;
        return trackers;
    }
};

// The statistics' component on the hub's object.
class StatisticManager : public Host::Behaviour {
public:
    void Init(PlayerData& playerData, Progression::CraftingManager& craftingManager) {
        playerData_ = &playerData;
        craftingManager_ = &craftingManager;
    }
    bool IsInitialized() const { return playerData_ != nullptr; }

private:
    PlayerData* playerData_ = nullptr;
    Progression::CraftingManager* craftingManager_ = nullptr;
};

}  // namespace Framework::Quests
