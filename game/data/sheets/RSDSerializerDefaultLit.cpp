#include "game/data/sheets/RSDSerializerDefaultLit.h"

#include "game/data/sheets/SheetDocumentReader.h"

namespace Framework::Data {
namespace {

using Json = nlohmann::ordered_json;

// Keeps the description's field names equal to this row's column names after the first, touching
// them only when they differ (rows of a tab almost always share their columns).
void UpdateFieldNames(RSDSheetDesc& description, const Json& row) {
    auto& names = description.FieldNames();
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

ParsedSheets RSDSerializerDefaultLit::Deserialize(std::vector<RSDSheetDesc>& descriptions,
                                                  std::string_view json) const {
    return SheetDocumentReader::Read<Json>(Registry(), RuntimeConverter(), descriptions, json, UpdateFieldNames);
}

}  // namespace Framework::Data
