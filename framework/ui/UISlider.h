#pragma once
// A slider with a whole-number value label, and the variant with plus and minus buttons (amount
// pickers of shops and crafting).

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/events/Callback.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Tallowpine::UI {

class UISlider : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Slider> _slider;
    Host::Handle<Host::UI::Text> _valueText;

    // Writes the value, to the nearest whole number (halves to even), into the label.
    virtual void OnValueChanged(float value);

    float Value() const;
    bool IsMinValue() const;
    bool IsMaxValue() const;
    void SetValue(float value);
    // The minimum first, then the maximum.
    void SetRange(float min, float max);
    void SetChangeValueCallback(const Host::Callback<float>& action);
    void RemoveChangeValueCallback(const Host::Callback<float>& action);
    // Every listener code added, the widget's own label update included.
    void ClearAllCallback();

protected:
    // First activation: the slider's value changes reach OnValueChanged.
    virtual void Setup();
    void Awake() override { Setup(); }
    void WriteLabel(float value);
};

class UISliderPlus : public UISlider {
public:
    Host::Handle<Host::UI::Button> _addButton;
    Host::Handle<Host::UI::Button> _minusButton;

    // Also: the add button works only below the maximum and the minus button only above the minimum.
    void OnValueChanged(float value) override;

protected:
    void Setup() override;

private:
    void Step(float delta);
    void RefreshButtons(float value);
};

}  // namespace Tallowpine::UI
