// The asset loader: keys from outside never leave the data folder, loads complete on later frames
// with the test double's delay and failure reaching the caller, and loads are shared and released.

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "host/assets/Assets.h"
#include "host/deferred/TaskLoop.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;
using ::testing::HasSubstr;

// Puts a scripted source behind the loader, so a test decides what each key yields, after how many
// seconds, and whether it fails.
class AssetsTest : public HostTest::HostFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, so nothing it does can replace the source installed below.
        HostFixture::SetUp();
        fake = std::make_shared<FakeAssetSource>();
        Assets::SetSource(fake);
    }
    // The test keeps its own share, so it can script replies and read the begin counts while the
    // loader uses the same object.
    std::shared_ptr<FakeAssetSource> fake;
};

// A refused key gives a request that has already failed when Load returns, with no engine step,
// and it takes no reference count.
TEST_F(AssetsTest, KeysThatCouldLeaveTheDataFolderOrNameAnUnknownFolderAreRefusedWithAClearLog) {
    struct Case {
        const char* key;
        const char* why;
    };
    for (const Case& c : {Case{"../x", "\"..\" may not leave the data folder"},
                          Case{"maps/../../etc/passwd", "\"..\" may not leave the data folder"},
                          Case{"/etc/passwd", "absolute paths are not keys"},
                          Case{"C:/game/hub/save", "absolute paths are not keys"},
                          Case{"maps\\forest.json", "keys use '/'"},
                          Case{"cheats/god.json", "unknown prefix \"cheats\" (known: atlases, data,"},
                          Case{"forest.json", "starts with a known folder"},
                          Case{"maps//forest.json", "empty or \".\" folder"},
                          Case{"", "an empty key"}}) {
        // A new capture for each key, so a message logged for an earlier key cannot satisfy this
        // check.
        LogCapture capture;
        AssetRequest request = Assets::Load(c.key);
        EXPECT_EQ(request.status(), AssetStatus::Failed) << c.key;
        EXPECT_THAT(request.error(), HasSubstr(c.why)) << c.key;
        EXPECT_TRUE(capture.ContainsSubstring(std::string("refused key \"") + c.key + "\"")) << c.key;
        EXPECT_EQ(Assets::ReferenceCount(c.key), 0);
    }
    EXPECT_EQ(fake->beginCount("../x"), 0);  // nothing reached the source
    EXPECT_EQ(Assets::Resolve("skeletons/hero.json"), "skeletons/hero.json");
    EXPECT_FALSE(AssetReference("../x").RuntimeKeyIsValid());

    // The set of known folders can grow at run time; keys under an added prefix then resolve
    // unchanged.
    Assets::AddPrefix("audio");
    EXPECT_EQ(Assets::Resolve("audio/hit.json"), "audio/hit.json");
}

// Two loads with different delays: the first step reaches 0.25 s and ends only the broken one, the
// second reaches 0.5 s and ends the other. The callbacks therefore run in order of completion, not
// in the order of the Load calls.
TEST_F(AssetsTest, TheDoublesDelayAndFailureReachTheCaller) {
    fake->Set("maps/forest.json", R"({"rooms":3})", 0.5);
    fake->Fail("maps/broken.json", "disk on fire", 0.25);
    AssetRequest forest = Assets::Load("maps/forest.json");
    AssetRequest broken = Assets::Load("maps/broken.json");
    std::string order;
    forest.OnDone([&](const AssetRequest& r) { order += "forest:" + r.asset()->text + ";"; });
    broken.OnDone([&](const AssetRequest&) { order += "broken;"; });
    // Adding a callback neither runs it nor finishes the load; both wait for an engine step.
    EXPECT_EQ(forest.status(), AssetStatus::Loading);

    LogCapture capture;
    Engine::Step(0.25f);
    EXPECT_EQ(broken.status(), AssetStatus::Failed);
    EXPECT_THAT(broken.error(), HasSubstr("could not load \"maps/broken.json\": disk on fire"));
    EXPECT_TRUE(capture.ContainsSubstring("disk on fire"));
    EXPECT_EQ(forest.status(), AssetStatus::Loading);
    Engine::Step(0.25f);
    EXPECT_EQ(forest.status(), AssetStatus::Loaded);
    EXPECT_EQ(order, "broken;forest:{\"rooms\":3};");

    // A failed key is not kept: the next load asks the source again.
    fake->Set("maps/broken.json", "fixed");
    AssetRequest retry = Assets::Load("maps/broken.json");
    // A step of zero seconds is enough, as the new reply was set without a delay.
    Engine::Step(0.f);
    EXPECT_EQ(retry.asset()->text, "fixed");
    // One begin for the failed load and one for the retry.
    EXPECT_EQ(fake->beginCount("maps/broken.json"), 2);
}

TEST_F(AssetsTest, AwaitedLoadsResumeWithTheAssetOrTheError) {
    fake->Set("text/intro.txt", "Once upon a time", 0.1);
    std::string seen, failure;
    // Captures seen and failure by reference, so both must outlive the task; it finishes within
    // the steps below.
    auto routine = [&]() -> Task<void> {
        AssetPtr intro = co_await Assets::LoadAsync("text/intro.txt");
        seen = intro->text;
        try {
            co_await Assets::LoadAsync("text/missing.txt");
        } catch (const AssetLoadError& e) {
            failure = e.what();
        }
    };
    Task<void> task = TaskLoop::Run(routine);
    // Four frames make 0.2 s. The 0.1 s delay uses up about half of that, and the second load
    // starts only after the first has resumed the routine, so it needs the frames left over.
    Engine::StepFrames(4, 0.05f);
    EXPECT_EQ(seen, "Once upon a time");
    EXPECT_THAT(failure, HasSubstr("text/missing.txt"));
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(AssetsTest, LoadsAreSharedPerKeyAndTheLastReleaseDropsTheAsset) {
    fake->Set("skeletons/hero.json", "{}");
    AssetRequest first = Assets::Load("skeletons/hero.json");
    AssetReference reference("skeletons/hero.json");
    reference.LoadAsync();
    reference.LoadAsync();  // a reference holds one count however often it loads
    Engine::Step(kFrame);
    EXPECT_EQ(fake->beginCount("skeletons/hero.json"), 1);
    // One count from the direct Load and one from the reference, although the source was asked
    // only once.
    EXPECT_EQ(Assets::ReferenceCount("skeletons/hero.json"), 2);
    EXPECT_EQ(reference.asset(), first.asset());

    // Gives back the reference's single count, 2 to 1, so the asset stays cached; the direct
    // release then takes it to 0.
    reference.Release();
    EXPECT_TRUE(Assets::IsCached("skeletons/hero.json"));
    Assets::Release("skeletons/hero.json");
    EXPECT_FALSE(Assets::IsCached("skeletons/hero.json"));
    EXPECT_EQ(first.asset()->text, "{}");  // a holder keeps what it has

    LogCapture capture;
    // A release too many is logged and changes nothing else.
    Assets::Release("skeletons/hero.json");
    EXPECT_TRUE(capture.ContainsSubstring("which is not loaded"));

    // Released while loading: the caller still hears the end, nothing stays cached.
    fake->Set("maps/cave.json", "cave", 0.5);
    AssetRequest cave = Assets::Load("maps/cave.json");
    Assets::Release("maps/cave.json");
    // 0.75 s in all, past the 0.5 s delay, so the load ends even though its last count was given
    // back before the first step.
    Engine::StepFrames(3, 0.25f);
    EXPECT_EQ(cave.asset()->text, "cave");
    EXPECT_FALSE(Assets::IsCached("maps/cave.json"));
}

TEST_F(AssetsTest, TheDefaultSourceReadsTheDataRootOnALaterFrame) {
    auto files = std::make_shared<MemoryFileSource>();
    files->Add("maps/forest.json", "forest");
    files->Add("resources/font.txt", "glyphs");
    files->SetFailure("maps/locked.json", "permission denied");
    // The default source reads through Files, so replacing the file source keeps this test off the
    // disk.
    Files::SetSource(files);
    Assets::SetSource(nullptr);  // back to the default

    AssetRequest forest = Assets::Load("maps/forest.json");
    AssetRequest locked = Assets::Load("maps/locked.json");
    AssetRequest missing = Assets::Load("maps/none.json");
    // Even with files held in memory, the result is not there until a later step.
    EXPECT_FALSE(forest.isDone());
    LogCapture capture;
    Engine::Step(kFrame);
    EXPECT_EQ(forest.asset()->text, "forest");
    EXPECT_THAT(locked.error(), HasSubstr("permission denied"));
    EXPECT_EQ(missing.status(), AssetStatus::Failed);

    // Built-in resources: registered ones first, then the resources folder, at once.
    Assets::RegisterResource("ui/popup.json", "{\"built\":true}");
    EXPECT_EQ(Assets::LoadResource("ui/popup.json")->text, "{\"built\":true}");
    // Found as resources/font.txt: the folder is added by the loader and is not part of the name.
    EXPECT_EQ(Assets::LoadResource("font.txt")->text, "glyphs");
    // A name that climbs out of the folder gives null, just as an absent one does.
    EXPECT_EQ(Assets::LoadResource("../outside.json"), nullptr);
    EXPECT_EQ(Assets::LoadResource("nothing.txt"), nullptr);
    EXPECT_TRUE(capture.ContainsSubstring("no built-in resource \"nothing.txt\""));
}

}  // namespace
