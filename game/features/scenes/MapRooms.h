#pragma once
// The rooms of a stage map, left to right, each the same size: the map template carries them and
// the stage hands them to its camera when it is entered. A live map lays a static floor under its
// rooms, at the ground line the actors stand on, for the drops to land on.

#include <vector>

#include "host/core/Component.h"
#include "host/core/TypeLookup.h"
#include "host/math/Vector.h"

namespace Host::CameraKit {
struct CameraRoom;
}

namespace Framework::Stages {

class MapRooms : public Host::Behaviour {
public:
    int roomCount = 3;
    Host::Vector2 firstRoomCentre{10.f, 5.f};
    Host::Vector2 roomSize{20.f, 10.f};

    // The rooms as the camera keeps them: "Room0", "Room1", ...
    std::vector<Host::CameraKit::CameraRoom> Rooms() const;
    static void DeclareFields(Host::TypeBuilder<MapRooms>& builder);

    // How far the floor reaches past the outer rooms' walls, for drops thrown over them.
    static constexpr float kFloorOverhang = 20.f;
    static constexpr float kFloorDepth = 1.f;

protected:
    void Awake() override;
};

}  // namespace Framework::Stages
