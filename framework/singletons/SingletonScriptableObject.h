#pragma once
// A data asset loaded on first use from the built-in assets under the short name of T.

#include <memory>

#include "framework/singletons/BuiltInDataAssets.h"
#include "framework/singletons/SingletonRegistries.h"
#include "host/core/TypeLookup.h"

namespace Tallowpine::Singletons {

template <class T>
class SingletonScriptableObject {
public:
    // Nothing, without a message, while no asset of that name exists; a later call tries again.
    static std::shared_ptr<T> Instance() {
        std::shared_ptr<T>& slot = instance();
        if (!slot) slot = BuiltInDataAssets::Load<T>(Host::TypeRegistry::ShortName(typeid(T)));
        return slot;
    }

private:
    static std::shared_ptr<T>& instance() {
        static std::shared_ptr<T> slot = [] {
            SingletonRegistries::Register([] { instance().reset(); });
            return std::shared_ptr<T>{};
        }();
        return slot;
    }
};

}  // namespace Tallowpine::Singletons
