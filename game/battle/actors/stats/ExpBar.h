#pragma once
// The animated experience bar: it grants the experience itself, piece by piece as its tween runs,
// so level-ups happen (and are announced) while the bar fills. Disabling it half-way stops the
// grant: the rest is not added.

#include <functional>
#include <memory>

#include "game/battle/actors/stats/ExpBarSeam.h"
#include "game/battle/actors/stats/ExpHandler.h"
#include "host/core/RuntimeOnly.h"

namespace Framework {

class ExpBar : public ExpBarSeam::ExpProgressBar {
public:
    ExpBar() = default;

    // Tweens 0 -> gainedExp linearly over min(0.2 s x the predicted level, maxDuration); each step
    // adds (or takes) its difference through the handler with events, then shows
    // CurrentLevelProgress. A fill still running is finished at once first, so no experience of
    // it is lost. The handler is held weakly: if it goes, the fill stops.
    void FillBar(const std::shared_ptr<ExpHandler>& expHandler, float gainedExp,
                 std::function<void(float)> onUpdatePercentage, std::function<void()> onComplete, float maxDuration);
    // Stops the tween where it is and clears IsTweening; the rest is not granted.
    void CancelFillBarOperation();

    float TargetExp = 0.f;
    Host::RuntimeOnly<bool> IsTweening;

protected:
    void OnDisable() override { CancelFillBarOperation(); }

private:
    struct Fill {
        std::weak_ptr<ExpHandler> handler;
        float gained = 0.f;
        float last = 0.f;
        std::function<void(float)> onUpdatePercentage;
        std::function<void()> onComplete;
    };
    void Step(float value);
    void Complete();

    Host::RuntimeOnly<ExpBarSeam::TweenId> _id;
    Host::RuntimeOnly<std::shared_ptr<Fill>> _fill;  // the running fill's state
};

}  // namespace Framework
