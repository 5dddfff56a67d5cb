#pragma once
// Scene content by name and the loads the scene manager drives. A scene is registered with a
// builder of its root objects; an asynchronous load builds them into a staged scene over a few
// frames (progress 0 to 0.9), holds there while activation is not allowed, then activates the
// staged scene in place of the active one (single mode) and tells the scene-loaded listeners.
// The loader runs as the "scene-loader" service's AfterUpdate hook, so a routine that polls an
// operation sees a new value on the next frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/events/MulticastEvent.h"

namespace Host {

struct FrameTime;

// One asynchronous scene load (or asset unload) in flight. Copies share it.
class AsyncOperation {
public:
    // A fresh, empty operation: progress 0, never done.
    AsyncOperation();

    float progress() const;
    bool isDone() const;
    // While false, a scene load stops at 0.9 and is not activated. True from the start.
    bool allowSceneActivation() const;
    void SetAllowSceneActivation(bool allow);
    // Called on the main thread when the operation ends (at once when it already has).
    void OnCompleted(std::function<void()> callback) const;

    struct State;
    explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}
    bool operator==(const AsyncOperation& other) const { return state_ == other.state_; }

private:
    std::shared_ptr<State> state_;
};

class SceneLoader {
public:
    // Builds the scene's root objects into `scene` (a staged one: GameObject::Create(name, scene),
    // Instantiate(original, scene)); nothing runs until it is activated.
    using Builder = std::function<void(Scene& scene)>;

    // How many frames an asynchronous load takes to reach 0.9 (at least 1); the builder runs on
    // the last of them. Registering a name again replaces its builder.
    static void Register(std::string name, Builder builder, int loadFrames = kDefaultLoadFrames);
    static bool Has(std::string_view name);
    static constexpr int kDefaultLoadFrames = 3;

    // Starts loading `name` in single mode: on activation the active scene's roots unload (kept
    // roots stay). A load still in flight is abandoned (its staged objects dropped, its operation
    // ends without activating). An unregistered name logs an error and gives a finished operation
    // that loaded nothing.
    static AsyncOperation LoadSceneAsync(std::string_view name);
    // The same in one step: build, activate, tell the listeners. Loads in flight are abandoned.
    // False (and an error log) for an unregistered name.
    static bool LoadScene(std::string_view name);

    // Told after a scene has been activated (its objects awake and enabled, not yet started).
    [[nodiscard]] static EventSubscription SubscribeSceneLoaded(std::function<void(Scene&)> handler);

    // Asks the asset loader to drop what nothing references; finishes on the next frame.
    static AsyncOperation UnloadUnusedAssets();

    // The active scene's root objects, in order.
    static std::vector<GameObject*> ActiveRootObjects() { return Scenes::Active().GetRootGameObjects(); }

    static void Tick(const FrameTime& time);
    // Abandons every load (staged objects dropped), forgets builders and listeners.
    static void Reset();
};

}  // namespace Host
