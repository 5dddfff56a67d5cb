/*
 * Turns remote-configuration text into typed switches, dates, numbers and experiment variants. A
 * reader fetches the text for its key through Read, parses it and picks a fallback when that
 * fails; exceptions are caught and logged, except in XmasEventEnabled. No answer is cached here,
 * so a later call can give a different one. The built-in defaults take a separate path: config()
 * finds the object that holds them, InitDefaultValue fills it, and the field accessors turn its
 * ordered pairs into JSON and back.
 */
#include "game/features/services/FirebaseConfig.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>

#include "framework/util/CultureDateText.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework {

namespace FirebaseConfigFile {

using Tallowpine::Util::DateTime;

// Stands in for a missing asset; emptied with every engine reset.
SOFirebaseRemoteConfig& Standby() {
    // Built on the first call, so it does not depend on the order in which static objects are
    // initialised.
    static SOFirebaseRemoteConfig standby;
    return standby;
}
// The initialiser runs for its side effect, the registration. The listener assigns an empty value
// to the same object, so references that config() handed out stay valid across a reset, though
// their contents are gone.
const bool kStandbyReset = [] {
    Host::Engine::AddResetListener("remote-config-standby", [] { Standby() = {}; });
    return true;
}();

// The value in force: fetched, else the default, else empty text. The service may throw.
std::string Read(std::string_view key) {
    return Host::Platform::Get<Host::Platform::IRemoteConfig>().GetValue(key).value_or(std::string());
}

void LogFault(std::string_view reader, const std::exception& error) {
    Host::Log::Error("FirebaseConfig::: " + std::string(reader) + ": " + error.what());
}

// Folds only the ASCII letters A to Z, so the result does not depend on the locale; other bytes
// must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// A member name in any case or any decimal number; nothing for other text.
template <class E>
std::optional<E> ParseExperiment(std::string_view text) {
    std::int32_t number = 0;
    std::string_view digits = text;
    // std::from_chars does not accept a leading plus sign, so one is dropped first: "+2" reads as
    // 2.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The number counts only when it uses up the whole text. "2" gives ver2 and "7" gives the
    // value 7 although no member has it; "2x" or a number too large for 32 bits goes on to the
    // name lookup.
    if (!digits.empty() && error == std::errc{} && end == digits.data() + digits.size()) return static_cast<E>(number);
    return Tallowpine::Util::EnumParse<E>(text, /*ignoreCase=*/true);
}

// Text that is neither a name nor a number gives Base without a log entry; only an exception, such
// as one from the service, is logged under the reader's name.
template <class E>
E ReadExperiment(std::string_view reader, std::string_view key) {
    try {
        return ParseExperiment<E>(Read(key)).value_or(E::Base);
    } catch (const std::exception& error) {
        LogFault(reader, error);
        return E::Base;
    }
}

// Tries the text as it stands first. If that fails, "2021-01-05" is tried again as "2021-01-05
// 00:00:00", while text with a colon already carries a time and gets no second try.
std::optional<DateTime> ParseDate(std::string_view text) {
    using Tallowpine::Util::CultureDateText;
    if (auto date = CultureDateText::ParseStored(text)) return date;
    // A date alone means its midnight.
    if (text.empty() || text.find(':') != std::string_view::npos) return std::nullopt;
    return CultureDateText::ParseStored(std::string(text) + " 00:00:00");
}

}  // namespace FirebaseConfigFile

// ---- the defaults asset

void TestFirebaseConfigs::Set(std::string_view key, std::string value) {
    for (Entry& entry : entries_)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    entries_.emplace_back(std::string(key), std::move(value));
}

// The pointer leads into the entry list, so use it before the next Set or Clear: adding a key may
// move the entries. Null means the key is not there, which differs from a key with empty text.
const std::string* TestFirebaseConfigs::Find(std::string_view key) const {
    for (const Entry& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

std::vector<std::string> FirebaseTestCase::Get() const {
    std::vector<std::string> names;
    names.reserve(variants.size());
    for (const FirebaseConfigDict& variant : variants) names.push_back(variant.Name);
    return names;
}

// With variants listed as B, A, C the order of choice is A, B, C: from A it goes to B, from C back
// to A, and from an unknown name to A.
void FirebaseTestCase::MoveNextVariant() {
    if (variants.empty()) throw std::logic_error("The test case \"" + CaseName + "\" has no variants");
    std::vector<std::string> names = Get();
    // Sorts the copy that Get returned, so the order of the variants themselves, which is also
    // written to the asset, does not change.
    std::stable_sort(names.begin(), names.end());
    const auto current = std::find(names.begin(), names.end(), _variant);
    if (current == names.end() || current + 1 == names.end())
        _variant = names.front();
    else
        _variant = *(current + 1);
}

// Clearing first drops keys left over from the asset or from ForceLoadIntoScene, so a developer's
// choice must be loaded after this call to last. The keys behind the TestAdsCase and TestAds25
// readers get no entry here. The end date has no time part, which ParseDate reads as midnight.
void SOFirebaseRemoteConfig::InitDefaultValue() {
    currentConfigs.Clear();
    currentConfigs.Set(FirebaseConfig::kXmasEnabled, "False");
    currentConfigs.Set(FirebaseConfig::kTutorialCharacter, "Warrior");
    currentConfigs.Set(FirebaseConfig::kTutorialCostumeId, "Set6");
    currentConfigs.Set(FirebaseConfig::kAutoLearnBasicSwordSkill, "False");
    currentConfigs.Set(FirebaseConfig::kXmasEndDate, "2021-01-05");
    currentConfigs.Set(FirebaseConfig::kExperimentAds, "true");
    currentConfigs.Set(FirebaseConfig::kSkipInterstitialAdsPackage, "1");
}

// Cases apply in list order, so when two chosen variants set the same key the later case wins.
// Keys that no chosen variant names keep their present value.
void SOFirebaseRemoteConfig::ForceLoadIntoScene() {
    for (const FirebaseTestCase& test : testCase) {
        const auto chosen = std::find_if(test.variants.begin(), test.variants.end(),
                                         [&](const FirebaseConfigDict& v) { return v.Name == test.CurrentVariant(); });
        // A case with no variants, or with none chosen yet, ends here as well unless a variant has
        // that same name.
        if (chosen == test.variants.end())
            throw std::logic_error("The test case \"" + test.CaseName + "\" has no variant \"" + test.CurrentVariant() + "\"");
        for (const auto& [key, value] : chosen->Configs.Entries()) currentConfigs.Set(key, value);
    }
}

namespace FirebaseConfigFile {

// Anything but an array gives an empty list, and elements other than two strings are skipped. A
// repeated key keeps its first place and takes its last value: [["a","1"],["b","2"],["a","3"]]
// gives a=3, b=2.
TestFirebaseConfigs PairsFromJson(const nlohmann::json& j) {
    TestFirebaseConfigs pairs;
    if (!j.is_array()) return pairs;
    for (const auto& pair : j)
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
            pairs.Set(pair[0].get<std::string>(), pair[1].get<std::string>());
    return pairs;
}

nlohmann::json PairsJson(const TestFirebaseConfigs& pairs) {
    // Starting from an array makes an empty list come out as [] and not as null.
    nlohmann::json j = nlohmann::json::array();
    for (const auto& [key, value] : pairs.Entries()) j.push_back({key, value});
    return j;
}

}  // namespace FirebaseConfigFile

void FirebaseRemoteConfigAsset::DeclareFields(Host::TypeBuilder<FirebaseRemoteConfigAsset>& builder) {
    using namespace FirebaseConfigFile;
    // Pairs are kept as [key, value] lists so the asset keeps their order.
    builder.Field(
        "currentConfigs", [](FirebaseRemoteConfigAsset& a, const nlohmann::json& j) { a.config.currentConfigs = PairsFromJson(j); },
        [](const FirebaseRemoteConfigAsset& a) { return PairsJson(a.config.currentConfigs); });
    builder.Field(
        "testCase",
        [](FirebaseRemoteConfigAsset& a, const nlohmann::json& j) {
            // Emptied before the type check, so loading replaces the old cases and a value that is
            // not an array leaves none.
            a.config.testCase.clear();
            if (!j.is_array()) return;
            for (const auto& c : j) {
                FirebaseTestCase test;
                // An absent key reads as empty text or an empty list. The value() call works on
                // objects only and throws for an element of another type.
                test.CaseName = c.value("CaseName", std::string());
                test._variant = c.value("_variant", std::string());
                for (const auto& v : c.value("variants", nlohmann::json::array()))
                    test.variants.push_back({v.value("Name", std::string()), PairsFromJson(v.value("Configs", nlohmann::json::array()))});
                a.config.testCase.push_back(std::move(test));
            }
        },
        [](const FirebaseRemoteConfigAsset& a) {
            nlohmann::json cases = nlohmann::json::array();
            for (const FirebaseTestCase& test : a.config.testCase) {
                nlohmann::json variants = nlohmann::json::array();
                // nlohmann::json makes an object from a braced list whose elements are all pairs
                // led by a string, as here; the two plain strings in PairsJson become an array
                // instead.
                for (const FirebaseConfigDict& v : test.variants) variants.push_back({{"Name", v.Name}, {"Configs", PairsJson(v.Configs)}});
                cases.push_back({{"CaseName", test.CaseName}, {"_variant", test._variant}, {"variants", variants}});
            }
            return cases;
        });
}

// ---- the readers

SOFirebaseRemoteConfig& FirebaseConfig::config() {
    if (const Host::Handle<Host::GameObject> asset = Host::TemplateRegistry::Get(FirebaseRemoteConfigAsset::kAssetKey))
        if (auto* component = asset->GetComponent<FirebaseRemoteConfigAsset>()) return component->config;
    // Reached when the asset is not found and also when it is found without its component. Each
    // such call logs again.
    Host::Log::Error(std::string("FirebaseConfig::: the asset \"") + FirebaseRemoteConfigAsset::kAssetKey +
                     "\" is missing; the built-in defaults stand alone");
    return FirebaseConfigFile::Standby();
}

std::optional<bool> FirebaseConfig::ParseBoolean(std::string_view text) {
    using FirebaseConfigFile::EqualsIgnoringCase;
    // Empty text counts as off, not as a bad value, so a switch that is set nowhere makes no
    // reader throw. " on" with its space matches no word and gives nothing.
    if (text.empty()) return false;
    for (const std::string_view word : {"1", "true", "t", "yes", "y", "on"})
        if (EqualsIgnoringCase(text, word)) return true;
    for (const std::string_view word : {"0", "false", "f", "no", "n", "off"})
        if (EqualsIgnoringCase(text, word)) return false;
    return std::nullopt;
}

bool FirebaseConfig::XmasEventEnabled() {
    const std::string text = FirebaseConfigFile::Read(kXmasEnabled);
    if (const auto value = ParseBoolean(text)) return *value;
    throw std::invalid_argument("\"" + std::string(kXmasEnabled) + "\" holds \"" + text + "\", which is no boolean");
}

bool FirebaseConfig::XmasEventEnabledOrOff() {
    try {
        return XmasEventEnabled();
    } catch (const std::exception& error) {
        FirebaseConfigFile::LogFault("XmasEventEnabled", error);
        return false;
    }
}

Tallowpine::Util::DateTime FirebaseConfig::XmasEndDate() {
    try {
        const std::string text = FirebaseConfigFile::Read(kXmasEndDate);
        if (const auto date = FirebaseConfigFile::ParseDate(text)) return *date;
        // Caught just below, so a bad date and a failing service share one logged fallback. That
        // fallback is the moment of the call, so two calls can return different dates.
        throw std::invalid_argument("\"" + text + "\" is no date");
    } catch (const std::exception& error) {
        FirebaseConfigFile::LogFault("XmasEndDate", error);
        return Tallowpine::Util::DateTimeExtension::UtcNow();
    }
}

std::pair<Data::CharacterType, std::string> FirebaseConfig::GetTutorialCharacter() {
    try {
        // Both texts are read before either is used, so a service failure on one key replaces the
        // whole pair and a hero is never joined with the other's fallback costume. Hero names must
        // match in case, and a name that does not parse gives None without a log entry.
        const std::string hero = FirebaseConfigFile::Read(kTutorialCharacter);
        std::string costume = FirebaseConfigFile::Read(kTutorialCostumeId);
        const auto character = Tallowpine::Util::EnumParse<Data::CharacterType>(hero, /*ignoreCase=*/false);
        return {character.value_or(Data::CharacterType::None), std::move(costume)};
    } catch (const std::exception& error) {
        FirebaseConfigFile::LogFault("GetTutorialCharacter", error);
        return {Data::CharacterType::Warrior, "Set6"};
    }
}

bool FirebaseConfig::TestAutoLearnBasicSwordSkill() {
    try {
        const std::string text = FirebaseConfigFile::Read(kAutoLearnBasicSwordSkill);
        if (const auto value = ParseBoolean(text)) return *value;
        // Empty text never gets here, since ParseBoolean already answered false for it.
        throw std::invalid_argument("\"" + text + "\" is no boolean");
    } catch (const std::exception& error) {
        FirebaseConfigFile::LogFault("TestAutoLearnBasicSwordSkill", error);
        return false;
    }
}

std::int32_t FirebaseConfig::SkipInterstitialAdsPackage() {
    try {
        const std::string text = FirebaseConfigFile::Read(kSkipInterstitialAdsPackage);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number: "3" and "-1" pass, while "", " 1", "1.5" and, unlike in
        // ParseExperiment, "+1" are faults. The fallback of 1 equals the built-in default.
        if (text.empty() || error != std::errc{} || end != text.data() + text.size())
            throw std::invalid_argument("\"" + text + "\" is no whole number");
        return value;
    } catch (const std::exception& error) {
        FirebaseConfigFile::LogFault("SkipInterstitialAdsPackage", error);
        return 1;
    }
}

// The first key decides whether the experiment applies, and the second may then replace its
// variant. "ver1" with "3" gives ver3, "ver1" with unreadable text stays ver1, and an unreadable
// first key gives Base whatever the second holds.
TestAdsCase FirebaseConfig::GetTestAdsEvilCase() {
    using FirebaseConfigFile::ParseExperiment;
    try {
        const auto first = ParseExperiment<TestAdsCase>(FirebaseConfigFile::Read(kTestAdsCase20210601));
        if (!first) return TestAdsCase::Base;
        return ParseExperiment<TestAdsCase>(FirebaseConfigFile::Read(kFullButtonMain3006)).value_or(*first);
    } catch (const std::exception& error) {
        FirebaseConfigFile::LogFault("GetTestAdsEvilCase", error);
        return TestAdsCase::Base;
    }
}

// Reads the second key of GetTestAdsEvilCase on its own, so the two can disagree: when only this
// key is readable, that reader gives Base and this one gives the variant.
TestAdsCase FirebaseConfig::GetTestLesserEvilCase() {
    return FirebaseConfigFile::ReadExperiment<TestAdsCase>("GetTestLesserEvilCase", kFullButtonMain3006);
}

TestAds25_10 FirebaseConfig::GetAds25_10() {
    return FirebaseConfigFile::ReadExperiment<TestAds25_10>("GetAds25_10", kFullStage21_10);
}

TestAds25_10_1 FirebaseConfig::GetAds25_10_1() {
    return FirebaseConfigFile::ReadExperiment<TestAds25_10_1>("GetAds25_10_1", kFullStart21_10);
}

TestAdsCase FirebaseConfig::GetAdsImpressionAdventureCase() {
    return FirebaseConfigFile::ReadExperiment<TestAdsCase>("GetAdsImpressionAdventureCase", kTestAds20210513);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::FirebaseRemoteConfigAsset, Host::Behaviour);
