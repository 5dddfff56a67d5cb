// Any bytes as an AI brain file: a brain, or refused (null) with the file's name logged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/battle/actors/brain/MachineBrain.h"
#include "host/io/JsonText.h"
#include "host/log/Log.h"
#include "tools/fuzz/FuzzTarget.h"

RPG_FUZZ_TARGET(brain) {
    static const bool quiet = (Host::Log::SetEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json json;
    try {
        json = Host::JsonText::TryParse<nlohmann::json>(text, "brains/fuzz.json");
    } catch (const Host::JsonText::TooDeep&) {
        return 0;
    }
    if (json.is_discarded()) return 0;
    (void)Tallowpine::AI::MachineBrain::FromJson(json, "brains/fuzz.json");
    return 0;
}
