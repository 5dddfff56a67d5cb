/*
 * Describes the localization row to the sheet reader as a list of named text properties, registers
 * that description, and uses the same row type to turn an asset into a LocalizationSheet of field
 * names and tabs.
 */
#include "game/data/tables/LocalizationRows.h"

namespace Framework::Data {

using Tallowpine::Localization::LocalizationData;

RowSchema<LocalizationData> LocalizationDataSchema() {
    // Each string is the property name paired with the member it fills; a new language needs its
    // own entry here.
    return RowSchema<LocalizationData>("Tallowpine.Localization.LocalizationData")
        .Property("Id", &LocalizationData::Id)
        .Property("English", &LocalizationData::English)
        .Property("Vietnamese", &LocalizationData::Vietnamese)
        .Property("Indonesian", &LocalizationData::Indonesian)
        .Property("Spanish", &LocalizationData::Spanish)
        .Property("Russian", &LocalizationData::Russian)
        .Property("Chinese", &LocalizationData::Chinese)
        .Property("Portuguese", &LocalizationData::Portuguese)
        .Property("Thai", &LocalizationData::Thai)
        .Property("Afrikaans", &LocalizationData::Afrikaans)
        .Property("Korean", &LocalizationData::Korean);
}

void RegisterLocalizationRows(RowTypeRegistry& registry) { registry.Register(LocalizationDataSchema()); }

Tallowpine::Localization::LocalizationSheet ReadLocalizationSheet(const RSDAsset& asset) {
    Tallowpine::Localization::LocalizationSheet sheet;
    sheet.fieldNames = asset.GetFieldNames<LocalizationData>();
    // Each tab is built anew from the source's iterator range, so tabs and rows keep the order the
    // asset returns.
    for (auto& tab : asset.GetAllSheets<LocalizationData>())
        sheet.tabs.emplace_back(tab.begin(), tab.end());
    return sheet;
}

}  // namespace Framework::Data
