/*
 * Turns the text of one sheet cell into a std::any for its CellType, picking a rule by the type's
 * kind. Splitting and strict number parsing are borrowed from RSDConverterStagehostAOT, and
 * fallback values come from RSDConverterDefault or from the type's own zero function. Arrays of
 * loot records share one splitter that stops at the first bad entry, while other lists pass this
 * converter on to ConvertEachItem. No state is kept between cells.
 */
#include "game/data/sheets/RSDConverterStagehostJIT.h"

#include "game/data/sheets/CellType.h"
#include "game/data/sheets/RSDConverterDefault.h"
#include "host/log/Log.h"

namespace Framework::Data {
namespace {

using Rules = RSDConverterStagehostAOT;

std::any Unreadable(std::string_view text, const CellType& type) {
    Host::Log::Warning("[RSDConverterStagehostJIT] Convert : Cannot read '" + std::string(text) + "' as '" +
                       std::string(type.name) + "', using its zero value");
    return RSDConverterDefault::GetDefault(type);
}

// typeAt is the index of the loot type, so a caller can keep the pieces before it: 0 for plain
// loot, 1 when a weight leads. Everything after the type becomes a parameter, possibly none.
std::optional<LootParams> ReadLoot(const std::vector<std::string_view>& pieces, std::size_t typeAt) {
    if (pieces.size() <= typeAt) return std::nullopt;
    auto type = Tallowpine::Util::EnumParse<LootType>(pieces[typeAt], /*ignoreCase=*/false);
    if (!type) return std::nullopt;
    // Copies the pieces into owned strings, since the views point into a buffer that lives for one
    // turn of the loop in ForEachLootPiece.
    return LootParams(*type, std::vector<std::string>(pieces.begin() + static_cast<std::ptrdiff_t>(typeAt) + 1,
                                                      pieces.end()));
}

// The pieces of one loot entry: "(" and ")" removed, split at ";".
template <class Fn>
bool ForEachLootPiece(std::string_view text, Fn&& read) {
    const std::string compact = Rules::RemoveChar(text, ' ');
    // Commas are split before brackets are removed, so "(A;1),(B;2)" gives "(A;1)" and "(B;2)",
    // then {A, 1} and {B, 2}. The pieces are views into compact, which must outlive the loop.
    for (auto piece : Rules::Split(compact, ',')) {
        const std::string plain = Rules::RemoveChar(Rules::RemoveChar(piece, '('), ')');
        if (!read(Rules::Split(plain, ';'))) return false;
    }
    return true;
}

std::any LootArray(std::string_view text, const CellType& type) {
    std::vector<LootParams> out;
    const bool ok = ForEachLootPiece(text, [&](const std::vector<std::string_view>& pieces) {
        auto loot = ReadLoot(pieces, 0);
        if (loot) out.push_back(std::move(*loot));
        return loot.has_value();
    });
    // All or nothing: one bad entry discards the entries already read.
    return ok ? std::any(std::move(out)) : Unreadable(text, type);
}

std::any LootDropArray(std::string_view text, const CellType& type) {
    std::vector<LootDropParams> out;
    const bool ok = ForEachLootPiece(text, [&](const std::vector<std::string_view>& pieces) {
        const auto weight = Rules::ParseStrict<float>(pieces[0]);
        auto loot = ReadLoot(pieces, 1);
        if (weight && loot) out.push_back(LootDropParams{*weight, std::move(*loot)});
        // Moving the value out leaves the optional engaged, so this still reports success after
        // the push.
        return weight && loot;
    });
    return ok ? std::any(std::move(out)) : Unreadable(text, type);
}

// Too few pieces fail the whole vector, but a piece that is not a number just becomes 0 and extra
// pieces are ignored. With Count 2, "(1;x;3)" gives {1, 0}.
template <class N, std::size_t Count>
std::optional<std::array<N, Count>> JitVectorParts(std::string_view text) {
    std::string compact;
    for (char c : text)
        if (c != '(' && c != ')' && c != ' ') compact.push_back(c);
    const auto pieces = Rules::Split(compact, ';');
    if (pieces.size() < Count) return std::nullopt;
    std::array<N, Count> parts{};
    for (std::size_t i = 0; i < Count; ++i) parts[i] = Rules::ParseStrict<N>(pieces[i]).value_or(N{0});
    return parts;
}

}  // namespace

std::any RSDConverterStagehostJIT::Convert(std::string_view text, const CellType& type) const {
    if (text.empty()) return RSDConverterDefault::GetDefault(type);
    switch (type.kind) {
        case CellKind::Text:
            return std::string(text);
        case CellKind::Optional: {
            if (!type.parse) return Convert(text, *type.item);
            std::any out;
            // An empty std::any stands for "no value" here, not for an error.
            return type.parse(text, out) ? out : std::any();
        }
        case CellKind::List:
            return ConvertEachItem(*this, text, type);
        case CellKind::Array:
            // A single loot record has no case in this switch and would end in the default branch,
            // so arrays of them must be caught before ConvertEachItem.
            if (type.item->kind == CellKind::LootParams) return LootArray(text, type);
            if (type.item->kind == CellKind::LootDropParams) return LootDropArray(text, type);
            return ConvertEachItem(*this, text, type);
        case CellKind::Formula:
            try {
                return Formula(std::string(text));
            } catch (const FormulaError&) {
                return Unreadable(text, type);
            }
        case CellKind::Vector2:
            if (auto p = JitVectorParts<float, 2>(text)) return Host::Vector2{(*p)[0], (*p)[1]};
            return Unreadable(text, type);
        case CellKind::Vector2Int:
            if (auto p = JitVectorParts<int, 2>(text)) return Host::Vector2Int{(*p)[0], (*p)[1]};
            return Unreadable(text, type);
        case CellKind::Vector3:
            if (auto p = JitVectorParts<float, 3>(text)) return Host::Vector3{(*p)[0], (*p)[1], (*p)[2]};
            return Unreadable(text, type);
        case CellKind::Bool:
        case CellKind::Integer:
        case CellKind::Real:
        case CellKind::Enum: {
            std::any out;
            // Falls back without a warning, unlike the cases that go through Unreadable.
            return type.parse(text, out) ? out : type.zero();
        }
        default:  // colours and the game's records have no rule here
            return type.zero();
    }
}

}  // namespace Framework::Data
