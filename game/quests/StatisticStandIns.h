#pragma once
// Thin stand-in for the statistics counters (the quests and achievements module): named float
// trackers; "CASH_SPEND" is the money spent in purchases. When the module lands, delete this file.

#include <charconv>
#include <map>
#include <string>

#include "game/save/records/QuestRecords.h"

namespace Framework::Quests {

class Statistic {
public:
    std::map<std::string, float> Trackers;
    // 0 for a counter never tracked.
    float GetFloatValueFromTracker(const std::string& name) const {
        auto it = Trackers.find(name);
        return it == Trackers.end() ? 0.f : it->second;
    }

    // ---- the statistics record ----
    // Each tracker's value text under its name (the shortest text that reads back the same value).
    void SaveAllStatistic(Save::StatisticSave& save) const {
        save.Statistics.clear();
        for (const auto& [name, value] : Trackers) {
            char text[32];
            const auto end = std::to_chars(text, text + sizeof text, value).ptr;
            if (end != text) save.Statistics[name] = std::string(text, end);
        }
    }
    // Entries of trackers this build has are read back; others are dropped. A text that is not a
    // number leaves its tracker as it is.
    void LoadAllStatistic(const Save::StatisticSave& save) {
        for (const auto& [name, text] : save.Statistics) {
            auto it = Trackers.find(name);
            if (it == Trackers.end()) continue;
            float value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc() && end == text.data() + text.size()) it->second = value;
        }
    }
};

}  // namespace Framework::Quests
