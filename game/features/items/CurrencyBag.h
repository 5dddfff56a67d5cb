#pragma once
// The wallet: one Currency per CurrencyType. Changes tagged with a location and a product are
// logged and broadcast ("addgold", "ConsumeCurrency") for statistics and analytics; plain changes
// only tell the currency's own listeners.

#include <memory>
#include <string>
#include <vector>

#include "game/battle/actors/stats/ResourceValue.h"
#include "game/data/tables/GameEnums.h"

namespace Framework::Items {

// One currency: an amount whose gains pass through the gain stat (loot-bag modifiers scale it).
class Currency : public ResourceValue {
public:
    Currency(std::string name, Data::CurrencyType type, float maxValue) : ResourceValue(maxValue), Name(std::move(name)), Type(type) {}
    std::string Name;
    Data::CurrencyType Type;
};

class CurrencyBag {
public:
    CurrencyBag() = default;
    CurrencyBag(const CurrencyBag&) = delete;  // listeners hold its currencies by address
    CurrencyBag& operator=(const CurrencyBag&) = delete;

    // A type added twice is a programming error (std::invalid_argument).
    void AddCurrency(std::unique_ptr<Currency> currency);
    std::vector<Data::CurrencyType> CurrencyTypes() const;
    const std::vector<std::unique_ptr<Currency>>& Currencies() const { return currencies_; }
    // A type the bag does not hold is a programming error (std::out_of_range).
    Currency& GetCurrency(Data::CurrencyType type) const;
    const std::string& GetCurrencyName(Data::CurrencyType type) const { return GetCurrency(type).Name; }
    bool HasCurrencyType(Data::CurrencyType type) const;
    // Compared with the total rounded up, so 10.2 gold pays for 10.5.
    bool HasEnough(Data::CurrencyType type, float amount) const;

    void SetAmount(Data::CurrencyType type, float amount) const { GetCurrency(type).SetAmount(amount, true); }
    void AddAmount(Data::CurrencyType type, float amount, bool raiseChange) const { GetCurrency(type).Add(amount, raiseChange); }
    // Logs and broadcasts "addgold" with the amount asked, before gain modifiers and the maximum.
    void AddAmount(Data::CurrencyType type, float amount, const std::string& location, const std::string& productId) const;
    void SubstractAmount(Data::CurrencyType type, float amount) const { GetCurrency(type).Substract(amount, true); }
    // Logs and broadcasts "ConsumeCurrency" with the amount asked.
    void SubstractAmount(Data::CurrencyType type, float amount, const std::string& location,
                         const std::string& productId) const;

private:
    std::vector<std::unique_ptr<Currency>> currencies_;  // in the order added
};

}  // namespace Framework::Items
