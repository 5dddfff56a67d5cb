/*
 * Runs a drop from its burst out of the ground to its pick-up. Spawn hands the icon to the base
 * class and launches the body; Update then decides when the drop may be collected, and AddToBag
 * gives the content to the bag and broadcasts a notice for it. A magnet that touches a drop turns
 * its body kinematic, which switches off the falling and resting logic, and moves it by its
 * transform in LateUpdate. Because drops are reused from a pool, each launch and despawn raises a
 * generation number that tells a magnet its record is out of date.
 */
#include "game/features/items/DropObjects.h"

#include <algorithm>
#include <cmath>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/skills/addons/AddonFields.h"
#include "game/data/tables/NameTables.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/MaterialBag.h"
#include "host/core/TypeRegistry.h"
#include "host/effects/ParticleSystem.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/random/Random.h"
#include "host/time/Time.h"

namespace Framework::Items {

using Host::Physics::ForceMode2D;
using Host::Physics::Rigidbody2D;
using Host::Physics::RigidbodyType2D;
using Tallowpine::EventSystem::Messenger;

namespace {
constexpr float kDropRestSpeedSq = 0.001f;
constexpr float kBobHeight = 0.1f;
constexpr float kBobSeconds = 0.6f;
constexpr float kWhiteGlowSize = 4.f;
constexpr float kColouredGlowSize = 7.5f;
constexpr int kLootEffectWarm = 5;

void SetParticleOn(const Host::Handle<Host::Effects::ParticleSystem>& handle, bool on) {
    if (auto* particle = handle.get()) particle->SetEnabled(on);
}
void SetGlow(const Host::Handle<Host::Effects::ParticleSystem>& handle, Host::Color color, float size) {
    if (auto* particle = handle.get()) {
        particle->startColor = color;
        particle->startSizeMultiplier = size;
    }
}
}  // namespace

// One shared instance, built on the first call and living until the program ends, so callers may
// keep the reference.
NullDropObject& NullDropObject::Instance() {
    static NullDropObject instance;
    return instance;
}

// ---- drops with a body

void BodyDropObject::Awake() {
    BaseDropObject::Awake();
    _body = Host::Handle<Rigidbody2D>(GetComponent<Rigidbody2D>());
    // Read once, before a landing can freeze the rotation. Read later on a reused drop, it could
    // mistake that freeze for the template's own setting.
    if (auto* body = _body.get()) _turnsFreely = !body->freezeRotation();
}

Rigidbody2D* BodyDropObject::Body() const { return _body.get(); }

// Resets whatever the previous use left behind, then throws the drop. With xRange 2, yMin 8 and
// yMax 12 the impulse is between -2 and 2 sideways and between 8 and 12 upward. Without a body the
// flags still change, but nothing moves and Update never brings it to rest.
void BodyDropObject::Launch(float xRange, float yMin, float yMax) {
    ++_spawnGeneration.get();
    StopBob();
    _resting = false;
    _launched = true;
    SetCollectable(false);
    if (auto* body = _body.get()) {
        // A drop pulled by a magnet was left kinematic, and a kinematic body ignores forces, so
        // this must come before the impulse.
        body->SetBodyType(RigidbodyType2D::Dynamic);
        // Undoes the freeze from the last landing, but only for templates that could turn in the
        // first place.
        if (_turnsFreely) body->SetFreezeRotation(false);
        // The impulse adds to the current velocity, so leftover speed would distort the throw.
        body->SetVelocity({0.f, 0.f});
        body->SetGravityScale(2.f);
        const float x = Host::Random::Range(-xRange, xRange);
        const float y = Host::Random::Range(yMin, yMax);
        body->AddForce({x, y}, ForceMode2D::Impulse);
    }
}

// Fires OnRest once per launch: _resting blocks a repeat, and _launched blocks drops that were
// never thrown or are back in the pool.
void BodyDropObject::Update() {
    if (!_launched || _resting) return;
    auto* body = _body.get();
    if (body == nullptr || body->isKinematic()) return;  // held by a magnet
    const Host::Vector2 v = body->velocity();
    if (v.x * v.x + v.y * v.y < kDropRestSpeedSq) {
        _resting = true;
        OnRest();
    }
}

void BodyDropObject::OnCollisionEnter2D(const Host::Physics::Contact2D& contact) {
    if (contact.otherLayer != Data::Layers::Ground_Int) return;
    auto* body = _body.get();
    // A drop being pulled may cross the floor; its motion belongs to the magnet, so the landing is
    // ignored.
    if (body == nullptr || body->isKinematic()) return;
    // A spinning circle on the floor would roll away for ever: a landed drop stops, and its turn is
    // frozen so a push only slides it until friction holds it.
    body->SetVelocity({0.f, 0.f});
    body->SetAngularVelocity(0.f);
    body->SetFreezeRotation(true);
}

void BodyDropObject::OnRest() {
    SetCollectable(true);
    if (_stopAtRest)
        if (auto* body = _body.get()) body->SetVelocity({0.f, 0.f});
    if (Host::Transform* graphic = GraphicTransform()) {
        // Endless: the icon rises to local height 0.1 in 0.6 s and returns in the next 0.6 s,
        // until StopBob kills the tween.
        _bob = Host::Tweens::LocalMoveY(*graphic, kBobHeight, kBobSeconds).SetLoops(-1, Host::LoopType::Yoyo).SetTarget(*graphic);
    }
}

void BodyDropObject::StopBob() {
    if (_bob) _bob.Kill();
    _bob = Host::Tween();
    // A killed tween leaves the icon at whatever height it had reached, so the height is put back
    // to 0 for the next use. Local x and z stay as they are.
    if (Host::Transform* graphic = GraphicTransform()) {
        Host::Vector3 p = graphic->localPosition();
        p.y = 0.f;
        graphic->SetLocalPosition(p);
    }
}

// The generation changes first, so a magnet's record of this spawn stops matching even if the pool
// hands the drop out again before the magnet's next LateUpdate.
void BodyDropObject::Despawn() {
    ++_spawnGeneration.get();
    if (PlaysPickupSound()) PlaySound(pickupSound);
    StopBob();
    _launched = false;
    _resting = false;
    BaseDropObject::Despawn();
}

// ---- coins

void CurrencyDropObject::Awake() {
    BodyDropObject::Awake();
    // Fills the effect's pool ahead of the first pick-up. Skipped when no effect is set or no pool
    // manager exists.
    if (auto* effect = lootEffect.get(); effect && Tallowpine::Pooling::PoolManager::DoesInstanceExist())
        Tallowpine::Pooling::PoolFactory::WarmPool(*effect, kLootEffectWarm);
}

void CurrencyDropObject::Spawn(Host::SpritePtr icon) {
    BaseDropObject::Spawn(std::move(icon));
    Launch(1.f, 10.f, 14.f);
    // Comes after Launch, which makes the body dynamic and lifts the landing's rotation freeze; a
    // frozen body would not spin.
    if (auto* body = Body()) body->AddTorque(20.f, ForceMode2D::Impulse);
}

// Replaces the base class's rest test instead of extending it, so a coin does not enter OnRest and
// does not bob. It becomes collectable once its upward speed falls below 0.001, and from then on
// the method returns at once.
void CurrencyDropObject::Update() {
    if (CanBeCollected()) return;
    auto* body = Body();
    if (body && !body->isKinematic() && body->velocity().y < 0.001f) SetCollectable(true);
}

void CurrencyDropObject::AddToBag(LootBag& bag) {
    bag.PickupCurrency(CurrencyType, Amount);
    Messenger::Broadcast<Host::SpritePtr, Data::CurrencyType, float>("pikcurrency", Icon(), CurrencyType, Amount);
}

void CurrencyDropObject::Despawn() {
    // Spawned before the base Despawn, while the coin still stands at the place where it was
    // picked up.
    if (auto* effect = lootEffect.get(); effect && Tallowpine::Pooling::PoolManager::DoesInstanceExist())
        Tallowpine::Pooling::PoolFactory::Spawn(*effect, transform().position(), Host::Rotation::identity());
    BodyDropObject::Despawn();
}

void CurrencyDropObject::DeclareFields(Host::TypeBuilder<CurrencyDropObject>& t) {
    t.Field("lootEffect", &CurrencyDropObject::lootEffect)
        .Field("CurrencyType", &CurrencyDropObject::CurrencyType)
        .Field("Amount", &CurrencyDropObject::Amount);
}

// ---- items

void ItemDropObject::SetItem(std::shared_ptr<EquipableItem> item) {
    // Call it whenever the drop gets a new item. The extra particles are switched off first
    // because a pooled drop may still show those of its previous, rarer item.
    _item = std::move(item);
    for (const auto& extra : extraParticles) SetParticleOn(extra, false);
    if (!_item) return;
    const Data::ItemRarity rarity = _item->Rarity;
    if (rarity == Data::ItemRarity::Normal) {
        SetGlow(glow, Host::Color::white(), kWhiteGlowSize);
        return;
    }
    const Host::Color colour = _item->ItemColor();
    SetGlow(glow, colour, kColouredGlowSize);
    // Rarities are compared by their enum numbers, so reordering ItemRarity would change which
    // drops get the extra particles.
    if (static_cast<int>(rarity) >= static_cast<int>(Data::ItemRarity::Rare))
        for (const auto& extra : extraParticles) {
            if (auto* particle = extra.get()) particle->startColor = colour;
            SetParticleOn(extra, true);
        }
}

void ItemDropObject::Spawn(Host::SpritePtr icon) {
    BaseDropObject::Spawn(std::move(icon));
    Launch(2.f, 8.f, 12.f);
}

void ItemDropObject::OnRest() {
    const bool fancy = _item && static_cast<int>(_item->Rarity) > static_cast<int>(Data::ItemRarity::Magic);
    if (fancy)
        for (const auto& extra : extraParticles) SetParticleOn(extra, true);
    BodyDropObject::OnRest();
}

void ItemDropObject::AddToBag(LootBag& bag) {
    bag.PickupItem(_item);
    // Listeners get a plain pointer. The drop's own shared pointer keeps the item alive during the
    // broadcast; a listener that needs it longer must not rely on this pointer.
    Messenger::Broadcast<Host::SpritePtr, EquipableItem*>("pikitem", Icon(), _item.get());
}

void ItemDropObject::DeclareFields(Host::TypeBuilder<ItemDropObject>& t) {
    t.Field("glow", &ItemDropObject::glow);
    Skills::AddonFields::HandleListField(t, "extraParticles", &ItemDropObject::extraParticles);
}

// ---- materials

void MaterialDropObject::SetMaterial(MaterialRuntime* material) {
    // Held as a plain pointer without ownership, so the material must outlive its use by the drop.
    _material = material;
    if (!material) return;
    const bool glows = material->Rarity == MaterialRarity::Rare || material->Rarity == MaterialRarity::ExtremelyRare;
    // Sets the glow both ways, so a reused drop loses the glow of an earlier rare material.
    SetParticleOn(glow, glows);
    if (glows) SetGlow(glow, material->RarityColor(), kColouredGlowSize);
}

void MaterialDropObject::Spawn(Host::SpritePtr icon) {
    BaseDropObject::Spawn(std::move(icon));
    Launch(2.f, 8.f, 12.f);
}

void MaterialDropObject::AddToBag(LootBag& bag) {
    bag.PickupMaterial(_material);
    // With no material set, the notice carries the enum's zero value instead of reading through
    // null.
    const Data::MaterialType type = _material ? _material.get()->MaterialType : Data::MaterialType{};
    Messenger::Broadcast<Host::SpritePtr, Data::MaterialType>("pikmat", Icon(), type);
}

void MaterialDropObject::DeclareFields(Host::TypeBuilder<MaterialDropObject>& t) { t.Field("glow", &MaterialDropObject::glow); }

// ---- runes

void RuneDropObject::SetEffectColor(Host::Color color) {
    if (auto* p = particle.get()) p->startColor = {color.r, color.g, color.b, p->startColor.a};
}

void RuneDropObject::Spawn(Host::SpritePtr icon) {
    _stopAtRest = false;  // a rune keeps its velocity when it settles
    BaseDropObject::Spawn(std::move(icon));
    Launch(2.f, 8.f, 12.f);
}

void RuneDropObject::AddToBag(LootBag& bag) {
    bag.Pickup(_rune);
    // Reads the rune from the drop's own shared pointer after the pick-up; with no rune set, the
    // notice carries the zero type and level 0.
    const RuneData* rune = _rune.get();
    Messenger::Broadcast<Host::SpritePtr, Host::SpritePtr, Data::RuneType, int>(
        "pikrune", Icon(), _frameIcon, rune ? rune->Type : Data::RuneType{}, rune ? rune->Level : 0);
}

void RuneDropObject::DeclareFields(Host::TypeBuilder<RuneDropObject>& t) { t.Field("particle", &RuneDropObject::particle); }

// ---- magnets

void MoveDropToward(BaseDropObject& drop, Host::Vector3 target, float step) {
    Host::Transform& t = drop.transform();
    const Host::Vector3 from = t.position();
    const Host::Vector3 delta = target - from;
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // Within one step the drop lands exactly on the target instead of overshooting. A distance of
    // 0 also ends here, which keeps the division below valid.
    if (distance <= step || distance <= 0.f) {
        t.SetPosition(target);
        return;
    }
    // Scales the whole offset: at distance 5 with step 2 the drop covers 0.4 of the way and is 3
    // away afterwards.
    t.SetPosition(from + delta * (step / distance));
}

BaseDropObject* DropOfContact(const Host::Physics::Contact2D& contact) {
    if (contact.otherLayer != kLootLayer) return nullptr;
    Host::GameObject* other = contact.otherGameObject.get();
    return other ? other->GetComponentInParent<BaseDropObject>(true) : nullptr;
}

namespace {
// A drop caught by a magnet stops falling and follows the magnet's pull.
Rigidbody2D* CatchDrop(BaseDropObject& drop) {
    // Returns null for a drop without a rigid body, and both magnets then leave that drop alone.
    // Once kinematic, the drop also skips its landing and rest handling until the next Launch.
    auto* body = drop.GetComponent<Rigidbody2D>();
    if (body == nullptr) return nullptr;
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetVelocity({0.f, 0.f});
    return body;
}
// Only an initial reservation that avoids early reallocations; the record lists can grow past it.
constexpr std::size_t kMagnetCapacity = 64;
}  // namespace

// Records the generation at the moment of the catch. A drop that is not a BodyDropObject has no
// such number, so Holds answers true for it and only its lifetime and active state end the pull.
CaughtSpawn CaughtSpawn::Of(const BaseDropObject& drop) {
    const auto* body = dynamic_cast<const BodyDropObject*>(&drop);
    return body ? CaughtSpawn{true, body->SpawnGeneration()} : CaughtSpawn{};
}

bool CaughtSpawn::Holds(const BaseDropObject& drop) const {
    // Checked as a body drop when caught, so the cast needs no test per frame.
    return !hasGeneration || static_cast<const BodyDropObject&>(drop).SpawnGeneration() == generation;
}

void LootMagnetPlayer::Awake() { _records.reserve(kMagnetCapacity); }

void LootMagnetPlayer::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    BaseDropObject* drop = DropOfContact(contact);
    Character::PlayerActor* player = hero.get();
    // CatchDrop stands last because it changes the body: without a hero the drop must go on
    // falling.
    if (drop == nullptr || player == nullptr || CatchDrop(*drop) == nullptr) return;
    const Host::GameObject* other = contact.otherGameObject.get();
    const Host::Vector3 from = other ? other->transform().position() : drop->transform().position();
    const Host::Vector3 d = player->CenterPosition() - from;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The speed is fixed at the catch: 7.7 units away with 0.77 s gives 10 units per second. The
    // target is read again each frame, so a hero who moves away or closer changes the real arrival
    // time.
    _records.push_back(
        {distance / timeToReachPlayer, Host::LifeHandle<BaseDropObject>(drop), CaughtSpawn::Of(*drop)});
}

void LootMagnetPlayer::LateUpdate() {
    Character::PlayerActor* player = hero.get();
    if (player == nullptr || !player->LootBag()) return;
    // Real time: at time scale 0 the pull still ends, and a slowed game does not slow it.
    const float dt = Host::Time::unscaledDeltaTime();
    const Host::Vector3 target = player->CenterPosition();
    auto& records = _records;
    // Runs backwards so that erasing a record does not make the loop skip the one after it.
    for (std::size_t i = records.size(); i-- > 0;) {
        BaseDropObject* drop = records[i].drop.get();
        // Picked up and spawned again from the pool (even in the same frame): not this record's drop.
        if (drop == nullptr || !drop->gameObject().activeInHierarchy() || !records[i].spawn.Holds(*drop)) {
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Arriving does not remove the record. The drop is held on the hero until a pick-up
        // deactivates or respawns it, and IsLootDone stays false until then.
        MoveDropToward(*drop, target, records[i].speed * dt);
    }
}

void LootMagnetPlayer::DeclareFields(Host::TypeBuilder<LootMagnetPlayer>& t) {
    t.Field("hero", &LootMagnetPlayer::hero).Field("timeToReachPlayer", &LootMagnetPlayer::timeToReachPlayer);
}

void LootMagnetPet::Awake() { _records.reserve(kMagnetCapacity); }

bool LootMagnetPet::PetHasLootBag() const {
    // A missing pet makes the cast yield null, so it counts as having no bag, just like an actor
    // that is no loot collector.
    const auto* collector = dynamic_cast<const ILootCollector*>(pet.get());
    return collector && collector->CollectingBag();
}

void LootMagnetPet::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    // Tested before the catch, so a pet without a bag leaves the drop falling normally.
    if (!PetHasLootBag()) return;
    BaseDropObject* drop = DropOfContact(contact);
    if (drop == nullptr || CatchDrop(*drop) == nullptr) return;
    _records.push_back({Host::LifeHandle<BaseDropObject>(drop), CaughtSpawn::Of(*drop)});
}

void LootMagnetPet::LateUpdate() {
    Character::Actor* owner = pet.get();
    if (owner == nullptr || !PetHasLootBag()) return;
    const Host::Vector3 target = owner->CenterPosition();
    // Uses the scaled frame time, unlike the hero's magnet: at 60 frames per second and normal
    // speed a drop moves 0.2 units per frame, and slowed game time slows the pull. The step is the
    // same for all records, so none stores a speed.
    const float step = speed * Host::Time::deltaTime();
    auto& records = _records;
    for (std::size_t i = records.size(); i-- > 0;) {
        BaseDropObject* drop = records[i].drop.get();
        // The same three endings as for the hero's magnet: the drop is destroyed, inactive, or
        // already on a later spawn.
        if (drop == nullptr || !drop->gameObject().activeInHierarchy() || !records[i].spawn.Holds(*drop)) {
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        MoveDropToward(*drop, target, step);
    }
}

void LootMagnetPet::DeclareFields(Host::TypeBuilder<LootMagnetPet>& t) {
    t.Field("pet", &LootMagnetPet::pet).Field("speed", &LootMagnetPet::speed);
}

}  // namespace Framework::Items

// The second argument names the C++ base of the first, so a change of base class in the header has
// to be repeated here.
HOST_REGISTER_TYPE(Framework::Items::BodyDropObject, Framework::Items::BaseDropObject);
HOST_REGISTER_TYPE(Framework::Items::CurrencyDropObject, Framework::Items::BodyDropObject);
HOST_REGISTER_TYPE(Framework::Items::ItemDropObject, Framework::Items::BodyDropObject);
HOST_REGISTER_TYPE(Framework::Items::MaterialDropObject, Framework::Items::BodyDropObject);
HOST_REGISTER_TYPE(Framework::Items::RuneDropObject, Framework::Items::BodyDropObject);
HOST_REGISTER_TYPE(Framework::Items::LootMagnetPlayer, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Items::LootMagnetPet, Host::Behaviour);
