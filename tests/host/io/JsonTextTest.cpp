#include "host/io/JsonText.h"

#include <gtest/gtest.h>

#include "tests/host/io/DeepJson.h"

namespace {

using namespace Host;

TEST(JsonTextTest, DepthCountsBracketsOutsideStringsOnly) {
    struct Case {
        const char* text;
        std::size_t depth;
    };
    const Case cases[] = {
        {"1", 0},
        {"{}", 1},
        {R"({"a": [1, {"b": []}]})", 4},
        {R"({"a": "[[[[{{{{"})", 1},
        {R"({"a": "\"[[[", "b": [ ]})", 2},  // an escaped quote does not end the string
        {R"(["\\", [[]]])", 3},               // an escaped backslash does
        {"]]]]{", 1},                         // broken text never counts below zero
    };
    for (const auto& c : cases) EXPECT_EQ(JsonText::Depth(c.text), c.depth) << c.text;
}

TEST(JsonTextTest, ParseRefusesDeeperThanTheLimitNamingTheSource) {
    const std::string atLimit = std::string(256, '[') + std::string(256, ']');
    EXPECT_NO_THROW(JsonText::Parse(atLimit, "x"));
    const std::string over = "[" + atLimit + "]";
    try {
        (void)JsonText::Parse(over, "the save");
        FAIL() << "parsed";
    } catch (const JsonText::TooDeep& e) {
        EXPECT_STREQ(e.what(), "the save is nested deeper than 256 levels");
    }
    EXPECT_THROW((void)JsonText::Parse<nlohmann::json>(HostTest::DeepJson(), "deep"), JsonText::TooDeep);
    EXPECT_THROW((void)JsonText::TryParse(HostTest::DeepJson(), "deep"), JsonText::TooDeep);
    // Bad syntax stays nlohmann's error (or a discarded value), as callers expect.
    EXPECT_THROW((void)JsonText::Parse("{", "x"), nlohmann::json::parse_error);
    EXPECT_TRUE(JsonText::TryParse("{", "x").is_discarded());
}

}  // namespace
