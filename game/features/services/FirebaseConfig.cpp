#include "game/features/services/FirebaseConfig.h"

#include <exception>

#include "host/core/Engine.h"
#include "host/io/Files.h"
#include "host/io/JsonText.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"

namespace Framework {

namespace {
SOFirebaseRemoteConfig& Asset() {
    static SOFirebaseRemoteConfig asset;
    return asset;
}
const bool kReset = [] {
    Host::Engine::AddResetListener("remote-config-defaults", [] { Asset() = {}; });
    return true;
}();

// The service keeps every value as text; bools as "true"/"false" so they read back as bools.
std::string AsText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}
}  // namespace

void SOFirebaseRemoteConfig::InitDefaultValue() {
    defaults_.clear();
    const std::string path(kAssetPath);
    try {
        const auto json = Host::JsonText::Parse(Host::Files::Source()->ReadText(path), path);
        if (!json.is_object()) throw std::runtime_error("the file is not an object of key -> value");
        for (const auto& [key, value] : json.items()) {
            if (value.is_object() || value.is_array() || value.is_null())
                throw std::runtime_error("key \"" + key + "\" is not a bool, a number or a text");
            defaults_.emplace(key, AsText(value));
        }
    } catch (const std::exception& e) {
        defaults_.clear();
        Host::Log::Error("Remote configuration defaults \"" + path + "\": " + e.what());
    }
    Host::Platform::Get<Host::Platform::IRemoteConfig>().SetDefaults(defaults_);
}

SOFirebaseRemoteConfig& FirebaseConfig::config() { return Asset(); }

bool FirebaseConfig::TestAutoLearnBasicSwordSkill() {
    return Host::Platform::Get<Host::Platform::IRemoteConfig>().GetBool(SOFirebaseRemoteConfig::kTestAutoLearnBasicSwordSkill);
}

}  // namespace Framework
