#include "game/battle/weapons/ChargeMeterController.h"

#include <algorithm>

namespace Framework::Character {

void ChargeMeterController::AddNodePercentageThreshold(ChargeNodePtr chargeNode) {
    if (chargeNode) _chargeNodes.push_back(std::move(chargeNode));
}

void ChargeMeterController::GainCharge(float amount) {
    _chargeAmount = std::clamp(_chargeAmount + amount, 0.f, _maxPoint);
    const float percentage = ChargePercentage();
    // By index: a listener may add thresholds.
    for (std::size_t i = 0; i < _chargeNodes.size(); ++i) {
        const ChargeNodePtr node = _chargeNodes[i];
        if (node->Active() || node->Percentage() > percentage) continue;
        node->SetActive(true);
        _lastActiveNode = node;
        OnActiveNode.Invoke(*node);
    }
}

void ChargeMeterController::DepleteCharge(float amount) {
    _chargeAmount = std::clamp(_chargeAmount - amount, 0.f, _maxPoint);
    const float percentage = ChargePercentage();
    _lastActiveNode = nullptr;
    for (std::size_t i = 0; i < _chargeNodes.size(); ++i) {
        const ChargeNodePtr node = _chargeNodes[i];
        if (!node->Active()) continue;
        if (node->Percentage() <= percentage) {
            _lastActiveNode = node;
            continue;
        }
        node->SetActive(false);
        OnDeactiveNode.Invoke(*node);
    }
}

}  // namespace Framework::Character
