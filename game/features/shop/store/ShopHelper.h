#pragma once
// Price texts of shop rows: the store's own price of a real-money product, and the made-up
// original price and discount of sale labels, worked out from the store's localized price so
// that the struck-through price reads in the player's currency.

#include <string>
#include <utility>

#include "host/platform/StorePurchases.h"

namespace Framework {

struct ShopItemData;

class ShopHelper {
public:
    // The store's localized price of the row's product; without it "$" and the row's price.
    static std::string GetPriceTag(const ShopItemData& row);
    // (percentage, original price text). Every failure falls back to the row's cached price in dollars.
    static std::pair<int, std::string> FakeOriginalPrice(const Host::Platform::StoreProduct* product,
                                                         float cachedOriginalPrice, float cacheOriginalSalePercentage);
    // Rounded up to the given number of leading digits (RoundUp(1234.5, 3) is 1240).
    static int RoundUp(float value, int keepLeftDecimalPoints);
    // 0 below 1; otherwise the digits before the decimal point.
    static int GetNumberOfDigits(float d);
    static bool TryGetCurrencySymbol(const std::string& isoCurrencySymbol, std::string& symbol);
};

}  // namespace Framework
