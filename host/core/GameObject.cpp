/*
 * Builds scene objects and manages what hangs on them: components, the active flag and the
 * listener list. The creation functions meet in Make, which hands the finished object to
 * World::Place, and added components enter through Attach, which sets the owner before World hears
 * of a behaviour. A listener that leaves while Notify walks the list becomes a hole, erased when
 * the outermost walk ends.
 */
#include "host/core/GameObject.h"

#include "host/core/RectTransform.h"
#include "host/core/Scene.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/core/detail/World.h"
#include "host/log/Log.h"

namespace Host {

GameObject::GameObject(PrivateTag, std::string name, Scene& scene, bool rect) : name_(std::move(name)), scene_(&scene) {
    // The transform is put in directly rather than through Attach, so it is components_[0] before
    // another component can be added.
    std::unique_ptr<Transform> transform(rect ? new RectTransform() : new Transform());
    transform_ = transform.get();
    transform->owner_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components in reverse: nothing outlives what it is attached to.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Make(std::string name, Transform* parent, Scene* scene, bool rect) {
    // A parent decides over the scene argument, since a child lives in its parent's scene; with
    // neither, the active scene is used.
    Scene& target = parent ? parent->gameObject().scene() : (scene ? *scene : detail::World::Get().ActiveScene());
    auto go = std::make_unique<GameObject>(PrivateTag{}, std::move(name), target, rect);
    GameObject& placed = detail::World::Place(std::move(go), parent ? &parent->gameObject() : nullptr, target);
    return placed;
}

GameObject& GameObject::Create(std::string name, Transform* parent) { return Make(std::move(name), parent, nullptr, false); }
GameObject& GameObject::Create(std::string name, Scene& scene) { return Make(std::move(name), nullptr, &scene, false); }
GameObject& GameObject::CreateWithRect(std::string name, Transform* parent) {
    return Make(std::move(name), parent, nullptr, true);
}
GameObject& GameObject::CreateWithRect(std::string name, Scene& scene) { return Make(std::move(name), nullptr, &scene, true); }

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

bool GameObject::isAsset() const { return scene_->kind() == Scene::Kind::Assets; }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A layer is 0 to 31; " + std::to_string(layer) + " refused for " + name_);
        return;
    }
    layer_ = layer;
    ++identityCount_;
}

// Covers this object and its components but not its children: ending the life of a whole tree
// takes a call for each object in it.
void GameObject::NextLife() {
    ++life_;
    for (const auto& component : components_) ++static_cast<Object&>(*component).life_;
}

void GameObject::SetActive(bool active) {
    // Setting the value it already has returns here, before World is asked to go over the tree.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    detail::World::UpdateHierarchy(*this, *scene_);
    detail::World::Get().SyncTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, bool runLifeCycle) {
    // The reference outlives the move below: only the pointer changes hands, while the component
    // stays where it is on the heap.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    auto& world = detail::World::Get();
    if (c.isBehaviour_) {
        auto& b = static_cast<Behaviour&>(c);
        // Keeps subtreeBehaviours_ right; were it left at zero, the subtree would be taken for one
        // without a life cycle.
        detail::World::CountBehaviours(this, 1);
        world.Register(b);
        // Last, because callbacks may run here and need the owner, the component list and the
        // registration in place. Without runLifeCycle the sync is left to the caller.
        if (runLifeCycle) world.SyncBehaviour(b);
    }
}

Component* GameObject::AddComponent(std::type_index type) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info) {
        Log::Error("AddComponent: unknown type " + TypeRegistry::FullName(type) + " for " + name_);
        return nullptr;
    }
    if (!TypeRegistry::IsA(type, typeid(Component))) {
        Log::Error("AddComponent: " + info->fullName + " is not a component (" + name_ + ")");
        return nullptr;
    }
    // IsA also catches types derived from Transform, so a RectTransform cannot be added as a
    // second one.
    if (TypeRegistry::IsA(type, typeid(Transform))) {
        Log::Error("AddComponent: every object has exactly one Transform (" + name_ + ")");
        return nullptr;
    }
    if (!info->create) {
        Log::Error("AddComponent: " + info->fullName + " cannot be created (abstract or not default-constructible) for " +
                   name_);
        return nullptr;
    }
    std::unique_ptr<Component> component = info->create();
    Component& ref = *component;
    Attach(std::move(component), true);
    return &ref;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info) {
        Log::Error("AddComponent: unknown type " + std::string(typeName) + " for " + name_);
        return nullptr;
    }
    // The name only finds the type; the remaining checks are those of the overload above.
    return AddComponent(info->type);
}

void GameObject::JoinListeners(Component& c) {
    // Reused: joins happen on every enable.
    thread_local std::vector<detail::JoinedKind> kinds;
    kinds.clear();
    detail::KindsOf(c, kinds);
    // One entry for each kind: a component with two listener interfaces gets two, each holding the
    // pointer that Notify casts back to its interface.
    for (const auto& k : kinds) listeners_.push_back({k.kind, &c, k.listener});
}

void GameObject::LeaveListeners(Component& c) {
    for (ListenerEntry& e : listeners_) {
        if (e.component == &c) {
            // Emptied rather than erased: Notify walks by index, and erasing would shift later
            // entries so that one is missed.
            e.component = nullptr;
            listenerHoles_ = true;
        }
    }
    if (listenerWalks_ == 0 && listenerHoles_) CompactListeners();
}

void GameObject::CompactListeners() {
    std::erase_if(listeners_, [](const ListenerEntry& e) { return e.component == nullptr; });
    listenerHoles_ = false;
}

void GameObject::SendMessage(std::string_view message) {
    if (!detail::World::IsLive(*this)) return;
    // The size is read on each turn, so a component that a handler adds gets the message too,
    // unlike in Notify, where joiners wait.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        detail::World::Guard([&] { TypeRegistry::SendMessage(c, message); });
    }
}

}  // namespace Host
