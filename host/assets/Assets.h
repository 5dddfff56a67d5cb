#pragma once
// The asset loader: data files (JSON data assets, templates, atlas indexes, skeletons, maps, text)
// addressed by a key such as "skeletons/hero.json", always resolved under the data folder. Loads
// complete on a later frame, are shared and counted by key, and are released by key. Keys may come
// from data or a server, so a key that could leave the data folder, or names an unknown folder,
// is refused with a log line before anything is read.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/deferred/Task.h"

namespace Host {

struct FrameTime;

// What a load produced. Immutable and shared by every holder.
struct Asset {
    std::string key;
    std::string text;
};
using AssetPtr = std::shared_ptr<const Asset>;

enum class AssetStatus { Loading, Loaded, Failed };

// A load failed, or its key was refused; what() names the key and the reason.
class AssetLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One load in flight or done, shared by every caller that asked for its key.
class AssetRequest {
public:
    AssetRequest() = default;

    const std::string& key() const;
    AssetStatus status() const;
    bool isDone() const { return status() != AssetStatus::Loading; }
    float progress() const { return isDone() ? 1.f : 0.f; }
    AssetPtr asset() const;            // null unless Loaded
    const std::string& error() const;  // empty unless Failed
    // Called on the main thread when the load ends (at once when it already has).
    void OnDone(std::function<void(const AssetRequest&)> callback) const;
    // Completes with the asset or fails with AssetLoadError.
    Task<AssetPtr> AsTask() const;

    struct State;
    explicit AssetRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<State> state_;
};

// Where the bytes come from. The default reads the data root's file source; FakeAssetSource stands
// in for it in tests. A source reports back through `done`, never from inside Begin.
class IAssetSource {
public:
    virtual ~IAssetSource() = default;
    // `path` has been checked: relative, under the root, with a known first folder.
    virtual void Begin(const std::string& path, std::function<void(std::string text, std::string error)> done) = 0;
    // Once a frame (real time): sources finish their work here.
    virtual void Tick(double unscaledDelta) { (void)unscaledDelta; }
};

class Assets {
public:
    // Starts (or joins) the load of `key`: one shared load per key, counted per call.
    static AssetRequest Load(std::string_view key);
    // As Load, awaited: `AssetPtr a = co_await Assets::LoadAsync("maps/forest.json");`
    static Task<AssetPtr> LoadAsync(std::string_view key) { return Load(key).AsTask(); }
    // Gives back one Load of `key`; the last one drops the asset from the cache (holders of its
    // AssetPtr keep theirs). Releasing a key nobody loaded logs a warning and does nothing.
    static void Release(std::string_view key);
    static int ReferenceCount(std::string_view key);
    static bool IsCached(std::string_view key);
    // Drops cached loads nobody holds a count of any more (the scene change's clean-up); returns
    // how many went.
    static int UnloadUnused();

    // Built-in resources: content compiled into the game or registered at start-up, read at once.
    // Falls back to "resources/<path>" of the data root. Null (and a log) when missing.
    static AssetPtr LoadResource(std::string_view path);
    static void RegisterResource(std::string path, std::string text);

    // The relative path a key names, or an empty string (and an error log) when it is refused:
    // empty, absolute, with a "..", "." or empty part, a backslash, a NUL, or an unknown prefix.
    static std::string Resolve(std::string_view key);
    // The first folders keys may name: "atlases", "data", "localization", "maps", "resources",
    // "sheets", "skeletons", "templates", "text", and any a feature adds at start-up.
    static void AddPrefix(std::string prefix);
    static std::vector<std::string> Prefixes();

    // The source loads read from: by default the data root's file source (Host::Files), read on
    // the frame after the request; tests set a FakeAssetSource.
    static IAssetSource& Source();
    static void SetSource(std::shared_ptr<IAssetSource> source);

    static void Tick(const FrameTime& time);
    // Back to start-up: nothing cached, loads in flight dropped, the default source.
    static void Reset();
};

// A key set in data (a template field, a sheet cell) that loads on demand. Loading it twice gives
// the same request; Release gives back its one load.
class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string key) : key_(std::move(key)) {}

    const std::string& key() const { return key_; }
    bool RuntimeKeyIsValid() const;  // a key the loader accepts (checked quietly)
    AssetRequest LoadAsync();
    bool isLoaded() const { return loaded_; }
    AssetPtr asset() const { return request_.asset(); }
    void Release();

private:
    std::string key_;
    AssetRequest request_;
    bool loaded_ = false;  // holds one count of the key
};

// The test double: content, failure and delay (seconds of real time) per key.
class FakeAssetSource : public IAssetSource {
public:
    void Set(std::string path, std::string text, double delaySeconds = 0.0);
    void Fail(std::string path, std::string error, double delaySeconds = 0.0);
    int beginCount(std::string_view path) const;  // how many loads reached the source

    void Begin(const std::string& path, std::function<void(std::string, std::string)> done) override;
    void Tick(double unscaledDelta) override;

private:
    struct Entry {
        std::string path, text, error;
        double delay = 0.0;
        int begun = 0;
    };
    struct Pending {
        double remaining;
        std::string text, error;
        std::function<void(std::string, std::string)> done;
    };
    std::vector<Entry> entries_;
    std::vector<Pending> pending_;
};

}  // namespace Host
