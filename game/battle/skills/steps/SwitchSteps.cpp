/*
 * Runs steps that finish in the same call that starts them: Begin calls the base Begin, resolves
 * its handles, pushes a configured value into the object behind them and marks the step completed.
 * The completion call sits outside the null check, so a step whose object is missing changes
 * nothing and still completes instead of holding up whatever waits for it. The values arrive
 * through the DeclareFields functions, which bind data keys to members. Nothing here remembers the
 * previous value, so undoing a switch takes another step with the opposite setting.
 */
#include "game/battle/skills/steps/SwitchSteps.h"

#include "framework/util/GameObjectExtension.h"
#include "game/battle/actors/hero/ShortLivedActors.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/grid/Blockable.h"
#include "game/battle/grid/GridManager.h"
#include "game/battle/skills/steps/StepFields.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Renderer.h"

namespace Framework::Skills {

void SetActiveCollider::Begin() {
    Task::Begin();
    if (Host::Physics::Collider2D* collider = _collider.get()) collider->SetEnabled(_active);
    SetIsCompleted(true);
}

void SetActiveCollider::DeclareFields(Host::TypeBuilder<SetActiveCollider>& t) {
    t.Field("_collider", &SetActiveCollider::_collider).Field("_active", &SetActiveCollider::_active);
}

void SetActiveComponent::Begin() {
    Task::Begin();
    // Works on the enabled flag of one component, whereas SetActiveSceneObject switches the whole
    // object.
    if (Host::Behaviour* component = _component.get()) component->SetEnabled(_active);
    SetIsCompleted(true);
}

void SetActiveComponent::DeclareFields(Host::TypeBuilder<SetActiveComponent>& t) {
    t.Field("_component", &SetActiveComponent::_component).Field("_active", &SetActiveComponent::_active);
}

void SetActiveSceneObject::Begin() {
    Task::Begin();
    if (Host::GameObject* go = _sceneObject.get()) go->SetActive(_active);
    SetIsCompleted(true);
}

void SetActiveSceneObject::DeclareFields(Host::TypeBuilder<SetActiveSceneObject>& t) {
    t.Field("_sceneObject", &SetActiveSceneObject::_sceneObject).Field("_active", &SetActiveSceneObject::_active);
}

namespace Brightmoor {
void SetActiveSceneObjectsTask::Begin() {
    Task::Begin();
    // Each handle is checked on its own, so one missing object does not stop the rest: with three
    // entries and the second gone, the first and third are still switched. An empty list completes
    // at once.
    for (const auto& handle : _sceneObjects)
        if (Host::GameObject* go = handle.get()) go->SetActive(_active);
    SetIsCompleted(true);
}

void SetActiveSceneObjectsTask::DeclareFields(Host::TypeBuilder<SetActiveSceneObjectsTask>& t) {
    t.Field("_active", &SetActiveSceneObjectsTask::_active);
    StepFields::PathListField(t, "_sceneObjects", &SetActiveSceneObjectsTask::_sceneObjects);
}
}  // namespace Brightmoor

void SetActiveRenderer::Begin() {
    Task::Begin();
    if (Host::Renderer* renderer = _renderer.get()) renderer->SetEnabled(_active);
    SetIsCompleted(true);
}

void SetActiveRenderer::DeclareFields(Host::TypeBuilder<SetActiveRenderer>& t) {
    t.Field("_renderer", &SetActiveRenderer::_renderer).Field("_active", &SetActiveRenderer::_active);
}

void SetActiveObstacle::Begin() {
    Task::Begin();
    if (Stages::Blockable* obstacle = _obstacle.get()) {
        // The object is switched before the grids are updated, so the rebuild below runs with the
        // obstacle already in its new state.
        obstacle->gameObject().SetActive(_active);
        // With no grid manager the object is still switched and just the grid part is skipped.
        if (Stages::GridManager* grids = Stages::GridManager::Instance()) {
            if (_active) grids->AddObstacle(*obstacle);
            else grids->RemoveObstacle(*obstacle);
            // Adding or removing comes first so that this call works on the changed set of
            // obstacles; it is needed for both directions, on and off.
            grids->InitializeObstacles();
        }
    }
    SetIsCompleted(true);
}

void SetActiveObstacle::DeclareFields(Host::TypeBuilder<SetActiveObstacle>& t) {
    t.Field("_obstacle", &SetActiveObstacle::_obstacle).Field("_active", &SetActiveObstacle::_active);
}

void ChangeLayer::Begin() {
    Task::Begin();
    if (Host::GameObject* go = _sceneObject.get()) {
        // The recursive form covers the hierarchy under the object as well; the plain one sets the
        // layer of this object alone.
        if (_recursive) Tallowpine::Util::GameObjectExtension::SetLayerRecursively(*go, _layer);
        else go->SetLayer(_layer);
    }
    SetIsCompleted(true);
}

void ChangeLayer::DeclareFields(Host::TypeBuilder<ChangeLayer>& t) {
    t.Field("_sceneObject", &ChangeLayer::_sceneObject).Field("_layer", &ChangeLayer::_layer).Field("_recursive", &ChangeLayer::_recursive);
}

void ChangeSpriteTask::Begin() {
    Task::Begin();
    if (Host::SpriteRenderer* renderer = _renderer.get()) renderer->sprite = _sprite;
    SetIsCompleted(true);
}

void ChangeSpriteTask::DeclareFields(Host::TypeBuilder<ChangeSpriteTask>& t) {
    t.Field("_renderer", &ChangeSpriteTask::_renderer).Field("_sprite", &ChangeSpriteTask::_sprite);
}

void SetActorLifeTime::Begin() {
    Task::Begin();
    // Passed on as configured, so the default of 0 reaches the actor when the data gives no value.
    if (Character::LifeTimeActor* actor = _actor.get()) actor->SetLifeTime(_lifeTime);
    SetIsCompleted(true);
}

void SetActorLifeTime::DeclareFields(Host::TypeBuilder<SetActorLifeTime>& t) {
    t.Field("_lifeTime", &SetActorLifeTime::_lifeTime).Field("_actor", &SetActorLifeTime::_actor);
}

void SetBulletEnemyMask::Begin() {
    Task::Begin();
    // Acts on a bullet that already exists. ThrowTask sets the same property from its caster just
    // after spawning, so running this step later replaces that mask.
    if (Tallowpine::Bullet2D::Bullet2D* bullet = _bullet.get()) bullet->SetEnemyLayer(_layerMask);
    SetIsCompleted(true);
}

void SetBulletEnemyMask::DeclareFields(Host::TypeBuilder<SetBulletEnemyMask>& t) {
    t.Field("_bullet", &SetBulletEnemyMask::_bullet).Field("_layerMask", &SetBulletEnemyMask::_layerMask);
}

}  // namespace Framework::Skills


// Each registration names a class and its direct base, spelled with the full namespace path
// because these lines stand outside the namespaces.
HOST_REGISTER_TYPE(Framework::Skills::SetActiveCollider, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SetActiveComponent, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SetActiveSceneObject, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::Brightmoor::SetActiveSceneObjectsTask, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SetActiveRenderer, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SetActiveObstacle, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::ChangeLayer, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::ChangeSpriteTask, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SetActorLifeTime, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SetBulletEnemyMask, Tallowpine::TaskManagement::Task);
