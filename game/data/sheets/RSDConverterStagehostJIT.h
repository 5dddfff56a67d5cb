#pragma once
// An alternative to the game's converter with the same contract and looser rules: every cell it
// cannot read (and every empty cell) gives the member's zero value instead of failing. The game
// does not use it; it suits tools that must load half-finished sheets.
//
// Differences from RSDConverterStagehostAOT:
//   empty or unreadable text  -> the type's zero value (an optional member: no value)
//   bool, numbers, enums      -> the type's own conversion (RSDConverterDefault's), else zero
//   List and std::vector      -> blanks removed, split at ","; nothing is dropped (a trailing ","
//                                is an empty item)
//   std::vector<LootParams>   -> each piece without "(" and ")", split at ";": exact loot type
//                                name, then the parameters
//   std::vector<LootDropParams> -> the same with the weight first, then the loot type
//   other arrays              -> each piece by these rules
//   Formula                   -> the text as written, blanks kept
//   Vector2, Vector2Int, Vector3 -> "(x;y[;z])" as the game reads them
//   Color and the other records -> no rule: the zero value
// A record, vector or formula cell that does not read logs a warning naming the cell, so the
// lost value shows.

#include "game/data/sheets/IRSDConverter.h"

namespace Framework::Data {

class RSDConverterStagehostJIT : public IRSDConverter {
public:
    std::any Convert(std::string_view text, const CellType& type) const override;
};

}  // namespace Framework::Data
