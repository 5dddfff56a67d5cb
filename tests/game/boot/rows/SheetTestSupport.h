#pragma once
// Shared set-up of the row tests: a reader that knows every game row class, and the built-in
// data folder.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/boot/rows/SheetRowClasses.h"
#include "game/boot/sheets/RSDSerializerDefaultLit.h"

namespace RowsTest {

// The localization sheet's row (owned by the localization manager); registered here under its full
// name so the built-in "Localize" asset can be read.
struct LocalizationData {
    std::string Id;
    std::string English;
    static Framework::Data::RowSchema<LocalizationData> Describe() {
        return Framework::Data::RowSchema<LocalizationData>("Tallowpine.Localization.LocalizationData")
            .Property("Id", &LocalizationData::Id)
            .Property("English", &LocalizationData::English);
    }
};

inline std::shared_ptr<Framework::Data::RSDSerializerDefaultLit> MakeSerializer() {
    auto registry = std::make_shared<Framework::Data::RowTypeRegistry>();
    Framework::RegisterSheetRowClasses(*registry);
    registry->Register<LocalizationData>();
    return std::make_shared<Framework::Data::RSDSerializerDefaultLit>(registry);
}

inline std::filesystem::path SheetsDir() {
    if (const char* dir = std::getenv("RPG_DATA_DIR")) return std::filesystem::path(dir) / "sheets";
    return std::filesystem::path(RPG_SOURCE_DIR) / "data" / "sheets";
}

}  // namespace RowsTest
