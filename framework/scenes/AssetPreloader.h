#pragma once
// The assets a scene asks for before it is entered: requests by id and loader path, loaded one
// after another with a progress fraction (or all at once), stored by type and id, released when
// the scene is left. Ids are unique across every asset type until the next Clear.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/scenes/PreloadableAsset.h"
#include "host/deferred/Task.h"

namespace Tallowpine::SceneManagement {

class AssetPreloader {
public:
    struct LoadingRequest {
        std::string Id;
        std::string Path;
        std::type_index AssetType;
        detail::LoadFunction load;
        // The log viewer's rich text, one "<b>...</b>" line per field.
        std::string ToString() const;
    };
    struct RequestHash {
        std::size_t operator()(const LoadingRequest& r) const { return std::hash<std::string>{}(r.Id); }
    };

    template <class T>
    void Request(const std::string& id, const std::string& path) {
        Request(id, path, typeid(T), &PreloadableAsset<T>::LoadErased);
    }

    // The asset stored under id for T, or an empty value (with an error log).
    template <class T>
    typename PreloadableAsset<T>::Held GetAsset(const std::string& id) const {
        const detail::StoredAsset* stored = Find(typeid(T), id, true);
        if (!stored) return {};
        return static_cast<const detail::Stored<T>*>(stored)->value;
    }
    template <class T>
    bool HasRequest(const std::string& id) const {
        return !id.empty() && Find(typeid(T), id, false) != nullptr;
    }
    bool HasAnyRequest() const { return !_requests.empty(); }

    // The sequential preload, a routine for the scheduler of timed routines.
    Host::Task<void> _LoadingProcessSynchronous();
    // The parallel preload.
    Host::Task<void> StartLoadingProcessParallel();
    // Loads every waiting request at once.
    Host::Task<void> ManuallyLoadNewRequestAsset();

    void Clear();
    void ClearCache();

    float Progress() const { return _progress; }
    bool IsDone() const { return _isDone; }

    const std::vector<LoadingRequest>& Requests() const { return _requests; }

    // The preloader may die (a new Initialize) while one of its loads is awaited; its routines
    // check this before touching it again.
    std::weak_ptr<bool> Alive() const { return _alive; }

private:
    void Request(const std::string& id, const std::string& path, std::type_index type, detail::LoadFunction load);
    const detail::StoredAsset* Find(std::type_index type, const std::string& id, bool logMissing) const;
    void Store(const LoadingRequest& request, std::shared_ptr<detail::StoredAsset> asset);

    std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<detail::StoredAsset>>>
        _resourceLookup;
    std::vector<LoadingRequest> _requests;
    std::unordered_set<std::string> _requestLookup;
    float _progress = 0.f;
    bool _isDone = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tallowpine::SceneManagement
