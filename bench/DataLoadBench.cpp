// Loading all built-in sheet data (JSON parse plus typed row building) against the bare JSON parse
// of the same documents: the ratio is what row building costs at start-up.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/rows/SheetRowClasses.h"
#include "game/data/tables/LocalizationRows.h"
#include "game/data/sheets/RSDSerializerDefaultLit.h"
#include "host/log/Log.h"

namespace {

std::filesystem::path SheetsDir() {
    if (const char* dir = std::getenv("RPG_DATA_DIR")) return std::filesystem::path(dir) / "sheets";
    // Run from the checkout or a build folder inside it: look upwards for data/sheets.
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "data" / "sheets" / "sheets.json")) return dir / "data" / "sheets";
        if (dir == dir.parent_path()) break;
    }
    return "data/sheets";
}

const std::vector<Framework::Data::RSDAsset>& Assets() {
    static const auto assets = Framework::ReadSheetAssets(SheetsDir());
    return assets;
}

void BM_RawJsonParse(benchmark::State& state) {
    const auto& assets = Assets();
    for (auto _ : state)
        for (const auto& a : assets) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(a.CachedJsonData()));
}
BENCHMARK(BM_RawJsonParse)->Unit(benchmark::kMillisecond);

void BM_LoadAllSheetData(benchmark::State& state) {
    auto registry = std::make_shared<Framework::Data::RowTypeRegistry>();
    Framework::RegisterSheetRowClasses(*registry);
    Framework::Data::RegisterLocalizationRows(*registry);
    const auto serializer = std::make_shared<Framework::Data::RSDSerializerDefaultLit>(registry);
    Host::Log::SetEnabled(false);
    for (auto _ : state) {
        auto assets = Assets();
        for (auto& a : assets) benchmark::DoNotOptimize(a.Init(serializer));
    }
    Host::Log::SetEnabled(true);
}
BENCHMARK(BM_LoadAllSheetData)->Unit(benchmark::kMillisecond);

}  // namespace
