#pragma once
// The few item rows a bare hub makes real items from: one tier band over levels 1-100, the five
// rarities with no rolled affixes, the base rows, sets, affix rows and runes the save tests and
// benches name, and nothing random beyond the base stat.

#include <memory>

#include "game/data/sheets/RSDAsset.h"

namespace Framework {

// Parsed and ready; its sheet name is "BareItems" (no start-up asset has that name).
Data::RSDAsset MakeBareItemSheet();

}  // namespace Framework
