#pragma once
// The battle scenes' full-screen tint: the soft layer flashes when the hero takes a successful hit,
// the hard layer when the hero receives a crowd-control status. A new trigger restarts the layer's
// fade-in from transparent. Every battle scene's presenter builds one with its own transform.

#include "framework/events/Subscription.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/core/CombatEvents.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"
#include "host/tween/Tween.h"

namespace Host {
class Transform;
}
namespace Host::UI {
class CanvasGroup;
}
namespace Framework::Character {
class Actor;
}
namespace Framework::Status {
class BaseStatus;
}

namespace Framework {

class DamageOverlayView : public Tallowpine::UI::BaseView {
public:
    DamageOverlayView() = default;
    DamageOverlayView(const DamageOverlayView&) = default;

    Host::Handle<Host::UI::CanvasGroup> overlayImage;      // the hard-hit layer
    Host::Handle<Host::UI::CanvasGroup> overlaySoftImage;  // the soft-hit layer
    float fadeInDuration = 0.1f;
    float fadeOutDuration = 0.3f;

    float FadeInDuration() const { return fadeInDuration; }
    float FadeOutDuration() const { return fadeOutDuration; }
    void SetHardHitImageAlpha(float alpha);
    void SetSoftHitImageAlpha(float alpha);

    // A hidden view with its canvas and both layers, full-screen and transparent.
    static DamageOverlayView& Create(Host::Transform& uiRoot);

    static void DeclareFields(Host::TypeBuilder<DamageOverlayView>& builder);
};

class DamageOverlayPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr const char* PlayerTag = "Player";
    static constexpr const char* EnemyTag = "Enemy";
    static constexpr const char* CrowdControlTag = "CrowdControl";

    DamageOverlayPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform);
    ~DamageOverlayPresenter() override;

    virtual void OnHitResult(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& source,
                             Damage::HitResult result);
    void OnAddStatus(Character::Actor* attacker, Character::Actor* defender, Status::BaseStatus* status);
    void OnFadeOutHardHit();
    void OnFadeOutSoftHit();
    void UpdateHardHitAlpha(float value);
    void UpdateSoftHitAlpha(float value);

    DamageOverlayView* View() const { return damageOverlayView; }

protected:
    void AddViews() override;
    void AddChildren() override {}

private:
    // The player's own side: tagged "Player" and not "Enemy" (the arena's opponent is both).
    static bool IsLocalSide(const Character::Actor* actor);

    DamageOverlayView* damageOverlayView = nullptr;
    Host::TweenId fadeInHardHitId = 0, fadeOutHardHitId = 0, fadeInSoftHitId = 0, fadeOutSoftHitId = 0;
    Tallowpine::EventSystem::Subscription _statusListener, _hitListener;
};

}  // namespace Framework
