#pragma once
// The reading loop both serializers share, over either JSON object form (members kept in
// document order, or sorted by name). Only the serializers' sources include it.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/sheets/RowTypeRegistry.h"
#include "game/data/sheets/SheetRows.h"
#include "host/io/JsonText.h"
#include "host/log/Log.h"

namespace Framework::Data::SheetDocumentReader {

// Reads every described tab of `json` into rows. `updateFieldNames(description, rowObject)` sets
// a description's field names from a row with at least one member. `converter` null: the game's.
template <class Json, class UpdateFieldNames>
ParsedSheets Read(const RowTypeRegistry& registry, const IRSDConverter* converter,
                  std::vector<RSDSheetDesc>& descriptions, std::string_view json, UpdateFieldNames&& updateFieldNames) {
    ParsedSheets result;
    Json document;
    try {
        document = Host::JsonText::Parse<Json>(json, "the document");
    } catch (const Host::JsonText::TooDeep& e) {
        throw SheetDataError({}, {}, -1, {}, e.what());
    } catch (const typename Json::exception& e) {
        throw SheetDataError({}, {}, -1, {}, std::string("the document is not valid JSON: ") + e.what());
    }
    if (!document.is_object()) throw SheetDataError({}, {}, -1, {}, "the document is not a JSON object of tabs");

    for (auto tab = document.begin(); tab != document.end(); ++tab) {
        const std::string& tabName = tab.key();
        RSDSheetDesc* description = nullptr;
        for (auto& d : descriptions) {
            if (d.SheetName() == tabName) {
                description = &d;
                break;
            }
        }
        if (!description) continue;
        if (!tab.value().is_array()) throw SheetDataError({}, tabName, -1, {}, "the tab is not an array of rows");

        const RowType* type = registry.Find(description->TargetClass());
        auto& rows = result[tabName];
        const auto& array = tab.value();
        if (!array.empty() && !type)
            throw SheetDataError({}, tabName, -1, {},
                                 "row class '" + description->TargetClass() + "' is not registered");
        rows.Reserve(array.size());

        int position = 0;
        std::string id;
        for (const auto& rowObject : array) {
            if (!rowObject.is_object())
                throw SheetDataError({}, tabName, position, {}, "a row must be a JSON object");
            if (rowObject.empty()) {
                Host::Log::Error("Error parsing sheet " + tabName + " -1. Field names missing\nthe row has no cells ");
            } else {
                updateFieldNames(*description, rowObject);
            }
            auto row = type->Process(rowObject, converter, id, tabName, position);
            if (id.empty()) id = std::to_string(position);
            if (!rows.Add(SheetRow{id, std::move(row), type}))
                Host::Log::Error("Duplicated Id. Sheet " + tabName + " has already contained id " + id);
            ++position;
        }
    }
    return result;
}

}  // namespace Framework::Data::SheetDocumentReader
