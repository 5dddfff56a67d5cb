#pragma once
// The slider dialog with a price (dialog id GenericSliderValue): the slider dialog with an int price
// per unit, set by whoever opens it, and rich-text content.

#include <string>

#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/ModalDialogManager.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Text.h"

namespace Framework {

class PriceSliderDialog : public SliderSelectValueDialog {
public:
    PriceSliderDialog() = default;
    PriceSliderDialog(const PriceSliderDialog&) = default;

    // The price of one unit, set by whoever opens it.
    Host::RuntimeOnly<int> Price;
    Host::Handle<Host::UI::RichText> _richContentText;

    // Into the rich-text content when the layout has one, else the plain content.
    void SetContentText(const std::string& text) override;

    static constexpr const char* kTemplateKey = "dialogs/PriceSliderDialog";
    // Its template, laid out as the stock slider dialog with a rich-text content (again after an
    // engine reset), and the dialog table row that serves it.
    static void RegisterTemplate();
    static Tallowpine::UI::ModalDialogData DialogData();
    static void DeclareFields(Host::TypeBuilder<PriceSliderDialog>& builder);
};

}  // namespace Framework
