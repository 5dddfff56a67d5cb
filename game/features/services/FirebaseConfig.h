#pragma once
// The remote-configuration keys the game reads, with their built-in defaults from the data asset
// "config/remote-config-defaults.json" (an object of key -> bool, number or text). Offline the
// fetch fails and these defaults are what the game plays with.

#include <map>
#include <string>
#include <string_view>

namespace Framework {

class SOFirebaseRemoteConfig {
public:
    static constexpr std::string_view kAssetPath = "config/remote-config-defaults.json";
    // The experiment that gives the first great-sword skills for free.
    static constexpr std::string_view kTestAutoLearnBasicSwordSkill = "test_auto_learn_basic_sword_skill";

    // Reads the asset and registers its values as the remote configuration's defaults. A missing
    // or broken asset is logged as an error and leaves no defaults (every key reads false or 0).
    void InitDefaultValue();
    // The defaults the last InitDefaultValue registered, as text.
    const std::map<std::string, std::string, std::less<>>& Defaults() const { return defaults_; }

private:
    std::map<std::string, std::string, std::less<>> defaults_;
};

class FirebaseConfig {
public:
    static SOFirebaseRemoteConfig& config();
    static bool TestAutoLearnBasicSwordSkill();
    // The seasonal event's switch; off until the event's remote keys are read.
    static bool XmasEventEnabled() { return false; }
};

}  // namespace Framework
