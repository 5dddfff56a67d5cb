#pragma once
// Internal state of the engine: scenes, the update list and the pending destructions, plus the
// life-cycle rules every core file applies. Private to host/core: everything else, the host's
// own services included, uses Engine, GameObject, Objects.h and Scenes.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/log/Log.h"

namespace Host::detail {

struct World {
    static World& Get();

    // Declared first so it outlives the scenes while their behaviours unregister.
    std::vector<Behaviour*> behaviours;  // creation order; nullptr where one died
    // Beside each entry, which walks it takes part in, so a walk skips the others without
    // touching them (a thousand behaviours are a thousand cache misses otherwise).
    enum SlotFlag : unsigned char { kStarts = 1, kFixedUpdates = 2, kUpdates = 4, kLateUpdates = 8 };
    std::vector<unsigned char> slotFlags;
    std::size_t startingSlots = 0;  // slots flagged kStarts: a frame with none skips that walk
    bool behaviourHoles = false;
    int iterating = 0;  // update-list walks in progress: no compaction meanwhile

    std::vector<ObjectId> pendingObjects;
    std::vector<ObjectId> pendingComponents;
    std::vector<ObjectId> workObjects;
    std::vector<ObjectId> workComponents;

    std::unique_ptr<Scene> active;
    Scene kept{"DontDestroyOnLoad", Scene::Kind::Kept};
    Scene assets{"Assets", Scene::Kind::Assets};
    std::vector<std::unique_ptr<Scene>> unloading;
    std::vector<std::unique_ptr<Scene>> staged;  // loaded, waiting for activation

    World();

    // An exception escaping one callback is logged; the caller goes on with the others.
    template <class F>
    static void Guard(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("unknown exception");
        }
    }

    static bool IsLive(const GameObject& go) {
        return go.activeInHierarchy_ && !go.dying_ && go.scene_->isLoaded();
    }

    void Register(Behaviour& b);
    void RefreshSlot(Behaviour& b);
    void Unregister(Behaviour& b);
    void CompactBehaviours();

    // Brings a behaviour's callbacks in line with its object's state: Awake on first live
    // activation, OnEnable / OnDisable on changes.
    void SyncBehaviour(Behaviour& b);
    void SyncTree(GameObject& go);  // pre-order
    static void UpdateHierarchy(GameObject& go, Scene& scene);  // scene and activeInHierarchy of a subtree

    static std::vector<std::unique_ptr<GameObject>>& ContainerOf(GameObject& go);
    static std::unique_ptr<GameObject> Detach(GameObject& go);
    // Adds `delta` behaviours to the counts of `from` and every object above it.
    static void CountBehaviours(GameObject* from, int delta) {
        for (GameObject* g = from; g != nullptr; g = g->parent_) g->subtreeBehaviours_ += delta;
    }
    static GameObject& Place(std::unique_ptr<GameObject> go, GameObject* parent, Scene& scene);

    static GameObject& CreateRoot(std::string name, Scene& scene);
    static Component& AttachComponent(GameObject& go, std::unique_ptr<Component> component);

    void MarkForDestroy(GameObject& go);
    void MarkForDestroy(Component& c);
    void ProcessDestruction();
    void DestroyNow(GameObject& go);
    void DestroyNow(Component& c);

    // Copies a tree (not yet placed; no callbacks), filling `remap` original -> copy.
    std::unique_ptr<GameObject> CloneTree(const GameObject& original, Scene& scene, HandleRemap& remap);
    static void RemapTree(GameObject& copy, const HandleRemap& remap);

    // Frame phases over the update list; `count` is its size when the update phase began, so
    // behaviours added meanwhile wait for the next frame.
    void RunStarts(std::size_t count);
    void RunFixedUpdates(std::size_t count);
    void RunUpdates(std::size_t count);
    void RunLateUpdates(std::size_t count);
    template <class Call> void Walk(std::size_t count, unsigned char flag, Call&& call);
    enum class AppEvent { Focus, Pause, Quit };
    void Broadcast(AppEvent event, bool value);

    Scene& ActiveScene() { return *active; }
    void UnloadActive(std::string name);
    void ReplaceActive(std::unique_ptr<Scene> next);  // the old active scene unloads
    Scene& CreateStaged(std::string name);
    bool ActivateStaged(Scene& scene);
    void DiscardStaged(Scene& scene);
    void Clear();  // destroys every object of every scene, assets included

private:
    void CallOnDestroy(GameObject& go);
    void CallOnDestroy(Component& c);
    static void MarkDying(GameObject& go);
};

}  // namespace Host::detail
