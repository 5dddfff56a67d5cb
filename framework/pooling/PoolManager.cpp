#include "framework/pooling/PoolManager.h"

#include <stdexcept>
#include <string>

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
    prefabLookup.clear();
    instanceNodes.Clear(instanceLookup);
    prefabOrder.clear();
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
    const Host::Handle<Host::GameObject> key(prefab);
    if (prefabLookup.contains(key)) return;  // the first size stands
    prefab.SetActive(false);
    if (!warmFunc) warmFunc = [this, key] { return InstantiatePrefab(*key.get()); };
    prefabLookup.emplace(key, std::make_shared<GameObjectPool>(std::move(warmFunc), size));
    prefabOrder.push_back(key);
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

void PoolManager::Reset() {
    prefabLookup.clear();
    prefabOrder.clear();
    instanceNodes.Clear(instanceLookup);
}

Spawned PoolManager::spawnObject(Host::GameObject& prefab, Host::Transform* parent, Host::Vector3 position,
                                 Host::Rotation rotation) {
    const auto found = prefabLookup.find(Host::Handle<Host::GameObject>(prefab));
    if (found != prefabLookup.end()) {
        // Held, not looked up again: a copy made to grow the pool wakes up and may warm other pools.
        const std::shared_ptr<GameObjectPool> pool = found->second;
        const Host::Handle<Host::GameObject> copy = pool->GetItem();
        Host::GameObject* go = copy.get();
        // A copy destroyed by other code, or due to go at the end of this frame, can't be lent out:
        // its slot stays used, and a fresh copy stands in.
        if (go && !go->isMarkedForDestroy()) {
            // A new life before anything wakes, so what its OnEnable hands out is of this life.
            go->NextLife();
            // A pooled copy stays where it waited (under root); the parent serves fresh copies only.
            go->transform().SetPosition(position);
            go->transform().SetRotation(rotation);
            go->SetActive(true);
            instanceNodes.Put(instanceLookup, copy, pool);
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
    const Host::Handle<Host::GameObject> key(clone);
    if (!instanceLookup.contains(key)) {
        // Never pooled, given back already, or lent out before a reset: its one life ends now,
        // not when the end of the frame frees it.
        clone.NextLife();
        Host::Destroy(clone);
        return;
    }
    if (OnDespawnEvent.HasListeners()) {
        OnDespawnEvent.Invoke(clone);
        // A listener may spawn (changing the map) or give this very copy back itself.
        if (!instanceLookup.contains(key)) return;
    }
    clone.SetActive(false);
    clone.transform().SetParent(_root.get(), true);
    // Looked up only now: deactivating runs the copy's own callbacks, which may spawn too.
    const auto lent = instanceLookup.find(key);
    if (lent == instanceLookup.end()) return;
    const std::shared_ptr<GameObjectPool> pool = lent->second;
    instanceNodes.Erase(instanceLookup, lent);
    // Its callbacks ran in the life that ends here; what was handed out for it now reads absent.
    clone.NextLife();
    pool->ReleaseItem(key);
    _dirty = true;
}

void PoolManager::PrintStatus() const {
    for (const auto& key : prefabOrder) {
        const auto& pool = prefabLookup.at(key);
        const Host::GameObject* prefab = key.get();
        Host::Log::Info("Object Pool for Prefab: " + (prefab ? prefab->name() : std::string("null")) +
                        " In Use: " + std::to_string(pool->CountUsedItems()) + " Total " + std::to_string(pool->Count()));
    }
}

const GameObjectPool* PoolManager::PoolOf(const Host::GameObject& prefab) const {
    const auto found = prefabLookup.find(Host::Handle<Host::GameObject>::FromIdUnchecked(prefab.objectId()));
    return found == prefabLookup.end() ? nullptr : found->second.get();
}

bool PoolManager::IsLentOut(const Host::GameObject& clone) const {
    return instanceLookup.contains(Host::Handle<Host::GameObject>::FromIdUnchecked(clone.objectId()));
}

void PoolManager::DeclareFields(Host::TypeBuilder<PoolManager>& builder) { builder.Field("root", &PoolManager::_root); }

}  // namespace Tallowpine::Pooling

HOST_REGISTER_TYPE(Tallowpine::Pooling::PoolManager, Host::Behaviour);
