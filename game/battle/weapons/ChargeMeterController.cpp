#include "game/battle/weapons/ChargeMeterController.h"

#include <algorithm>
#include <cmath>

#include "host/deferred/Scheduler.h"
#include "host/deferred/Task.h"

namespace Framework::Character {

void ChargeMeterController::AddNodePercentageThreshold(ChargeNodePtr chargeNode) {
    if (chargeNode) _chargeNodes.push_back(std::move(chargeNode));
}

void ChargeMeterController::SetChargeAmount(float amount) { _chargeAmount = std::clamp(amount, 0.f, _maxPoint); }

bool ChargeMeterController::HasActivatedCharge() const {
    return std::any_of(_chargeNodes.begin(), _chargeNodes.end(), [](const ChargeNodePtr& n) { return n->Active(); });
}

void ChargeMeterController::SetDepletePerSec(float pointsPerSecond) {
    _depletePerSec = pointsPerSecond;
    _updatePeriod = pointsPerSecond > 0.f ? 1.f / pointsPerSecond : 0.f;
}

void ChargeMeterController::GainCharge(float amount) {
    _chargeAmount = std::clamp(_chargeAmount + amount, 0.f, _maxPoint);
    // Any gain, even of nothing, starts the pause over and ends a drain.
    _periodsWithoutGain = 0;
    _isDepleting = false;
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

void ChargeMeterController::UpdateStep() {
    if (_updatePeriod <= 0.f) return;  // no rate: nothing to count towards
    if (_isDepleting) {
        DepleteCharge(1.f);
        return;
    }
    ++_periodsWithoutGain;
    // Whole periods: 24 steps of 1/6 s make the 4 s delay, whatever the float sum would say.
    const int periodsNeeded = static_cast<int>(std::ceil(DelayDepletionDuration / _updatePeriod - 1e-4f));
    if (_periodsWithoutGain >= periodsNeeded) {
        _isDepleting = true;
        _periodsWithoutGain = 0;
        DepleteCharge(1.f);
    }
}

void ChargeMeterController::Start() {
    Stop();
    _routineHandle = Host::Scheduler::RunRoutine([this]() -> Host::Task<void> {
        for (;;) {
            UpdateStep();
            // Without a rate the routine idles a frame at a time rather than spinning in place.
            if (_updatePeriod > 0.f) co_await Host::Delay(_updatePeriod);
            else co_await Host::NextFrame();
        }
    });
}

void ChargeMeterController::Pause() { _routineHandle.Pause(); }
void ChargeMeterController::Resume() { _routineHandle.Resume(); }

void ChargeMeterController::Stop() {
    _routineHandle.Kill();
    _routineHandle = {};
}

}  // namespace Framework::Character
