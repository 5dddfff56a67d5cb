#pragma once
// What the mission screen's daily quest tab shows, worked out apart from its widgets: the rows'
// order and states, the point bar, the time left of the day, and the go buttons' places. The go
// buttons open screens of the menus, a floor the quests cannot reach: the hub hands the places
// in as callbacks.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/core/Hook.h"

namespace Framework::Quests {

class DailyQuest;
class DailyQuestManager;

// Unclaimed before claimed; within each, claimable before not; otherwise the manager's order.
std::vector<DailyQuest*> OrderDailyQuestRows(const DailyQuestManager& manager);

// What one quest row shows.
struct QuestRowState {
    std::string progressText;  // "{0}/{1}", both truncated to integers
    float progress = 0.f;      // current over target, at most 1
    bool rewardGroup = false;  // false: the complete text instead
    bool claimButton = false;
    bool goButton = false;
    bool rewardIcons = false;
};
QuestRowState DailyQuestRowState(const DailyQuest& quest);

// The point bar: the fill (current over max points) and, per active reward, whether its overlay
// shows (the threshold is reached).
struct PointBarState {
    float fill = 0.f;
    std::vector<bool> overlays;
};
PointBarState DailyQuestPointBar(const DailyQuestManager& manager);

// The end of the day minus now as "hh:mm:ss" (days are not shown; a past end shows 00:00:00).
std::string DailyQuestTimeLeftText(Tallowpine::Util::DateTime end, Tallowpine::Util::DateTime now);

// The places a go button opens. Each goes back to the main page first where the table says so;
// the hub fills them, an empty one opens nothing.
struct MissionRedirects {
    Hook<void()> openRaidDialog{"openRaidDialog"};
    Hook<void()> openShop{"openShop"};
    Hook<void()> openChestShop{"openChestShop"};
    Hook<void()> pressAdventure{"pressAdventure"};
    Hook<void()> openSignIn{"openSignIn"};
    Hook<void()> openAdRewards{"openAdRewards"};
    Hook<void()> openMastery{"openMastery"};
    Hook<void()> openInventory{"openInventory"};
    Hook<void()> openSaveGame{"openSaveGame"};
    Hook<void()> openArena{"openArena"};
    Hook<void()> openBlackMarket{"openBlackMarket"};
    Hook<bool()> isSignedIn{"isSignedIn"};
    Hook<bool()> arenaUnlocked{"arenaUnlocked"};
    Hook<bool()> blackMarketUnlocked{"blackMarketUnlocked"};
    Hook<void(const std::string&)> showLockedNotice{"showLockedNotice"};  // the auto-hide notice, localized key given
};

// The go button's value from the quest row. False (the error logged) for a value outside the
// table.
bool RedirectToMenuScene(const MissionRedirects& redirects, std::string_view scene);

}  // namespace Framework::Quests
