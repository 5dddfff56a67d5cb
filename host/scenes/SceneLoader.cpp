/*
 * Keeps scene builders by name and carries a load from request to active scene, with all loader
 * data in one shared state. An asynchronous load waits in a list that Tick advances: it counts
 * frames, builds a staged scene, waits for permission, then activates it, completes the operation
 * and tells the listeners. LoadScene does the same work inside the call. Builders and callbacks
 * can call back into the loader, so what is in use is moved or copied out of the shared state
 * before they run.
 */
#include "host/scenes/SceneLoader.h"

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "host/assets/Assets.h"
#include "host/core/Service.h"
#include "host/log/Log.h"

namespace Host {

struct AsyncOperation::State {
    float progress = 0.f;
    bool done = false;
    bool allowActivation = true;
    std::vector<std::function<void()>> callbacks;
};

namespace {

struct SceneEntry {
    SceneLoader::Builder builder;
    int loadFrames = SceneLoader::kDefaultLoadFrames;
};

struct PendingLoad {
    std::shared_ptr<AsyncOperation::State> state;
    std::string name;
    int framesDone = 0;
    Scene* staged = nullptr;  // built on the last load frame
};

struct LoaderState {
    // The transparent comparison lets Has and LoadScene look up a string_view without making a
    // string.
    std::map<std::string, SceneEntry, std::less<>> scenes;
    std::vector<PendingLoad> loads;
    std::vector<std::shared_ptr<AsyncOperation::State>> unloads;  // finish on the next tick
    MulticastEvent<Scene&> sceneLoaded;
};

// Built on first use, so a scene registered during static initialisation already finds it
// constructed.
LoaderState& L() {
    static LoaderState state;
    return state;
}

// Ends an operation once; a second call changes nothing. The done flag is set and the callback
// list moved out before the first callback runs, so a callback that reads the operation sees it
// finished, and one that adds another callback has it called at once. A throwing callback is
// logged and the rest still run.
void Complete(const std::shared_ptr<AsyncOperation::State>& state, float progress) {
    if (state->done) return;
    state->done = true;
    state->progress = progress;
    std::vector<std::function<void()>> callbacks = std::move(state->callbacks);
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
    }
}

// A superseded load ends where it stood and leaves nothing behind.
void Abandon(PendingLoad& load) {
    if (load.staged) Scenes::DiscardStaged(*load.staged);
    load.staged = nullptr;
    Complete(load.state, load.state->progress);
}

// The list is emptied before any operation completes: a completion callback may start a new load,
// which would otherwise push into the vector being walked.
void AbandonAll() {
    std::vector<PendingLoad> loads = std::move(L().loads);
    L().loads.clear();
    for (PendingLoad& load : loads) Abandon(load);
}

// Builds into a staged scene; a builder that throws leaves what it made, with the fault logged.
Scene& Build(const std::string& name, const SceneEntry& entry) {
    Scene& staged = Scenes::CreateStaged(name);
    try {
        if (entry.builder) entry.builder(staged);
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    }
    return staged;
}

void Announce(Scene& scene) {
    try {
        L().sceneLoaded.Invoke(scene);
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    }
}

void UnknownScene(std::string_view name) {
    Log::Error("Scene '" + std::string(name) + "' is not registered with the scene loader");
}

}  // namespace

// ---- Operations ----

AsyncOperation::AsyncOperation() : state_(std::make_shared<State>()) {}
float AsyncOperation::progress() const { return state_->progress; }
bool AsyncOperation::isDone() const { return state_->done; }
bool AsyncOperation::allowSceneActivation() const { return state_->allowActivation; }
// Allowing a load that is held at 0.9 does not activate it here; the next Tick does.
void AsyncOperation::SetAllowSceneActivation(bool allow) { state_->allowActivation = allow; }
void AsyncOperation::OnCompleted(std::function<void()> callback) const {
    if (!callback) return;
    if (state_->done)
        callback();
    else
        state_->callbacks.push_back(std::move(callback));
}

// ---- The loader ----

void SceneLoader::Register(std::string name, Builder builder, int loadFrames) {
    // The floor of 1 keeps Tick from dividing by zero: 0 frames becomes 1, so the builder runs on
    // the first tick. Tick looks the entry up by name each time, so registering again also affects
    // a load already counting.
    L().scenes.insert_or_assign(std::move(name), SceneEntry{std::move(builder), std::max(1, loadFrames)});
}

bool SceneLoader::Has(std::string_view name) { return L().scenes.contains(name); }

AsyncOperation SceneLoader::LoadSceneAsync(std::string_view name) {
    auto state = std::make_shared<AsyncOperation::State>();
    if (!Has(name)) {
        UnknownScene(name);
        // Progress stays 0 on a finished operation. An abandoned load also ends below 1, so isDone
        // alone does not tell that a scene was activated.
        Complete(state, 0.f);
        return AsyncOperation(state);
    }
    AbandonAll();
    L().loads.push_back({state, std::string(name), 0, nullptr});
    return AsyncOperation(state);
}

bool SceneLoader::LoadScene(std::string_view name) {
    const auto it = L().scenes.find(name);
    if (it == L().scenes.end()) {
        UnknownScene(name);
        return false;
    }
    AbandonAll();
    // The copy keeps the builder alive while it runs, even if it registers its own name again and
    // replaces the stored one.
    const SceneEntry entry = it->second;  // a builder may register scenes
    Scene& staged = Build(it->first, entry);
    Scenes::Activate(staged);
    Announce(Scenes::Active());
    return true;
}

EventSubscription SceneLoader::SubscribeSceneLoaded(std::function<void(Scene&)> handler) {
    return L().sceneLoaded.Subscribe(std::move(handler));
}

AsyncOperation SceneLoader::UnloadUnusedAssets() {
    auto state = std::make_shared<AsyncOperation::State>();
    L().unloads.push_back(state);
    return AsyncOperation(state);
}

void SceneLoader::Tick(const FrameTime&) {
    LoaderState& s = L();
    if (!s.unloads.empty()) {
        // Moved out first, so an unload requested by a completion callback waits for the next
        // tick. However many requests are waiting, the assets are swept once for all of them. A
        // load started by such a callback gets its first frame in this same tick.
        std::vector<std::shared_ptr<AsyncOperation::State>> unloads = std::move(s.unloads);
        s.unloads.clear();
        Assets::UnloadUnused();
        for (auto& state : unloads) Complete(state, 1.f);
    }
    if (s.loads.empty()) return;
    // Single mode: one load at a time, the latest one.
    PendingLoad& load = s.loads.front();
    const auto entry = s.scenes.find(load.name);
    if (entry == s.scenes.end()) {  // unregistered meanwhile
        UnknownScene(load.name);
        AbandonAll();
        return;
    }
    if (!load.staged) {
        ++load.framesDone;
        // With 3 load frames the ticks show 0.3, 0.6 and 0.9. The third goes on to build and, when
        // allowed, activates in the same tick.
        load.state->progress = 0.9f * static_cast<float>(load.framesDone) / static_cast<float>(entry->second.loadFrames);
        if (load.framesDone < entry->second.loadFrames) return;
        // Registering the name again with fewer frames can push the fraction past its end: frame 3
        // of a count cut to 2 gives 1.35. This brings it back to 0.9.
        load.state->progress = 0.9f;
        const SceneEntry builder = entry->second;
        const std::shared_ptr<AsyncOperation::State> building = load.state;  // `load` may not survive the builder
        Scene& staged = Build(entry->first, builder);
        // The builder may have started another load; this one is then abandoned.
        if (s.loads.empty() || s.loads.front().state != building) {
            Scenes::DiscardStaged(staged);
            return;
        }
        // Stored only after the check above, so an abandon from inside the builder finds no staged
        // scene and the discard above is the only one.
        s.loads.front().staged = &staged;
    }
    PendingLoad& ready = s.loads.front();
    // A held load keeps its staged scene, so later ticks skip the build and come straight here.
    if (!ready.state->allowActivation) return;
    // Taken off the list before activation and callbacks run. A load started from them would
    // otherwise abandon this one and discard the scene being activated.
    PendingLoad finished = std::move(ready);
    s.loads.erase(s.loads.begin());
    Scenes::Activate(*finished.staged);
    Complete(finished.state, 1.f);
    Announce(Scenes::Active());
}

void SceneLoader::Reset() {
    AbandonAll();
    LoaderState& s = L();
    s.unloads.clear();
    s.scenes.clear();
    s.sceneLoaded.Clear();
}

namespace {
// Before the objects service clears the world, so staged scenes are dropped through the API.
ServiceSpec SceneLoaderService() {
    return {.name = "scene-loader",
            .order = ServiceOrder::Objects - 1,
            .reset = [] { SceneLoader::Reset(); },
            .hooks = {{FramePhase::AfterUpdate, [](const FrameTime& time) { SceneLoader::Tick(time); }}}};
}
HOST_INSTALL_SERVICE(SceneLoaderService);
}  // namespace

}  // namespace Host
