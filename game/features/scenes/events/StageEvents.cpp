/*
 * Maps event ids to creators, builds events from cell entries and passes the stage's notifications
 * on to them. The factory answers with the null event where it has nothing better, so its results
 * can go straight into the controller's list, which is called without null checks. The parameter
 * readers log unusable text and return an empty optional, leaving the decision to the creator.
 */
#include "game/features/scenes/events/StageEvents.h"

#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Stages {

const std::shared_ptr<IStageEvent>& NullStageEvent::Instance() {
    // Stateless, so one instance outlives every reset harmlessly.
    static const std::shared_ptr<IStageEvent> instance = std::make_shared<NullStageEvent>();
    return instance;
}

void StageEventFactory::AddCreator(std::shared_ptr<IEventCreator> creator) {
    if (!creator) return;
    // Copied before the pointer is moved into the map on the next line.
    const std::string id = creator->Id();
    _creators.emplace(id, std::move(creator));
}

std::shared_ptr<IStageEvent> StageEventFactory::CreateStageEvent(const Data::StageEventParams& params) const {
    const auto it = _creators.find(params.EventId);
    if (it == _creators.end()) return NullStageEvent::Instance();
    auto stageEvent = it->second->Create(params.Params);
    // A creator may refuse its parameters by returning null; the caller still gets a usable event.
    return stageEvent ? stageEvent : NullStageEvent::Instance();
}

void StageEventFactory::Dispose() {
    for (auto& [id, creator] : _creators) creator->Dispose();
    _creators.clear();
}

bool StageEventController::BlockingWaveTransition() const {
    // Both conditions must hold: a blocking event that is still Ready, or already Completed,
    // doesn't keep the room shut.
    for (const auto& e : _events)
        if (e->BlockingWaveTransition() && e->EventState() == StageEventState::Executing) return true;
    return false;
}

void StageEventController::StartStage() {
    // This loop and the other range-based ones need a list that doesn't grow meanwhile, so an
    // event must not add another from these notifications, only from Execute.
    for (const auto& e : _events) e->StartStage();
}
void StageEventController::StartWave(int waveId, bool lastWave) {
    for (const auto& e : _events) e->StartWave(waveId, lastWave);
}
void StageEventController::EndWave(int waveId, bool lastWave) {
    for (const auto& e : _events) e->EndWave(waveId, lastWave);
}
void StageEventController::StartTurn(int waveId, int turnId) {
    for (const auto& e : _events) e->StartTurn(waveId, turnId);
}
void StageEventController::EndTurn(int waveId, int turnId) {
    for (const auto& e : _events) e->EndTurn(waveId, turnId);
}
// The size is read again on each pass, so an event added here already runs in the same frame.
void StageEventController::Execute(int waveId, int turnId) {
    // By index: an event may add another while it runs.
    for (std::size_t i = 0; i < _events.size(); ++i) _events[i]->Execute(waveId, turnId);
}
void StageEventController::EndStage() {
    for (const auto& e : _events) e->EndStage();
}
void StageEventController::Dispose() {
    for (const auto& e : _events) e->Dispose();
}

// With a chance of 0.3, a draw of 0.25 passes and one of 0.31 fails.
bool PassStageEventChance(float chance) { return Host::Random::Range(0.f, 1.f) <= chance; }

namespace {
// A missing parameter takes the same path as unreadable text: index 2 of a two-entry list logs ''
// and gives nullopt.
template <class N>
std::optional<N> StageEventNumberParam(std::string_view eventId, const std::vector<std::string>& params, std::size_t index) {
    if (index < params.size())
        if (auto value = Data::RSDConverterStagehostAOT::ParseStrict<N>(params[index])) return value;
    Host::Log::Error("Stage event " + std::string(eventId) + ": parameter " + std::to_string(index) + " '" +
                     (index < params.size() ? params[index] : std::string()) + "' is not a number");
    return std::nullopt;
}
}  // namespace

std::optional<float> StageEventFloatParam(std::string_view eventId, const std::vector<std::string>& params, std::size_t index) {
    return StageEventNumberParam<float>(eventId, params, index);
}
std::optional<int> StageEventIntParam(std::string_view eventId, const std::vector<std::string>& params, std::size_t index) {
    return StageEventNumberParam<int>(eventId, params, index);
}

}  // namespace Framework::Stages
