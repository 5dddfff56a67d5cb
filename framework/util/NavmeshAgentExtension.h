#pragma once
// Questions about a walking agent: arrived, which way an off-mesh link goes, a random walkable
// point nearby (asked of the host's walkable surface on the battle plane).

#include "host/math/Vector.h"
#include "host/navigation/Navigation.h"

namespace Tallowpine::Util {

class NavmeshAgentExtension {
public:
    // On the surface, no path being computed, and within the stopping distance.
    static bool IsReachDestination(const Host::Navigation::NavMeshAgent& agent);
    // Normalised start -> end of the link the agent is crossing.
    static Host::Vector3 CurrentOffMeshLinkDirection(const Host::Navigation::NavMeshAgent& agent);
    // Up to 10 tries of a point in the circle of `radius` round the agent (x and y; z kept), each
    // snapped to the nearest walkable point within 1 unit. After 10 misses: the agent's position
    // and false. The draws come from the shared generator, two per try.
    static bool RandomPositionInsideCircle(const Host::Navigation::NavMeshAgent& agent, float radius,
                                           Host::Vector3& result);
};

}  // namespace Tallowpine::Util
