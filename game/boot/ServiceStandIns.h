#pragma once
// Thin stand-ins for services the locator hands out whose own modules are not in the tree yet.
// Each keeps the name and namespace of the real type; when the real one lands, delete its block
// here and include its header instead.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "host/core/Component.h"

namespace Tallowpine::Localization {

// The localization service as the locator's shortcuts use it: a key in the current language, and
// the same key used as a format with the given values ({0} = the first).
class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;
    virtual std::string GetLocalizedString(std::string_view id) = 0;
    virtual std::string GetLocalizedString(std::string_view id, std::span<const std::string> parameters) = 0;
};

// The editor's key enumeration; the member's name is the key. Only the first keys are declared here.
enum class LocalizationId : int {
    WorldMap_MapName_0 = 0,
    WorldMap_MapName_1,
    WorldMap_MapName_2,
    WorldMap_Stage,
    Dif_Normal,
    Dif_Hard,
    Dif_Expert,
    Dif_Master,
    Currency_Gold_Name,
    Currency_Gem_Name,
    Expand,
    Cancel,
    OK,
};

inline std::string_view ToString(LocalizationId id) {
    static constexpr std::array<std::string_view, 13> names{
        "WorldMap_MapName_0", "WorldMap_MapName_1", "WorldMap_MapName_2", "WorldMap_Stage",
        "Dif_Normal",         "Dif_Hard",           "Dif_Expert",         "Dif_Master",
        "Currency_Gold_Name", "Currency_Gem_Name",  "Expand",             "Cancel",
        "OK"};
    const auto index = static_cast<std::size_t>(id);
    return index < names.size() ? names[index] : std::string_view{};
}

}  // namespace Tallowpine::Localization

namespace Tallowpine::SceneManagement {

// The persistent scene component that runs the game's scenes.
class BaseSceneManager : public Host::Behaviour {};

// One controller per scene, driven by the scene manager.
class BaseSceneController : public Host::Behaviour {};

}  // namespace Tallowpine::SceneManagement

namespace Tallowpine::UI {

// The red-dot badges; re-checking them needs the badge list, which has no members yet.
class NotifiableScenelet {
public:
    static void ValidateAllNotifies(SceneManagement::BaseSceneManager* sceneManager) { (void)sceneManager; }
};

}  // namespace Tallowpine::UI

namespace Framework {

// Marker of the audio service; nothing fills its slot in this game.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;
};

// The gameplay camera of the current battle scene.
class ICameraManager {
public:
    virtual ~ICameraManager() = default;
};

enum class Difficulty { Normal = 0, Hard = 1, Expert = 2, Master = 3 };

inline std::string_view ToString(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Normal: return "Normal";
        case Difficulty::Hard: return "Hard";
        case Difficulty::Expert: return "Expert";
        case Difficulty::Master: return "Master";
    }
    return {};
}

}  // namespace Framework
