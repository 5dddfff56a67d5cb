/*
 * Converts a cell by switching on the kind of its type; an optional type recurses into its item
 * type, and lists and arrays go through ConvertEachItem with this converter for their items.
 */
#include "game/data/sheets/RSDConverterAOT.h"

#include "game/data/sheets/CellType.h"

namespace Framework::Data {

std::any RSDConverterAOT::Convert(std::string_view text, const CellType& type) const {
    if (text.empty()) return {};
    switch (type.kind) {
        case CellKind::Text:
            return std::string(text);
        case CellKind::Optional:
            return Convert(text, *type.item);
        case CellKind::Enum: {
            std::any out;
            return type.parse(text, out) ? out : std::any();
        }
        case CellKind::Bool:
        case CellKind::Integer:
        case CellKind::Real: {
            std::any out;
            // Unreadable text becomes the zero value here, unlike the enum case: "abc" in an
            // integer cell gives 0.
            return type.parse(text, out) ? out : type.zero();
        }
        case CellKind::List:
        case CellKind::Array:
            return ConvertEachItem(*this, text, type);
        default:
            return {};
    }
}

}  // namespace Framework::Data
