/*
 * Queues asset requests by id, loads them one per frame or all together, and keeps the results by
 * type and id. Request fills the queue and the id set; both loading routines run their loads
 * through LoadQuietly and hand the results to Store, which fills the map that Find reads. A
 * finished pass empties the queue, but the id set lasts until Clear, so a loaded id still counts
 * as taken. Because the object can be destroyed during a wait, the routines hold a weak reference
 * to _alive and leave once it has expired.
 */
#include "framework/scenes/AssetPreloader.h"

#include <exception>
#include <utility>

#include "framework/scenes/SceneTypeNames.h"
#include "host/deferred/TaskLoop.h"
#include "host/log/Log.h"

namespace Tallowpine::SceneManagement {

namespace {
const std::string kLoadFailed = "Asset preloading failed. Please ensure resource path is correct ";
}

std::string AssetPreloader::LoadingRequest::ToString() const {
    return "<b>--- Asset preloading request ---</b>\n"
           "<b>Asset Id:</b> " + Id + "\n" +
           "<b>Asset Type:</b> " + ShortTypeName(AssetType) + "\n" +
           "<b>Asset Path:</b> " + Path + "\n";
}

void AssetPreloader::Request(const std::string& id, const std::string& path, std::type_index type,
                             detail::LoadFunction load) {
    if (_requestLookup.contains(id)) {
        Host::Log::Warning("Duplicate resource request id " + id + " with path " + path);
        return;
    }
    // The type gets its map before anything is loaded, so after a failed load Find reports a
    // missing id, not a missing type.
    _resourceLookup.try_emplace(type);
    _requestLookup.insert(id);
    _requests.push_back({id, path, type, load});
}

const detail::StoredAsset* AssetPreloader::Find(std::type_index type, const std::string& id, bool logMissing) const {
    const auto byType = _resourceLookup.find(type);
    if (byType == _resourceLookup.end()) {
        if (logMissing) Host::Log::Error("There is no preloaded asset of type " + FullTypeName(type));
        return nullptr;
    }
    const auto byId = byType->second.find(id);
    if (byId == byType->second.end()) {
        if (logMissing) Host::Log::Error("There is no preloaded asset with id " + id);
        return nullptr;
    }
    return byId->second.get();
}

// A null asset leaves no entry behind, so HasRequest answers false for a request whose load
// failed.
void AssetPreloader::Store(const LoadingRequest& request, std::shared_ptr<detail::StoredAsset> asset) {
    if (!asset) {
        Host::Log::Error(kLoadFailed + request.ToString());
        return;
    }
    _resourceLookup[request.AssetType][request.Id] = std::move(asset);
}

namespace {
// A load that throws counts as one that gave nothing; the fault is logged.
Host::Task<std::shared_ptr<detail::StoredAsset>> LoadQuietly(detail::LoadFunction load, std::string path) {
    try {
        co_return co_await load(std::move(path));
    } catch (const Host::OperationCanceled&) {
        // Cancellation is passed on to the awaiting routine instead of being turned into a missing
        // asset.
        throw;
    } catch (const std::exception& e) {
        Host::Log::Exception(e.what());
        co_return nullptr;
    }
}
}  // namespace

Host::Task<void> AssetPreloader::_LoadingProcessSynchronous() {
    const std::weak_ptr<bool> alive = _alive;
    _isDone = false;
    _progress = 0.f;
    int loaded = 0;
    const std::size_t count = _requests.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a Request made during the wait can reallocate _requests and would leave
        // a reference dangling.
        const LoadingRequest request = _requests[i];
        std::shared_ptr<detail::StoredAsset> asset = co_await LoadQuietly(request.load, request.Path);
        if (alive.expired()) co_return;  // a new Initialize replaced this preloader meanwhile
        Store(request, std::move(asset));
        ++loaded;
        // With four requests the fraction goes 0.25, 0.5, 0.75, 1; a failed load advances it too.
        _progress = static_cast<float>(loaded) / static_cast<float>(count);
        co_await Host::NextFrame();
        if (alive.expired()) co_return;
    }
    _requests.clear();
    _isDone = true;
}

Host::Task<void> AssetPreloader::StartLoadingProcessParallel() {
    const std::weak_ptr<bool> alive = _alive;
    _isDone = false;
    _progress = 0.f;
    co_await ManuallyLoadNewRequestAsset();
    if (alive.expired()) co_return;
    _isDone = true;
    _progress = 1.f;
}

Host::Task<void> AssetPreloader::ManuallyLoadNewRequestAsset() {
    if (_requests.empty()) co_return;
    const std::weak_ptr<bool> alive = _alive;
    const std::size_t noted = _requests.size();
    // Each task is paired with a copy of its request, so storing the results does not depend on
    // what _requests holds after the waits.
    std::vector<std::pair<LoadingRequest, Host::Task<std::shared_ptr<detail::StoredAsset>>>> loads;
    loads.reserve(noted);
    for (const LoadingRequest& request : _requests)
        loads.emplace_back(request, Host::TaskLoop::Run(LoadQuietly(request.load, request.Path)));
    // The loads are already running, so awaiting them in turn takes about as long as the slowest
    // one. Nothing is stored until all have finished.
    for (auto& [request, load] : loads) co_await load;
    if (alive.expired()) co_return;
    for (auto& [request, load] : loads) Store(request, load.Result());
    if (_requests.size() != noted)
        Host::Log::Error("Request assets list change while load asset. Some asset have not loaded will be deleted");
    _requests.clear();
}

// Releases the assets but leaves the queue and the id set alone; Clear empties those as well.
void AssetPreloader::ClearCache() {
    auto lookup = std::move(_resourceLookup);  // a release may not reach back into a half-cleared map
    _resourceLookup.clear();
    for (auto& [type, byId] : lookup)
        for (auto& [id, asset] : byId) asset->Release();
}

void AssetPreloader::Clear() {
    ClearCache();
    _requests.clear();
    _requestLookup.clear();
    _resourceLookup.clear();
}

}  // namespace Tallowpine::SceneManagement
