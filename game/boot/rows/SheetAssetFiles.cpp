/*
 * Loads the sheet assets listed in a folder's sheets.json, each with its tabs and the full text of
 * its file. The result is all or nothing: the first bad entry or file that cannot be opened
 * throws. JSON errors are rethrown as runtime errors that name the index and, inside an entry, the
 * entry too.
 */
#include "game/boot/rows/SheetAssetFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Framework {

namespace {
std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends exactly as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open sheet file " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

std::vector<Data::RSDAsset> ReadSheetAssets(const std::filesystem::path& sheetsDir) {
    const auto indexPath = sheetsDir / "sheets.json";
    // The ordered type keeps the assets in the order of the index; the plain one would sort them
    // by name.
    nlohmann::ordered_json index;
    try {
        index = nlohmann::ordered_json::parse(ReadFile(indexPath));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("malformed sheet index " + indexPath.string() + ": " + e.what());
    }
    // An array could be iterated too, with positions as names, so it is refused here.
    if (!index.is_object()) throw std::runtime_error("sheet index " + indexPath.string() + " is not an object");

    std::vector<Data::RSDAsset> assets;
    for (const auto& [name, entry] : index.items()) {
        try {
            std::vector<Data::RSDSheetDesc> tabs;
            for (const auto& tab : entry.at("tabs"))
                tabs.emplace_back(tab.at("tab").get<std::string>(), tab.at("class").get<std::string>());
            const auto file = entry.at("file").get<std::string>();
            // Only plain names: the index must not reach outside the data folder.
            if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
                file.find("..") != std::string::npos)
                throw std::runtime_error("asset file name '" + file + "' is not a plain file name");
            assets.emplace_back(name, std::move(tabs), ReadFile(sheetsDir / file));
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error("malformed entry '" + name + "' in " + indexPath.string() + ": " + e.what());
        }
    }
    return assets;
}

}  // namespace Framework
