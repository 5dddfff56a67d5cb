#pragma once
// What the arena screens take from the hub's floor, which a menu cannot include: the account's
// arena id and name, the player's power and version, the statistics trackers, the save, the
// shared dialogs, the icons, and the hand-over into the arena scene. The hub fills it when it
// builds the screen (game/hub/wiring/MenuArenaScreen.cpp); tests fill it with their own.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/tables/GameEnums.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/menus/arena/ArenaStatistics.h"
#include "game/core/Hook.h"

namespace Framework::Arena {
class ArenaManager;
}

namespace Framework::Menus {

class TopBarPresenter;

// The arena scene's name in the scene table.
inline constexpr const char* kArenaSceneName = "Arena";

struct ArenaScreenServices {
    Arena::ArenaManager* arenaManager = nullptr;
    // What the statistics tab needs; the screen hands it over when it makes the tab.
    ArenaStatServices statistics;

    // ---- the account and the hero ----
    Hook<std::string()> arenaId{"arenaId"};   // the current hero's arena id; empty when signed out
    Hook<std::string()> userName{"userName"};  // the account's user name
    Hook<Data::CharacterType()> currentCharacter{"currentCharacter"};
    Hook<int()> playerPower{"playerPower"};
    Hook<std::string()> appVersion{"appVersion"};
    // The hero's record from the current game state, for upload and registration.
    Hook<std::shared_ptr<Arena::ArenaData>()> createOwnRecord{"createOwnRecord"};

    // ---- trackers and the save ----
    // A tracker's value, -1 for an absent name.
    Hook<float(std::string_view name)> getStatistic{"getStatistic"};
    Hook<void(std::string_view name, float value, bool notify)> setStatistic{"setStatistic"};
    Hook<void(std::string_view name, float amount)> addStatistic{"addStatistic"};  // without a change event
    Hook<void()> save{"save"};
    Hook<void()> saveAsync{"saveAsync"};

    // ---- dialogs ----
    // The generic OK dialog with this content; false when it cannot be shown.
    Hook<bool(const std::string& content)> showOkDialog{"showOkDialog"};
    Hook<void(const std::string& text)> autoHideNotice{"autoHideNotice"};
    Hook<void(const std::string& content, const std::string& yesText, std::function<void()> yes)> showYesNo{"showYesNo"};
    Hook<void(const std::string& text)> toast{"toast"};
    // The blocking loading dialog of a fight request.
    Hook<void(bool shown)> setLoadingDialog{"setLoadingDialog"};
    // The menu's loading panel (back navigation is off while it shows).
    Hook<void(bool shown)> setLoadingPanel{"setLoadingPanel"};

    // ---- the menu around the screen ----
    Hook<TopBarPresenter*()> topBar{"topBar"};
    Hook<void(bool active)> setActivePlayerFigure{"setActivePlayerFigure"};

    // ---- icons (sprite keys) ----
    Hook<Data::CharacterType(std::string_view id)> heroOfId{"heroOfId"};  // the hero an arena id names
    Hook<std::string(Data::CharacterType hero)> heroAvatar{"heroAvatar"};
    Hook<std::string(std::string_view id)> avatarById{"avatarById"};
    Hook<std::string(std::string_view iconName)> rankIcon{"rankIcon"};
    Hook<std::string(std::string_view regionName)> countryFlag{"countryFlag"};

    // ---- the preview's equipment ----
    // The worn non-costume items of a snapshot, re-created, with their sockets filled.
    struct PreviewItem {
        std::string icon;  // the item's icon key
        int sockets = 0;
        Data::ItemRarity rarity = Data::ItemRarity::Normal;
    };
    Hook<std::vector<PreviewItem>(const Arena::ArenaPlayerCompleteInfo&)> snapshotItems{"snapshotItems"};

    // ---- into the arena scene ----
    // Remembers the local player's battle loadout for the next scene.
    Hook<void()> rememberLocalPlayer{"rememberLocalPlayer"};
    // Loads the arena scene through the scene table; false when the table has none.
    Hook<bool()> loadArenaScene{"loadArenaScene"};
};

}  // namespace Framework::Menus
