/*
 * Rewrites a semicolon-separated material list as sheet cells. DoFunction drops the line breaks
 * from text, cuts the rest at each ';' and joins the converted pieces in outPut with nothing
 * between them. ConvertPiece swaps a known name for a pattern holding %MATCH%, then fills that
 * mark with the number behind the 'x'.
 */
#include "game/features/progression/crafting/CraftingParser.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <string_view>
#include <utility>
#include <vector>

namespace Framework::Progression {

namespace CraftingParserNames {

// Replaced in this order. The last three tags end in a blank, as the sheet has them.
constexpr std::pair<std::string_view, std::string_view> kMaterialPatterns[] = {
    {"demon eyes", "(Material; %MATCH%; Transmutation)"},
    {"blessed bone", "(Material; %MATCH%; Regal)"},
    {"essence of chaos", "(Material; %MATCH%; Ess_Chaos)"},
    {"essence of light", "(Material; %MATCH%; Ess_Light)"},
    {"design scroll: weapon", "(Material; %MATCH%; DS_Weapon)"},
    {"design scroll: helm", "(Material; %MATCH%; DS_Helm)"},
    {"design scroll: amulet", "(Material; %MATCH%; DS_Amulet)"},
    {"design scroll: gloves", "(Material; %MATCH%; DS_Gloves)"},
    {"design scroll: boots", "(Material; %MATCH%; DS_Boots)"},
    {"design scroll: ring", "(Material; %MATCH%; DS_Ring)"},
    {"essence of dark", "(Material; %MATCH%; Ess_Dark)"},
    {"golden bone", "(Material; %MATCH%; Chaos)"},
    {"broken heart", "(Material; %MATCH%; Divine)"},
    {"dark ore(weapon)", "(Material; %MATCH%; Ore_Weapon)"},
    {"dark ore(armor)", "(Material; %MATCH%; Ore_Armor )"},
    {"dark ore(accessory)", "(Material; %MATCH%; Ore_Accessory )"},
    {"ripped design scroll", "(Material; %MATCH%; DS_Rip )"},
};

// The search resumes behind the inserted text, so a replacement that contains the searched word is
// not matched again. An empty search word would match everywhere and the loop would not end, hence
// the early return.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

void ReplaceFirst(std::string& s, std::string_view from, std::string_view to) {
    if (const std::size_t at = s.find(from); at != std::string::npos) s.replace(at, from.size(), to);
}

std::string ConvertPiece(std::string piece) {
    std::transform(piece.begin(), piece.end(), piece.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [name, pattern] : kMaterialPatterns) ReplaceAll(piece, name, pattern);
    ReplaceAll(piece, ",n/a", "");
    static const std::regex kCount("x\\d+");
    // Counts are copied out before piece changes, since the regex iterator points into it. They
    // are then used up from left to right: "demon eyes x5" becomes "(Material; %MATCH%;
    // Transmutation) x5", loses its "x5" and ends as "(Material; 5; Transmutation) ", trailing
    // blank kept.
    std::vector<std::string> counts;
    for (auto it = std::sregex_iterator(piece.begin(), piece.end(), kCount); it != std::sregex_iterator(); ++it) counts.push_back(it->str());
    for (const std::string& count : counts) {
        ReplaceFirst(piece, count, "");
        ReplaceFirst(piece, "%MATCH%", std::string_view(count).substr(1));
    }
    return piece;
}

}  // namespace CraftingParserNames

void CraftingParser::DoFunction() {
    std::string flat = text;
    std::erase_if(flat, [](char c) { return c == '\n' || c == '\r'; });
    outPut.clear();
    std::size_t start = 0;
    // The last piece needs no ';' behind it. Empty text, or a closing ';', yields an empty piece
    // that adds nothing.
    while (true) {
        const std::size_t end = flat.find(';', start);
        outPut += CraftingParserNames::ConvertPiece(flat.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

}  // namespace Framework::Progression
