/*
 * Converts text, lists, arrays and optionals itself and leaves every other kind to the parse
 * function carried by the type.
 */
#include "game/data/sheets/RSDConverterDefault.h"

#include "game/data/sheets/CellType.h"
#include "host/log/Log.h"

namespace Framework::Data {

std::any RSDConverterDefault::Convert(std::string_view text, const CellType& type) const {
    if (text.empty()) return {};
    switch (type.kind) {
        case CellKind::Text:
            return std::string(text);
        case CellKind::List:
        case CellKind::Array:
            return ConvertEachItem(*this, text, type);
        case CellKind::Optional:
            return Convert(text, *type.item);
        default:
            break;
    }
    // Must come before the call below, since a type may carry no parse function.
    if (!type.parse) {
        Host::Log::Warning("[RSDConverter] ConvertValue : Failed to find converter for '" + std::string(type.name) + "'");
        return {};
    }
    std::any out;
    // Unreadable number text gives no value here, not 0, so a caller can tell the two apart.
    return type.parse(text, out) ? out : std::any();
}

std::any RSDConverterDefault::GetDefault(const CellType& type) { return type.zero(); }

}  // namespace Framework::Data
