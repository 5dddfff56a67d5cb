/*
 * Checks the cached number texts and the slash-separated keywords. Out-of-range numbers are
 * clamped to the ends of their table instead of failing, and repeated lookups share one stored
 * text. The keyword part covers splitting a path at its last slash and a config that is fetched
 * through a replaceable loader and kept once loaded.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "framework/localization/Keyword.h"
#include "framework/localization/StringNumber.h"

namespace {

using namespace Tallowpine::Localization;

TEST(StringNumber, TablesClampIntoTheirRanges) {
    struct IntCase {
        int n;
        const char* text;
    };
    for (const IntCase c : {IntCase{-5, "0"}, IntCase{0, "0"}, IntCase{42, "42"}, IntCase{399999, "399999"},
                            IntCase{400000, "399999"}, IntCase{std::numeric_limits<int>::max(), "399999"}}) {
        EXPECT_EQ(StringNumber::IntToText(c.n), c.text) << c.n;
        EXPECT_EQ(StringNumber::ToText(c.n), c.text);
    }
    struct FloatCase {
        float f;
        const char* text;
    };
    // Fractions are cut off, not rounded, so 2.9 gives 2; not-a-number gives 0 instead of an
    // undefined float-to-int conversion.
    for (const FloatCase c : {FloatCase{2.9f, "2"}, FloatCase{-0.5f, "0"}, FloatCase{-7.f, "0"}, FloatCase{1e9f, "399999"},
                              FloatCase{std::numeric_limits<float>::quiet_NaN(), "0"}}) {
        EXPECT_EQ(StringNumber::ToIntText(c.f), c.text) << c.f;
    }
    for (const IntCase c : {IntCase{7, "07"}, IntCase{0, "00"}, IntCase{-1, "00"}, IntCase{59, "59"}, IntCase{75, "59"}}) {
        EXPECT_EQ(StringNumber::IntToTimeText(c.n), c.text) << c.n;
    }
    // Rounding works on the exact binary value, with exact halves going to the even digit: 12.25
    // gives 12.2 and 0.75 gives 0.8. 0.05f is stored slightly above 0.05, so it gives 0.1, and
    // 99.96 rounds up to 100.0.
    for (const FloatCase c : {FloatCase{12.25f, "12.2"}, FloatCase{12.35f, "12.4"} /* 12.3500004 as a double */, FloatCase{0.25f, "0.2"}, FloatCase{0.75f, "0.8"}, FloatCase{150.f, "100.0"},
                              FloatCase{100.f, "100.0"}, FloatCase{0.f, "0.0"}, FloatCase{-3.f, "0.0"},
                              FloatCase{0.3f, "0.3"}, FloatCase{33.333f, "33.3"}, FloatCase{99.96f, "100.0"},
                              FloatCase{0.05f, "0.1"}}) {
        EXPECT_EQ(StringNumber::PercentageToText(c.f), c.text) << c.f;
    }
    EXPECT_EQ(StringNumber::SecondsToMinuteText(125), "2m 5s");
    EXPECT_EQ(StringNumber::SecondsToMinuteText(59), "0m 59s");
}

TEST(StringNumber, EveryPercentageEntryIsItsTenth) {
    for (int i = 0; i <= 1000; ++i) {
        const std::string want = std::to_string(i / 10) + "." + std::to_string(i % 10);
        // Many tenths are not exact as floats: for i = 7 the value is slightly below 0.7, and the
        // text must still be 0.7, not 0.6.
        ASSERT_EQ(StringNumber::PercentageToText(static_cast<float>(i) / 10.f), want) << i;
    }
}

TEST(StringNumber, EveryIntEntryIsItsDecimalText) {
    // The table is filled a block at a time; walk it across every block edge, first touches included.
    char buf[16];
    for (int i = 0; i < StringNumber::kIntCount; ++i) {
        const auto res = std::to_chars(buf, buf + sizeof buf, i);
        ASSERT_EQ(StringNumber::IntToText(i), std::string_view(buf, static_cast<std::size_t>(res.ptr - buf))) << i;
    }
    StringNumber::Warm();
    EXPECT_EQ(StringNumber::IntToText(123456), "123456");
}

TEST(StringNumber, LookupsReturnTheSameCachedText) {
    const auto a = StringNumber::IntToText(1234);
    const auto b = StringNumber::IntToText(1234);
    EXPECT_EQ(a.data(), b.data());
}

TEST(Keyword, NameAndCategory) {
    const Keyword k = "Attributes/Damage";
    EXPECT_EQ(k.category(), "Attributes");
    EXPECT_EQ(std::string(k), "Damage");
    const Keyword flat("Damage");
    EXPECT_EQ(flat.category(), "");
    EXPECT_EQ(std::string(flat), "Damage");
    EXPECT_EQ(std::string(Keyword("A/B/")), "");
    EXPECT_EQ(Keyword("A/B/C").category(), "A/B");
    const LocalizationKey key("UI/OK");
    EXPECT_EQ(std::string(key), "OK");
    EXPECT_EQ(key.fullPath(), "UI/OK");
}

TEST(Keyword, ConfigIsLoadedOnceFromItsPath) {
    int loads = 0;
    std::string asked;
    KeywordConfigCache::SetLoader([&](std::string_view path) -> std::shared_ptr<const KeywordsConfig> {
        ++loads;
        asked = path;
        return loads == 1 ? nullptr : std::make_shared<KeywordsConfig>();
    });
    // Drops a config cached by earlier code, which would otherwise keep the loader from being
    // called.
    Keywords::Cache().Reset();
    EXPECT_EQ(Keywords::Config(), nullptr);  // a failed load caches nothing
    EXPECT_NE(Keywords::Config(), nullptr);
    EXPECT_NE(Keywords::Config(), nullptr);
    // Three requests, two loads: the null result was retried and the second result was kept.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(asked, "Config/KeywordsConfig");
    Keywords::Cache().Reset();
    // The loader refers to this test's local variables, so it must be replaced before they go out
    // of scope.
    KeywordConfigCache::ResetLoader();
}

}  // namespace
