#pragma once
// Loads a view's object template on demand and places a copy under itself, stretched over it.
// The loading goes through the view-asset seam below, which the asset loader fills; tests put a
// double there.

#include <functional>
#include <memory>
#include <string>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/RuntimeOnly.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Tallowpine::UI {

enum class AsyncOperationStatus { None, Succeeded, Failed };

// Loading object templates by key, asynchronously: `done` runs later on the main thread with
// the status and, on success, the loaded template.
class IViewAssetLoader {
public:
    virtual ~IViewAssetLoader() = default;
    virtual void LoadTemplateAsync(const std::string& key,
                                   std::function<void(AsyncOperationStatus, Host::GameObject*)> done) = 0;
    virtual void Release(const std::string& key) = 0;
};

class ViewAssets {
public:
    // nullptr until the asset loader (or a test) sets one.
    static std::shared_ptr<IViewAssetLoader> Current();
    static void SetCurrent(std::shared_ptr<IViewAssetLoader> loader);
    static void Reset();
};

class AsyncViewLoader : public Host::Behaviour {
public:
    using LoadCompleted = std::function<void(AsyncOperationStatus, Host::GameObject*)>;

    AsyncViewLoader() = default;

    std::string _viewAssetReference;  // the key of the view's template

    void SetLoadAction(LoadCompleted action) { OnLoadCompleted_ = std::move(action); }
    void Load();
    void Unload();
    bool IsLoaded() const { return isLoaded_; }

    static void DeclareFields(Host::TypeBuilder<AsyncViewLoader>& builder);

private:
    void Completed(AsyncOperationStatus status, Host::GameObject* loaded);
    Host::RuntimeOnly<LoadCompleted> OnLoadCompleted_;
    Host::RuntimeOnly<bool> isLoaded_;
};

}  // namespace Tallowpine::UI
