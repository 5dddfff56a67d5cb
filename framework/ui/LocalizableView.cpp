/*
 * Connects a view to the localization service through a relay that forwards each language call to
 * the view's own OnLocalizing. Initialize creates and registers the relay on the first
 * initialization, and Dispose unregisters and drops it.
 */
#include "framework/ui/LocalizableView.h"

#include "framework/localization/LocalizationService.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::UI {

class LocalizableView::Relay : public Localization::ILocalizable {
public:
    explicit Relay(LocalizableView& view) : view_(view) {}
    void OnLocalizing(Localization::SystemLanguage language) override { view_.OnLocalizing(language); }

private:
    LocalizableView& view_;  // the relay lives inside the view
};

void LocalizableView::Initialize() {
    // Read before the base call so that it describes the state on entry; a repeated Initialize
    // then adds no second relay.
    const bool first = !Initialized();
    BaseView::Initialize();
    if (!first) return;
    relay_ = std::make_shared<Relay>(*this);
    if (auto manager = Localization::LocalizationService::Current()) manager->Register(relay_);
}

void LocalizableView::Dispose() {
    BaseView::Dispose();
    // With no relay there is nothing to unregister, so a second Dispose ends here.
    if (!relay_) return;
    if (auto manager = Localization::LocalizationService::Current()) manager->Unregister(relay_);
    relay_.reset();
}

std::string LocalizableView::GetLocalizedString(std::string_view id) const {
    if (auto manager = Localization::LocalizationService::Current()) return manager->GetLocalizedString(id);
    return std::string(id);
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::LocalizableView, Tallowpine::UI::BaseView);
