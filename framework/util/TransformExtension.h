#pragma once
// Parenting, clearing and 2D facing of transforms, shared by screens, actors and effects.

#include <string_view>

#include "host/core/Transform.h"
#include "host/math/Vector.h"
#include "host/tween/Tween.h"
#include "host/ui/Renderer.h"

namespace Tallowpine::Util {

class TransformExtension {
public:
    // The viewport centre CenterToCameraViewport casts through.
    static constexpr Host::Vector3 kViewportCenter{0.5f, 0.5f, 0.f};

    // Gives every direct child back to the pools, last child first.
    static void DestroyChildren(Host::Transform& transform);
    // Destroys (never despawns) every descendant, inactive ones included, whose name equals `name`
    // (exact) or contains it; visited from the last descendant to the first. The transform itself is
    // never destroyed, even when its own name matches.
    static void DestroyChildren(Host::Transform& transform, std::string_view name, bool exact);
    // The child at the path `name`; when there is none and canCreateIfNull is set, a new empty object
    // of that name under transform at local zero; else nullptr.
    static Host::Transform* GetChildByName(Host::Transform& transform, std::string_view name,
                                           bool canCreateIfNull = false);
    // Parents keeping the world position, then local scale one and local position zero, as a UI
    // element placed into a slot expects.
    static void SetParentUI(Host::Transform& transform, Host::Transform& parent);

    // World rotation about z toward `forward`.
    static void LookAt2D(Host::Transform& transform, Host::Vector2 forward);
    // Local rotation about z by the signed angle between the x axis and the direction to the
    // target: positive when the target is above.
    static void LookAtAxisX2D(Host::Transform& trans, Host::Vector3 target);
    static void LookAtAxisX2D(Host::Transform& trans, const Host::Transform& target) {
        LookAtAxisX2D(trans, target.position());
    }
    // The same from the y axis: positive when the target is to the left.
    static void LookAtAxisY2D(Host::Transform& trans, Host::Vector3 target);
    static void LookAtAxisY2D(Host::Transform& trans, const Host::Transform& target) {
        LookAtAxisY2D(trans, target.position());
    }

    // The union of the world bounds of every renderer on active objects under transform (itself
    // included). With none there is nothing to combine: a warning, and an empty box at the
    // transform's position.
    static Host::Bounds CombineBounds(const Host::Transform& transform);

    // Slides camTrans (linear, over duration) so that trans comes to the centre of the main camera's
    // view. The ray through the viewport centre meets the battle plane (z = 0) where the camera
    // looks; with no main camera there is no hit and no tween (an empty Tween).
    static Host::Tween CenterToCameraViewport(const Host::Transform& trans, Host::Transform& camTrans, float duration);
    // The same with a position in place of trans's.
    static Host::Tween CenterToCameraViewport(const Host::Component& any, Host::Vector3 targetPosition,
                                              Host::Transform& camTrans, float duration);

    // The unsigned angle in degrees between two directions (0 when either is too short to have one).
    static float Angle(Host::Vector3 from, Host::Vector3 to);
};

}  // namespace Tallowpine::Util
