#pragma once
// What the adventure scene's tests and its bench share: a hub with what the stage reads, the
// hero with a bot, the scene's objects, the greatsword mastery, the built-in databases and a
// greatsword loadout. Free of the test framework, so the bench can use it.

#include <memory>
#include <string>

#include "framework/scenes/BaseSceneManager.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/bots/AIBehaviorDatabase.h"
#include "game/core/DeviceInfo.h"
#include "game/core/stats/StatKey.h"
#include "game/data/rows/MonsterRows.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/scenes/AdventureScene.h"
#include "game/features/items/Boosters.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "host/behaviour/BehaviourTree.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/features/scenes/BattleSceneKit.h"
#include "game/hub/scenes/ProCamera2DManager.h"

namespace AdventureStageKit {

class Hub : public Tallowpine::SceneManagement::BaseSceneManager {
public:
    std::shared_ptr<Framework::Progression::WeaponMasteryDatabase> WeaponMasteryDatabase;
    std::shared_ptr<Framework::Monsters::MonsterDatabase> MonsterDatabase;
    std::shared_ptr<Framework::DeviceInfo> DeviceInfo;
    std::shared_ptr<Framework::PlayerData> PlayerData;
    std::shared_ptr<Framework::Stages::AdventureMapDatabase> AdventureMapDatabase;
    std::shared_ptr<Framework::Monsters::AIBehaviorDatabase> AIBehaviorDatabase;
    std::shared_ptr<Framework::Items::BoosterDatabase> BoosterDatabase;
};
using Scene = Framework::Stages::AdventureSceneControllerOf<Hub>;

// The battle hero with a bot: its main tree, "AI/Main", comes from the scene's preloaded trees.
template <class HeroType = Framework::Character::PlayerActor>
void MakeBotHero(Host::GameObject& go) {
    using namespace Framework::Character;
    BattleSceneKit::MakeHeroBody<HeroType>(go);
    go.AddComponent<TargetFinder>();
    go.AddComponent<ClosestTargetQuery>();
    auto& tree = go.AddComponent<Host::BehaviourTrees::BehaviourTree>();
    tree.DisableBehavior();
    auto* input = go.GetComponent<BehaviourTreeInput>();
    input->SetBehaviorTree(&tree);
    input->mainTreePath = "AI/Main";
}

// The scene's objects: a camera with rooms, numeric bounds and a spawn shake, the controller with
// its hero template and hooks, and its screens.
inline Scene& BuildScene(Host::Scene& scene, const std::string& heroTemplate,
                         Framework::Stages::AdventureSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>().transitionDuration = 0.2f;
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
    auto& controller = Host::GameObject::Create("Adventure", scene).AddComponent<Scene>();
    controller.makeCameraManager = &Framework::MakeProCamera2DManager;
    controller._playerTemplate = Host::TemplateRegistry::Get(heroTemplate);
    controller.SetSceneHooks(std::move(hooks));
    auto& ui = Host::GameObject::CreateWithRect("Adventure UI", scene);
    controller._scenePresenter = &ui.AddComponent<Framework::Stages::AdventureScenePresenter>();
    return controller;
}

// The greatsword's mastery, its skeleton loaded from the data folder's skeletons.
inline void AddGreatSwordMastery(Hub& hub) {
    auto mastery = std::make_shared<Framework::Progression::WeaponMasteryRuntime>();
    mastery->MasteryType = Framework::Data::ItemType::GreatSword;
    mastery->SkeletonLoader = []() -> Host::Task<Framework::SkeletonDataHandle> {
        co_return Host::Skeleton::SkeletonDataCache::Load("hero/GreatSword");
    };
    hub.WeaponMasteryDatabase = std::make_shared<Framework::Progression::WeaponMasteryDatabase>();
    hub.WeaponMasteryDatabase->AddMastery(mastery);
}

// The monsters, stage rows and bot trees of the built-in "Core" sheet, with 1-1 open in the profile.
inline void UseBuiltInData(Hub& hub, const Framework::Data::RSDAsset& core, std::shared_ptr<Framework::PlayerData> profile) {
    using namespace Framework;
    hub.MonsterDatabase = std::make_shared<Monsters::MonsterDatabase>(
        core.GetSheet<MonsterData>("Monster"), core.GetSheet<MonsterAffixData>("MonsterBaseAffix"), core.GetSheet<MonsterExpData>());
    hub.PlayerData = std::move(profile);
    hub.AdventureMapDatabase = std::make_shared<Stages::AdventureMapDatabase>(core);
    hub.AIBehaviorDatabase = std::make_shared<Monsters::AIBehaviorDatabase>(core.GetSheet<AIBehaviorData>());
    auto& progression = hub.PlayerData->AdventureProgression;
    if (!progression.GetMapProgression(Data::Difficulty::Normal, 0)) progression.SetUpNewAdventure();
}

// A greatsword hero with its basic attack and these health and damage.
inline Framework::PlayerGameplayData Loadout(float hp, float damage) {
    using namespace Framework;
    PlayerGameplayData loadout;
    loadout.MasteryType = Data::ItemType::GreatSword;
    loadout.PlayerName = "Tester";
    loadout.AnimationPrefix = "sword/";
    loadout.BasicAttackPrefabPath = "Moves/GreatSword/BasicAttack";
    auto stats = std::make_shared<Attributes::StatGroup>();
    stats->AddStat(Attributes::StatKeys::Hp, hp, 0.f, 1e9f);
    stats->AddStat(Attributes::StatKeys::Damage, damage, 0.f, 1e9f);
    stats->AddStat(Attributes::StatKeys::DmgReduction, 0.f, -1e9f, 1e9f);
    loadout.Stats = stats;
    return loadout;
}

}  // namespace AdventureStageKit
