/*
 * Spawns pooled objects and projectiles, or returns them to the pool, as steps of a task chain.
 * Each step does its work in Begin and completes there, except a delayed despawn, which completes
 * from a tween callback. A missing template or caster skips the spawning, yet the step still
 * completes. The projectile steps set a shot's aim before calling StartBullet on it.
 */
#include "game/battle/skills/steps/SpawnEffectSteps.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/util/MathUtils.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/steps/StepFields.h"
#include "host/core/AuthoredEventField.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/random/Random.h"
#include "host/tween/Tween.h"

namespace Framework::Skills {

using Character::Actor;
using Tallowpine::Bullet2D::Bullet2D;
using Tallowpine::Pooling::PoolFactory;

namespace {

// An amount of zero, the default in both steps that call this, or an unset template means no
// warming; the pool is then first used in Begin.
void WarmTemplate(const Host::Handle<Host::GameObject>& prefab, int amount) {
    if (amount > 0 && prefab) PoolFactory::WarmPool(*prefab, amount);
}

}  // namespace

void SpawnSceneObject::StagehostAwake() {
    Task::StagehostAwake();
    WarmTemplate(_template, _poolingAmount);
}

void SpawnSceneObject::Begin() {
    Task::Begin();
    // Without a spawn point the step's own transform supplies the position, and the rotation too
    // when _syncRotation is set.
    const Host::Transform& at = _spawnPoint ? *_spawnPoint : transform();
    const Host::Rotation rotation = _syncRotation ? at.rotation() : Host::Rotation::identity();
    if (Host::GameObject* prefab = _template.get()) {
        Host::GameObject* copy = PoolFactory::Spawn(*prefab, at.position(), rotation).get();
        // Listeners receive the spawned copy, not the template, and run before the step is marked
        // completed.
        if (copy && _onSpawn.HasListeners()) _onSpawn.Invoke(*copy);
    }
    SetIsCompleted(true);
}

void SpawnSceneObject::DeclareFields(Host::TypeBuilder<SpawnSceneObject>& t) {
    StepFields::TemplateField(t, "_template", &SpawnSceneObject::_template);
    t.Field("_spawnPoint", &SpawnSceneObject::_spawnPoint)
        .Field("_syncRotation", &SpawnSceneObject::_syncRotation)
        .Field("_poolingAmount", &SpawnSceneObject::_poolingAmount);
    Host::EventField(t, "OnSpawn", &SpawnSceneObject::_onSpawn);
}

void SpawnSceneObjectAt::StagehostAwake() {
    Task::StagehostAwake();
    WarmTemplate(_template, _poolingAmount);
}

void SpawnSceneObjectAt::Begin() {
    Task::Begin();
    // _position goes to the pool as it stands; the step's own transform plays no part.
    if (Host::GameObject* prefab = _template.get()) PoolFactory::Spawn(*prefab, _position, Host::Rotation::identity());
    SetIsCompleted(true);
}

void SpawnSceneObjectAt::DeclareFields(Host::TypeBuilder<SpawnSceneObjectAt>& t) {
    StepFields::TemplateField(t, "_template", &SpawnSceneObjectAt::_template);
    t.Field("_position", &SpawnSceneObjectAt::_position).Field("_poolingAmount", &SpawnSceneObjectAt::_poolingAmount);
}

void RandomSpawnSceneObjects::Begin() {
    Task::Begin();
    const int index = Tallowpine::Math::MathUtils::RandomIndexWeighted(std::span<const float>(_weights));
    // Weights and templates are separate lists that may differ in length, so the drawn index is
    // checked against the templates. With three weights and two templates, a draw of 2 spawns
    // nothing, as does a negative index or an empty slot.
    if (index >= 0 && static_cast<std::size_t>(index) < _templates.size())
        if (Host::GameObject* prefab = _templates[static_cast<std::size_t>(index)].get())
            PoolFactory::Spawn(*prefab, transform().position(), Host::Rotation::identity());
    SetIsCompleted(true);
}

void RandomSpawnSceneObjects::DeclareFields(Host::TypeBuilder<RandomSpawnSceneObjects>& t) {
    StepFields::TemplateListField(t, "_templates", &RandomSpawnSceneObjects::_templates);
    t.Field("_weights", &RandomSpawnSceneObjects::_weights);
}

// Each shot starts at the step's position and flies towards its own random point within _radius.
// An optional carrier projectile passes on its enemy layer, owner and damage data.
void SpawnBulletAround::Begin() {
    Task::Begin();
    const Host::Vector3 center = transform().position();
    Bullet2D* carrier = _bullet.get();
    Host::GameObject* prefab = _bulletTemplate.get();
    // A null template or a count of zero or less ends the loop before the first pass.
    for (int i = 0; prefab && i < _numberOfBullet; ++i) {
        // The offset moves the destination, not the start. With centre (10, 4), radius 3 and a
        // draw of (0.5, -0.2), the shot leaves (10, 4) and aims at (11.5, 3.4).
        const Host::Vector2 offset = Host::Random::insideUnitCircle() * _radius;
        Bullet2D* shot = PoolFactory::Spawn<Bullet2D>(*prefab, Host::Vector3{center.x, center.y, 0.f}, Host::Rotation::identity()).get();
        if (!shot) continue;
        // Without a carrier, the shot keeps the layer and owner it came with.
        if (carrier) {
            shot->SetEnemyLayer(carrier->EnemyLayer());
            shot->SetOwner(carrier->Owner());
        }
        // Clears any transform the shot might follow, so that TargetPosition alone gives the aim.
        shot->Target = Host::Handle<Host::Transform>();
        shot->TargetPosition = {center.x + offset.x, center.y + offset.y, 0.f};
        shot->StartBullet();
        SkillDamageDealer* relay = _damageDealer.get();
        // Damage data travels from carrier to relay to shot, so the relay's own values are
        // overwritten when the carrier has a dealer. Without one, the relay's current values are
        // copied; without a relay, the shot's dealer is left alone.
        if (relay && shot->DamageDealer()) {
            if (carrier && carrier->DamageDealer()) relay->DamageDealer().CopyData(*carrier->DamageDealer());
            shot->DamageDealer()->CopyData(relay->DamageDealer());
        }
    }
    SetIsCompleted(true);
}

void SpawnBulletAround::DeclareFields(Host::TypeBuilder<SpawnBulletAround>& t) {
    StepFields::TemplateField(t, "_bulletTemplate", &SpawnBulletAround::_bulletTemplate);
    t.Field("_numberOfBullet", &SpawnBulletAround::_numberOfBullet)
        .Field("_radius", &SpawnBulletAround::_radius)
        .Field("_bullet", &SpawnBulletAround::_bullet)
        .Field("_damageDealer", &SpawnBulletAround::_damageDealer);
}

void SpawnSurfaceBullet2D::Begin() {
    Task::Begin();
    if (Host::GameObject* prefab = _surfaceTemplate.get())
        PoolFactory::Spawn(*prefab, transform().position(), Host::Rotation::identity());
    SetIsCompleted(true);
}

void SpawnSurfaceBullet2D::DeclareFields(Host::TypeBuilder<SpawnSurfaceBullet2D>& t) {
    StepFields::TemplateField(t, "_surfaceTemplate", &SpawnSurfaceBullet2D::_surfaceTemplate);
    t.Field("_bullet", &SpawnSurfaceBullet2D::_bullet);
}

// Sends one shot per ally in the caster's target finder, all from the same point, each following
// that ally's transform rather than a fixed position.
void SpawnEffectToAllies::Begin() {
    SkillTask::Begin();
    Actor* caster = Caster();
    Host::GameObject* prefab = _bulletTemplate.get();
    if (caster && prefab) {
        const Host::Vector3 from = _spawnPoint ? _spawnPoint->position() : transform().position();
        for (const auto& entry : caster->TargetFinder().Allies()) {
            Actor* ally = entry.get();
            // A list entry may no longer resolve to an actor; it is passed over and the remaining
            // allies still get their shots.
            if (!ally) continue;
            Bullet2D* shot = PoolFactory::Spawn<Bullet2D>(*prefab, from, Host::Rotation::identity()).get();
            if (!shot) continue;
            shot->Target = Host::Handle<Host::Transform>(&ally->CachedTransform());
            shot->StartBullet();
        }
    }
    SetIsCompleted(true);
}

void SpawnEffectToAllies::DeclareFields(Host::TypeBuilder<SpawnEffectToAllies>& t) {
    StepFields::TemplateField(t, "_bulletTemplate", &SpawnEffectToAllies::_bulletTemplate);
    t.Field("_spawnPoint", &SpawnEffectToAllies::_spawnPoint);
}

void DespawnSceneObject::Begin() {
    Task::Begin();
    // Only an exact zero despawns within Begin; any other value goes through the delayed call.
    if (_delay == 0.f) {
        PoolFactory::Despawn(_sceneObject.get());
        SetIsCompleted(true);
        return;
    }
    // The callback can run after this step is gone, so it holds handles instead of using this.
    // Copying _sceneObject also fixes the object at Begin: changing the field during the wait does
    // not redirect the despawn.
    const Host::Handle<Host::GameObject> target = _sceneObject;
    const Host::Handle<DespawnSceneObject> self(this);
    Host::Tweens::DelayedCall(_delay, [target, self] {
        if (Host::GameObject* go = target.get()) PoolFactory::Despawn(go);
        // Checked apart from the object, so the step still completes when its object has already
        // gone. With a delay of 1.5, the step stays incomplete until the call fires.
        if (DespawnSceneObject* step = self.get()) step->SetIsCompleted(true);
    });
}

void DespawnSceneObject::DeclareFields(Host::TypeBuilder<DespawnSceneObject>& t) {
    t.Field("_sceneObject", &DespawnSceneObject::_sceneObject).Field("_delay", &DespawnSceneObject::_delay);
}

void CaptureTargetTask::Begin() {
    SkillTask::Begin();
    Actor* caster = Caster();
    // Each Begin overwrites the previous capture, with null when there is no caster or no current
    // enemy, so Target() does not return an actor from an earlier run.
    _target = Host::Handle<Actor>(caster ? caster->TargetFinder().CurrentTargetEnemy() : nullptr);
    SetIsCompleted(true);
}

void CaptureTargetTask::DeclareFields(Host::TypeBuilder<CaptureTargetTask>& t) {
    t.Field("_checkingRadius", &CaptureTargetTask::_checkingRadius)
        .Field("_attributeSetter", &CaptureTargetTask::_attributeSetter)
        .Field("_delayDisappear", &CaptureTargetTask::_delayDisappear);
    StepFields::TemplateField(t, "_blockObjectTemplate", &CaptureTargetTask::_blockObjectTemplate);
}

}  // namespace Framework::Skills

// The second argument matches each class's direct C++ base; the two steps that ask for a caster
// name SkillTask, the others Task.
HOST_REGISTER_TYPE(Framework::Skills::SpawnSceneObject, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SpawnSceneObjectAt, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::RandomSpawnSceneObjects, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SpawnBulletAround, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SpawnSurfaceBullet2D, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SpawnEffectToAllies, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::DespawnSceneObject, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::CaptureTargetTask, Framework::Skills::SkillTask);
