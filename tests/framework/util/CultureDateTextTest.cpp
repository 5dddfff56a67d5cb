// Dates in a culture's general pattern, and the stored forms the account's save time may take.

#include <gtest/gtest.h>

#include "framework/util/CultureDateText.h"
#include "host/core/Engine.h"

namespace {

using namespace Tallowpine::Util;
using namespace std::chrono;

// Going through sys_days turns the calendar date into days since 1970-01-01 UTC before the time of
// day is added; the cast then brings the sum to Ticks, which DateTime is built from.
DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    const auto t = sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
    return DateTime{duration_cast<Ticks>(t.time_since_epoch())};
}

TEST(CultureDateTextTest, FormatsAndReadsBackEachCulturesGeneralPattern) {
    const DateTime afternoon = At(2026, 3, 7, 15, 4, 9);
    // Half past midnight shows how a pattern writes hour zero: 12 with AM in en-US, 00 in de-DE, a
    // single 0 in ja-JP.
    const DateTime midnight = At(2026, 12, 25, 0, 30, 0);
    struct Case {
        const char* culture;
        const char* afternoon;
        const char* midnight;
    };
    const Case cases[] = {
        {"", "03/07/2026 15:04:09", "12/25/2026 00:30:00"},
        {"en-US", "3/7/2026 3:04:09 PM", "12/25/2026 12:30:00 AM"},
        {"de-DE", "07.03.2026 15:04:09", "25.12.2026 00:30:00"},
        {"ja-JP", "2026/03/07 15:04:09", "2026/12/25 0:30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        // The result of Find is dereferenced unchecked, so a named case must be a culture that
        // Find knows.
        const DateCulture& culture = *c.culture ? *DateCulture::Find(c.culture) : DateCulture::Invariant();
        EXPECT_EQ(CultureDateText::Format(afternoon, culture), c.afternoon);
        EXPECT_EQ(CultureDateText::Format(midnight, culture), c.midnight);
        // Equality to the tick works because the sample times are whole seconds; the patterns
        // write no fraction.
        EXPECT_EQ(CultureDateText::Parse(c.afternoon, culture), afternoon);
        EXPECT_EQ(CultureDateText::Parse(c.midnight, culture), midnight);
    }
}

TEST(CultureDateTextTest, AStoredTimeReadsInTheInvariantTheDeviceOrTheIsoForm) {
    Host::Engine::Reset();
    const DateTime t = At(2026, 3, 7, 15, 4, 9);
    EXPECT_EQ(DeviceCulture::Current().GeneralPattern, DateCulture::Invariant().GeneralPattern);
    EXPECT_FALSE(CultureDateText::ParseStored("07.03.2026 15:04:09"));  // not the device's culture yet
    ASSERT_TRUE(DeviceCulture::Set("de-DE"));
    // A refused name leaves the earlier culture in place, as the German text on the next line
    // still parses.
    EXPECT_FALSE(DeviceCulture::Set("xx-XX"));
    EXPECT_EQ(CultureDateText::ParseStored("07.03.2026 15:04:09"), t);
    // The invariant form, month first, stays readable under de-DE: this is 7 March, not 3 July.
    EXPECT_EQ(CultureDateText::ParseStored("03/07/2026 15:04:09"), t);
    EXPECT_EQ(CultureDateText::ParseStored("2026-03-07 15:04:09"), t);
    EXPECT_EQ(CultureDateText::ParseStored("2026-03-07T15:04:09Z"), t);
    // The offset is taken off to reach UTC: 17:04:09 at +02:00 is 15:04:09.
    EXPECT_EQ(CultureDateText::ParseStored("2026-03-07 17:04:09+02:00"), t);
    EXPECT_EQ(CultureDateText::ParseStored("2026-03-07T15:04:09.5Z"), t + milliseconds(500));
    for (const char* bad : {"", "yesterday", "02/30/2026 10:00:00", "13/01/2026 10:00:00", "2026-03-07", "2026-03-07 15:04:09+",
                            "03/07/2026 25:04:09", "03/07/2026 15:04:09 extra"})
        EXPECT_FALSE(CultureDateText::ParseStored(bad)) << bad;
    Host::Engine::Reset();
    // Compares addresses: after a reset the device culture is the invariant object itself, not an
    // equal copy.
    EXPECT_EQ(&DeviceCulture::Current(), &DateCulture::Invariant());
}

}  // namespace
