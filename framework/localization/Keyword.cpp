/*
 * Splits keyword keys at their last slash and loads keyword configs on first use, through one
 * loader that every KeywordConfigCache shares.
 */
#include "framework/localization/Keyword.h"

namespace Tallowpine::Localization {
namespace {
KeywordConfigCache::Loader& CurrentLoader() {
    static KeywordConfigCache::Loader loader;
    return loader;
}
}  // namespace

std::string_view Keyword::category() const {
    // For "ui/menu/start" the category is "ui/menu" and the name "start"; a key without a slash is
    // all name. Both views point into _key.
    const auto slash = _key.rfind('/');
    return slash == std::string::npos ? std::string_view() : std::string_view(_key).substr(0, slash);
}

std::string_view Keyword::name() const {
    const auto slash = _key.rfind('/');
    return slash == std::string::npos ? std::string_view(_key) : std::string_view(_key).substr(slash + 1);
}

std::shared_ptr<const KeywordsConfig> KeywordConfigCache::Config() {
    // Without a loader, or when it returns null, the next call tries again.
    if (!config_ && CurrentLoader()) config_ = CurrentLoader()(path_);
    return config_;
}

void KeywordConfigCache::SetLoader(Loader loader) { CurrentLoader() = std::move(loader); }
void KeywordConfigCache::ResetLoader() { CurrentLoader() = nullptr; }

KeywordConfigCache& Keywords::Cache() {
    static KeywordConfigCache cache("Config/KeywordsConfig");
    return cache;
}

KeywordConfigCache& LocalizationKeys::Cache() {
    static KeywordConfigCache cache("Config/LocalizationKeysConfig");
    return cache;
}

}  // namespace Tallowpine::Localization
