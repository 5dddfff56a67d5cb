// The shipped hero's actor carries "Player", which the chests, graves, goals, statistics and
// damage modifiers ask the actor for; the raised ally's carries none, so it never opens a chest or
// a grave meant for the player, and it wears the name of the player it stands for.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/features/profile/NpcName.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Transform.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Text.h"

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

// The raised ally's name label shows the name of the player it stands for once its copy starts.
TEST(HeroTemplateTagsTest, TheRaisedAllysNameLabelShowsItsPlayersNameOnceItStarts) {
    Host::Engine::Reset();
    Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
    Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
    const auto asset = Host::TemplateRegistry::Get("Gameplay/Hero_Ally");
    ASSERT_TRUE(asset);
    Host::Transform* plate = asset->transform().Find("Name");
    ASSERT_NE(plate, nullptr);
    const auto* name = plate->gameObject().GetComponent<Framework::Character::NpcName>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text.get(), plate->gameObject().GetComponent<Host::UI::TextLabel>());
    EXPECT_EQ(name->actor.get(), asset->GetComponent<Framework::Character::NpcPlayerActor>());

    Host::GameObject& ally = Host::Instantiate(*asset, {0.f, 0.f, 0.f}, Host::Rotation::identity());
    auto* actor = ally.GetComponent<Framework::Character::NpcPlayerActor>();
    ASSERT_NE(actor, nullptr);
    auto loadout = std::make_shared<Framework::PlayerGameplayData>();
    loadout->PlayerName = "Rin";
    actor->PlayerGameplayData = loadout;
    Host::Engine::Step(1.f / 60.f);
    const auto* label = ally.transform().Find("Name")->gameObject().GetComponent<Host::UI::TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Rin");
    Host::Engine::Reset();
    Host::Log::Reset();
}

}  // namespace
