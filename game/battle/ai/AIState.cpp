/*
 * Gives the brain's states their position and frame time, and turns class names into registered
 * types for state changes and status checks.
 */
#include "game/battle/ai/AIState.h"

#include <cmath>

#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/time/Time.h"

namespace Framework::AI {

using Character::Actor;

Host::Vector3 AIState::Position() const { return Self().CachedTransform().position(); }
float AIState::Delta() { return Host::Time::deltaTime(); }

// The empty optional lets callers skip the state change when a template names no state.
std::optional<std::type_index> StateClassNamed(const std::string& name) {
    if (name.empty()) return std::nullopt;
    const Host::TypeInfo* info = Host::TypeRegistry::Find(name);
    if (!info) return std::nullopt;
    return info->type;
}

// The angle goes from degrees to radians first; (1, 0) turned by 90 becomes (0, 1), and z passes
// through.
Host::Vector3 RotateAroundDepth(Host::Vector3 v, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

bool HoldsStatusNamed(const Actor& actor, std::string_view statusClass) {
    const Host::TypeInfo* info = Host::TypeRegistry::Find(statusClass);
    return info && actor.StatusEngine().HasStatus(info->type);
}

}  // namespace Framework::AI
