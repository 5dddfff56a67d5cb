// Any bytes as the arena's top-rank and top-report lists: rows, or refused with the arena's
// corrupted-data error or std::runtime_error.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "game/features/arena/ArenaRecords.h"
#include "game/features/arena/ArenaServerErrors.h"
#include "host/log/Log.h"
#include "tools/fuzz/FuzzTarget.h"

using namespace Framework::Arena;

RPG_FUZZ_TARGET(rank_lists) {
    static const bool quiet = (Host::Log::SetEnabled(false), true);
    (void)quiet;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    try {
        (void)ParseTopArenaDataList(body);
    } catch (const std::runtime_error&) {  // ArenaDataCorruptedException is one
    }
    try {
        (void)ParseArenaReportsList(body);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
