#pragma once
// The 3D trigger volumes' bookkeeping, stepped and delivered with the 2D world.

namespace Host::Physics::detail {

struct World3D {
    static void Step();
    static void Deliver();
    static void Reset();
};

}  // namespace Host::Physics::detail
