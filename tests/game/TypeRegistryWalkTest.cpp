// Every type the layers register, walked once: no short name shared, nothing registered twice,
// and every registered base is itself registered.

#include <gtest/gtest.h>

#include "host/core/TypeRegistry.h"

namespace {

TEST(TypeRegistryWalkTest, TheWholeRegistryIsConsistent) {
    EXPECT_EQ(Host::TypeRegistry::Problems(), std::vector<std::string>{});
    EXPECT_NO_THROW(Host::TypeRegistry::CheckAtStartUp());
    EXPECT_GT(Host::TypeRegistry::Count(), 10u);
    Host::TypeRegistry::ForEach([](const Host::TypeInfo& info) {
        for (std::type_index base : info.bases) {
            EXPECT_NE(Host::TypeRegistry::Find(base), nullptr) << info.fullName << " names an unregistered base";
        }
    });
}

}  // namespace
