#pragma once
// The hero's charge meter: hits add charge, thresholds (one per charge level) switch on as the
// charge reaches them and off when a drain takes it below them. The timed drain after a pause
// comes with the weapon moves.

#include <memory>
#include <vector>

#include "game/data/tables/GameEnums.h"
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

    float ChargeAmount() const { return _chargeAmount; }
    float ChargePercentage() const { return _maxPoint > 0.f ? _chargeAmount / _maxPoint : 0.f; }
    float MaxPoint() const { return _maxPoint; }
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

    Host::MulticastEvent<ChargeNode&> OnActiveNode;
    Host::MulticastEvent<ChargeNode&> OnDeactiveNode;

private:
    float _chargeAmount = 0.f;
    std::vector<ChargeNodePtr> _chargeNodes;
    float _maxPoint;
    ChargeNodePtr _lastActiveNode;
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
