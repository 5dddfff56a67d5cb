/*
 * Helpers that act on a game object from outside: layer changes down the hierarchy, a 2D raycast
 * from its position, and a tweened move. Layer names are resolved to numbers first, and the
 * recursive change and the raycast both stop when the number is negative.
 */
#include "framework/util/GameObjectExtension.h"

#include <memory>
#include <string>

#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/ui/Layers.h"

namespace Tallowpine::Util {

bool GameObjectExtension::CompareLayer(const Host::GameObject& object, std::string_view layerName) {
    return object.layer() == Host::Layers::NameToLayer(layerName);
}

// Sets the object before its children and recurses once per level, inactive or not, as no state is
// checked.
void GameObjectExtension::SetLayerRecursively(Host::GameObject& object, int layer) {
    object.SetLayer(layer);
    Host::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) SetLayerRecursively(t.GetChild(i).gameObject(), layer);
}

void GameObjectExtension::SetLayerRecursively(Host::GameObject& object, std::string_view layerName) {
    const int layer = Host::Layers::NameToLayer(layerName);
    // Checked before anything is touched, so an unknown name leaves the whole hierarchy as it was.
    if (layer < 0) {
        Host::Log::Error("SetLayerRecursively: no layer is named \"" + std::string(layerName) + "\"");
        return;
    }
    SetLayerRecursively(object, layer);
}

Host::GameObject* GameObjectExtension::RaycastCollider2DTarget(const Host::GameObject& object, Host::Vector3 direction,
                                                               std::string_view layerName, float maxDistance) {
    const int layer = Host::Layers::NameToLayer(layerName);
    // A null result can therefore mean an unknown layer as well as a ray that hit nothing.
    if (layer < 0) return nullptr;
    const Host::Vector3 from = object.transform().position();
    // The ray is cast in the x-y plane; z of both position and direction is dropped.
    const Host::Physics::RaycastHit2D hit = Host::Physics::Physics2D::Raycast(
        {from.x, from.y}, {direction.x, direction.y}, maxDistance, Host::Physics::LayerBit(layer));
    return hit.collider ? &hit.collider->gameObject() : nullptr;
}

Host::Tween GameObjectExtension::TranslateToGround(Host::GameObject& object, Host::Vector3 direction, float distance,
                                                   float duration, Space space, std::function<void()> onStart,
                                                   std::function<void()> onComplete) {
    (void)space;
    Host::Transform& t = object.transform();
    // The target is fixed from the position at the time of the call. The direction is not
    // normalized: (0, -2, 0) with distance 3 moves 6 units down.
    Host::Tween tween = Host::Tweens::Move(t, t.position() + direction * distance, duration);
    // The engine has no start callback: the first tick starts the tween (and a zero-length one
    // completes on it), so onStart runs there, or before onComplete when that comes first.
    auto started = std::make_shared<bool>(false);
    // This callable is copied into both callbacks below, so the flag is shared through a pointer;
    // a bool held by value would let each copy run onStart once.
    auto start = [started, onStart = std::move(onStart)] {
        if (*started) return;
        *started = true;
        if (onStart) onStart();
    };
    tween.OnUpdate(start);
    tween.OnComplete([start, onComplete = std::move(onComplete)] {
        // Does nothing if an update already ran it; otherwise it keeps onStart ahead of
        // onComplete.
        start();
        if (onComplete) onComplete();
    });
    return tween;
}

}  // namespace Tallowpine::Util
