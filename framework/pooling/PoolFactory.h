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

    static Host::GameObject& Spawn(Host::GameObject& prefab) { return PoolManager::SpawnObject(prefab); }
    static Host::GameObject& Spawn(Host::GameObject& prefab, Host::Vector3 position, Host::Rotation rotation) {
        return PoolManager::SpawnObject(prefab, position, rotation);
    }
    // The parent is used only for a fresh copy; a pooled copy stays under the pool root.
    static Host::GameObject& Spawn(Host::GameObject& prefab, Host::Transform* parent, Host::Vector3 position,
                                   Host::Rotation rotation) {
        return PoolManager::SpawnObject(prefab, parent, position, rotation);
    }
    static Host::GameObject& Spawn(Host::GameObject& prefab, Host::GameObject& parent, Host::Vector3 position) {
        return Spawn(prefab, &parent.transform(), position, Host::Rotation::identity());
    }
    static Host::GameObject& SpawnLocal(Host::GameObject& prefab, Host::Transform* parent, Host::Vector3 localPosition,
                                        Host::Rotation rotation);
    // Attached to `parent` (a null one makes it a root) at local zero.
    static Host::GameObject& Spawn(Host::GameObject& prefab, Host::Transform* parent);

    template <class T> static T* Spawn(Host::GameObject& prefab) { return Spawn(prefab).GetComponent<T>(); }
    template <class T> static T* Spawn(Host::GameObject& prefab, Host::Vector3 position, Host::Rotation rotation) {
        return Spawn(prefab, position, rotation).GetComponent<T>();
    }
    template <class T> static T* Spawn(Host::GameObject& prefab, Host::Transform* parent, Host::Rotation rotation) {
        return Spawn(prefab, parent, Host::Vector3::zero(), rotation).GetComponent<T>();
    }
    template <class T>
    static T* Spawn(Host::GameObject& prefab, Host::Transform* parent, Host::Vector3 localPosition, Host::Rotation rotation) {
        return SpawnLocal(prefab, parent, localPosition, rotation).GetComponent<T>();
    }
    template <class T>
    static T* Spawn(Host::GameObject& prefab, Host::GameObject& parent, Host::Rotation rotation, bool worldPositionStays) {
        return SpawnAttached(prefab, parent, rotation, worldPositionStays).GetComponent<T>();
    }

    // Null (absent) objects are ignored.
    static void Despawn(Host::GameObject* go);
    static void Despawn(Host::Transform* trans) { Despawn(trans ? &trans->gameObject() : nullptr); }
    // After `delay` seconds, if the object still exists then.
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
    static Host::GameObject& SpawnAttached(Host::GameObject& prefab, Host::GameObject& parent, Host::Rotation rotation,
                                           bool worldPositionStays);
};

}  // namespace Tallowpine::Pooling
