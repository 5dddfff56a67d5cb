/*
 * Drives a card's entrance from two sides: timed tweens move the card and switch its animation,
 * while an event from the skeleton decides when the contents appear. Start hooks up the skeleton,
 * and each rebuild runs the same hook-up again because the animation state and event data may be
 * new. Subscriptions last until OnDestroy.
 */
#include "framework/ui/BaseCardView.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/tween/Tween.h"

namespace Tallowpine::UI {

void BaseCardViewCore::Start() {
    // Set before the early return, so RectTransform() works for a card without a graphic too.
    rectTransform_ = gameObject().rectTransform();
    Host::Skeleton::SkeletonGraphic* graphic = _cardGraphic.get();
    if (!graphic) return;
    rebuilds_ = graphic->OnRebuild.Subscribe([this](Host::Skeleton::SkeletonAnimation&) { Listen(); });
    Listen();
}

void BaseCardViewCore::Listen() {
    // The old subscription and event pointer go first, so an early return below leaves nothing
    // tied to the replaced skeleton.
    events_.Unsubscribe();
    _showImageEvent = nullptr;
    Host::Skeleton::SkeletonGraphic* graphic = _cardGraphic.get();
    if (!graphic || !graphic->state()) return;
    if (const auto& data = graphic->skeletonData()) _showImageEvent = data->FindEvent(kShowImageEvent);
    // Events are matched by data pointer, not by name, which is why the pointer is looked up anew
    // on each rebuild.
    events_ = graphic->state()->onEvent.Subscribe([this](Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
        // Only the card's own "Hienanh" shows the contents; other events are the skeleton's business.
        if (!_showImageEvent || e.data != _showImageEvent) return;
        if (Host::UI::CanvasGroup* group = _canvasGroup.get()) Host::Tweens::Fade(*group, 1.f, _fadeInDuration);
    });
}

// Both callbacks capture a bare this, so they must end before the card does.
void BaseCardViewCore::OnDestroy() {
    events_.Unsubscribe();
    rebuilds_.Unsubscribe();
}

void BaseCardViewCore::PlayTransition(Host::Vector3 position) {
    if (Host::Skeleton::SkeletonGraphic* graphic = _cardGraphic.get()) {
        graphic->SetAnimation("start", false);
        // The graphic may be gone when the call fires a second later, so the lambda holds a handle
        // instead of a pointer.
        const Host::Handle<Host::Skeleton::SkeletonGraphic> card = _cardGraphic;
        Host::Tweens::DelayedCall(1.f, [card] {
            if (Host::Skeleton::SkeletonGraphic* g = card.get()) g->SetAnimation("idle", true);
        }).SetTarget(*this);
    }
    // Hidden at once, whatever the tween timing; the skeleton's event starts the fade back to 1.
    if (Host::UI::CanvasGroup* group = _canvasGroup.get()) group->alpha = 0.f;
    Host::Tweens::Move(transform(), position, _moveDuration);
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::BaseCardViewCore, Host::Behaviour)
    .Field("_canvasGroup", &Tallowpine::UI::BaseCardViewCore::_canvasGroup)
    .Field("_cardGraphic", &Tallowpine::UI::BaseCardViewCore::_cardGraphic)
    .Field("_fadeInDuration", &Tallowpine::UI::BaseCardViewCore::_fadeInDuration)
    .Field("_moveDuration", &Tallowpine::UI::BaseCardViewCore::_moveDuration);
