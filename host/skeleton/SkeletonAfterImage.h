#pragma once
// After-image trail of a skeleton: while ghosting is on, a copy of the skeleton's look (place,
// flip, animation and time) is left behind every `spawnInterval` seconds, tinted with `color`, and
// fades out. Headless it is the list of live copies, for tests and a later back end to draw.

#include <vector>

#include "host/core/Component.h"
#include "host/math/Vector.h"
#include "host/skeleton/SkeletonData.h"

namespace Host::Skeleton {

class SkeletonAnimation;

class SkeletonAfterImage : public Behaviour {
public:
    struct Ghost {
        Vector3 position;
        float scaleX = 1.f, scaleY = 1.f;
        Color color;
        const Animation* animation = nullptr;  // held by the skeleton's data
        float animationTime = 0.f;
        bool alive = false;
    };

    bool ghostingEnabled = false;
    Color color = {1.f, 1.f, 1.f, 0.5f};
    float spawnInterval = 1.f / 30.f;
    int maximumGhosts = 10;
    float fadeSpeed = 4.f;  // alpha lost per second

    void SetGhosting(bool on);
    // Every slot, live or not; its size is maximumGhosts once the trail has run.
    const std::vector<Ghost>& ghosts() const { return ghosts_; }
    int aliveCount() const;

protected:
    void Update() override;

private:
    SkeletonAnimation* Source() const;
    std::vector<Ghost> ghosts_;
    float sinceSpawn_ = 0.f;
    int nextSlot_ = 0;
};

}  // namespace Host::Skeleton
