#pragma once
// Scenes own their root objects in order. One scene is active (new objects go there); the kept
// scene holds roots marked DontDestroyOnLoad; template assets live in a scene of their own that
// never runs callbacks.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

class GameObject;
namespace detail { struct World; }

class Scene {
public:
    // Staged: loaded and holding its objects, but running no callback until Scenes::Activate.
    enum class Kind { Loaded, Kept, Assets, Unloading, Staged };

    Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    // Objects of a loaded (or kept) scene run their life cycle; assets and unloading scenes don't.
    bool isLoaded() const { return kind_ == Kind::Loaded || kind_ == Kind::Kept; }

    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject& root(int index) const { return *roots_[static_cast<std::size_t>(index)]; }
    std::vector<GameObject*> GetRootGameObjects() const;
    void GetRootGameObjects(std::vector<GameObject*>& out) const;

private:
    friend class GameObject;
    friend class Transform;
    friend struct detail::World;

    std::string name_;
    Kind kind_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class Scenes {
public:
    static Scene& Active();
    static Scene& Kept();    // the "DontDestroyOnLoad" scene
    static Scene& Assets();  // template assets: objects that never run a callback

    // A scene that takes objects (GameObject::Create(name, scene), Instantiate(original, scene))
    // without running their callbacks, for loading in the background with activation held.
    static Scene& CreateStaged(std::string_view name);
    // Makes a staged scene the active one: the old active scene unloads as LoadSceneImmediate
    // does, then the staged objects awake and enable in tree order. False (and an error log) for
    // a scene that is not staged.
    static bool Activate(Scene& staged);
    // Drops a staged scene and its objects without activating it.
    static void DiscardStaged(Scene& staged);

    // Unloads the active scene's roots (OnDisable now, destruction at the end of the frame) and
    // makes a new empty active scene named `name`; kept roots stay.
    static void LoadSceneImmediate(std::string_view name);
};

}  // namespace Host
