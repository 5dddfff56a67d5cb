/*
 * Loads the item sheets from disk and wires one shared set of item objects for benchmarks to use.
 * Items() builds the set on first call: SheetsDir finds the folder, LoadCore picks and initialises
 * the asset, and the constructor then builds the databases, rollers and factories on top of it.
 * Callers share that single instance, so a change one makes to the rune bag or the factories is
 * seen by the next.
 */
#pragma once
// The hub's item pieces over the built-in "Core" asset, built once per bench run: the item
// factory with its affix rollers and the rune bag.

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/rows/SheetRowClasses.h"
#include "game/data/sheets/RSDSerializerDefaultLit.h"
#include "game/data/tables/LocalizationRows.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/Runes.h"

namespace Bench {

using namespace Framework;
using namespace Framework::Items;

// RPG_DATA_DIR wins without a check that the folder exists. Otherwise the search climbs from the
// working directory: started in /work/build/bench, it finds /work/data/sheets if sheets.json is
// there.
inline std::filesystem::path SheetsDir() {
    if (const char* dir = std::getenv("RPG_DATA_DIR")) return std::filesystem::path(dir) / "sheets";
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "data" / "sheets" / "sheets.json")) return dir / "data" / "sheets";
        // A root directory is its own parent and never becomes empty, so without this test the
        // climb would not end.
        if (dir == dir.parent_path()) break;
    }
    return "data/sheets";
}

// The hub's item pieces over the built-in "Core" asset.
struct BuiltinItems : IPlayerLevel, ILegendaryEnhanceBase {
    BuiltinItems() : core(LoadCore()), database(core) {
        affixes.AddAffixCreator(std::make_shared<StatAffixCreator>());
        affixes.AddAffixCreator(std::make_shared<ReduceRequireLevelAffixCreator>());
        affixes.AddAffixCreator(std::make_shared<SocketAffixCreator>());
        const int top = database.MaxItemLevel();
        base = std::make_unique<AffixRoller>(top, core.GetSheet<AffixData>("BaseAffix"), affixes);
        primary = std::make_unique<AffixRoller>(top, core.GetSheet<AffixData>("PrimaryAffix"), affixes);
        secondary = std::make_unique<AffixRoller>(top, core.GetSheet<AffixData>("SecondaryAffix"), affixes);
        special = std::make_unique<AffixRoller>(top, core.GetSheet<AffixData>("SpecialAffix"), affixes);
        // The object passes itself twice, once for each interface it implements.
        factory = std::make_unique<ItemFactory>(*this, database, affixes, *base, *primary, *secondary, *special, *this);
        runeDatabase = std::make_unique<RuneDatabase>(core.GetSheet<RuneData>());
        runeFactory = std::make_unique<RuneFactory>(*runeDatabase, affixes);
        runes = std::make_unique<RuneBag>(*runeDatabase, *runeFactory);
    }
    static Data::RSDAsset LoadCore() {
        auto registry = std::make_shared<Data::RowTypeRegistry>();
        RegisterSheetRowClasses(*registry);
        Data::RegisterLocalizationRows(*registry);
        for (auto& asset : ReadSheetAssets(SheetsDir()))
            if (asset.SheetName == "Core") {
                // The registry already holds the row classes when the asset is initialised with
                // it.
                asset.Init(std::make_shared<Data::RSDSerializerDefaultLit>(registry));
                return asset;
            }
        // Without a "Core" asset the caller gets a default-constructed one, and no error is raised
        // here.
        return {};
    }
    int PlayerLevel() const override { return 100; }
    float GetLegendaryEnhanceBase(const BaseEquipmentData& row, int) const override { return row.BaseStat.x; }

    // Declaration order is construction order: core must stay above database, which is built from
    // it.
    Data::RSDAsset core;
    ItemDatabase database;
    AffixFactory affixes;
    std::unique_ptr<AffixRoller> base, primary, secondary, special;
    std::unique_ptr<ItemFactory> factory;
    std::unique_ptr<RuneDatabase> runeDatabase;
    std::unique_ptr<RuneFactory> runeFactory;
    std::unique_ptr<RuneBag> runes;
};

inline BuiltinItems& Items() {
    static BuiltinItems items;
    return items;
}

}  // namespace Bench
