// Any bytes as a sprite atlas file: read, or refused (null) with the file's name logged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/log/Log.h"
#include "host/sprites/SpriteAtlas.h"
#include "tools/fuzz/FuzzTarget.h"

RPG_FUZZ_TARGET(atlas) {
    static const bool quiet = (Host::Log::SetEnabled(false), true);
    (void)quiet;
    (void)Host::SpriteAtlas::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                   "resources/atlases/fuzz.json");
    return 0;
}
