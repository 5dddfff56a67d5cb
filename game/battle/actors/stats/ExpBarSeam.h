#pragma once
// What ExpBar needs of the UI widgets and the tween engine, in one place: the progress bar it
// fills (the widget's fill and label, plus the value it last showed) and a linear float tween
// with update and completion callbacks, killed by id.

#include <functional>

#include "framework/ui/ProgressBar.h"

namespace Framework::ExpBarSeam {

// The fill bar ExpBar derives from: the widget's progress bar, remembering what it shows.
class ExpProgressBar : public Tallowpine::UI::ProgressBar {
public:
    using Tallowpine::UI::ProgressBar::SetProgress;  // the widget's current/max form stays
    // 0..1 (outside values are kept to that range).
    virtual void SetProgress(float fraction);
    float progress() const { return progress_; }

protected:
    ExpProgressBar() = default;
    ExpProgressBar(const ExpProgressBar&) = default;

private:
    float progress_ = 0.f;
};

using TweenId = int;  // 0 names no tween

// A linear tween of a float from `from` to `to` over `duration` seconds of scaled time, bound to
// `target` (it ends silently, callbacks and all, when the target is gone). The last update hands
// exactly `to`, then `onComplete` runs.
TweenId TweenFloat(const Host::Object& target, float from, float to, float duration, std::function<void(float)> onUpdate,
                   std::function<void()> onComplete);
// Ends the tween without its completion; ended ids and 0 do nothing.
void KillTween(TweenId id);
bool IsTweenActive(TweenId id);

}  // namespace Framework::ExpBarSeam
