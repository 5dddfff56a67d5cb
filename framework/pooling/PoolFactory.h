#pragma once
// The static facade every caller spawns and gives back scene objects through. A template is pooled
// only once warmed; spawning an unwarmed template makes a fresh copy, and giving back a copy that no
// pool lends out destroys it.

#include <functional>

#include "framework/pooling/PoolManager.h"

namespace Tallowpine::Pooling {

class PoolFactory {
public:
    static void WarmPool(Host::GameObject& prefab, int size) { PoolManager::WarmPool(prefab, size); }
    static void WarmPool(Host::GameObject& prefab, int size, GameObjectPool::Factory warmFunc) {
        PoolManager::WarmPool(prefab, size, std::move(warmFunc));
    }
    static void ResetPool() { PoolManager::ResetPool(); }

    // Each spawn hands out the copy's new life (see Spawned): hold it, not the object, past the
    // moment. The typed forms read the component of that type on the copy (absent if none).
    static Spawned Spawn(Host::GameObject& prefab) { return PoolManager::SpawnObject(prefab); }
    static Spawned Spawn(Host::GameObject& prefab, Host::Vector3 position, Host::Rotation rotation) {
        return PoolManager::SpawnObject(prefab, position, rotation);
    }
    // The parent is used only for a fresh copy; a pooled copy stays under the pool root.
    static Spawned Spawn(Host::GameObject& prefab, Host::Transform* parent, Host::Vector3 position,
                         Host::Rotation rotation) {
        return PoolManager::SpawnObject(prefab, parent, position, rotation);
    }
    static Spawned Spawn(Host::GameObject& prefab, Host::GameObject& parent, Host::Vector3 position) {
        return Spawn(prefab, &parent.transform(), position, Host::Rotation::identity());
    }
    static Spawned SpawnLocal(Host::GameObject& prefab, Host::Transform* parent, Host::Vector3 localPosition,
                              Host::Rotation rotation);
    // Attached to `parent` (a null one makes it a root) at local zero.
    static Spawned Spawn(Host::GameObject& prefab, Host::Transform* parent);

    template <class T>
    static Host::LifeHandle<T> Spawn(Host::GameObject& prefab) {
        return ComponentOf<T>(Spawn(prefab));
    }
    template <class T>
    static Host::LifeHandle<T> Spawn(Host::GameObject& prefab, Host::Vector3 position,
                                     Host::Rotation rotation) {
        return ComponentOf<T>(Spawn(prefab, position, rotation));
    }
    template <class T>
    static Host::LifeHandle<T> Spawn(Host::GameObject& prefab, Host::Transform* parent,
                                     Host::Rotation rotation) {
        return ComponentOf<T>(Spawn(prefab, parent, Host::Vector3::zero(), rotation));
    }
    template <class T>
    static Host::LifeHandle<T> Spawn(Host::GameObject& prefab, Host::Transform* parent,
                                     Host::Vector3 localPosition, Host::Rotation rotation) {
        return ComponentOf<T>(SpawnLocal(prefab, parent, localPosition, rotation));
    }
    template <class T>
    static Host::LifeHandle<T> Spawn(Host::GameObject& prefab, Host::GameObject& parent,
                                     Host::Rotation rotation, bool worldPositionStays) {
        return ComponentOf<T>(SpawnAttached(prefab, parent, rotation, worldPositionStays));
    }

    // Null (absent) objects are ignored.
    static void Despawn(Host::GameObject* go);
    static void Despawn(Host::Transform* trans) { Despawn(trans ? &trans->gameObject() : nullptr); }
    // After `delay` seconds, if the copy is still in the life it is in now (not given back meanwhile).
    static void Despawn(Host::GameObject* go, float delay);
    static void Despawn(Host::Transform* trans, float delay) { Despawn(trans ? &trans->gameObject() : nullptr, delay); }
    // Last child first: a given-back copy leaves its parent.
    static void DespawnAllChildren(Host::Transform* trans);
    static void DespawnMovingAway(Host::GameObject* go, Host::Vector3 position);

    using SpawnedCallback = std::function<void(Host::GameObject&, int)>;
    // `amount` copies, the first at once and then one every `period` seconds; endCallback after the last.
    static void ContinuousSpawn(Host::GameObject& prefab, Host::Vector3 position, Host::Rotation rotation, int amount,
                                float period, SpawnedCallback spawnedCallback, std::function<void()> endCallback);

private:
    static Spawned SpawnAttached(Host::GameObject& prefab, Host::GameObject& parent, Host::Rotation rotation,
                                 bool worldPositionStays);
    template <class T>
    static Host::LifeHandle<T> ComponentOf(const Spawned& copy) {
        Host::GameObject* go = copy.get();
        return Host::LifeHandle<T>(go ? go->GetComponent<T>() : nullptr);
    }
};

}  // namespace Tallowpine::Pooling
