/*
 * Holds the steps that battle stages share around a room: setting movement and camera limits,
 * placing portals, readying monster templates, gathering loot and bringing in an allied hero. The
 * functions work on what the caller passes in, and the caller keeps the handles they fill. For an
 * ally, RequestAllyTrees queues the behaviour trees, SpawnOrReviveAlly yields the actor and
 * PlaceAllyHero sets it going beside the hero. PlaceAllyHero copies the hero's movement limits, so
 * those must be set first, as EnterFirstRoom does.
 */
#include "game/features/scenes/StageRooms.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/scenes/AssetPreloader.h"
#include "framework/scenes/PreloadableTree.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/core/HitRecords.h"
#include "game/core/ICameraManager.h"
#include "game/features/items/DropObjects.h"
#include "game/features/items/LootDropFactory.h"
#include "game/features/progression/PetActor.h"
#include "game/features/scenes/AutoFightTrees.h"
#include "game/features/scenes/GameplayScene.h"
#include "game/features/scenes/MapRooms.h"
#include "game/features/stages/TurnListSpawners.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/Objects.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"

namespace Framework::Stages {

void StageRooms::SpawnPortals(Host::GameObject* portal, const Host::Bound2D& room, Host::LifeHandle<Host::GameObject>& left,
                              Host::LifeHandle<Host::GameObject>& right) {
    // Without a portal template both handles stay as they were.
    if (!portal) return;
    left = Tallowpine::Pooling::PoolFactory::Spawn(*portal, {room.XLow, 0.f, 0.f}, Host::Rotation::identity());
    right = Tallowpine::Pooling::PoolFactory::Spawn(*portal, {room.XHigh, 0.f, 0.f}, Host::Rotation::Flip());
}

void StageRooms::DespawnPortals(Host::LifeHandle<Host::GameObject>& left, Host::LifeHandle<Host::GameObject>& right) {
    // Both handles are emptied even if their object is already gone, so a second call finds
    // nothing to despawn.
    for (auto* portal : {&left, &right}) {
        if (Host::GameObject* object = portal->get()) Tallowpine::Pooling::PoolFactory::Despawn(object);
        *portal = Host::LifeHandle<Host::GameObject>();
    }
}

// Moves one edge and leaves the other: with left false and value 20, limits of 0 to 10 become 0 to
// 20. The pet gets the same edge, or it would stay held at the old one while its hero walks on.
void StageRooms::SetHeroesBoundEdge(const std::vector<Host::Handle<Character::PlayerActor>>& heroes, bool left, float value) {
    for (const auto& handle : heroes) {
        Character::PlayerActor* player = handle.get();
        if (!player) continue;
        Host::Bound2D& bound = player->MovementEngine().MovementBound();
        (left ? bound.XLow : bound.XHigh) = value;
        if (auto* pet = player->PetActor.get()) {
            Host::Bound2D& petBound = pet->MovementEngine().MovementBound();
            (left ? petBound.XLow : petBound.XHigh) = value;
        }
    }
}

// The camera works out room 0 into `room`, and the hero's limits are then taken from it. With no
// camera, `room` keeps the values the caller passed and the hero is bound to those.
void StageRooms::EnterFirstRoom(Host::GameObject* map, ICameraManager* camera, Host::Bound2D& room, Character::PlayerActor* hero,
                                float minY, float maxY) {
    if (map)
        if (const auto* mapRooms = map->GetComponent<MapRooms>())
            if (auto* cameraRooms = Host::FindObjectOfType<Host::CameraKit::CameraRooms2D>()) cameraRooms->rooms = mapRooms->Rooms();
    if (camera) {
        camera->CalculateRoomBound(0, room);
        FitCameraToRoom(camera, room);
    }
    if (!hero) return;
    hero->MovementEngine().MovementBound().Set(room.XLow, room.XHigh, minY, maxY);
    // The pet's vertical range is 0 to 0, whatever minY and maxY allow the hero.
    if (auto* pet = hero->PetActor.get()) pet->MovementEngine().MovementBound().Set(room.XLow, room.XHigh, 0.f, 0.f);
}

void StageRooms::AddMonsterTemplates(const GameplayScene& scene, AdventureSpawner& spawner, const std::vector<std::string>& ids) {
    for (const std::string& id : ids)
        if (Host::GameObject* monster = scene.RequestedTemplate(id)) {
            // Warming comes before the check below, so the pool is warmed even for an id the
            // spawner already knows. An id without a requested template is skipped silently.
            Tallowpine::Pooling::PoolFactory::WarmPool(*monster, 1);
            // A chest's captain may have arrived first, under the same id.
            if (!spawner.HasMonsterTemplate(id)) spawner.AddMonsterTemplate(id, *monster);
        }
}

// The camera may look past the room by the same offset on both sides; a null camera is ignored.
void StageRooms::FitCameraToRoom(ICameraManager* camera, const Host::Bound2D& room) {
    if (camera)
        camera->SetCameraHorizontalBoundaries(room.XLow - CameraBoundHorizontalOffset, room.XHigh + CameraBoundHorizontalOffset);
}

// Gives true when the loot is in or the time is up, and false only on cancellation, so true does
// not promise that every drop was caught. The hero pointer is used only before the first wait;
// afterwards the magnet holds him by handle.
Host::Task<bool> StageRooms::PullDropsToHero(Character::PlayerActor* hero, float collectableDelay, float deadline,
                                             Host::CancellationToken token, const char* sceneName) {
    static constexpr const char* kLootMagnet = "Gameplay/LootMagnet";
    Host::LifeHandle<Items::LootMagnetPlayer> magnet;
    if (hero) {
        if (const auto magnetTemplate = Host::TemplateRegistry::Get(kLootMagnet)) {
            // The magnet is made under the hero's transform, so it travels with him while it
            // pulls.
            magnet = Host::LifeHandle<Items::LootMagnetPlayer>(
                Host::Instantiate(*magnetTemplate.get(), hero->transform()).GetComponent<Items::LootMagnetPlayer>());
            if (Items::LootMagnetPlayer* m = magnet.get()) m->hero = Host::Handle<Character::PlayerActor>(hero);
        } else {
            Host::Log::Error(std::string("The ") + sceneName + " scene has no loot magnet at " + kLootMagnet);
        }
    }
    // The deadline is counted from before the delay: with a delay of 1 and a deadline of 5, about
    // 4 seconds are left for the pulling.
    const double until = Host::Time::time() + deadline;
    co_await Host::Delay(collectableDelay);
    if (token.IsCancellationRequested()) co_return false;
    // The list can hold handles whose drop is gone and drops that are inactive; both are passed
    // over.
    for (const auto& handle : Items::BaseDropObject::AllDropObjects())
        if (Items::BaseDropObject* drop = handle.get(); drop && drop->gameObject().activeInHierarchy()) drop->ForceCollectable();
    // The magnet catches what is now collectable in the next physics step.
    co_await Host::NextFrame();
    co_await Host::WaitUntil([&] {
        if (token.IsCancellationRequested() || Host::Time::time() >= until) return true;
        const Items::LootMagnetPlayer* m = magnet.get();
        // A magnet that was never made, or that went away during the wait, counts as done.
        // Otherwise a call without a hero would sit until the deadline.
        return !m || m->IsLootDone();
    });
    co_return !token.IsCancellationRequested();
}

Character::NpcPlayerActor* StageRooms::SpawnOrReviveAlly(Host::Handle<Character::NpcPlayerActor>& held,
                                                         Host::GameObject* allyTemplate, GameplayScene& scene,
                                                         const PlayerGameplayData& data, const char* sceneName) {
    // An ally still held is reused: full health, no longer dead, back in its default state. It is
    // not set up again, so `data` has no effect on this path.
    if (Character::NpcPlayerActor* ally = held.get()) {
        ally->Health().SetCurrentHealth(ally->Health().MaxHealth());
        ally->SetIsDead(false);
        ally->BackToDefaultState();
        return ally;
    }
    if (!allyTemplate) {
        Host::Log::Error(std::string("The ") + sceneName + " scene has no ally template");
        return nullptr;
    }
    auto* ally = Tallowpine::Pooling::PoolFactory::Spawn<Character::NpcPlayerActor>(*allyTemplate, {0.f, 0.f, 0.f},
                                                                                     Host::Rotation::identity())
                     .get();
    if (!ally) return nullptr;
    scene.SetupPlayerActor(*ally, "local", data, scene.TeamManager()->GetTeamModel(GameplayScene::kHeroTeam));
    // Stored only after the spawn and setup went through, so a failed spawn leaves the handle
    // empty and the next call tries again.
    held = Host::Handle<Character::NpcPlayerActor>(ally);
    return ally;
}

void StageRooms::RequestAllyTrees(Tallowpine::SceneManagement::AssetPreloader* preloader,
                                  const Monsters::AIBehaviorDatabase* database, const GameplayScene& scene,
                                  const PlayerGameplayData& ally, const Host::GameObject* allyTemplate, const char* allyTree) {
    using Tree = Host::BehaviourTrees::TreeAsset;
    if (!preloader) return;
    if (database) {
        // Works on a copy of the local player's data in which only the mastery type is the ally's,
        // so the scene's own record is not changed.
        PlayerGameplayData treesOf = scene.LocalPlayerData();
        treesOf.MasteryType = ally.MasteryType;
        RequestAutoFightTrees(*preloader, *database, treesOf);
    }
    // The path serves as both key and address, and the check keeps the same tree from being
    // requested twice, for instance when the template's main tree is this one.
    if (!preloader->HasRequest<Tree>(allyTree)) preloader->Request<Tree>(allyTree, allyTree);
    if (allyTemplate)
        if (const auto* input = allyTemplate->GetComponent<Character::BehaviourTreeInput>(); input && !input->mainTreePath.empty())
            if (!preloader->HasRequest<Tree>(input->mainTreePath)) preloader->Request<Tree>(input->mainTreePath, input->mainTreePath);
}

void StageRooms::PlaceAllyHero(Character::NpcPlayerActor& ally, Character::PlayerActor* hero,
                               const Hook<void(Character::BehaviourTreeInput&)>& giveTreeTheHub,
                               const char* treePath) {
    const Host::Vector3 at = hero ? hero->CachedTransform().position() : Host::Vector3{};
    // Three units to the right of the hero: a hero at x 5 puts the ally at 8, and with no hero it
    // stands at x 3.
    ally.transform().SetPosition({at.x + 3.f, at.y, at.z});
    ally.DisablePickupLoot = false;
    if (auto* pet = ally.PetActor.get()) pet->SetLootBag(nullptr);
    // A reused ally may still hold a target from its earlier fight.
    ally.TargetFinder().SetCurrentTargetEnemy(nullptr);
    if (auto* tree = ally.GetComponent<Character::BehaviourTreeInput>()) {
        // The hub and the tree path are handed over before the tree is made active, so it has both
        // when it starts.
        giveTreeTheHub(*tree);
        tree->SetVariableToTree("OverrideBehaviorPath", std::string(treePath));
        tree->SetActive(true);
    }
    // The limits are copied, not shared. A later change to the hero's edges reaches the ally only
    // if SetHeroesBoundEdge is given the ally too.
    if (hero) ally.MovementEngine().MovementBound() = hero->MovementEngine().MovementBound();
    ally.SetEnableAI(true);
    ally.SwitchInputToAI();
}

// Returns the monster only for a successful last hit on one that may drop loot, and null for
// everything else. A kill is still reported when `drops` is null, only without loot.
AI::NpcActor* StageRooms::SpawnKillLoot(Items::LootDropFactory* drops, Character::Actor* attacker, Character::Actor* defender,
                                        const Damage::HitResult& result) {
    if (!result.Success() || !result.LastHit() || !defender) return nullptr;
    auto* monster = dynamic_cast<AI::NpcActor*>(defender);
    if (!monster || monster->Tags().HasTag("NoLoot")) return nullptr;
    // A kill with no attacker uses the monster's own stats in the attacker's place.
    if (drops)
        drops->SpawnLoot(monster->CenterPosition(), monster->MonsterLevel(), monster->MonsterRarity(), monster->Tags(),
                         attacker ? attacker->Stats() : monster->Stats(), monster->Stats());
    return monster;
}

}  // namespace Framework::Stages
