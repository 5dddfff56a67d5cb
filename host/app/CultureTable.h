#pragma once
// The cultures the store's price labels know: one specific culture per language the game is
// localized in, with its number format and its region's currency. Built in, so a headless run
// formats exactly as a phone with that culture would (the store's price texts come from there).

#include <string>
#include <vector>

namespace Host {

struct CultureNumberFormat {
    std::string decimalSeparator;
    std::string groupSeparator;
};

struct CultureInfo {
    std::string name;                       // "vi-VN"
    std::string twoLetterISOLanguageName;  // "vi"
    bool isNeutral = false;
    CultureNumberFormat numberFormat;
    // The region built from the culture's name.
    std::string regionName;          // "VN"
    std::string isoCurrencySymbol;   // "VND"
    std::string currencySymbol;      // "₫"
};

class CultureTable {
public:
    // Every specific culture, in table order.
    static const std::vector<CultureInfo>& SpecificCultures();
    // The number format numbers are written in: the invariant one the game sets at start.
    static const CultureNumberFormat& CurrentNumberFormat();
};

}  // namespace Host
