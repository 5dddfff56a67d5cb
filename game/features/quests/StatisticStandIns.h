#pragma once
// Thin stand-in for the statistics counters (the quests and achievements module): named float
// trackers, process-wide; "CASH_SPEND" is the money spent in purchases. When the module lands,
// delete this file.

#include <charconv>
#include <map>
#include <string>

#include "game/data/save/QuestRecords.h"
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

    // ---- the statistics record ----
    // Each tracker's value text under its name (the shortest text that reads back the same value).
    static void SaveAllStatistic(Save::StatisticSave& save) {
        save.Statistics.clear();
        for (const auto& [name, value] : Trackers()) {
            char text[32];
            const auto end = std::to_chars(text, text + sizeof text, value).ptr;
            if (end != text) save.Statistics[name] = std::string(text, end);
        }
    }
    // Entries of trackers this build has are read back; others are dropped. A text that is not a
    // number leaves its tracker as it is.
    static void LoadAllStatistic(const Save::StatisticSave& save) {
        for (const auto& [name, text] : save.Statistics) {
            auto it = Trackers().find(name);
            if (it == Trackers().end()) continue;
            float value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc() && end == text.data() + text.size()) it->second = value;
        }
    }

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
