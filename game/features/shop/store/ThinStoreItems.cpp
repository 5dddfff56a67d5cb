/*
 * Restores the owned flag of a bought-once store item from its save text; an absent or empty save
 * leaves the flag unchanged.
 */
#include "game/features/shop/store/ThinStoreItems.h"

#include "game/features/shop/store/StoreSaveText.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Shop {

void ThinOwnedStoreItem::ReadSave(const std::optional<std::string>& save) {
    if (save && !save->empty()) isOwned = ParseStoreFlag(*save);
}

}  // namespace Framework::Shop

HOST_REGISTER_TYPE(Framework::Shop::ThinOwnedStoreItem, Framework::Shop::IStoreItem);
