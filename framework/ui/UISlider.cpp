/*
 * Ties a host slider to its whole-number label and, in the derived widget, to two step buttons.
 * Setup subscribes to the slider's change event; from there OnValueChanged rewrites the label and,
 * in the derived widget, switches the buttons on or off. The slider holds the only copy of the
 * value, and label and buttons are worked out from it. An unset slider, label or button is skipped
 * by its null check.
 */
#include "framework/ui/UISlider.h"

#include <cmath>

#include "framework/localization/StringNumber.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::UI {

// The bound member is virtual, so the one listener added here also reaches the override in
// UISliderPlus, which therefore adds no change listener of its own.
void UISlider::Setup() {
    if (Host::UI::Slider* slider = _slider.get()) {
        slider->onValueChanged.AddListener(Host::Callback<float>::Bind<&UISlider::OnValueChanged>(*this));
    }
}

void UISlider::WriteLabel(float value) {
    Host::UI::Text* label = _valueText.get();
    if (!label) return;
    // A bare cast would cut 2.9 down to 2; rounding first gives 3. In the default rounding mode
    // 2.5 gives 2 and 3.5 gives 4.
    label->SetText(Localization::StringNumber::IntToText(static_cast<int>(std::nearbyint(value))));
}

void UISlider::OnValueChanged(float value) { WriteLabel(value); }

float UISlider::Value() const {
    const Host::UI::Slider* slider = _slider.get();
    return slider ? slider->value() : 0.f;
}

bool UISlider::IsMinValue() const {
    const Host::UI::Slider* slider = _slider.get();
    // An exact float comparison. With no slider this and IsMaxValue are both false, although
    // Value() reads 0.
    return slider && slider->value() == slider->minValue();
}

bool UISlider::IsMaxValue() const {
    const Host::UI::Slider* slider = _slider.get();
    return slider && slider->value() == slider->maxValue();
}

void UISlider::SetValue(float value) {
    if (Host::UI::Slider* slider = _slider.get()) slider->SetValue(value);
    // The label is written from the value read back, so it shows what the slider holds and not
    // what was asked for. With no slider it shows 0.
    WriteLabel(Value());
}

void UISlider::SetRange(float min, float max) {
    if (Host::UI::Slider* slider = _slider.get()) {
        slider->SetMinValue(min);
        slider->SetMaxValue(max);
    }
}

void UISlider::SetChangeValueCallback(const Host::Callback<float>& action) {
    if (Host::UI::Slider* slider = _slider.get()) slider->onValueChanged.AddListener(action);
}

void UISlider::RemoveChangeValueCallback(const Host::Callback<float>& action) {
    if (Host::UI::Slider* slider = _slider.get()) slider->onValueChanged.RemoveListener(action);
}

void UISlider::ClearAllCallback() {
    // In UISliderPlus the same listener refreshes the buttons, so that stops too; the click
    // listeners sit on the buttons and stay.
    if (Host::UI::Slider* slider = _slider.get()) slider->onValueChanged.RemoveAllListeners();
}

void UISliderPlus::Setup() {
    UISlider::Setup();
    if (Host::UI::Button* add = _addButton.get())
        KeepListener(add->onClick.AddListener([this] { Step(1.f); }));
    if (Host::UI::Button* minus = _minusButton.get())
        KeepListener(minus->onClick.AddListener([this] { Step(-1.f); }));
    // The buttons match the starting value, not only the first change.
    RefreshButtons(Value());
}

// Moves the slider only. Label and buttons follow through its change event, as they do when the
// player drags it.
void UISliderPlus::Step(float delta) {
    Host::UI::Slider* slider = _slider.get();
    if (!slider) return;
    if (delta > 0.f && IsMaxValue()) return;
    if (delta < 0.f && IsMinValue()) return;
    slider->SetValue(slider->value() + delta);
}

void UISliderPlus::OnValueChanged(float value) {
    UISlider::OnValueChanged(value);
    RefreshButtons(value);
}

void UISliderPlus::RefreshButtons(float value) {
    const Host::UI::Slider* slider = _slider.get();
    if (!slider) return;
    // Strict comparisons switch a button off exactly at its limit. With a range of 1 to 5, value 1
    // disables minus and value 5 disables add; if minimum and maximum are equal, both are off.
    if (Host::UI::Button* add = _addButton.get()) add->SetInteractable(value < slider->maxValue());
    if (Host::UI::Button* minus = _minusButton.get()) minus->SetInteractable(value > slider->minValue());
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::UISlider, Host::Behaviour)
    .Field("_slider", &Tallowpine::UI::UISlider::_slider)
    .Field("_valueText", &Tallowpine::UI::UISlider::_valueText);
HOST_REGISTER_TYPE(Tallowpine::UI::UISliderPlus, Tallowpine::UI::UISlider)
    .Field("_addButton", &Tallowpine::UI::UISliderPlus::_addButton)
    .Field("_minusButton", &Tallowpine::UI::UISliderPlus::_minusButton);
