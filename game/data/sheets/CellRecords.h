#pragma once
// The compact records that sheet cells (and the game server's loot texts) are written in: loot
// descriptions, weighted drops, icon entries, affix lists, stage events, wave entries and
// key=value configuration cells. Plain values, read-only once parsed.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/sheets/LootType.h"

namespace Framework::Data {

// One reward: its kind and the kind's parameters in cell order.
struct LootParams {
    Data::LootType LootType = Data::LootType::Null;
    std::vector<std::string> Params;

    LootParams() = default;
    LootParams(Data::LootType type, std::vector<std::string> params) : LootType(type), Params(std::move(params)) {}
    template <class... S>
        requires(sizeof...(S) > 0 && (std::is_convertible_v<S, std::string_view> && ...))
    LootParams(Data::LootType type, const S&... params) : LootType(type), Params{std::string(params)...} {}

    std::string ToString() const;  // rich-text debug description
    bool operator==(const LootParams&) const = default;
};

struct LootDropParams {
    float Weight = 0.f;  // relative chance
    Data::LootParams LootParams;
    bool operator==(const LootDropParams&) const = default;
};

struct IconLootParams {
    std::string IconKey;
    Data::LootParams LootParams;
    std::string ValueIndicator;

    IconLootParams() = default;
    IconLootParams(std::string valueIndicator, std::string iconKey, Data::LootParams loot)
        : IconKey(std::move(iconKey)), LootParams(std::move(loot)), ValueIndicator(std::move(valueIndicator)) {}
    bool operator==(const IconLootParams&) const = default;
};

// Item 0 is the affix type, the rest its values.
struct AffixParams {
    std::vector<std::string> Params;
    std::string ToString() const;
    bool operator==(const AffixParams&) const = default;
};

struct StageEventParams {
    std::string EventId;
    std::vector<std::string> Params;
    bool operator==(const StageEventParams&) const = default;
};

struct WaveMonsterInfo {
    std::string MonsterId = "Null";
    int MonsterNumber = 0;

    // Every empty or unreadable wave cell reads as this entry.
    static const WaveMonsterInfo& NullInstance();
    bool IsNull() const { return *this == NullInstance(); }
    bool operator==(const WaveMonsterInfo&) const = default;
};

struct ConfigData {
    std::unordered_map<std::string, std::string> Dict;
    std::optional<std::string> GetValue(std::string_view key) const;
    bool operator==(const ConfigData&) const = default;
};

}  // namespace Framework::Data
