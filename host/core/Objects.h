#pragma once
// The engine's object services: copy, destroy, find, keep across loads, send a message.

#include <string_view>
#include <type_traits>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Rotation.h"
#include "host/core/Scene.h"

namespace Host {

// Copies of any object tree (template asset or scene object) into the active scene, or under a
// parent (in the parent's scene). The copy keeps the original's active flag and is named
// original name + "(Clone)"; an active copy runs Awake and OnEnable before this returns.
GameObject& Instantiate(const GameObject& original);
GameObject& Instantiate(const GameObject& original, Vector3 position, Rotation rotation);
GameObject& Instantiate(const GameObject& original, Vector3 position, Rotation rotation, Transform& parent);
// worldPositionStays: keep the original's world placement; otherwise its local values apply
// under the new parent.
GameObject& Instantiate(const GameObject& original, Transform& parent, bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, GameObject& parent, bool worldPositionStays = false);
// A root copy in a given scene (a staged scene, the assets scene), with the original's placement.
GameObject& Instantiate(const GameObject& original, Scene& scene);

// Marks for destruction at the end of the frame (OnDisable, then OnDestroy). Until then the object
// still lives. Destroying a Transform or a template asset is refused with an error log.
void Destroy(GameObject& object);
void Destroy(Component& component);
template <class T>
void Destroy(const Handle<T>& handle) {
    T* object = handle.get();
    if (!object) return;
    if constexpr (std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>) {
        Destroy(*object);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        Destroy(*component);
    }
}

// Frees at once an object of a scene that runs no callbacks (a template asset, a staged scene),
// for tools that build such objects and throw a failed one away. Live objects are refused with an
// error log: their callbacks may be running; use Destroy.
void DestroyImmediate(GameObject& object);

// Keeps a root object (and its subtree) across LoadSceneImmediate.
void DontDestroyOnLoad(GameObject& object);

void SendMessage(GameObject& object, std::string_view message);

// Components of type T among all loaded objects: active scene roots first, then kept roots, each
// tree in hierarchy order, components in order. Template assets are never found.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    for (Scene* scene : {&Scenes::Active(), &Scenes::Kept()}) {
        for (int i = 0; i < scene->rootCount(); ++i) scene->root(i).GetComponentsInChildren(out, includeInactive);
    }
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : {&Scenes::Active(), &Scenes::Kept()}) {
        for (int i = 0; i < scene->rootCount(); ++i) {
            if (T* found = scene->root(i).GetComponentInChildren<T>(includeInactive)) return found;
        }
    }
    return nullptr;
}

}  // namespace Host
