#pragma once
// Turns a sheet asset's JSON document into typed rows per tab.

#include <string_view>
#include <typeindex>
#include <vector>

#include "game/data/sheets/RSDSheetDesc.h"
#include "game/data/sheets/SheetRows.h"

namespace Framework::Data {

class RowType;

class IRSDSerializer {
public:
    virtual ~IRSDSerializer() = default;
    // Replaces each description's field names as it reads; throws SheetDataError on data that
    // fails the parse.
    virtual ParsedSheets Deserialize(std::vector<RSDSheetDesc>& descriptions, std::string_view json) const = 0;
    // The row class a description names, or null.
    virtual const RowType* ResolveClass(std::string_view fullName) const = 0;
    virtual const RowType* ResolveClass(std::type_index type) const = 0;
};

}  // namespace Framework::Data
