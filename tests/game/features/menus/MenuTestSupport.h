#pragma once
// A view-asset loader that holds each load until the test finishes it, and the world a menu-scene
// test starts from.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/ui/AsyncViewLoader.h"
#include "game/core/GameModeManager.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace MenuTest {

class FakeViewAssets : public Tallowpine::UI::IViewAssetLoader {
public:
    using Done = std::function<void(Tallowpine::UI::AsyncOperationStatus, Host::GameObject*)>;
    std::vector<std::pair<std::string, Done>> pending;
    std::vector<std::string> released;
    void LoadTemplateAsync(const std::string& key, Done done) override { pending.emplace_back(key, std::move(done)); }
    void Release(const std::string& key) override { released.push_back(key); }
};

// A feature gate the test opens and closes.
class FixedGate : public Framework::IGameMode {
public:
    FixedGate(Framework::GameMode id, bool unlocked) : _id(id), _unlocked(unlocked) {}
    Framework::GameMode GameModeId() const override { return _id; }
    bool Unlocked() const override { return _unlocked; }
    void InitGameMode() override {}
    void SetUnlock(bool unlock) override { _unlocked = unlock; }

private:
    Framework::GameMode _id;
    bool _unlocked;
};

// A scene manager whose short-term memory the menu reads.
class MemoryHub : public Tallowpine::SceneManagement::BaseSceneManager {
public:
    void Prepare() { Initialize().Forget(); }
};

// A fresh engine with the pools, the view assets, both home backgrounds (two markers each) and a
// prepared memory hub.
inline MemoryHub& StartMenuWorld(std::shared_ptr<FakeViewAssets> assets) {
    Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
    Host::Engine::Reset();
    Host::GameObject& pools = Host::GameObject::Create("Pools");
    pools.AddComponent<Tallowpine::Pooling::PoolManager>().SetRoot(&Host::GameObject::Create("PoolRoot").transform());
    Tallowpine::UI::ViewAssets::SetCurrent(std::move(assets));
    for (const char* path : {"UI/UI_Menu_Background", "UI/UI_Menu_Background_LowEnd"})
        Host::TemplateRegistry::Register(path, [](Host::GameObject& root) {
            Host::GameObject::Create("PlayerMarker", &root.transform());
            Host::GameObject::Create("PetMarker", &root.transform());
        });
    auto& hub = Host::GameObject::Create("MemoryHub").AddComponent<MemoryHub>();
    hub.Prepare();
    return hub;
}

}  // namespace MenuTest
