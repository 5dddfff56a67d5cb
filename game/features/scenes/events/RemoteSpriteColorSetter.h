#pragma once
// A scene sprite (the map's sky) that the event bus recolours: "chaSpColor" with a colour and a
// duration tweens the sprite from its current colour to that one, written every frame.

#include "framework/events/Subscription.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"
#include "host/ui/Renderer.h"

namespace Framework::Stages {

class RemoteSpriteColorSetter : public Host::Behaviour {
public:
    // Set in the scene; the object's own renderer when empty.
    Host::Handle<Host::SpriteRenderer> spriteRenderer;

    void ChangeColor(Host::Color color, float duration);
    static void DeclareFields(Host::TypeBuilder<RemoteSpriteColorSetter>& builder);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Tween {
        Host::Color from, to;
        float duration = 0.f, elapsed = 0.f;
        bool running = false;
    };
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _colorListener;
    Host::RuntimeOnly<Tween> _tween;
};

}  // namespace Framework::Stages
