/*
 * Checks how settings served as text become typed answers, and what each reader gives when the
 * text is empty, wrong or cannot be fetched at all. Most tests put text into the remote config
 * service with Serve and then call a static reader. The others work on the config object, whose
 * default entries can be overlaid by the chosen variants of its test cases. Log captures count the
 * errors, which separates a setting that is merely absent from one that is faulty. The service and
 * the shared config are global, so the fixture resets the engine around each test.
 */
#include "game/features/services/FirebaseConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"
#include "host/templates/TemplateRegistry.h"
#include "framework/util/CultureDateText.h"

namespace {

namespace P = Host::Platform;
using Framework::FirebaseConfig;
using Framework::TestAds25_10_1;
using Framework::TestAdsCase;
using Framework::Data::CharacterType;
using Values = std::map<std::string, std::string, std::less<>>;

// A service that cannot answer at all (not started on this device).
class BrokenRemoteConfig : public P::OfflineRemoteConfig {
public:
    // Throwing is not the same as returning nullopt: it stands for a service that failed, not for
    // one that has no value under the key.
    std::optional<std::string> GetValue(std::string_view) const override { throw std::runtime_error("not started"); }
};

class FirebaseConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
    // Readers look the text up on each call, so a test can serve one text after another and see
    // the new answer at once.
    static void Serve(Values values) { P::Get<P::IRemoteConfig>().SetDefaults(std::move(values)); }
};

TEST_F(FirebaseConfigTest, TheBuiltInDefaultsAreWrittenInCodeOverWhatTheAssetHolds) {
    // The folder must be set before the first config() call, because the asset is loaded then and
    // the same object is returned afterwards.
    Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "templates");
    auto& config = FirebaseConfig::config();
    EXPECT_EQ(&config, &FirebaseConfig::config());  // read once, kept
    ASSERT_GE(config.testCase.size(), 1u);          // the developer cases come with the asset
    // One known key is changed and one foreign key is added. InitDefaultValue must put the first
    // back and remove the second, so it rebuilds the list and does not merge into it.
    config.currentConfigs.Set("Xmas_Enabled", "True");
    config.currentConfigs.Set("leftover", "x");
    config.InitDefaultValue();
    using Entry = Framework::TestFirebaseConfigs::Entry;
    // The entries are compared as a vector, so their order is checked along with their values.
    EXPECT_EQ(config.currentConfigs.Entries(),
              (std::vector<Entry>{{"Xmas_Enabled", "False"}, {"tutorial_character", "Warrior"}, {"tutorial_costume_id", "Set6"},
                                  {"auto_learn_basic_sword_skill", "False"}, {"Xmas_EndDate", "2021-01-05"},
                                  {"experiment_ads", "true"}, {"skip_interstitial_ads_package", "1"}}));
}

TEST_F(FirebaseConfigTest, WithoutTheAssetAStandInTakesTheDefaultsAndTheLossIsLogged) {
    Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "no-such-folder");
    // The capture has to be open before config() is first called, since that call does the loading
    // and logs the loss.
    Host::LogCapture log;
    FirebaseConfig::config().InitDefaultValue();
    EXPECT_TRUE(log.ContainsSubstring("settings/FirebaseRemoteConfig"));
    EXPECT_EQ(FirebaseConfig::config().currentConfigs.Entries().size(), 7u);
}

TEST_F(FirebaseConfigTest, EmptyTextGivesEachReadersEmptyAnswer) {
    Host::LogCapture log;
    EXPECT_FALSE(FirebaseConfig::XmasEventEnabled());
    const auto before = Tallowpine::Util::DateTimeExtension::UtcNow();
    // With no readable end date the reader answers the current time, so the result can only be
    // checked against a time taken just before.
    EXPECT_GE(FirebaseConfig::XmasEndDate(), before);
    EXPECT_EQ(FirebaseConfig::GetTutorialCharacter(), std::make_pair(CharacterType::None, std::string()));
    EXPECT_FALSE(FirebaseConfig::TestAutoLearnBasicSwordSkill());
    EXPECT_EQ(FirebaseConfig::SkipInterstitialAdsPackage(), 1);
    EXPECT_EQ(FirebaseConfig::GetTestAdsEvilCase(), TestAdsCase::Base);
    EXPECT_EQ(FirebaseConfig::GetTestLesserEvilCase(), TestAdsCase::Base);
    EXPECT_EQ(FirebaseConfig::GetAds25_10(), Framework::TestAds25_10::Base);
    EXPECT_EQ(FirebaseConfig::GetAds25_10_1(), TestAds25_10_1::Base);
    EXPECT_EQ(FirebaseConfig::GetAdsImpressionAdventureCase(), TestAdsCase::Base);
    // The date and the package number are faults of their own; the experiments are just absent.
    EXPECT_EQ(log.texts(Host::LogLevel::Error).size(), 2u);
}

TEST_F(FirebaseConfigTest, TheChristmasSwitchReadsTheBooleanWordsAndRaisesOnAnyOther) {
    struct Case {
        const char* text;
        bool on;
    };
    // The words match in any case, and empty text counts as off without raising.
    for (const Case c : {Case{"YES", true}, Case{"1", true}, Case{"t", true}, Case{"On", true}, Case{"y", true},
                         Case{"TRUE", true}, Case{"off", false}, Case{"N", false}, Case{"False", false}, Case{"0", false},
                         Case{"f", false}, Case{"", false}}) {
        SCOPED_TRACE(c.text);
        Serve({{"Xmas_Enabled", c.text}});
        EXPECT_EQ(FirebaseConfig::XmasEventEnabled(), c.on);
    }
    // "2" is refused although "1" and "0" are read, and " true" is refused because the text is not
    // trimmed.
    for (const char* foreign : {"maybe", "ja", "2", " true"}) {
        SCOPED_TRACE(foreign);
        Serve({{"Xmas_Enabled", foreign}});
        EXPECT_THROW(FirebaseConfig::XmasEventEnabled(), std::invalid_argument);
    }
    // The service's own failure reaches the caller too; the other readers fall back.
    P::Set<P::IRemoteConfig>(std::make_shared<BrokenRemoteConfig>());
    Host::LogCapture log;
    EXPECT_THROW(FirebaseConfig::XmasEventEnabled(), std::runtime_error);
    // A failed service gives the built-in pair Warrior and Set6, whereas empty text gives None
    // with no costume. The two situations must stay apart in the reader.
    EXPECT_EQ(FirebaseConfig::GetTutorialCharacter(), std::make_pair(CharacterType::Warrior, std::string("Set6")));
    EXPECT_FALSE(FirebaseConfig::TestAutoLearnBasicSwordSkill());
    EXPECT_EQ(FirebaseConfig::SkipInterstitialAdsPackage(), 1);
    EXPECT_EQ(FirebaseConfig::GetTestAdsEvilCase(), TestAdsCase::Base);
    EXPECT_EQ(FirebaseConfig::GetAds25_10_1(), TestAds25_10_1::Base);
    // Matches the five readers above that fell back. The Christmas switch passes its failure to
    // the caller instead.
    EXPECT_EQ(log.texts(Host::LogLevel::Error).size(), 5u);
}

TEST_F(FirebaseConfigTest, TheEndDateIsReadInTheInvariantCultureAndNoDateEndsTheEventNow) {
    Serve({{"Xmas_EndDate", "2021-01-05"}});
    // A date without a time means midnight, so "2021-01-05" must give the same ticks as the stored
    // form with 00:00:00.
    EXPECT_EQ(Tallowpine::Util::DateTimeExtension::ToTicks(FirebaseConfig::XmasEndDate()),
              Tallowpine::Util::DateTimeExtension::ToTicks(*Tallowpine::Util::CultureDateText::ParseStored("2021-01-05 00:00:00")));
    // The invariant culture puts the month first, so 01/05/2021 is 5 January and not 1 May,
    // whatever the device's language.
    Serve({{"Xmas_EndDate", "01/05/2021 12:30:00"}});
    EXPECT_EQ(FirebaseConfig::XmasEndDate(), *Tallowpine::Util::CultureDateText::ParseStored("2021-01-05 12:30:00"));
    Serve({{"Xmas_EndDate", "next winter"}});
    Host::LogCapture log;
    // The fallback time is taken inside the call, so it is bracketed: not earlier than this
    // reading and not later than one taken afterwards.
    const auto before = Tallowpine::Util::DateTimeExtension::UtcNow();
    const auto end = FirebaseConfig::XmasEndDate();
    EXPECT_GE(end, before);
    EXPECT_LE(end, Tallowpine::Util::DateTimeExtension::UtcNow());
    EXPECT_EQ(log.texts(Host::LogLevel::Error).size(), 1u);
}

TEST_F(FirebaseConfigTest, TheTutorialHeroIsAnExactNameOrANumberAndTheCostumeCountsEitherWay) {
    struct Case {
        const char* hero;
        CharacterType expected;
    };
    // Names must match in exact case, so "witch" and "WARRIOR" give None, while "2" is read as the
    // number of Witch. The costume Set2 comes back in every row, even where the hero is None.
    for (const Case c : {Case{"witch", CharacterType::None}, Case{"Witch", CharacterType::Witch}, Case{"2", CharacterType::Witch},
                         Case{"Fighter", CharacterType::Fighter}, Case{"WARRIOR", CharacterType::None}}) {
        SCOPED_TRACE(c.hero);
        Serve({{"tutorial_character", c.hero}, {"tutorial_costume_id", "Set2"}});
        EXPECT_EQ(FirebaseConfig::GetTutorialCharacter(), std::make_pair(c.expected, std::string("Set2")));
    }
}

TEST_F(FirebaseConfigTest, TheSwordSkillSwitchAndTheNoAdsPackageFallBackOnBadText) {
    Host::LogCapture log;
    // "no" and "sometimes" both answer false, but only the second is an error: the first is a
    // valid word for off.
    for (const auto& [text, on] : std::vector<std::pair<std::string, bool>>{{"True", true}, {"no", false}, {"sometimes", false}}) {
        Serve({{"auto_learn_basic_sword_skill", text}});
        EXPECT_EQ(FirebaseConfig::TestAutoLearnBasicSwordSkill(), on) << text;
    }
    // The whole text must be a number. "2x" falls back to package 1 and is not read as 2.
    for (const auto& [text, package] : std::vector<std::pair<std::string, int>>{{"2", 2}, {"1", 1}, {"", 1}, {"two", 1}, {"2x", 1}}) {
        Serve({{"skip_interstitial_ads_package", text}});
        EXPECT_EQ(FirebaseConfig::SkipInterstitialAdsPackage(), package) << text;
    }
    // The capture spans both loops, so one error comes from the sword switch and three from the
    // package number.
    EXPECT_EQ(log.texts(Host::LogLevel::Error).size(), 4u);  // "sometimes", "", "two", "2x"
}

TEST_F(FirebaseConfigTest, ExperimentsReadNamesInAnyCaseOrAnyNumber) {
    struct Case {
        const char* first;
        const char* second;
        TestAdsCase evil;
    };
    // The first text decides whether the second counts. "VER2" with "ver3" gives ver3, but an
    // empty or unknown first text gives Base even though the second says ver3. An unusable second
    // text leaves the first answer standing, as with "ver1" and "nonsense".
    for (const Case c : {Case{"VER2", "ver3", TestAdsCase::ver3}, Case{"VER2", "", TestAdsCase::ver2},
                         Case{"", "ver3", TestAdsCase::Base}, Case{"ver1", "nonsense", TestAdsCase::ver1},
                         Case{"nonsense", "ver3", TestAdsCase::Base}}) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        Serve({{"TestAdsCase20210601", c.first}, {"android_full_button_main_3006", c.second}});
        EXPECT_EQ(FirebaseConfig::GetTestAdsEvilCase(), c.evil);
    }
    // Still reads the texts of the loop's last row, "nonsense" and "ver3". This reader does not
    // depend on the first key, so it answers ver3 where the reader above gave Base.
    EXPECT_EQ(FirebaseConfig::GetTestLesserEvilCase(), TestAdsCase::ver3);
    Serve({{"android_full_start_21_10", "7"}, {"android_full_stage_21_10", "Ver1"}, {"TestAds20210513", "-2"}});
    // A number is taken as it is, with no range check, so the enum can hold a value such as -2 and
    // is compared as an int. Code that switches on these enums needs a default branch.
    EXPECT_EQ(static_cast<int>(FirebaseConfig::GetAds25_10_1()), 7);
    EXPECT_EQ(FirebaseConfig::GetAds25_10(), Framework::TestAds25_10::ver1);
    EXPECT_EQ(static_cast<int>(FirebaseConfig::GetAdsImpressionAdventureCase()), -2);
}

TEST_F(FirebaseConfigTest, TheTestCaseToolsMoveByNameAndCopyTheChosenVariants) {
    using Framework::FirebaseConfigDict;
    using Framework::FirebaseTestCase;
    // Stored as b, a, c with c chosen. Get keeps that stored order, but moving goes by name: from
    // c it wraps round to a, then goes on to b.
    FirebaseTestCase letters{"Letters", "c", {FirebaseConfigDict{"b", {}}, FirebaseConfigDict{"a", {}}, FirebaseConfigDict{"c", {}}}};
    EXPECT_EQ(letters.Get(), (std::vector<std::string>{"b", "a", "c"}));
    letters.MoveNextVariant();
    EXPECT_EQ(letters.CurrentVariant(), "a");
    letters.MoveNextVariant();
    EXPECT_EQ(letters.CurrentVariant(), "b");
    // A chosen name that is not among the variants is no error for moving; the move lands on a,
    // the first by name.
    letters._variant = "gone";
    letters.MoveNextVariant();
    EXPECT_EQ(letters.CurrentVariant(), "a");
    // With no variants there is nothing to move to, so the call throws and does not leave a
    // meaningless name.
    FirebaseTestCase empty{"Empty", "", {}};
    EXPECT_THROW(empty.MoveNextVariant(), std::logic_error);

    Framework::SOFirebaseRemoteConfig config;
    config.InitDefaultValue();
    Framework::TestFirebaseConfigs xmasOn, witch, later;
    xmasOn.Set("Xmas_Enabled", "True");
    xmasOn.Set("new_key", "1");
    witch.Set("tutorial_character", "Witch");
    later.Set("new_key", "2");
    // Each case holds its name, the chosen variant and the list of variants. Only the chosen one
    // is copied, so the first case takes On although Off is listed before it.
    config.testCase = {FirebaseTestCase{"Xmas", "On", {{"Off", {}}, {"On", xmasOn}}},
                       FirebaseTestCase{"Hero", "Witch", {{"Witch", witch}}}, FirebaseTestCase{"Later", "x", {{"x", later}}}};
    config.ForceLoadIntoScene();
    EXPECT_EQ(*config.currentConfigs.Find("Xmas_Enabled"), "True");
    EXPECT_EQ(*config.currentConfigs.Find("tutorial_character"), "Witch");
    EXPECT_EQ(*config.currentConfigs.Find("new_key"), "2");  // the later case wins
    // Seven defaults plus new_key make eight. Setting a key that exists replaces its value in
    // place, and only a new key is appended, which is why new_key comes last.
    EXPECT_EQ(config.currentConfigs.Entries().size(), 8u);
    EXPECT_EQ(config.currentConfigs.Entries().back().first, "new_key");

    // Starts again from the defaults. Otherwise the Witch copied above would still be there and
    // the Warrior check below could not tell whether the failing case had written anything.
    config.InitDefaultValue();
    // The Hero case has no variant called Fighter, so the copy throws when it gets there. Nothing
    // is rolled back: a caller that catches this holds a partly updated config until
    // InitDefaultValue is called again.
    config.testCase[1]._variant = "Fighter";
    EXPECT_THROW(config.ForceLoadIntoScene(), std::logic_error);
    EXPECT_EQ(*config.currentConfigs.Find("Xmas_Enabled"), "True");  // the case before it was copied
    EXPECT_EQ(*config.currentConfigs.Find("tutorial_character"), "Warrior");
}

}  // namespace
