#pragma once
// The three icon-slot fillers screens use to show loot in icon slots: General for reward cards
// and dialogs, BlackMarket for the black-market slots, Default for plain icon slots.

#include <memory>

#include "game/features/items/IconSlotStandIns.h"

namespace Framework {

class IconSlotHandler {
public:
    std::shared_ptr<GeneralItemIconSlotHandler> General;
    std::shared_ptr<BlackMarketIconSlotHandler> BlackMarket;
    std::shared_ptr<DefaultIconSlotHandler<UIIconSlot>> Default;

    // Makes the three handlers, each bound to the hub; the hub calls it once while building.
    void Init(GameSceneManager* gameSceneManager) {
        General = std::make_shared<GeneralItemIconSlotHandler>(gameSceneManager);
        BlackMarket = std::make_shared<BlackMarketIconSlotHandler>(gameSceneManager);
        Default = std::make_shared<DefaultIconSlotHandler<UIIconSlot>>(gameSceneManager);
    }
};

}  // namespace Framework
