#pragma once
// Registers every row class of the game's sheets with a reader's registry, so that sheet
// descriptions can name them ("Framework.<Class>", "Framework.NewData.<Class>").

#include "game/data/sheets/RowTypeRegistry.h"

namespace Framework {

void RegisterSheetRowClasses(Data::RowTypeRegistry& registry);

}  // namespace Framework
