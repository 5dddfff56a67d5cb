#pragma once
// Sprite atlases: one image holding many named sprites, described by a JSON file of the built-in
// resources ("atlases/<set>/<tag>.json"):
//   { "tag": "SpriteAt_Currency", "image": "atlases/HighEnd/SpriteAt_Currency.png",
//     "size": [1024, 1024], "sprites": [ {"name": "Icon_Currency_Gold", "rect": [0, 0, 128, 128]} ] }
// Loading is synchronous and counted per path; a sprite fetched from an atlas is a new object on
// every fetch, as a renderer's would be, so callers that fetch often keep what they fetched.
// Images that name an atlas by tag ask for it through the atlas-request hook; whoever owns the
// atlases answers it (the game's icon database).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Host {

struct SpriteRect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    bool operator==(const SpriteRect&) const = default;
};

class Sprite {
public:
    Sprite(std::string name, std::string atlasTag, std::string texture, SpriteRect rect);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite();

    const std::string& name() const { return name_; }
    const std::string& atlasTag() const { return atlasTag_; }
    const std::string& texture() const { return texture_; }
    const SpriteRect& rect() const { return rect_; }

    // Sprites alive now, for tests of the caches above.
    static int liveCount();

private:
    std::string name_, atlasTag_, texture_;
    SpriteRect rect_;
};
using SpritePtr = std::shared_ptr<Sprite>;

class SpriteAtlas {
public:
    struct Entry {
        std::string name;
        SpriteRect rect;
    };

    // Null (and one error naming `what` and the fault) when the text is not an atlas.
    static std::shared_ptr<SpriteAtlas> Parse(std::string_view text, std::string_view what);

    const std::string& tag() const { return tag_; }
    const std::string& texture() const { return texture_; }
    int spriteCount() const { return static_cast<int>(entries_.size()); }
    const std::vector<Entry>& entries() const { return entries_; }
    bool HasSprite(std::string_view name) const;
    // A new sprite object on each call; null when the atlas has no sprite of that name.
    SpritePtr GetSprite(std::string_view name) const;

private:
    std::string tag_, texture_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> byName_;
};
using SpriteAtlasPtr = std::shared_ptr<const SpriteAtlas>;

class SpriteAtlases {
public:
    // Reads the atlas at `resourcePath` of the built-in resources at once. Null when it is missing
    // or malformed (logged). Each call is one load until Unload gives it back.
    static SpriteAtlasPtr Load(std::string_view resourcePath);
    // Hands a loaded atlas back to the resource system.
    static void Unload(const SpriteAtlasPtr& atlas);
    // Atlases loaded and not yet unloaded, and how often a path was read from the resources.
    static int loadedCount();
    static int loadCount(std::string_view resourcePath);

    // The atlas-request hook. An image that references an atlas by tag asks with RequestAtlas;
    // the one registered handler answers through the action (with null for "no such atlas").
    using AtlasAction = std::function<void(SpriteAtlasPtr)>;
    using RequestHandler = std::function<void(const std::string& tag, const AtlasAction& action)>;
    static void SetAtlasRequestHandler(RequestHandler handler);
    static bool HasAtlasRequestHandler();
    // True when a handler took the request (it may still answer with null).
    static bool RequestAtlas(const std::string& tag, const AtlasAction& action);

    // Nothing loaded, no handler, counts back to zero.
    static void Reset();
};

}  // namespace Host
