#pragma once
// Keywords: category/name paths picked from lists in the editor; the game uses the name part (stat
// names in effects and attributes, localization keys). The lists themselves are editor data.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tallowpine::Localization {

class Keyword {
public:
    Keyword() = default;
    Keyword(std::string key) : _key(std::move(key)) {}  // NOLINT: a text converts to a keyword
    Keyword(const char* key) : _key(key ? key : "") {}  // NOLINT

    const std::string& fullPath() const { return _key; }
    // Up to the last '/'; "" without one.
    std::string_view category() const;
    // The last segment ("" when the key ends with '/').
    std::string_view name() const;
    operator std::string() const { return std::string(name()); }  // NOLINT: used where a text is

private:
    std::string _key;
};

class LocalizationKey : public Keyword {
public:
    using Keyword::Keyword;
};

struct KeywordCategory {
    std::string name;
    bool expanded = false;
    std::vector<std::string> keywords;
};

struct KeywordsConfig {
    std::vector<KeywordCategory> keyWordCategories;
};

// The editor's keyword lists, loaded on first use through the resource loader the host installs.
class KeywordConfigCache {
public:
    using Loader = std::function<std::shared_ptr<const KeywordsConfig>(std::string_view path)>;
    explicit KeywordConfigCache(std::string_view path) : path_(path) {}
    // Loads while nothing is cached; a failed load caches nothing.
    std::shared_ptr<const KeywordsConfig> Config();
    static void SetLoader(Loader loader);
    void Reset() { config_.reset(); }
    static void ResetLoader();

private:
    std::string_view path_;
    std::shared_ptr<const KeywordsConfig> config_;
};

struct Keywords {
    static KeywordConfigCache& Cache();  // "Config/KeywordsConfig"
    static std::shared_ptr<const KeywordsConfig> Config() { return Cache().Config(); }
};
struct LocalizationKeys {
    static KeywordConfigCache& Cache();  // "Config/LocalizationKeysConfig"
    static std::shared_ptr<const KeywordsConfig> Config() { return Cache().Config(); }
};

}  // namespace Tallowpine::Localization
