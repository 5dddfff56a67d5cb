#pragma once
// A profile for the item-upgrade screens' tests, on the bare hub's pieces but with a bag of its own
// (room for 100) and the material bag the test gives; built after the hub, dropped before it.

#include <memory>

#include "game/features/items/EquipmentBag.h"
#include "game/features/profile/PlayerData.h"
#include "tests/support/BareHub.h"

namespace UpgradeScreens {

struct Profile {
    Profile(Framework::GameSceneManager& hub, Framework::Items::MaterialBag& materials)
        : bag(capacity, *hub.runes, materials),
          player(Framework::Save::PlayerInfo{}, hub.stats, Framework::BarePlayerExpRows(), *hub.WeaponMasteryDatabase,
                 *hub.SetBonusManager, bag, *hub.runes, materials, *hub.currencies, *hub.towerProgress) {}
    Tallowpine::Stat::Stat capacity{100.f};
    Framework::Items::EquipmentBag bag;
    Framework::PlayerData player;
};

}  // namespace UpgradeScreens
