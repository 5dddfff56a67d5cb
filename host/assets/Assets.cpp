/*
 * Loads text assets by key and shares them through a counted cache. Load checks the key, then
 * joins the existing entry or asks the source to begin a new load; the source reports from a later
 * Tick, which settles the shared state, then the waiting tasks, then the callbacks. Failures
 * travel as error text, where an empty error means success. Built-in resources take a separate,
 * synchronous path without counting. The loader's state is one process-wide object, and loads move
 * forward only while the service's frame hook calls Tick.
 */
#include "host/assets/Assets.h"

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "host/core/Service.h"
#include "host/deferred/TaskCompletionSource.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/time/Time.h"

namespace Host {

// Shared by the cache entry and every copy of the request, so all see the same outcome. The status
// leaves Loading once and then stays; the asset is set only on Loaded and the error only on
// Failed.
struct AssetRequest::State {
    std::string key;
    AssetStatus status = AssetStatus::Loading;
    AssetPtr asset;
    std::string error;
    std::vector<std::function<void(const AssetRequest&)>> callbacks;
    std::vector<TaskCompletionSource<AssetPtr>> waiting;
};

namespace {

const std::vector<std::string> kDefaultPrefixes = {"atlases",   "data",     "localization", "maps", "resources",
                                                   "sheets",    "skeletons", "templates",    "text",  "trees"};

// Every data file comes through the data root's file source.
bool ReadDataFile(const std::string& path, std::string& text, std::string& error) {
    try {
        // An empty file counts as a successful read, so it ends as a loaded asset with empty text.
        text = Files::Source()->ReadText(path, EmptyFile::Allowed);
        return true;
    } catch (const FileError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        // Other exceptions need not name the file, so the path is put in front.
        error = std::string(path) + ": " + e.what();
    }
    return false;
}

// Reads the data root on the frame after the request, so a load never completes inside Load
// and a headless run repeats exactly.
class DataRootAssetSource final : public IAssetSource {
public:
    void Begin(const std::string& path, std::function<void(std::string, std::string)> done) override {
        pending_.push_back({path, std::move(done)});
    }
    void Tick(double) override {
        // The list is taken out before any callback runs. A callback that starts another load
        // appends to pending_, which would otherwise upset this loop; that new load is read on the
        // next Tick.
        std::vector<Pending> ready = std::move(pending_);
        pending_.clear();
        for (Pending& p : ready) {
            std::string text, error;
            if (!ReadDataFile(p.path, text, error)) text.clear();
            p.done(std::move(text), std::move(error));
        }
    }

private:
    struct Pending {
        std::string path;
        std::function<void(std::string, std::string)> done;
    };
    std::vector<Pending> pending_;
};

// One cached key. The count is the Loads that joined this entry less the Releases, and the entry
// goes when it reaches zero.
struct Entry {
    std::shared_ptr<AssetRequest::State> state;
    int references = 0;
};

struct LoaderState {
    std::vector<std::string> prefixes = kDefaultPrefixes;
    std::shared_ptr<IAssetSource> source;
    std::map<std::string, Entry, std::less<>> cache;
    std::map<std::string, AssetPtr, std::less<>> resources;
};

LoaderState& L() {
    static LoaderState state;
    return state;
}

// Why a key is refused, or nothing when it is fine.
std::string Refusal(std::string_view key) {
    if (key.empty()) return "an empty key names nothing";
    if (key.front() == '/' || key.front() == '\\' || (key.size() > 1 && key[1] == ':'))
        return "absolute paths are not keys";
    if (key.find('\\') != std::string_view::npos) return "keys use '/' between folders";
    if (key.find('\0') != std::string_view::npos) return "a NUL byte in a key";
    // Checks the key folder by folder. For "maps/forest.json" the parts are "maps" and
    // "forest.json"; "maps//a" and "maps/" are refused because each yields an empty part.
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = key.find('/', start);
        const std::string_view part = key.substr(start, slash == std::string_view::npos ? key.size() - start : slash - start);
        if (part == "..") return "\"..\" may not leave the data folder";
        if (part.empty() || part == ".") return "an empty or \".\" folder in the key";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    const std::size_t slash = key.find('/');
    // A bare name such as "maps" passes the loop above but has no folder in front, so it is
    // refused here.
    if (slash == std::string_view::npos) return "a key starts with a known folder, as in \"maps/forest.json\"";
    const std::string_view prefix = key.substr(0, slash);
    const auto& prefixes = L().prefixes;
    if (std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end()) {
        std::string known;
        for (const std::string& p : prefixes) known += (known.empty() ? "" : ", ") + p;
        return "unknown prefix \"" + std::string(prefix) + "\" (known: " + known + ")";
    }
    return {};
}

// Settles everyone waiting on a state whose status is already final. Both lists are moved out
// first, so a callback may call OnDone on the same request: it sees a finished state and runs at
// once instead of growing the list being walked.
void Finish(const std::shared_ptr<AssetRequest::State>& state) {
    const AssetRequest request(state);
    std::vector<TaskCompletionSource<AssetPtr>> waiting = std::move(state->waiting);
    for (auto& source : waiting) {
        if (state->status == AssetStatus::Loaded)
            source.TrySetResult(state->asset);
        else
            source.TrySetException(std::make_exception_ptr(AssetLoadError(state->error)));
    }
    std::vector<std::function<void(const AssetRequest&)>> callbacks = std::move(state->callbacks);
    for (auto& callback : callbacks) {
        // A throwing callback is logged so that the remaining ones still run.
        try {
            callback(request);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
    }
}

// Builds a request that is finished from birth and never enters the cache, so callers handle a bad
// key just like a failed load.
std::shared_ptr<AssetRequest::State> Refused(std::string_view key, const std::string& why) {
    auto state = std::make_shared<AssetRequest::State>();
    state->key = std::string(key);
    state->status = AssetStatus::Failed;
    state->error = "Assets: refused key \"" + std::string(key) + "\": " + why;
    return state;
}

std::shared_ptr<AssetRequest::State> Start(const std::string& key) {
    auto state = std::make_shared<AssetRequest::State>();
    state->key = key;
    // The source's callback must not keep the state alive: once the cache entry and all requests
    // are gone, the late result is dropped.
    std::weak_ptr<AssetRequest::State> weak = state;
    Assets::Source().Begin(key, [weak](std::string text, std::string error) {
        auto s = weak.lock();
        // Also ignores a second report, since the first one has already settled the state.
        if (!s || s->status != AssetStatus::Loading) return;
        if (error.empty()) {
            s->status = AssetStatus::Loaded;
            s->asset = std::make_shared<const Asset>(Asset{s->key, std::move(text)});
        } else {
            s->status = AssetStatus::Failed;
            s->error = "Assets: could not load \"" + s->key + "\": " + error;
            Log::Error(s->error);
            // A failed key is not kept: the next Load tries again.
            auto& cache = L().cache;
            // The key may have been released and loaded again while an older request was still
            // held. Comparing the states keeps the old load's failure from removing the newer
            // entry.
            if (auto it = cache.find(s->key); it != cache.end() && it->second.state == s) cache.erase(it);
        }
        Finish(s);
    });
    return state;
}

const std::string kEmpty;

}  // namespace

// ---- Requests ----

const std::string& AssetRequest::key() const { return state_ ? state_->key : kEmpty; }
AssetStatus AssetRequest::status() const { return state_ ? state_->status : AssetStatus::Failed; }
AssetPtr AssetRequest::asset() const { return state_ ? state_->asset : nullptr; }
const std::string& AssetRequest::error() const { return state_ ? state_->error : kEmpty; }

// A finished request runs the callback inside this call, a loading one later from Finish, so
// callers must cope with both. An empty request drops the callback.
void AssetRequest::OnDone(std::function<void(const AssetRequest&)> callback) const {
    if (!state_ || !callback) return;
    if (isDone())
        callback(*this);
    else
        state_->callbacks.push_back(std::move(callback));
}

// Finished states settle the task before it is returned; otherwise a copy of the source waits in
// the state for Finish.
Task<AssetPtr> AssetRequest::AsTask() const {
    TaskCompletionSource<AssetPtr> source;
    if (!state_)
        source.SetException(std::make_exception_ptr(AssetLoadError("Assets: an empty request")));
    else if (state_->status == AssetStatus::Loaded)
        source.SetResult(state_->asset);
    else if (state_->status == AssetStatus::Failed)
        source.SetException(std::make_exception_ptr(AssetLoadError(state_->error)));
    else
        state_->waiting.push_back(source);
    return source.GetTask();
}

// ---- The loader ----

std::string Assets::Resolve(std::string_view key) {
    const std::string why = Refusal(key);
    if (why.empty()) return std::string(key);
    Log::Error("Assets: refused key \"" + std::string(key) + "\": " + why);
    return {};
}

AssetRequest Assets::Load(std::string_view key) {
    const std::string why = Refusal(key);
    if (!why.empty()) {
        auto state = Refused(key, why);
        Log::Error(state->error);
        return AssetRequest(state);
    }
    auto& cache = L().cache;
    auto it = cache.find(key);
    if (it == cache.end()) {
        const std::string path(key);
        // The entry starts at zero because the increment below counts this caller too, giving 1
        // after the first Load and 2 after a second.
        it = cache.emplace(path, Entry{Start(path), 0}).first;  // sources never report inside Begin
    }
    ++it->second.references;
    return AssetRequest(it->second.state);
}

void Assets::Release(std::string_view key) {
    auto& cache = L().cache;
    auto it = cache.find(key);
    if (it == cache.end()) {
        Log::Warning("Assets: released \"" + std::string(key) + "\", which is not loaded");
        return;
    }
    // After two Loads the first Release leaves 1 and the second erases the entry. Requests still
    // held keep their state, so an early release does not stop their load from finishing, but the
    // next Load of the key starts afresh.
    if (--it->second.references <= 0) cache.erase(it);
}

int Assets::ReferenceCount(std::string_view key) {
    auto it = L().cache.find(key);
    return it == L().cache.end() ? 0 : it->second.references;
}

bool Assets::IsCached(std::string_view key) {
    auto it = L().cache.find(key);
    // An entry that is still loading does not count as cached.
    return it != L().cache.end() && it->second.state->status == AssetStatus::Loaded;
}

int Assets::UnloadUnused() {
    auto& cache = L().cache;
    const auto dropped = std::erase_if(cache, [](const auto& entry) { return entry.second.references <= 0; });
    return static_cast<int>(dropped);
}

AssetPtr Assets::LoadResource(std::string_view path) {
    // Registered text wins over a file of the same path. A file is read anew on each call and not
    // stored, so two calls return different objects.
    if (auto it = L().resources.find(path); it != L().resources.end()) return it->second;
    const std::string key = "resources/" + std::string(path);
    if (Resolve(key).empty()) return nullptr;
    std::string text, error;
    if (!ReadDataFile(key, text, error)) {
        Log::Error("Assets: no built-in resource \"" + std::string(path) + "\": " + error);
        return nullptr;
    }
    return std::make_shared<const Asset>(Asset{key, std::move(text)});
}

void Assets::RegisterResource(std::string path, std::string text) {
    auto asset = std::make_shared<const Asset>(Asset{"resources/" + path, std::move(text)});
    // Registering a path again replaces its entry, while pointers handed out earlier keep the old
    // text.
    L().resources.insert_or_assign(std::move(path), std::move(asset));
}

void Assets::AddPrefix(std::string prefix) {
    // Refusal compares a prefix with the part before the first slash, so one containing a slash
    // could never match.
    if (prefix.empty() || prefix.find('/') != std::string::npos || prefix == "." || prefix == "..") {
        Log::Error("Assets: \"" + prefix + "\" cannot be a key prefix");
        return;
    }
    auto& prefixes = L().prefixes;
    if (std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end()) prefixes.push_back(std::move(prefix));
}

std::vector<std::string> Assets::Prefixes() { return L().prefixes; }

IAssetSource& Assets::Source() {
    if (!L().source) L().source = std::make_shared<DataRootAssetSource>();
    return *L().source;
}

void Assets::SetSource(std::shared_ptr<IAssetSource> source) { L().source = std::move(source); }

void Assets::Tick(const FrameTime& time) {
    std::shared_ptr<IAssetSource> source = L().source;  // a callback may replace it
    if (source) source->Tick(time.unscaledDeltaTime);
}

void Assets::Reset() {
    LoaderState& s = L();
    s.cache.clear();
    s.resources.clear();
    s.prefixes = kDefaultPrefixes;
    s.source.reset();
}

// ---- References ----

bool AssetReference::RuntimeKeyIsValid() const { return Refusal(key_).empty(); }

// Repeated calls return the first request and add just one to the key's count, the one Release
// gives back.
AssetRequest AssetReference::LoadAsync() {
    if (!loaded_) {
        request_ = Assets::Load(key_);
        loaded_ = request_.status() != AssetStatus::Failed;  // a refused key holds no count
    }
    return request_;
}

void AssetReference::Release() {
    if (!loaded_) return;
    loaded_ = false;
    Assets::Release(key_);
    request_ = {};
}

// ---- The test double ----

void FakeAssetSource::Set(std::string path, std::string text, double delaySeconds) {
    for (Entry& e : entries_)
        if (e.path == path) {
            // Keeps the begin count, so changing a file's contents midway does not restart what
            // beginCount reports.
            e = {std::move(path), std::move(text), {}, delaySeconds, e.begun};
            return;
        }
    entries_.push_back({std::move(path), std::move(text), {}, delaySeconds, 0});
}

void FakeAssetSource::Fail(std::string path, std::string error, double delaySeconds) {
    // An empty error would read as success in the load's callback, so a failure needs some text.
    if (error.empty()) error = "failed";
    for (Entry& e : entries_)
        if (e.path == path) {
            e = {std::move(path), {}, std::move(error), delaySeconds, e.begun};
            return;
        }
    entries_.push_back({std::move(path), {}, std::move(error), delaySeconds, 0});
}

int FakeAssetSource::beginCount(std::string_view path) const {
    for (const Entry& e : entries_)
        if (e.path == path) return e.begun;
    return 0;
}

void FakeAssetSource::Begin(const std::string& path, std::function<void(std::string, std::string)> done) {
    for (Entry& e : entries_) {
        if (e.path != path) continue;
        ++e.begun;
        // Text, error and delay are copied now, so a later Set or Fail affects only loads begun
        // after it.
        pending_.push_back({e.delay, e.text, e.error, std::move(done)});
        return;
    }
    // Remembers the unknown path too, so beginCount reports it.
    entries_.push_back({path, {}, "no such file in the fake source", 0.0, 1});
    pending_.push_back({0.0, {}, "no such file in the fake source", std::move(done)});
}

void FakeAssetSource::Tick(double unscaledDelta) {
    // Count down first, then report: a report may start another load.
    std::vector<Pending> ready;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->remaining -= unscaledDelta;
        // The tolerance absorbs rounding: a delay of 1.0 less ten steps of 0.1 leaves about 1e-16,
        // which must count as elapsed.
        if (it->remaining <= 1e-9) {
            ready.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : ready) p.done(std::move(p.text), std::move(p.error));
}

// ---- Service ----

namespace {
ServiceSpec AssetService() {
    return {.name = "assets",
            .order = ServiceOrder::Services + 45,
            .reset = [] { Assets::Reset(); },
            .hooks = {{FramePhase::BeforeUpdate, [](const FrameTime& time) { Assets::Tick(time); }}}};
}
HOST_INSTALL_SERVICE(AssetService);
}  // namespace

}  // namespace Host
