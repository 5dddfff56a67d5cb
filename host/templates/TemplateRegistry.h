#pragma once
// Object templates by key: a C++ builder, or a file <folder>/<key>.json. A template is built once,
// on first use, into an asset object outside every scene (no callbacks); Instantiate copies it.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/deferred/Task.h"

namespace Host {

class TemplateRegistry {
public:
    using Builder = std::function<void(GameObject& root)>;

    // A builder takes precedence over a file of the same key. Registering again replaces the
    // builder and drops the asset built from the old one.
    static void Register(std::string key, Builder builder);
    static bool Has(std::string_view key);

    // The asset of `key`, built on first use; absent (with an error log) when the key is unknown,
    // invalid or its file is faulty.
    static Handle<GameObject> Get(std::string_view key);
    // As Get, reading the key's file through the file source's asynchronous read; templates it
    // nests are read at once. A read that fails completes with an absent handle (error logged).
    static Task<Handle<GameObject>> LoadAsync(std::string key);

    // Template files are templates/<key>.json of the data root (Files::Source()); a folder set
    // here (tests) is read instead. Folder() says where they are read from.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();

    // Forgets builders, assets and the folder setting.
    static void Reset();
};

}  // namespace Host
