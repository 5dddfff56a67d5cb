/*
 * Ties a pet to its master and lets it collect loot. Its brain starts on waking, and the follow
 * state gets its target when the actor is initialized or the master changes, so Master has to be
 * set before initialization.
 */
#include "game/features/progression/PetActor.h"

#include "game/battle/actors/brain/StateMachineInput.h"
#include "game/battle/ai/UtilityStates.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Progression {

void PetActor::Awake() {
    Actor::Awake();
    // The pet's brain drives it from the first frame.
    if (auto* input = GetComponent<Character::StateMachineInput>()) {
        SetInputHandler(input);
        input->Initialize(*this);
        input->SetActive(true);
    }
}

void PetActor::InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) {
    Actor::InitializeActor(std::move(teamModel));
    FollowMaster();
}

void PetActor::SwitchMaster(Character::Actor& master) {
    Master = Host::Handle<Character::Actor>(&master);
    FollowMaster();
}

// Does nothing when the pet has no follow state or the master is gone; an earlier target then
// stays.
void PetActor::FollowMaster() {
    auto* follow = gameObject().GetComponentInChildren<AI::ActorFollowState>(true);
    Character::Actor* master = Master.get();
    if (follow && master) follow->Target = Host::Handle<Host::Transform>(&master->transform());
}

void PetActor::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    if (!_lootBag || contact.otherLayer != Items::kLootLayer) return;
    Host::GameObject* other = contact.otherGameObject.get();
    auto* drop = other ? other->GetComponentInParent<Items::BaseDropObject>(true) : nullptr;
    if (drop == nullptr) return;
    // The contents go into the bag before the drop is despawned, while the drop is still live.
    drop->AddToBag(*_lootBag);
    drop->Despawn();
}

}  // namespace Framework::Progression

// Pets are pooled copies of their templates.
HOST_REGISTER_TYPE(Framework::Progression::PetActor, Framework::Character::Actor);
