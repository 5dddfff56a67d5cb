#include "host/core/Component.h"

#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/core/World.h"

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

Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) { MarkBehaviour(); }

Behaviour::~Behaviour() { detail::World::Get().Unregister(*this); }

void Behaviour::MarkBehaviour() { static_cast<Component&>(*this).isBehaviour_ = true; }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObjectOrNull()) detail::World::Get().SyncBehaviour(*this);
}

}  // namespace Host

HOST_REGISTER_TYPE(Host::Component);
HOST_REGISTER_TYPE(Host::Behaviour, Host::Component);
HOST_REGISTER_TYPE(Host::Transform, Host::Component);
