// The main program's milestone run on the built-in data, as the program runs it but without the
// binary: a first run on an empty save folder plays the tutorial, names the hero by touches on the
// hero screen, follows the stage-selection walk into 1-1 to its victory, goes back to the main page
// and closes the game; a second run on the folder loads it and goes to the main page; a run on a fresh folder
// repeats the first one's steps at the same frames.

#include "app/PlayThrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "framework/events/Messenger.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/core/LootBag.h"
#include "game/data/tables/Config.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/platform/DesktopNetwork.h"
#include "host/physics/Rigidbody2D.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"
#include "tests/game/hub/RoadKit.h"

namespace {

namespace fs = std::filesystem;
using Framework::PlayRun;

constexpr std::int64_t kPlayBound = 60 * 600;

// One start of the program on the folder.
PlayRun PlayOn(const fs::path& saves, const std::function<void(const Framework::PlayStep&)>& onStep = {}) {
    BootTest::ResetToFreshProcess();
    Host::Log::SetConsoleLevel(std::getenv("PLAY_LOG") ? Host::LogLevel::Warning : Host::LogLevel::Exception);
    Host::Files::SetDataRoot(BootTest::BuiltInData());
    Host::SaveGame::SaveStore::SetFolder(saves);
    Host::Preferences::SetFolder(saves);
    Host::Platform::UseConnectedDesktop();
    PlayRun run = Framework::PlayThrough(44, kPlayBound, onStep);
    BootTest::ResetToFreshProcess();
    return run;
}

std::string Listed(const PlayRun& run) {
    std::string out;
    for (const auto& step : run.steps) out += "\n[" + std::to_string(step.frame) + "] " + step.text;
    return out;
}

std::vector<std::string> Texts(const PlayRun& run) {
    std::vector<std::string> texts;
    for (const auto& step : run.steps) texts.push_back(step.text);
    return texts;
}

bool Has(const PlayRun& run, const std::string& prefix) {
    return std::any_of(run.steps.begin(), run.steps.end(), [&](const auto& s) { return s.text.rfind(prefix, 0) == 0; });
}

// The steps whose texts start with these, in this order (others may come between).
::testing::AssertionResult InOrder(const PlayRun& run, const std::vector<std::string>& prefixes) {
    std::size_t next = 0;
    for (const auto& step : run.steps)
        if (next < prefixes.size() && step.text.rfind(prefixes[next], 0) == 0) ++next;
    if (next == prefixes.size()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << prefixes[next] << "\" in its place" << Listed(run);
}

class PlayThroughTest : public ::testing::Test {
protected:
    void TearDown() override { BootTest::EndRoad(); }
};

TEST_F(PlayThroughTest, AFirstRunWinsOneOneTheNextLoadsItAndAFreshFolderRepeatsTheFirst) {
    const fs::path saves = fs::temp_directory_path() / ("rpg_play_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(saves);
    fs::create_directories(saves);

    const PlayRun first = PlayOn(saves);
    if (std::getenv("PLAY_LOG")) std::fprintf(stderr, "%s\n", Listed(first).c_str());
    ASSERT_TRUE(first.ok) << first.failure << Listed(first);
    // The tutorial as a player plays it, then the menu: the naming, the stage-selection walk into
    // 1-1, the victory's way back to the world map, back to the main page, and the close.
    EXPECT_TRUE(InOrder(first, {"tap",
                                "tutorial entered",
                                "a weapon lies at x 4.0",
                                "instructions: 5 boxes",
                                "instructions closed after 5 taps",
                                "tutorial battle started",
                                "tutorial wave 1 of 2",
                                "weapon picked up",
                                "the lesson points at the switch button",
                                "switch button pressed",
                                "switched back to the first weapon",
                                "let go",
                                "tutorial wave 2 of 2",
                                "tutorial result: 3 stars",
                                "tutorial result: Continue",
                                "menu entered",
                                "world map: 1-1 0 stars, 1-2 locked",
                                "hero screen: tap the name field",
                                "hero screen: typed Hero",
                                "hero screen: Play",
                                "main page: the hero is Hero",
                                "main page: Adventure, as the stage-selection walk points",
                                "world map shown",
                                "world map: stage 1-1",
                                "stage detail 1-1",
                                "stage detail 1-1: Play",
                                "stage 1-1 entered",
                                "victory: ",
                                "victory loot: ",
                                "victory screen: World map",
                                "menu entered",
                                "world map: 1-1 ",
                                "world map shown",
                                "Escape: back",
                                "main page: Hero, Lv ",
                                "Escape: close the game?",
                                "close the game: yes",
                                "the game closed"}));
    EXPECT_TRUE(Has(first, "let go"));
    const auto won = std::find_if(first.steps.rbegin(), first.steps.rend(), [](const auto& s) { return s.text.rfind("world map: 1-1 ", 0) == 0; });
    ASSERT_NE(won, first.steps.rend());
    EXPECT_NE(won->text.find("1-2 open"), std::string::npos) << won->text;
    EXPECT_EQ(won->text.find("1-1 0 stars"), std::string::npos) << won->text;
    // The victory line names what it granted, and the main page shows the wallet it grew.
    const auto loot = std::find_if(first.steps.begin(), first.steps.end(),
                                   [](const auto& s) { return s.text.rfind("victory loot: ", 0) == 0; });
    ASSERT_NE(loot, first.steps.end());
    EXPECT_EQ(loot->text.find("not granted"), std::string::npos) << loot->text;
    const std::string page = std::find_if(first.steps.rbegin(), first.steps.rend(), [](const auto& s) {
                                 return s.text.rfind("main page: Hero", 0) == 0;
                             })->text;

    // The next start loads the save the close wrote: the named hero on the main page.
    const PlayRun second = PlayOn(saves);
    ASSERT_TRUE(second.ok) << second.failure << Listed(second);
    const std::vector<std::string> loaded{"tap", "menu entered", won->text, page, "Escape: close the game?", "close the game: yes",
                                          "the game closed"};
    EXPECT_EQ(Texts(second), loaded);

    fs::remove_all(saves);
    fs::create_directories(saves);
    const PlayRun again = PlayOn(saves);
    EXPECT_EQ(again.steps, first.steps);

    fs::remove_all(saves);
}

// Where the battle's bodies are when a step is noted: the dynamic ones below the floor, the drops
// lying on it (on the loot layer, within a drop's height of the ground line), and the drops at rest
// higher up (on top of other drops).
struct BodiesSeen {
    int below = 0;
    int lying = 0;
    int stacked = 0;
    float lowest = 0.f;
};

BodiesSeen LookAtBodies() {
    BodiesSeen seen;
    for (auto* body : Host::FindObjectsOfType<Host::Physics::Rigidbody2D>()) {
        if (body->bodyType() != Host::Physics::RigidbodyType2D::Dynamic) continue;
        const float y = body->position().y;
        seen.lowest = std::min(seen.lowest, y);
        if (y < -0.1f) ++seen.below;
        if (body->gameObject().layer() != Framework::Items::kLootLayer) continue;
        if (y >= 0.f && y < 0.5f) ++seen.lying;
        if (y >= 0.25f && body->velocity().magnitude() < 0.05f) ++seen.stacked;
    }
    return seen;
}

// The drops thrown in the tutorial's battle and in 1-1 land on the room's floor and lie there side by
// side (none falls out of the world, none rests on another); 1-1's loot pull still brings them all to
// the hero.
TEST_F(PlayThroughTest, TheBattlesDropsLandOnTheFloorAndTheStagesPullCollectsThem) {
    const fs::path saves = fs::temp_directory_path() /
                           ("rpg_drops_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(saves);
    fs::create_directories(saves);
    std::optional<BodiesSeen> tutorial, stage;
    int dropsLeft = -1;
    const PlayRun run = PlayOn(saves, [&](const Framework::PlayStep& step) {
        if (!tutorial && step.text.rfind("tutorial result: 3 stars", 0) == 0) tutorial = LookAtBodies();
        if (!stage && step.text.rfind("victory: ", 0) == 0) {
            stage = LookAtBodies();
            dropsLeft = 0;
            for (const auto& drop : Framework::Items::BaseDropObject::AllDropObjects())
                dropsLeft += drop && drop->gameObject().activeInHierarchy();
        }
    });
    fs::remove_all(saves);
    ASSERT_TRUE(run.ok) << run.failure << Listed(run);
    ASSERT_TRUE(tutorial && stage);
    EXPECT_EQ(tutorial->below, 0) << "lowest at y " << tutorial->lowest;
    EXPECT_GT(tutorial->lying, 0);
    EXPECT_EQ(tutorial->stacked, 0);
    EXPECT_EQ(stage->below, 0) << "lowest at y " << stage->lowest;
    EXPECT_EQ(dropsLeft, 0);
}

}  // namespace
