#pragma once
// Behaviour trees through the preloader: requested under their tree path ("AI/Empty"), which is
// also the id, and read from that tree's data file. A file that does not parse loads as nothing,
// with the reason logged.

#include <exception>
#include <memory>
#include <string>

#include "framework/scenes/PreloadableAsset.h"
#include "host/behaviour/TreeAsset.h"
#include "host/log/Log.h"

namespace Tallowpine::SceneManagement {

template <>
struct PreloadableAsset<Host::BehaviourTrees::TreeAsset> {
    using Held = std::shared_ptr<const Host::BehaviourTrees::TreeAsset>;
    static Host::Task<Held> Load(std::string path) {
        const std::string key = Host::BehaviourTrees::TreeFileKey(path);
        const Host::AssetRequest request = Host::Assets::Load(key);
        co_await Host::WaitUntil([&request] { return request.isDone(); });
        co_return Parse(path, request.asset());
    }
    static Held Parse(const std::string& path, const Host::AssetPtr& file) {
        if (!file) return nullptr;
        try {
            return Host::BehaviourTrees::ParseTreeAsset(path, file->text);
        } catch (const std::exception& e) {
            Host::Log::Error(e.what());
            return nullptr;
        }
    }
    static void Release(const std::string& path, const Held&) {
        Host::Assets::Release(Host::BehaviourTrees::TreeFileKey(path));
    }
    static bool Present(const Held& held) { return held != nullptr; }
    static Host::Task<std::shared_ptr<detail::StoredAsset>> LoadErased(std::string path) {
        return detail::LoadStored<Host::BehaviourTrees::TreeAsset>(std::move(path));
    }
};

}  // namespace Tallowpine::SceneManagement
