// The in-app update and the review prompt against the offline store: what the managers ask of the
// store, what they tell the game and what they log.

#include <gmock/gmock.h>

#include <optional>

#include "framework/events/Messenger.h"
#include "game/data/rows/StageRows.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/services/InAppUpdateManager.h"
#include "game/features/services/RateManager.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/StoreServices.h"

namespace {

namespace P = Host::Platform;
using Tallowpine::EventSystem::Messenger;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StoreClientsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests provoke errors on purpose, so the console is kept quiet. LogCapture still
        // receives the info and error lines that they check.
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
    }
    void TearDown() override {
        // A listener added by a test may point at an object on that test's stack, as the rateGame
        // counter does, and is not removed there. Clearing the messenger here keeps a later
        // broadcast from reaching it.
        Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(1.0 / 60);
    }
    // Looks the service up on each call. Keep it that way: a reference held across Engine::Reset,
    // which one test calls in its loop, could refer to the store from before the reset.
    static P::OfflineInAppUpdate& Store() { return *P::As<P::OfflineInAppUpdate>(); }
    static P::OfflineStoreReview& Review() { return *P::As<P::OfflineStoreReview>(); }
    // Both update kinds are allowed, so the availability alone decides whether an update may
    // start.
    static P::AppUpdateInfo Offer(P::UpdateAvailability availability) {
        return {.availability = availability, .availableVersionCode = 42, .immediateAllowed = true, .flexibleAllowed = true};
    }
};

TEST_F(StoreClientsTest, NoUpdateAvailableTellsFalseAndStartsNothing) {
    Store().answer = Offer(P::UpdateAvailability::UpdateNotAvailable);
    Framework::InAppUpdateManager manager;
    // Optionals separate \"told false\" from \"not told at all\", which a plain bool starting at
    // false could not.
    std::optional<bool> told, announced;
    const auto subscription = Framework::InAppUpdateManager::OnUpdateAvailable().Subscribe([&](bool a) { announced = a; });
    // The offline store answers within the call, so the results can be checked without stepping a
    // frame.
    manager.CheckUpdate([&](bool available) {
        told = available;
        if (available) manager.StartImmediateUpdate(false);
    });
    EXPECT_EQ(told, false);
    EXPECT_EQ(announced, false);
    EXPECT_FALSE(manager.HasUpdate());
    // The manager itself refuses to start when the check found no update; callers need not ask
    // HasUpdate first.
    manager.StartImmediateUpdate(false);
    manager.StartFlexibleUpdate({}, false);
    Frames(3);
    EXPECT_EQ(Store().immediateUpdatesStarted(), 0);
    EXPECT_EQ(Store().flexibleUpdatesStarted(), 0);
}

TEST_F(StoreClientsTest, AFailedCheckLogsItsErrorAndTellsNobody) {
    Framework::InAppUpdateManager manager;
    Host::LogCapture log;
    bool told = false;
    const auto subscription = Framework::InAppUpdateManager::OnUpdateAvailable().Subscribe([&](bool) { told = true; });
    manager.CheckUpdate([&](bool) { told = true; });
    EXPECT_FALSE(told);
    // The platform has no update service: said at info, not as an error.
    EXPECT_TRUE(log.Contains("InAppUpdateManager::: Check Update error ErrorApiNotAvailable"));
    EXPECT_THAT(log.texts(Host::LogLevel::Error), IsEmpty());
    manager.StartImmediateUpdate(true);  // never checked successfully: nothing
    Frames(2);
    // No request object exists at all, so the manager did not even ask the store to start.
    EXPECT_EQ(Store().lastRequest(), nullptr);
}

TEST_F(StoreClientsTest, AnImmediateUpdateThatComesBackWasNotInstalled) {
    // An update that was already under way counts as available as well, so both states must lead
    // to a started flow.
    for (P::UpdateAvailability availability : {P::UpdateAvailability::UpdateAvailable, P::UpdateAvailability::DeveloperTriggeredUpdateInProgress}) {
        // Each round needs a fresh store: the count of started updates is expected to be exactly 1
        // in both.
        Host::Engine::Reset();
        Store().answer = Offer(availability);
        Framework::InAppUpdateManager manager;
        Host::LogCapture log;
        int failed = 0;
        const auto subscription = Framework::InAppUpdateManager::OnUpdateFailed().Subscribe([&] { ++failed; });
        manager.CheckUpdate([&](bool available) {
            // Starts the update from inside the check's own callback, so the update info must be
            // stored before the callback runs.
            if (available) manager.StartImmediateUpdate(true);
        });
        EXPECT_TRUE(manager.HasUpdate());
        EXPECT_THAT(log.texts(Host::LogLevel::Info),
                    ::testing::Contains(::testing::StartsWith("InAppUpdateManager::: Update Info availability: ")));
        ASSERT_EQ(Store().immediateUpdatesStarted(), 1);
        EXPECT_TRUE(Store().lastAllowAssetPackDeletion());

        Frames(3);  // the flow runs: the game waits
        EXPECT_EQ(failed, 0);
        Store().lastRequest()->error = P::StoreErrorCode::ErrorUserCanceled;
        // Error and done flag are both set before the next frame, since the manager reads the
        // error once it sees the request done.
        Store().lastRequest()->isDone = true;
        Frames(1);
        EXPECT_EQ(failed, 1);
        EXPECT_THAT(log.texts(Host::LogLevel::Error), ElementsAre("InAppUpdateManager::: Immediate Update error ErrorUserCanceled"));
    }
}

TEST_F(StoreClientsTest, AFlexibleUpdateReportsItsProgressThenAsksTheStoreToInstall) {
    Store().answer = Offer(P::UpdateAvailability::UpdateAvailable);
    Framework::InAppUpdateManager manager;
    // An empty callback is accepted; the result is kept in the manager for the start that follows.
    manager.CheckUpdate({});
    std::vector<float> progress;
    Host::LogCapture log;
    manager.StartFlexibleUpdate([&](float p) { progress.push_back(p); }, false);
    ASSERT_EQ(Store().flexibleUpdatesStarted(), 1);
    Store().lastRequest()->downloadProgress = 0.5f;
    Frames(1);
    Store().lastRequest()->downloadProgress = 1.f;
    Store().lastRequest()->isDone = true;
    Frames(2);
    // The first 0 is reported inside the start call, before the test sets any progress, and 0.5 on
    // the next frame. The final 1.0 arrives together with isDone, which ends the reporting, so the
    // listener does not see it; a progress bar must not wait for 1.0.
    EXPECT_EQ(progress, (std::vector<float>{0.f, 0.5f}));
    EXPECT_EQ(Store().completions(), 1);
    EXPECT_THAT(log.texts(Host::LogLevel::Error), ElementsAre("InAppUpdateManager::: Flexible Update error NoError"));
}

class RateManagerTest : public StoreClientsTest {
protected:
    void SetUp() override {
        StoreClientsTest::SetUp();
        // With every tutorial finished, the stage and the state of the review token are what is
        // left to decide the answer.
        tutorial.FinishTut();
    }
    // Stage ids count from zero, so id 7 is the eighth stage and id 11 the twelfth.
    static Framework::AdventureLevelData Stage(int id) {
        Framework::AdventureLevelData row;
        row.StageId = id;
        return row;
    }
    Framework::Save::TutorialSave tutorial;
};

TEST_F(RateManagerTest, OnlyTheEighthAndTwelfthStagesAskForAReviewOnceEveryTutorialIsDone) {
    Review().storeReachable = true;
    Framework::RateManager manager(tutorial);
    // The token is fetched ahead of time, because showing a review without one launches nothing.
    manager.RequestReviewObject();
    EXPECT_TRUE(manager.HasReviewToken());
    std::vector<bool> asks;
    for (int id : {0, 6, 7, 8, 10, 11, 12}) asks.push_back(manager.CanShowReview(Stage(id)));
    EXPECT_EQ(asks, (std::vector<bool>{false, false, true, false, false, true, false}));

    tutorial.CompleteEquipRune = false;  // the last tutorial not finished yet
    EXPECT_FALSE(manager.CanShowReview(Stage(7)));
    // The token is still held here, so the missing launch comes from the tutorial condition, which
    // TryShowReview checks for itself.
    manager.TryShowReview(Stage(7));
    EXPECT_EQ(Review().launches(), 0);
}

TEST_F(RateManagerTest, AShownReviewUsesItsTokenAndBroadcastsRateGame) {
    Review().storeReachable = true;
    Framework::RateManager manager(tutorial);
    int rated = 0;
    struct Counter {
        // A pointer to the test's own variable, so the count can be read after the broadcast. The
        // counter object must stay alive while it is registered.
        int* n;
        void On() { ++*n; }
    } counter{&rated};
    Messenger::AddListener("rateGame", Host::Callback(counter, &Counter::On), false);
    manager.RequestReviewObject();
    manager.TryShowReview(Stage(11));
    EXPECT_EQ(Review().launches(), 1);
    EXPECT_EQ(rated, 1);
    // Showing the review spends the token, so each launch needs a new request.
    EXPECT_FALSE(manager.HasReviewToken());
    manager.TryShowReview(Stage(11));  // no fresh token: nothing to launch
    EXPECT_EQ(Review().launches(), 1);
    manager.RequestReviewObject();  // the next adventure entry
    manager.TryShowReview(Stage(7));
    EXPECT_EQ(Review().launches(), 2);
}

TEST_F(RateManagerTest, AStoreErrorTurnsReviewsOffForTheRun) {
    Framework::RateManager manager(tutorial);
    Host::LogCapture log;
    manager.RequestReviewObject();  // offline: the store has no flow
    EXPECT_TRUE(manager.ReviewFailed());
    EXPECT_TRUE(log.Contains("RateManager::: Request review error ErrorApiNotAvailable"));
    EXPECT_THAT(log.texts(Host::LogLevel::Error), IsEmpty());
    Review().storeReachable = true;
    // The store is reachable again, yet the failure is remembered and a new request does not lift
    // it.
    manager.RequestReviewObject();
    EXPECT_FALSE(manager.CanShowReview(Stage(11)));

    // A second manager reaches the other way to fail: the store is reachable for the request, but
    // the launch returns an error.
    Framework::RateManager launching(tutorial);
    Review().launchError = P::StoreErrorCode::ErrorInternal;
    launching.RequestReviewObject();
    launching.ShowReview();
    EXPECT_TRUE(launching.ReviewFailed());
    EXPECT_FALSE(launching.CanShowReview(Stage(7)));
}

}  // namespace
