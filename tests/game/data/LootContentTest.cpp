// The built-in loot and pet content resolves: every usable pet row's PrefabPath is a pet body with
// its follow state, an attack skill 0, a pet magnet and the pet layer; the four drops are their
// kinds on the loot layer with a pick-up collider and an icon; the hero's magnet template exists.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/battle/ai/UtilityStates.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/features/items/DropObjects.h"
#include "game/features/progression/PetActor.h"
#include "host/core/Engine.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Renderer.h"
#include "host/io/Files.h"
#include "host/templates/TemplateRegistry.h"

namespace {

namespace fs = std::filesystem;

// The RPG_DATA_DIR environment variable wins over the source tree, so the same binary can run
// against a data directory elsewhere. Without it the path is RPG_SOURCE_DIR, fixed when the test
// is compiled, plus "data". The template root and the direct read of Core.json both come from
// here, so they see the same tree.
fs::path LootDataDir() {
    if (const char* dir = std::getenv("RPG_DATA_DIR")) return dir;
    return fs::path(RPG_SOURCE_DIR) / "data";
}

class LootContentTest : public ::testing::Test {
protected:
    // The data root is set after the reset and before a test asks for a template.
    void SetUp() override {
        Host::Engine::Reset();
        Host::Files::SetDataRoot(LootDataDir());
    }
    void TearDown() override { Host::Engine::Reset(); }
};

TEST_F(LootContentTest, EveryUsablePetRowNamesAFightingBody) {
    // The sheet is read as plain JSON, not through the row classes, so the column names below must
    // match the file. A missing column makes at() throw, which fails the test instead of skipping
    // the row.
    std::ifstream in(LootDataDir() / "sheets" / "Core.json");
    const auto core = nlohmann::json::parse(in);
    int pets = 0;
    for (const auto& row : core.at("PetData")) {
        // Usable is text and is compared exactly: "True" or "1" would count as unusable and lower
        // the number checked at the end.
        if (row.at("Usable").get<std::string>() != "TRUE") continue;
        const std::string path = row.at("PrefabPath").get<std::string>();
        SCOPED_TRACE(path);
        ++pets;
        const Host::Handle<Host::GameObject> body = Host::TemplateRegistry::Get(path);
        ASSERT_TRUE(body);
        EXPECT_EQ(body->layer(), 17);
        EXPECT_NE(body->GetComponent<Framework::Progression::PetActor>(), nullptr);
        EXPECT_NE(body->GetComponentInChildren<Framework::AI::ActorFollowState>(true), nullptr);
        EXPECT_NE(body->GetComponentInChildren<Framework::Items::LootMagnetPet>(true), nullptr);
        bool attack = false;
        // One skill with id 0 is enough, and the other skills may have whatever ids they like.
        for (auto* skill : body->GetComponentsInChildren<Framework::Skills::BaseSkill>(true)) attack |= skill->Id() == 0;
        EXPECT_TRUE(attack);
    }
    // With no usable rows the loop would check nothing and pass, so the count is fixed. Adding or
    // retiring a usable pet means changing this number.
    EXPECT_EQ(pets, 6);
}

TEST_F(LootContentTest, TheDropsAndTheMagnetResolve) {
    // Pairs a template key with a lambda that captures nothing and so converts to a plain function
    // pointer. That lets one loop test for a different component type per key.
    struct Case {
        const char* key;
        bool (*is)(const Host::GameObject&);
    };
    for (const Case& c : {Case{"Drop_Currency", [](const Host::GameObject& g) { return g.GetComponent<Framework::Items::CurrencyDropObject>() != nullptr; }},
                          Case{"Drop_Item", [](const Host::GameObject& g) { return g.GetComponent<Framework::Items::ItemDropObject>() != nullptr; }},
                          Case{"Drop_Rune", [](const Host::GameObject& g) { return g.GetComponent<Framework::Items::RuneDropObject>() != nullptr; }},
                          Case{"Drop_Material", [](const Host::GameObject& g) { return g.GetComponent<Framework::Items::MaterialDropObject>() != nullptr; }}}) {
        SCOPED_TRACE(c.key);
        const Host::Handle<Host::GameObject> drop = Host::TemplateRegistry::Get(c.key);
        ASSERT_TRUE(drop);
        EXPECT_TRUE(c.is(*drop));
        EXPECT_EQ(drop->layer(), Framework::Items::kLootLayer);
        const auto* base = drop->GetComponent<Framework::Items::BaseDropObject>();
        EXPECT_TRUE(base->pickupCollider.get() && base->iconRenderer.get());
        // The collider's own object is asked for its layer, because it need not be the drop's
        // root, whose layer was checked above.
        EXPECT_EQ(base->pickupCollider.get()->gameObject().layer(), Framework::Items::kLootLayer);
    }
    const Host::Handle<Host::GameObject> magnet = Host::TemplateRegistry::Get("Gameplay/LootMagnet");
    ASSERT_TRUE(magnet);
    EXPECT_NE(magnet->GetComponent<Framework::Items::LootMagnetPlayer>(), nullptr);
}

}  // namespace
