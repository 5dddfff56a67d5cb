#pragma once
// What the crafting, costume, pet and mastery module's users used to reach through one header: it
// now only gathers the module's own headers. Include those directly in new code.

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


