// Wires the save-game store into the engine: the engine's reset puts back the default folder and
// drops the test seams.
#include "host/core/Service.h"
#include "host/save/SaveGameStore.h"

namespace {
Host::ServiceSpec SaveStoreService() {
    return {.name = "save-store", .order = Host::ServiceOrder::Services + 40, .reset = [] { Host::SaveGame::SaveStore::Reset(); }};
}
HOST_INSTALL_SERVICE(SaveStoreService);
}  // namespace
