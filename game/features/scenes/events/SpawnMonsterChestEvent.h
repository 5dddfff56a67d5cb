#pragma once
// The "LootChest" event of adventure stages: a chest waits in one room (never the boss room when
// there are two or more); opened, it closes the room behind portals, turns the sky red and pours
// out two waves of monsters that give no loot or experience (10, then 6 and a mini-elite captain
// of the map). When the last one dies the chest opens fully and drops the loot of its base row and
// its drawn row. While the fight runs the event blocks the next room and holds the wave open.

#include <memory>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/rows/StageRows.h"
#include "game/features/scenes/events/StageEvents.h"
#include "host/core/Handle.h"
#include "host/core/GameObject.h"
#include "host/core/LifeHandle.h"
#include "host/deferred/Task.h"
#include "host/deferred/RoutineHandle.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Bound2D.h"
#include "host/math/Vector.h"

namespace Framework {
class ICameraManager;
}
namespace Framework::Character {
class Actor;
class PlayerActorReference;
}  // namespace Framework::Character
namespace Framework::Items {
class LootDropFactory;
}
namespace Framework::Monsters {
class MonsterDatabase;
}

namespace Framework::Stages {

class AdventureSpawner;
class ChestActor;

// What the scene hands its chest events.
struct MonsterChestSources {
    AdventureSpawner* spawner = nullptr;
    std::shared_ptr<Items::LootDropFactory> lootDropFactory;
    const Monsters::MonsterDatabase* monsterDatabase = nullptr;
    ICameraManager* gameplayCamera = nullptr;
    Host::Handle<Host::GameObject> portalTemplate;
    const AdventureLevelData* stage = nullptr;
    const Host::Bound2D* currentMapBound = nullptr;  // the scene's own, moved room by room
    int shakePreset = 0;
    std::vector<std::shared_ptr<ChestGameplayData>> chestRows;
    std::shared_ptr<Character::PlayerActorReference> localPlayer;
};

class SpawnMonsterChestEvent : public BaseStageEvent, public std::enable_shared_from_this<SpawnMonsterChestEvent> {
public:
    static constexpr int kFirstWave = 10, kSecondWave = 6;

    SpawnMonsterChestEvent(const MonsterChestSources& sources, Host::GameObject& chestTemplate,
                           std::shared_ptr<ChestGameplayData> baseRow, std::shared_ptr<ChestGameplayData> drawnRow,
                           int waveId, const Host::Bound2D& roomBound, std::string captainId);
    ~SpawnMonsterChestEvent() override;

    // Listens to "openChest" and "acdie" and places the chest at the room's centre.
    void Build();
    bool BlockingWaveTransition() const override { return true; }

    ChestActor* Chest() const;
    int WaveId() const { return _waveId; }
    const Host::Bound2D& RoomBound() const { return _roomBound; }
    const ChestGameplayData& DrawnRow() const { return *_drawnRow; }
    const ChestGameplayData* BaseRow() const { return _baseRow.get(); }
    const std::string& CaptainId() const { return _captainId; }
    int LivingFightMonsters() const { return static_cast<int>(_fightMonsters.size()); }

private:
    void OnOpenChest(ChestActor* chest);
    void OnActorDie(Character::Actor* actor);
    Host::Task<void> Fight(std::vector<std::string> first, std::vector<std::string> second, Host::Vector3 centre);
    void SpawnFightMonster(const std::string& id, MonsterRarity rarity, Host::Vector3 centre);
    void OnChestOpening();
    void RollLoot(const ChestGameplayData& row, Host::Vector3 at);

    MonsterChestSources _sources;
    Host::Handle<Host::GameObject> _chestTemplate;
    std::shared_ptr<ChestGameplayData> _baseRow, _drawnRow;
    int _waveId;
    Host::Bound2D _roomBound;
    std::string _captainId;
    std::vector<Host::LifeHandle<Character::Actor>> _fightMonsters;
    Host::LifeHandle<ChestActor> _chest;
    Host::LifeHandle<Host::GameObject> _portals[2];
    Host::Handle<Host::GameObject> _spawnEffect;
    Tallowpine::EventSystem::Subscription _openListener, _dieListener;
    Host::EventSubscription _openingListener;
    Host::RoutineHandle _fight;
};

class SpawnMonsterChestCreator : public IEventCreator {
public:
    explicit SpawnMonsterChestCreator(MonsterChestSources sources) : _sources(std::move(sources)) {}
    const std::string& Id() const override;
    std::shared_ptr<IStageEvent> Create(const std::vector<std::string>& parameters) override;

    // Walking the rows, weights of 0 or less are skipped; the first row when nothing is hit.
    static const std::shared_ptr<ChestGameplayData>& DrawByWeight(const std::vector<std::shared_ptr<ChestGameplayData>>& rows);

private:
    MonsterChestSources _sources;
    std::vector<Host::RoutineHandle> _captainLoads;
};

}  // namespace Framework::Stages
