#pragma once
// What the hero's attack states and named moves share: the animation-event filter, the one-shot
// step, camera shakes, the hit reaction (hit effect and charge), the upgrade value, shots fired
// from a muzzle, the damage guard while a move runs and the ultimates' dark backdrop.

#include <string_view>

#include "framework/stat/StatModifier.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"
#include "host/ui/Renderer.h"

namespace Host {
class GameObject;
class Transform;
namespace Skeleton {
class Bone;
struct Event;
struct EventData;
}  // namespace Skeleton
}  // namespace Host

namespace Framework::Damage {
class DamageDealer;
}

namespace Framework::Character {

class Actor;
class BaseCharacterState;

// Every hit query of a hero's move collects at most this many colliders.
inline constexpr int kMoveTargets = 10;

// The event is the definition looked up once by name, and the hero's track 0 plays `animation`.
// Every state of the hero hears every event of its skeleton; this is how each keeps to its own.
bool IsOwnEvent(const Actor& hero, const Host::Skeleton::Event& e, const Host::Skeleton::EventData* definition,
                std::string_view animation);

// The one-shot step: starts `animation` (no loop, no restart) on the first call; true on a later
// call once it has completed. The frame that starts it never counts as its end.
bool PlayedOnce(Actor& hero, std::string_view animation);

// Set-up of a named move: whether the hero's animation set has the move's animation. A move
// without it is logged here, once, and leaves on its first tick instead of waiting for ever.
bool CheckMoveAnimation(const Actor& hero, std::string_view animation, std::string_view move);
// A named move's one-shot step, after the base character step: true once the move is over (its
// animation has played through, or it has none to play).
bool MoveFinished(Actor& hero, std::string_view animation, bool animationFound);

// The gameplay camera's shake preset of that index, or a move's own preset; nothing without a
// camera manager.
void ShakeCamera(int preset);
void ShakeCamera(const Host::CameraKit::ShakePreset& preset);

// The hero's hit effect (one of its templates at random) spawned from its pool at `at`, identity
// rotation; nothing for a hero without hit effects.
void SpawnHeroHitEffect(Actor& hero, Host::Vector3 at);
// The hero's charge meter gains `points`; nothing for a hero without a meter.
void GainHeroCharge(Actor& hero, float points);
// A move's reaction to one successful hit: the hit effect at `at`, then the charge.
void ReactToHit(Actor& hero, Host::Vector3 at, float chargePoints);

// The upgrade value v (hundredths) as one PercentAdd modifier of v/100 - 1 on the dealer's damage,
// with `source` as its source. A later call replaces the modifier of the earlier one.
void ApplyUpgradeValue(Damage::DamageDealer& dealer, Tallowpine::Stat::StatModifierPtr& modifier, float value,
                       Tallowpine::Stat::ModifierSource source);

// A shot from its pool at the muzzle's position and rotation, aimed at the hero's enemies on the
// hero's behalf, `onHit` told of every enemy it touches; the caller starts it. Nullptr (logged)
// when the template carries no Bullet2D.
Tallowpine::Bullet2D::Bullet2D* FireShot(Host::GameObject& shotTemplate, const Host::Transform& muzzle, Actor& hero,
                   Tallowpine::Bullet2D::HitTargetHandlers::Handler onHit);
// The muzzle goes under the hero's graphic with identity local rotation, keeping its local position.
void MountMuzzle(Actor& hero, Host::Transform& muzzle);
// A skeleton bone's position taken through the hero's root transform.
Host::Vector3 BoneWorldPosition(const Actor& hero, const Host::Skeleton::Bone& bone);

// A move's guard on the hero's "DmgReduction" while it runs: one flat modifier, made once.
class DamageGuard {
public:
    explicit DamageGuard(float reduction = 0.f) : _reduction(reduction) {}
    void Raise(Actor& hero);
    void Lower(Actor& hero);
    bool Raised() const { return _raised; }

private:
    float _reduction;
    Tallowpine::Stat::StatModifierPtr _modifier;
    bool _raised = false;
};

// The dark backdrop an ultimate shows behind itself: spawned once at the camera's view centre and
// reused by later casts; shown at alpha 0.7 at once, faded out on the move's exit.
class UltimateBackdrop {
public:
    static constexpr float kAlpha = 0.7f;
    void Show(Host::GameObject& backdropTemplate);
    void Hide(float duration);
    Host::SpriteRenderer* Renderer() const { return _renderer.get(); }

private:
    Host::Handle<Host::SpriteRenderer> _renderer;
    Host::Handle<Host::Transform> _transform;
    int _fadeTween = 0;
};

}  // namespace Framework::Character
