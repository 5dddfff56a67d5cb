#pragma once
// Base of everything attached to a scene object. A Behaviour adds the enabled flag and the life-cycle
// callbacks the engine calls (see docs/ARCHITECTURE.md for their order).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Handle.h"
#include "host/core/Object.h"
#include "host/deferred/RoutineSet.h"
#include "host/events/ListenerToken.h"

namespace Host {

class GameObject;
class Transform;
namespace detail { struct World; }

class Component : public Object {
public:
    ~Component() override;

    // The owning object; valid from AddComponent on (not inside the constructor).
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Told once when the component dies (destroyed on its own or with its object), after OnDestroy.
    // Routines and subscriptions owned by the component use it to end with it.
    void AddDestroyedCallback(std::function<void()> callback);

    // After a copy: point handles that referred into the original tree at the copy's objects.
    // Serialized handle fields are remapped by the engine already; override for other handles.
    virtual void RemapHandles(const HandleRemap& remap) { (void)remap; }

    virtual bool isActiveAndEnabled() const;
    bool isMarkedForDestroy() const { return markedForDestroy_; }
    GameObject* gameObjectOrNull() const { return owner_; }

protected:
    Component() = default;
    // A copy belongs to no object until the engine attaches it; destroyed-callbacks are not copied.
    Component(const Component& other);

private:
    friend class GameObject;
    friend class Behaviour;
    friend struct detail::World;

    GameObject* owner_ = nullptr;
    std::vector<std::function<void()>> destroyedCallbacks_;
    bool markedForDestroy_ = false;
    bool dying_ = false;
    bool isBehaviour_ = false;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an active object of a loaded scene: it gets Update and the other callbacks.
    bool isActiveAndEnabled() const override { return running_; }

    // Routines owned by this behaviour: they keep running while it is merely disabled, and end
    // when its object is deactivated or it is destroyed. Starting one on an inactive object is
    // refused with an error log (the handle then reads as not running).
    RoutineHandle StartCoroutine(Task<void> routine);
    template <class F>
        requires std::invocable<F&> && std::same_as<std::invoke_result_t<F&>, Task<void>>
    RoutineHandle StartCoroutine(F&& factory) {
        if (!CanStartRoutine()) return {};
        return Routines().Start(std::forward<F>(factory));
    }
    bool StopCoroutine(const RoutineHandle& handle) { return routines_ && routines_->Stop(handle); }
    void StopAllCoroutines() {
        if (routines_) routines_->StopAll();
    }

    // Keeps the token of a listener this behaviour put on a widget: the listener goes when the
    // behaviour does (a copy keeps none), whichever of the two dies first.
    void KeepListener(ListenerToken token);

protected:
    Behaviour() { MarkBehaviour(); }
    Behaviour(const Behaviour& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame loop calls these only on behaviours that override them: the base versions mark
    // the behaviour so the walks skip it from then on. An override must not call them.
    virtual void FixedUpdate() { Skip(kSkipsFixedUpdate); }  // once per fixed step, after Start
    virtual void Update() { Skip(kSkipsUpdate); }
    virtual void LateUpdate() { Skip(kSkipsLateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend struct detail::World;
    void MarkBehaviour();
    bool CanStartRoutine() const;
    RoutineSet& Routines();

    std::unique_ptr<RoutineSet> routines_;  // made on the first routine; most behaviours have none
    std::unique_ptr<ListenerTokens> listenerTokens_;  // made on the first kept listener
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;  // OnEnable has run without a matching OnDisable
    int updateSlot_ = -1;   // index in the engine's update list
    static constexpr unsigned char kSkipsFixedUpdate = 1, kSkipsUpdate = 2, kSkipsLateUpdate = 4;
    void Skip(unsigned char which);
    unsigned char skips_ = 0;
};

}  // namespace Host

#include "host/core/GameObject.h"
