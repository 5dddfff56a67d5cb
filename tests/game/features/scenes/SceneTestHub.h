#pragma once
// The base of the scene tests' hubs: what the battle scenes ask of every hub besides the scene
// manager (the icon database, the loadouts `CreateLocalPlayerData(hub)` and
// `CreateArenaPlayerData(hub, info)`), so the scene templates fill their services with nothing
// left out. A test hub that builds its own loadout says so with a member of the same name, which
// the functions below hand on to; one that does not gets an empty loadout.

#include <concepts>
#include <memory>

#include "framework/scenes/BaseSceneManager.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/progression/WeaponMastery.h"
#include "host/deferred/Task.h"

namespace SceneTesting {

class SceneHub : public Tallowpine::SceneManagement::BaseSceneManager {
public:
    // An empty database: no icon is found, every avatar key is the hero's own.
    Framework::IconDatabase& IconDatabase() {
        if (!_icons) _icons = std::make_shared<Framework::IconDatabase>();
        return *_icons;
    }

private:
    std::shared_ptr<Framework::IconDatabase> _icons;
};

template <std::derived_from<SceneHub> Hub>
Framework::PlayerGameplayData CreateLocalPlayerData(Hub& hub) {
    if constexpr (requires { hub.CreateLocalPlayerData(); })
        return hub.CreateLocalPlayerData();
    else
        return {};
}

// The loadout for another mastery: the hub's own loadout playing that mastery.
template <std::derived_from<SceneHub> Hub>
Host::Task<Framework::PlayerGameplayData> CreateLocalPlayerData(
    Hub& hub, std::shared_ptr<Framework::Progression::WeaponMasteryRuntime> mastery) {
    Framework::PlayerGameplayData data = CreateLocalPlayerData(hub);
    if (mastery) Framework::PlayerGameplayData::ApplyMasteryData(data, *mastery);
    co_return data;
}

template <std::derived_from<SceneHub> Hub>
Framework::PlayerGameplayData CreateArenaPlayerData(Hub& hub,
                                                    const Framework::Arena::ArenaPlayerCompleteInfo& info) {
    if constexpr (requires { hub.CreateArenaPlayerData(info); })
        return hub.CreateArenaPlayerData(info);
    else
        return {};
}

}  // namespace SceneTesting
