/*
 * Checks how queued asset requests turn into held assets, and how a list of tasks decides that it
 * has finished. A request waits under its id until a routine or a manual load works through the
 * queue; only then do typed lookups find the asset, and it stays referenced until Clear. A fake
 * source supplies the data and the tests advance frames by hand through the engine, so the frame
 * in which something happens can be checked. The engine is reset around each test, because the
 * source and the scheduler are reached through static calls.
 */
#include <gmock/gmock.h>

#include "framework/scenes/AssetPreloader.h"
#include "framework/scenes/AsyncTaskLoader.h"
#include "framework/scenes/LoadingSceneOperation.h"
#include "host/core/Engine.h"
#include "host/deferred/Scheduler.h"
#include "host/deferred/TaskLoop.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"

namespace {

using Tallowpine::SceneManagement::AssetPreloader;
using Tallowpine::SceneManagement::AsyncTaskLoader;

class AssetPreloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        source = std::make_shared<Host::FakeAssetSource>();
        Host::Assets::SetSource(source);
        // Each path is stored with itself as its text, so a lookup shows which file it got: id b
        // must give the text maps/b.json.
        for (const char* key : {"maps/a.json", "maps/b.json", "maps/c.json"}) source->Set(key, key);
    }
    void TearDown() override { Host::Engine::Reset(); }
    std::shared_ptr<Host::FakeAssetSource> source;
    AssetPreloader preloader;
};

TEST_F(AssetPreloaderTest, SequentialProgressReachesEachThirdInALaterFrame) {
    preloader.Request<Host::Asset>("a", "maps/a.json");
    preloader.Request<Host::Asset>("b", "maps/b.json");
    preloader.Request<Host::Asset>("c", "maps/c.json");
    Host::Scheduler::RunRoutine([this]() { return preloader._LoadingProcessSynchronous(); });
    std::vector<std::pair<std::int64_t, float>> changes;  // (frame, progress) whenever it moves
    float last = preloader.Progress();
    EXPECT_EQ(last, 0.f);
    // The limit of 12 frames makes a stalled load fail the size check below instead of hanging the
    // run.
    for (int i = 0; i < 12 && !preloader.IsDone(); ++i) {
        Host::Engine::Step(0.1f);
        // The frame number is stored together with the new value, and last is updated inside the
        // same call, so a frame without movement adds nothing.
        if (preloader.Progress() != last) changes.emplace_back(Host::Time::frameCount(), last = preloader.Progress());
    }
    // Must be an ASSERT, as the lines below index three entries.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_FLOAT_EQ(changes[0].second, 1.f / 3.f);
    EXPECT_FLOAT_EQ(changes[1].second, 2.f / 3.f);
    EXPECT_FLOAT_EQ(changes[2].second, 1.f);
    // Strictly increasing frames show that the loads run one after another: 1/3, 2/3 and 1 may not
    // fall in the same frame.
    EXPECT_LT(changes[0].first, changes[1].first);
    EXPECT_LT(changes[1].first, changes[2].first);
    EXPECT_TRUE(preloader.IsDone());
    EXPECT_EQ(preloader.GetAsset<Host::Asset>("b")->text, "maps/b.json");
    EXPECT_FALSE(preloader.HasAnyRequest());
}

TEST_F(AssetPreloaderTest, IdsAreUniqueAcrossTypesAndLookupsSayWhatIsMissing) {
    Host::LogCapture log;
    Host::TemplateRegistry::Register("Coin", [](Host::GameObject&) {});
    preloader.Request<Host::GameObject>("a", "Coin");
    // An id is shared by all types, so this request is refused although the first was for a
    // GameObject. The queue keeps its single earlier entry.
    preloader.Request<Host::Asset>("a", "maps/a.json");
    EXPECT_TRUE(log.Contains("Duplicate resource request id a with path maps/a.json"));
    EXPECT_EQ(preloader.Requests().size(), 1u);
    EXPECT_FALSE(preloader.HasRequest<Host::GameObject>("a"));  // queued, not loaded

    Host::TaskLoop::Run(preloader.ManuallyLoadNewRequestAsset()).Forget();
    Host::Engine::StepFrames(3, 0.1f);
    EXPECT_TRUE(preloader.HasRequest<Host::GameObject>("a"));
    EXPECT_TRUE(preloader.GetAsset<Host::GameObject>("a"));
    EXPECT_FALSE(preloader.HasRequest<Host::Asset>("a"));
    EXPECT_FALSE(preloader.HasRequest<Host::GameObject>(""));
    // Removes the duplicate message, because the list compared below must hold exactly the two
    // lookup errors.
    log.Clear();
    // The two misses differ. No Asset was loaded at all, so the type is reported; GameObject has
    // an entry but not b, so the id is reported.
    EXPECT_EQ(preloader.GetAsset<Host::Asset>("a"), nullptr);
    EXPECT_FALSE(preloader.GetAsset<Host::GameObject>("b"));
    EXPECT_EQ(log.texts(Host::LogLevel::Error),
              (std::vector<std::string>{"There is no preloaded asset of type Host.Asset",
                                        "There is no preloaded asset with id b"}));

    preloader.Clear();
    preloader.Request<Host::Asset>("a", "maps/a.json");  // a used id is free again after Clear
    EXPECT_EQ(preloader.Requests().size(), 1u);
}

TEST_F(AssetPreloaderTest, RequestsMadeDuringAManualLoadAreLostWithAnError) {
    source->Set("maps/a.json", "a", 0.3);
    preloader.Request<Host::Asset>("a", "maps/a.json");
    Host::Task<void> load = Host::TaskLoop::Run(preloader.ManuallyLoadNewRequestAsset());
    // Made after Run has started the load and before any frame is stepped, so it reaches the queue
    // while a is still loading.
    preloader.Request<Host::Asset>("late", "maps/b.json");
    Host::LogCapture log;
    Host::Engine::StepFrames(6, 0.1f);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_TRUE(log.Contains("Request assets list change while load asset. Some asset have not loaded will be deleted"));
    EXPECT_TRUE(preloader.HasRequest<Host::Asset>("a"));
    // The late request is neither loaded nor left in the queue, so a caller who still wants it has
    // to ask again.
    EXPECT_FALSE(preloader.HasRequest<Host::Asset>("late"));
    EXPECT_FALSE(preloader.HasAnyRequest());
    EXPECT_EQ(Host::Assets::ReferenceCount("maps/a.json"), 1);
    preloader.Clear();  // gives back what it held
    EXPECT_EQ(Host::Assets::ReferenceCount("maps/a.json"), 0);
}

TEST_F(AssetPreloaderTest, EmptyTaskListIsDoneAndFailedOrCancelledTasksCountAsFinished) {
    AsyncTaskLoader tasks;
    EXPECT_TRUE(tasks.IsDone());
    Host::CancellationTokenSource cancel;
    // Waiting a frame first makes the exception surface during a step, not while AddTask is being
    // called.
    tasks.AddTask([]() -> Host::Task<void> {
        co_await Host::NextFrame();
        throw std::runtime_error("broken");
    }());
    // The token is a parameter and not a capture: the lambda object dies at the end of this
    // statement, while parameters live on in the coroutine's own frame.
    tasks.AddTask([](Host::CancellationToken token) -> Host::Task<void> {
        (void)token;
        // Far longer than the 0.3 seconds stepped in total, so the task cannot finish by simply
        // running out.
        co_await Host::Delay(100.0);
    }(cancel.Token()));
    EXPECT_FALSE(tasks.IsDone());
    Host::Engine::Step(0.1f);
    cancel.Cancel();
    Host::Engine::StepFrames(2, 0.1f);
    EXPECT_TRUE(tasks.IsDone());
}

TEST_F(AssetPreloaderTest, TheSceneOperationWrapperReadsATenthHigher) {
    Tallowpine::SceneManagement::LoadingSceneOperation wrapped;
    // Nothing has been loaded, yet the reading is 0.1 and not 0.
    EXPECT_FLOAT_EQ(wrapped.Progress(), 0.1f);
    EXPECT_FALSE(Tallowpine::SceneManagement::LoadingSceneOperation::NullOperation().IsDone());
}

}  // namespace
