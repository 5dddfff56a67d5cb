// The shipped hero's actor carries "Player", which the chests, graves, goals, statistics and
// damage modifiers ask the actor for; the raised ally's carries none, so it never opens a chest or
// a grave meant for the player.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "game/battle/actors/Actor.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace {

TEST(HeroTemplateTagsTest, TheHerosActorIsAPlayerAndTheRaisedAllysIsNot) {
    Host::Engine::Reset();
    Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
    Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
    for (const auto& [key, player] : {std::pair{"Gameplay/Hero", true}, std::pair{"Gameplay/Hero_Ally", false}}) {
        SCOPED_TRACE(key);
        const auto asset = Host::TemplateRegistry::Get(key);
        ASSERT_TRUE(asset);
        const auto* actor = asset->GetComponent<Framework::Character::Actor>();
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->Tags().HasTag("Player"), player);
    }
    Host::Engine::Reset();
    Host::Log::Reset();
}

}  // namespace
