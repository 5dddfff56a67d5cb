/*
 * Registers the thin offers at static initialisation, so the store manager creates them like other
 * store items and lookups by id or type find them.
 */
#include "game/features/shop/store/ThinOfferItems.h"

#include "game/features/shop/store/StoreItemRegistry.h"
#include "host/core/TypeRegistry.h"

// The shared base goes only into the host's type registry, not the store-item list, so no instance
// of it is made.
HOST_REGISTER_TYPE(Framework::Shop::ThinOfferStoreItem, Framework::Shop::IStoreItem);
// Naming ThinOfferStoreItem as the base matters: plain REGISTER_STORE_ITEM would record IStoreItem
// as the parent.
REGISTER_STORE_ITEM_OF(Framework::Shop::FirstPurchaseStoreItem, Framework::Shop::ThinOfferStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::StarterPackageStoreItem, Framework::Shop::ThinOfferStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::BeginnerPackageStoreItem, Framework::Shop::ThinOfferStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::NoelBundle1StoreItem, Framework::Shop::ThinOfferStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::NoelBundle2StoreItem, Framework::Shop::ThinOfferStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::LimitSaleMenuOfferGroup, Framework::Shop::ThinOfferStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::LevelPackageStoreItem, Framework::Shop::ThinOfferStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::LevelPackageStoreItemWitch, Framework::Shop::ThinOfferStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::DailyGemPackageStoreItem, Framework::Shop::ThinOfferStoreItem);
