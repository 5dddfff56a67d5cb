/*
 * Registers the ad-free package popup as a kind of one-item sale.
 */
#include "game/features/shop/SkipInterstitialAdsPackage.h"

#include "host/core/TypeRegistry.h"

HOST_REGISTER_TYPE(Framework::Shop::SkipInterstitialAdsPackage, Framework::Shop::OneItemSale);
