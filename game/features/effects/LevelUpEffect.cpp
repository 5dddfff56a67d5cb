#include "game/features/effects/LevelUpEffect.h"

#include "host/audio/Audio.h"
#include "host/core/Handle.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/tween/Tween.h"

namespace Framework::Effects {

void PlayLevelUpEffect(const std::string& sound, Host::Skeleton::SkeletonGraphic* effect) {
    if (!sound.empty()) Host::Audio::Current().Play(sound, 1.f);
    if (!effect || !effect->state()) return;
    effect->state()->SetAnimation(0, "start", false);
    // The notice may close within the second: the handle reads as absent then.
    Host::Handle<Host::Skeleton::SkeletonGraphic> later(effect);
    Host::Tweens::DelayedCall(1.f, [later] {
        if (auto* g = later.get(); g && g->state()) g->state()->SetAnimation(0, "idle", true);
    });
}

}  // namespace Framework::Effects
