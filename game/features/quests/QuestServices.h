#pragma once
// What the daily quests and the daily-reward calendar ask of the hub's floor, which a feature
// cannot include: the reward popup, the auto-hide notice, a save of the game and the calendar's
// icons. The hub fills it; an empty one does nothing.

#include <functional>
#include <string>

#include "game/features/items/Loot.h"
#include "host/sprites/SpriteAtlas.h"
#include "game/core/Hook.h"

namespace Framework::Quests {

struct QuestServices {
    Hook<void(const LootPtr&)> QueueLoot{"QueueLoot"};              // the reward popup queue
    Hook<void(const std::string&)> ShowNotice{"ShowNotice"};         // the auto-hide notice
    Hook<void()> SaveGame{"SaveGame"};                             // the save manager's save
    Hook<Host::SpritePtr(const std::string&)> DailyRewardIcon{"DailyRewardIcon"};  // the icon database's package icons

    void Queue(const LootPtr& loot) const {
        if (QueueLoot) QueueLoot(loot);
    }
    void Notice(const std::string& text) const {
        if (ShowNotice) ShowNotice(text);
    }
    void Save() const {
        if (SaveGame) SaveGame();
    }
    Host::SpritePtr Icon(const std::string& key) const { return DailyRewardIcon ? DailyRewardIcon(key) : nullptr; }
};

}  // namespace Framework::Quests
