// Any bytes as sheets/sheets.json beside one small sheet file: the assets it names, or a refusal
// (std::runtime_error) naming the index.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/data/rows/SheetAssetFiles.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "tools/fuzz/FuzzTarget.h"

RPG_FUZZ_TARGET(sheet_index) {
    static const bool quiet = (Host::Log::SetEnabled(false), true);
    (void)quiet;
    Host::MemoryFileSource files;
    files.Add("sheets/sheets.json", std::string(reinterpret_cast<const char*>(data), size));
    files.Add("sheets/Core.json", R"({"Tab": [{"Id": "a"}]})");
    try {
        (void)Framework::ReadSheetAssets(files, "sheets", {});
    } catch (const std::runtime_error&) {
    }
    return 0;
}
