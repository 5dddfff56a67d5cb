/*
 * Decides whether a stage gets a chest, then runs its fight from broadcasts and one coroutine.
 * Create makes the choices (chance, room, drawn row, matching base row, captain), starts loading
 * the captain's template in the background and calls Build on the finished event. From then on
 * messages drive it: "openChest" starts Fight, which fills _fightMonsters, and "acdie" takes the
 * dead off that list. Fight polls the list frame by frame to learn that a wave is over. The
 * chest's OnOpening leads to OnChestOpening, which lifts the room's closure and rolls the loot.
 */
#include "game/features/scenes/events/SpawnMonsterChestEvent.h"

#include <algorithm>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/util/EnumNames.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "game/core/stats/StatKey.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/LootDropFactory.h"
#include "game/features/stages/TurnListSpawners.h"
#include "game/features/scenes/events/ChestActor.h"
#include "host/deferred/Scheduler.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Stages {

namespace {
constexpr const char* kChestTemplate = "Gameplay/Chest_Adventure";
constexpr const char* kChestMonsterSpawnEffect = "Effect/Effect_Spawn_ChestMonster";
constexpr const char* kChestGhostEffect = "Effect/Effect_Ghost";
constexpr const char* kChestOpenEffect = "Effect/Effect_StarExplosion";

void SpawnChestEffect(const char* key, Host::Vector3 at) {
    // A key with no registered template simply shows nothing; effects never hold up the event.
    if (auto effect = Host::TemplateRegistry::Get(key))
        Tallowpine::Pooling::PoolFactory::Spawn(*effect.get(), at, Host::Rotation{});
}

// The room's edges only: the copied vertical limits are both 0.
void HoldToChestRoom(Character::Actor& actor, const Host::Bound2D& room) {
    // Taken by reference, so Set changes the limits the movement engine itself uses.
    Host::Bound2D& bound = actor.MovementEngine().MovementBound();
    bound.Set(room.XLow, room.XHigh, 0.f, 0.f);
}

// Draws with replacement, so one id may come up several times in a wave. The upper end of the
// integer Range is exclusive: three ids give indexes 0 to 2. An empty list gives an empty wave,
// and Fight then passes straight through that wave.
std::vector<std::string> DrawChestWave(const std::vector<std::string>& ids, int count) {
    std::vector<std::string> wave;
    if (ids.empty()) return wave;
    wave.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) wave.push_back(ids[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(ids.size())))]);
    return wave;
}
}  // namespace

// ---- event ----

SpawnMonsterChestEvent::SpawnMonsterChestEvent(const MonsterChestSources& sources, Host::GameObject& chestTemplate,
                                               std::shared_ptr<ChestGameplayData> baseRow,
                                               std::shared_ptr<ChestGameplayData> drawnRow, int waveId,
                                               const Host::Bound2D& roomBound, std::string captainId)
    : _sources(sources),
      _chestTemplate(&chestTemplate),
      _baseRow(std::move(baseRow)),
      _drawnRow(std::move(drawnRow)),
      _waveId(waveId),
      _roomBound(roomBound),
      _captainId(std::move(captainId)) {}

// Fight works on this object through a plain pointer, so the routine has to stop before the
// members go.
SpawnMonsterChestEvent::~SpawnMonsterChestEvent() { _fight.Kill(); }

ChestActor* SpawnMonsterChestEvent::Chest() const { return _chest.get(); }

void SpawnMonsterChestEvent::Build() {
    // Enough for either wave: the second is 6 and at most one captain, and it starts only when the
    // list is empty.
    _fightMonsters.reserve(kFirstWave);
    _openListener = Tallowpine::EventSystem::Subscription(
        "openChest", Host::Callback<ChestActor*>::Bind<&SpawnMonsterChestEvent::OnOpenChest>(*this));
    _dieListener = Tallowpine::EventSystem::Subscription(
        "acdie", Host::Callback<Character::Actor*>::Bind<&SpawnMonsterChestEvent::OnActorDie>(*this));
    _chest = Tallowpine::Pooling::PoolFactory::Spawn<ChestActor>(*_chestTemplate.get(), {_roomBound.CenterX(), 0.f, 0.f},
                                                                 Host::Rotation{});
    // A failed spawn leaves the event without a chest. OnOpenChest then turns down whatever chest
    // is sent, so no fight starts.
    ChestActor* chest = _chest.get();
    if (!chest) return;
    chest->SetChestRarity(_drawnRow->Rarity);
    chest->InitializeActor(Combat::TeamModel::NullModel());
    // The chest's callback holds the event weakly, so a chest that outlives it neither keeps it
    // alive nor calls into it. weak_from_this works only once a shared_ptr owns the event, which
    // is why this is not done in the constructor.
    std::weak_ptr<SpawnMonsterChestEvent> self = weak_from_this();
    _openingListener = chest->OnOpening.Subscribe([self] {
        if (auto event = self.lock()) event->OnChestOpening();
    });
    chest->WaveId = _waveId;
    // The row's id doubles as the skin index. An id that is not an integer costs only the skin;
    // the chest stays in play.
    if (auto skin = Data::RSDConverterStagehostAOT::ParseStrict<int>(_drawnRow->Id)) chest->SetupChestSkin(*skin);
    else Host::Log::Error("LootChest: chest id " + _drawnRow->Id + " is not a skin index");
}

void SpawnMonsterChestEvent::OnOpenChest(ChestActor* chest) {
    // The message reaches every chest event that listens, so each answers only for its own chest.
    if (!chest || chest != _chest.get()) return;
    SetEventState(StageEventState::Executing);
    const Host::Vector3 at = chest->CachedTransform().position();
    // Kept in a member because SpawnFightMonster uses it for each monster long after this call
    // returns. When the template is missing the handle stays empty and monsters appear without the
    // effect.
    if (auto effect = Host::TemplateRegistry::Get(kChestMonsterSpawnEffect)) _spawnEffect = effect;
    for (int i = 0; i < 5; ++i) SpawnChestEffect(kChestGhostEffect, at);
    Tallowpine::EventSystem::Messenger::Broadcast<Host::Color, float>("chaSpColor", Data::ColorValue::RedSky, 2.f);
    chest->RunSpawnMonsterAnimation();
    if (Character::PlayerActor* player = _sources.localPlayer ? _sources.localPlayer->Get() : nullptr)
        HoldToChestRoom(*player, _roomBound);
    // One portal on each edge of the room. The handles are kept so that OnChestOpening can take
    // them down again.
    if (Host::GameObject* portal = _sources.portalTemplate.get()) {
        _portals[0] = Tallowpine::Pooling::PoolFactory::Spawn(*portal, {_roomBound.XLow, 0.f, 0.f}, Host::Rotation{});
        _portals[1] = Tallowpine::Pooling::PoolFactory::Spawn(*portal, {_roomBound.XHigh, 0.f, 0.f}, Host::Rotation{});
    }
    // Both waves are drawn now and moved into the coroutine's own parameters, so nothing it reads
    // across its waits belongs to this call.
    auto first = DrawChestWave(_sources.stage->MonsterIds, kFirstWave);
    auto second = DrawChestWave(_sources.stage->MonsterIds, kSecondWave);
    // The event ends its routine when it goes, so the routine may hold it plainly.
    _fight = Host::Scheduler::RunRoutine(Fight(std::move(first), std::move(second), at));
}

// Plays the fight in order: first wave, wait for an empty list, second wave with the captain, wait
// again, open the chest. The parameters are taken by value because they must live as long as the
// coroutine does.
Host::Task<void> SpawnMonsterChestEvent::Fight(std::vector<std::string> first, std::vector<std::string> second,
                                               Host::Vector3 centre) {
    // Stays true across both waves and the pause between them, and is lowered only when the last
    // monster is gone.
    _sources.spawner->HaveExternalMonsterOverride = true;
    co_await Host::Delay(2.0);
    // The wait for an empty list comes after the whole loop. Killing the first monster before the
    // second appears therefore does not start the next wave early.
    for (const auto& id : first) {
        SpawnFightMonster(id, MonsterRarity::Normal, centre);
        co_await Host::Delay(0.2);
    }
    while (!_fightMonsters.empty()) co_await Host::NextFrame();
    for (const auto& id : second) {
        SpawnFightMonster(id, MonsterRarity::Normal, centre);
        co_await Host::Delay(0.2);
    }
    // An empty id means Create found no captain for this map.
    if (!_captainId.empty()) {
        // The template was requested in Create and nobody waited for it. If it is still absent the
        // captain is left out, so the fight cannot stall on a load.
        if (_sources.spawner->GetMonsterTemplate(_captainId)) SpawnFightMonster(_captainId, MonsterRarity::Magic, centre);
        else Host::Log::Warning("Chest captain " + _captainId + " skipped: its template has not arrived");
    }
    while (!_fightMonsters.empty()) co_await Host::NextFrame();
    _sources.spawner->HaveExternalMonsterOverride = false;
    if (ChestActor* chest = _chest.get()) chest->RunOpenAnimation();
    SetEventState(StageEventState::Completed);
}

void SpawnMonsterChestEvent::SpawnFightMonster(const std::string& id, MonsterRarity rarity, Host::Vector3 centre) {
    // Spreads monsters along x only: a chest at x 20 gives places from 15 to 25, at the chest's
    // own height.
    const Host::Vector3 at{centre.x + Host::Random::Range(-5.f, 5.f), centre.y, centre.z};
    if (Host::GameObject* effect = _spawnEffect.get()) Tallowpine::Pooling::PoolFactory::Spawn(*effect, at, Host::Rotation{});
    AI::NpcActor* monster = _sources.spawner->SpawnMonster(id, rarity, at);
    // Leaving before the list is touched matters: an entry for a monster that never appeared would
    // get no death message to remove it.
    if (!monster) return;
    monster->SetSpawner(_sources.spawner);
    // Both tags stay on through the death and are taken off again in OnActorDie.
    monster->Tagger().AddTag("NoLoot");
    monster->Tagger().AddTag("NoExp");
    namespace Keys = Attributes::StatKeys;
    // Scales the base values by the drawn row, so a base Hp of 200 with a factor of 1.5 becomes
    // 300. A stat the monster lacks reads as 0 and stays 0.
    const float mul = _drawnRow->MonsterStatMul;
    for (Attributes::StatKey key : {Keys::Hp, Keys::Armor, Keys::Damage, Keys::CritChance, Keys::AttackSpeed, Keys::MoveSpeed})
        monster->Stats().SetBaseValue(key, monster->Stats().GetBaseValue(key, 0.f) * mul, true);
    HoldToChestRoom(*monster, _roomBound);
    // From here the monster counts as living, and Fight cannot go on until OnActorDie removes it.
    _fightMonsters.emplace_back(*monster);
    if (auto camera = ServiceLocator::CameraManager()) camera->Shake(_sources.shakePreset);
}

void SpawnMonsterChestEvent::OnActorDie(Character::Actor* actor) {
    // The message is sent for other actors too, so heroes and the like are dropped before the list
    // is searched.
    if (!actor || !actor->Tags().HasTag("Monster")) return;
    const auto it = std::find_if(_fightMonsters.begin(), _fightMonsters.end(),
                                 [actor](const Host::LifeHandle<Character::Actor>& m) { return m.get() == actor; });
    // A monster from outside this fight keeps its tags and does not affect the waves.
    if (it == _fightMonsters.end()) return;
    // The kill's loot and experience were refused already; the pooled body comes back clean.
    actor->Tagger().RemoveTag("NoLoot");
    actor->Tagger().RemoveTag("NoExp");
    // Erased last; an empty list is what lets Fight continue on a later frame.
    _fightMonsters.erase(it);
}

void SpawnMonsterChestEvent::OnChestOpening() {
    ChestActor* chest = _chest.get();
    if (!chest) return;
    const Host::Vector3 at = chest->CenterPosition();
    SpawnChestEffect(kChestOpenEffect, at);
    Tallowpine::EventSystem::Messenger::Broadcast<Host::Color, float>("chaSpColor", Data::ColorValue::White, 2.f);
    Tallowpine::EventSystem::Messenger::Broadcast<ChestActor*>("FinishChestEvent", chest);
    // Each handle is emptied after its portal is returned, so a second call would not despawn a
    // pooled object twice.
    for (auto& portal : _portals) {
        if (Host::GameObject* go = portal.get()) Tallowpine::Pooling::PoolFactory::Despawn(go);
        portal = {};
    }
    // Only the right limit is widened, to the scene's bound as it stands now and not as it was
    // when the chest opened. The left limit keeps the chest room's edge.
    if (Character::PlayerActor* player = _sources.localPlayer ? _sources.localPlayer->Get() : nullptr)
        player->MovementEngine().MovementBound().XHigh = _sources.currentMapBound->XHigh;
    // The base row is optional and the drawn row is not, so one opening makes one or two separate
    // rolls.
    if (_baseRow) RollLoot(*_baseRow, at);
    RollLoot(*_drawnRow, at);
}

// Rolls one row at the stage's monster level. The rarity passed is Normal for any chest; what sets
// chests apart is the row's own parameters, weights and roll type.
void SpawnMonsterChestEvent::RollLoot(const ChestGameplayData& row, Host::Vector3 at) {
    if (!_sources.lootDropFactory) return;
    const auto options = _sources.lootDropFactory->CreateLootDropData(row.LootParams, row.LootWeights);
    _sources.lootDropFactory->Roll(at, _sources.stage->MonsterLevel, MonsterRarity::Normal, row.RollType, row.LootWeights, options);
}

// ---- creator ----

const std::string& SpawnMonsterChestCreator::Id() const {
    static const std::string id = "LootChest";
    return id;
}

// Picks a row with a chance in proportion to its weight. The rows must not be empty, and the
// result is a reference into them, so a caller who keeps it has to copy it.
const std::shared_ptr<ChestGameplayData>& SpawnMonsterChestCreator::DrawByWeight(
    const std::vector<std::shared_ptr<ChestGameplayData>>& rows) {
    float sum = 0.f;
    for (const auto& row : rows) sum += row->Weight;
    const float r = Host::Random::Range(0.f, sum);
    float total = 0.f;
    for (const auto& row : rows) {
        if (row->Weight <= 0.f) continue;
        const float before = total;
        total += row->Weight;
        // With weights 2, 0 and 3 the sum is 5: a roll of 3.5 misses the span 0 to 2, skips the
        // second row and falls in 2 to 5, the third. Both ends count, so exactly 2 goes to the
        // first.
        if (r >= before && r <= total) return row;
    }
    return rows.front();
}

std::shared_ptr<IStageEvent> SpawnMonsterChestCreator::Create(const std::vector<std::string>& parameters) {
    const auto chance = StageEventFloatParam(Id(), parameters, 0);
    if (!chance) return std::make_shared<NullStageEvent>();
    // A chance of 0.3 passes on a roll of 0.25 and fails on 0.4. Written as a negated comparison,
    // it also turns away a chance that is not a number.
    if (!(*chance >= Host::Random::Range(0.f, 1.f))) return std::make_shared<NullStageEvent>();

    AdventureSpawner& spawner = *_sources.spawner;
    // The last wave is left out: 5 waves give 0 to 3. The max keeps the range from being empty, so
    // a stage of 1 wave gives 0.
    const int waveId = Host::Random::Range(0, std::max(spawner.TotalNumberOfWaves() - 1, 1));
    Host::Bound2D room;
    _sources.gameplayCamera->CalculateRoomBound(waveId, room);
    room.YLow = room.YHigh = 0.f;

    auto chestTemplate = Host::TemplateRegistry::Get(kChestTemplate);
    std::vector<std::shared_ptr<ChestGameplayData>> candidates, baseRows;
    for (const auto& row : _sources.chestRows) {
        if (!row) continue;
        // Two separate tests, so a row may land in both lists; one with id "-1" can serve as a
        // base row but is never drawn.
        if (row->Id != "-1") candidates.push_back(row);
        if (row->IsBaseChest()) baseRows.push_back(row);
    }
    // Checked before the draw, since DrawByWeight needs at least one row.
    if (!chestTemplate || candidates.empty()) {
        Host::Log::Error("LootChest: no chest template or no chest row to draw");
        return std::make_shared<NullStageEvent>();
    }
    // Copied out of the list, because the event must own the row after the candidates are gone.
    std::shared_ptr<ChestGameplayData> drawn = DrawByWeight(candidates);
    std::shared_ptr<ChestGameplayData> base;
    for (const auto& row : baseRows)
        if (row->Rarity == drawn->Rarity) {
            // The first base row of the drawn rarity wins; without one the event still runs and
            // rolls only the drawn row.
            base = row;
            break;
        }
    if (!base) Host::Log::Warning("LootChest: no base chest row of rarity " + std::string(Tallowpine::Util::EnumName(drawn->Rarity)));
    Host::Log::Info("spawn chest ID: " + drawn->Id + " wave:" + std::to_string(waveId));

    std::string captainId;
    if (_sources.monsterDatabase) {
        // For map 3 the tags are "M3" and "MiniElite".
        const std::string tags[] = {"M" + std::to_string(_sources.stage->MapId), "MiniElite"};
        const auto captains = _sources.monsterDatabase->GetMonsterData(std::span<const std::string>(tags));
        if (!captains.empty()) {
            auto captain = captains[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(captains.size())))];
            captainId = captain->Id;
            // Held weakly, so a load still under way does not keep the spawner alive.
            std::weak_ptr<AI::BaseMonsterSpawner> weakSpawner =
                std::static_pointer_cast<AI::BaseMonsterSpawner>(spawner.shared_from_this());
            std::string path = captain->PrefabPath;
            // Started and not awaited: Create returns at once, and Fight looks for the template
            // when the captain's turn comes. The id is captured by copy, so moving it into the
            // event below does not disturb the load.
            _captainLoads.push_back(Host::Scheduler::RunRoutine([weakSpawner, path, captainId]() -> Host::Task<void> {
                Host::Handle<Host::GameObject> loaded = co_await Host::TemplateRegistry::LoadAsync(path);
                // Two chests of a stage may draw the same captain: its template is kept once.
                if (auto s = weakSpawner.lock(); s && loaded && !s->HasMonsterTemplate(captainId))
                    s->AddMonsterTemplate(captainId, *loaded.get());
            }));
        }
    }

    auto event = std::make_shared<SpawnMonsterChestEvent>(_sources, *chestTemplate.get(), std::move(base), std::move(drawn),
                                                          waveId, room, std::move(captainId));
    // Must follow make_shared, since Build takes a weak pointer to the event.
    event->Build();
    return event;
}

}  // namespace Framework::Stages
