/*
 * Loads the sheet index, checks it, then reads each file it names into an asset with its tab list.
 * Required names are checked before the first asset file is read, so an incomplete index fails
 * early. Any fault leaves by exception, so a caller gets the full list or nothing.
 */
#include "game/data/rows/SheetAssetFiles.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "host/io/FolderFileSource.h"
#include "host/io/JsonText.h"

namespace Framework {

namespace {

// An empty folder must yield the bare name; a joined "/sheets.json" would no longer be relative to
// the source.
std::string Join(std::string_view folder, std::string_view name) {
    return folder.empty() ? std::string(name) : std::string(folder) + "/" + std::string(name);
}

// The file's text; a fault names the file and the reason ("is a FIFO", "Permission denied").
std::string ReadFile(const Host::IFileSource& source, const std::string& path) {
    try {
        return source.ReadText(path);
    } catch (const Host::FileError& e) {
        throw std::runtime_error(std::string("cannot read sheet file ") + e.what());
    }
}

}  // namespace

std::vector<Data::RSDAsset> ReadSheetAssets(const Host::IFileSource& source, std::string_view folder,
                                            std::span<const std::string_view> required) {
    const std::string indexFile = Join(folder, "sheets.json");
    const std::string indexPath = source.Describe(indexFile);
    // The ordered form keeps the keys as the file lists them, so assets come back in index order
    // rather than sorted by name.
    nlohmann::ordered_json index;
    try {
        // A read fault is a runtime_error, not a json exception, so it passes the catch below with
        // its own message.
        index = Host::JsonText::Parse<nlohmann::ordered_json>(ReadFile(source, indexFile), "sheet index " + indexPath);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("malformed sheet index " + indexPath + ": " + e.what());
    }
    // Without this check an array would get through to items(), which would hand out its indices
    // as asset names.
    if (!index.is_object()) throw std::runtime_error("sheet index " + indexPath + " is not an object");
    for (std::string_view name : required) {
        if (!index.contains(name))
            throw std::runtime_error("sheet index " + indexPath + " names no asset \"" + std::string(name) +
                                     "\", which start-up needs");
    }

    std::vector<Data::RSDAsset> assets;
    for (const auto& [name, entry] : index.items()) {
        try {
            std::vector<Data::RSDSheetDesc> tabs;
            // at() throws a json exception when a key is absent, and the catch below turns that
            // into a message naming the entry.
            for (const auto& tab : entry.at("tabs"))
                tabs.emplace_back(tab.at("tab").get<std::string>(), tab.at("class").get<std::string>());
            const auto file = entry.at("file").get<std::string>();
            // Only plain names: the index must not reach outside the data folder.
            if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
                file.find("..") != std::string::npos)
                throw std::runtime_error("asset file name '" + file + "' is not a plain file name");
            assets.emplace_back(name, std::move(tabs), ReadFile(source, Join(folder, file)));
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error("malformed entry '" + name + "' in " + indexPath + ": " + e.what());
        }
    }
    return assets;
}

// The source is rooted at the sheets folder itself, hence the empty folder name; no asset is
// required on this path.
std::vector<Data::RSDAsset> ReadSheetAssets(const std::filesystem::path& sheetsDir) {
    return ReadSheetAssets(Host::FolderFileSource(sheetsDir), "");
}

}  // namespace Framework
