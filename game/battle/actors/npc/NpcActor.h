#pragma once
// The actor of every monster: steered by the brain runner on its own object, it carries its level
// and grade with the grade's glowing effect, links back to the spawner that made it, keeps its
// health in step with "Hp", and comes back fresh when the pool hands it out again dead. Kill
// experience is granted only for defenders of this type.

#include <memory>

#include "framework/events/Subscription.h"
#include "framework/util/MulticastEvent.h"
#include "game/battle/actors/Actor.h"
#include "game/data/rows/RowEnums.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

#include "game/battle/actors/npc/MonsterSpawners.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Framework::Monsters {
class IMonsterDatabase;
}

namespace Framework::AI {

class NpcActor : public Character::Actor {
public:
    NpcActor() = default;

    // A monster's AI runs whenever its input handler is active: the switch is ignored.
    void SetEnableAI(bool) override {}
    bool EnableAI() const override { return true; }

    int EliteId() const { return _eliteId; }
    void SetEliteIdValue(int eliteId) { _eliteId = eliteId; }  // the number only
    // Second generation: 2 elite ("animation2"), 1 mini-elite ("animation"), 0 no effect.
    void SetEliteId(int eliteId);
    int MonsterLevel() const { return _monsterLevel; }
    void SetMonsterLevel(int level) { _monsterLevel = level; }
    Framework::MonsterRarity MonsterRarity() const { return _monsterRarity; }
    // First generation: Rare "animation", Magic "animation2" (the opposite pairing of SetEliteId).
    void SetMonsterRarity(Framework::MonsterRarity rarity);

    // The spawner deaths are reported to, set by the caller of SpawnMonster; held weakly (the scene
    // owns it), so it reads as none once the spawner is gone. A spawner not made with
    // std::make_shared cannot be linked.
    BaseMonsterSpawner* Spawner() const { return _spawner.lock().get(); }
    void SetSpawner(BaseMonsterSpawner* spawner);
    NewBaseMonsterSpawner* NewSpawner() const { return _newSpawner.lock().get(); }
    void SetNewSpawner(NewBaseMonsterSpawner* spawner);
    // The monster table, for a monster that summons by id (its spawner hands it over).
    const Monsters::IMonsterDatabase* MonsterDatabase() const { return _monsterDatabase.get(); }
    void SetMonsterDatabase(const Monsters::IMonsterDatabase* database) { _monsterDatabase = database; }

    Host::Skeleton::SkeletonAnimation* EliteEffect() const { return _eliteEffect.get(); }
    // The effect's renderer, or none without an effect.
    Host::Skeleton::MeshRenderer* EffectRenderer() const;

    void InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) override;
    void Reset() override;
    // Prepares a template: the effect is the skeleton of the child "Effect_Elite".
    void Setup();

    static void DeclareFields(Host::TypeBuilder<NpcActor>& builder);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPoolSpawn(Host::GameObject& object);
    void OnActorDie(Character::Actor* actor);
    void PlayEffect(const char* animation);

    Host::Handle<Host::Skeleton::SkeletonAnimation> _eliteEffect;
    int _eliteId = 0;
    int _monsterLevel = 0;
    Framework::MonsterRarity _monsterRarity = Framework::MonsterRarity::Normal;
    Host::RuntimeOnly<std::weak_ptr<BaseMonsterSpawner>> _spawner;
    Host::RuntimeOnly<std::weak_ptr<NewBaseMonsterSpawner>> _newSpawner;
    Host::RuntimeOnly<const Monsters::IMonsterDatabase*> _monsterDatabase;
    Host::RuntimeOnly<std::unique_ptr<Character::ActorStatBridge>> _statBridge;
    Host::RuntimeOnly<Host::EventSubscription> _poolSpawnListener;
    // Replaced at each team initialization, so a monster holds one across its lives.
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _dieListener;
};

}  // namespace Framework::AI
