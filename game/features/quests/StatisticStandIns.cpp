#include "game/features/quests/StatisticStandIns.h"

#include "host/core/Engine.h"

namespace Framework {
namespace {
// The counters are process-wide, so an engine reset (a test, a new game) forgets them too.
const bool kStatisticStandInsJoinsEngineReset = [] {
    Host::Engine::AddResetListener("statistic-counters", [] { Quests::Statistic::Reset(); });
    return true;
}();
}  // namespace
}  // namespace Framework
