#include "host/deferred/DeferredWork.h"

#include "host/core/Service.h"

namespace Host {
namespace {

// Routines go first, before any object: their frames may still refer to objects.
ServiceSpec DeferredWorkService() {
    return {.name = "deferred-work", .order = ServiceOrder::DeferredWork, .reset = [] { DeferredWork::Reset(); }};
}
HOST_INSTALL_SERVICE(DeferredWorkService);

// And again once the objects' OnDestroy and the reset listeners have run: they may start work.
ServiceSpec DeferredLeftoversService() {
    return {.name = "deferred-work-leftovers",
            .order = ServiceOrder::Services - 1,
            .reset = [] { DeferredWork::Reset(); }};
}
HOST_INSTALL_SERVICE(DeferredLeftoversService);

}  // namespace
}  // namespace Host
