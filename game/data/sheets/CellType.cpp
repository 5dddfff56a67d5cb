/*
 * Reads bool words, and fills list and array cells by passing each piece to the caller's converter
 * and the results to the type's collect function.
 */
#include "game/data/sheets/CellType.h"

namespace Framework::Data {

bool CellTypeDetail::ParseBool(std::string_view text, bool& out) {
    const auto t = RSDConverterStagehostAOT::Trim(text);
    auto is = [&](std::string_view word) {
        return Tallowpine::Util::detail::NamesEqual(t, word, /*ignoreCase=*/true);
    };
    if (is("true")) {
        out = true;
        return true;
    }
    if (is("false")) {
        out = false;
        return true;
    }
    // out keeps its old value here.
    return false;
}

// type must have both item and collect set, as List and Array descriptors do.
std::any ConvertEachItem(const IRSDConverter& converter, std::string_view text, const CellType& type) {
    const std::string compact = RSDConverterStagehostAOT::RemoveChar(text, ' ');
    std::vector<std::any> items;
    for (auto piece : RSDConverterStagehostAOT::Split(compact, ',')) items.push_back(converter.Convert(piece, *type.item));
    return type.collect(items);
}

}  // namespace Framework::Data
