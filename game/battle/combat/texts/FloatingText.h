#pragma once
// Battle feedback: the pooled world-space damage numbers that pop, rise and fade above an actor,
// the scene piece that spawns one for every successful hit, and the combo counter on screen.
#include <memory>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/core/HitRecords.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Ease.h"
#include "host/math/Vector.h"
#include "host/tween/Tween.h"

namespace Host {
class Renderer;
class GameObject;
namespace UI {
class Text;
}
}  // namespace Host
namespace Framework::Character {
class Actor;
class PlayerActor;
}

namespace Framework::Combat {

// A curve over [0, 1] as keys (time, value), straight between keys and flat beyond the ends; an
// empty curve is 1 everywhere.
struct ScaleCurve {
    std::vector<Host::Vector2> keys;
    float Evaluate(float time) const;
};

class FloatingText : public Host::Behaviour {
public:
    FloatingText() = default;

    void SetText(std::string_view text);
    void FindText();
    // Pop, rise and fade; the finished fade despawns the text. `ScaleHealthValue` is the share of
    // the defender's health the hit took (clamped to [0, 1] before the scale curve).
    void Begin(float ScaleHealthValue);
    void Despawn();

    Host::UI::Text* TextMesh() const;

    Host::EaseType _moveEaseType = Host::EaseType::OutQuad;
    float _moveYDuration = 1.f;
    float _distY = 1.2f;
    float _startHeight = 0.f;
    bool useRandomStartHeight = false;
    Host::Vector2 randomStartHeight{0.f, 1.f};
    Host::EaseType _fadeEase = Host::EaseType::OutQuad;
    float _fadeDuration = 0.5f;
    Host::EaseType _punchEase = Host::EaseType::OutQuad;
    float _punchScale = 0.5f;
    float _punchDuration = 0.f;
    int _punchVibrato = 1;
    float _punchElas = 1.f;
    Host::Vector3 DefaultScale{0.04f, 0.04f, 0.04f};
    bool scaleTextWithHealthDmgHitPortion = false;
    ScaleCurve scaleCurve;
    bool autoDespawnOnEnd = true;

protected:
    void Awake() override;

private:
    void KillTweens();

    Host::RuntimeOnly<Host::Handle<Host::UI::Text>> _textMesh;
    Host::RuntimeOnly<Host::Handle<Host::Renderer>> _textRenderer;
    Host::RuntimeOnly<Host::Tween> tween;
    Host::RuntimeOnly<Host::Tween> tween2;
    Host::RuntimeOnly<Host::Tween> tween3;
    Host::RuntimeOnly<Host::Vector3> _punchBase;
};

// The gameplay scene's damage numbers: on each successful "damresult" a text from the pool at the
// defender's top, showing the damage raised to a whole number: the critical template for a
// critical hit, else the hero's template when the local hero took it, else the normal one.
class DamageTextSpawner : public Host::Behaviour {
public:
    Host::Handle<Host::GameObject> _normalDamageText;
    Host::Handle<Host::GameObject> _criticalDamageText;
    Host::Handle<Host::GameObject> _heroDamageText;
    Host::Handle<Character::Actor> _localHero;

    // The text spawned for the hit, or absent when the hit shows none; it goes back to its pool by
    // itself once faded, and the handle then reads absent.
    Host::LifeHandle<FloatingText> Show(Character::Actor& defender, const Damage::HitResult& result);
    // The same choice and number for any owner of the three templates (the gameplay scenes).
    static Host::LifeHandle<FloatingText> Show(Host::GameObject* normal, Host::GameObject* critical,
                                               Host::GameObject* hero, const Character::Actor* localHero,
                                               Character::Actor& defender, const Damage::HitResult& result);
    void OnDamageResult(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& source,
                        Damage::HitResult result);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _damageResult;
};

// The counter's root and number.
class ComboView : public Tallowpine::UI::BaseView {
public:
    ComboView() = default;

    Host::Handle<Host::Transform> _groupTransform;
    Host::Handle<Host::UI::Text> _comboText;
    float _punchDuration = 0.2f;

    void SetComboActive(bool active);
    // Back to 0.7 of its size, the number, then a tween back to full size.
    void SetCombo(int combo);

private:
    Host::RuntimeOnly<Host::TweenId> _tweenId;
};

// Shows the local hero's combo while the presenter shows: hidden below 1, shown when it reaches 1
// (a jump from 0 to 3 updates the number without showing it).
class ComboPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    ComboPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root,
                   Character::PlayerActor* player);

    int LastCombo = -1;
    // One frame's update of the view from the combo read now.
    static void UpdateCounter(ComboView& view, int& lastCombo, int combo);

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnExecute() override;

private:
    Host::Handle<Character::PlayerActor> _player;
    ComboView* _view = nullptr;
};

}  // namespace Framework::Combat
