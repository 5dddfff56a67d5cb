/*
 * Answers root queries from a scene's own list and forwards each Scenes call to the World that
 * World::Get returns, so no scene state is kept here.
 */
#include "host/core/Scene.h"

#include "host/core/GameObject.h"
#include "host/core/detail/World.h"

namespace Host {

// Defined here because destroying roots_ needs the complete GameObject type, which the header only
// forward-declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    GetRootGameObjects(out);
    return out;
}

// Appends without clearing, so a reused vector keeps its earlier entries.
void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    for (const auto& root : roots_) out.push_back(root.get());
}

Scene& Scenes::Active() { return detail::World::Get().ActiveScene(); }
Scene& Scenes::Kept() { return detail::World::Get().kept; }
Scene& Scenes::Assets() { return detail::World::Get().assets; }
Scene& Scenes::CreateStaged(std::string_view name) { return detail::World::Get().CreateStaged(std::string(name)); }
bool Scenes::Activate(Scene& staged) { return detail::World::Get().ActivateStaged(staged); }
void Scenes::DiscardStaged(Scene& staged) { detail::World::Get().DiscardStaged(staged); }

void Scenes::LoadSceneImmediate(std::string_view name) { detail::World::Get().UnloadActive(std::string(name)); }

}  // namespace Host
