// The service model: installed once, reset in order, hooks that outlive Engine::Reset.

#include <gmock/gmock.h>

#include <stdexcept>

#include "host/core/Service.h"
#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The probes' lambdas capture nothing, so they reach the log through this function. The static
// vector outlives each test, so TearDown has to empty it or the next test would see old entries.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The orders sit among the host's own. A service stays for the process, so the probes leave with
// the test that installed them.
void InstallProbes() {
    // The later service is installed first. The expected "early", "late" can then only come from
    // the order numbers, 50 before 51, and not from the sequence of installation.
    Services::Install({.name = "probe-late", .order = ServiceOrder::Services + 51, .reset = [] {
                           Calls().push_back("late");
                       }});
    Services::Install({.name = "probe-early",
                       .order = ServiceOrder::Services + 50,
                       .reset = [] { Calls().push_back("early"); },
                       .hooks = {{FramePhase::BeforeUpdate, [](const FrameTime& t) {
                                      // The frame count is part of the entry, so a second "hook:1"
                                      // after Engine::Reset shows both that the hook survived and
                                      // that frames are counted from the start again.
                                      Calls().push_back("hook:" + std::to_string(t.frameCount));
                                  }}}});
}

class ServiceTest : public HostTest::HostFixture {
protected:
    void TearDown() override {
        // Uninstall returns false for a name that is not installed, so this also serves tests that
        // never called InstallProbes or have already removed a probe.
        Services::Uninstall("probe-early");
        Services::Uninstall("probe-late");
        Calls().clear();
        HostTest::HostFixture::TearDown();
    }
};

TEST_F(ServiceTest, ResetWalksServicesInTheirOrderAndHooksSurviveIt) {
    InstallProbes();
    Calls().clear();
    Engine::Step(kFrame);
    EXPECT_THAT(Calls(), ElementsAre("hook:1"));

    Calls().clear();
    int adHoc = 0;
    Engine::AddFrameHook(FramePhase::BeforeUpdate, "ad-hoc", [&adHoc] { ++adHoc; });
    Engine::Reset();
    EXPECT_THAT(Calls(), ElementsAre("early", "late"));

    Calls().clear();
    Engine::Step(kFrame);
    EXPECT_THAT(Calls(), ElementsAre("hook:1"));  // the service's hook stays, time starts again
    EXPECT_EQ(adHoc, 0);                          // an ad-hoc hook does not

    // Uninstalled, its hooks and reset go with it.
    EXPECT_TRUE(Services::Uninstall("probe-early"));
    EXPECT_FALSE(Services::Uninstall("probe-early"));
    Calls().clear();
    Engine::Step(kFrame);
    Engine::Reset();
    // Only "probe-early" had a hook, so the step records nothing and the one entry left comes from
    // the other probe's reset.
    EXPECT_THAT(Calls(), ElementsAre("late"));
}

TEST_F(ServiceTest, TheHostsOwnServicesResetInTheDocumentedOrder) {
    const std::vector<std::string> names = Services::Names();
    // A name that is not found yields names.size(), which could still satisfy an EXPECT_LT as the
    // right-hand side. The expectation inside is what makes the absence fail.
    auto at = [&](const std::string& name) {
        auto it = std::find(names.begin(), names.end(), name);
        EXPECT_NE(it, names.end()) << name;
        return it - names.begin();
    };
    // Only relative positions are compared, so other services may stand between these without
    // breaking the test.
    EXPECT_LT(at("deferred-work"), at("objects"));
    EXPECT_LT(at("objects"), at("templates"));
    EXPECT_LT(at("templates"), at("reset-listeners"));
    EXPECT_LT(at("reset-listeners"), at("http"));
    EXPECT_LT(at("http"), at("clock"));
    EXPECT_LT(at("clock"), at("time"));
}

TEST_F(ServiceTest, InstallingANameTwiceIsRefusedWithTheName) {
    InstallProbes();
    try {
        Services::Install({.name = "probe-early"});
        FAIL() << "a second install must throw";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"probe-early\""));
    }
}

TEST(ServiceSlotTest, DefaultOnFirstUseReplacementForTestsFreshDefaultAfterReset) {
    struct IThing {
        virtual ~IThing() = default;
        virtual int id() const = 0;
    };
    struct Thing : IThing {
        explicit Thing(int i) : i(i) {}
        int id() const override { return i; }
        int i;
    };
    int made = 0;
    // The ids count factory calls. The first Get makes 1 and the second reuses it, Set puts in 42
    // without calling the factory, and after Reset the next Get makes 2. A 3 there would mean an
    // extra call on the way.
    ServiceSlot<IThing> slot([&made] { return std::make_shared<Thing>(++made); });
    EXPECT_EQ(slot.Get().id(), 1);
    EXPECT_EQ(slot.Get().id(), 1);
    slot.Set(std::make_unique<Thing>(42));
    EXPECT_EQ(slot.Get().id(), 42);
    slot.Reset();
    EXPECT_EQ(slot.Get().id(), 2);
}

}  // namespace
