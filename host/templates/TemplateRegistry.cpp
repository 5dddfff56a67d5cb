/*
 * Builds template objects by key, from registered builders or JSON files, and keeps each result as
 * an asset under Scenes::Assets() to be copied. Get looks for a live asset, then a builder, then a
 * file; LoadAsync differs only in waiting for the file's text. FileReader works in two passes:
 * Build creates the objects and components, then SetFields fills in the component fields. The
 * building stack catches a template that contains itself, and a failed build is dropped and not
 * remembered.
 */
#include "host/templates/TemplateRegistry.h"

#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/AuthoredEvent.h"
#include "host/core/Objects.h"
#include "host/core/Service.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/core/Scene.h"
#include "host/io/Files.h"
#include "host/io/FolderFileSource.h"
#include "host/io/JsonText.h"
#include "host/log/Log.h"

namespace Host {
namespace {

using Json = nlohmann::ordered_json;

struct TemplateTable {
    std::map<std::string, TemplateRegistry::Builder, std::less<>> builders;
    // Handles can go dead when an asset is destroyed elsewhere, so a found entry must still be
    // tested before use.
    std::map<std::string, Handle<GameObject>, std::less<>> assets;
    std::vector<std::string> building;  // keys being built, to catch templates that nest themselves
    std::optional<std::filesystem::path> folder;
};

TemplateTable& TheTemplates() {
    static TemplateTable registry;
    return registry;
}

// Keys name files under the template folder: no absolute paths, no way out of it.
bool ValidKey(std::string_view key) {
    if (key.empty() || key.front() == '/' || key.back() == '/') return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '/' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    std::size_t start = 0;
    // Checks each part between slashes: "ui/../card" fails at "..", "a//b" at the empty part. The
    // character test above lets dots through, so this loop is what keeps a key inside the folder.
    while (start <= key.size()) {
        const std::size_t slash = key.find('/', start);
        const std::string_view part = key.substr(start, slash == std::string_view::npos ? key.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

GameObject& NewAsset(std::string name) { return GameObject::Create(std::move(name), Scenes::Assets()); }

void DropAsset(GameObject& asset) { DestroyImmediate(asset); }

// Field values set aside until the whole tree exists. Both pointers are borrowed, and fields
// points into the parsed document, which must therefore outlive SetFields.
struct PendingFields {
    Component* component;
    const Json* fields;
};

// Reads one template document. Call Build with a null parent first, then SetFields with the
// resulting root. After an exception from either, root() gives the partial tree to drop, or null
// if none was started.
class FileReader {
public:
    FileReader(std::string key) : key_(std::move(key)) {}

    // Builds the tree of `node` under `parent` (an asset root when parent is null).
    GameObject* Build(const Json& node, GameObject* parent) {
        if (!node.is_object()) throw std::runtime_error("an object node must be a JSON object");
        GameObject* go = nullptr;
        if (node.contains("template")) {
            // The node's own components, values and children are then added on top of the copy.
            go = BuildNested(node.at("template").get<std::string>(), parent);
        } else {
            // An unnamed child is called "GameObject", an unnamed root takes the template's key.
            go = parent ? &GameObject::Create(node.value("name", std::string("GameObject")), &parent->transform())
                        : &NewAsset(node.value("name", key_));
        }
        if (!parent) root_ = go;  // known at once, so a failure further down can drop the whole tree
        for (const Json& c : Array(node, "components")) AddComponent(*go, c);
        ApplyObjectValues(*go, node);
        for (const Json& child : Array(node, "children")) Build(child, go);
        return go;
    }

    // An unknown field is a warning and a bad value an error, and both leave the other fields to
    // be set. Only FieldRefused is thrown on and fails the whole template. The context gives each
    // setter the root of the finished tree.
    void SetFields(GameObject& root) {
        const FieldContext context{&root};
        for (const PendingFields& p : pending_) {
            for (const auto& [name, value] : p.fields->items()) {
                const FieldInfo* field = TypeRegistry::FindField(typeid(*p.component), name);
                const std::string where = TypeRegistry::ShortName(typeid(*p.component)) + "." + name;
                if (!field) {
                    Log::Warning("Template " + key_ + ": unknown field " + where);
                    continue;
                }
                try {
                    field->set(*p.component, nlohmann::json(value), context);
                } catch (const FieldRefused& e) {
                    throw std::runtime_error("refused: " + where + ": " + e.what());
                } catch (const std::exception& e) {
                    Log::Error("Template " + key_ + ": bad value for " + where + ": " + e.what());
                }
            }
        }
    }

private:
    static const Json& Array(const Json& node, const char* key) {
        // Static, because the function returns a reference that must stay valid after it returns.
        static const Json empty = Json::array();
        if (!node.contains(key)) return empty;
        const Json& value = node.at(key);
        if (!value.is_array()) throw std::runtime_error(std::string("\"") + key + "\" must be an array");
        return value;
    }

    // A copy of another template's asset as this node (names and children stay the other's).
    static GameObject* BuildNested(const std::string& key, GameObject* parent) {
        // Get builds the nested template if needed and also stops cycles. If A nests B and B nests
        // A, the stack holds A, B when A is asked for again; that Get returns an empty handle, B
        // fails here, and then A fails here too.
        Handle<GameObject> nested = TemplateRegistry::Get(key);
        if (!nested) throw std::runtime_error("nested template " + key + " is missing");
        // A copy keeps the nested template's own name and placement; the node may override them.
        GameObject& copy = parent ? Instantiate(*nested, parent->transform(), false) : Instantiate(*nested, Scenes::Assets());
        copy.SetName(nested->name());
        return &copy;
    }

    void AddComponent(GameObject& go, const Json& node) {
        const std::string type = node.value("type", std::string());
        const TypeInfo* info = TypeRegistry::Find(type);
        if (!info || !info->create) {
            // An unknown type costs only this component; the rest of the template is still built.
            Log::Error("Template " + key_ + ": unknown component type \"" + type + "\" on " + go.name());
            return;
        }
        Component& c = *go.AddComponent(info->type);
        if (node.contains("fields")) {
            const Json& fields = node.at("fields");
            if (!fields.is_object()) throw std::runtime_error("\"fields\" of " + type + " must be an object");
            // Stores the address of the node inside the document, not of a copy.
            pending_.push_back({&c, &fields});
        }
    }

    // Touches only what the node names, so a nested copy keeps its own values for the rest. A
    // name, layer, tag or active of the wrong JSON type throws and fails the template, unlike a
    // bad component field.
    static void ApplyObjectValues(GameObject& go, const Json& node) {
        if (node.contains("name")) go.SetName(node.at("name").get<std::string>());
        if (node.contains("layer")) go.SetLayer(node.at("layer").get<int>());
        if (node.contains("tag")) go.SetTag(node.at("tag").get<std::string>());
        if (node.contains("active")) go.SetActive(node.at("active").get<bool>());
        Transform& t = go.transform();
        if (node.contains("position")) t.SetLocalPosition(nlohmann::json(node.at("position")).get<Vector3>());
        if (node.contains("rotation")) t.SetLocalRotation(nlohmann::json(node.at("rotation")).get<Rotation>());
        if (node.contains("scale")) t.SetLocalScale(nlohmann::json(node.at("scale")).get<Vector3>());
    }

public:
    GameObject* root() const { return root_; }

private:
    std::string key_;
    std::vector<PendingFields> pending_;
    GameObject* root_ = nullptr;
};

// Where a key's file is: the folder a test set, else templates/ of the data root.
struct TemplateFile {
    std::shared_ptr<IFileSource> source;
    std::string path;
};

// The key "ui/card" becomes "ui/card.json" in a set folder, or "templates/ui/card.json" in the
// data root. Callers check a key with ValidKey before they come here.
TemplateFile FileOf(const std::string& key) {
    const TemplateTable& r = TheTemplates();
    if (r.folder) return {std::make_shared<FolderFileSource>(*r.folder), key + ".json"};
    return {Files::Source(), "templates/" + key + ".json"};
}

void LogReadFailure(const std::string& key, const FileError& e) {
    if (e.kind() == FileErrorKind::NotFound) Log::Error("Template not found: " + key);
    else Log::Error("Template " + key + ": " + e.what());
}

// Gives the finished asset or, after logging, an empty handle. Storing it in the table and keeping
// the building stack are left to the caller.
Handle<GameObject> BuildFromText(const std::string& key, std::string_view text, const std::string& where) {
    // Declared outside the try blocks because the reader's pending fields point into it until
    // SetFields is done.
    Json document;
    try {
        document = JsonText::Parse<Json>(text, where);
    } catch (const JsonText::TooDeep& e) {
        Log::Error("Template " + key + ": " + e.what());
        return {};
    } catch (const std::exception& e) {
        Log::Error("Template " + key + ": " + where + " is not valid JSON: " + e.what());
        return {};
    }
    FileReader reader(key);
    try {
        reader.Build(document, nullptr);
        reader.SetFields(*reader.root());
    } catch (const std::exception& e) {
        Log::Error("Template " + key + ": " + e.what());
        // Dropping the root takes everything built below it along, so no part of a failed template
        // stays among the assets.
        if (GameObject* partial = reader.root()) DropAsset(*partial);
        return {};
    }
    return Handle<GameObject>(reader.root());
}

Handle<GameObject> BuildFromFile(const std::string& key) {
    const TemplateFile file = FileOf(key);
    std::string text;
    try {
        text = file.source->ReadText(file.path);
    } catch (const FileError& e) {
        LogReadFailure(key, e);
        return {};
    }
    return BuildFromText(key, text, file.source->Describe(file.path));
}

}  // namespace

void TemplateRegistry::Register(std::string key, Builder builder) {
    TemplateTable& r = TheTemplates();
    // An asset built under this key is dropped first; otherwise Get would go on returning it and
    // never run the new builder.
    if (auto it = r.assets.find(key); it != r.assets.end()) {
        if (GameObject* old = it->second.get()) DropAsset(*old);
        r.assets.erase(it);
    }
    r.builders[std::move(key)] = std::move(builder);
}

bool TemplateRegistry::Has(std::string_view key) {
    TemplateTable& r = TheTemplates();
    // A builder's key need not pass ValidKey, since it names no file. For a file only its
    // existence is checked, so Get can still fail on what it holds.
    if (r.builders.contains(key)) return true;
    if (!ValidKey(key)) return false;
    const TemplateFile file = FileOf(std::string(key));
    return file.source->Exists(file.path);
}

Handle<GameObject> TemplateRegistry::Get(std::string_view keyView) {
    TemplateTable& r = TheTemplates();
    // A dead handle counts as a miss, and the template is built again.
    if (auto it = r.assets.find(keyView); it != r.assets.end() && it->second) return it->second;
    const std::string key(keyView);
    // Must come after the lookup above: a finished template may be used by any other, and only one
    // still being built is a cycle.
    if (std::find(r.building.begin(), r.building.end(), key) != r.building.end()) {
        Log::Error("Template " + key + " contains itself");
        return {};
    }
    Handle<GameObject> asset;
    r.building.push_back(key);
    if (auto it = r.builders.find(key); it != r.builders.end()) {
        GameObject& root = NewAsset(key);
        asset = root.handle();
        try {
            // The builder may call Get for other templates; each such call pushes and pops its own
            // key, so this one is on top again afterwards.
            it->second(root);
        } catch (...) {
            // Anything thrown: the key must leave the building stack, and no half-built asset stays.
            try {
                // Throws the current exception again only to tell its type, so that one handler
                // covers both kinds and the clean-up below is written once.
                throw;
            } catch (const std::exception& e) {
                Log::Exception(e.what());
            } catch (...) {
                Log::Exception("unknown exception");
            }
            DropAsset(root);
            asset.reset();
        }
    } else if (!ValidKey(key)) {
        Log::Error("Invalid template key: \"" + key + "\"");
    } else {
        asset = BuildFromFile(key);
    }
    r.building.pop_back();
    // A failure is not stored, so the next Get tries again and logs again.
    if (asset) r.assets[key] = asset;
    return asset;
}

void TemplateRegistry::SetFolder(std::filesystem::path folder) { TheTemplates().folder = std::move(folder); }

std::filesystem::path TemplateRegistry::Folder() {
    TemplateTable& r = TheTemplates();
    if (r.folder) return *r.folder;
    return Files::Source()->Describe("templates");
}

Task<Handle<GameObject>> TemplateRegistry::LoadAsync(std::string key) {
    {
        TemplateTable& r = TheTemplates();
        if (auto it = r.assets.find(key); it != r.assets.end() && it->second) co_return it->second;
        // Neither case has a file to wait for: Get runs the builder, or logs the invalid key.
        if (r.builders.contains(key) || !ValidKey(key)) co_return Get(key);
    }
    // The source stays alive in this frame while the read waits.
    const TemplateFile file = FileOf(key);
    std::string text;
    try {
        text = co_await file.source->ReadTextAsync(file.path);
    } catch (const FileError& e) {
        LogReadFailure(key, e);
        co_return Handle<GameObject>{};
    }
    // Another load of the key may have finished while this one waited.
    TemplateTable& r = TheTemplates();
    if (auto it = r.assets.find(key); it != r.assets.end() && it->second) co_return it->second;
    // Pushed only after the wait. If the key were on the stack while this coroutine is suspended,
    // a Get for it in between would be reported as containing itself, and the pops of other builds
    // would no longer match their pushes.
    r.building.push_back(key);
    // No wait happens inside: templates nested in this one are read at once, through Get.
    Handle<GameObject> asset = BuildFromText(key, text, file.source->Describe(file.path));
    r.building.pop_back();
    if (asset) r.assets[key] = asset;
    co_return asset;
}

void TemplateRegistry::Reset() {
    TemplateTable& r = TheTemplates();
    // The objects must be destroyed before the table is cleared, since its handles are the way to
    // reach them. Assets that are already gone give null and are passed over.
    for (auto& [key, asset] : r.assets) {
        if (GameObject* go = asset.get()) DropAsset(*go);
    }
    r.assets.clear();
    r.builders.clear();
    r.building.clear();
    r.folder.reset();
}

namespace {
ServiceSpec TemplatesService() {
    return {.name = "templates", .order = ServiceOrder::Templates, .reset = [] { TemplateRegistry::Reset(); }};
}
HOST_INSTALL_SERVICE(TemplatesService);
}  // namespace

}  // namespace Host
