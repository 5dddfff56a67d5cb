// Any bytes as the location look-up's reply: a location, or refused with std::runtime_error.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "game/features/arena/ArenaRecords.h"
#include "host/log/Log.h"
#include "tools/fuzz/FuzzTarget.h"

RPG_FUZZ_TARGET(location_reply) {
    static const bool quiet = (Host::Log::SetEnabled(false), true);
    (void)quiet;
    try {
        (void)Framework::Arena::ParsePlayerLocation(
            std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
