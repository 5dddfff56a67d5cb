// Reading a large generated sheet into typed rows, against nlohmann's own parse of the same bytes:
// the difference is the reader's overhead (member binding, cell conversion, id index).

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "game/data/tables/GameEnums.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/sheets/RSDSerializerDefaultLit.h"

namespace {

using namespace Framework::Data;

// The members cover the kinds of cell the reader has to convert: text, numbers, a single enum
// value, an enum holding several names, a pair, a list of strings and lists of structs.
struct BenchRow {
    std::string Id;
    std::string Name;
    int Level = 0;
    float Hp = 0;
    float Damage = 0;
    ItemRarity Rarity = ItemRarity::Normal;
    CharacterType Heroes = CharacterType::None;
    Host::Vector2Int LevelRange;
    std::vector<std::string> Tags;
    std::vector<LootParams> Rewards;
    std::vector<WaveMonsterInfo> Waves;
    bool Spawnable = false;
    // Each name here must match a key that Document writes, and the schema's own name must match
    // the type string that BM_SheetReadIntoRows gives its asset.
    static RowSchema<BenchRow> Describe() {
        return RowSchema<BenchRow>("Framework.BenchRow")
            .Property("Id", &BenchRow::Id).Property("Name", &BenchRow::Name).Property("Level", &BenchRow::Level)
            .Property("Hp", &BenchRow::Hp).Property("Damage", &BenchRow::Damage).Property("Rarity", &BenchRow::Rarity)
            .Property("Heroes", &BenchRow::Heroes).Property("LevelRange", &BenchRow::LevelRange)
            .Property("Tags", &BenchRow::Tags).Field("Rewards", &BenchRow::Rewards).Field("Waves", &BenchRow::Waves)
            .Field("Spawnable", &BenchRow::Spawnable);
    }
};

// Built once, on the first call, and kept for the whole run. Both benches call it before their
// timed loop, so they read the same bytes and neither times the building.
const std::string& Document() {
    static const std::string text = [] {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (int i = 0; i < 20000; ++i) {
            // Every cell is a string, numbers and booleans included, so the reader must convert
            // each one. Row 123 has Id "monster_123" and Level "23"; ids never repeat, levels do
            // every 100 rows.
            rows.push_back({{"Id", "monster_" + std::to_string(i)},
                            {"Name", "Monster Name " + std::to_string(i)},
                            {"Level", std::to_string(i % 100)},
                            {"Hp", std::to_string(100.5 + i)},
                            {"Damage", "12.25"},
                            {"Rarity", "legendary"},
                            {"Heroes", "Warrior, Witch"},
                            {"LevelRange", "(1;60)"},
                            {"Tags", "All, Weapon, Tier3"},
                            {"Rewards", "(Currency;Gold;100),(Stamina;5),(Item;Sword;3)"},
                            {"Waves", "(Goblin;3),(Orc;2)"},
                            {"Spawnable", "True"}});
        }
        return nlohmann::ordered_json{{"Monsters", rows}}.dump();
    }();
    return text;
}

void BM_NlohmannParseOnly(benchmark::State& state) {
    const auto& text = Document();
    for (auto _ : state) {
        // The document is local to the loop body, so freeing the parsed tree is part of the time.
        auto doc = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParseOnly)->Unit(benchmark::kMillisecond);

void BM_SheetReadIntoRows(benchmark::State& state) {
    const auto& text = Document();
    auto registry = std::make_shared<RowTypeRegistry>();
    // The asset names its row type only by string, so the type is registered before any Init.
    // Registry and serializer are made once, outside the timing.
    registry->Register<BenchRow>();
    const auto serializer = std::make_shared<RSDSerializerDefaultLit>(registry);
    for (auto _ : state) {
        // A new asset each time, so Init starts from the raw text again; making and destroying the
        // asset are timed with it.
        RSDAsset asset("Monster", {{"Monsters", "Framework.BenchRow"}}, text);
        benchmark::DoNotOptimize(asset.Init(serializer));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SheetReadIntoRows)->Unit(benchmark::kMillisecond);

}  // namespace
