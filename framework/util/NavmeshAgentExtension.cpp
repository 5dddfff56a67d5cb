/*
 * Answers questions about a navigation agent from its current state, without steering it. The
 * helpers are independent and keep nothing between calls, though the random one advances the
 * shared generator.
 */
#include "framework/util/NavmeshAgentExtension.h"

#include <cmath>

#include "host/core/Transform.h"
#include "host/random/Random.h"

namespace Tallowpine::Util {

bool NavmeshAgentExtension::IsReachDestination(const Host::Navigation::NavMeshAgent& agent) {
    // The first two tests guard the distance, which counts only on the surface with a finished
    // path. Equality is arrival: 0.5 left with a stopping distance of 0.5 returns true.
    return agent.isOnNavMesh && !agent.pathPending && agent.remainingDistance <= agent.stoppingDistance;
}

Host::Vector3 NavmeshAgentExtension::CurrentOffMeshLinkDirection(const Host::Navigation::NavMeshAgent& agent) {
    const Host::Vector3 d = agent.currentOffMeshLinkData.endPos - agent.currentOffMeshLinkData.startPos;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A link whose ends coincide gives the zero vector instead of a division by zero. An offset of
    // (3, 4, 0) has length 5 and gives (0.6, 0.8, 0).
    return length > 0.f ? Host::Vector3{d.x / length, d.y / length, d.z / length} : Host::Vector3{};
}

bool NavmeshAgentExtension::RandomPositionInsideCircle(const Host::Navigation::NavMeshAgent& agent, float radius,
                                                       Host::Vector3& result) {
    const Host::Vector3 at = agent.transform().position();
    for (int attempt = 0; attempt < 10; ++attempt) {
        const Host::Vector2 offset = Host::Random::insideUnitCircle();
        const Host::Vector3 candidate{at.x + offset.x * radius, at.y + offset.y * radius, at.z};
        Host::Navigation::NavMeshHit hit;
        if (Host::Navigation::NavMesh::SamplePosition(candidate, hit, 1.f, Host::Navigation::kAllAreas)) {
            // The snapped point is returned, not the candidate, so it can lie slightly outside the
            // circle.
            result = hit.position;
            return true;
        }
    }
    result = at;
    return false;
}

}  // namespace Tallowpine::Util
