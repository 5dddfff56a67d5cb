#pragma once
// The least ExpBar needs of the UI toolkit and the tween engine, in one place: a fill bar to set
// and a linear float tween with update and completion callbacks, killed by id. Until the toolkit's
// ProgressBar and the host tween engine land, the stand-ins below serve (a fill value, and a small
// list of tweens ticked after Update). Wiring the real ones changes this file and its .cpp only:
//   ProgressBar           -> the toolkit's progress bar (SetProgress, its fill)
//   TweenFloat(...)       -> Tweens::To(from, to, duration, onUpdate).SetEase(EaseType::Linear)
//                              .SetTarget(target).OnComplete(onComplete).id()
//   KillTween, IsTweenActive -> Tweens::Kill(id), Tweens::IsActive(id)
// and the stand-in service ("expbar-tweens") goes.

#include <functional>

#include "host/core/Component.h"

namespace Framework::ExpBarSeam {

// The fill-bar widget ExpBar derives from.
class ProgressBar : public Host::Behaviour {
public:
    // 0..1 (outside values are kept to that range).
    virtual void SetProgress(float fraction);
    float progress() const { return progress_; }

protected:
    ProgressBar() = default;
    ProgressBar(const ProgressBar&) = default;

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
