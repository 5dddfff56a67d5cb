/*
 * Adds one stronger monster to a stage at a moment set by the stage table. A creator parses the
 * row, draws a monster that fits its tags, makes the event and starts loading the monster's
 * template. The event then waits for its turn or wave, tests its chance and calls the shared
 * Spawn, which needs the template to have arrived by then. The kinds differ in when they test the
 * chance and in whether they ever complete.
 */
#include "game/features/scenes/events/SpawnEliteEvents.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/util/EnumNames.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/actors/npc/MonsterSpawners.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "host/audio/Audio.h"
#include "host/deferred/Scheduler.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Stages {

// The spawner is held by reference and must outlive the event.
BaseEliteSpawnEvent::BaseEliteSpawnEvent(float chance, MonsterRarity rarity, std::shared_ptr<MonsterData> row,
                                         AI::BaseMonsterSpawner& spawner, EliteSpawnSettings settings)
    : _chance(chance), _rarity(rarity), _row(std::move(row)), _spawner(spawner), _settings(std::move(settings)) {}

BaseEliteSpawnEvent::~BaseEliteSpawnEvent() { _loading.Kill(); }

// Call it only once a shared_ptr owns the event, as weak_from_this is empty before that and the
// loaded template would be dropped. The weak pointer lets the event die during the load.
void BaseEliteSpawnEvent::LoadMonsterTemplate() {
    std::weak_ptr<BaseEliteSpawnEvent> self = weak_from_this();
    std::string path = _row->PrefabPath;
    _loading = Host::Scheduler::RunRoutine([self, path]() -> Host::Task<void> {
        Host::Handle<Host::GameObject> loaded = co_await Host::TemplateRegistry::LoadAsync(path);
        if (auto event = self.lock()) event->_monsterTemplate = loaded;
    });
}

// The load is stopped before the handle is cleared, so a late arrival can't fill it again. A Spawn
// after this takes the warning path.
void BaseEliteSpawnEvent::Dispose() {
    _loading.Kill();
    _monsterTemplate = {};
}

// The template is tested first, so that a skipped elite leaves no sound or effect in an empty
// spot.
void BaseEliteSpawnEvent::Spawn() {
    Host::GameObject* monsterTemplate = _monsterTemplate.get();
    if (!monsterTemplate) {
        Host::Log::Warning("Elite " + _row->Id + " skipped: its template has not arrived");
        return;
    }
    const Host::Vector3 at{_spawner.SpawnBound().CenterX(), 0.f, 0.f};
    if (!_settings.spawnSound.empty()) Host::Audio::Current().Play(_settings.spawnSound, 1.f);
    if (Host::GameObject* effect = _settings.spawnEffect.get())
        Tallowpine::Pooling::PoolFactory::Spawn(*effect, at, Host::Rotation{});
    AI::NpcActor* monster = _spawner.SpawnMonster(*_row, *monsterTemplate, _rarity, at);
    if (!monster) return;
    monster->SetSpawner(&_spawner);
    // Stats stay at the spawner's level; kill rewards read the raised one.
    monster->SetMonsterLevel(monster->MonsterLevel() + static_cast<int>(_rarity));
}

void SpawnEliteEvent::StartTurn(int waveId, int turnId) {
    // The chance stands last so that it is drawn only on the matching turn; a failed draw leaves
    // the state as it was.
    if (waveId != _waveId || turnId != _turnId || !PassStageEventChance(Chance())) return;
    SetEventState(StageEventState::Executing);
    Spawn();
}

void SpawnEliteEvent::EndTurn(int waveId, int turnId) {
    if (waveId == _waveId && turnId == _turnId) SetEventState(StageEventState::Completed);
}

void SpawnMiniEliteEvent::StartTurn(int waveId, int turnId) {
    if (waveId != _waveId || turnId != _turnId || !PassStageEventChance(Chance())) return;
    SetEventState(StageEventState::Executing);
    Spawn();
}

// Drawn once for the whole stage: with 5 waves the number is 0 to 4. When the test fails,
// _canSpawn alone blocks the later steps, whatever _drawnWaveId holds.
void SpawnMiniEliteRandomWaveEvent::StartStage() {
    _canSpawn = PassStageEventChance(Chance());
    if (_canSpawn) _drawnWaveId = Host::Random::Range(0, _spawner.TotalNumberOfWaves());
}

void SpawnMiniEliteRandomWaveEvent::StartWave(int waveId, bool) {
    if (!_canSpawn || waveId != _drawnWaveId) return;
    SetEventState(StageEventState::Executing);
    Spawn();
}

void SpawnMiniEliteRandomWaveEvent::EndWave(int waveId, bool) {
    // Unlike the fixed-turn elite, an event that failed its chance is not completed here.
    if (_canSpawn && waveId == _drawnWaveId) SetEventState(StageEventState::Completed);
}

// ---- creators ----

std::shared_ptr<IStageEvent> BaseEliteEventCreator::Create(const std::vector<std::string>& parameters) {
    Parsed parsed;
    if (!Parse(parameters, parsed)) return NullStageEvent::Instance();
    std::vector<std::string> tags;
    // The tags are whatever follows the fixed parameters: "0.5, 2, 1, Normal, a, b" has firstTag 4
    // and leaves a and b. The test keeps the start iterator inside the list when no tags are
    // given.
    if (parsed.firstTag < parameters.size()) tags.assign(parameters.begin() + static_cast<std::ptrdiff_t>(parsed.firstTag), parameters.end());
    const auto rows = _monsterDatabase.GetMonsterData(std::span<const std::string>(tags));
    if (rows.empty()) {
        Host::Log::Error("There is no monster with predefined tags");
        return NullStageEvent::Instance();
    }
    // Each matching row is equally likely; Range leaves out its upper end, so 3 rows give an index
    // of 0 to 2.
    auto row = rows[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(rows.size())))];
    auto event = Make(parsed, std::move(row));
    // Done here and not in the constructor because the event must already be owned by a
    // shared_ptr.
    event->LoadMonsterTemplate();
    return event;
}

bool BaseEliteEventCreator::ParseRarity(const std::vector<std::string>& parameters, std::size_t index, Parsed& out) const {
    // A missing parameter is read as empty text, which avoids indexing past the end.
    const std::string text = index < parameters.size() ? parameters[index] : std::string();
    const auto rarity = Tallowpine::Util::EnumParse<MonsterRarity>(text, false);
    if (!rarity) {
        Host::Log::Error("Stage event " + _id + ": parameter " + std::to_string(index) + " '" + text +
                         "' is not a monster rarity");
        return false;
    }
    out.rarity = *rarity;
    return true;
}

// Expects chance, wave, turn and rarity in that order, then tags. On failure out may be partly
// filled, so the caller must drop it, as Create does.
bool BaseEliteEventCreator::ParseFixedTurn(const std::vector<std::string>& parameters, Parsed& out) const {
    const auto chance = StageEventFloatParam(_id, parameters, 0);
    if (!chance) return false;
    const auto wave = StageEventIntParam(_id, parameters, 1);
    if (!wave) return false;
    const auto turn = StageEventIntParam(_id, parameters, 2);
    if (!turn || !ParseRarity(parameters, 3, out)) return false;
    out.chance = *chance;
    out.waveId = *wave;
    out.turnId = *turn;
    out.firstTag = 4;
    return true;
}

// Here the rarity follows the chance directly and tags begin at 2. The wave and turn keep their
// defaults, since the event draws its own wave.
bool SpawnMiniEliteRandomWaveEventCreator::Parse(const std::vector<std::string>& parameters, Parsed& out) const {
    const auto chance = StageEventFloatParam(Id(), parameters, 0);
    if (!chance || !ParseRarity(parameters, 1, out)) return false;
    out.chance = *chance;
    out.firstTag = 2;
    return true;
}

std::shared_ptr<BaseEliteSpawnEvent> SpawnEliteEventCreator::Make(const Parsed& p, std::shared_ptr<MonsterData> row) const {
    return std::make_shared<SpawnEliteEvent>(p.chance, p.waveId, p.turnId, p.rarity, std::move(row), Spawner(), Settings());
}

std::shared_ptr<BaseEliteSpawnEvent> SpawnMiniEliteEventCreator::Make(const Parsed& p, std::shared_ptr<MonsterData> row) const {
    return std::make_shared<SpawnMiniEliteEvent>(p.chance, p.waveId, p.turnId, p.rarity, std::move(row), Spawner(), Settings());
}

std::shared_ptr<BaseEliteSpawnEvent> SpawnMiniEliteRandomWaveEventCreator::Make(const Parsed& p,
                                                                                std::shared_ptr<MonsterData> row) const {
    return std::make_shared<SpawnMiniEliteRandomWaveEvent>(p.chance, p.rarity, std::move(row), Spawner(), Settings());
}

}  // namespace Framework::Stages
