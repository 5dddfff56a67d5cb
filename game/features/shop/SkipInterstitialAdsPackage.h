#pragma once
// The package popup of the ad-free offer: a one-item sale with nothing of its own; the store item
// on sale (SkipInterstitialAdsStoreItems.h) does the rest when the purchase completes.

#include "game/features/shop/offers/PackagePopups.h"

namespace Framework::Shop {

class SkipInterstitialAdsPackage : public OneItemSale {};

}  // namespace Framework::Shop
