// The check that fails a test leaving process-wide state changed: each kind of state it watches
// is named with what it was and what it became, and nothing is reported once it is put back.

#include <gmock/gmock.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "host/log/Log.h"
#include "tests/host/ProcessState.h"

namespace {

using Framework::Data::CharacterType;
using Framework::Data::Config;
using Framework::Data::Constant;
using HostTest::ProcessState;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(ProcessStateTest, AChangeIsNamedWithItsOldAndNewValueAndNothingOnceUndone) {
    struct Case {
        const char* what;
        std::function<void()> change, undo;
        std::vector<const char*> expected;  // parts of the one message
    };
    const Case cases[] = {
        {"log switch", [] { Host::Log::SetEnabled(false); }, [] { Host::Log::SetEnabled(true); },
         {"the log switch changed:", "was: on", "now: off"}},
        {"environment", [] { ::setenv("RPG_PROCESS_STATE_PROBE", "1", 1); },
         [] { ::unsetenv("RPG_PROCESS_STATE_PROBE"); }, {"the environment changed:", "now: RPG_PROCESS_STATE_PROBE=1"}},
        {"Config", [] { Config::MaxArenaAds = 7; }, [] { Config::Reset(); }, {"Config changed:", "arenaAds 7"}},
        {"Constant", [] { Constant::CurrentCharacter = CharacterType::Witch; }, [] { Constant::Reset(); },
         {"Constant changed:", "was: no arena, seeds 0/0/0, hero 0", "now: no arena, seeds 0/0/0, hero 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> before = ProcessState::Read();
        c.change();
        const std::vector<std::string> changes = ProcessState::Changes(before);
        c.undo();
        ASSERT_EQ(changes.size(), 1u);
        for (const char* part : c.expected) EXPECT_THAT(changes[0], HasSubstr(part));
        EXPECT_THAT(ProcessState::Changes(before), IsEmpty());
    }
}

}  // namespace
