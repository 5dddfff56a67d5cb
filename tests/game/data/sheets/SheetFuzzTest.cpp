// Bounded random-input test: mutated sheet documents and cell texts from a fixed seed. The reader
// may refuse them only with its own data errors; nothing may crash, hang or throw anything else.

#include <gtest/gtest.h>

#include <random>

#include "host/log/Log.h"
#include "tests/game/data/sheets/SheetFuzzRow.h"

namespace {

using namespace Framework::Data;
using SheetFuzz::FuzzRow;
using SheetFuzz::kSeedDocument;

// Inserted whole, these upset a cell's structure more often than random bytes would; 99999999999
// is also beyond a 32-bit int, whose largest value is 2147483647.
const std::vector<std::string> kTokens = {"(", ")", ";", ",", "=", "#", "@", "^", "\n", "\r\n", " ", "\"", "{", "}",
                                          "[", "]", ":", "null", "Currency", "Item", "99999999999", "-", ".", "e"};

// Applies one to eight random edits. The generator is taken by reference, so each call moves it on
// and the next gets other edits; a copy would repeat the same choices.
std::string Mutate(std::string text, std::mt19937& rng) {
    const int edits = 1 + static_cast<int>(rng() % 8);
    // An edit may erase the last character; stopping on empty text keeps the modulo by its size
    // from dividing by zero.
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = rng() % text.size();
        switch (rng() % 4) {
            case 0: text[at] = static_cast<char>(rng() % 256); break;
            case 1: text.erase(at, 1 + rng() % 4); break;
            case 2: text.insert(at, kTokens[rng() % kTokens.size()]); break;
            default: text.insert(at, text.substr(rng() % text.size(), rng() % 16)); break;
        }
    }
    return text;
}

// Both failure-value forms; true when the single form read the text.
bool C_Parse(const std::string& text) {
    const auto one = RSDConverterStagehostAOT::TryParseLootParams(text);
    const auto many = RSDConverterStagehostAOT::TryParseLootParamsList(text);
    // A refusal has to come back as an error with a message. No try stands here, so a throw from
    // either form fails the calling test.
    EXPECT_TRUE(one.ok() || !one.error().empty());
    EXPECT_TRUE(many.ok() || !many.error().empty());
    return one.ok();
}

class SheetFuzzTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Log::SetEnabled(false); }  // thousands of expected data-error logs
    void TearDown() override { Host::Log::Reset(); }
};

TEST_F(SheetFuzzTest, MutatedDocumentsAreReadOrRefusedCleanly) {
    auto registry = std::make_shared<RowTypeRegistry>();
    registry->Register<FuzzRow>();
    const auto serializer = std::make_shared<RSDSerializerDefaultLit>(registry);
    std::mt19937 rng(20240611);
    int read = 0, refused = 0;
    for (int i = 0; i < 4000; ++i) {
        RSDAsset asset("Fuzz", {{"Rows", "Framework.FuzzRow"}}, Mutate(kSeedDocument, rng));
        // A document ends in one of three ways: Init true, Init false, which is not counted, or
        // SheetDataError. An error from GetSheet or Calculate lands here too, after read has gone
        // up; other exception types leave the test and fail it.
        try {
            if (asset.Init(serializer)) {
                ++read;
                for (const auto& row : asset.GetSheet<FuzzRow>())
                    if (!row->Curve.Empty()) (void)row->Curve.Calculate(1.f, 1);
            }
        } catch (const SheetDataError&) {
            ++refused;
        }
    }
    // Without both counts the loop could pass while exercising one path alone, for example if each
    // document were refused at once.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(SheetFuzzTest, RandomLootTextsNeverEscapeAsExceptions) {
    std::mt19937 rng(77);
    const std::vector<std::string> seeds = {"Currency;Gold;100", "(Currency;Gold;1),(Stamina;5),", "50;Item;Sword",
                                            "Item;Sword;(x);;", "MultipleLoots;(Currency;Gem;1)"};
    int ok = 0;
    for (int i = 0; i < 6000; ++i) {
        std::string text;
        if (i % 3 == 0) {
            // Every third text is 0 to 23 arbitrary bytes, which may include zero bytes; the
            // others are edited seeds and stay closer to the cell grammar.
            for (int n = static_cast<int>(rng() % 24); n > 0; --n) text.push_back(static_cast<char>(rng() % 256));
        } else {
            text = Mutate(seeds[rng() % seeds.size()], rng);
        }
        ok += C_Parse(text) ? 1 : 0;
    }
    // C_Parse is content with a refusal, so a parser that refused everything would pass without
    // this check.
    EXPECT_GT(ok, 0);
}

}  // namespace
