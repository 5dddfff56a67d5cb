/*
 * Ties components to their object and behaviours to World. A change to a behaviour's enabled flag
 * or skip bits is stored first and then handed to World, and the destructor unregisters the
 * behaviour there. Routine and token sets are made on first use, so a behaviour that needs neither
 * holds two null pointers.
 */
#include "host/core/Component.h"

#include "host/log/Log.h"

#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/core/detail/World.h"

namespace Host {

Component::Component(const Component& other) : Object(other) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::AddDestroyedCallback(std::function<void()> callback) {
    destroyedCallbacks_.push_back(std::move(callback));
}

bool Component::isActiveAndEnabled() const {
    return owner_ && !dying_ && detail::World::IsLive(*owner_);
}

// Of the behaviour's own state only the enabled flag is copied; started_, running_, updateSlot_
// and the skip bits begin at their defaults, so the copy has its life cycle still ahead.
Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) { MarkBehaviour(); }

Behaviour::~Behaviour() { detail::World::Get().Unregister(*this); }

void Behaviour::KeepListener(ListenerToken token) {
    if (!listenerTokens_) listenerTokens_ = std::make_unique<ListenerTokens>();
    *listenerTokens_ += std::move(token);
}

// GameObject::Attach goes by this flag when it casts to Behaviour, so both constructors must set
// it.
void Behaviour::MarkBehaviour() { static_cast<Component&>(*this).isBehaviour_ = true; }

bool Behaviour::CanStartRoutine() const {
    // Template assets and unloading scenes report active flags but never run: no routines there.
    if (running_ || (gameObjectOrNull() && !dying_ && detail::World::IsLive(gameObject()))) return true;
    Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
    return false;
}

RoutineSet& Behaviour::Routines() {
    if (!routines_) routines_ = std::make_unique<RoutineSet>();
    return *routines_;
}

RoutineHandle Behaviour::StartCoroutine(Task<void> routine) {
    if (!CanStartRoutine()) return {};
    return Routines().Start(std::move(routine));
}

void Behaviour::Skip(unsigned char which) {
    skips_ |= which;
    detail::World::Get().RefreshSlot(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Attach there is no owner yet, and the flag alone is kept.
    if (gameObjectOrNull()) detail::World::Get().SyncBehaviour(*this);
}

}  // namespace Host

HOST_REGISTER_TYPE(Host::Component);
HOST_REGISTER_TYPE(Host::Behaviour, Host::Component);
HOST_REGISTER_TYPE(Host::Transform, Host::Component);
