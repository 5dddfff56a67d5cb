/*
 * Copies, destroys and keeps object trees by moving their ownership between scenes. Every
 * Instantiate overload ends in Copy and differs only in the parent or scene and in a callback that
 * sets the new root's placement. The destroy functions first refuse what they may not touch, with
 * a logged error, and then either mark the target in the World or free it on the spot.
 */
#include "host/core/Objects.h"

#include "host/core/Transform.h"
#include "host/core/detail/World.h"
#include "host/log/Log.h"

namespace Host {
namespace {

using detail::World;

// The order matters: references are remapped on the finished clone, the tree is attached, and only
// then does `place` run, since KeepWorldPlacement reads the new parent. SyncTree comes last so
// that it meets the copy with its final name, references and placement.
template <class Placement>
GameObject& Copy(const GameObject& original, GameObject* parent, Placement&& place, Scene* into = nullptr) {
    World& world = World::Get();
    // A parent decides the scene; `into` counts only for a root copy, and without either the
    // active scene is used.
    Scene& scene = parent ? parent->scene() : (into ? *into : world.ActiveScene());
    HandleRemap remap;
    std::unique_ptr<GameObject> copy = world.CloneTree(original, scene, remap);
    copy->SetName(original.name() + "(Clone)");
    World::RemapTree(*copy, remap);
    GameObject& placed = World::Place(std::move(copy), parent, scene);
    place(placed.transform());
    world.SyncTree(placed);
    return placed;
}

// Expects `t` to be attached already. Position and rotation go through the world setters, while
// the local scale is worked out by dividing by the parent's world scale.
void KeepWorldPlacement(const GameObject& original, Transform& t) {
    const Transform& o = original.transform();
    t.SetPosition(o.position());
    t.SetRotation(o.rotation());
    const Vector3 world = o.lossyScale();
    const Transform* parent = t.parent();
    const Vector3 up = parent ? parent->lossyScale() : Vector3::one();
    // An original of world scale 6 under a parent of scale 2 gets local scale 3. A parent axis of
    // 0 yields 0 instead of an infinity or NaN.
    auto div = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
    t.SetLocalScale({div(world.x, up.x), div(world.y, up.y), div(world.z, up.z)});
}

}  // namespace

GameObject& Instantiate(const GameObject& original) {
    return Copy(original, nullptr, [&](Transform& t) { KeepWorldPlacement(original, t); });
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Rotation rotation) {
    return Copy(original, nullptr, [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Rotation rotation, Transform& parent) {
    return Copy(original, &parent.gameObject(), [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}

GameObject& Instantiate(const GameObject& original, Transform& parent, bool worldPositionStays) {
    return Copy(original, &parent.gameObject(), [&](Transform& t) {
        if (worldPositionStays) KeepWorldPlacement(original, t);
    });
}

GameObject& Instantiate(const GameObject& original, GameObject& parent, bool worldPositionStays) {
    return Instantiate(original, parent.transform(), worldPositionStays);
}

GameObject& Instantiate(const GameObject& original, Scene& scene) {
    return Copy(original, nullptr, [&](Transform& t) { KeepWorldPlacement(original, t); }, &scene);
}

void DestroyImmediate(GameObject& object) {
    const Scene::Kind kind = object.scene().kind();
    if (kind != Scene::Kind::Assets && kind != Scene::Kind::Staged) {
        Log::Error("DestroyImmediate is for template assets and staged objects; use Destroy for " + object.name());
        return;
    }
    // Detach hands over ownership of the object, so the reset destroys it here rather than at the
    // end of the frame.
    std::unique_ptr<GameObject> owned = World::Detach(object);
    owned.reset();
}

void Destroy(GameObject& object) {
    if (object.isAsset()) {
        Log::Error("Destroying a template asset is not permitted: " + object.name());
        return;
    }
    World::Get().MarkForDestroy(object);
}

void Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Cannot destroy the Transform of " + component.name() + "; destroy the object instead");
        return;
    }
    if (component.gameObject().isAsset()) {
        Log::Error("Destroying a component of a template asset is not permitted: " + component.name());
        return;
    }
    World::Get().MarkForDestroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object.name());
        return;
    }
    // An object that is already kept returns silently, so repeated calls do nothing; other scene
    // kinds get a warning.
    if (object.scene().kind() != Scene::Kind::Loaded) {
        if (object.scene().kind() != Scene::Kind::Kept) {
            Log::Warning("DontDestroyOnLoad needs an object of the active scene: " + object.name());
        }
        return;
    }
    World& world = World::Get();
    // Ownership passes straight from Detach to Place, which makes the object a root of the kept
    // scene.
    World::Place(World::Detach(object), nullptr, world.kept);
}

void SendMessage(GameObject& object, std::string_view message) { object.SendMessage(message); }

}  // namespace Host
