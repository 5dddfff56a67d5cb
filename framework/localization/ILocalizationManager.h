#pragma once
// Texts by key in the current language, and the listeners that show them again when it changes.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/localization/SystemLanguage.h"
#include "framework/util/TextFormat.h"

namespace Tallowpine::Localization {

// Anything that shows localized texts: told the language at once on registration and on every change.
class ILocalizable {
public:
    virtual ~ILocalizable() = default;
    virtual void OnLocalizing(SystemLanguage language) = 0;
};

class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;
    virtual SystemLanguage CurrentLanguage() const = 0;
    // The manager holds listeners weakly: one that is destroyed simply stops hearing.
    virtual void Register(const std::shared_ptr<ILocalizable>& localizable) = 0;
    virtual void Unregister(const std::shared_ptr<ILocalizable>& localizable) = 0;
    virtual void SetLanguage(SystemLanguage language) = 0;
    virtual bool SupportLanguage(SystemLanguage language) const = 0;
    virtual void ApplyCurrentLanguage() = 0;
    virtual std::string GetLocalizedString(std::string_view id) const = 0;
    virtual std::string GetLocalizedString(std::string_view id, std::span<const Util::FormatArg> parameters) const = 0;
    virtual void ClearListeners() = 0;
};

}  // namespace Tallowpine::Localization
