#include "game/features/scenes/MapRooms.h"

#include <string>

#include "game/data/tables/NameTables.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"

namespace Framework::Stages {

std::vector<Host::CameraKit::CameraRoom> MapRooms::Rooms() const {
    std::vector<Host::CameraKit::CameraRoom> rooms;
    for (int i = 0; i < roomCount; ++i)
        rooms.push_back({"Room" + std::to_string(i),
                         {firstRoomCentre.x + roomSize.x * static_cast<float>(i), firstRoomCentre.y, roomSize.x, roomSize.y}});
    return rooms;
}

void MapRooms::Awake() {
    if (roomCount <= 0) return;
    const float left = firstRoomCentre.x - roomSize.x * 0.5f - kFloorOverhang;
    const float right =
        firstRoomCentre.x + roomSize.x * (static_cast<float>(roomCount) - 0.5f) + kFloorOverhang;
    Host::GameObject& floor = Host::GameObject::Create("Floor", &transform());
    floor.SetLayer(Data::Layers::Ground_Int);
    floor.transform().SetLocalPosition({(left + right) * 0.5f, -kFloorDepth * 0.5f, 0.f});
    floor.AddComponent<Host::Physics::BoxCollider2D>().SetSize({right - left, kFloorDepth});
    // The floor holds the drops only. The actors keep to the ground line by their own states: a
    // solid floor would hold a falling actor a contact skin above the line, and would stop bullets.
    Host::Physics::Physics2D::SetLayerCollisionMask(Data::Layers::Ground_Int,
                                                    Host::Physics::LayerBit(Data::Layers::Loot_Int));
    // Drops pass through each other: thrown from one point they shoved each other off their launch
    // arcs and piled up, and a pile kept hundreds of contacts awake that no one hears.
    Host::Physics::Physics2D::IgnoreLayerCollision(Data::Layers::Loot_Int, Data::Layers::Loot_Int, true);
}

void MapRooms::DeclareFields(Host::TypeBuilder<MapRooms>& builder) {
    builder.Field("roomCount", &MapRooms::roomCount)
        .Field("firstRoomCentre", &MapRooms::firstRoomCentre)
        .Field("roomSize", &MapRooms::roomSize);
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::MapRooms, Host::Behaviour);
