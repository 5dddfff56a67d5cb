#pragma once
// The stage-event model: the surprises a stage row's "Events" cell lays over its waves (elites,
// chests, a second weapon). A scene registers one creator per id it supports in a factory, turns
// every cell entry into an event and drives them all through the controller: stage start, waves,
// turns, every frame and disposal.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/sheets/CellRecords.h"

namespace Framework::Stages {

enum class StageEventState { Ready = 0, Executing = 1, Completed = 2 };

class IStageEvent {
public:
    virtual ~IStageEvent() = default;
    // While true and the event is Executing, the scene must not open the next room.
    virtual bool BlockingWaveTransition() const = 0;
    virtual StageEventState EventState() const = 0;
    virtual void StartStage() = 0;
    virtual void StartWave(int waveId, bool lastWave) = 0;
    virtual void EndWave(int waveId, bool lastWave) = 0;
    virtual void StartTurn(int waveId, int turnId) = 0;
    virtual void EndTurn(int waveId, int turnId) = 0;
    // Once per frame.
    virtual void Execute(int waveId, int turnId) = 0;
    virtual void EndStage() = 0;
    virtual void Dispose() = 0;
};

// An event that does nothing and is always done; most events override a few notifications only.
class NullStageEvent : public IStageEvent {
public:
    // The shared one, for ids without creator and elites without a monster.
    static const std::shared_ptr<IStageEvent>& Instance();

    bool BlockingWaveTransition() const override { return false; }
    StageEventState EventState() const override { return StageEventState::Completed; }
    void StartStage() override {}
    void StartWave(int, bool) override {}
    void EndWave(int, bool) override {}
    void StartTurn(int, int) override {}
    void EndTurn(int, int) override {}
    void Execute(int, int) override {}
    void EndStage() override {}
    void Dispose() override {}
};

// Base of the real events: the notifications do nothing until overridden, the state is kept here.
class BaseStageEvent : public NullStageEvent {
public:
    bool BlockingWaveTransition() const override { return false; }
    StageEventState EventState() const override { return _state; }

protected:
    void SetEventState(StageEventState state) { _state = state; }

private:
    StageEventState _state = StageEventState::Ready;
};

class IEventCreator {
public:
    virtual ~IEventCreator() = default;
    virtual const std::string& Id() const = 0;
    virtual std::shared_ptr<IStageEvent> Create(const std::vector<std::string>& parameters) = 0;
    virtual void Dispose() {}
};

class StageEventFactory {
public:
    // A second creator for a known id is ignored: the first stays.
    void AddCreator(std::shared_ptr<IEventCreator> creator);
    // The null event, silently, for an id without creator; else the creator's event.
    std::shared_ptr<IStageEvent> CreateStageEvent(const Data::StageEventParams& params) const;
    // Disposes every creator, then forgets them.
    void Dispose();
    const std::map<std::string, std::shared_ptr<IEventCreator>, std::less<>>& EventCreators() const { return _creators; }

private:
    std::map<std::string, std::shared_ptr<IEventCreator>, std::less<>> _creators;
};

// Every call goes to every event, in the order of the cell.
class StageEventController : public IStageEvent {
public:
    // An event added after the stage started has missed the earlier notifications.
    void AddStageEvent(std::shared_ptr<IStageEvent> stageEvent) { _events.push_back(std::move(stageEvent)); }
    const std::vector<std::shared_ptr<IStageEvent>>& StageEvents() const { return _events; }

    bool BlockingWaveTransition() const override;
    StageEventState EventState() const override { return StageEventState::Executing; }
    void StartStage() override;
    void StartWave(int waveId, bool lastWave) override;
    void EndWave(int waveId, bool lastWave) override;
    void StartTurn(int waveId, int turnId) override;
    void EndTurn(int waveId, int turnId) override;
    void Execute(int waveId, int turnId) override;
    void EndStage() override;
    // Leaves the list in place.
    void Dispose() override;

private:
    std::vector<std::shared_ptr<IStageEvent>> _events;
};

// The events' chance test: a uniform draw in [0, 1] at most the chance (1 always passes).
bool PassStageEventChance(float chance);

// The creators' parameter readers: a cell that does not parse logs the event id, the parameter
// and the text, and gives none, so the creator can hand back a null event instead of stopping
// the stage.
std::optional<float> StageEventFloatParam(std::string_view eventId, const std::vector<std::string>& params, std::size_t index);
std::optional<int> StageEventIntParam(std::string_view eventId, const std::vector<std::string>& params, std::size_t index);

}  // namespace Framework::Stages
