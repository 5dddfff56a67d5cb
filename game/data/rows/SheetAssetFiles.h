#pragma once
// Reads the game's sheet assets from the data root: sheets/sheets.json names each asset's file
// and the row class of each of its tabs. The assets come back unparsed; Init parses them.

#include <filesystem>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "game/data/sheets/RSDAsset.h"
#include "host/io/FileSource.h"

namespace Framework {

// The assets start-up builds the tuning constants and the texts from.
inline constexpr std::array<std::string_view, 4> kStartUpSheets = {"Core", "Raid", "Xmas", "Localize"};

// Reads `folder`/sheets.json of `source` and every file it names. Throws std::runtime_error
// naming the file and the reason when the index or an asset file is missing, not a regular file,
// empty, too large or malformed, and naming the asset when the index lacks one of `required`.
std::vector<Data::RSDAsset> ReadSheetAssets(const Host::IFileSource& source, std::string_view folder = "sheets",
                                            std::span<const std::string_view> required = {});
// The same from a folder on disk that holds sheets.json.
std::vector<Data::RSDAsset> ReadSheetAssets(const std::filesystem::path& sheetsDir);

}  // namespace Framework
