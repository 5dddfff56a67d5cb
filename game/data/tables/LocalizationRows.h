#pragma once
// Binds the framework's localization row to the sheet reader, and reads the "Localize" asset into
// the form the localization manager is built from.

#include "framework/localization/LocalizationManager.h"
#include "game/data/sheets/RSDAsset.h"

namespace Framework::Data {

// Registered as "Tallowpine.Localization.LocalizationData".
RowSchema<Tallowpine::Localization::LocalizationData> LocalizationDataSchema();
void RegisterLocalizationRows(RowTypeRegistry& registry);

Tallowpine::Localization::LocalizationSheet ReadLocalizationSheet(const RSDAsset& asset);

}  // namespace Framework::Data
