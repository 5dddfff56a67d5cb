#pragma once
// A general-purpose cell converter for readers outside the game: text, enums, bool, numbers, and
// lists or arrays of those. It knows none of the game's record formats (those cells give no value).

#include "game/data/sheets/IRSDConverter.h"

namespace Framework::Data {

// Empty text -> no value; text -> itself; enum -> the member named in any letter case (a number
// or a bit set also reads), else no value; bool and numbers -> parsed, else false or 0; List and
// std::vector -> blanks removed, split at ",", each item by these rules (an item without value is
// the item's zero value); an optional member reads as its value type; anything else -> no value.
class RSDConverterAOT : public IRSDConverter {
public:
    std::any Convert(std::string_view text, const CellType& type) const override;
};

}  // namespace Framework::Data
