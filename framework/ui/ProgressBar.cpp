/*
 * Drives a fill image and a text label for two bar types, one with a plain label and one with a
 * rich one. ProgressBar writes its fill at once; ProgressBarTMP does so for a ready percentage and
 * eases towards current / max through DoLeanFillAmount in its other overloads. The helpers at the
 * top skip an empty handle, so a bar may lack its image or its label.
 */
#include "framework/ui/ProgressBar.h"

#include <charconv>

#include "framework/localization/StringNumber.h"
#include "framework/util/Vector3Extension.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::UI {

namespace {

using Localization::StringNumber;

std::string PercentText(float percentage) {
    // Truncated, as the fraction is dropped: 0.999 shows 99%.
    std::string text(StringNumber::IntToText(static_cast<int>(percentage * 100.f)));
    text += '%';
    return text;
}

template <class Label>
void SetLabel(const Host::Handle<Label>& label, std::string text) {
    if (Label* l = label.get()) l->SetText(std::move(text));
}

void SetFill(const Host::Handle<Host::UI::Image>& image, float amount) {
    if (Host::UI::Image* i = image.get()) i->SetFillAmount(amount);
}

template <class Label>
void SetGraphics(const Host::Handle<Host::UI::Image>& image, const Host::Handle<Label>& label, bool active) {
    if (Host::UI::Image* i = image.get()) i->SetEnabled(active);
    if (Label* l = label.get()) l->SetEnabled(active);
}

}  // namespace

void ProgressBar::SetProgress(float percentage) {
    SetFill(_fillImage, percentage);
    SetLabel(_valueText, PercentText(percentage));
}

void ProgressBar::SetProgress(int current, int max) {
    // Both operands become float first; as integers, 3 / 4 would give a fill of 0 instead of 0.75.
    SetFill(_fillImage, static_cast<float>(current) / static_cast<float>(max));
    SetLabel(_valueText, std::to_string(current) + "/" + std::to_string(max));
}

void ProgressBar::SetActiveGraphic(bool active) { SetGraphics(_fillImage, _valueText, active); }

void ProgressBarTMP::SetProgress(float percentage) {
    SetFill(_fillImage, percentage);
    SetLabel(_valueText, PercentText(percentage));
}

void ProgressBarTMP::SetProgress(float current, float max) {
    DoLeanFillAmount(current, max);
    // The scaling to percent comes before the rounding, so the two decimals belong to the
    // percentage: 1 of 3 gives 33.33.
    const double percent = Util::RoundDecimals(static_cast<double>(current) / static_cast<double>(max) * 100.0, 2);
    char buffer[32];
    // to_chars writes the shortest form and no terminator, so 1 of 2 reads 50% and not 50.00%, and
    // the string has to be built from the returned end pointer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, percent).ptr;
    SetLabel(_valueText, std::string(buffer, end) + "%");
}

void ProgressBarTMP::SetProgress(int current, int max, std::string progressText) {
    DoLeanFillAmount(static_cast<float>(current), static_cast<float>(max));
    SetLabel(_valueText, std::move(progressText));
}

void ProgressBarTMP::SetProgress(float current, float max, std::string progressText) {
    DoLeanFillAmount(current, max);
    SetLabel(_valueText, std::move(progressText));
}

void ProgressBarTMP::DoLeanFillAmount(float current, float max) {
    // Comes before the image check, so an ease left over is stopped even when the image is gone.
    // Without the kill, two tweens would write the same fill.
    fillTween_.Kill();
    if (!_fillImage) return;
    const Host::Handle<Host::UI::Image> handle = _fillImage;
    // The getter makes the ease start from the fill the image has, not from 0. Both lambdas hold
    // their own copy of the handle and so do not depend on this bar.
    fillTween_ = Host::Tweens::To([handle] { return handle ? handle->fillAmount() : 0.f; },
                                  [handle](float amount) { SetFill(handle, amount); }, current / max, kFillDuration);
    // Not bound to the image with SetTarget: the engine takes a value tween's target for a
    // transform when it starts. The setter's handle already makes a gone image harmless.
}

void ProgressBarTMP::SetActiveGraphic(bool active) { SetGraphics(_fillImage, _valueText, active); }

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::ProgressBar, Host::Behaviour)
    .Field("_fillImage", &Tallowpine::UI::ProgressBar::_fillImage)
    .Field("_valueText", &Tallowpine::UI::ProgressBar::_valueText);
HOST_REGISTER_TYPE(Tallowpine::UI::ProgressBarTMP, Host::Behaviour)
    .Field("_fillImage", &Tallowpine::UI::ProgressBarTMP::_fillImage)
    .Field("_valueText", &Tallowpine::UI::ProgressBarTMP::_valueText);
