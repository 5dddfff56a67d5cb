#pragma once
// The pop-up animations every dialog and card shares, on the one tween engine: fade a canvas
// group in or out and zoom a panel in or out, all on real time so they play while the game is
// paused; and the graphic fades of the loading overlay, which follow the game's time scale.

#include "host/tween/Tween.h"

namespace Host {
class RectTransform;
class Transform;
}  // namespace Host
namespace Host::UI {
class CanvasGroup;
class Graphic;
}  // namespace Host::UI

namespace Tallowpine::Util {

class AnimationExtension {
public:
    // Alpha 0, then to 1 over `time` (ease-out-quad, unscaled).
    static Host::Tween BlendIn(Host::UI::CanvasGroup& canvasGroup, float time);
    // Alpha 1, then to 0 over `time` (ease-out-quad, unscaled).
    static Host::Tween BlendOut(Host::UI::CanvasGroup& canvasGroup, float time);
    // Scale set to its current value times `downScale`, then back to that value over `time`.
    static Host::Tween EnlargeSize(Host::Transform& rectTransform, float downScale, float time);
    // Scale to its current value times `downScale` over `time`.
    static Host::Tween CompressSize(Host::Transform& rectTransform, float downScale, float time);
    // Alpha 0, then to `finalAlpha` over `time` on scaled time.
    static Host::Tween BlendIn(Host::UI::Graphic& graphic, float time, float finalAlpha);
    // To `finalAlpha` over `time` on scaled time.
    static Host::Tween BlendOut(Host::UI::Graphic& graphic, float time, float finalAlpha);

    // Slides the element by `distance` times its own width (height) over `time`, on scaled time
    // with the default ease: right and up add, left and down subtract.
    static Host::Tween MoveRightIn(Host::RectTransform& element, float distance, float time);
    static Host::Tween MoveLeftIn(Host::RectTransform& element, float distance, float time);
    static Host::Tween MoveDownIn(Host::RectTransform& element, float distance, float time);
    static Host::Tween MoveUpIn(Host::RectTransform& element, float distance, float time);
};

}  // namespace Tallowpine::Util
