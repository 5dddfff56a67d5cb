#pragma once
// Layers by name, sliding an object along a direction, and a 2D probe for the collider ahead.

#include <functional>
#include <string_view>

#include "host/core/GameObject.h"
#include "host/math/Vector.h"
#include "host/tween/Tween.h"

namespace Tallowpine::Util {

enum class Space { World, Self };

class GameObjectExtension {
public:
    static bool CompareLayer(const Host::GameObject& object, std::string_view layerName);
    // The object and every descendant, inactive ones included.
    static void SetLayerRecursively(Host::GameObject& object, int layer);
    // An unknown name is logged and nothing changes.
    static void SetLayerRecursively(Host::GameObject& object, std::string_view layerName);

    // Tweens the position to position + direction x distance. onStart runs when the tween starts and
    // onComplete when it ends; either may be empty. `space` does not change the motion.
    // The object of the first 2D collider on the named layer hit by a ray from the object's
    // position along `direction` (its x and y) within maxDistance; nullptr when none, or when no
    // layer has that name.
    static Host::GameObject* RaycastCollider2DTarget(const Host::GameObject& object, Host::Vector3 direction,
                                                     std::string_view layerName, float maxDistance);

    static Host::Tween TranslateToGround(Host::GameObject& object, Host::Vector3 direction, float distance,
                                         float duration, Space space = Space::World,
                                         std::function<void()> onStart = {}, std::function<void()> onComplete = {});
};

}  // namespace Tallowpine::Util
