#pragma once
// Reads the game's sheet assets from a data folder: sheets.json names each asset's file and the
// row class of each of its tabs. The assets come back unparsed; Init parses them.

#include <filesystem>
#include <vector>

#include "game/boot/sheets/RSDAsset.h"

namespace Framework {

// Throws std::runtime_error naming the file when the index or an asset file is missing or
// malformed.
std::vector<Data::RSDAsset> ReadSheetAssets(const std::filesystem::path& sheetsDir);

}  // namespace Framework
