#include "game/data/sheets/RSDSerializerDefaultLit.h"

#include "game/data/sheets/SheetDocumentReader.h"

namespace Framework::Data {
namespace {

using Json = nlohmann::ordered_json;

// Keeps the description's field names equal to this row's column names after the first, touching
// them only when they differ (rows of a tab almost always share their columns).
void UpdateFieldNames(RSDSheetDesc& description, const RowCells& row) {
    auto& names = description.FieldNames();
    const std::size_t count = row.size() - 1;
    bool same = names.size() == count;
    for (std::size_t i = 0; same && i < count; ++i) same = names[i] == row[i + 1].column;
    if (same) return;
    names.clear();
    names.reserve(count);
    for (std::size_t i = 1; i < row.size(); ++i) names.push_back(row[i].column);
}

}  // namespace

ParsedSheets RSDSerializerDefaultLit::Deserialize(std::vector<RSDSheetDesc>& descriptions,
                                                  std::string_view json) const {
    return SheetDocumentReader::Read<Json>(Registry(), RuntimeConverter(), descriptions, json, UpdateFieldNames);
}

}  // namespace Framework::Data
