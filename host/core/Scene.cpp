#include "host/core/Scene.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace Host {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    GetRootGameObjects(out);
    return out;
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    for (const auto& root : roots_) out.push_back(root.get());
}

Scene& Scenes::Active() { return detail::World::Get().ActiveScene(); }
Scene& Scenes::Kept() { return detail::World::Get().kept; }

void Scenes::LoadSceneImmediate(std::string_view name) { detail::World::Get().UnloadActive(std::string(name)); }

}  // namespace Host
