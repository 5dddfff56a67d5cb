/*
 * Adapts the engine's progress bar and tweens to what the experience bar needs: a bar that
 * remembers the fraction it shows, and linear tweens addressed by id.
 */
#include "game/battle/actors/stats/ExpBarSeam.h"

#include <algorithm>

#include "host/core/TypeRegistry.h"
#include "host/tween/Tween.h"

namespace Framework::ExpBarSeam {

void ExpProgressBar::SetProgress(float fraction) {
    progress_ = std::clamp(fraction, 0.f, 1.f);
    // The qualified name reaches the widget's own version; a plain SetProgress call would come
    // back here without end.
    Tallowpine::UI::ProgressBar::SetProgress(progress_);
}

TweenId TweenFloat(const Host::Object& target, float from, float to, float duration, std::function<void(float)> onUpdate,
                   std::function<void()> onComplete) {
    return Host::Tweens::To(from, to, duration, std::move(onUpdate))
        .SetEase(Host::EaseType::Linear)
        .SetTarget(target)
        .OnComplete(std::move(onComplete))
        .id();
}

void KillTween(TweenId id) { Host::Tweens::Kill(id); }

bool IsTweenActive(TweenId id) { return Host::Tweens::IsActive(id); }

}  // namespace Framework::ExpBarSeam

HOST_REGISTER_TYPE(Framework::ExpBarSeam::ExpProgressBar, Tallowpine::UI::ProgressBar);
