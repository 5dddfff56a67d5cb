#pragma once
// Object templates by key: a C++ builder, or a file <folder>/<key>.json. A template is built once,
// on first use, into an asset object outside every scene (no callbacks); Instantiate copies it.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "host/core/GameObject.h"
#include "host/core/Handle.h"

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

    // Folder of the template files: $RPG_DATA_DIR/templates, else data/templates.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();

    // Forgets builders, assets and the folder setting.
    static void Reset();
};

}  // namespace Host
