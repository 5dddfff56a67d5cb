// Skeleton files: what is read, how it is cached, and how a bad file is refused.

#include <gtest/gtest.h>

#include <chrono>

#include "tests/host/skeleton/SkeletonFixture.h"

namespace {

using namespace Host::Skeleton;
using SkeletonDataTest = SkeletonTesting::SkeletonTest;

// Checks how skeleton files become shared, read-only data and how faulty ones are turned away.
// Tests of files and sharing go through SkeletonDataCache::Load, which logs one error and returns
// null for a bad file. Tests of document faults hand text straight to SkeletonData::Parse, which
// throws SkeletonDataError with the same kind of message. Both routes name the file first and the
// fault after it, so the expected texts share one prefix.
TEST_F(SkeletonDataTest, TheFixtureReadsInDataOrderAndInWorldUnits) {
    auto data = Fixture();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name(), "fixture");
    EXPECT_FLOAT_EQ(data->scale(), 0.01f);
    // Asserted, not just expected, because the next line indexes the list. Parents are stored as
    // indices into this same list, with -1 for the root.
    ASSERT_EQ(data->bones().size(), 4u);
    EXPECT_EQ(data->bones()[0].parent, -1);
    EXPECT_EQ(data->FindBone("hand")->parent, data->FindBoneIndex("arm"));
    EXPECT_FLOAT_EQ(data->FindBone("body")->y, 1.f) << "100 file units at scale 0.01";
    EXPECT_FLOAT_EQ(data->FindBone("arm")->rotation, 90.f);
    EXPECT_EQ(data->FindSlotIndex("Front-arm"), 2);
    // Index lookups answer -1 for an unknown name, while the lookups that return a pointer answer
    // null.
    EXPECT_EQ(data->FindSlotIndex("nope"), -1);

    std::vector<std::string> names;
    for (const auto& a : data->animations()) names.push_back(a.name());
    EXPECT_EQ(names, (std::vector<std::string>{"idle", "attack", "run", "zero", "grow"}));
    EXPECT_FLOAT_EQ(data->FindAnimation("attack")->duration(), 0.5f);
    EXPECT_FLOAT_EQ(data->FindAnimation("zero")->duration(), 0.f);
    // The 1 read here is 100 in the file, at the scale of 0.01.
    EXPECT_FLOAT_EQ(data->FindAnimation("attack")->timelines()[1].keys[1].a, 1.f) << "translations are scaled too";

    ASSERT_TRUE(data->defaultSkin());
    EXPECT_EQ(data->FindSkin("Set1/Head")->GetAttachment(0, "head")->path, "Set1/head");
    EXPECT_EQ(data->FindSkin("Set9/Head"), nullptr);
    EXPECT_EQ(data->FindEvent("move")->intValue, 12);
    EXPECT_EQ(data->FindEvent("Hienanh"), nullptr);
}

TEST_F(SkeletonDataTest, DataIsSharedByKeyAndReleasedWhenUnused) {
    auto first = SkeletonDataCache::Load("fixture");
    auto second = SkeletonDataCache::Load("fixture");
    EXPECT_EQ(first, second);
    EXPECT_TRUE(SkeletonDataCache::IsLoaded("fixture"));
    // Both pointers must go before the data is released; the cache does not keep it alive by
    // itself, so the next Load has to read the file again.
    first.reset();
    second.reset();
    EXPECT_FALSE(SkeletonDataCache::IsLoaded("fixture"));
    EXPECT_EQ(SkeletonDataCache::loadedCount(), 0u);
    EXPECT_TRUE(SkeletonDataCache::Load("fixture")) << "read again when asked again";
}

TEST_F(SkeletonDataTest, ABadFileIsRefusedWithAMessageNamingTheFile) {
    struct Case {
        const char* key;
        const char* message;
    };
    // The messages are only beginnings. The parser's own words follow the open bracket, and for
    // the missing file the reason is left open, so neither ties the test to a library's wording.
    for (const Case& c : {
             Case{"broken/truncated", "Skeleton data \"skeletons/broken/truncated.json\": not valid JSON ("},
             Case{"broken/orphan",
                  "Skeleton data \"skeletons/broken/orphan.json\": bone \"arm\" names a parent \"torso\" that no earlier bone has"},
             Case{"broken/missing", "Skeleton data \"skeletons/broken/missing.json\": "},
             Case{"../fixture", "Skeleton data \"skeletons/../fixture.json\": invalid key"},
         }) {
        SCOPED_TRACE(c.key);
        // A new capture for each case, so that exactly one error can be asked for without counting
        // those of earlier cases.
        Host::LogCapture log;
        EXPECT_EQ(SkeletonDataCache::Load(c.key), nullptr);
        ASSERT_EQ(log.texts(Host::LogLevel::Error).size(), 1u);
        // rfind with position 0 can match only at the very start, which makes this a test for a
        // prefix.
        EXPECT_EQ(log.texts(Host::LogLevel::Error)[0].rfind(c.message, 0), 0u) << log.texts(Host::LogLevel::Error)[0];
    }
}

TEST_F(SkeletonDataTest, MalformedDocumentsSayWhatIsWrong) {
    struct Case {
        const char* text;
        const char* what;
    };
    // Each document is as small as its fault allows, so no other check can answer first. Keys are
    // numbered from 1: with times 0.5 and 0.25, the second pair is the early one and the message
    // says key 2.
    for (const Case& c : {
             Case{"[]", "the document is not an object"},
             Case{"{}", "the document has no \"bones\" list"},
             Case{R"({"bones": []})", "\"bones\" of the document is empty"},
             Case{R"({"bones": [{"name": "a"}, {"name": "a", "parent": "a"}]})", "two bones are named \"a\""},
             Case{R"({"bones": [{"name": "a"}, {"name": "b"}]})", "bone \"b\" has no parent (only the first bone is the root)"},
             Case{R"({"bones": [{"name": "a", "x": "far"}]})", "\"x\" of bone \"a\" is not a number"},
             Case{R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "slot \"s\" names an unknown bone \"b\""},
             Case{R"({"bones": [{"name": "a"}], "skins": [{"name": "k", "attachments": {"s": ["x"]}}]})",
                  "skin \"k\" names an unknown slot \"s\""},
             Case{R"({"bones": [{"name": "a"}], "animations": [{"name": "n", "events": [{"time": 0, "name": "e"}]}]})",
                  "animation \"n\" keys an event \"e\" that \"events\" does not define"},
             Case{R"({"bones": [{"name": "a"}], "animations": [{"name": "n", "bones": [{"bone": "a", "rotate": [[0.5, 1], [0.25, 2]]}]}]})",
                  "animation \"n\", bone \"a\", rotate: key 2 has a time that is negative or earlier than the key before"},
             Case{R"({"bones": [{"name": "a"}], "animations": [{"name": "n", "duration": 0.5, "bones": [{"bone": "a", "translate": [[1, 0, 0]]}]}]})",
                  "animation \"n\" has a key or an event after its duration"},
             Case{R"({"bones": [{"name": "a"}], "animations": [{"name": "n", "bones": [{"bone": "a", "scale": [[0, 1]]}]}]})",
                  "animation \"n\", bone \"a\", scale: key 1 is not [time, x, y]"},
         }) {
        SCOPED_TRACE(c.text);
        try {
            SkeletonData::Parse(c.text, "skeletons/test.json");
            // Reached only when Parse returns normally, so a document that is wrongly accepted
            // fails here.
            ADD_FAILURE() << "accepted";
        } catch (const SkeletonDataError& e) {
            // Compares the whole message, unlike the prefix checks for files, because all of these
            // texts are the reader's own.
            EXPECT_EQ(std::string(e.what()), std::string("Skeleton data \"skeletons/test.json\": ") + c.what);
        }
    }
}

TEST_F(SkeletonDataTest, AnyFaultOfTheJsonLibraryIsAFaultOfTheFile) {
    struct Case {
        // A std::string, since the nested case is built at run time from 200,000 brackets.
        std::string text;
        const char* what;
    };
    // 1e999 is well-formed JSON but too large for a double, in either sign, and is reported like
    // broken syntax. Only SkeletonDataError is caught below, so an exception of the JSON library
    // that got through would fail the test.
    for (const Case& c : {Case{R"({"bones": [{"name": "a", "x": 1e999}]})", "not valid JSON ("},
                          Case{R"({"bones": [{"name": "a", "x": -1e999}]})", "not valid JSON ("},
                          Case{std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 256 levels"}}) {
        // Traces the expected message instead of the text, which would print 200,000 characters
        // for the last case.
        SCOPED_TRACE(c.what);
        try {
            SkeletonData::Parse(c.text, "skeletons/test.json");
            ADD_FAILURE() << "accepted";
        } catch (const SkeletonDataError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string("Skeleton data \"skeletons/test.json\": ") + c.what, 0), 0u)
                << e.what();
        }
    }
}

TEST_F(SkeletonDataTest, ManyBonesAreReadInLinearTime) {
    // A chain, each bone the child of the one before: a search of the list per bone took over a
    // minute for this many.
    constexpr int kBones = 40000;
    std::string text = R"({"bones": [{"name": "b0"})";
    for (int i = 1; i < kBones; ++i)
        text += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"("})";
    // The slot hangs on the last bone, so its lookup covers the far end of the list. The name is
    // written out and must change along with kBones.
    text += R"(], "slots": [{"name": "s", "bone": "b39999"}]})";
    // Started after the text is built, so only the parse is timed. The limit is wide enough for
    // slow machines yet well below the time of the search per bone.
    const auto start = std::chrono::steady_clock::now();
    const auto data = SkeletonData::Parse(text, "skeletons/long.json");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    ASSERT_EQ(data->bones().size(), static_cast<std::size_t>(kBones));
    EXPECT_EQ(data->FindBoneIndex("b39999"), kBones - 1);
    EXPECT_EQ(data->FindBone("b123")->parent, 122);
    EXPECT_EQ(data->FindSlot("s")->bone, kBones - 1);
    // Names run from b0 to b39999, so this is the first one past the end.
    EXPECT_EQ(data->FindBoneIndex("b40000"), -1);
}

}  // namespace
