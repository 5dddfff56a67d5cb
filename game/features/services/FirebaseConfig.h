#pragma once
// The remote-configuration switches (the Christmas event, the tutorial's hero, the free sword
// skills, the no-ads package, the ad experiments) and their readers. Each reader asks the service
// for the value in force now (fetched, else the built-in default, else empty text) and answers
// its fallback when the text does not serve; only XmasEventEnabled lets a bad value reach its
// caller. The defaults live in the asset "settings/FirebaseRemoteConfig", rewritten at every start.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "framework/util/EnumNames.h"
#include "game/data/tables/GameEnums.h"
#include "host/core/Component.h"
#include "host/core/TypeLookup.h"

namespace Framework {

// Key to value, both text, in the order the keys were first set.
class TestFirebaseConfigs {
public:
    using Entry = std::pair<std::string, std::string>;

    // Replaces the value of a key that is there, else adds the key at the end.
    void Set(std::string_view key, std::string value);
    const std::string* Find(std::string_view key) const;
    void Clear() { entries_.clear(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    bool operator==(const TestFirebaseConfigs&) const = default;

private:
    std::vector<Entry> entries_;
};

// One named set of values of a developer test case.
struct FirebaseConfigDict {
    std::string Name;
    TestFirebaseConfigs Configs;
};

// A developer test case: variants of a few values, one of them chosen.
struct FirebaseTestCase {
    std::string CaseName;
    std::string _variant;
    std::vector<FirebaseConfigDict> variants;

    const std::string& CurrentVariant() const { return _variant; }
    // The variant names in list order, for a drop-down list.
    std::vector<std::string> Get() const;
    // Chooses the next variant by name order, wrapping; the first when the current one is gone.
    // Throws std::logic_error for a case without variants.
    void MoveNextVariant();
};

class SOFirebaseRemoteConfig {
public:
    TestFirebaseConfigs currentConfigs;
    std::vector<FirebaseTestCase> testCase;

    // The built-in defaults, written in code at every start so what the asset holds never
    // reaches a player.
    void InitDefaultValue();
    // Developer tool: copies each case's chosen variant over currentConfigs, case by case. A case
    // whose chosen variant is not among its variants throws std::logic_error; the cases before
    // it stay copied.
    void ForceLoadIntoScene();
};

// The defaults asset's component.
class FirebaseRemoteConfigAsset : public Host::Behaviour {
public:
    static constexpr const char* kAssetKey = "settings/FirebaseRemoteConfig";

    SOFirebaseRemoteConfig config;

    static void DeclareFields(Host::TypeBuilder<FirebaseRemoteConfigAsset>& builder);
};

// The ad experiments' variants; a remote number outside them is kept as it is.
enum class TestAdsCase : std::int32_t { Base = 0, ver1 = 1, ver2 = 2, ver3 = 3 };
TALLOWPINE_ENUM(TestAdsCase, Base, ver1, ver2, ver3)
enum class TestAds25_10 : std::int32_t { Base = 0, ver1 = 1, ver2 = 2, ver3 = 3 };
TALLOWPINE_ENUM(TestAds25_10, Base, ver1, ver2, ver3)
enum class TestAds25_10_1 : std::int32_t { Base = 0, ver1 = 1, ver2 = 2, ver3 = 3 };
TALLOWPINE_ENUM(TestAds25_10_1, Base, ver1, ver2, ver3)

class FirebaseConfig {
public:
    static constexpr std::string_view kXmasEnabled = "Xmas_Enabled";
    static constexpr std::string_view kXmasEndDate = "Xmas_EndDate";
    static constexpr std::string_view kTutorialCharacter = "tutorial_character";
    static constexpr std::string_view kTutorialCostumeId = "tutorial_costume_id";
    static constexpr std::string_view kAutoLearnBasicSwordSkill = "auto_learn_basic_sword_skill";
    static constexpr std::string_view kSkipInterstitialAdsPackage = "skip_interstitial_ads_package";
    static constexpr std::string_view kExperimentAds = "experiment_ads";
    static constexpr std::string_view kTestAdsCase20210601 = "TestAdsCase20210601";
    static constexpr std::string_view kFullButtonMain3006 = "android_full_button_main_3006";
    static constexpr std::string_view kFullStage21_10 = "android_full_stage_21_10";
    static constexpr std::string_view kFullStart21_10 = "android_full_start_21_10";
    static constexpr std::string_view kTestAds20210513 = "TestAds20210513";

    // The defaults asset, read on first use and again only after it is gone. Without the asset
    // (logged) an empty one of the engine's life stands in, so start-up still writes the defaults.
    static SOFirebaseRemoteConfig& config();

    // Throws std::invalid_argument for a word outside the boolean lists, and whatever the service
    // throws: the caller decides what a broken switch means.
    static bool XmasEventEnabled();
    // For the switch's everyday readers (kills, stage wins, the main page): a switch that does not
    // read is logged and reads off, so a mistyped value never breaks a broadcast.
    static bool XmasEventEnabledOrOff();
    // The current UTC time when the text is no date.
    static Tallowpine::Util::DateTime XmasEndDate();
    // (None, costume) when the hero text is no hero's name or number; (Warrior, "Set6") when the
    // service fails.
    static std::pair<Data::CharacterType, std::string> GetTutorialCharacter();
    static bool TestAutoLearnBasicSwordSkill();   // false on any fault
    static std::int32_t SkipInterstitialAdsPackage();  // 1 on any fault
    static TestAdsCase GetTestAdsEvilCase();
    static TestAdsCase GetTestLesserEvilCase();
    static TestAds25_10 GetAds25_10();
    static TestAds25_10_1 GetAds25_10_1();
    static TestAdsCase GetAdsImpressionAdventureCase();

    // The boolean word lists, letters in any case; nothing for another word.
    static std::optional<bool> ParseBoolean(std::string_view text);
};

}  // namespace Framework
