/*
 * Renders loot and affix records as rich text and answers lookups on parsed configuration cells.
 */
#include "game/data/sheets/CellRecords.h"

namespace Framework::Data {

std::string LootParams::ToString() const {
    std::string text = "<b>--- Loot Params ---</b>\n<b>LootType:</b> ";
    text += Tallowpine::Util::EnumToString(LootType);
    text += "\n";
    for (const auto& p : Params) text += "<b>Param:</b> " + p + " ";
    return text + "\n";
}

std::string AffixParams::ToString() const {
    std::string text = "<b>--- Affix Params ---</b>\n<b>Affix Type:</b> ";
    if (!Params.empty()) text += Params.front();
    text += "\n";
    for (const auto& p : Params) text += "<b>Param:</b> " + p + " ";
    return text + "\n";
}

const WaveMonsterInfo& WaveMonsterInfo::NullInstance() {
    // Built on the first call and kept until exit, so the returned reference can be held.
    static const WaveMonsterInfo instance{};
    return instance;
}

std::optional<std::string> ConfigData::GetValue(std::string_view key) const {
    // A missing key gives std::nullopt, while a key stored with empty text gives an empty string.
    if (auto it = Dict.find(std::string(key)); it != Dict.end()) return it->second;
    return std::nullopt;
}

}  // namespace Framework::Data
