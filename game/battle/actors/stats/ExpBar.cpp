/*
 * Spreads an experience gain over time, so the handler's total and the bar move together. FillBar
 * stores the fill's state and starts a tween, whose updates go to Step and whose end goes to
 * Complete. Complete and CancelFillBarOperation both clear that state, but the completion callback
 * runs only from Complete.
 */
#include "game/battle/actors/stats/ExpBar.h"

#include <algorithm>

#include "host/core/TypeRegistry.h"

namespace Framework {

void ExpBar::FillBar(const std::shared_ptr<ExpHandler>& expHandler, float gainedExp,
                     std::function<void(float)> onUpdatePercentage, std::function<void()> onComplete,
                     float maxDuration) {
    if (!expHandler) return;
    if (IsTweening && _fill) {
        // A second fill before the first ended: grant the first's rest now rather than drop it.
        ExpBarSeam::KillTween(_id);
        // Step adds only what is left: with 30 of 100 granted, 70. This comes before the
        // prediction below, which reads the new total.
        Step(_fill->gained);
        Complete();
    }
    // The level reached sets the time, not the number of levels gained: level 3 gives 0.6 s unless
    // maxDuration is shorter.
    const int predicted = expHandler->PredictLevelUp(gainedExp);
    TargetExp = std::min(static_cast<float>(expHandler->TotalAmount()) + gainedExp, expHandler->MaxValue);
    const float duration = std::min(0.2f * static_cast<float>(predicted), maxDuration);

    IsTweening = true;
    _fill = std::make_shared<Fill>(Fill{expHandler, gainedExp, 0.f, std::move(onUpdatePercentage), std::move(onComplete)});
    _id = ExpBarSeam::TweenFloat(
        *this, 0.f, gainedExp, duration, [this](float value) { Step(value); }, [this] { Complete(); });
}

void ExpBar::Step(float value) {
    const std::shared_ptr<Fill> fill = _fill;  // a callback may start the next fill
    if (!fill) return;
    const std::shared_ptr<ExpHandler> handler = fill->handler.lock();
    if (!handler) {
        CancelFillBarOperation();
        return;
    }
    const float delta = value - fill->last;
    // A negative gain tweens downwards, and Add refuses negative amounts.
    if (delta >= 0.f)
        handler->Add(delta, true);
    else
        handler->Substract(-delta, true);
    fill->last = value;
    const float progress = handler->CurrentLevelProgress();
    SetProgress(progress);
    if (fill->onUpdatePercentage) fill->onUpdatePercentage(progress);
}

void ExpBar::Complete() {
    // Emptied before the callback, so an onComplete that calls FillBar finds no running fill and
    // its new state is not wiped.
    const std::shared_ptr<Fill> fill = std::move(_fill);
    IsTweening = false;
    _id = 0;
    if (fill && fill->onComplete) fill->onComplete();
}

void ExpBar::CancelFillBarOperation() {
    ExpBarSeam::KillTween(_id);
    _id = 0;
    _fill.reset();
    IsTweening = false;
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::ExpBar, Framework::ExpBarSeam::ExpProgressBar);
