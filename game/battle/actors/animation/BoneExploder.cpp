/*
 * Bursts pieces out from a point and gives each one back to its pool after it has landed and
 * faded. Explode spawns a piece, sets its sprite and position, then calls AddExplodeForce, which
 * starts a jump and a spin of equal length. The jump's end calls OnComplete, which starts the
 * fade, and the fade's end calls Despawn. The tween callbacks hold a handle instead of a pointer,
 * so a piece that is destroyed on the way ends this chain quietly. The position must be set before
 * the force, because the landing point is measured from it.
 */
#include "game/battle/actors/animation/BoneExploder.h"

#include "framework/pooling/PoolFactory.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/random/Random.h"
#include "host/tween/Tween.h"
#include "host/ui/Renderer.h"

namespace Framework::Character {

namespace {
// Flying pieces are presentation: their draws never shift a gameplay roll.
Host::RandomStream& PieceRandom() { return Host::RandomStreams::Get("bone-exploder"); }
float Draw(std::pair<float, float> range) { return PieceRandom().Range(range.first, range.second); }
}  // namespace

// The search through the children runs when the handle is empty and its result is kept, so the
// per-step alpha updates don't search again. Callers must accept null: a piece without a renderer
// still flies and despawns, unseen.
Host::SpriteRenderer* BonePart::Sprite() {
    if (Host::SpriteRenderer* s = _spriteRenderer.get()) return s;
    if (Host::SpriteRenderer* found = gameObject().GetComponentInChildren<Host::SpriteRenderer>(true)) {
        _spriteRenderer = Host::Handle<Host::SpriteRenderer>(*found);
        return found;
    }
    return nullptr;
}

void BonePart::SetSprite(const std::string& sprite) {
    if (Host::SpriteRenderer* s = Sprite()) {
        s->sprite = sprite;
        s->color.a = 1.f;
    }
}

void BonePart::SetPosition(Host::Vector3 position) { transform().SetPosition(position); }

void BonePart::AddExplodeForce(std::pair<float, float> xRange, std::pair<float, float> jumpPowerRange,
                               std::pair<float, float> durationRange) {
    // The start is read before the jump begins to move the piece. Starting at x 3 with a draw of
    // -1.5, it lands at x 1.5 and y -4, whatever its starting height.
    const float x0 = transform().position().x;
    const float t = Draw(durationRange);
    const float dx = Draw(xRange);
    const float j = Draw(jumpPowerRange);
    const Host::Handle<BonePart> self(*this);
    // The added 2 keeps an arc even for the default range of 0 to 0. The spin below shares the
    // duration t, so the piece stops turning as it lands.
    Host::Tweens::Jump(transform(), {x0 + dx, kFloorY, 0.f}, j + 2.f, 1, t)
        .SetEase(Host::EaseType::Linear)
        .OnComplete([self] {
            if (BonePart* part = self.get()) part->OnComplete();
        });
    Host::Tweens::Rotate(transform(), PieceRandom().Range(0.f, 360.f), t).SetEase(Host::EaseType::Linear);
}

void BonePart::OnComplete() {
    const Host::Handle<BonePart> self(*this);
    // The fade leaves alpha at 0 when the piece goes back to the pool, so a reused piece stays
    // invisible until SetSprite restores it.
    Host::Tweens::To(1.f, 0.f, kFadeSeconds,
                     [self](float value) {
                         if (BonePart* part = self.get()) part->OnUpdateAlpha(value);
                     })
        .SetTarget(gameObject())
        .OnComplete([self] {
            if (BonePart* part = self.get()) part->Despawn();
        });
}

void BonePart::OnUpdateAlpha(float value) {
    if (Host::SpriteRenderer* s = Sprite()) s->color.a = value;
}

void BonePart::Despawn() { Tallowpine::Pooling::PoolFactory::Despawn(&gameObject()); }

void BoneExploder::Awake() {
    if (Host::GameObject* piece = _pieceTemplate.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*piece, kWarmPieces);
}

void BoneExploder::Explode(Host::Vector3 center) {
    Host::GameObject* piece = _pieceTemplate.get();
    if (!piece) return;
    for (const ExplodeData& data : _explodeData) {
        // An amount of zero or less spawns nothing for this entry.
        for (int i = 0; i < data.Amount(); ++i) {
            BonePart* part = Tallowpine::Pooling::PoolFactory::Spawn<BonePart>(*piece, Host::Vector3::zero(),
                                                                               Host::Rotation::identity())
                                 .get();
            if (!part) continue;
            part->SetSprite(data.PartSprite());
            // The offset lies within one unit of the centre: a point (0.6, 0.8) with d = 0.5 gives
            // (0.3, 0.4).
            const Host::Vector2 u = PieceRandom().insideUnitCircle();
            const float d = PieceRandom().Range(0.5f, 1.f);
            part->SetPosition(center + Host::Vector3{u.x * d, u.y * d, 0.f});
            part->AddExplodeForce(data.XRange(), data.JumpPowerRange(), data.DurationRange());
        }
    }
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::BonePart, Host::Behaviour)
    .Field("spriteRenderer", &Framework::Character::BonePart::_spriteRenderer);
HOST_REGISTER_TYPE(Framework::Character::BoneExploder, Host::Behaviour)
    .Field("pieceTemplate", &Framework::Character::BoneExploder::_pieceTemplate);
