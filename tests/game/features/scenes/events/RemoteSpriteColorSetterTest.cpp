// The sky that "chaSpColor" recolours: from its colour to the message's over the message's time.
#include "game/features/scenes/events/RemoteSpriteColorSetter.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"

namespace {

TEST(RemoteSpriteColorSetterTest, TheSpriteTweensToTheMessagesColourOverItsDuration) {
    // The engine's state is shared by the tests of the program, so it is cleared before and after.
    Host::Engine::Reset();
    Host::GameObject& sky = Host::GameObject::Create("Sky");
    auto& sprite = sky.AddComponent<Host::SpriteRenderer>();
    sky.AddComponent<Framework::Stages::RemoteSpriteColorSetter>();
    // No frame runs before the message, so the component must already be listening once it is
    // added.
    Tallowpine::EventSystem::Messenger::Broadcast<Host::Color, float>("chaSpColor", Host::Color{1.f, 0.f, 0.f, 1.f}, 1.f);
    for (int i = 0; i < 30; ++i) Host::Engine::Step(1.f / 60.f);
    // Green falls from 1 to 0; after 30 of 60 frames it is 0.5.
    EXPECT_NEAR(sprite.color.g, 0.5f, 0.02f);  // half way
    EXPECT_EQ(sprite.color.r, 1.f);
    // Ten frames past the end, so the colour must stop exactly there.
    for (int i = 0; i < 40; ++i) Host::Engine::Step(1.f / 60.f);
    EXPECT_EQ(sprite.color, (Host::Color{1.f, 0.f, 0.f, 1.f}));
    Host::Engine::Reset();
}

}  // namespace
