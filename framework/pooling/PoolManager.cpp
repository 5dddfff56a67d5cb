#include "framework/pooling/PoolManager.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "framework/singletons/SingletonRegistries.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Tallowpine::Pooling {

PoolEvent PoolManager::OnWarmingEvent;
PoolEvent PoolManager::OnSpawnEvent;
PoolEvent PoolManager::OnDespawnEvent;

namespace {
const bool staticsResetRegistered = [] {
    Singletons::SingletonRegistries::Register([] { PoolManager::ResetStatics(); });
    return true;
}();
}  // namespace

void PoolManager::ResetStatics() {
    OnWarmingEvent.Clear();
    OnSpawnEvent.Clear();
    OnDespawnEvent.Clear();
}

void PoolManager::Awake() {
    Singletons::SingletonScenelet<PoolManager>::Awake();
    ForgetPools();
}

PoolManager& PoolManager::Require() {
    PoolManager* manager = Instance();
    if (!manager) throw std::runtime_error("No singleton component PoolManager found in the scene.");
    return *manager;
}

void PoolManager::WarmPool(Host::GameObject& prefab, int size) { Require().warmPool(prefab, size); }
void PoolManager::WarmPool(Host::GameObject& prefab, int size, GameObjectPool::Factory warmFunc) {
    Require().warmPool(prefab, size, std::move(warmFunc));
}
void PoolManager::ResetPool() { Require().Reset(); }
Spawned PoolManager::SpawnObject(Host::GameObject& prefab) {
    return Require().spawnObject(prefab, nullptr, Host::Vector3::zero(), Host::Rotation::identity());
}
Spawned PoolManager::SpawnObject(Host::GameObject& prefab, Host::Vector3 position, Host::Rotation rotation) {
    return Require().spawnObject(prefab, nullptr, position, rotation);
}
Spawned PoolManager::SpawnObject(Host::GameObject& prefab, Host::Transform* parent, Host::Vector3 position,
                                 Host::Rotation rotation) {
    return Require().spawnObject(prefab, parent, position, rotation);
}
void PoolManager::ReleaseObject(Host::GameObject& clone) { Require().releaseObject(clone); }

void PoolManager::warmPool(Host::GameObject& prefab, int size, GameObjectPool::Factory warmFunc) {
    if (FindPool(prefab)) return;  // the first size stands
    const Host::Handle<Host::GameObject> key(prefab);
    prefab.SetActive(false);
    if (!warmFunc) warmFunc = [this, key] { return InstantiatePrefab(*key.get()); };
    auto pool = std::make_unique<GameObjectPool>(std::move(warmFunc), size);
    poolOfPrefab.Put(prefab.objectId(), pool.get());
    pools.push_back({key, std::move(pool)});
    _dirty = true;
}

Host::Handle<Host::GameObject> PoolManager::InstantiatePrefab(Host::GameObject& prefab) {
    prefab.SetActive(true);
    Host::GameObject& copy = Host::Instantiate(prefab);
    if (OnWarmingEvent.HasListeners()) OnWarmingEvent.Invoke(copy);
    if (Host::Transform* parent = _root.get()) copy.transform().SetParent(parent, true);
    copy.SetActive(false);
    return copy.handle();
}

void PoolManager::Reset() { ForgetPools(); }

void PoolManager::ForgetPools() {
    // Every record of a lent-out copy goes, so no copy reaches the pools forgotten last time.
    lentCopies.Clear();
    poolOfPrefab.Clear();
    forgottenPools.clear();
    forgottenPools.swap(pools);
}

GameObjectPool* PoolManager::FindPool(const Host::GameObject& prefab) const {
    GameObjectPool* const* pool = poolOfPrefab.Find(prefab.objectId());
    return pool ? *pool : nullptr;
}

Spawned PoolManager::spawnObject(Host::GameObject& prefab, Host::Transform* parent, Host::Vector3 position,
                                 Host::Rotation rotation) {
    // Not looked up again: a copy made to grow the pool wakes up and may warm other pools, or
    // reset them (a forgotten pool lives on until the next reset).
    if (GameObjectPool* pool = FindPool(prefab)) {
        const std::size_t slot = pool->TakeSlot();
        Host::GameObject* go = pool->ItemAt(slot).get();
        // A copy destroyed by other code, or due to go at the end of this frame, can't be lent out:
        // its slot stays used, and a fresh copy stands in.
        if (go && !go->isMarkedForDestroy()) {
            // A new life before anything wakes, so what its OnEnable hands out is of this life.
            go->NextLife();
            // A pooled copy stays where it waited (under root); the parent serves fresh copies only.
            go->transform().SetPositionAndRotation(position, rotation);
            go->SetActive(true);
            lentCopies.Put(go->objectId(), {pool, slot});
            _dirty = true;
            const Spawned spawned(*go);
            if (OnSpawnEvent.HasListeners()) OnSpawnEvent.Invoke(*go);
            return spawned;
        }
    }
    Host::GameObject& fresh =
        parent ? Host::Instantiate(prefab, position, rotation, *parent) : Host::Instantiate(prefab, position, rotation);
    fresh.SetActive(true);
    const Spawned spawned(fresh);
    if (OnSpawnEvent.HasListeners()) OnSpawnEvent.Invoke(fresh);
    return spawned;
}

void PoolManager::releaseObject(Host::GameObject& clone) {
    const Host::ObjectId id = clone.objectId();
    if (!lentCopies.Find(id)) {
        // Never pooled, given back already, or lent out before a reset: its one life ends now,
        // not when the end of the frame frees it.
        clone.NextLife();
        Host::Destroy(clone);
        return;
    }
    if (OnDespawnEvent.HasListeners()) {
        OnDespawnEvent.Invoke(clone);
        // A listener may spawn (changing the records) or give this very copy back itself.
        if (!lentCopies.Find(id)) return;
    }
    clone.SetActive(false);
    clone.transform().SetParent(_root.get(), true);
    // Looked up only now: deactivating runs the copy's own callbacks, which may spawn too.
    const LentCopy* found = lentCopies.Find(id);
    if (!found) return;
    const LentCopy lent = *found;
    lentCopies.Erase(id);
    // Its callbacks ran in the life that ends here; what was handed out for it now reads absent.
    clone.NextLife();
    lent.pool->ReleaseSlot(lent.slot);
    _dirty = true;
}

void PoolManager::PrintStatus() const {
    for (const WarmedPool& warmed : pools) {
        const GameObjectPool* pool = warmed.pool.get();
        const Host::GameObject* prefab = warmed.prefab.get();
        Host::Log::Info("Object Pool for Prefab: " + (prefab ? prefab->name() : std::string("null")) +
                        " In Use: " + std::to_string(pool->CountUsedItems()) + " Total " + std::to_string(pool->Count()));
    }
}

const GameObjectPool* PoolManager::PoolOf(const Host::GameObject& prefab) const {
    return FindPool(prefab);
}

GameObjectPool* PoolManager::PoolOf(const Host::GameObject& prefab) { return FindPool(prefab); }

bool PoolManager::IsLentOut(const Host::GameObject& clone) const {
    return lentCopies.Find(clone.objectId()) != nullptr;
}

void PoolManager::DeclareFields(Host::TypeBuilder<PoolManager>& builder) { builder.Field("root", &PoolManager::_root); }

}  // namespace Tallowpine::Pooling

HOST_REGISTER_TYPE(Tallowpine::Pooling::PoolManager, Host::Behaviour);
