// A short name shared by two types, or a type registered twice, stops start-up with both names.

#include <gmock/gmock.h>

#include <stdexcept>

#include "host/core/TypeRegistry.h"
#include "tests/host/core/HostTestSupport.h"

namespace RegistryTesting {
namespace Shop { class Clerk : public Host::Behaviour {}; }
namespace Inn { class Clerk : public Host::Behaviour {}; }
// One class that is registered under two names, to provoke a conflict of type where the names
// themselves differ.
class Twice : public Host::Behaviour {};
}  // namespace RegistryTesting

namespace {

using namespace Host;
using ::testing::Contains;
using ::testing::HasSubstr;

// The conflicting types leave with the test: the registry is the process's for the next one.
class TypeRegistryConflictTest : public ::testing::Test {
protected:
    // GoogleTest runs TearDown even after a failed ASSERT in the test body, so the conflicting
    // entries are dropped in that case too.
    void TearDown() override { TypeRegistry::RollBackTo(mark_); }

private:
    // Set while the fixture is being constructed, before the test body can register anything. Each
    // test gets a new fixture and so a new mark.
    TypeRegistry::Mark mark_ = TypeRegistry::CurrentMark();
};

TEST_F(TypeRegistryConflictTest, ConflictsAreReportedWithBothNamesAndStopStartUp) {
    TypeRegistry::Register<RegistryTesting::Shop::Clerk, Behaviour>("RegistryTesting::Shop::Clerk");
    // A conflict does not throw here. It is added to Problems(), so registration can go on and all
    // conflicts are known when CheckAtStartUp throws.
    TypeRegistry::Register<RegistryTesting::Inn::Clerk, Behaviour>("RegistryTesting::Inn::Clerk");
    TypeRegistry::Register<RegistryTesting::Twice, Behaviour>("RegistryTesting::Twice");
    TypeRegistry::Register<RegistryTesting::Twice, Behaviour>("RegistryTesting::TwiceAgain");

    EXPECT_THAT(TypeRegistry::Problems(),
                Contains("The short type name \"Clerk\" is shared by RegistryTesting.Shop.Clerk and "
                         "RegistryTesting.Inn.Clerk"));
    EXPECT_THAT(TypeRegistry::Problems(),
                Contains("The type RegistryTesting.Twice is registered twice (again as RegistryTesting.TwiceAgain)"));
    // The full names still find each; the shared short name finds neither.
    EXPECT_NE(TypeRegistry::Find("RegistryTesting.Inn.Clerk"), nullptr);
    // An ambiguous short name gives null and not the type registered first, so a lookup cannot
    // silently pick the wrong Clerk.
    EXPECT_EQ(TypeRegistry::Find("Clerk"), nullptr);
    try {
        TypeRegistry::CheckAtStartUp();
        FAIL() << "start-up must refuse an inconsistent registry";
    } catch (const std::logic_error& e) {
        // The exception carries the text of the problem, with both full names, and not just the
        // fact that there is one.
        EXPECT_THAT(e.what(), HasSubstr("RegistryTesting.Shop.Clerk and RegistryTesting.Inn.Clerk"));
    }
}

TEST_F(TypeRegistryConflictTest, RollingBackForgetsTheTypesAndProblemsAddedSinceTheMark) {
    const TypeRegistry::Mark before = TypeRegistry::CurrentMark();
    TypeRegistry::Register<RegistryTesting::Shop::Clerk, Behaviour>("RegistryTesting::Shop::Clerk");
    TypeRegistry::Register<RegistryTesting::Inn::Clerk, Behaviour>("RegistryTesting::Inn::Clerk");
    ASSERT_EQ(TypeRegistry::Find("Clerk"), nullptr);

    // A mark is a pair of counts. Allowing one type more than before keeps Shop's Clerk,
    // registered first, and drops Inn's, while the old problem count removes the conflict between
    // them.
    TypeRegistry::RollBackTo({before.types + 1, before.problems});
    EXPECT_EQ(TypeRegistry::Find("RegistryTesting.Inn.Clerk"), nullptr);
    // Rolling back has to restore the short name too: with one Clerk left it must resolve again,
    // not stay marked as ambiguous.
    EXPECT_EQ(TypeRegistry::Find("Clerk"), TypeRegistry::Find("RegistryTesting.Shop.Clerk"));  // unique again
    EXPECT_EQ(TypeRegistry::Problems().size(), before.problems);

    TypeRegistry::RollBackTo(before);
    EXPECT_EQ(TypeRegistry::Count(), before.types);
    EXPECT_EQ(TypeRegistry::Find("Clerk"), nullptr);
    // The check passes only if the recorded problem has gone along with the types.
    EXPECT_NO_THROW(TypeRegistry::CheckAtStartUp());
}

}  // namespace
