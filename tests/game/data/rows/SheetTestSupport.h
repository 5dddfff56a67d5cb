#pragma once
// Shared set-up of the row tests: a reader that knows every game row class, and the built-in
// data folder.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/data/rows/SheetRowClasses.h"
#include "game/data/tables/LocalizationRows.h"
#include "game/data/sheets/RSDSerializerDefaultLit.h"

namespace RowsTest {

inline std::shared_ptr<Framework::Data::RSDSerializerDefaultLit> MakeSerializer() {
    auto registry = std::make_shared<Framework::Data::RowTypeRegistry>();
    Framework::RegisterSheetRowClasses(*registry);
    Framework::Data::RegisterLocalizationRows(*registry);
    return std::make_shared<Framework::Data::RSDSerializerDefaultLit>(registry);
}

inline std::filesystem::path SheetsDir() {
    if (const char* dir = std::getenv("RPG_DATA_DIR")) return std::filesystem::path(dir) / "sheets";
    return std::filesystem::path(RPG_SOURCE_DIR) / "data" / "sheets";
}

}  // namespace RowsTest
