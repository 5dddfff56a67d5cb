/*
 * Holds the cell grammars of the game's records and the text helpers under them. An array parser
 * cuts its cell at "," and gives each piece to the matching single-record parser, which cuts it at
 * ";" into fields. The pieces are views into the cell or into a cleaned copy of it, so that text
 * must outlive them; the finished records get their own strings. Broken grammar is thrown as
 * CellFormatError, except for wave entries, which are logged and replaced, and the TryParse forms,
 * which turn exceptions into failure values.
 */
#include "game/data/sheets/RSDConverterStagehostAOT.h"

#include <algorithm>

#include "framework/util/FormatExtensions.h"
#include "game/data/sheets/CellType.h"
#include "host/log/Log.h"

namespace Framework::Data {
namespace {

using Converter = RSDConverterStagehostAOT;

constexpr std::string_view kWhite = " \t\r\n\v\f";

std::string RemoveParentheses(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '(' && c != ')') out.push_back(c);
    return out;
}

// The same texts as RemoveChar and RemoveParentheses, without a copy where nothing inside the
// text goes: a view of it, or of `store`. A sheet reads thousands of record cells at start-up.
std::string_view Without(std::string_view text, char c, std::string& store) {
    if (text.find(c) == std::string_view::npos) return text;
    // Overwrites `store`, so a view returned earlier from the same `store` is no longer valid
    // after this.
    store = Converter::RemoveChar(text, c);
    return store;
}
std::string_view WithoutParentheses(std::string_view text, std::string& store) {
    // "(a;b)" is the common form: its parentheses are its ends.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
    // Parentheses elsewhere need the copy: "(a;(b);c)" becomes "a;b;c", and " (a;b)" lands here
    // because the space hides its opening parenthesis.
    if (text.find_first_of("()") == std::string_view::npos) return text;
    store = RemoveParentheses(text);
    return store;
}

bool IsWhiteOnly(std::string_view text) { return text.find_first_not_of(kWhite) == std::string_view::npos; }

// The loot kind of a loot text: exact member name, or a member's number.
LootType ParseLootType(std::string_view piece) {
    if (auto type = Tallowpine::Util::EnumParse<LootType>(piece, /*ignoreCase=*/false)) return *type;
    throw CellFormatError("'" + std::string(piece) + "' is not a loot type (names are case-sensitive)");
}

float ParseWeight(std::string_view piece) {
    // A plain float cell falls back to 0; a weight has no such fallback, so "x" throws.
    if (auto weight = Converter::ParseStrict<float>(piece)) return *weight;
    throw CellFormatError("loot drop weight '" + std::string(piece) + "' is not a decimal number");
}

std::vector<std::string> ToStrings(const std::vector<std::string_view>& pieces, std::size_t from) {
    std::vector<std::string> out;
    // Without this test the unsigned subtraction would wrap to a huge size when `from` lies past
    // the end.
    if (pieces.size() > from) out.reserve(pieces.size() - from);
    for (std::size_t i = from; i < pieces.size(); ++i) out.emplace_back(pieces[i]);
    return out;
}

// Split at "," and drop a last piece that is empty or only white space.
std::vector<std::string_view> SplitDroppingLastBlank(std::string_view text) {
    auto pieces = Converter::Split(text, ',');
    // Drops one piece at most: "a,b," gives two pieces, but "a,b,," gives "a", "b" and an empty
    // one. An empty text gives none.
    if (!pieces.empty() && IsWhiteOnly(pieces.back())) pieces.pop_back();
    return pieces;
}

// The record-array rule: the pieces of the cut text, a blank last one dropped, each read by
// `parse` with its parentheses removed.
template <class Record, class Parse>
std::vector<Record> ParseWrappedAotPieces(std::string_view compact, Parse parse) {
    const auto pieces = SplitDroppingLastBlank(compact);
    std::vector<Record> out;
    out.reserve(pieces.size());
    std::string store;
    // `store` is reused for each piece, so `parse` must return a record that holds no view of its
    // argument.
    for (auto piece : pieces) out.push_back(parse(WithoutParentheses(piece, store)));
    return out;
}

}  // namespace

std::string RSDConverterStagehostAOT::RemoveChar(std::string_view text, char c) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        if (ch != c) out.push_back(ch);
    return out;
}

std::string RSDConverterStagehostAOT::RemoveLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone CR stays in the text.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (text[i] != '\n') out.push_back(text[i]);
    }
    return out;
}

std::vector<std::string_view> RSDConverterStagehostAOT::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // There is one piece more than there are separators, so this reserve is exact.
    pieces.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1);
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // Reached for every text, the empty one included, so the result has at least one
            // piece. The record parsers rely on that when they read pieces[0] without a check.
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view RSDConverterStagehostAOT::Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kWhite);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhite) - first + 1);
}

bool RSDConverterStagehostAOT::ParseBool(std::string_view text) {
    const auto t = Trim(text);
    // Only "true" can give true, so any other length is false at once; the test also bounds the
    // indexing below.
    if (t.size() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (Tallowpine::Util::detail::AsciiLower(t[i]) != "true"[i]) return false;
    return true;
}

Host::Color RSDConverterStagehostAOT::HexToColor(std::string_view text) {
    try {
        return Tallowpine::Util::ColorExtension::HexToColor(text);
    } catch (const std::exception& e) {
        // Rethrown as CellFormatError so that a bad colour fails the parse like any other bad
        // cell.
        throw CellFormatError("colour '" + std::string(text) + "' is not #RRGGBB or #RRGGBBAA: " + e.what());
    }
}

std::any RSDConverterStagehostAOT::Convert(std::string_view text, const CellType& type) const {
    // There is no switch over kinds here: the type carries the function that applies its rules.
    return type.gameRules(text);
}

// --- record grammars ----------------------------------------------------------------------------

LootParams RSDConverterStagehostAOT::ParseLootParams(std::string_view text) {
    std::string store;
    // The pieces may point into `store`, which therefore has to be declared outside this
    // expression.
    const auto pieces = Split(Without(text, ' ', store), ';');
    // "Item; sword; 3" gives LootType::Item with the parameters "sword" and "3".
    return LootParams(ParseLootType(pieces[0]), ToStrings(pieces, 1));
}

LootDropParams RSDConverterStagehostAOT::ParseLootDropParams(std::string_view text) {
    const auto compact = RemoveChar(RemoveChar(text, ' '), '\n');
    // Split returns views, so `compact` must stay a named local until the record is built.
    const auto pieces = Split(compact, ';');
    if (pieces.size() < 2)
        throw CellFormatError("loot drop '" + std::string(text) + "' needs a weight and a loot type");
    LootDropParams drop;
    drop.Weight = ParseWeight(pieces[0]);
    // "2.5;Item;sword;3" gives weight 2.5, LootType::Item and the parameters "sword" and "3".
    drop.LootParams = LootParams(ParseLootType(pieces[1]), ToStrings(pieces, 2));
    return drop;
}

AffixParams RSDConverterStagehostAOT::ParseAffixParams(std::string_view text) {
    // Every text is accepted and empty fields are kept: "a;;b" gives "a", "" and "b". Spaces stay
    // too, unless the array form has already removed them.
    return AffixParams{ToStrings(Split(text, ';'), 0)};
}

IconLootParams RSDConverterStagehostAOT::ParseIconLootParams(std::string_view text) {
    const auto pieces = Split(text, ';');
    if (pieces.size() < 3)
        throw CellFormatError("icon loot '" + std::string(text) + "' needs a value indicator, an icon key and a loot type");
    // The loot description starts at the third field: "x2;gold;Currency;5" gives indicator "x2",
    // icon key "gold" and a Currency loot with the parameter "5".
    return IconLootParams(std::string(pieces[0]), std::string(pieces[1]),
                          LootParams(ParseLootType(pieces[2]), ToStrings(pieces, 3)));
}

StageEventParams RSDConverterStagehostAOT::ParseStageEventData(std::string_view text) {
    const auto compact = RemoveParentheses(RemoveChar(text, '\n'));
    const auto pieces = Split(compact, ';');
    // "(Spawn;3;left)" gives "Spawn" first, then the parameters "3" and "left". Spaces inside
    // fields survive here; the array form strips them beforehand.
    return StageEventParams{std::string(pieces[0]), ToStrings(pieces, 1)};
}

WaveMonsterInfo RSDConverterStagehostAOT::ParseWaveMonsterInfo(std::string_view text) {
    // Convert<T> stops at an empty cell, so this serves empty pieces of an array: "bat;5,,rat;2"
    // keeps a null entry in the middle, and "rat" stays third.
    if (text.empty()) return WaveMonsterInfo::NullInstance();
    std::string store;
    const auto plain = WithoutParentheses(text, store);
    const auto pieces = Split(plain, ';');
    // Fields after the second are ignored: "bat;5;x" reads as "bat" and 5. A missing or
    // non-integer number falls through to the log.
    if (pieces.size() >= 2)
        if (auto number = ParseStrict<int>(pieces[1])) return WaveMonsterInfo{std::string(pieces[0]), *number};
    Host::Log::Error("Error parsing WaveMonsterInfo: " + std::string(plain));
    return WaveMonsterInfo::NullInstance();
}

std::optional<ConfigData> RSDConverterStagehostAOT::ParseConfigDataParams(std::string_view text) {
    // Spaces go first, so a CR and an LF with only spaces between them are still removed as a
    // pair.
    const auto compact = RemoveChar(RemoveLineBreaks(RemoveChar(text, ' ')), '\n');
    const auto pieces = SplitDroppingLastBlank(compact);
    // A cell of separators only holds no configuration (not a piece without "=").
    if (std::all_of(pieces.begin(), pieces.end(), IsWhiteOnly)) return std::nullopt;
    ConfigData data;
    data.Dict.reserve(pieces.size());
    for (auto piece : pieces) {
        // The first "=" divides the piece, so "k=a=b" stores "a=b" under "k". A blank piece in the
        // middle, as in "a=1,,b=2", has no "=" and throws; a trailing comma does not.
        const auto eq = piece.find('=');
        if (eq == std::string_view::npos)
            throw CellFormatError("config piece '" + std::string(piece) + "' has no '='");
        auto [it, added] = data.Dict.emplace(std::string(piece.substr(0, eq)), std::string(piece.substr(eq + 1)));
        // emplace leaves the first value in place, so a repeated key has to be caught through
        // `added`.
        if (!added) throw CellFormatError("config key '" + it->first + "' appears twice");
    }
    return data;
}

// --- record arrays ------------------------------------------------------------------------------

std::vector<LootParams> RSDConverterStagehostAOT::ParseLootParamsArray(std::string_view text) {
    std::string store;
    // Only line feeds go here, as ParseLootParams strips the spaces of each piece. The cut at ","
    // comes before parentheses are removed, so a comma inside them also separates records.
    return ParseWrappedAotPieces<LootParams>(Without(text, '\n', store),
                                             [](std::string_view piece) { return ParseLootParams(piece); });
}

std::vector<LootDropParams> RSDConverterStagehostAOT::ParseLootDropParamsArray(std::string_view text) {
    std::string store;
    return ParseWrappedAotPieces<LootDropParams>(Without(text, '\n', store),
                                                 [](std::string_view piece) { return ParseLootDropParams(piece); });
}

std::vector<AffixParams> RSDConverterStagehostAOT::ParseAffixParamsArray(std::string_view text) {
    // The cleaned temporary lives until the call returns, which is long enough because ToStrings
    // copies each field.
    return ParseWrappedAotPieces<AffixParams>(RemoveChar(RemoveLineBreaks(RemoveChar(text, ' ')), '\n'), [](std::string_view piece) { return ParseAffixParams(piece); });
}

std::vector<IconLootParams> RSDConverterStagehostAOT::ParseIconLootParamsArray(std::string_view text) {
    return ParseWrappedAotPieces<IconLootParams>(RemoveChar(RemoveLineBreaks(RemoveChar(text, ' ')), '\n'), [](std::string_view piece) { return ParseIconLootParams(piece); });
}

std::vector<StageEventParams> RSDConverterStagehostAOT::ParseStageEventParamsArray(std::string_view text) {
    const auto compact = RemoveChar(text, ' ');
    std::vector<StageEventParams> out;
    // No trailing blank is dropped here, unlike in the record arrays above: "a;1," gives a second
    // event whose first field is empty.
    for (auto piece : Split(compact, ',')) out.push_back(ParseStageEventData(piece));
    return out;
}

std::vector<WaveMonsterInfo> RSDConverterStagehostAOT::ParseWaveMonsterInfoArray(std::string_view text) {
    std::string store;
    const auto pieces = Split(Without(text, ' ', store), ',');
    std::vector<WaveMonsterInfo> out;
    out.reserve(pieces.size());
    // An unreadable piece becomes NullInstance and is not skipped, so the result has one entry per
    // piece; a trailing comma adds a null entry.
    for (auto piece : pieces) out.push_back(ParseWaveMonsterInfo(piece));
    return out;
}

// --- failure-value forms ------------------------------------------------------------------------

Result<LootParams> RSDConverterStagehostAOT::TryParseLootParams(std::string_view text) noexcept {
    // The function is noexcept, so an exception not derived from std::exception would end the
    // program.
    try {
        return Result<LootParams>::Ok(ParseLootParams(text));
    } catch (const std::exception& e) {
        return Result<LootParams>::Fail(e.what());
    }
}

Result<std::vector<LootParams>> RSDConverterStagehostAOT::TryParseLootParamsList(std::string_view text) noexcept {
    try {
        // One bad description fails the whole list, with no partial result. An empty text succeeds
        // with an empty list.
        return Result<std::vector<LootParams>>::Ok(ParseLootParamsArray(text));
    } catch (const std::exception& e) {
        return Result<std::vector<LootParams>>::Fail(e.what());
    }
}

}  // namespace Framework::Data
