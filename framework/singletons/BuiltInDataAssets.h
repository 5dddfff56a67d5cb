#pragma once
// The application's built-in data assets by name: a loader per asset name, registered at start-up
// (or by tests). SingletonScriptableObject loads through it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Tallowpine::Singletons {

class BuiltInDataAssets {
public:
    using Loader = std::function<std::shared_ptr<void>()>;

    template <class T>
    static void Register(std::string name, std::function<std::shared_ptr<T>()> loader) {
        RegisterUntyped(std::move(name), typeid(T), [loader = std::move(loader)] { return std::shared_ptr<void>(loader()); });
    }

    // The asset of that name when it exists and is a T; nothing otherwise.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        return std::static_pointer_cast<T>(LoadUntyped(name, typeid(T)));
    }

    static void Reset();

private:
    static void RegisterUntyped(std::string name, std::type_index type, Loader loader);
    static std::shared_ptr<void> LoadUntyped(std::string_view name, std::type_index type);
};

}  // namespace Tallowpine::Singletons
