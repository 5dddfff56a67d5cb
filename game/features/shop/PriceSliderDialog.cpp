#include "game/features/shop/PriceSliderDialog.h"

#include "host/core/TypeRegistry.h"

namespace Framework {

void PriceSliderDialog::SetContentText(const std::string& text) {
    if (_richContentText) return _richContentText->SetText(text);
    SliderSelectValueDialog::SetContentText(text);
}

void PriceSliderDialog::DeclareFields(Host::TypeBuilder<PriceSliderDialog>& builder) {
    builder.Field("_richContentText", &PriceSliderDialog::_richContentText);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::PriceSliderDialog, Framework::SliderSelectValueDialog);
