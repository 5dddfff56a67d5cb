/*
 * Keeps the scene graph and the update list in step while objects are created, moved, activated
 * and destroyed. Enable and disable callbacks follow from state: code changes flags such as
 * activeInHierarchy_, dying_ or a scene's kind, and SyncTree then compares them with running_ and
 * calls back where they differ. Destruction has two stages: MarkForDestroy queues ids, and
 * ProcessDestruction later looks them up, runs the callbacks and frees the objects. Scene changes
 * build on both, by switching a scene's kind, syncing its roots and queueing them.
 */
#include "host/core/detail/World.h"

#include <algorithm>
#include <string>

#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"

namespace Host::detail {

World& World::Get() {
    static World world;
    return world;
}

World::World() : active(std::make_unique<Scene>("Main", Scene::Kind::Loaded)) {}

// behaviours and slotFlags must keep the same length, because updateSlot_ indexes both. The new
// flags start at 0 so that RefreshSlot sees kStarts appear and counts it in startingSlots.
void World::Register(Behaviour& b) {
    b.updateSlot_ = static_cast<int>(behaviours.size());
    behaviours.push_back(&b);
    slotFlags.push_back(0);
    RefreshSlot(b);
}

// Has to run after a change to running_ or started_, or the walks act on stale flags. A running
// behaviour that has not started gets kStarts alone and joins the update walks only once started_
// is set and the slot is refreshed. One that skips only FixedUpdate then gets 4 | 8 = 12.
void World::RefreshSlot(Behaviour& b) {
    if (b.updateSlot_ < 0) return;
    unsigned char flags = 0;
    if (b.running_) {
        if (!b.started_) {
            flags = kStarts;
        } else {
            if (!(b.skips_ & Behaviour::kSkipsFixedUpdate)) flags |= kFixedUpdates;
            if (!(b.skips_ & Behaviour::kSkipsUpdate)) flags |= kUpdates;
            if (!(b.skips_ & Behaviour::kSkipsLateUpdate)) flags |= kLateUpdates;
        }
    }
    unsigned char& slot = slotFlags[static_cast<std::size_t>(b.updateSlot_)];
    // The counter moves only when the kStarts bit flips, so refreshing an unchanged slot does not
    // count it twice.
    if ((slot & kStarts) && !(flags & kStarts)) --startingSlots;
    if (!(slot & kStarts) && (flags & kStarts)) ++startingSlots;
    slot = flags;
}

// Leaves a null hole, since erasing would shift the slots of later behaviours and upset a walk in
// progress. The slot of -1 makes a second call, or a late RefreshSlot, return at once.
void World::Unregister(Behaviour& b) {
    if (b.updateSlot_ < 0) return;
    behaviours[static_cast<std::size_t>(b.updateSlot_)] = nullptr;
    unsigned char& slot = slotFlags[static_cast<std::size_t>(b.updateSlot_)];
    if (slot & kStarts) --startingSlots;
    slot = 0;
    b.updateSlot_ = -1;
    behaviourHoles = true;
}

// Closes the holes and keeps the order. From [A, null, C], C moves from slot 2 to slot 1 and both
// vectors shrink to 2. `out` never passes `i`, so no unread entry is overwritten.
void World::CompactBehaviours() {
    if (!behaviourHoles || iterating > 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (!b) continue;
        b->updateSlot_ = static_cast<int>(out);
        slotFlags[out] = slotFlags[i];
        behaviours[out++] = b;
    }
    behaviours.resize(out);
    slotFlags.resize(out);
    behaviourHoles = false;
}

// running_ holds the state last reported to the behaviour, so a repeated call with nothing changed
// calls nothing back.
void World::SyncBehaviour(Behaviour& b) {
    // A dying or ownerless behaviour can only be switched off here: it gets OnDisable if it was
    // running, and the return keeps it from reaching Awake or OnEnable.
    if (b.dying_ || !b.owner_) {
        b.StopAllCoroutines();
        if (b.running_) {
            b.running_ = false;
            RefreshSlot(b);
            if (b.owner_) b.owner_->LeaveListeners(b);
            Guard([&] { b.OnDisable(); });
        }
        return;
    }
    // awoken_ is set before the call, so a sync triggered from inside Awake does not run it again.
    // enabled_ plays no part: a disabled behaviour on a live object still awakes.
    if (!b.awoken_ && IsLive(*b.owner_)) {
        b.awoken_ = true;
        Guard([&] { b.Awake(); });
    }
    // Awake may have changed the object's state; read it again.
    const bool live = IsLive(*b.owner_);
    // Deactivating the object ends its routines, also those of a merely disabled behaviour
    // (they keep running while only the behaviour is disabled).
    if (!live) b.StopAllCoroutines();
    const bool shouldRun = b.enabled_ && !b.dying_ && live;
    // State, slot and listeners change before the callback. A nested sync from OnEnable therefore
    // finds running_ set, and an exception in the callback cannot leave the bookkeeping half done.
    if (shouldRun && !b.running_) {
        b.running_ = true;
        RefreshSlot(b);
        b.owner_->JoinListeners(b);
        Guard([&] { b.OnEnable(); });
    } else if (!shouldRun && b.running_) {
        b.running_ = false;
        RefreshSlot(b);
        b.owner_->LeaveListeners(b);
        Guard([&] { b.OnDisable(); });
    }
}

void World::SyncTree(GameObject& go) {
    // Skips branches without behaviours. This relies on exact counts: a count wrongly at 0 would
    // silently cut the whole branch off from its callbacks.
    if (go.subtreeBehaviours_ == 0) return;
    // Indices, not iterators: callbacks may add components or children.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (c->isBehaviour_) SyncBehaviour(static_cast<Behaviour&>(*c));
    }
    for (std::size_t i = 0; i < go.children_.size(); ++i) SyncTree(*go.children_[i]);
}

// Goes parent first, because each child reads its parent's activeInHierarchy_. Only state changes
// here; the callbacks wait for a SyncTree.
void World::UpdateHierarchy(GameObject& go, Scene& scene) {
    go.scene_ = &scene;
    go.activeInHierarchy_ = go.activeSelf_ && (!go.parent_ || go.parent_->activeInHierarchy_);
    for (auto& child : go.children_) UpdateHierarchy(*child, scene);
}

std::vector<std::unique_ptr<GameObject>>& World::ContainerOf(GameObject& go) {
    return go.parent_ ? go.parent_->children_ : go.scene_->roots_;
}

std::unique_ptr<GameObject> World::Detach(GameObject& go) {
    auto& container = ContainerOf(go);
    for (auto it = container.begin(); it != container.end(); ++it) {
        if (it->get() == &go) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            container.erase(it);
            // The count comes off the ancestors while parent_ still leads to them. A subtree with
            // 3 behaviours lowers each object above it by 3, and Place adds the 3 back along the
            // new path.
            CountBehaviours(go.parent_, -go.subtreeBehaviours_);
            go.parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

GameObject& World::Place(std::unique_ptr<GameObject> go, GameObject* parent, Scene& scene) {
    GameObject& ref = *go;
    ref.parent_ = parent;
    CountBehaviours(parent, ref.subtreeBehaviours_);
    if (parent) {
        parent->children_.push_back(std::move(go));
    } else {
        scene.roots_.push_back(std::move(go));
    }
    // A parent's own scene wins over the `scene` argument, so a child cannot land in a different
    // scene from its parent.
    UpdateHierarchy(ref, parent ? *parent->scene_ : scene);
    return ref;
}

GameObject& World::CreateRoot(std::string name, Scene& scene) {
    return Place(std::make_unique<GameObject>(GameObject::PrivateTag{}, std::move(name), scene), nullptr, scene);
}

Component& World::AttachComponent(GameObject& go, std::unique_ptr<Component> component) {
    Component& c = *component;
    go.Attach(std::move(component), true);
    return c;
}

// Queues the id, not a pointer, so an object freed earlier along with its parent is just not found
// later. The flag keeps one object from being queued twice.
void World::MarkForDestroy(GameObject& go) {
    if (go.markedForDestroy_) return;
    go.markedForDestroy_ = true;
    pendingObjects.push_back(go.objectId());
}

void World::MarkForDestroy(Component& c) {
    if (c.markedForDestroy_) return;
    c.markedForDestroy_ = true;
    pendingComponents.push_back(c.objectId());
}

void World::ProcessDestruction() {
    // OnDestroy may destroy more; a bound keeps a component that re-creates itself from hanging us.
    for (int round = 0; round < 64 && (!pendingObjects.empty() || !pendingComponents.empty()); ++round) {
        // After the swap, whatever OnDestroy marks goes into the emptied pending lists and waits
        // for the next round, so the vectors being walked do not grow.
        workObjects.swap(pendingObjects);
        workComponents.swap(pendingComponents);
        for (ObjectId id : workComponents) {
            if (auto* c = static_cast<Component*>(Object::Find(id))) DestroyNow(*c);
        }
        for (ObjectId id : workObjects) {
            if (auto* go = static_cast<GameObject*>(Object::Find(id))) DestroyNow(*go);
        }
        workObjects.clear();
        workComponents.clear();
    }
    if (!pendingObjects.empty() || !pendingComponents.empty()) {
        Log::Error("Destruction did not settle: objects keep destroying others in OnDestroy");
    }
    // An unloaded scene goes once its last root has.
    std::erase_if(unloading, [](const std::unique_ptr<Scene>& s) { return s->roots_.empty(); });
}

// Flags the whole subtree before any callback runs, so the following SyncTree takes the dying
// branch for each behaviour and none can be enabled again.
void World::MarkDying(GameObject& go) {
    go.dying_ = true;
    for (auto& c : go.components_) c->dying_ = true;
    for (auto& child : go.children_) MarkDying(*child);
}

void World::CallOnDestroy(Component& c) {
    if (c.isBehaviour_) {
        auto& b = static_cast<Behaviour&>(c);
        // OnDestroy pairs with Awake: a behaviour that never awoke gets none.
        if (b.awoken_) Guard([&] { b.OnDestroy(); });
    }
    // The list is moved out first, so a callback that registers another one does not disturb the
    // loop.
    auto callbacks = std::move(c.destroyedCallbacks_);
    c.destroyedCallbacks_.clear();
    for (auto& callback : callbacks) Guard(callback);
}

void World::CallOnDestroy(GameObject& go) {
    for (std::size_t i = 0; i < go.components_.size(); ++i) CallOnDestroy(*go.components_[i]);
    for (std::size_t i = 0; i < go.children_.size(); ++i) CallOnDestroy(*go.children_[i]);
}

void World::DestroyNow(GameObject& go) {
    const ObjectId id = go.objectId();
    MarkDying(go);
    SyncTree(go);  // OnDisable of the whole subtree first, then OnDestroy
    CallOnDestroy(go);
    // The callbacks above may already have freed the object, so it is looked up again by id before
    // `go` would be touched.
    auto* alive = static_cast<GameObject*>(Object::Find(id));
    if (!alive) return;
    std::unique_ptr<GameObject> owned = Detach(*alive);
    owned.reset();
}

void World::DestroyNow(Component& c) {
    const ObjectId id = c.objectId();
    c.dying_ = true;
    if (c.isBehaviour_) SyncBehaviour(static_cast<Behaviour&>(c));
    CallOnDestroy(c);
    auto* alive = static_cast<Component*>(Object::Find(id));
    if (!alive || !alive->owner_) return;
    auto& list = alive->owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == alive) {
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            // The component is already out of the list, so the counts of its owner and all objects
            // above drop by one to match.
            if (owned->isBehaviour_) CountBehaviours(owned->owner_, -1);
            owned.reset();
            return;
        }
    }
}

std::unique_ptr<GameObject> World::CloneTree(const GameObject& original, Scene& scene, HandleRemap& remap) {
    auto copy = std::make_unique<GameObject>(GameObject::PrivateTag{}, original.name_, scene,
                                             original.rectTransform() != nullptr);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    Transform& t = copy->transform();
    const Transform& o = original.transform();
    t.CopyPlacementFrom(o);
    remap.Add(original.objectId(), copy->objectId());
    remap.Add(o.objectId(), t.objectId());
    // Starts at 1 because the transform is handled above: the new object has its own, which
    // received the placement and a remap entry.
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
        const Component& c = *original.components_[i];
        const TypeInfo* info = TypeRegistry::Find(typeid(c));
        // A component that cannot be copied is logged and left out, and the rest of the tree is
        // still cloned. It gets no remap entry.
        if (!info || !info->clone) {
            Log::Error("Cannot copy component " + TypeRegistry::FullName(typeid(c)) + " of " + original.name_ +
                       ": its type is not registered as copyable");
            continue;
        }
        std::unique_ptr<Component> cc = info->clone(c);
        remap.Add(c.objectId(), cc->objectId());
        copy->Attach(std::move(cc), false);
    }
    for (const auto& child : original.children_) {
        std::unique_ptr<GameObject> childCopy = CloneTree(*child, scene, remap);
        childCopy->parent_ = copy.get();
        // Adding happens at one level only; the recursion carries totals upward. Children with 2
        // and 1 behaviours add 3 to this copy, which its own parent then adds in turn.
        copy->subtreeBehaviours_ += childCopy->subtreeBehaviours_;
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

// Needs the finished remap of the whole tree, since a component may refer to an object that was
// cloned after it.
void World::RemapTree(GameObject& copy, const HandleRemap& remap) {
    for (std::size_t i = 1; i < copy.components_.size(); ++i) {
        Component& c = *copy.components_[i];
        TypeRegistry::ForEachField(typeid(c), [&](const FieldInfo& field) {
            if (field.remap) field.remap(c, remap);
        });
        Guard([&] { c.RemapHandles(remap); });
    }
    for (auto& child : copy.children_) RemapTree(*child, remap);
}

void World::ReplaceActive(std::unique_ptr<Scene> next) {
    std::unique_ptr<Scene> old = std::move(active);
    active = std::move(next);
    active->kind_ = Scene::Kind::Loaded;
    old->kind_ = Scene::Kind::Unloading;
    // The old scene is no longer a loaded one, so this sends OnDisable right away, while freeing
    // waits for ProcessDestruction. ActiveScene() already returns the new scene during these
    // callbacks.
    for (std::size_t i = 0; i < old->roots_.size(); ++i) SyncTree(*old->roots_[i]);
    for (auto& root : old->roots_) MarkForDestroy(*root);
    unloading.push_back(std::move(old));
}

void World::UnloadActive(std::string name) { ReplaceActive(std::make_unique<Scene>(std::move(name), Scene::Kind::Loaded)); }

Scene& World::CreateStaged(std::string name) {
    staged.push_back(std::make_unique<Scene>(std::move(name), Scene::Kind::Staged));
    return *staged.back();
}

bool World::ActivateStaged(Scene& scene) {
    // `staged` owns its scenes, so being found there is what proves that the scene may be
    // activated.
    auto it = std::find_if(staged.begin(), staged.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == staged.end()) {
        Log::Error("Only a staged scene can be activated: " + scene.name());
        return false;
    }
    std::unique_ptr<Scene> next = std::move(*it);
    staged.erase(it);
    ReplaceActive(std::move(next));
    // Now the staged objects live: Awake and OnEnable in tree order.
    for (std::size_t i = 0; i < active->roots_.size(); ++i) SyncTree(*active->roots_[i]);
    return true;
}

// No SyncTree is needed before marking, as staged objects have not been enabled and are owed no
// OnDisable.
void World::DiscardStaged(Scene& scene) {
    auto it = std::find_if(staged.begin(), staged.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == staged.end()) return;
    std::unique_ptr<Scene> dropped = std::move(*it);
    staged.erase(it);
    dropped->kind_ = Scene::Kind::Unloading;
    for (auto& root : dropped->roots_) MarkForDestroy(*root);
    unloading.push_back(std::move(dropped));
}

void World::Clear() {
    for (Scene* scene : {active.get(), &kept}) {
        for (auto& root : scene->roots_) MarkForDestroy(*root);
    }
    for (auto& scene : unloading) {
        for (auto& root : scene->roots_) MarkForDestroy(*root);
    }
    for (auto& scene : staged) {
        for (auto& root : scene->roots_) MarkForDestroy(*root);
    }
    ProcessDestruction();
    // Anything OnDestroy created on the way out goes without callbacks.
    active->roots_.clear();
    kept.roots_.clear();
    unloading.clear();
    staged.clear();
    assets.roots_.clear();
    // The ids still queued belong to objects left over from the last round, which the lines above
    // have freed.
    pendingObjects.clear();
    pendingComponents.clear();
    active = std::make_unique<Scene>("Main", Scene::Kind::Loaded);
    // Comes last, when the freed behaviours have left their holes in the update list.
    CompactBehaviours();
}

}  // namespace Host::detail
