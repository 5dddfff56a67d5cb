#pragma once
// A scene object: name, layer, tag, active flag, a Transform, its components and its children.
// Roots are owned by their scene, children by their parent, components by their object.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/Listeners.h"
#include "host/core/Object.h"
#include "host/log/Log.h"

namespace Host {

class RectTransform;
class Scene;
class Transform;

class GameObject final : public Object {
public:
    // A new active root object in the active scene (or a child of `parent`, in the parent's scene).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A new active root object of a given scene (a staged scene, the assets scene...).
    static GameObject& Create(std::string name, Scene& scene);
    // The same with a RectTransform, for UI objects.
    static GameObject& CreateWithRect(std::string name = "GameObject", Transform* parent = nullptr);
    static GameObject& CreateWithRect(std::string name, Scene& scene);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31; anything else is refused with an error log
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) {
        tag_ = std::move(tag);
        ++identityCount_;
    }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Moves with every SetLayer and SetTag, so a reader keeping either (physics) compares a number
    // each step instead of the tag's text.
    std::uint32_t identityCount() const { return identityCount_; }

    bool activeSelf() const { return activeSelf_; }
    // Own flag and every parent's. Template assets report their own flags but never run callbacks.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    RectTransform* rectTransform() const;  // nullptr for a plain transform
    Scene& scene() const { return *scene_; }
    bool isAsset() const;
    bool isMarkedForDestroy() const { return markedForDestroy_; }
    Handle<GameObject> handle() { return Handle<GameObject>(this); }
    // Ends the running life of this object and its components, so their LifeHandles read absent;
    // the object itself lives on. Pools call it when they lend a copy out and take it back.
    void NextLife();

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every object has exactly one Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), true);
        return ref;
    }

    // Adds a component of a registered class at run time, by type or by the name data uses
    // ("Mover" or "Game.Mover"); it runs its life cycle as AddComponent<T> does. Returns nullptr,
    // with an error log, for an unknown type, one that is not a component, one without a factory
    // (abstract or not default-constructible), and the Transform.
    Component* AddComponent(std::type_index type);
    Component* AddComponent(std::string_view typeName);

    // Lookups by type or interface. Plural forms come in two shapes: returning a vector, or
    // appending to a caller's buffer (no allocation once it has grown).
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    // This object or the nearest parent that has one; inactive objects count only when asked.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    // This object and its descendants in hierarchy order (pre-order).
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component& componentAt(int index) const { return *components_[static_cast<std::size_t>(index)]; }

    // Calls every component's handler registered under `message` (see TypeBuilder::Message); no
    // receiver is required. Inactive objects receive nothing.
    void SendMessage(std::string_view message);

    // Calls `f(listener)` for each enabled behaviour of this object that implements the registered
    // listener interface I, in the order they joined. Each call is guarded (an exception is logged
    // and the others still run). A listener may enable, disable, create or destroy anything: one
    // that leaves during the walk is skipped, one that joins waits for the next delivery.
    template <class I, class F> void Notify(F&& f);
    template <class I> bool HasListeners() const;

private:
    friend class Transform;
    friend struct detail::World;
    struct PrivateTag {};
    static GameObject& Make(std::string name, Transform* parent, Scene* scene, bool rect);

public:
    GameObject(PrivateTag, std::string name, Scene& scene, bool rect = false);

private:
    void Attach(std::unique_ptr<Component> component, bool runLifeCycle);
    bool ActiveForLookup(bool includeInactive) const { return includeInactive || activeInHierarchy_; }
    template <class T> static bool CollectInChildren(const GameObject& go, std::vector<T*>* out, T** first,
                                                     bool includeInactive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::uint32_t identityCount_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool markedForDestroy_ = false;
    bool dying_ = false;
    // Behaviours on this object and everything below it: a subtree without any has no life cycle
    // to sync when it is activated, moved or destroyed.
    int subtreeBehaviours_ = 0;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;  // components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;

    struct ListenerEntry {
        int kind;
        Component* component;  // nullptr once it left during a walk
        void* listener;        // the component as the interface of `kind`
    };
    void JoinListeners(Component& c);
    void LeaveListeners(Component& c);
    void CompactListeners();
    std::vector<ListenerEntry> listeners_;
    int listenerWalks_ = 0;
    bool listenerHoles_ = false;
};

// ---- template definitions ----

template <class I, class F>
void GameObject::Notify(F&& f) {
    const int kind = detail::ListenerKindId<I>::value;
    if (kind < 0 || listeners_.empty()) return;
    ++listenerWalks_;
    const std::size_t count = listeners_.size();  // joiners wait for the next delivery
    for (std::size_t i = 0; i < count; ++i) {
        const ListenerEntry entry = listeners_[i];  // a copy: the list may grow under the call
        if (entry.kind != kind || !entry.component) continue;
        try {
            f(*static_cast<I*>(entry.listener));
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("unknown exception");
        }
    }
    if (--listenerWalks_ == 0 && listenerHoles_) CompactListeners();
}

template <class I>
bool GameObject::HasListeners() const {
    const int kind = detail::ListenerKindId<I>::value;
    for (const ListenerEntry& e : listeners_) {
        if (e.kind == kind && e.component) return true;
    }
    return false;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->parent_) {
        if (!go->ActiveForLookup(includeInactive)) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

// Returns true when the walk may stop (the first match was asked for and found).
template <class T>
bool GameObject::CollectInChildren(const GameObject& go, std::vector<T*>* out, T** first, bool includeInactive) {
    if (!go.ActiveForLookup(includeInactive)) return false;
    if (first) {
        if ((*first = go.GetComponent<T>())) return true;
    } else {
        go.GetComponents(*out);
    }
    for (const auto& child : go.children_) {
        if (CollectInChildren(*child, out, first, includeInactive)) return true;
    }
    return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    CollectInChildren<T>(*this, nullptr, &found, includeInactive);
    return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    CollectInChildren<T>(*this, &out, nullptr, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return owner_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Host

#include "host/core/Transform.h"
