/*
 * Parses an asset's stored JSON into typed rows and keeps them beside a lookup from row class to
 * tab name. Init settles the serializer and hands the stored text to DeserializeData, which builds
 * lookup, descriptions and rows in locals and moves them into the members only after the parse has
 * succeeded. The typed getters then go through TabOf to reach a tab from a class.
 */
#include "game/data/sheets/RSDAsset.h"

#include "game/data/sheets/RSDSerializerDefaultLit.h"

namespace Framework::Data {

bool RSDAsset::Init(std::shared_ptr<const IRSDSerializer> serializer) {
    if (!serializer) {
        // Knows only the row classes that joined the default registry.
        Host::Log::Info("[RSDAsset] Init : Initializing default RSD serializer 'RSDSerializerDefaultLit'");
        serializer = std::make_shared<RSDSerializerDefaultLit>(RowTypeRegistry::Default(), nullptr);
    }
    serializer_ = std::move(serializer);
    return DeserializeData(cachedJsonData_);
}

std::size_t RSDAsset::RowCount() const {
    std::size_t rows = 0;
    if (cachedData_)
        for (const auto& [tab, tabRows] : *cachedData_) rows += tabRows.size();
    return rows;
}

bool RSDAsset::DeserializeData(std::string_view json) {
    if (json.empty()) return false;
    if (!serializer_) {
        Host::Log::Warning("[RSDAsset] DeserializeData : _serialized is null");
        return false;
    }
    std::unordered_map<std::type_index, std::string> lookup;
    for (const auto& d : sheets_) {
        const auto* type = serializer_->ResolveClass(d.TargetClass());
        if (!type) {
            Host::Log::Error("Error    " + d.SheetName() + " " + d.TargetClass());
            // An unknown class costs the tab only its lookup entry; the parse below still runs.
            continue;
        }
        // The first tab of a class wins: when two tabs share one class, the second is reachable
        // only by its name.
        lookup.try_emplace(type->Type(), d.SheetName());
    }
    // Descriptions learn their field names while parsing; a failed parse leaves them as they were.
    auto descriptions = sheets_;
    std::shared_ptr<const ParsedSheets> parsed;
    try {
        parsed = std::make_shared<const ParsedSheets>(serializer_->Deserialize(descriptions, json));
    } catch (const SheetDataError& e) {
        throw e.WithAsset(SheetName);
    }
    sheets_ = std::move(descriptions);
    sheetTypeLookup_ = std::move(lookup);
    cachedData_ = std::move(parsed);
    parsedBy_ = serializer_;
    return true;
}

const std::string* RSDAsset::TabOf(std::type_index type) const {
    auto it = sheetTypeLookup_.find(type);
    return it == sheetTypeLookup_.end() ? nullptr : &it->second;
}

}  // namespace Framework::Data
