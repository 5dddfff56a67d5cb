#pragma once
// The kinds of kill drop lying in a stage (coins, items, materials, runes) and the two loot
// magnets that pull them in: the hero's, which brings a drop in about 0.77 s of real time, and the
// pet's, at 12 units per second of game time. Drops are pooled copies of their templates.

#include <cstdint>
#include <vector>

#include "game/core/LootBag.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/physics/Contact2D.h"
#include "host/tween/Tween.h"

namespace Host::Physics {
class Rigidbody2D;
}
namespace Host::Effects {
class ParticleSystem;
}
namespace Framework::Character {
class Actor;
class PlayerActor;
}  // namespace Framework::Character

namespace Framework::Items {

class EquipableItem;

class NullDropObject : public IDropObject {
public:
    static NullDropObject& Instance();
    void SetPosition(Host::Vector3) override {}
};

// The icons the drops, their notices and the booster strip show; the hub's icon database answers
// through it.
class IDropIcons {
public:
    virtual ~IDropIcons() = default;
    virtual Host::SpritePtr GoldInGameIcon() = 0;
    virtual Host::SpritePtr ItemIcon(const EquipableItem& item) = 0;
    virtual Host::SpritePtr RuneIcon(Data::RuneType type) = 0;
    // The picture a rune stack names as its frame ("atlas/sprite").
    virtual Host::SpritePtr RuneFrame(const std::string& frameKey) = 0;
    virtual Host::SpritePtr MaterialIcon(const MaterialRuntime& material) = 0;
    virtual Host::SpritePtr ItemFrame(Data::ItemRarity rarity) = 0;
    virtual Host::SpritePtr BoosterIcon(const std::string& iconName) = 0;
};

// A drop with a body that falls, comes to rest and then bobs. It lands on the room's floor: still,
// with its spin stopped, so it stays where it fell and its body can sleep.
class BodyDropObject : public BaseDropObject, public Host::Physics::ICollisionListener2D {
public:
    Host::Physics::Rigidbody2D* Body() const;
    // Plays the pick-up sound (not for runes), stops the bob and goes back to the pool.
    void Despawn() override;
    bool IsResting() const { return _resting; }
    // Changes with every launch and despawn: what caught the drop keeps it only while this holds,
    // so a drop picked up and spawned again from its pool, even in one frame, is a new drop.
    std::uint32_t SpawnGeneration() const { return _spawnGeneration; }

protected:
    virtual bool PlaysPickupSound() const { return true; }
    void Awake() override;
    // Collider off, still, gravity 2, then the burst impulse.
    void Launch(float xRange, float yMin, float yMax);
    // At rest: collider on, still (unless told otherwise), the icon bobs.
    virtual void OnRest();
    void StopBob();
    void OnCollisionEnter2D(const Host::Physics::Contact2D& contact) override;
    // Resting is tested after the physics steps, once per frame.
    void Update() override;
    bool _stopAtRest = true;

private:
    Host::RuntimeOnly<Host::Handle<Host::Physics::Rigidbody2D>> _body;
    Host::RuntimeOnly<bool> _resting;
    Host::RuntimeOnly<bool> _launched;
    Host::RuntimeOnly<bool> _turnsFreely;  // as its template made it, before a landing froze its turn
    Host::RuntimeOnly<std::uint32_t> _spawnGeneration;
    Host::RuntimeOnly<Host::Tween> _bob;
};

class CurrencyDropObject : public BodyDropObject {
public:
    Host::Handle<Host::GameObject> lootEffect;
    Data::CurrencyType CurrencyType = Data::CurrencyType::Gold;
    float Amount = 0.f;

    void Spawn(Host::SpritePtr icon) override;
    void AddToBag(LootBag& bag) override;
    void Despawn() override;
    static void DeclareFields(Host::TypeBuilder<CurrencyDropObject>& t);

protected:
    void Awake() override;
    // A coin is collectable on its way down already, from the top of its flight.
    void Update() override;
};

class ItemDropObject : public BodyDropObject {
public:
    Host::Handle<Host::Effects::ParticleSystem> glow;
    std::vector<Host::Handle<Host::Effects::ParticleSystem>> extraParticles;

    const std::shared_ptr<EquipableItem>& Item() const { return _item; }
    void SetItem(std::shared_ptr<EquipableItem> item);
    void Spawn(Host::SpritePtr icon) override;
    void AddToBag(LootBag& bag) override;
    static void DeclareFields(Host::TypeBuilder<ItemDropObject>& t);

protected:
    void OnRest() override;

private:
    Host::RuntimeOnly<std::shared_ptr<EquipableItem>> _item;
};

class MaterialDropObject : public BodyDropObject {
public:
    Host::Handle<Host::Effects::ParticleSystem> glow;

    MaterialRuntime* Material() const { return _material; }
    void SetMaterial(MaterialRuntime* material);
    void Spawn(Host::SpritePtr icon) override;
    void AddToBag(LootBag& bag) override;
    static void DeclareFields(Host::TypeBuilder<MaterialDropObject>& t);

private:
    Host::RuntimeOnly<MaterialRuntime*, nullptr> _material;
};

class RuneDropObject : public BodyDropObject {
public:
    Host::Handle<Host::Effects::ParticleSystem> particle;

    const std::shared_ptr<const RuneData>& Rune() const { return _rune; }
    void SetRuneData(std::shared_ptr<const RuneData> rune) { _rune = std::move(rune); }
    const Host::SpritePtr& FrameIcon() const { return _frameIcon; }
    void SetFrameIcon(Host::SpritePtr frame) { _frameIcon = std::move(frame); }
    // The particle takes the colour's red, green and blue and keeps its own alpha.
    void SetEffectColor(Host::Color color);
    void Spawn(Host::SpritePtr icon) override;
    void AddToBag(LootBag& bag) override;
    static void DeclareFields(Host::TypeBuilder<RuneDropObject>& t);

protected:
    bool PlaysPickupSound() const override { return false; }

private:
    Host::RuntimeOnly<std::shared_ptr<const RuneData>> _rune;
    Host::RuntimeOnly<Host::SpritePtr> _frameIcon;
};

// Moves a kinematic drop toward a point by at most `step`, never past it.
void MoveDropToward(BaseDropObject& drop, Host::Vector3 target, float step);
// The drop on a collider's object or its parents, when the contact is on the loot layer.
BaseDropObject* DropOfContact(const Host::Physics::Contact2D& contact);

// Which spawn of a drop a magnet caught (drops without a body of their own have one spawn).
struct CaughtSpawn {
    bool hasGeneration = false;
    std::uint32_t generation = 0;
    static CaughtSpawn Of(const BaseDropObject& drop);
    // The drop is still the one caught: not picked up and spawned again from its pool.
    bool Holds(const BaseDropObject& drop) const;
};

// The hero's magnet: a trigger area under the hero. A drop entering stops and is pulled so that
// it reaches the hero in `timeToReachPlayer` seconds of real time, whatever the game speed.
class LootMagnetPlayer : public Host::Behaviour, public Host::Physics::ITriggerListener2D {
public:
    Host::Handle<Character::PlayerActor> hero;
    float timeToReachPlayer = 0.77f;

    // True once it has pulled in every drop it caught (the stage's end waits for it).
    bool IsLootDone() const { return _records.empty(); }
    int PullingCount() const { return static_cast<int>(_records.size()); }
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    static void DeclareFields(Host::TypeBuilder<LootMagnetPlayer>& t);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Pull {
        float speed;
        Host::LifeHandle<BaseDropObject> drop;
        CaughtSpawn spawn;
    };
    Host::RuntimeOnly<std::vector<Pull>> _records;
};

// The pet's magnet: works only while the pet has a loot bag; pulls at 12 units per second.
class LootMagnetPet : public Host::Behaviour, public Host::Physics::ITriggerListener2D {
public:
    Host::Handle<Character::Actor> pet;
    float speed = 12.f;

    int PullingCount() const { return static_cast<int>(_records.size()); }
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    static void DeclareFields(Host::TypeBuilder<LootMagnetPet>& t);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool PetHasLootBag() const;
    struct Caught {
        Host::LifeHandle<BaseDropObject> drop;
        CaughtSpawn spawn;
    };
    Host::RuntimeOnly<std::vector<Caught>> _records;
};

}  // namespace Framework::Items
