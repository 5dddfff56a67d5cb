#include "game/features/shop/store/ThinStoreItems.h"

#include "game/features/shop/store/StoreItemRegistry.h"
#include "game/features/shop/store/StoreSaveText.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Shop {

void ThinOwnedStoreItem::ReadSave(const std::optional<std::string>& save) {
    if (save && !save->empty()) isOwned = ParseStoreFlag(*save);
}

void ThinCountedStoreItem::ReadSave(const std::optional<std::string>& save) {
    if (save && !save->empty()) buyCount = ParseStoreCount(*save);
}

}  // namespace Framework::Shop

HOST_REGISTER_TYPE(Framework::Shop::ThinOwnedStoreItem, Framework::Shop::IStoreItem);
HOST_REGISTER_TYPE(Framework::Shop::ThinCountedStoreItem, Framework::Shop::IStoreItem);
REGISTER_STORE_ITEM(Framework::Shop::WitchCharacterStoreItem);
REGISTER_STORE_ITEM(Framework::Shop::FighterCharacterStoreItem);
REGISTER_STORE_ITEM(Framework::Shop::FreeLoginGift);
REGISTER_STORE_ITEM(Framework::Shop::CraftEnergyX10);
REGISTER_STORE_ITEM(Framework::Shop::CraftEnergyX50);
REGISTER_STORE_ITEM(Framework::Shop::CraftEnergyX100);
