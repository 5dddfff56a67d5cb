/*
 * Sends text lines through Console::Run and checks both the reply and the effect on live
 * behaviours. SetUp binds command names to member functions; a line is split into a name and
 * arguments, the arguments are converted to the function's parameter types, and the function is
 * called on the live objects of each declaring class. The target classes record what reaches them,
 * so a test can tell a refused line from one that ran. TearDown removes the commands again by
 * class.
 */
#include "host/console/Console.h"

#include <gmock/gmock.h>

#include "host/console/DeveloperSwitch.h"
#include "tests/host/core/HostTestSupport.h"

namespace {

using Host::Console;
using ::testing::HasSubstr;

class ConsoleTarget : public Host::Behaviour {
public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("ping"); }
    // Joins the four converted values into one string, so a single comparison checks them all.
    // std::to_string prints six decimals, which is why 2.5 shows up as 2.500000.
    void Mixed(int whole, float decimal, std::string text, bool flag) {
        calls.push_back(std::to_string(whole) + "|" + std::to_string(decimal) + "|" + text + "|" + (flag ? "T" : "F"));
    }
    // Takes an int so that the line passes argument conversion first; the failure then comes from
    // inside the call.
    void Fail(int) { throw std::runtime_error("no such item"); }
};

// Another class with a command of the same name: a line runs on both.
class OtherConsoleTarget : public Host::Behaviour {
public:
    int pings = 0;
    void Ping() { ++pings; }
};

class ConsoleTest : public HostTest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Console::Declare("test-ping", "Ping every target", &ConsoleTarget::Ping);
        Console::Declare("test-mixed", "", &ConsoleTarget::Mixed);
        Console::Declare("test-fail", "", &ConsoleTarget::Fail);
        // The second declaration of test-ping adds to the first instead of replacing it, as it
        // belongs to another class.
        Console::Declare("test-ping", "", &OtherConsoleTarget::Ping);
    }
    void TearDown() override {
        // Commands are removed by declaring class, so each class that declared one in SetUp needs
        // its own call here.
        Console::Remove<ConsoleTarget>();
        Console::Remove<OtherConsoleTarget>();
        HostFixture::TearDown();
    }
};

TEST_F(ConsoleTest, ALineRunsOnEveryLiveObjectOfTheDeclaringClasses) {
    auto& a = Host::GameObject::Create("A").AddComponent<ConsoleTarget>();
    auto& b = Host::GameObject::Create("B").AddComponent<ConsoleTarget>();
    auto& other = Host::GameObject::Create("C").AddComponent<OtherConsoleTarget>();
    auto& off = Host::GameObject::Create("Off").AddComponent<ConsoleTarget>();
    off.gameObject().SetActive(false);  // still live

    const Host::ConsoleReply reply = Console::Run("  test-ping ");
    EXPECT_TRUE(reply.ok);
    // Objects are counted across both classes: a, b and off, plus the one OtherConsoleTarget, make
    // 4.
    EXPECT_EQ(reply.calls, 4);
    EXPECT_EQ(off.calls.size(), 1u);
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(other.pings, 1);
    EXPECT_TRUE(Console::Run("test-ping()").ok);  // empty parentheses are no arguments
    EXPECT_EQ(other.pings, 2);
}

TEST_F(ConsoleTest, ArgumentsConvertToWholeDecimalTextAndTrueFalse) {
    auto& target = Host::GameObject::Create("A").AddComponent<ConsoleTarget>();
    EXPECT_TRUE(Console::Run("test-mixed(-7, 2.5, Sword_01, TRUE)").ok);
    // The quotes keep the comma inside one argument; without them this line would have five. A
    // leading plus and an exponent are accepted too, so 1e2 arrives as 100.
    EXPECT_TRUE(Console::Run("test-mixed(+3, 1e2, \"a, b\", false)").ok);
    EXPECT_THAT(target.calls, ::testing::ElementsAre("-7|2.500000|Sword_01|T", "3|100.000000|a, b|F"));
}

TEST_F(ConsoleTest, AnErrorIsReportedAndNothingIsCalled) {
    auto& target = Host::GameObject::Create("A").AddComponent<ConsoleTarget>();
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"no-such-command", "Unknown command \"no-such-command\""},
        {"test-ping(1)", "takes 0 argument(s), got 1"},
        {"test-mixed(1, 2, x)", "takes 4 argument(s), got 3"},
        {"test-mixed", "takes 4 argument(s), got 0"},
        {"test-mixed(1.5, 2, x, true)", "argument 1 \"1.5\" is not a whole number"},
        {"test-mixed(1, two, x, true)", "argument 2 \"two\" is not a decimal number"},
        {"test-mixed(1, 2, x, yes)", "argument 4 \"yes\" is not a true/false"},
        {"test-mixed(99999999999, 2, x, true)", "is not a whole number"},
        {"test-mixed(1, , x, true)", "argument 2 \"\" is not a decimal number"},
        {"test-mixed(1, 2, x, true", "Cannot read"},
        {"(1)", "Cannot read"},
    };
    // The number of arguments is checked as well as each conversion. An empty place between commas
    // still counts as an argument, so "1, , x, true" has four and fails on the second. 99999999999
    // is all digits but does not fit a 32-bit int.
    for (const Case& c : cases) {
        const Host::ConsoleReply reply = Console::Run(c.line);
        EXPECT_FALSE(reply.ok) << c.line;
        EXPECT_THAT(reply.message, HasSubstr(c.says)) << c.line;
        EXPECT_EQ(reply.calls, 0) << c.line;
    }
    // Some lines fail only at their last argument, after three good ones, and still no call is
    // made.
    EXPECT_TRUE(target.calls.empty());
    // Each of the eleven refused lines leaves exactly one entry on the screen.
    EXPECT_EQ(Console::Lines().size(), std::size(cases));
}

TEST_F(ConsoleTest, AFailureInsideTheCallIsReportedAndNoLiveObjectIsNotAnError) {
    const Host::ConsoleReply none = Console::Run("test-fail(1)");
    // A known command that finds no object succeeds with zero calls, unlike an unknown command.
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.calls, 0);

    Host::GameObject::Create("A").AddComponent<ConsoleTarget>();
    // The exception thrown by Fail does not leave Run: it turns into a failed reply that carries
    // the exception's text.
    const Host::ConsoleReply failed = Console::Run("test-fail(1)");
    EXPECT_FALSE(failed.ok);
    EXPECT_THAT(failed.message, HasSubstr("no such item"));
}

TEST_F(ConsoleTest, WithoutTheDeveloperSwitchNoCommandRuns) {
    auto& target = Host::GameObject::Create("A").AddComponent<ConsoleTarget>();
    Host::DeveloperSwitch::Override(false);
    // The built-in help is refused just like the declared commands.
    for (const char* line : {"test-ping", "help", "test-mixed(1, 2, x, true)"}) {
        const Host::ConsoleReply reply = Console::Run(line);
        EXPECT_FALSE(reply.ok);
        EXPECT_THAT(reply.message, HasSubstr("off in this build"));
    }
    EXPECT_TRUE(target.calls.empty());

    Host::Engine::Reset();  // a test's choice ends with the reset
    // Compared with the build's default and not with a fixed value, so the check holds whichever
    // way the build sets the switch.
    EXPECT_EQ(Host::DeveloperSwitch::IsOn(), Host::DeveloperSwitch::BuildDefault());
    EXPECT_TRUE(Console::Lines().empty());
}

TEST_F(ConsoleTest, HelpListsEveryCommandWithItsParametersAndClearEmptiesTheScreen) {
    const Host::ConsoleReply help = Console::Run("help");
    EXPECT_THAT(help.message, HasSubstr("test-ping()  Ping every target"));
    // The parameter names come from the types of Mixed: int, float, std::string and bool, in that
    // order.
    EXPECT_THAT(help.message, HasSubstr("test-mixed(whole number, decimal number, text, true/false)"));
    Console::Run("clear");
    // Not even the clear command itself leaves a line behind.
    EXPECT_TRUE(Console::Lines().empty());
}

}  // namespace
