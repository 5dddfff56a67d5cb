#pragma once
// The widgets a player works: button, toggle, slider and input field. Each holds its state and
// raises its event; a click reaches them through the pointer's listener lists (Pointer::Click).
// A widget reacts only while it is running and interactable, and no canvas group above it has
// turned interaction off.

#include <string>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/Graphic.h"
#include "host/ui/Pointer.h"
#include "host/ui/WidgetEvent.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Host::UI {

class Selectable : public Behaviour {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Own flag, the behaviour running, and every canvas group above allowing interaction.
    bool IsInteractable() const;

    // The graphic the widget tints: normal colour while interactable, disabled colour otherwise.
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void DeclareFields(TypeBuilder<Selectable>& builder);

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
    void OnEnable() override { ApplyTint(); }

private:
    void ApplyTint();
    bool interactable_ = true;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    WidgetEvent<> onClick;

    // What a tap does: the click event, when the button is interactable.
    void OnPointerClick(const PointerEventData& data) override;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle&) = default;

    WidgetEvent<bool> onValueChanged;
    // Shown while on (a check mark); may be empty.
    Handle<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& data) override;

    static void DeclareFields(TypeBuilder<Toggle>& builder);

private:
    void Set(bool on, bool notify);
    bool isOn_ = false;
};

class Slider : public Selectable {
public:
    Slider() = default;
    Slider(const Slider&) = default;

    WidgetEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    float value() const { return value_; }
    float normalizedValue() const;

    // The value is kept within the range (rounded when whole numbers are on); a change of the
    // range moves the value into it and tells the listeners when it moved.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool whole);
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetNormalizedValue(float normalized);

    static void DeclareFields(TypeBuilder<Slider>& builder);

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    float minValue_ = 0.f;
    float maxValue_ = 1.f;
    bool wholeNumbers_ = false;
    float value_ = 0.f;
};

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class InputField : public Selectable, public IPointerClickHandler {
public:
    InputField() = default;
    InputField(const InputField&) = default;

    WidgetEvent<const std::string&> onValueChanged;
    WidgetEvent<const std::string&> onEndEdit;

    int characterLimit = 0;  // 0: no limit
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;

    const std::string& text() const { return text_; }
    // Characters the content type refuses are dropped and the limit cuts the rest, as typing would.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool isFocused() const { return focused_; }
    // A tap focuses the field; typing appends; ending the edit (the keyboard's done key) raises
    // onEndEdit with the text.
    void OnPointerClick(const PointerEventData& data) override;
    void Type(std::string_view characters);
    void EndEdit();

    static void DeclareFields(TypeBuilder<InputField>& builder);

private:
    std::string Filter(std::string text) const;
    void Set(std::string text, bool notify);
    std::string text_;
    bool focused_ = false;
};

}  // namespace Host::UI
