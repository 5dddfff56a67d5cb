#pragma once
// The game's text table: one table per language column of the localization sheet. English until a
// language is set, and in place of a language the sheet lacks; a key missing from the current
// language shows as "Missing <key> <language>" (no English fallback), so gaps are visible on screen.

#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "framework/localization/ILocalizationManager.h"
#include "framework/localization/LocalizationData.h"

namespace Tallowpine::Localization {

// The localization sheet as read: the column names after the id, and every tab's rows.
struct LocalizationSheet {
    std::vector<std::string> fieldNames;
    std::vector<std::vector<std::shared_ptr<const LocalizationData>>> tabs;
};

// A column that is not a language, or a key that appears twice; stops start-up.
class LocalizationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalizationManager : public ILocalizationManager {
public:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

    explicit LocalizationManager(const LocalizationSheet& sheet);

    SystemLanguage CurrentLanguage() const override { return currentLanguage_; }
    void Register(const std::shared_ptr<ILocalizable>& localizable) override;
    void Unregister(const std::shared_ptr<ILocalizable>& localizable) override;
    void SetLanguage(SystemLanguage language) override;
    bool SupportLanguage(SystemLanguage language) const override { return lookup_.contains(language); }
    void ApplyCurrentLanguage() override { SetLanguage(currentLanguage_); }
    void ClearListeners() override { listeners_.clear(); }

    std::string GetLocalizedString(std::string_view id) const override;
    std::string GetLocalizedString(std::string_view id, SystemLanguage language) const;
    std::string GetLocalizedString(std::string_view id, std::span<const Util::FormatArg> parameters) const override;
    std::string GetLocalizedString(std::string_view id, SystemLanguage language,
                                   std::span<const Util::FormatArg> parameters) const;
    template <class... A>
        requires(sizeof...(A) > 0 && (std::is_constructible_v<Util::FormatArg, const A&> && ...))
    std::string GetLocalizedFormat(std::string_view id, const A&... parameters) const {
        const Util::FormatArg list[] = {Util::FormatArg(parameters)...};
        return GetLocalizedString(id, std::span<const Util::FormatArg>(list));
    }

    // The current language's whole table (empty when the sheet lacks it).
    const Table& AllId() const;

private:
    const Table* TableOf(SystemLanguage language) const;

    SystemLanguage currentLanguage_ = SystemLanguage::English;
    std::vector<std::weak_ptr<ILocalizable>> listeners_;
    std::unordered_map<SystemLanguage, Table> lookup_;
};

}  // namespace Tallowpine::Localization
