/*
 * Blends a sprite's colour over time on request from the event bus. A message only records a
 * tween, and Update then writes the colour each frame until the time is up.
 */
#include "game/features/scenes/events/RemoteSpriteColorSetter.h"

#include <algorithm>

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/time/Time.h"

namespace Framework::Stages {

void RemoteSpriteColorSetter::Awake() {
    if (!spriteRenderer.get()) spriteRenderer = gameObject().GetComponent<Host::SpriteRenderer>();
    _colorListener = Tallowpine::EventSystem::Subscription(
        "chaSpColor", Host::Callback<Host::Color, float>::Bind<&RemoteSpriteColorSetter::ChangeColor>(*this));
}

void RemoteSpriteColorSetter::ChangeColor(Host::Color color, float duration) {
    Host::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite) return;
    // Starts from the colour shown now, so a message that interrupts a tween causes no jump.
    _tween = Tween{sprite->color, color, duration, 0.f, true};
    // Without a positive duration the colour is set at once and the tween stopped, which keeps
    // Update from dividing by zero.
    if (duration <= 0.f) {
        sprite->color = color;
        _tween.running = false;
    }
}

void RemoteSpriteColorSetter::Update() {
    Tween& tween = _tween;
    Host::SpriteRenderer* sprite = spriteRenderer.get();
    if (!tween.running || !sprite) return;
    tween.elapsed += Host::Time::deltaTime();
    // Capped at 1 so a long last frame can't overshoot. Half a second into a 2 second tween, t is
    // 0.25 and red going from 0.2 to 1 stands at 0.4.
    const float t = std::min(1.f, tween.elapsed / tween.duration);
    sprite->color = {tween.from.r + (tween.to.r - tween.from.r) * t, tween.from.g + (tween.to.g - tween.from.g) * t,
                     tween.from.b + (tween.to.b - tween.from.b) * t, tween.from.a + (tween.to.a - tween.from.a) * t};
    if (t >= 1.f) tween.running = false;
}

void RemoteSpriteColorSetter::DeclareFields(Host::TypeBuilder<RemoteSpriteColorSetter>& builder) {
    builder.Field("spriteRenderer", &RemoteSpriteColorSetter::spriteRenderer);
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::RemoteSpriteColorSetter, Host::Behaviour);
