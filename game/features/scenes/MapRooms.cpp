#include "game/features/scenes/MapRooms.h"

#include <string>

#include "host/camera/CameraExtensions.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Stages {

std::vector<Host::CameraKit::CameraRoom> MapRooms::Rooms() const {
    std::vector<Host::CameraKit::CameraRoom> rooms;
    for (int i = 0; i < roomCount; ++i)
        rooms.push_back({"Room" + std::to_string(i),
                         {firstRoomCentre.x + roomSize.x * static_cast<float>(i), firstRoomCentre.y, roomSize.x, roomSize.y}});
    return rooms;
}

void MapRooms::DeclareFields(Host::TypeBuilder<MapRooms>& builder) {
    builder.Field("roomCount", &MapRooms::roomCount)
        .Field("firstRoomCentre", &MapRooms::firstRoomCentre)
        .Field("roomSize", &MapRooms::roomSize);
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::MapRooms, Host::Behaviour);
