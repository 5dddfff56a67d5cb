#include "game/battle/combat/ColliderDamageDealer.h"

#include <algorithm>

#include "game/battle/actors/Actor.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Physics2D.h"
#include "host/time/Time.h"

namespace Framework::Damage {

namespace {
constexpr std::size_t kInitialTargetRoom = 3;
}

ColliderDamageDealer::ColliderDamageDealer() { _targets.reserve(kInitialTargetRoom); }

ColliderDamageDealer::ColliderDamageDealer(const ColliderDamageDealer& other)
    : Host::Behaviour(other), _bullet(other._bullet), _period(other._period), _timer(other._timer) {
    _targets.reserve(kInitialTargetRoom);  // contacts belong to the original, not to the copy
}

Tallowpine::Bullet2D::Bullet2D* ColliderDamageDealer::Bullet() const { return _bullet.get(); }
void ColliderDamageDealer::SetBullet(Tallowpine::Bullet2D::Bullet2D* bullet) { _bullet = bullet; }

void ColliderDamageDealer::Awake() {
    if (!_bullet) _bullet = GetComponent<Tallowpine::Bullet2D::Bullet2D>();
}

void ColliderDamageDealer::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    const Tallowpine::Bullet2D::Bullet2D* bullet = _bullet.get();
    Host::GameObject* other = contact.otherGameObject.get();
    if (!bullet || !other || !Host::Physics::MaskContains(bullet->EnemyLayer(), contact.otherLayer)) return;
    Character::Actor* actor = other->GetComponent<Character::Actor>();
    if (!actor) return;
    _targets.emplace_back(actor);
    Hit(*actor);
}

// Only actors that entered as enemies are listed, so the layer is not asked again: an actor that
// changed sides inside the area (a charm) still leaves the list when its contact ends.
void ColliderDamageDealer::OnTriggerExit2D(const Host::Physics::Contact2D& contact) {
    if (Host::GameObject* other = contact.otherGameObject.get()) {
        if (Character::Actor* actor = other->GetComponent<Character::Actor>()) {
            const auto found = std::find(_targets.begin(), _targets.end(), Host::Handle<Character::Actor>(actor));
            if (found != _targets.end()) _targets.erase(found);
        }
    }
    // A destroyed actor's exit cannot say who it was; its entries read as absent.
    DropAbsentTargets();
}

void ColliderDamageDealer::Update() {
    _timer += Host::Time::deltaTime();
    if (_timer < _period) return;
    _timer = 0.f;
    // By index: a hit's listeners may run any game code, and entries only go away on contacts.
    for (std::size_t i = 0; i < _targets.size(); ++i)
        if (Character::Actor* target = _targets[i].get()) Hit(*target);
}

void ColliderDamageDealer::Hit(Character::Actor& target) {
    const Tallowpine::Bullet2D::Bullet2D* bullet = _bullet.get();
    if (!bullet) return;
    DamageDealer* dealer = bullet->DamageDealer();
    Character::Actor* owner = bullet->Owner();
    // A hit needs someone to answer for it; a projectile nobody fired hits no one.
    if (!dealer || !owner) return;
    dealer->DealDamage(*owner, target);
}

void ColliderDamageDealer::DropAbsentTargets() {
    std::erase_if(_targets, [](const Host::Handle<Character::Actor>& target) { return !target; });
}

void ColliderDamageDealer::RemapHandles(const Host::HandleRemap& remap) { remap.Remap(_bullet); }

void ColliderDamageDealer::DeclareFields(Host::TypeBuilder<ColliderDamageDealer>& t) {
    t.Field("_bullet", &ColliderDamageDealer::_bullet).Field("_period", &ColliderDamageDealer::_period);
}

}  // namespace Framework::Damage

HOST_REGISTER_TYPE(Framework::Damage::ColliderDamageDealer, Host::Behaviour);
