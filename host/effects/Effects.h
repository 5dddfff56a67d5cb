#pragma once
// Effect components the game drives and a later renderer draws: a lightning bolt along an ordered
// path of scene objects, and particle emitters that stop and play again. Headless, they hold what
// they would show, for tests to read.

#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/Transform.h"

namespace Host {
template <class T> class TypeBuilder;

namespace Effects {

// A bolt through its path points in order; the path is refilled for every strike.
class LightningBoltPath : public Behaviour {
public:
    LightningBoltPath() = default;
    LightningBoltPath(const LightningBoltPath&) = default;

    // Handles, so a point that dies reads as absent and is drawn around.
    const std::vector<Handle<GameObject>>& PathPoints() const { return _pathPoints; }
    // Keeps its storage: a strike refills the path without allocating once warm.
    void ClearPath() { _pathPoints.clear(); }
    void AddPathPoint(GameObject& point) { _pathPoints.emplace_back(point); }

    static void DeclareFields(TypeBuilder<LightningBoltPath>& builder);

private:
    RuntimeOnly<std::vector<Handle<GameObject>>> _pathPoints;
};

// One emitter. Play restarts its emission from the start; Stop ends it and clears what it emitted.
class ParticleEmitter : public Behaviour {
public:
    ParticleEmitter() = default;
    ParticleEmitter(const ParticleEmitter&) = default;

    bool playOnAwake = true;

    bool IsPlaying() const { return _playing; }
    // How many times it has been started, for tests and the renderer's restart.
    int PlayCount() const { return _playCount; }
    void Play() {
        _playing = true;
        _playCount = _playCount + 1;
    }
    void Stop() { _playing = false; }

    static void DeclareFields(TypeBuilder<ParticleEmitter>& builder);

protected:
    void Awake() override {
        if (playOnAwake) Play();
    }

private:
    RuntimeOnly<bool> _playing;
    RuntimeOnly<int> _playCount;
};

}  // namespace Effects
}  // namespace Host
