#pragma once
// What shows a health: the world-space bar over a monster (fill, and the elite label), the hero's
// bar with its current and maximum numbers, and the developer's damage-per-second read-out.

#include <vector>

#include "game/battle/actors/Actor.h"
#include "framework/events/Subscription.h"
#include "framework/ui/BaseView.h"
#include "game/core/engines/IHealth.h"
#include "game/core/engines/IRarityLabel.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/core/TypeRegistry.h"

namespace Host {
class Camera;
}
namespace Host::UI {
class Canvas;
class Image;
class TextLabel;
}  // namespace Host::UI
namespace Framework::Character {
class Actor;
}
namespace Framework::Damage {
class DamageSource;
class HitResult;
}  // namespace Framework::Damage

namespace Framework::UI {

enum class MonsterRarity : int { Normal = 0, Magic = 1, Rare = 2, Legendary = 3 };

class HealthBar : public Host::Behaviour, public Character::IRarityLabel {
public:
    Host::Handle<Host::UI::Canvas> canvas;
    Host::Handle<Host::UI::Image> healthBar;
    Host::Handle<Host::UI::TextLabel> monsterTypeName;

    HealthBar() = default;
    // A copy has the same parts and finds its own health when it awakes.
    ~HealthBar() override;

    // The camera every bar renders with: the scene's main camera, taken by the first bar.
    static Host::Camera* MainCamera();
    static void ResetMainCamera();

    // "Elite" for rare monsters, "MiniElite" for magic ones, nothing for the rest.
    void SetName(MonsterRarity rarity);
    void ShowRarity(Framework::MonsterRarity rarity) override { SetName(static_cast<MonsterRarity>(rarity)); }
    void OnValueChanged(Character::IHealth& health);
    Character::IHealth* Health() const { return _health; }

    static void DeclareFields(Host::TypeBuilder<HealthBar>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    Host::RuntimeOnly<Character::IHealth*> _health;  // a component of this object or a parent; cleared when it dies
    Host::RuntimeOnly<Host::Handle<Host::Component>> _healthComponent;
};

class TextHealthBar : public Host::Behaviour {
public:
    static constexpr float UpdatePeriod = 0.5f;
    Host::Handle<Host::UI::TextLabel> currentHP;
    Host::Handle<Host::UI::TextLabel> maxHP;
    Host::Handle<Host::UI::Image> hpImage;

    TextHealthBar() = default;
    ~TextHealthBar() override;

    void Initialize(Character::Actor& actor);
    void OnMaxHealthChange(float value);

    static void DeclareFields(Host::TypeBuilder<TextHealthBar>& t);

protected:
    void Update() override;

private:
    void StopListening();
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _actor;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<bool> _listening;
};

// A developer's read-out of one hero's damage per second, reset after a pause in hitting.
class DamageDebugView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::TextLabel> dps;
    Host::Handle<Host::UI::TextLabel> totalDamage;
    float resetTime = 5.f;

    DamageDebugView() = default;

    void StartTracking(Character::Actor& actor);
    Character::Actor* TrackActor() const { return _trackActor.get(); }
    bool IsTracking() const { return _isTracking; }
    const std::vector<float>& AllDamage() const { return _allDamage; }

    static void DeclareFields(Host::TypeBuilder<DamageDebugView>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    void OnDamageResult(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& source,
                        Damage::HitResult result);
    void ResetTracking();
    void Refresh();

    Host::RuntimeOnly<Host::Handle<Character::Actor>> _trackActor;
    Host::RuntimeOnly<float> _lastHitTime;
    Host::RuntimeOnly<float> _startTrackTime;
    Host::RuntimeOnly<bool> _isTracking;
    Host::RuntimeOnly<std::vector<float>> _allDamage;
    Host::RuntimeOnly<float> _lastHitTimeUpdate;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _results;
};

}  // namespace Framework::UI
