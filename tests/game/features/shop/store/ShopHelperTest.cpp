// Price texts: the store's own price tag with its dollar fallback, and the sale label's original
// price and percentage read from the store's localized price in its culture.

#include "game/features/shop/store/ShopHelper.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/data/rows/EconomyRows.h"
#include "host/core/Engine.h"
#include "host/platform/Platform.h"

namespace Framework {
namespace {

using Host::Platform::StoreProduct;

// Checks the price texts of ShopHelper with plain values, from the full sale label down to the
// rounding and symbol lookup. FakeOriginalPrice undoes the discount on the store's localized price
// and rounds up; when that price can't be used, it falls back to the given dollar price.
// GetPriceTag makes a similar choice from the product in the platform store, so that test resets
// the engine around itself.
TEST(ShopHelperTest, SaleLabelsReadTheStorePriceInItsCulture) {
    struct Case {
        const char* price;
        const char* iso;
        float percentage;
        int wantPercentage;
        const char* wantText;
    };
    // The original is price / (1 + percentage / 100), rounded up: 23,000 / 0.7 = 32,857.14 becomes
    // 32,860, whether the store groups with a comma or a dot, and 4.99 / 0.5 = 9.98 becomes 10.00.
    for (const Case c : {
             Case{"$4.99", "USD", -50.f, -50, "$10.00"},
             Case{"23,000 \u20ab", "VND", -30.f, -30, "32,860 \u20ab"},
             Case{"23.000 \u20ab", "VND", -30.f, -30, "32,860 \u20ab"},
             Case{"R$ 1.234,50", "BRL", -20.f, -20, "R$ 1,550"},  // 1543.13 up to 3 digits
             Case{"$120", "USD", -40.f, -40, "$200"},
             Case{"free", "USD", -50.f, -50, "$9.98"},             // no digits
             Case{"4.99 XYZ", "XYZ", -50.f, -50, "$9.98"},         // no culture for the currency
             Case{"$1.2.3", "USD", -50.f, -50, "$9.98"},           // not a number
         }) {
        const StoreProduct product{"gem100", true, c.price, c.iso};
        const auto [percentage, text] = ShopHelper::FakeOriginalPrice(&product, 9.98f, c.percentage);
        EXPECT_EQ(percentage, c.wantPercentage) << c.price;
        EXPECT_EQ(text, c.wantText) << c.price;
    }
    // The percentage loses its fraction toward zero, so -33.5 gives -33.
    EXPECT_EQ(ShopHelper::FakeOriginalPrice(nullptr, 3.f, -33.5f), (std::pair<int, std::string>{-33, "$3.00"}));
    const StoreProduct noDetails{"gem100", false, "$4.99", "USD"};
    EXPECT_EQ(ShopHelper::FakeOriginalPrice(&noDetails, 3.f, -33.5f).first, -33);
}

TEST(ShopHelperTest, RoundingKeepsLeadingDigitsAndCurrencySymbolsComeFromRegions) {
    // Four digits with three kept means steps of ten: 1234.5 goes up to 1240.
    EXPECT_EQ(ShopHelper::RoundUp(1234.5f, 3), 1240);
    EXPECT_EQ(ShopHelper::RoundUp(456.7f, 2), 460);
    EXPECT_EQ(ShopHelper::RoundUp(32857.14f, 4), 32860);
    EXPECT_EQ(ShopHelper::RoundUp(500.f, 2), 500);
    EXPECT_EQ(ShopHelper::GetNumberOfDigits(0.5f), 0);
    EXPECT_EQ(ShopHelper::GetNumberOfDigits(-12.f), 2);
    EXPECT_EQ(ShopHelper::GetNumberOfDigits(1000.f), 4);
    std::string symbol;
    EXPECT_TRUE(ShopHelper::TryGetCurrencySymbol("KRW", symbol));
    EXPECT_EQ(symbol, "\u20a9");
    // A failed lookup also clears the won sign left from the lookup before.
    EXPECT_FALSE(ShopHelper::TryGetCurrencySymbol("XYZ", symbol));
    EXPECT_EQ(symbol, "");
}

TEST(ShopHelperTest, ThePriceTagIsTheStoresTextOrTheRowsDollars) {
    Host::Engine::Reset();
    auto store = std::make_shared<Host::Platform::OfflineStorePurchases>();
    Host::Platform::Set<Host::Platform::IStorePurchases>(store);
    ShopItemData row;
    row.Id = "gem100";
    row.Price = 4.99f;
    EXPECT_EQ(ShopHelper::GetPriceTag(row), "$4.99");
    // A product that is listed but has no price details yet counts as no price, even though its
    // text is filled.
    store->catalogue["gem100"] = {"gem100", false, "99 000 \u20ab", "VND"};
    EXPECT_EQ(ShopHelper::GetPriceTag(row), "$4.99");  // no price details yet
    store->catalogue["gem100"].hasPriceDetails = true;
    EXPECT_EQ(ShopHelper::GetPriceTag(row), "99 000 \u20ab");
    Host::Engine::Reset();
}

}  // namespace
}  // namespace Framework
