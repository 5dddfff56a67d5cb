#pragma once
// A cell converter chosen at run time: turns one cell's text into a value of a row member's type,
// described by a CellType. The game's own converter also works at compile time (RowSchema), which
// is the path the game's serializer takes; this contract serves the other converters.

#include <any>
#include <string_view>

namespace Framework::Data {

struct CellType;

class IRSDConverter {
public:
    virtual ~IRSDConverter() = default;
    // A std::any holding exactly the type's value type (see CellType), or an empty std::any for
    // "no value" (the member then takes its zero value). Throws CellFormatError for a cell that
    // must fail the asset's parse.
    virtual std::any Convert(std::string_view text, const CellType& type) const = 0;
};

}  // namespace Framework::Data
