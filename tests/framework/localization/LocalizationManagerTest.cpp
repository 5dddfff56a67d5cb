/*
 * Drives a LocalizationManager built over a small three-language sheet and checks its answers for
 * present, missing and unsupported texts. The manager holds the current language, which decides
 * each lookup that names none; setting it also calls the registered listeners. The last tests
 * cover sheets that must stop construction and the helpers that build keys, country codes and
 * language names.
 */
#include "framework/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include "framework/localization/LocalizationKeyHelper.h"
#include "host/log/Log.h"

namespace {

using namespace Tallowpine::Localization;

std::shared_ptr<const LocalizationData> Row(std::string id, std::string en, std::string vi, std::string th = "x") {
    LocalizationData row;
    row.Id = std::move(id);
    row.English = std::move(en);
    row.Vietnamese = std::move(vi);
    row.Thai = std::move(th);
    return std::make_shared<const LocalizationData>(std::move(row));
}

LocalizationSheet Sheet() {
    return {{"English", "Vietnamese", "Thai"},
            {{Row("OK", "OK", "Đồng ý"), Row("Gold", "Gold: {0}", "Vàng: {0}", "")}, {Row("OnlyEnglish", "Hi", "")}}};
}

struct LanguageListener : ILocalizable {
    std::vector<SystemLanguage> heard;
    void OnLocalizing(SystemLanguage language) override { heard.push_back(language); }
};
struct Throwing : ILocalizable {
    void OnLocalizing(SystemLanguage) override { throw std::runtime_error("label gone"); }
};

class LocalizationManagerTest : public ::testing::Test {
protected:
    LocalizationManager manager{Sheet()};
    Host::LogCapture log;
};

TEST_F(LocalizationManagerTest, AnswersInEnglishUntilALanguageIsSet) {
    EXPECT_EQ(manager.CurrentLanguage(), SystemLanguage::English);
    EXPECT_EQ(manager.GetLocalizedString("OK"), "OK");
    manager.SetLanguage(SystemLanguage::Vietnamese);
    EXPECT_EQ(manager.GetLocalizedString("OK"), "Đồng ý");
}

TEST_F(LocalizationManagerTest, MissingKeyNamesKeyAndLanguageWithoutEnglishFallback) {
    manager.SetLanguage(SystemLanguage::Vietnamese);
    EXPECT_EQ(manager.GetLocalizedString("Nope"), "Missing Nope Vietnamese");
    // This key is in the sheet but has no Vietnamese text, so its message differs from that of an
    // absent key. The formatted lookups below tell the same two cases apart in their own wording.
    EXPECT_EQ(manager.GetLocalizedString("OnlyEnglish"), "Missing Text OnlyEnglish Vietnamese");
    manager.SetLanguage(SystemLanguage::Thai);
    EXPECT_EQ(manager.GetLocalizedFormat("Gold", 5), "Gold Missing Thai");
    EXPECT_EQ(manager.GetLocalizedFormat("Nope", 5), "Id Missing Nope Thai");
}

TEST_F(LocalizationManagerTest, UnsupportedLanguageLogsAndAnswersInEnglish) {
    manager.SetLanguage(SystemLanguage::French);
    EXPECT_FALSE(manager.SupportLanguage(SystemLanguage::French));
    EXPECT_EQ(manager.GetLocalizedString("OK"), "OK");
    EXPECT_TRUE(log.Contains("Localization sheet does not contain language French"));
    // Lookups that name no language fall back to English here, but naming an unsupported one gives
    // a message, worded differently when parameters are passed.
    EXPECT_EQ(manager.GetLocalizedString("OK", SystemLanguage::Korean), "No Support Korean");
    EXPECT_EQ(manager.GetLocalizedString("OK", SystemLanguage::Korean, {}), "Not Support Korean");
}

TEST_F(LocalizationManagerTest, ParametersFillThePatternAndBadPatternsNeverThrow) {
    EXPECT_EQ(manager.GetLocalizedFormat("Gold", 5), "Gold: 5");
    // The pattern wants {0} and gets no parameter; only the absence of an exception is checked,
    // not the resulting text.
    EXPECT_NO_THROW(manager.GetLocalizedString("Gold", {}));
}

TEST_F(LocalizationManagerTest, ListenersHearAtOnceAndOncePerChange) {
    auto a = std::make_shared<LanguageListener>();
    auto b = std::make_shared<LanguageListener>();
    auto bad = std::make_shared<Throwing>();
    manager.Register(a);
    // Registered between the other two, so b hears the change only if the exception from this one
    // does not stop the round.
    manager.Register(bad);
    manager.Register(b);
    manager.SetLanguage(SystemLanguage::Thai);
    // English comes from registering, Thai from the change.
    EXPECT_EQ(a->heard, (std::vector{SystemLanguage::English, SystemLanguage::Thai}));
    EXPECT_EQ(b->heard, (std::vector{SystemLanguage::English, SystemLanguage::Thai}));

    manager.Unregister(a);
    manager.ApplyCurrentLanguage();
    EXPECT_EQ(a->heard.size(), 2u);
    // Reapplying the language calls b a third time although nothing changed, while a stays at two
    // once unregistered.
    EXPECT_EQ(b->heard.size(), 3u);

    b.reset();  // a destroyed listener is simply dropped
    // The throwing listener is still registered, so its exception must not escape this call
    // either.
    EXPECT_NO_THROW(manager.SetLanguage(SystemLanguage::English));
}

TEST(LocalizationSheetErrors, BadColumnOrRepeatedIdStopsStartUp) {
    EXPECT_THROW(LocalizationManager({{"Klingon"}, {}}), LocalizationError);
    // Ids must be unique across blocks of rows, not only within one.
    EXPECT_THROW(LocalizationManager({{"English"}, {{Row("A", "a", "")}, {Row("A", "b", "")}}}), LocalizationError);
    EXPECT_THROW(LocalizationManager({{"English"}, {{Row("A", "a", ""), Row("", "b", "")}}}), LocalizationError);
}

enum class Rarity { Normal, Magic, Rare, Legendary, Ancient };
TALLOWPINE_ENUM(Rarity, Normal, Magic, Rare, Legendary, Ancient)

TEST(LocalizationKeyHelperTest, KeysAndCountryCodes) {
    using H = LocalizationKeyHelper;
    // A rarity past Legendary takes the Normal key instead of a key built from its own name.
    EXPECT_EQ(H::ItemRarityNameKey(Rarity::Ancient), "IR_Normal");
    EXPECT_EQ(H::ItemRarityNameKey(Rarity::Legendary), "IR_Legendary");
    EXPECT_EQ(H::DifficultyNameKey(0), "Dif_Normal");
    EXPECT_EQ(H::CurrencyNameKey(Rarity::Magic), "Currency_Magic_Name");
    EXPECT_EQ(H::MapNameKey(2), "WorldMap_MapName_2");
    EXPECT_EQ(H::ToCountryCode(SystemLanguage::ChineseTraditional), "zh-CN");
    EXPECT_EQ(H::ToCountryCode(SystemLanguage::Unknown), "zz-US");
    // Values outside the enum are accepted: the country code falls back to the one for Unknown,
    // and the text form is the number itself.
    EXPECT_EQ(H::ToCountryCode(static_cast<SystemLanguage>(99)), "zz-US");
    EXPECT_EQ(LanguageUtils::ConvertToText(SystemLanguage::Afrikaans), "Afrikaans");
    EXPECT_EQ(LanguageUtils::ConvertToText(static_cast<SystemLanguage>(99)), "99");
}

}  // namespace
