/*
 * Turns the state of the daily quests into plain values for widgets to show, and go-button names
 * into calls on the redirect callbacks. The row, point bar and time functions only read what they
 * are given and keep nothing between calls, so a caller has to ask again after a change. The
 * redirect function walks a chain of names and runs the matching callback, asking an unlock or
 * sign-in question first where one applies.
 */
#include "game/features/quests/MissionScreen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "game/data/rows/EconomyRows.h"
#include "game/features/quests/DailyQuests.h"
#include "host/log/Log.h"

namespace Framework::Quests {

// The pointers are borrowed from the manager's active quests, so they must not outlive those
// quests.
std::vector<DailyQuest*> OrderDailyQuestRows(const DailyQuestManager& manager) {
    std::vector<DailyQuest*> rows;
    rows.reserve(manager.ActiveQuests().size());
    for (const auto& quest : manager.ActiveQuests())
        if (quest) rows.push_back(quest.get());
    // Stability keeps equal rows in the manager's order: claimed A, unfinished B, claimable C,
    // unfinished D become C, B, D, A.
    std::stable_sort(rows.begin(), rows.end(), [](const DailyQuest* a, const DailyQuest* b) {
        if (a->IsClaim != b->IsClaim) return !a->IsClaim;
        return a->IsClaimable() && !b->IsClaimable();
    });
    return rows;
}

QuestRowState DailyQuestRowState(const DailyQuest& quest) {
    QuestRowState state;
    const float current = quest.CurrentValue();
    const float target = quest.Data().TrackerValue;
    state.progressText = std::to_string(static_cast<int>(current)) + "/" + std::to_string(static_cast<int>(target));
    // A target of zero or less counts as full, which also avoids the division. With 7 of 5 the bar
    // stops at 1 while the text still reads "7/5".
    state.progress = target > 0.f ? std::clamp(current / target, 0.f, 1.f) : 1.f;
    const bool claimable = quest.IsClaimable();
    state.rewardGroup = !quest.IsClaim;
    state.claimButton = !quest.IsClaim && claimable;
    state.goButton = !quest.IsClaim && !claimable;
    state.rewardIcons = !quest.IsClaim;
    return state;
}

PointBarState DailyQuestPointBar(const DailyQuestManager& manager) {
    PointBarState bar;
    bar.fill = manager.CurrentProgress();
    const int point = manager.CurrentPoint();
    // Null rewards still push a false, so overlay indexes match the reward list.
    for (const PointReward* reward : manager.PointController().ActivePointRewards())
        bar.overlays.push_back(reward && reward->Data && point >= reward->Data->Point);
    return bar;
}

std::string DailyQuestTimeLeftText(Tallowpine::Util::DateTime end, Tallowpine::Util::DateTime now) {
    // The day renews at the first frame past its end; until then the bar stays at zero.
    const auto left = std::max(std::chrono::duration_cast<std::chrono::seconds>(end - now), std::chrono::seconds::zero());
    const long long seconds = left.count();
    char text[16];
    // 90061 seconds, a day plus 01:01:01, prints "01:01:01".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
    return text;
}

namespace MissionScreenFile {

void Run(const std::function<void()>& action) {
    if (action) action();
}

// An empty question counts as no, which leads to the locked or sign-in branch.
bool Asks(const std::function<bool()>& question) { return question && question(); }

void Locked(const MissionRedirects& redirects, const char* key) {
    redirects.showLockedNotice(key);
}

}  // namespace MissionScreenFile

// True means the name is known, even if only the locked notice was shown. Matching is exact and
// case-sensitive.
bool RedirectToMenuScene(const MissionRedirects& r, std::string_view scene) {
    using MissionScreenFile::Asks;
    using MissionScreenFile::Run;
    if (scene == "Raid") {
        Run(r.openRaidDialog);
    } else if (scene == "Shop" || scene == "Store") {
        Run(r.openShop);
    } else if (scene == "BlackMarket") {
        if (Asks(r.blackMarketUnlocked))
            Run(r.openBlackMarket);
        else
            MissionScreenFile::Locked(r, "Locked");
    } else if (scene == "Chest") {
        Run(r.openChestShop);
    } else if (scene == "Adventure") {
        Run(r.pressAdventure);
    } else if (scene == "Login") {
        Run(r.openSignIn);
    } else if (scene == "AdReward") {
        Run(r.openAdRewards);
    } else if (scene == "Mastery") {
        Run(r.openMastery);
    } else if (scene == "Inventory") {
        Run(r.openInventory);
    } else if (scene == "SaveGame") {
        Run(Asks(r.isSignedIn) ? r.openSaveGame : r.openSignIn);
    } else if (scene == "Arena") {
        if (Asks(r.arenaUnlocked))
            Run(r.openArena);
        else
            MissionScreenFile::Locked(r, "Noti_CannotUnlockArena");
    } else {
        Host::Log::Error("Not implement function for this scene type " + std::string(scene));
        return false;
    }
    return true;
}

}  // namespace Framework::Quests
