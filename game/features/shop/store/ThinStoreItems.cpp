#include "game/features/shop/store/ThinStoreItems.h"

#include "game/features/shop/store/ShopHelper.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "game/features/shop/store/StoreSaveText.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Shop {

void ThinOwnedStoreItem::ReadSave(const std::optional<std::string>& save) {
    if (save && !save->empty()) isOwned = ParseStoreFlag(*save);
}

std::string ThinHeroStoreItem::PriceTag() const {
    const StoreDatabase* store = Services().storeDatabase;
    const auto row = store ? store->GetItem(ItemId()) : nullptr;
    return row ? ShopHelper::GetPriceTag(*row) : std::string();
}

bool ThinHeroStoreItem::OwnedAndCreated(Data::CharacterType hero) const {
    const auto& created = Services().heroCreated;
    return Owned() && created && created(hero);
}

}  // namespace Framework::Shop

HOST_REGISTER_TYPE(Framework::Shop::ThinOwnedStoreItem, Framework::Shop::IStoreItem);
REGISTER_STORE_ITEM(Framework::Shop::WitchCharacterStoreItem);
REGISTER_STORE_ITEM(Framework::Shop::FighterCharacterStoreItem);
