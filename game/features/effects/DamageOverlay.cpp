/*
 * Flashes two image layers in answer to battle events. AddViews fetches the view and subscribes
 * two handlers; each handler filters its event and restarts its own layer's fade-in, whose
 * completion starts the fade-out. Every tween step passes through the presenter's alpha updater to
 * the view, which writes the layer's CanvasGroup. The layers share no tween ids, so a
 * crowd-control status and a hit can play over each other without cutting either short.
 */
#include "game/features/effects/DamageOverlay.h"

#include "game/battle/actors/Actor.h"
#include "game/battle/status/BaseStatus.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/TypeRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"

namespace Framework {

// When the handle yields no group, the call does nothing.
void DamageOverlayView::SetHardHitImageAlpha(float alpha) {
    if (auto* group = overlayImage.get()) group->alpha = alpha;
}

void DamageOverlayView::SetSoftHitImageAlpha(float alpha) {
    if (auto* group = overlaySoftImage.get()) group->alpha = alpha;
}

DamageOverlayView& DamageOverlayView::Create(Host::Transform& uiRoot) {
    auto& object = Host::GameObject::CreateWithRect("DamageOverlayView", &uiRoot);
    // Switched off before the components go on, and nothing below switches it on again: whoever
    // shows the view has to activate it.
    object.SetActive(false);
    object.AddComponent<Host::UI::Canvas>();
    auto& view = object.AddComponent<DamageOverlayView>();
    const auto layer = [&object](const char* name) {
        auto& image = Host::GameObject::CreateWithRect(name, &object.transform());
        image.AddComponent<Host::UI::Image>().raycastTarget = false;  // taps go through to the pad
        auto& group = image.AddComponent<Host::UI::CanvasGroup>();
        group.alpha = 0.f;
        group.blocksRaycasts = false;
        // The group is handed back rather than the image, because the fades drive the group's
        // alpha.
        return Host::Handle<Host::UI::CanvasGroup>(group);
    };
    view.overlayImage = layer("HardHit");
    view.overlaySoftImage = layer("SoftHit");
    return view;
}

void DamageOverlayView::DeclareFields(Host::TypeBuilder<DamageOverlayView>& builder) {
    builder.Field("overlayImage", &DamageOverlayView::overlayImage)
        .Field("overlaySoftImage", &DamageOverlayView::overlaySoftImage)
        .Field("fadeInDuration", &DamageOverlayView::fadeInDuration)
        .Field("fadeOutDuration", &DamageOverlayView::fadeOutDuration);
}

DamageOverlayPresenter::DamageOverlayPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform)
    : BaseViewPresenter(scenePresenter, transform) {}

DamageOverlayPresenter::~DamageOverlayPresenter() {
    // The fades call back into this presenter.
    for (Host::TweenId id : {fadeInHardHitId, fadeOutHardHitId, fadeInSoftHitId, fadeOutSoftHitId}) Host::Tweens::Kill(id);
}

void DamageOverlayPresenter::AddViews() {
    // Taken before the subscriptions, so that the handlers find the view set from their first
    // event.
    damageOverlayView = AddView<DamageOverlayView>(true);
    // Ordinary listeners: the scene's exit drops them with the scene.
    _statusListener = Tallowpine::EventSystem::Subscription(
        Status::Events::AddStatus,
        Host::Callback<Character::Actor*, Character::Actor*, Status::BaseStatus*>(*this, &DamageOverlayPresenter::OnAddStatus));
    _hitListener = Tallowpine::EventSystem::Subscription(Damage::Events::DamageResult,
                                                         Damage::DamageResultCallback(*this, &DamageOverlayPresenter::OnHitResult));
}

bool DamageOverlayPresenter::IsLocalSide(const Character::Actor* actor) {
    // A null actor counts as not local, so the handlers need no null check of their own for the
    // defender.
    return actor && actor->Tags().HasTag(PlayerTag) && !actor->Tags().HasTag(EnemyTag);
}

void DamageOverlayPresenter::OnAddStatus(Character::Actor* attacker, Character::Actor* defender, Status::BaseStatus* status) {
    (void)attacker;
    // Anything filtered out here returns before the kills below, so it leaves a running flash
    // alone.
    if (!IsLocalSide(defender) || !status || !status->Tags().HasTag(CrowdControlTag)) return;
    if (!damageOverlayView) return;
    // Both fades write the same alpha, so whichever is running has to end first. With the default
    // durations, a status 0.2 s after the last one arrives 0.1 s into the 0.3 s fade-out.
    Host::Tweens::Kill(fadeInHardHitId);
    Host::Tweens::Kill(fadeOutHardHitId);
    // No fade-out exists until the new fade-in completes; 0 keeps the id from naming the killed
    // one.
    fadeOutHardHitId = 0;
    UpdateHardHitAlpha(0.f);  // the restart shows at once, not on the tween's first step
    fadeInHardHitId = Host::Tweens::To(0.f, 1.f, damageOverlayView->FadeInDuration(), [this](float v) { UpdateHardHitAlpha(v); })
                          .OnComplete([this] { OnFadeOutHardHit(); })
                          .id();
}

void DamageOverlayPresenter::OnHitResult(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& source,
                                         Damage::HitResult result) {
    (void)attacker, (void)source;
    // The result is tested first: an unsuccessful hit neither starts a flash nor restarts one.
    if (!result.Success() || !IsLocalSide(defender) || !damageOverlayView) return;
    Host::Tweens::Kill(fadeInSoftHitId);
    Host::Tweens::Kill(fadeOutSoftHitId);
    fadeOutSoftHitId = 0;
    UpdateSoftHitAlpha(0.f);
    fadeInSoftHitId = Host::Tweens::To(0.f, 1.f, damageOverlayView->FadeInDuration(), [this](float v) { UpdateSoftHitAlpha(v); })
                          .OnComplete([this] { OnFadeOutSoftHit(); })
                          .id();
}

// Called when the fade-in completes, this starts the fade-out rather than reporting its end. It
// begins at 1, where the fade-in stopped, so the layer doesn't jump.
void DamageOverlayPresenter::OnFadeOutHardHit() {
    if (!damageOverlayView) return;
    fadeOutHardHitId =
        Host::Tweens::To(1.f, 0.f, damageOverlayView->FadeOutDuration(), [this](float v) { UpdateHardHitAlpha(v); }).id();
}

// The soft layer's counterpart, storing its own id so that the next hit or the destructor can kill
// it.
void DamageOverlayPresenter::OnFadeOutSoftHit() {
    if (!damageOverlayView) return;
    fadeOutSoftHitId =
        Host::Tweens::To(1.f, 0.f, damageOverlayView->FadeOutDuration(), [this](float v) { UpdateSoftHitAlpha(v); }).id();
}

void DamageOverlayPresenter::UpdateHardHitAlpha(float value) {
    if (damageOverlayView) damageOverlayView->SetHardHitImageAlpha(value);
}

void DamageOverlayPresenter::UpdateSoftHitAlpha(float value) {
    if (damageOverlayView) damageOverlayView->SetSoftHitImageAlpha(value);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::DamageOverlayView, Tallowpine::UI::BaseView);
