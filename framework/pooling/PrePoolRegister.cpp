/*
 * Warms a pool for each listed prefab as the component awakes, in list order, skipping entries
 * whose prefab handle is empty.
 */
#include "framework/pooling/PrePoolRegister.h"

#include "framework/pooling/PoolFactory.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::Pooling {

void PrePoolRegister::Awake() {
    // Listing a prefab twice with sizes 5 and 20 keeps the pool warmed with 5.
    for (const auto& entry : _prePoolData)
        if (Host::GameObject* prefab = entry.Prefab.get()) PoolManager::WarmPool(*prefab, entry.Size);
}

void WarmingPool::Awake() {
    for (const auto& entry : _prePoolData)
        if (Host::GameObject* prefab = entry.Prefab.get()) PoolFactory::WarmPool(*prefab, entry.Size);
}

}  // namespace Tallowpine::Pooling

HOST_REGISTER_TYPE(Tallowpine::Pooling::PrePoolRegister, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Pooling::WarmingPool, Host::Behaviour);
