/*
 * Reads sheet documents through nlohmann::json, passing the shared reader a callback that rebuilds
 * a description's field names from a row's keys.
 */
#include "game/data/sheets/RSDSerializerDefaultMini.h"

#include "game/data/sheets/SheetDocumentReader.h"

namespace Framework::Data {
namespace {

using MiniJson = nlohmann::json;

void UpdateMiniFieldNames(RSDSheetDesc& description, const MiniJson& row) {
    auto& names = description.FieldNames();
    names.clear();
    names.reserve(row.size());
    // Only the first id column is dropped. Keys come in byte order, so with both "ID" and "id"
    // present, "ID" goes and "id" stays.
    bool idDropped = false;
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (!idDropped && RowSchemaDetail::IsIdName(it.key())) {
            idDropped = true;
            continue;
        }
        names.push_back(it.key());
    }
}

}  // namespace

ParsedSheets RSDSerializerDefaultMini::Deserialize(std::vector<RSDSheetDesc>& descriptions,
                                                   std::string_view json) const {
    return SheetDocumentReader::Read<MiniJson>(Registry(), RuntimeConverter(), descriptions, json, UpdateMiniFieldNames);
}

}  // namespace Framework::Data
