#pragma once
// What the arena screens take from the hub's floor, which a menu cannot include: the account's
// arena id and name, the player's power and version, the statistics trackers, the save, the
// shared dialogs, the icons, and the hand-over into the arena scene. The hub fills it when it
// builds the screen (game/hub/boot/MenuArenaScreen.cpp); tests fill it with their own.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/tables/GameEnums.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/menus/arena/ArenaStatistics.h"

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
    std::function<std::string()> arenaId;   // the current hero's arena id; empty when signed out
    std::function<std::string()> userName;  // the account's user name
    std::function<Data::CharacterType()> currentCharacter;
    std::function<int()> playerPower;
    std::function<std::string()> appVersion;
    // The hero's record from the current game state, for upload and registration.
    std::function<std::shared_ptr<Arena::ArenaData>()> createOwnRecord;

    // ---- trackers and the save ----
    // A tracker's value, -1 for an absent name.
    std::function<float(std::string_view name)> getStatistic;
    std::function<void(std::string_view name, float value, bool notify)> setStatistic;
    std::function<void(std::string_view name, float amount)> addStatistic;  // without a change event
    std::function<void()> save;
    std::function<void()> saveAsync;

    // ---- dialogs ----
    // The generic OK dialog with this content; false when it cannot be shown.
    std::function<bool(const std::string& content)> showOkDialog;
    std::function<void(const std::string& text)> autoHideNotice;
    std::function<void(const std::string& content, const std::string& yesText, std::function<void()> yes)> showYesNo;
    std::function<void(const std::string& text)> toast;
    // The blocking loading dialog of a fight request.
    std::function<void(bool shown)> setLoadingDialog;
    // The menu's loading panel (back navigation is off while it shows).
    std::function<void(bool shown)> setLoadingPanel;

    // ---- the menu around the screen ----
    std::function<TopBarPresenter*()> topBar;
    std::function<void(bool active)> setActivePlayerFigure;

    // ---- icons (sprite keys) ----
    std::function<Data::CharacterType(std::string_view id)> heroOfId;  // the hero an arena id names
    std::function<std::string(Data::CharacterType hero)> heroAvatar;
    std::function<std::string(std::string_view id)> avatarById;
    std::function<std::string(std::string_view iconName)> rankIcon;
    std::function<std::string(std::string_view regionName)> countryFlag;

    // ---- the preview's equipment ----
    // The worn non-costume items of a snapshot, re-created, with their sockets filled.
    struct PreviewItem {
        std::string icon;  // the item's icon key
        int sockets = 0;
        Data::ItemRarity rarity = Data::ItemRarity::Normal;
    };
    std::function<std::vector<PreviewItem>(const Arena::ArenaPlayerCompleteInfo&)> snapshotItems;

    // ---- into the arena scene ----
    // Remembers the local player's battle loadout for the next scene.
    std::function<void()> rememberLocalPlayer;
    // Loads the arena scene through the scene table; false when the table has none.
    std::function<bool()> loadArenaScene;
};

}  // namespace Framework::Menus
