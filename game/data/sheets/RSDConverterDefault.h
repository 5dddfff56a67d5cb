#pragma once
// The converter a serializer uses when it is given none: text, lists and arrays, and whatever
// the type's own text conversion reads (bool, numbers, enums). Types without such a conversion
// (the game's records, formulas, vectors, colours) are logged and give no value.

#include "game/data/sheets/IRSDConverter.h"

namespace Framework::Data {

class RSDConverterDefault : public IRSDConverter {
public:
    // Empty text -> no value; text -> itself; List and std::vector -> blanks removed, split at
    // ",", each item by these rules; an optional member reads as its value type; any other type by
    // its own conversion, no value when the text does not read; a type without one logs
    // "[RSDConverter] ConvertValue : Failed to find converter for '<type>'" and gives no value.
    std::any Convert(std::string_view text, const CellType& type) const override;

    // The type's zero value (no value for an optional type).
    static std::any GetDefault(const CellType& type);
};

}  // namespace Framework::Data
