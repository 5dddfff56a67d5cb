/*
 * Builds the fade, zoom and slide tweens and hands each one back to the caller. Start and target
 * values are worked out at the call, so an animation depends on the state the element is in at
 * that moment.
 */
#include "framework/util/AnimationExtension.h"

#include "host/core/RectTransform.h"
#include "host/core/Transform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"

namespace Tallowpine::Util {

Host::Tween AnimationExtension::BlendIn(Host::UI::CanvasGroup& canvasGroup, float time) {
    canvasGroup.alpha = 0.f;
    return Host::Tweens::Fade(canvasGroup, 1.f, time).SetEase(Host::EaseType::OutQuad).SetUnscaled();
}

Host::Tween AnimationExtension::BlendOut(Host::UI::CanvasGroup& canvasGroup, float time) {
    canvasGroup.alpha = 1.f;
    return Host::Tweens::Fade(canvasGroup, 0.f, time).SetEase(Host::EaseType::OutQuad).SetUnscaled();
}

Host::Tween AnimationExtension::EnlargeSize(Host::Transform& rectTransform, float downScale, float time) {
    // Read before the scale is reduced, because it is the tween's target. With scale 1 and
    // downScale 0.5 the element jumps to 0.5 and grows back to 1. The element must be at its full
    // size when this is called.
    const Host::Vector3 scale = rectTransform.localScale();
    rectTransform.SetLocalScale(scale * downScale);
    return Host::Tweens::Scale(rectTransform, scale, time).SetUnscaled();
}

Host::Tween AnimationExtension::CompressSize(Host::Transform& rectTransform, float downScale, float time) {
    // Nothing here restores the scale: 1 with downScale 0.8 ends at 0.8.
    return Host::Tweens::Scale(rectTransform, rectTransform.localScale() * downScale, time).SetUnscaled();
}

Host::Tween AnimationExtension::BlendIn(Host::UI::Graphic& graphic, float time, float finalAlpha) {
    graphic.SetAlpha(0.f);
    return Host::Tweens::Fade(graphic, finalAlpha, time);
}

Host::Tween AnimationExtension::BlendOut(Host::UI::Graphic& graphic, float time, float finalAlpha) {
    // Unlike the canvas group version this sets no starting alpha, so a half-faded graphic goes on
    // from where it is.
    return Host::Tweens::Fade(graphic, finalAlpha, time);
}

Host::Tween AnimationExtension::MoveRightIn(Host::RectTransform& element, float distance, float time) {
    // The present position is the start, not the end, of the slide. At x 100 with width 200 and
    // distance 0.5 the target is 200.
    return Host::Tweens::LocalMoveX(element, element.localPosition().x + element.rect().width * distance, time);
}

Host::Tween AnimationExtension::MoveLeftIn(Host::RectTransform& element, float distance, float time) {
    return Host::Tweens::LocalMoveX(element, element.localPosition().x - element.rect().width * distance, time);
}

Host::Tween AnimationExtension::MoveDownIn(Host::RectTransform& element, float distance, float time) {
    return Host::Tweens::LocalMoveY(element, element.localPosition().y - element.rect().height * distance, time);
}

Host::Tween AnimationExtension::MoveUpIn(Host::RectTransform& element, float distance, float time) {
    return Host::Tweens::LocalMoveY(element, element.localPosition().y + element.rect().height * distance, time);
}

}  // namespace Tallowpine::Util
