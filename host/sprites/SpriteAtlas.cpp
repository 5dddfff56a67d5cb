/*
 * Parses atlas descriptions into name-indexed sprite lists and keeps the books on loading them.
 * SpriteAtlases::Load fetches the text from the assets and gives it to SpriteAtlas::Parse, which
 * returns a whole atlas or null. Load counts, the loaded total and the request handler share one
 * static state that Reset replaces. Sprites are counted apart from it, by their constructor and
 * destructor.
 */
#include "host/sprites/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "host/assets/Assets.h"
#include "host/core/Service.h"
#include "host/io/JsonText.h"
#include "host/log/Log.h"

namespace Host {

namespace {

// Kept out of AtlasState so that Reset leaves it alone: sprites that outlive a reset still count
// down when destroyed, and a zeroed counter would go negative.
int gLiveSprites = 0;

struct AtlasState {
    int loaded = 0;
    std::unordered_map<std::string, int> loadCounts;
    SpriteAtlases::RequestHandler handler;
};

AtlasState& A() {
    static AtlasState state;
    return state;
}

}  // namespace

Sprite::Sprite(std::string name, std::string atlasTag, std::string texture, SpriteRect rect)
    : name_(std::move(name)), atlasTag_(std::move(atlasTag)), texture_(std::move(texture)), rect_(rect) {
    ++gLiveSprites;
}

Sprite::~Sprite() { --gLiveSprites; }

int Sprite::liveCount() { return gLiveSprites; }

// The first fault ends the parse, and the half-filled atlas goes away with its shared pointer. The
// image is optional and leaves the texture name empty when absent.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view text, std::string_view what) {
    const auto fail = [&](const std::string& why) -> std::shared_ptr<SpriteAtlas> {
        Log::Error("Sprite atlas \"" + std::string(what) + "\": " + why);
        return nullptr;
    };
    nlohmann::json doc;
    try {
        doc = JsonText::Parse<nlohmann::json>(text, what);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    if (!doc.is_object()) return fail("not an object");
    auto atlas = std::make_shared<SpriteAtlas>();
    if (!doc.contains("tag") || !doc["tag"].is_string()) return fail("no \"tag\"");
    atlas->tag_ = doc["tag"].get<std::string>();
    if (doc.contains("image") && doc["image"].is_string()) atlas->texture_ = doc["image"].get<std::string>();
    if (!doc.contains("sprites") || !doc["sprites"].is_array()) return fail("no \"sprites\" list");
    for (const auto& s : doc["sprites"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return fail("a sprite without a name");
        // Without a "rect" the entry keeps the all-zero rectangle.
        Entry entry{s["name"].get<std::string>(), {}};
        if (s.contains("rect")) {
            const auto& r = s["rect"];
            if (!r.is_array() || r.size() != 4) return fail("sprite \"" + entry.name + "\": rect is not [x, y, w, h]");
            for (const auto& v : r)
                if (!v.is_number()) return fail("sprite \"" + entry.name + "\": rect is not [x, y, w, h]");
            entry.rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        }
        if (atlas->byName_.count(entry.name)) return fail("sprite \"" + entry.name + "\" appears twice");
        // The size before the push is the index the entry is about to get: 0 for the first, 1 for
        // the second. The name must be copied here, before the entry is moved away.
        atlas->byName_.emplace(entry.name, atlas->entries_.size());
        atlas->entries_.push_back(std::move(entry));
    }
    return atlas;
}

bool SpriteAtlas::HasSprite(std::string_view name) const { return byName_.count(std::string(name)) > 0; }

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return nullptr;
    const Entry& entry = entries_[it->second];
    // The sprite copies the tag, texture name and rectangle, so it does not need the atlas to stay
    // alive.
    return std::make_shared<Sprite>(entry.name, tag_, texture_, entry.rect);
}

SpriteAtlasPtr SpriteAtlases::Load(std::string_view resourcePath) {
    // Counted before the attempt, so a missing or malformed file adds to its path's count but not
    // to the loaded total.
    ++A().loadCounts[std::string(resourcePath)];
    const AssetPtr asset = Assets::LoadResource(resourcePath);
    if (!asset) return nullptr;
    SpriteAtlasPtr atlas = SpriteAtlas::Parse(asset->text, resourcePath);
    if (atlas) ++A().loaded;
    return atlas;
}

void SpriteAtlases::Unload(const SpriteAtlasPtr& atlas) {
    // Only the total changes; the atlas object lives on for as long as someone holds it. The check
    // keeps the total from dropping below zero.
    if (atlas && A().loaded > 0) --A().loaded;
}

int SpriteAtlases::loadedCount() { return A().loaded; }

int SpriteAtlases::loadCount(std::string_view resourcePath) {
    // Uses find because operator[] would add an entry for a path that was only asked about.
    const auto it = A().loadCounts.find(std::string(resourcePath));
    return it == A().loadCounts.end() ? 0 : it->second;
}

void SpriteAtlases::SetAtlasRequestHandler(RequestHandler handler) { A().handler = std::move(handler); }

bool SpriteAtlases::HasAtlasRequestHandler() { return static_cast<bool>(A().handler); }

bool SpriteAtlases::RequestAtlas(const std::string& tag, const AtlasAction& action) {
    if (!A().handler) return false;
    const RequestHandler handler = A().handler;  // the handler may replace itself
    // Runs before this call returns, so a handler that answers at once has called the action by
    // the time the caller sees true.
    handler(tag, action);
    return true;
}

void SpriteAtlases::Reset() { A() = {}; }

namespace {

ServiceSpec SpriteAtlasService() {
    return {.name = "sprite-atlases", .order = ServiceOrder::Services + 45, .reset = [] { SpriteAtlases::Reset(); }};
}
HOST_INSTALL_SERVICE(SpriteAtlasService);

}  // namespace

}  // namespace Host
