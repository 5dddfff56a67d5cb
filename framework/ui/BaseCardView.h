#pragma once
// A reward card: it flies to its place while its skeleton plays "start" then "idle", and its
// contents fade in when the skeleton says so (the "Hienanh" event). What the card shows is the
// derived class's SetData.

#include <utility>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RectTransform.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/Callbacks.h"
#include "host/ui/Canvas.h"

namespace Tallowpine::UI {

class BaseCardViewCore : public Host::Behaviour {
public:
    Host::Handle<Host::UI::CanvasGroup> _canvasGroup;
    Host::Handle<Host::Skeleton::SkeletonGraphic> _cardGraphic;
    // Template values; these apply when a template sets none.
    float _fadeInDuration = 0.5f;
    float _moveDuration = 0.5f;
    // The skeleton's "Hienanh" event, found at start (nullptr when its data has none).
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _showImageEvent;

    Host::RectTransform* RectTransform() const { return rectTransform_; }

    static constexpr const char* kShowImageEvent = "Hienanh";

protected:
    BaseCardViewCore() = default;

    void Start() override;
    void OnDestroy() override;
    // Everything of StartTransition after SetData.
    void PlayTransition(Host::Vector3 position);

private:
    void Listen();

    Host::RuntimeOnly<Host::RectTransform*> rectTransform_;
    Host::RuntimeOnly<Host::Skeleton::CallbackSubscription> events_;    // the skeleton's events
    Host::RuntimeOnly<Host::Skeleton::CallbackSubscription> rebuilds_;  // a rebuilt skeleton is listened to again
};

template <class T>
class BaseCardView : public BaseCardViewCore {
public:
    virtual void SetData(T data) = 0;

    void StartTransition(Host::Vector3 position, T data) {
        SetData(std::move(data));
        PlayTransition(position);
    }
};

}  // namespace Tallowpine::UI
