/*
 * Tweens a scale on press and back on release. ButtonScale measures its resting scale from the
 * transform in Awake and keeps separate tweens for the two directions. ScaleOnTouch works from a
 * configured resting scale, may act on another transform, and keeps one tween, so a press and a
 * release replace each other.
 */
#include "framework/ui/ButtonScale.h"

#include "host/core/TypeRegistry.h"

namespace Tallowpine::UI {

// Copies start without the original's running tweens.

void ButtonScale::Awake() { _originalScale = transform().localScale().x; }

void ButtonScale::OnPointerDown(const Host::UI::PointerEventData&) {
    if (_interactable) Down();
}

void ButtonScale::OnPointerUp(const Host::UI::PointerEventData&) {
    if (_interactable) Up();
}

void ButtonScale::Down() {
    isDown = true;
    _tweenUp.Kill();
    _fromScale = transform().localScale().x;
    // Derived from the resting scale, not the current one, so quick presses do not add up: 0.5
    // with a zoomScale of 1.2 gives 0.6 each time.
    _toScale = _originalScale * zoomScale;
    _tweenUp = Host::Tweens::Scale(transform(), _toScale, kDuration);
    _tweenUp.SetEase(Host::EaseType::Linear);
}

// Only the return is killed: it may overlap a zoom still running.
void ButtonScale::Up() {
    isDown = false;
    _tweenBack.Kill();
    _fromScale = transform().localScale().x;
    _toScale = _originalScale;
    _tweenBack = Host::Tweens::Scale(transform(), _toScale, kDuration);
    // OutBack runs past its target before settling, which gives the spring.
    _tweenBack.SetEase(Host::EaseType::OutBack, kReturnOvershoot);
}

void ButtonScale::DeclareFields(Host::TypeBuilder<ButtonScale>& builder) {
    builder.Field("_interactable", &ButtonScale::_interactable).Field("zoomScale", &ButtonScale::zoomScale);
}

void ScaleOnTouch::Awake() {
    // Fills in only an empty target, so an assigned one is kept.
    if (!target) target = &transform();
}

void ScaleOnTouch::OnPointerDown(const Host::UI::PointerEventData&) {
    tween.Kill();
    Host::Transform* t = target.get();
    if (!t) return;
    tween = Host::Tweens::Scale(*t, originalScale * targetScale, time);
    tween.SetEase(ease);
}

void ScaleOnTouch::OnPointerUp(const Host::UI::PointerEventData&) {
    tween.Kill();
    Host::Transform* t = target.get();
    if (!t) return;
    // With the defaults, a press goes to 0.8 in 0.2 seconds and the release returns to 1 in 0.1.
    tween = Host::Tweens::Scale(*t, originalScale, time * 0.5f);
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::ButtonScale, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::UI::ScaleOnTouch, Host::Behaviour)
    .Field("targetScale", &Tallowpine::UI::ScaleOnTouch::targetScale)
    .Field("time", &Tallowpine::UI::ScaleOnTouch::time)
    .Field("target", &Tallowpine::UI::ScaleOnTouch::target);
