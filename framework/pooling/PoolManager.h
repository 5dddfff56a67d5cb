#pragma once
// The registry of object pools: one pool of idle copies per warmed template, and every copy now lent
// out with the pool it came from. Reached through PoolFactory; idle copies wait under `root`.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/pooling/ObjectPool.h"
#include "framework/singletons/SingletonScenelet.h"
#include "framework/util/MulticastEvent.h"
#include "host/core/LifeHandle.h"
#include "host/core/Objects.h"
#include "host/core/RuntimeOnly.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Tallowpine::Pooling {

using GameObjectPool = ObjectPool<Host::Handle<Host::GameObject>>;
// Told of one copy: warmed, spawned or given back.
using PoolEvent = Util::MulticastEvent<Host::GameObject&>;
// What a spawn hands out: the copy's life that the spawn began. It reads absent once the copy is
// given back, even when the same object is lent out again; a copy that no pool lends out has one
// life, until it is given back or destroyed. Present on return unless a spawn listener gave it back.
using Spawned = Host::LifeHandle<Host::GameObject>;

class PoolManager : public Singletons::SingletonScenelet<PoolManager> {
public:
    PoolManager() = default;

    static PoolEvent OnWarmingEvent;
    static PoolEvent OnSpawnEvent;
    static PoolEvent OnDespawnEvent;

    // The facade's entry points: each reaches the singleton (throws std::runtime_error without one).
    static void WarmPool(Host::GameObject& prefab, int size);
    static void WarmPool(Host::GameObject& prefab, int size, GameObjectPool::Factory warmFunc);
    static void ResetPool();
    static Spawned SpawnObject(Host::GameObject& prefab);
    static Spawned SpawnObject(Host::GameObject& prefab, Host::Vector3 position, Host::Rotation rotation);
    static Spawned SpawnObject(Host::GameObject& prefab, Host::Transform* parent, Host::Vector3 position,
                               Host::Rotation rotation);
    static void ReleaseObject(Host::GameObject& clone);

    void warmPool(Host::GameObject& prefab, int size, GameObjectPool::Factory warmFunc = {});
    // Forgets every pool and lent-out copy; nothing is destroyed or deactivated.
    void Reset();
    Spawned spawnObject(Host::GameObject& prefab, Host::Transform* parent, Host::Vector3 position,
                        Host::Rotation rotation);
    void releaseObject(Host::GameObject& clone);
    // A pool's default factory: an inactive copy under `root`.
    Host::Handle<Host::GameObject> InstantiatePrefab(Host::GameObject& prefab);
    void PrintStatus() const;

    Host::Transform* root() const { return _root.get(); }
    void SetRoot(Host::Transform* root) { _root = root; }
    bool dirty() const { return _dirty; }
    const GameObjectPool* PoolOf(const Host::GameObject& prefab) const;
    // For the owner of a pool that grows it ahead of its own spawns.
    GameObjectPool* PoolOf(const Host::GameObject& prefab);
    bool IsLentOut(const Host::GameObject& clone) const;

    // No listeners; part of the singletons' global reset.
    static void ResetStatics();

    static void DeclareFields(Host::TypeBuilder<PoolManager>& builder);

protected:
    void Awake() override;

private:
    static PoolManager& Require();

    // Values kept by an object's slot, found without hashing; the generation tells a reused slot
    // from the object its value was kept for. Grows only, so warm spawns don't allocate.
    template <class V>
    class BySlot {
    public:
        const V* Find(Host::ObjectId id) const {
            if (id.index >= entries_.size() || entries_[id.index].generation != id.generation) return nullptr;
            return &entries_[id.index].value;
        }
        void Put(Host::ObjectId id, V value) {
            if (id.index >= entries_.size()) entries_.resize(id.index + 1);
            entries_[id.index] = {id.generation, std::move(value)};
        }
        void Erase(Host::ObjectId id) {
            if (Find(id)) entries_[id.index] = {};
        }
        void Clear() {
            for (Entry& entry : entries_) entry = {};
        }

    private:
        struct Entry {
            std::uint32_t generation = 0;  // never issued: empty
            V value{};
        };
        std::vector<Entry> entries_;
    };
    struct WarmedPool {
        Host::Handle<Host::GameObject> prefab;
        std::unique_ptr<GameObjectPool> pool;
    };
    // A lent-out copy's pool and slot, kept on the copy's object slot.
    struct LentCopy {
        GameObjectPool* pool = nullptr;
        std::size_t slot = 0;
    };
    GameObjectPool* FindPool(const Host::GameObject& prefab) const;
    void ForgetPools();

    Host::Handle<Host::Transform> _root;
    Host::RuntimeOnly<std::vector<WarmedPool>> pools;  // warming order, for the status print
    Host::RuntimeOnly<BySlot<GameObjectPool*>> poolOfPrefab;
    Host::RuntimeOnly<BySlot<LentCopy>> lentCopies;
    // The pools a reset forgot, kept until the next one: a spawn under way when its copy's
    // callbacks reset the pools still lends the copy out from the pool it took it from.
    Host::RuntimeOnly<std::vector<WarmedPool>> forgottenPools;
    Host::RuntimeOnly<bool> _dirty;
};

}  // namespace Tallowpine::Pooling
