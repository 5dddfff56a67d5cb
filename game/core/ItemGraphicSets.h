#pragma once
// The equipment sets' graphic set ids, one table for the run: the item database fills it from
// its set rows and skin mixing reads it without reaching up to the items feature.

#include <string>
#include <vector>

namespace Framework {
struct EquipmentSetData;

struct ItemGraphicSets {
    // The GraphicSetId of the set; "Set0" for an unknown id or before the table is filled.
    static std::string Get(const std::string& setId);
    // Empties the table and fills it from the rows in order; a repeated id keeps the first.
    static void Fill(const std::vector<EquipmentSetData>& sets);
    static void Add(const std::string& setId, const std::string& graphicSetId);
    static void Clear();  // also on Engine::Reset
};

}  // namespace Framework
