/*
 * Keeps one process-wide list of drop objects and runs each drop's life on the field. A drop joins
 * the list in Awake() and leaves it in OnDestroy(), while an engine reset empties the list at
 * once. Whether a drop can be picked up is not stored separately: the enabled state of its pickup
 * collider is the flag.
 */
#include <algorithm>

#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "game/core/LootBag.h"
#include "host/audio/Audio.h"
#include "host/core/Engine.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Renderer.h"

namespace Framework::Items {

namespace {
// A function-local static is built on first use, so the list is ready even for code that runs
// during static initialisation.
std::vector<Host::Handle<BaseDropObject>>& DropObjectList() {
    static std::vector<Host::Handle<BaseDropObject>> list;
    return list;
}
const bool dropObjectListResetRegistered = [] {
    Host::Engine::AddResetListener("drop-objects", [] { DropObjectList().clear(); });
    return true;
}();
}  // namespace

const std::vector<Host::Handle<BaseDropObject>>& BaseDropObject::AllDropObjects() { return DropObjectList(); }

void BaseDropObject::Awake() { DropObjectList().emplace_back(*this); }

void BaseDropObject::OnDestroy() {
    auto& list = DropObjectList();
    // Besides this object's own entry, handles that have gone empty are swept out. Erasing
    // invalidates iterators into the vector that AllDropObjects() returns by reference.
    std::erase_if(list, [this](const Host::Handle<BaseDropObject>& h) { return h.get() == this || !h; });
}

void BaseDropObject::SetPosition(Host::Vector3 position) { transform().SetPosition(position); }

Host::Transform* BaseDropObject::GraphicTransform() const {
    auto* renderer = iconRenderer.get();
    return renderer ? &renderer->transform() : nullptr;
}

// A drop without a collider reads as not collectable.
bool BaseDropObject::CanBeCollected() const {
    auto* collider = pickupCollider.get();
    return collider && collider->enabled();
}

void BaseDropObject::SetCollectable(bool on) {
    if (auto* collider = pickupCollider.get()) collider->SetEnabled(on);
}

// An inactive drop is left as it is; the collider is touched only when it is currently off.
void BaseDropObject::ForceCollectable() {
    if (gameObject().activeInHierarchy() && !CanBeCollected()) SetCollectable(true);
}

void BaseDropObject::PlaySound(const std::string& name) const {
    if (!name.empty()) Host::Audio::Current().Play(name, 1.f);
}

void BaseDropObject::Spawn(Host::SpritePtr icon) {
    _icon = std::move(icon);
    // The renderer takes the sprite's name, while _icon keeps the sprite itself; a null icon
    // clears the name.
    if (auto* renderer = iconRenderer.get()) renderer->sprite = _icon ? _icon->name() : std::string();
    PlaySound(dropSound);
}

// Without a pool manager the object is only deactivated. Neither branch edits the list, whose
// entries go in OnDestroy() or on a reset.
void BaseDropObject::Despawn() {
    if (Tallowpine::Pooling::PoolManager::DoesInstanceExist()) Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
    else gameObject().SetActive(false);
}

void BaseDropObject::DeclareFields(Host::TypeBuilder<BaseDropObject>& t) {
    t.Field("dropSound", &BaseDropObject::dropSound)
        .Field("pickupSound", &BaseDropObject::pickupSound)
        .Field("iconRenderer", &BaseDropObject::iconRenderer)
        .Field("pickupCollider", &BaseDropObject::pickupCollider);
}

}  // namespace Framework::Items

HOST_REGISTER_TYPE(Framework::Items::BaseDropObject, Host::Behaviour);
