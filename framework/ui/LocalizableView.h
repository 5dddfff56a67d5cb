#pragma once
// A view that shows localized texts: it hears the language from its first initialization until it
// is disposed.

#include <memory>
#include <string>
#include <string_view>

#include "framework/localization/ILocalizationManager.h"
#include "framework/ui/BaseView.h"
#include "host/core/RuntimeOnly.h"

namespace Tallowpine::UI {

class LocalizableView : public BaseView, public Localization::ILocalizable {
public:
    void Initialize() override;
    void Dispose() override;
    void OnLocalizing(Localization::SystemLanguage language) override = 0;
    // The key itself when no localization manager is there.
    std::string GetLocalizedString(std::string_view id) const;

protected:
    LocalizableView() = default;

private:
    // The manager holds listeners weakly through shared pointers; a component is not one, so a
    // small relay stands for it and dies with it.
    class Relay;
    Host::RuntimeOnly<std::shared_ptr<Relay>> relay_;
};

}  // namespace Tallowpine::UI
