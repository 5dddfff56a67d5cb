/*
 * Asks the current asset loader for a template by key, spawns a copy from the pool factory and
 * reports the outcome to the load action. The loader sits in one process-wide slot that the engine
 * reset empties, so it is looked up afresh for each load and release. Load and Unload pair up
 * through isLoaded_, which only a successful completion sets.
 */
#include "framework/ui/AsyncViewLoader.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/UiLayout.h"
#include "host/core/Engine.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Tallowpine::UI {

namespace {
// A function-local static is built on first use, so the slot is ready even for code that runs
// during static initialisation.
std::shared_ptr<IViewAssetLoader>& Slot() {
    static std::shared_ptr<IViewAssetLoader> slot;
    return slot;
}
// The constant exists for its initialiser, which registers the reset listener before main code
// asks for a loader.
const bool kAsyncViewLoaderJoinsEngineReset = [] {
    Host::Engine::AddResetListener("view-assets", [] { ViewAssets::Reset(); });
    return true;
}();
}  // namespace

std::shared_ptr<IViewAssetLoader> ViewAssets::Current() { return Slot(); }
void ViewAssets::SetCurrent(std::shared_ptr<IViewAssetLoader> loader) { Slot() = std::move(loader); }
void ViewAssets::Reset() { Slot().reset(); }

void AsyncViewLoader::Load() {
    auto loader = ViewAssets::Current();
    if (!loader) {
        Host::Log::Error("No asset loader to load the view " + _viewAssetReference);
        Completed(AsyncOperationStatus::Failed, nullptr);
        return;
    }
    // The loader may be gone when the load completes: the handle tells.
    loader->LoadTemplateAsync(_viewAssetReference,
                              [self = Host::Handle<AsyncViewLoader>(this)](AsyncOperationStatus status, Host::GameObject* loaded) {
                                  if (AsyncViewLoader* loader = self.get()) loader->Completed(status, loaded);
                              });
}

// The key is read again here, so _viewAssetReference must still hold the value that was loaded.
// Clearing the flag first makes a second Unload release nothing.
void AsyncViewLoader::Unload() {
    if (!isLoaded_) return;
    isLoaded_ = false;
    if (auto loader = ViewAssets::Current()) loader->Release(_viewAssetReference);
}

// The action also runs on failure, and a success may still bring a null copy, so it has to check
// the pointer as well as the status.
void AsyncViewLoader::Completed(AsyncOperationStatus status, Host::GameObject* loaded) {
    Host::GameObject* copy = nullptr;
    if (status == AsyncOperationStatus::Succeeded && loaded) {
        isLoaded_ = true;
        copy = Pooling::PoolFactory::Spawn(*loaded).get();
        if (copy) detail::AttachStretched(copy->transform(), transform());
    }
    if (OnLoadCompleted_) OnLoadCompleted_(status, copy);
}

void AsyncViewLoader::DeclareFields(Host::TypeBuilder<AsyncViewLoader>& builder) {
    builder.Field("_viewAssetReference", &AsyncViewLoader::_viewAssetReference);
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::AsyncViewLoader, Host::Behaviour);
