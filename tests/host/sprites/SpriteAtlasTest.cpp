/*
 * Checks how sprite atlases are parsed from JSON and how loads of them are counted.
 * SpriteAtlas::Parse turns text into an atlas or logs an error and returns null, while
 * SpriteAtlases loads registered resources by path and keeps counts shared across calls. Each test
 * therefore starts with Engine::Reset, which clears those counts.
 */
#include <gtest/gtest.h>

#include "host/assets/Assets.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/sprites/SpriteAtlas.h"

namespace {

using Host::SpriteAtlas;
using Host::SpriteAtlases;

TEST(SpriteAtlasTest, AnAtlasFileGivesItsTagImageAndSpritesAndEachFetchIsANewObject) {
    Host::Engine::Reset();
    const auto atlas = SpriteAtlas::Parse(
        R"({"tag": "SpriteAt_Rune", "image": "atlases/HighEnd/SpriteAt_Rune.png", "size": [256, 256],
            "sprites": [{"name": "Power", "rect": [0, 0, 128, 64]}, {"name": "Time"}]})",
        "rune atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->tag(), "SpriteAt_Rune");
    EXPECT_EQ(atlas->texture(), "atlases/HighEnd/SpriteAt_Rune.png");
    EXPECT_EQ(atlas->spriteCount(), 2);
    EXPECT_TRUE(atlas->HasSprite("Time"));
    EXPECT_FALSE(atlas->HasSprite("power"));  // names are exact
    const auto power = atlas->GetSprite("Power");
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->atlasTag(), "SpriteAt_Rune");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(power->rect(), (Host::SpriteRect{0, 0, 128, 64}));
    const int live = Host::Sprite::liveCount();
    // Holding power keeps its address in use, so the second fetch cannot match it by reusing freed
    // memory.
    EXPECT_NE(atlas->GetSprite("Power"), power);
    EXPECT_EQ(Host::Sprite::liveCount(), live);  // the second fetch's object is gone again
    EXPECT_EQ(atlas->GetSprite("Space"), nullptr);
}

TEST(SpriteAtlasTest, MalformedAtlasesAreRefusedWithOneErrorNamingTheFault) {
    Host::Engine::Reset();
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"not json", "Sprite atlas \"bad\": "},
        {"[]", "not an object"},
        {R"({"sprites": []})", "no \"tag\""},
        {R"({"tag": "T"})", "no \"sprites\" list"},
        {R"({"tag": "T", "sprites": [{"rect": [0, 0, 1, 1]}]})", "a sprite without a name"},
        {R"({"tag": "T", "sprites": [{"name": "A", "rect": [0, 0, 1]}]})", "sprite \"A\": rect is not [x, y, w, h]"},
        {R"({"tag": "T", "sprites": [{"name": "A", "rect": [0, 0, 1, "x"]}]})", "rect is not [x, y, w, h]"},
        {R"({"tag": "T", "sprites": [{"name": "A"}, {"name": "A"}]})", "sprite \"A\" appears twice"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count at one error per text.
        Host::LogCapture log;
        EXPECT_EQ(SpriteAtlas::Parse(c.text, "bad"), nullptr) << c.text;
        // Stops the test here when the count is wrong, because the next line reads entry 0.
        ASSERT_EQ(log.entries().size(), 1u) << c.text;
        EXPECT_NE(log.entries()[0].text.find(c.fault), std::string::npos) << log.entries()[0].text;
    }
}

TEST(SpriteAtlasTest, LoadsAreCountedPerPathAndAMissingResourceGivesNothing) {
    Host::Engine::Reset();
    Host::Assets::RegisterResource("atlases/Test/A.json", R"({"tag": "A", "sprites": [{"name": "x"}]})");
    const auto first = SpriteAtlases::Load("atlases/Test/A.json");
    const auto second = SpriteAtlases::Load("atlases/Test/A.json");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SpriteAtlases::loadCount("atlases/Test/A.json"), 2);
    // Counts outstanding loads, not distinct paths: one file loaded twice gives 2, and one Unload
    // brings it to 1.
    EXPECT_EQ(SpriteAtlases::loadedCount(), 2);
    SpriteAtlases::Unload(first);
    EXPECT_EQ(SpriteAtlases::loadedCount(), 1);
    {
        Host::LogCapture log;
        EXPECT_EQ(SpriteAtlases::Load("atlases/Test/Missing.json"), nullptr);
    }
    // An atlas tagged "A" is still loaded through second, yet that alone does not answer the
    // request.
    EXPECT_FALSE(SpriteAtlases::RequestAtlas("A", [](Host::SpriteAtlasPtr) {}));  // nobody answers yet
    Host::Engine::Reset();
    // Reset drops the count to 0 even though second was never unloaded and still holds its
    // pointer.
    EXPECT_EQ(SpriteAtlases::loadedCount(), 0);
    EXPECT_EQ(SpriteAtlases::loadCount("atlases/Test/A.json"), 0);
    (void)second;
}

}  // namespace
