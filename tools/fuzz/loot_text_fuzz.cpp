// Any bytes as a loot text, as a game-server reply may carry: the failure-value parsers never throw.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "host/log/Log.h"
#include "tools/fuzz/FuzzTarget.h"

using Framework::Data::RSDConverterStagehostAOT;

RPG_FUZZ_TARGET(loot_text) {
    static const bool quiet = (Host::Log::SetEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto one = RSDConverterStagehostAOT::TryParseLootParams(text);
    const auto many = RSDConverterStagehostAOT::TryParseLootParamsList(text);
    // A refusal always says why.
    if ((!one.ok() && one.error().empty()) || (!many.ok() && many.error().empty())) std::abort();
    return 0;
}
