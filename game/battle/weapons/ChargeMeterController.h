#pragma once
// The hero's charge meter: hits add charge, thresholds (one per charge level) switch on as the
// charge reaches them and off when a drain takes it below them. After a pause without gains the
// meter drains at a steady rate, one point per step of its update routine.

#include <memory>
#include <vector>

#include "game/data/tables/GameEnums.h"
#include "host/deferred/RoutineHandle.h"
#include "host/events/MulticastEvent.h"

namespace Framework {

// One threshold of the meter, as a fraction of its maximum.
class ChargeNode {
public:
    ChargeNode(Data::ChargeLevel chargeLevel, float percentage)
        : _index(static_cast<int>(chargeLevel)), _percentage(percentage), _chargeLevel(chargeLevel) {}

    int Index() const { return _index; }
    float Percentage() const { return _percentage; }
    Data::ChargeLevel ChargeLevel() const { return _chargeLevel; }
    // Written by the meter.
    bool Active() const { return _active; }
    void SetActive(bool active) { _active = active; }

private:
    int _index;
    float _percentage;
    bool _active = false;
    Data::ChargeLevel _chargeLevel;
};

using ChargeNodePtr = std::shared_ptr<ChargeNode>;

}  // namespace Framework

namespace Framework::Character {

// One per gameplay scene, handed to the local hero; a weapon switch hands the same meter on.
class ChargeMeterController {
public:
    explicit ChargeMeterController(float maxPoint) : _maxPoint(maxPoint) {}
    ChargeMeterController(const ChargeMeterController&) = delete;
    ChargeMeterController& operator=(const ChargeMeterController&) = delete;
    ~ChargeMeterController() { Stop(); }

    float ChargeAmount() const { return _chargeAmount; }
    // Clamped into [0, maximum]; no node is switched.
    void SetChargeAmount(float amount);
    float ChargePercentage() const { return _maxPoint > 0.f ? _chargeAmount / _maxPoint : 0.f; }
    float MaxPoint() const { return _maxPoint; }
    bool HasActivatedCharge() const;

    // Points drained per second once draining; the update routine steps once per point. A rate of
    // 0 or below gives no period and the meter never drains.
    float DepletePerSec() const { return _depletePerSec; }
    void SetDepletePerSec(float pointsPerSecond);
    float UpdatePeriod() const { return _updatePeriod; }
    // Seconds without a gain before draining starts, counted in whole update periods.
    float DelayDepletionDuration = 3.f;
    bool IsDepleting() const { return _isDepleting; }
    // The node the latest gain switched on, or none.
    const ChargeNodePtr& LastActiveNode() const { return _lastActiveNode; }
    void SetLastActiveNode(ChargeNodePtr node) { _lastActiveNode = std::move(node); }

    // Thresholds are checked in the order they were added.
    void AddNodePercentageThreshold(ChargeNodePtr chargeNode);

    // Adds `amount` within [0, maximum], then switches on, in order, every node now reached and
    // tells OnActiveNode of each. A gain never switches a node off, not even a negative one.
    void GainCharge(float amount);
    // Takes `amount` off within [0, maximum]; nodes now above the charge switch off, in order, each
    // telling OnDeactiveNode; the last node still on becomes LastActiveNode (none when none is).
    void DepleteCharge(float amount);
    // The ultimates spend everything.
    void ConsumeAllCharge() { DepleteCharge(_chargeAmount); }
    void IncreaseChargePercentage(float percentage) { GainCharge(_maxPoint * percentage); }

    // The update routine on the scheduler of timed routines: its first step runs now. Pause,
    // Resume and Stop do nothing before Start; Start again replaces a running routine.
    void Start();
    void Pause();
    void Resume();
    void Stop();
    bool IsRunning() const { return _routineHandle.IsRunning(); }

    Host::MulticastEvent<ChargeNode&> OnActiveNode;
    Host::MulticastEvent<ChargeNode&> OnDeactiveNode;

private:
    float _chargeAmount = 0.f;
    std::vector<ChargeNodePtr> _chargeNodes;
    float _maxPoint;
    float _depletePerSec = 0.f;
    float _updatePeriod = 0.f;
    Host::RoutineHandle _routineHandle;
    bool _isDepleting = false;
    int _periodsWithoutGain = 0;  // the drain delay, in whole periods
    ChargeNodePtr _lastActiveNode;

    void UpdateStep();
};

using ChargeMeterControllerPtr = std::shared_ptr<ChargeMeterController>;

// An actor that can gain charge (the heroes).
class IChargeGainable {
public:
    virtual ~IChargeGainable() = default;
    virtual const ChargeMeterControllerPtr& ChargeController() const = 0;
    virtual void SetChargeController(ChargeMeterControllerPtr controller) = 0;
};

}  // namespace Framework::Character
