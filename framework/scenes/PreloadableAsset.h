#pragma once
// What the preloader can load and hold: a data asset of the asset loader (text by key) or an
// object template (by template key). A new kind specializes PreloadableAsset with Held (what a
// reader gets), Load (a task giving Held, empty for "nothing") and Release.

#include <functional>
#include <memory>
#include <string>

#include "host/assets/Assets.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/deferred/Task.h"
#include "host/templates/TemplateRegistry.h"

namespace Tallowpine::SceneManagement {

namespace detail {
struct StoredAsset {
    virtual ~StoredAsset() = default;
    virtual void Release() = 0;
};
using LoadFunction = Host::Task<std::shared_ptr<StoredAsset>> (*)(std::string path);
template <class T> struct Stored;
}  // namespace detail

template <class T> struct PreloadableAsset;

// Data files through the asset loader; each stored asset holds one count of its key.
template <>
struct PreloadableAsset<Host::Asset> {
    using Held = Host::AssetPtr;
    // A failed load gives nothing; the loader has logged why.
    static Host::Task<Held> Load(std::string path) {
        const Host::AssetRequest request = Host::Assets::Load(path);
        co_await Host::WaitUntil([&request] { return request.isDone(); });
        co_return request.asset();
    }
    static void Release(const std::string& path, const Held&) { Host::Assets::Release(path); }
    static bool Present(const Held& held) { return held != nullptr; }
    static Host::Task<std::shared_ptr<detail::StoredAsset>> LoadErased(std::string path);
};

// Object templates; the template registry keeps them for the run, so release gives nothing back.
template <>
struct PreloadableAsset<Host::GameObject> {
    using Held = Host::Handle<Host::GameObject>;
    static Host::Task<Held> Load(std::string path) { return Host::TemplateRegistry::LoadAsync(std::move(path)); }
    static void Release(const std::string&, const Held&) {}
    static bool Present(const Held& held) { return static_cast<bool>(held); }
    static Host::Task<std::shared_ptr<detail::StoredAsset>> LoadErased(std::string path);
};

namespace detail {
template <class T>
struct Stored final : StoredAsset {
    Stored(std::string path_, typename PreloadableAsset<T>::Held value_) : path(std::move(path_)), value(std::move(value_)) {}
    void Release() override { PreloadableAsset<T>::Release(path, value); }
    std::string path;
    typename PreloadableAsset<T>::Held value;
};

template <class T>
Host::Task<std::shared_ptr<StoredAsset>> LoadStored(std::string path) {
    auto held = co_await PreloadableAsset<T>::Load(path);
    if (!PreloadableAsset<T>::Present(held)) co_return nullptr;
    co_return std::make_shared<Stored<T>>(std::move(path), std::move(held));
}
}  // namespace detail

inline Host::Task<std::shared_ptr<detail::StoredAsset>> PreloadableAsset<Host::Asset>::LoadErased(std::string path) {
    return detail::LoadStored<Host::Asset>(std::move(path));
}
inline Host::Task<std::shared_ptr<detail::StoredAsset>> PreloadableAsset<Host::GameObject>::LoadErased(std::string path) {
    return detail::LoadStored<Host::GameObject>(std::move(path));
}

}  // namespace Tallowpine::SceneManagement
