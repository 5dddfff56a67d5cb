#pragma once
// A character bursting into body parts when it dies: pooled sprite pieces scattered round a point,
// each thrown on a jump arc to the floor below the ground line, spun, faded and given back.

#include <string>
#include <utility>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"

namespace Host {
class GameObject;
class SpriteRenderer;
}  // namespace Host

namespace Framework::Character {

struct ExplodeData {
    std::string _partSprite;  // the sprite of one piece
    int _amount = 0;
    std::pair<float, float> _xRange{0.f, 0.f};          // horizontal travel from its start
    std::pair<float, float> _jumpPowerRange{0.f, 0.f};  // extra height of the arc
    std::pair<float, float> _durationRange{0.f, 0.f};   // seconds of flight

    const std::string& PartSprite() const { return _partSprite; }
    int Amount() const { return _amount; }
    std::pair<float, float> XRange() const { return _xRange; }
    std::pair<float, float> JumpPowerRange() const { return _jumpPowerRange; }
    std::pair<float, float> DurationRange() const { return _durationRange; }
};

// One piece (the root of the piece template, beside its sprite renderer).
class BonePart : public Host::Behaviour {
public:
    static constexpr float kFloorY = -4.f;      // where pieces come to rest, below the ground line
    static constexpr float kFadeSeconds = 0.5f;

    Host::Handle<Host::SpriteRenderer> _spriteRenderer;  // set on the template; found when unset

    // Shows the sprite at full opacity (colour kept), so a reused piece is visible again.
    void SetSprite(const std::string& sprite);
    void SetPosition(Host::Vector3 position);
    void AddExplodeForce(std::pair<float, float> xRange, std::pair<float, float> jumpPowerRange,
                         std::pair<float, float> durationRange);
    void OnComplete();
    void OnUpdateAlpha(float value);
    void Despawn();

private:
    Host::SpriteRenderer* Sprite();
};

class BoneExploder : public Host::Behaviour {
public:
    static constexpr int kWarmPieces = 5;

    Host::Handle<Host::GameObject> _pieceTemplate;
    std::vector<ExplodeData> _explodeData;

    void Explode(Host::Vector3 center);

protected:
    void Awake() override;
};

}  // namespace Framework::Character
