/*
 * Leaves a fading trail of copies behind a skeleton, using a fixed ring of ghost records. Each
 * Update fades the living ghosts first and then records at most one new one, which therefore
 * starts at its full alpha. Switching ghosting off stops new copies while the existing ones go on
 * fading.
 */
#include "host/skeleton/SkeletonAfterImage.h"

#include <algorithm>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/time/Time.h"

namespace Host::Skeleton {

void SkeletonAfterImage::SetGhosting(bool on) {
    if (on && !ghostingEnabled) sinceSpawn_ = spawnInterval;  // the first copy at once
    ghostingEnabled = on;
}

int SkeletonAfterImage::aliveCount() const {
    return static_cast<int>(std::count_if(ghosts_.begin(), ghosts_.end(), [](const Ghost& g) { return g.alive; }));
}

// The trail sits on the skeleton's object or below it (the actor's effect child).
SkeletonAnimation* SkeletonAfterImage::Source() const {
    if (auto* own = GetComponentInParent<SkeletonAnimation>(true)) return own;
    return GetComponentInChildren<SkeletonAnimation>(true);
}

void SkeletonAfterImage::Update() {
    const float dt = Time::deltaTime();
    const std::size_t capacity = static_cast<std::size_t>(std::max(0, maximumGhosts));
    if (ghosts_.size() != capacity) {
        // Changing the maximum discards the whole trail. A negative maximum counts as 0, and the
        // empty check below then keeps the modulo from dividing by zero.
        ghosts_.assign(capacity, Ghost{});
        nextSlot_ = 0;
    }
    for (Ghost& g : ghosts_) {
        if (!g.alive) continue;
        g.color.a -= fadeSpeed * dt;
        if (g.color.a <= 0.f) g.alive = false;
    }
    if (!ghostingEnabled || ghosts_.empty()) return;
    sinceSpawn_ += dt;
    if (sinceSpawn_ < spawnInterval) return;
    // Reset before the source is checked, so a missing skeleton costs a full interval; time beyond
    // the interval is dropped.
    sinceSpawn_ = 0.f;
    SkeletonAnimation* source = Source();
    if (!source || !source->valid()) return;
    // With three slots the order is 0, 1, 2, 0, so the oldest ghost is overwritten even if still
    // visible.
    Ghost& g = ghosts_[static_cast<std::size_t>(nextSlot_)];
    nextSlot_ = (nextSlot_ + 1) % static_cast<int>(ghosts_.size());
    const auto& skeleton = *source->skeleton();
    g.position = source->transform().position();
    g.scaleX = skeleton.scaleX;
    g.scaleY = skeleton.scaleY;
    g.color = color;
    // Only the skeleton's alpha carries over, not its r, g, b tint: 0.5 times 0.5 starts the ghost
    // at 0.25.
    g.color.a *= skeleton.a;
    const TrackEntry* entry = source->state()->GetCurrent(0);
    g.animation = entry ? &entry->animation() : nullptr;
    g.animationTime = entry ? entry->AnimationTime() : 0.f;
    g.alive = true;
}

}  // namespace Host::Skeleton

HOST_REGISTER_TYPE(Host::Skeleton::SkeletonAfterImage, Host::Behaviour)
    .Field("ghostingEnabled", &Host::Skeleton::SkeletonAfterImage::ghostingEnabled)
    .Field("color", &Host::Skeleton::SkeletonAfterImage::color)
    .Field("spawnInterval", &Host::Skeleton::SkeletonAfterImage::spawnInterval)
    .Field("maximumGhosts", &Host::Skeleton::SkeletonAfterImage::maximumGhosts)
    .Field("fadeSpeed", &Host::Skeleton::SkeletonAfterImage::fadeSpeed);
