/*
 * Carries out player actions on the button, toggle, slider and input field. A click must pass
 * IsInteractable before it has an effect. Toggle, slider and input field each send their setters
 * through one private Set, which ignores an unchanged value and stores a new one before raising
 * the event, so a listener reads the new state from the widget. The WithoutNotify setters take the
 * same path but raise nothing.
 */
#include "host/ui/Selectable.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Canvas.h"

namespace Host::UI {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    // Climbs from the widget's own object to the root. A blocking group wins even if it ignores
    // its parents, because that test comes first; an allowing group with ignoreParentGroups ends
    // the climb, so groups higher up no longer count.
    for (Transform* at = &transform(); at; at = at->parent()) {
        const auto* group = at->gameObject().GetComponent<CanvasGroup>();
        if (!group || !group->isActiveAndEnabled()) continue;
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::ApplyTint() {
    if (Graphic* graphic = targetGraphic.get()) graphic->color = interactable_ ? normalColor : disabledColor;
}

void Selectable::DeclareFields(TypeBuilder<Selectable>& builder) {
    builder.Field("interactable", &Selectable::interactable_).Field("targetGraphic", &Selectable::targetGraphic);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    // Comes before the equality test, so setting the value the toggle already has still brings the
    // graphic in line.
    if (Graphic* g = graphic.get()) g->SetEnabled(on);
    if (isOn_ == on) return;
    isOn_ = on;
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::DeclareFields(TypeBuilder<Toggle>& builder) {
    builder.Field("isOn", &Toggle::isOn_).Field("graphic", &Toggle::graphic);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed range works: from 10 to 0, a value of 4
    // gives (4 - 10) / (0 - 10) = 0.6.
    if (maxValue_ == minValue_) return 0.f;
    return (value_ - minValue_) / (maxValue_ - minValue_);
}

float Slider::Clamp(float value) const {
    // std::clamp needs the lower bound first, so a reversed range is put in order here.
    float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = Clamp(value);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Invoke(v);
}

void Slider::SetMinValue(float min) {
    minValue_ = wholeNumbers_ ? std::round(min) : min;
    // Clamps the current value again: in a range up to 10, a value of 3 under a new minimum of 5
    // becomes 5, and listeners hear it.
    Set(value_, true);
}

void Slider::SetMaxValue(float max) {
    maxValue_ = wholeNumbers_ ? std::round(max) : max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }
void Slider::SetNormalizedValue(float normalized) {
    // In a range of 10 to 20, 0.25 gives 12.5, which Clamp rounds to 13 when whole numbers are on.
    Set(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.f, 1.f), true);
}

void Slider::DeclareFields(TypeBuilder<Slider>& builder) {
    builder.Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_);
}

std::string InputField::Filter(std::string text) const {
    // `at` counts the characters kept so far, not the place in the input: for an integer, "a-12"
    // gives "-12" and "1-2" gives "12".
    auto refused = [this](unsigned char c, std::size_t at, bool seenPoint) {
        switch (contentType) {
            case ContentType::Standard: return false;
            case ContentType::IntegerNumber: return !(std::isdigit(c) || (c == '-' && at == 0));
            case ContentType::DecimalNumber:
                return !(std::isdigit(c) || (c == '-' && at == 0) || (c == '.' && !seenPoint));
            case ContentType::Alphanumeric: return !std::isalnum(c);
        }
        return false;
    };
    std::string out;
    bool seenPoint = false;
    for (char c : text) {
        if (refused(static_cast<unsigned char>(c), out.size(), seenPoint)) continue;
        seenPoint = seenPoint || c == '.';
        out.push_back(c);
    }
    // Cut after filtering, so refused characters use up none of the limit.
    if (characterLimit > 0 && static_cast<int>(out.size()) > characterLimit) out.resize(static_cast<std::size_t>(characterLimit));
    return out;
}

void InputField::Set(std::string text, bool notify) {
    std::string filtered = Filter(std::move(text));
    if (filtered == text_) return;
    text_ = std::move(filtered);
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && !readOnly) focused_ = true;
}

void InputField::Type(std::string_view characters) {
    if (!focused_ || readOnly) return;
    // Old and new text are filtered together, so typing ".2" after "1.5" in a decimal field gives
    // "1.52".
    Set(text_ + std::string(characters), true);
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls EndEdit again does not raise it twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::DeclareFields(TypeBuilder<InputField>& builder) {
    builder.Field("text", &InputField::text_).Field("characterLimit", &InputField::characterLimit);
}

}  // namespace Host::UI

HOST_REGISTER_TYPE(Host::UI::Selectable, Host::Behaviour);
HOST_REGISTER_TYPE(Host::UI::Button, Host::UI::Selectable);
HOST_REGISTER_TYPE(Host::UI::Toggle, Host::UI::Selectable);
HOST_REGISTER_TYPE(Host::UI::Slider, Host::UI::Selectable);
HOST_REGISTER_TYPE(Host::UI::InputField, Host::UI::Selectable);
