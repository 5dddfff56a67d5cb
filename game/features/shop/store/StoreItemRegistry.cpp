/*
 * Gathers store-item classes into one list during static initialisation, for the store manager to
 * build its items from.
 */
#include "game/features/shop/store/StoreItemRegistry.h"

#include "host/core/TypeRegistry.h"

namespace Framework::Shop {

namespace {
std::vector<StoreItemClass>& StoreItemClassTable() {
    // Created on the first call, so a registration in another .cpp finds it whatever order the
    // files initialise in.
    static std::vector<StoreItemClass> classes;
    return classes;
}
}  // namespace

const std::vector<StoreItemClass>& StoreItemRegistry::Classes() { return StoreItemClassTable(); }

bool StoreItemRegistry::Add(StoreItemClass entry) {
    entry.name = Host::TypeRegistry::FullName(entry.type);
    StoreItemClassTable().push_back(std::move(entry));
    return true;
}

bool StoreItemRegistry::InStoreNamespace(const std::string& fullName) {
    static const std::string prefix = "Framework.Shop.";
    // "Framework.Shop.Gem100" passes; "Framework.Shop.Offers.Gem100" fails on the second find, and
    // the bare prefix fails on size.
    return fullName.size() > prefix.size() && fullName.compare(0, prefix.size(), prefix) == 0 &&
           fullName.find('.', prefix.size()) == std::string::npos;
}

}  // namespace Framework::Shop

HOST_REGISTER_TYPE(Framework::Shop::IStoreItem);
