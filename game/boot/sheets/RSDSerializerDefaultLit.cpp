/*
 * Turns a JSON object of tabs into rows of registered classes. Deserialize matches each tab to a
 * description by sheet name, finds the row class in the registry and lets that class process the
 * rows one by one. On the way it writes the column names back into the caller's descriptions.
 * Structural errors throw and lose the whole result, while an empty row or a refused id is only
 * logged.
 */
#include "game/boot/sheets/RSDSerializerDefaultLit.h"

#include <nlohmann/json.hpp>

#include "host/log/Log.h"

namespace Framework::Data {
namespace {

using Json = nlohmann::ordered_json;

// Keeps the description's field names equal to this row's column names after the first, touching
// them only when they differ (rows of a tab almost always share their columns).
void UpdateFieldNames(RSDSheetDesc& description, const Json& row) {
    auto& names = description.FieldNames();
    // The row must have at least one cell: size() is unsigned, so an empty row would wrap to a
    // huge count. A row with the cells id, name and price gives 2 names, name and price.
    const std::size_t count = row.size() - 1;
    bool same = names.size() == count;
    std::size_t i = 0;
    for (auto it = std::next(row.begin()); same && it != row.end(); ++it, ++i) same = names[i] == it.key();
    if (same) return;
    names.clear();
    names.reserve(count);
    for (auto it = std::next(row.begin()); it != row.end(); ++it) names.push_back(it.key());
}

}  // namespace

RSDSerializerDefaultLit::RSDSerializerDefaultLit(std::shared_ptr<const RowTypeRegistry> registry)
    : registry_(std::move(registry)) {
    // Deserialize and ResolveClass call Find without a null check, so the pointer must be set from
    // here on.
    if (!registry_) registry_ = std::make_shared<RowTypeRegistry>();
}

ParsedSheets RSDSerializerDefaultLit::Deserialize(std::vector<RSDSheetDesc>& descriptions,
                                                  std::string_view json) const {
    ParsedSheets result;
    Json document;
    try {
        document = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {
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
        // A tab that no description names is skipped before its shape is checked, so it may hold
        // something other than rows.
        if (!description) continue;
        if (!tab.value().is_array()) throw SheetDataError({}, tabName, -1, {}, "the tab is not an array of rows");

        const RowType* type = registry_->Find(description->TargetClass());
        auto& rows = result[tabName];
        const auto& array = tab.value();
        // An unknown class is tolerated for an empty tab, which still gets its entry in the
        // result. With rows present, type is dereferenced below and must not be null.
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
                UpdateFieldNames(*description, rowObject);
            }
            auto row = type->Process(rowObject, id, tabName, position);
            // A row left without an id is named by its zero-based place in the array, so the third
            // row becomes "2".
            if (id.empty()) id = std::to_string(position);
            if (!rows.Add(SheetRow{id, std::move(row), type}))
                Host::Log::Error("Duplicated Id. Sheet " + tabName + " has already contained id " + id);
            // Refused rows count too, which keeps position equal to the row's index in the tab for
            // error messages and fallback ids.
            ++position;
        }
    }
    return result;
}

}  // namespace Framework::Data
