// Any bytes as the game server's arena replies: a user row, a competitor list, the server state
// and a battle history each become a record or one of their refusals; a competitor row that does
// parse carries a snapshot this build can rebuild. Nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/features/arena/ArenaRecords.h"
#include "game/features/arena/ArenaServerErrors.h"
#include "game/features/arena/ArenaUtils.h"
#include "host/log/Log.h"
#include "tools/fuzz/FuzzTarget.h"

using namespace Framework::Arena;

RPG_FUZZ_TARGET(arena_reply) {
    static const bool quiet = [] {
        Host::Log::SetEnabled(false);  // every refused row logs
        return true;
    }();
    (void)quiet;
    const std::string body(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& row : ParseCompetitorDataList(body)) {
            const auto* full = dynamic_cast<const ArenaData*>(row.get());
            if (full && full->completePlayerInfo && ArenaUtils::CheckDownloadedSnapshot(*full->completePlayerInfo)) std::abort();
            if (full) (void)full->FindCharacter();
        }
    } catch (const ArenaDataCorruptedException&) {
    } catch (const std::runtime_error&) {
    }
    try {
        (void)ParseArenaData(body);
    } catch (const ArenaDataCorruptedException&) {
    } catch (const std::runtime_error&) {
    }
    try {
        (void)ParseArenaServerData(body);
    } catch (const ArenaServerDataCorruptedException&) {
    } catch (const std::runtime_error&) {
    }
    try {
        (void)ParseBattleHistory(body);
    } catch (const ArenaDataCorruptedException&) {
    }
    return 0;
}
