#include "framework/pooling/PoolFactory.h"

#include <memory>

#include "host/deferred/Scheduler.h"
#include "host/deferred/Task.h"

namespace Tallowpine::Pooling {

namespace {
// A plain task, not a scheduled routine: like a tween's delayed call, it outlives the scene exit
// that kills the scheduler's routines, so a copy kept across scenes is still given back.
// Only the life it was asked for: a copy given back and lent out again meanwhile is someone else's.
Host::Task<void> DespawnAfter(Spawned target, double delay) {
    co_await Host::Delay(delay);
    PoolFactory::Despawn(target.get());
}

// The placing steps after a spawn, on the copy when it is still in the life the spawn began.
template <class Place>
Spawned Placed(Spawned copy, Place place) {
    if (Host::GameObject* go = copy.get()) place(go->transform());
    return copy;
}
}  // namespace

Spawned PoolFactory::SpawnLocal(Host::GameObject& prefab, Host::Transform* parent,
                                Host::Vector3 localPosition, Host::Rotation rotation) {
    return Placed(Spawn(prefab, parent, Host::Vector3::zero(), rotation), [&](Host::Transform& t) {
        t.SetLocalPosition(localPosition);
        t.SetLocalRotation(rotation);
    });
}

Spawned PoolFactory::Spawn(Host::GameObject& prefab, Host::Transform* parent) {
    return Placed(Spawn(prefab), [&](Host::Transform& t) {
        t.SetParent(parent, true);
        t.SetLocalPosition(Host::Vector3::zero());
        t.SetLocalRotation(Host::Rotation::identity());
    });
}

Spawned PoolFactory::SpawnAttached(Host::GameObject& prefab, Host::GameObject& parent,
                                   Host::Rotation rotation, bool worldPositionStays) {
    return Placed(Spawn(prefab, Host::Vector3::zero(), rotation), [&](Host::Transform& t) {
        t.SetParent(&parent.transform(), worldPositionStays);
        t.SetLocalPosition(Host::Vector3::zero());
        t.SetLocalRotation(Host::Rotation::identity());
    });
}

void PoolFactory::Despawn(Host::GameObject* go) {
    if (go) PoolManager::ReleaseObject(*go);
}

void PoolFactory::Despawn(Host::GameObject* go, float delay) {
    if (!go) return;
    DespawnAfter(Spawned(*go), delay).Forget();
}

void PoolFactory::DespawnAllChildren(Host::Transform* trans) {
    if (!trans) return;
    for (int i = trans->childCount() - 1; i >= 0; --i) {
        // A destroyed child may still be listed until the end of the frame; giving it back again
        // only marks it once more.
        if (i < trans->childCount()) Despawn(&trans->GetChild(i).gameObject());
    }
}

void PoolFactory::DespawnMovingAway(Host::GameObject* go, Host::Vector3 position) {
    if (!go) return;
    go->transform().SetPosition(position);
    Despawn(go);
}

void PoolFactory::ContinuousSpawn(Host::GameObject& prefab, Host::Vector3 position, Host::Rotation rotation, int amount,
                                  float period, SpawnedCallback spawnedCallback, std::function<void()> endCallback) {
    Host::Scheduler::RunRoutine([template_ = prefab.handle(), position, rotation, amount, period,
                                 spawned = std::move(spawnedCallback), end = std::move(endCallback)]() -> Host::Task<void> {
        for (int index = 0;; ++index) {
            Host::GameObject* source = template_.get();
            if (!source) co_return;  // the template is gone: the routine ends quietly
            Host::GameObject* copy = Spawn(*source, position, rotation).get();
            if (copy && spawned) spawned(*copy, index);
            if (index >= amount - 1) break;
            co_await Host::Delay(period);
        }
        if (end) end();
    });
}

}  // namespace Tallowpine::Pooling
