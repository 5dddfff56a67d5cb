#pragma once
// The three icon-slot fillers screens use to show loot in icon slots: General for reward cards
// and dialogs, BlackMarket for the black-market slots, Default for plain icon slots.

#include <memory>

#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/shop/blackmarket/BlackMarketScreen.h"

namespace Framework {

class IconSlotHandler {
public:
    std::shared_ptr<GeneralItemIconSlotHandler> General;
    std::shared_ptr<BlackMarketIconSlotHandler> BlackMarket;
    std::shared_ptr<DefaultIconSlotHandler<UIIconSlot>> Default;

    // Makes the three handlers, each bound to what the hub offers them; the hub calls it once
    // while building. No services: the handlers show amounts and plain items only.
    void Init(std::shared_ptr<const IconSlotServices> services = nullptr) {
        General = std::make_shared<GeneralItemIconSlotHandler>(services);
        // The market's own collaborators come with its dialog; the default set-ups are General's.
        BlackMarket = std::make_shared<BlackMarketIconSlotHandler>();
        BlackMarket->services.general = General;
        Default = std::make_shared<DefaultIconSlotHandler<UIIconSlot>>(services);
    }
};

}  // namespace Framework
