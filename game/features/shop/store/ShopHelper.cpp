/*
 * Builds shop price strings and derives a struck-through original price from the store's localized
 * text. FakeOriginalPrice finds a culture by currency code, cuts the number out of the text,
 * parses it in that culture's format, undoes the discount, rounds the result and puts it back in
 * the same place, so the currency symbol and its position survive. A step that cannot be completed
 * yields the cached dollar price. Apart from one compiled pattern, nothing is kept between calls.
 */
#include "game/features/shop/store/ShopHelper.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <regex>

#include "game/data/rows/EconomyRows.h"
#include "host/app/CultureTable.h"
#include "host/platform/Platform.h"

namespace Framework {

namespace {

// Two decimals turn 5 into "$5.00"; otherwise the shortest text that reads back as the same float
// is used, so 5 gives "$5" and 4.99 gives "$4.99".
std::string ShopPriceDollarText(float price, bool twoDecimals) {
    char buffer[48];
    if (twoDecimals) {
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(price));
        return std::string("$") + buffer;
    }
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, price);
    return "$" + std::string(buffer, error == std::errc() ? end : buffer);
}

// The search resumes behind the inserted text, so a replacement that contains the searched text
// cannot loop forever. An empty search text would match everywhere and is turned away first.
void ShopReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Several cultures can share a currency; the first one in table order decides the number format
// and the symbol.
const Host::CultureInfo* ShopCultureOfCurrency(const std::string& iso) {
    for (const Host::CultureInfo& culture : Host::CultureTable::SpecificCultures())
        if (!culture.isNeutral && culture.isoCurrencySymbol == iso) return &culture;
    return nullptr;
}

// A number in the culture's format, group separators allowed; false when it is not one.
bool ShopParseCultureNumber(std::string text, const Host::CultureNumberFormat& format, double& value) {
    // Group separators go first, then the decimal separator becomes the point from_chars expects:
    // with "." for groups and "," for decimals, "1.234,56" becomes "1234,56" and then "1234.56".
    ShopReplaceAll(text, format.groupSeparator, "");
    const std::size_t point = text.find(format.decimalSeparator);
    if (point != std::string::npos) {
        if (text.find(format.decimalSeparator, point + 1) != std::string::npos) return false;
        text.replace(point, format.decimalSeparator.size(), ".");
    }
    if (text.empty() || text == ".") return false;
    for (char c : text)
        if (c != '.' && (c < '0' || c > '9')) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::string ShopGroupedInteger(long long value, const Host::CultureNumberFormat& format) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Separators are inserted from the right, so the positions still to come do not shift: 1234567
    // becomes "1234,567", then "1,234,567".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), format.groupSeparator);
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string ShopHelper::GetPriceTag(const ShopItemData& row) {
    const auto product = Host::Platform::Get<Host::Platform::IStorePurchases>().Product(row.Id);
    if (product && product->hasPriceDetails) return product->localizedPriceString;
    return ShopPriceDollarText(row.Price, false);
}

std::pair<int, std::string> ShopHelper::FakeOriginalPrice(const Host::Platform::StoreProduct* product, float cachedOriginalPrice,
                                                          float cacheOriginalSalePercentage) {
    const std::pair<int, std::string> fallback{static_cast<int>(std::trunc(cacheOriginalSalePercentage)),
                                               ShopPriceDollarText(cachedOriginalPrice, true)};
    if (!product || !product->hasPriceDetails) return fallback;
    const std::string& priceText = product->localizedPriceString;
    const Host::CultureInfo* culture = ShopCultureOfCurrency(product->isoCurrencyCode);
    if (!culture) return fallback;
    static const std::regex number("([0-9,.]+)");
    std::smatch match;
    if (!std::regex_search(priceText, match, number)) return fallback;
    const bool vietnamese = culture->twoLetterISOLanguageName == "vi";
    std::string numberText = match.str(1);
    // Commas become points before parsing, and the finished text is turned back to commas at the
    // end, so both steps have to stay together.
    if (vietnamese) ShopReplaceAll(numberText, ",", ".");
    double current = 0;
    if (!ShopParseCultureNumber(numberText, culture->numberFormat, current) || current <= 0) return fallback;

    // Undoes the discount, whichever sign the percentage has: 4.99 at 50 percent off gives 9.98.
    // At 100 percent the division gives infinity, which the next check turns away.
    const double original = current / (1.0 - std::fabs(cacheOriginalSalePercentage) / 100.0);
    if (!std::isfinite(original)) return fallback;
    int rounded = 0;
    // Below 100 the nearest whole number is taken, so 9.98 becomes 10 and anything up to 0.5
    // becomes 0 and falls back. Larger prices are rounded up: 120.5 with two digits kept gives
    // 130.
    if (original < 100) rounded = static_cast<int>(std::nearbyint(original));  // ties to even
    else if (original < 1000) rounded = RoundUp(static_cast<float>(original), 2);
    else if (original < 10000) rounded = RoundUp(static_cast<float>(original), 3);
    else rounded = RoundUp(static_cast<float>(original), 4);
    if (rounded <= 0) return fallback;
    // Worked out again from the rounded price so that label and price agree; it is negative for a
    // discount: 4.99 against 10 gives -50.
    const int percentage = static_cast<int>(std::trunc((rounded - current) / rounded * -100.0));

    // Both in the platform's number format: two decimals below 100, thousands separators above.
    const Host::CultureNumberFormat& format = Host::CultureTable::CurrentNumberFormat();
    const std::string roundedText = rounded < 100 ? std::to_string(rounded) + format.decimalSeparator + "00"
                                                  : ShopGroupedInteger(rounded, format);
    std::string text = priceText;
    text.replace(static_cast<std::size_t>(match.position(1)), static_cast<std::size_t>(match.length(1)), roundedText);
    if (vietnamese) ShopReplaceAll(text, ".", ",");
    return {percentage, text};
}

int ShopHelper::RoundUp(float value, int keepLeftDecimalPoints) {
    // The step is a power of ten: 123456 has six digits, so keeping four gives 100, and 1234.56
    // steps round up to 1235, which is 123500.
    const int p = static_cast<int>(std::pow(10.0, GetNumberOfDigits(value) - keepLeftDecimalPoints));
    if (p == 0) return 0;  // more digits kept than the value has: callers never ask
    return p * static_cast<int>(std::ceil(value / static_cast<float>(p)));
}

int ShopHelper::GetNumberOfDigits(float d) {
    const double magnitude = std::fabs(static_cast<double>(d));
    if (magnitude < 1) return 0;
    return static_cast<int>(std::log10(magnitude)) + 1;
}

bool ShopHelper::TryGetCurrencySymbol(const std::string& isoCurrencySymbol, std::string& symbol) {
    if (const Host::CultureInfo* culture = ShopCultureOfCurrency(isoCurrencySymbol)) {
        symbol = culture->currencySymbol;
        return true;
    }
    symbol.clear();
    return false;
}

}  // namespace Framework
