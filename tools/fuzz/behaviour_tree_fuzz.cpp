// Any bytes as a behaviour tree file: read, or refused with TreeFormatError naming the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/behaviour/TreeAsset.h"
#include "host/log/Log.h"
#include "tools/fuzz/FuzzTarget.h"

RPG_FUZZ_TARGET(behaviour_tree) {
    static const bool quiet = (Host::Log::SetEnabled(false), true);
    (void)quiet;
    try {
        (void)Host::BehaviourTrees::ParseTreeAsset(
            "trees/fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Host::BehaviourTrees::TreeFormatError&) {
    }
    return 0;
}
