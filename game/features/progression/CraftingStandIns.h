#pragma once
// Thin stand-ins for the crafting manager and the loot kinds of the crafting, costume, pet and
// mastery module, with the constructors start-up hands them and the dialogs the dialog facade
// fills. When the module lands, delete this file and include its headers.

#include <algorithm>
#include <functional>
#include <map>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "framework/util/MathUtils.h"
#include "game/battle/actors/stats/ExpHandler.h"
#include "game/features/items/LootCreators.h"
#include "game/features/progression/MasteryStandIns.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/ProgressionStandIns.h"
#include "game/features/progression/crafting/CraftingDatabase.h"
#include "game/data/save/ProgressionRecords.h"
#include "game/features/shop/ShopStandIns.h"

namespace Framework {
struct CraftingRecipeData;
struct CraftingSettingData;
}  // namespace Framework

