// The fixed step: whole steps of scaled time, the remainder carried, a cap on a long frame.

#include <gmock/gmock.h>

#include "host/time/Time.h"
#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;
using ::testing::ElementsAre;

// Shares the common set-up, so a remainder, cap or step length left by one case is reset with the
// engine before the next.
class FixedStepTest : public HostTest::HostFixture {};

// Borrows its log: the test must set the pointer before the first engine step, because Start
// writes through it unchecked.
class Stepper : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<float> fixedDeltas;

protected:
    void Start() override { log->push_back("Start"); }
    void FixedUpdate() override {
        log->push_back("FixedUpdate");
        // Inside a fixed step deltaTime reads the step length, not the frame's. The value is kept
        // here because it can no longer be read once the frame's own is restored.
        fixedDeltas.push_back(Time::deltaTime());
        EXPECT_TRUE(Time::inFixedTimeStep());
    }
    void Update() override { log->push_back("Update"); }
};

TEST_F(FixedStepTest, AFrameRunsTheWholeStepsItOwesAndCarriesTheRemainder) {
    std::vector<std::string> log;
    Stepper& s = GameObject::Create("S").AddComponent<Stepper>();
    s.log = &log;
    // Hooks of both phases run once per step rather than once per frame, so two steps give the
    // FixedUpdate, FixedStep, AfterFixedStep triple twice.
    Engine::AddFrameHook(FramePhase::FixedStep, "physics", [&log] { log.push_back("FixedStep"); });
    Engine::AddFrameHook(FramePhase::AfterFixedStep, "contacts", [&log] { log.push_back("AfterFixedStep"); });

    Engine::Step(0.05f);  // 0.02 + 0.02, 0.01 carried
    EXPECT_THAT(log, ElementsAre("Start", "FixedUpdate", "FixedStep", "AfterFixedStep", "FixedUpdate", "FixedStep",
                                 "AfterFixedStep", "Update"));
    EXPECT_NEAR(Time::fixedAccumulator(), 0.01, 1e-6);
    EXPECT_FLOAT_EQ(s.fixedDeltas.at(0), 0.02f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);  // the frame's own values are back after the steps
    EXPECT_FALSE(Time::inFixedTimeStep());

    log.clear();
    Engine::Step(0.05f);  // 0.01 + 0.05: three steps
    EXPECT_EQ(std::count(log.begin(), log.end(), "FixedUpdate"), 3);
    // Two steps from the first frame and three from the second: 5 * 0.02 = 0.1.
    EXPECT_NEAR(Time::fixedTime(), 0.1, 1e-6);
}

TEST_F(FixedStepTest, FramesOfASixtiethAddUpToWholeStepsAndTimeScaleZeroStopsThem) {
    int steps = 0;
    Engine::AddFrameHook(FramePhase::FixedStep, "count", [&steps] { ++steps; });
    // Sixty sixtieths make one second, and 1 / 0.02 = 50. Rounding in the sum must not cost the
    // last step.
    Engine::StepFrames(60, 1.f / 60.f);
    EXPECT_EQ(steps, 50);

    steps = 0;
    // Steps are owed in scaled time, so at scale zero ten frames add nothing to the remainder.
    Time::setTimeScale(0.f);
    Engine::StepFrames(10, 1.f / 60.f);
    EXPECT_EQ(steps, 0);
}

TEST_F(FixedStepTest, ALongFrameRunsAtMostTheCapAndDropsTheRest) {
    int steps = 0;
    Engine::AddFrameHook(FramePhase::FixedStep, "count", [&steps] { ++steps; });
    Time::SetMaximumFixedSteps(5);
    Engine::Step(1.0f);  // owes 50 steps
    EXPECT_EQ(steps, 5);
    // The 45 steps beyond the cap are dropped, not carried. Otherwise later frames would keep
    // running at the cap to catch up.
    EXPECT_LT(Time::fixedAccumulator(), Time::fixedDeltaTime());

    steps = 0;
    Time::SetFixedDeltaTime(0.1f);
    // 0.25 holds two steps of 0.1, and the small remainder from before cannot make up a third.
    Engine::Step(0.25f);
    EXPECT_EQ(steps, 2);
    Time::SetFixedDeltaTime(-1.f);  // refused
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.1f);
}

// After a restart the steps per frame follow the same pattern whatever fraction was owed before.
TEST_F(FixedStepTest, ARestartTakesTheStepsAsFromAFreshStartWhateverWasOwed) {
    std::vector<int> perFrame;
    int steps = 0;
    Engine::AddFrameHook(FramePhase::FixedStep, "count", [&steps] { ++steps; });
    const auto pattern = [&](int framesBefore) {
        Engine::StepFrames(framesBefore, 1.f / 30.f);
        Time::RestartFixedSteps();
        std::vector<int> taken;
        for (int frame = 0; frame < 6; ++frame) {
            steps = 0;
            Engine::Step(1.f / 30.f);
            taken.push_back(steps);
        }
        return taken;
    };
    const std::vector<int> fresh = pattern(0);
    // With steps of 0.02, a frame of 0.0333 takes one and leaves 0.0133, the next has 0.0467 and
    // takes two, the third has 0.04 and takes two. Nothing is left, so the pattern repeats.
    EXPECT_THAT(fresh, ElementsAre(1, 2, 2, 1, 2, 2));
    // One frame beforehand would leave 0.0133 owed, and without the restart the counts would begin
    // 2, 2, 1.
    for (int before : {1, 2, 4}) EXPECT_EQ(pattern(before), fresh) << before << " frames before";
}

}  // namespace
