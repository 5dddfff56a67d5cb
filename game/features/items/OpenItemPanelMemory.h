#pragma once
// The scene-memory record that hands an item to the blacksmith: the inventory writes it before
// showing the blacksmith, which takes the item (and whether the hero wears it) from it.

#include "framework/scenes/ShortTermMemory.h"
#include "game/features/items/EquipableItem.h"

namespace Framework {

class OpenItemPanelMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    OpenItemPanelMemory(Items::ItemPtr item, bool isEquipped) : Item(std::move(item)), IsEquipped(isEquipped) {}
    const Items::ItemPtr Item;
    const bool IsEquipped;
};

}  // namespace Framework
