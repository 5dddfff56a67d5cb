/*
 * Keeps a vector of owned currencies and finds one by scanning for its type, so a lookup costs one
 * pass over the bag. The amount operations go through GetCurrency, which throws when the type is
 * missing, so nothing is logged or broadcast for a currency the bag lacks. The tagged changes
 * alter the currency first and announce it afterwards.
 */
#include "game/features/items/CurrencyBag.h"

#include <stdexcept>

#include "framework/events/Messenger.h"
#include "framework/util/EnumNames.h"
#include "framework/util/TextFormat.h"
#include "host/log/Log.h"

namespace Framework::Items {

using Tallowpine::EventSystem::Messenger;

// Takes ownership. The pointer is read before anything else, so it must not be null. Since each
// currency sits in its own allocation, references handed out earlier survive the vector growing.
void CurrencyBag::AddCurrency(std::unique_ptr<Currency> currency) {
    if (HasCurrencyType(currency->Type))
        throw std::invalid_argument("CurrencyBag already holds " + std::string(Tallowpine::Util::EnumName(currency->Type)));
    currencies_.push_back(std::move(currency));
}

std::vector<Data::CurrencyType> CurrencyBag::CurrencyTypes() const {
    std::vector<Data::CurrencyType> types;
    types.reserve(currencies_.size());
    for (const auto& c : currencies_) types.push_back(c->Type);
    return types;
}

// Const, yet returns a mutable Currency: constness of the bag covers the list of pointers, not
// what they point to. That is why the amount methods can be const too.
Currency& CurrencyBag::GetCurrency(Data::CurrencyType type) const {
    for (const auto& c : currencies_)
        if (c->Type == type) return *c;
    throw std::out_of_range("CurrencyBag holds no currency " + std::string(Tallowpine::Util::EnumName(type)));
}

bool CurrencyBag::HasCurrencyType(Data::CurrencyType type) const {
    for (const auto& c : currencies_)
        if (c->Type == type) return true;
    return false;
}

bool CurrencyBag::HasEnough(Data::CurrencyType type, float amount) const {
    return amount <= static_cast<float>(GetCurrency(type).TotalAmount());
}

void CurrencyBag::AddAmount(Data::CurrencyType type, float amount, const std::string& location,
                            const std::string& productId) const {
    GetCurrency(type).Add(amount, true);
    // A zero, negative or NaN amount has already been passed to Add, but it is neither logged nor
    // broadcast.
    if (!(amount > 0.f)) return;
    Host::Log::Info(Tallowpine::Util::Format("Earn {0} {1} from {2} at {3}", amount, Tallowpine::Util::EnumName(type),
                                             productId, location));
    Messenger::Broadcast<Data::CurrencyType, float, const std::string&, const std::string&>("addgold", type, amount,
                                                                                             location, productId);
}

void CurrencyBag::SubstractAmount(Data::CurrencyType type, float amount, const std::string& location,
                                  const std::string& productId) const {
    GetCurrency(type).Substract(amount, true);
    if (!(amount > 0.f)) return;
    Host::Log::Info(Tallowpine::Util::Format("Use {0} {1} for {2} at {3}", amount, Tallowpine::Util::EnumName(type),
                                             productId, location));
    // The payload order is location then product, while the log line above names the product
    // first. Both are strings, so the compiler would not notice a swap.
    Messenger::Broadcast<Data::CurrencyType, float, const std::string&, const std::string&>("ConsumeCurrency", type,
                                                                                             amount, location, productId);
}

}  // namespace Framework::Items
