#pragma once
// The store-item classes, each with a factory. A concrete class of Framework::Shop registers
// itself in its .cpp with REGISTER_STORE_ITEM; the store manager makes one of each.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/features/shop/store/IStoreItem.h"

namespace Framework::Shop {

struct StoreItemClass {
    std::string name;  // "Framework.Shop.Gem100"
    std::type_index type;
    std::function<std::unique_ptr<IStoreItem>()> create;
};

class StoreItemRegistry {
public:
    // Every registered class, in registration order.
    static const std::vector<StoreItemClass>& Classes();
    // Also registers the class with the host's type registry, as a subclass of IStoreItem.
    static bool Add(StoreItemClass entry);
    // Only concrete classes declared in Framework::Shop are store items.
    static bool InStoreNamespace(const std::string& fullName);
};

template <class T> StoreItemClass StoreItemClassOf(std::string name) {
    return {std::move(name), std::type_index(typeid(T)), [] { return std::unique_ptr<IStoreItem>(std::make_unique<T>()); }};
}

}  // namespace Framework::Shop

#define STORE_ITEM_REGISTER_CONCAT_(a, b) a##b
#define STORE_ITEM_REGISTER_CONCAT(a, b) STORE_ITEM_REGISTER_CONCAT_(a, b)
// At namespace scope of the class's .cpp, with the fully qualified name (and its base, when that
// is not IStoreItem itself).
#define REGISTER_STORE_ITEM(Type) REGISTER_STORE_ITEM_OF(Type, ::Framework::Shop::IStoreItem)
#define REGISTER_STORE_ITEM_OF(Type, Base)                                                                  \
    HOST_REGISTER_TYPE(Type, Base);                                                                         \
    [[maybe_unused]] static const bool STORE_ITEM_REGISTER_CONCAT(storeItemRegistration_, __COUNTER__) =   \
        ::Framework::Shop::StoreItemRegistry::Add(::Framework::Shop::StoreItemClassOf<Type>(#Type))
