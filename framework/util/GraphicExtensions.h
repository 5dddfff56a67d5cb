#pragma once
// Alpha of images and sprites, event-trigger entries and scroll snapping.

#include <functional>

#include "host/core/RectTransform.h"
#include "host/ui/EventTrigger.h"
#include "host/ui/Graphic.h"
#include "host/ui/Renderer.h"
#include "host/ui/ScrollRect.h"

namespace Tallowpine::Util {

// Keep red, green and blue; set alpha.
class SpriteRendererExtension {
public:
    static void SetAlpha(Host::SpriteRenderer& renderer, float value) { renderer.color.a = value; }
};

class ImageExtension {
public:
    static void SetAlpha(Host::UI::Image& image, float a) { image.color.a = a; }
};

class EventTriggerExtension {
public:
    // A new entry for triggerType whose handler calls callback; the event data is not passed on.
    // The entry's listener lasts as long as the returned token.
    static Host::ListenerToken AddEntry(Host::UI::EventTrigger& trigger,
                                        Host::UI::EventTriggerType triggerType,
                                        std::function<void()> callback);
};

class ScrollRectExtension {
public:
    // Forces every canvas layout up to date, then moves the content so that the target lands on
    // the scroll view's pivot.
    static void SnapTo(Host::UI::ScrollRect& scroll, Host::RectTransform& target);
};

}  // namespace Tallowpine::Util
