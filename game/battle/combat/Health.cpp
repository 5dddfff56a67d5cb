/*
 * Tracks what a body has left in three ways: points lowered by damage that gets past shields,
 * seconds that run down every frame, and hits that cost one each. Damage, elapsed time and a
 * forced zero all go through SetCurrentHealth, which also decides when "hzero" and "hfull" are
 * sent. The _isZero and _isFull marks keep a value resting at an end from announcing it again.
 * Each health joins the heal relay on Awake and leaves it on destruction.
 */
#include "game/battle/combat/Health.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "framework/events/Messenger.h"
#include "game/battle/combat/HealRelay.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/time/Time.h"

namespace Framework::Character {

using Damage::DamageType;
using Tallowpine::EventSystem::Messenger;

void BaseHealth::DeclareFields(Host::TypeBuilder<BaseHealth>& t) { t.Field("_minHealth", &BaseHealth::_minHealth); }

// Builds a new list instead of editing the current one, because InvokeChangeValue may be walking
// it at this moment.
void BaseHealth::SubscribeOnValueChanged(const HealthChangedCallback& callback) {
    auto next = _onValueChanged ? std::make_shared<std::vector<HealthChangedCallback>>(*_onValueChanged)
                                : std::make_shared<std::vector<HealthChangedCallback>>();
    next->push_back(callback);
    _onValueChanged = std::move(next);
}

void BaseHealth::UnsubscribeOnValueChanged(const HealthChangedCallback& callback) {
    if (!_onValueChanged) return;
    // Searched from the back, so a callback subscribed twice loses its latest entry.
    const auto found = std::find(_onValueChanged->rbegin(), _onValueChanged->rend(), callback);
    if (found == _onValueChanged->rend()) return;
    auto next = std::make_shared<std::vector<HealthChangedCallback>>(*_onValueChanged);
    // Turns the reverse iterator into a forward index: with three entries and a match on the last,
    // the distance is 3 and the index 2.
    next->erase(next->begin() + (std::distance(found, _onValueChanged->rend()) - 1));
    _onValueChanged = std::move(next);
}

void BaseHealth::SubscribeRecieveDamageEvent(const ReceiveDamageCallback& callback) {
    _onRecieveDamage.push_back(callback);
}

// Drops damage subscribers but keeps value subscribers, so anyone who needs damage events must
// subscribe after this.
void BaseHealth::Initialize() {
    _shields.fill(0.f);
    _onRecieveDamage.clear();
}

float& BaseHealth::Shield(DamageType type) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= _shields.size()) return _noShield = 0.f;  // a type outside the enumeration has none
    return _shields[index];
}

float BaseHealth::GetShieldDamageType(DamageType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < _shields.size() ? _shields[index] : 0.f;
}

// Returns what the shield did not absorb. A shield of 30 hit for 10 keeps 20 and returns 0; hit
// for 50 it drops to 0 and returns 20.
float BaseHealth::DamageShieldDamageType(DamageType type, float damage) {
    float& shield = Shield(type);
    if (shield <= 0.f) return damage;
    if (damage < shield) {
        shield -= damage;
        return 0.f;
    }
    const float left = damage - shield;
    shield = 0.f;
    return left;
}

void BaseHealth::InvokeDamageEvent(float damage, DamageType type) {
    // By index: a callback may subscribe another one.
    for (std::size_t i = 0; i < _onRecieveDamage.size(); ++i) _onRecieveDamage[i](damage, type);
}

void BaseHealth::InvokeChangeValue() {
    if (!_onValueChanged) return;
    // The shared pointer keeps this list alive if a callback unsubscribes; a callback removed
    // meanwhile is still called this once.
    const auto listeners = _onValueChanged.value();  // the list as it was when raising started
    for (const auto& callback : *listeners) callback(*this);
}

int BaseHealth::InstanceId() const { return gameObject().GetInstanceID(); }

void BaseHealth::Awake() { HealRelay::Register(InstanceId(), *this); }
// Passes itself along so that a second health on the same object cannot remove the entry of the
// first.
void BaseHealth::OnDestroy() { HealRelay::Unregister(InstanceId(), *this); }

// --- Health ---

void BaseHealth::MarkEnds(float& current, float max) {
    // Zero is tested first, so a maximum of 0 counts as empty, not full. Before initialization the
    // marks are set without a broadcast, which keeps filling the health during setup silent.
    if (current <= 0.f) {
        if (Initialized() && !_isZero) Messenger::Broadcast("hzero", InstanceId());
        _isZero = true;
        current = 0.f;
    } else if (current >= max) {
        if (Initialized() && !_isFull) Messenger::Broadcast("hfull", InstanceId());
        _isFull = true;
        current = max;
    } else {
        // A value strictly between the ends re-arms both events.
        ClearMarks();
    }
}

void Health::SetCurrentHealth(float value) {
    // NaN would pass through clamp unchanged and fail both end tests.
    if (std::isnan(value)) return;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    _currentHealth = std::clamp(value, MinHP(), std::max(MinHP(), _maxHealth));
    // Subscribers hear of the change before "hzero" or "hfull" goes out, and also when the value
    // stayed the same.
    InvokeChangeValue();
    MarkEnds(_currentHealth, _maxHealth);
}

void Health::SetMaxHealth(float value) {
    const float before = _maxHealth;
    _maxHealth = value;
    // A raise also grants the difference: 80 of 100 raised to 150 becomes 130. The new maximum has
    // to be stored first, or the clamp would still use the old one. Lowering leaves current health
    // alone until it is next set.
    if (value > before) SetCurrentHealth(_currentHealth + (value - before));
}

void Health::Reset() {
    ClearMarks();
    SetInitialized(false);
}

void Health::Damage(float damage, DamageType type) {
    // At the floor a hit is ignored entirely, so shields are not used up and no damage event is
    // raised.
    if (Invincible() || _currentHealth <= MinHealth()) return;
    const float left = DamageShieldDamageType(type, damage);
    SetCurrentHealth(std::max(_currentHealth - left, MinHealth()));
    // Reports the full damage, including the part shields took, once health has already changed.
    InvokeDamageEvent(damage, type);
}

// --- HealthDuration ---

void HealthDuration::Initialize() {
    BaseHealth::Initialize();
    _forcedZeroHealth = nullptr;
    if (ForcedZeroHealthType.empty()) return;
    for (IHealth* health : gameObject().GetComponents<IHealth>()) {
        if (health == this) continue;
        // Compares the runtime type, so a class derived from the named one does not match. The
        // first match on this object wins.
        if (Host::TypeRegistry::ShortName(typeid(*health)) == ForcedZeroHealthType) {
            _forcedZeroHealth = health;
            break;
        }
    }
}

void HealthDuration::Update() {
    // Health counts as seconds here: 5 lasts five seconds, and the clock stands still while
    // invincible.
    if (!Invincible()) SetCurrentHealth(_currentHealth - Host::Time::deltaTime());
}

void HealthDuration::SetCurrentHealth(float value) {
    _currentHealth = value;
    if (value <= 0.f && !_isZero) {
        // Marked before anything else is touched, so a listener that sets zero again causes no
        // second round of events. The forced health is set before "hduend" and "hzero" are sent.
        _isZero = true;
        _currentHealth = 0.f;
        if (IHealth* forced = _forcedZeroHealth.get()) forced->SetCurrentHealth(0.f);
        const int id = InstanceId();
        Messenger::Broadcast("hduend", id);
        Messenger::Broadcast("hzero", id);
    } else if (!_isFull && value >= _maxHealth) {
        _isFull = true;
        _currentHealth = _maxHealth;
        Messenger::Broadcast("hfull", InstanceId());
    } else if (value > 0.f && value < _maxHealth) {
        ClearMarks();
    }
}

void HealthDuration::Reset() {
    ClearMarks();
    SetInitialized(false);
}

// --- HealthHit ---

void HealthHit::SetCurrentHealth(float value) {
    if (std::isnan(value)) return;
    _currentHealth = std::clamp(value, MinHP(), std::max(MinHP(), _maxHealth));
    MarkEnds(_currentHealth, _maxHealth);
}

// Amount and type are ignored: a health of 3 takes three hits, however strong, and shields play no
// part.
void HealthHit::Damage(float, DamageType) {
    if (Invincible() || _currentHealth <= 0.f) return;
    SetCurrentHealth(_currentHealth - 1.f);
}

void HealthHit::Reset() {
    ClearMarks();
    SetInitialized(false);
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::BaseHealth, Host::Behaviour);
// Loading goes through the setter, so a larger maximum lifts current health too.
HOST_REGISTER_TYPE(Framework::Character::Health, Framework::Character::BaseHealth)
    .Field("_maxHealth", [](Framework::Character::Health& h, const nlohmann::json& j) { h.SetMaxHealth(j.get<float>()); },
           [](const Framework::Character::Health& h) { return nlohmann::json(h.MaxHealth()); });
HOST_REGISTER_TYPE(Framework::Character::HealthDuration, Framework::Character::BaseHealth)
    .Field("_forcedZeroHealthType", &Framework::Character::HealthDuration::ForcedZeroHealthType);
HOST_REGISTER_TYPE(Framework::Character::HealthHit, Framework::Character::BaseHealth);
