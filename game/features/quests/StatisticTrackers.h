#pragma once
// The special statistic trackers: map completion per difficulty, the kill group, sums of the
// rises of item stacks, crafted items, new equipment, and the most items of a rarity worn at once.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/StackableItem.h"
#include "game/features/quests/Statistic.h"
#include "host/events/MulticastEvent.h"

namespace Framework {
struct CraftingRecipeData;
namespace Character {
class Actor;
}
namespace Stages {
class AdventureProgression;
}
}  // namespace Framework

namespace Framework::Quests {

using Data::Difficulty;
using Data::ItemRarity;

// The lowest difficulty of one adventure map whose last stage has not been won yet; 4 (one past
// Master) once Master's last stage is won, until the value is loaded again.
class CompleteMapDifficultyTracker : public BaseStatisticTracker, public std::enable_shared_from_this<CompleteMapDifficultyTracker> {
public:
    Difficulty GetDifficulty() const { return _difficulty; }
    int MapId = 0;
    Stages::AdventureProgression* AdventureProgression = nullptr;
    int FinishStage() const;
    int TotalStage() const;

    // Listens permanently to eventKey (difficulty, map id, stage id as ints, as "cadstage" sends them).
    CompleteMapDifficultyTracker& DoSomeMagic(std::string_view eventKey, int mapId, Stages::AdventureProgression& progression);
    void Handler(int difficulty, int mapId, int stageId);

    Host::MulticastEvent<Difficulty> OnValueChange;

    std::string ToString() const override;
    std::string SaveValue() const override;
    // A decimal integer, clamped to Normal..Master.
    void LoadValue(std::string_view data) override;

private:
    Difficulty _difficulty = Difficulty::Normal;
};

// Counts deaths by tag, by tag and difficulty and by named boss and difficulty, into float
// trackers it registers; itself not registered. Counts only between StartTracking and StopTracking.
class TotalKillTracker {
public:
    explicit TotalKillTracker(std::string trackName);
    TotalKillTracker(const TotalKillTracker&) = delete;
    TotalKillTracker& operator=(const TotalKillTracker&) = delete;

    TotalKillTracker& InitListeningEventForActorDie(std::string key);
    TotalKillTracker& WatchFirstTags(const std::vector<std::string>& tags);
    TotalKillTracker& WatchSecondTagsDifficulty(const std::vector<Difficulty>& difficulties, Stages::AdventureProgression& progression);
    TotalKillTracker& WatchMonstersDifficulty(const std::vector<std::string>& monsterTags, const std::vector<Difficulty>& difficulties,
                                              std::string tag);
    void StartTracking();
    void StopTracking();
    bool IsTracking() const { return _listening.active(); }

    void OnActorDie(Character::Actor* actor);

    const std::string& BaseName() const { return _baseName; }
    const std::shared_ptr<FloatValueTracker>& BaseTracker() const { return baseTracker; }

private:
    struct BossTracker {
        std::string monsterTag;
        Difficulty difficulty;
        std::shared_ptr<FloatValueTracker> tracker;
    };
    std::string _baseName;
    std::shared_ptr<FloatValueTracker> baseTracker;
    std::string eventKey;
    std::vector<std::string> _basicTags;
    std::vector<std::shared_ptr<FloatValueTracker>> _totalKill_tag;
    std::vector<std::vector<std::pair<Difficulty, std::shared_ptr<FloatValueTracker>>>> _totalKill_tag_difficulty;
    std::string bossNameTag;
    std::vector<BossTracker> _totalkill_boss_difficulty;
    Stages::AdventureProgression* progess = nullptr;
    Tallowpine::EventSystem::Subscription _listening;
};

// Sums every rise of every watched stack; each stack keeps its own previous amount.
class TotalBundleItemTracker : public FloatValueTracker, public std::enable_shared_from_this<TotalBundleItemTracker> {
public:
    TotalBundleItemTracker& WatchBundle(IWatchedStack& stack);
    template <class Stacks>
    TotalBundleItemTracker& WatchBundles(Stacks& stacks) {
        for (auto& stack : stacks) WatchBundle(stack);
        return *this;
    }
};

// Crafted items in all, and per rarity into trackers of its own.
class TotalCraftItemTracker : public FloatValueTracker, public std::enable_shared_from_this<TotalCraftItemTracker> {
public:
    TotalCraftItemTracker& WatchRarity(const std::vector<ItemRarity>& rarities);
    // Permanently, one const CraftingRecipeData* argument.
    TotalCraftItemTracker& ListenEvent(std::string_view eventKey);
    void OnCraftNewItem(const CraftingRecipeData* recipe);
    const std::map<ItemRarity, std::shared_ptr<FloatValueTracker>>& RarityTrackers() const { return _trackers; }

private:
    std::map<ItemRarity, std::shared_ptr<FloatValueTracker>> _trackers;
};

// Items that enter the equipment bag, all of them or those of one rarity.
class TotalEquipableItemTracker : public FloatValueTracker {
public:
    TotalEquipableItemTracker& WatchBag(Items::EquipmentBag& bag);
    TotalEquipableItemTracker& WatchBagForRarity(Items::EquipmentBag& bag, ItemRarity rarity);

private:
    ItemRarity _rarity = ItemRarity::Normal;
    Host::EventSubscription _bagListener;
};

// The most items of one rarity one hero has worn at once; never falls.
class MaxItemSameRankTracker : public FloatValueTracker {
public:
    MaxItemSameRankTracker& TrackHandler(Items::EquipmentHandler& handler, ItemRarity rarity);
    void CheckIfWearMoreItemsThanLastTime(const Items::EquipableItem& item);

private:
    Items::EquipmentHandler* _handler = nullptr;
    ItemRarity _trackRarity = ItemRarity::Normal;
    Host::EventSubscription _equipListener;
};

// Upper case in the invariant culture (the names are ASCII).
std::string UpperInvariant(std::string_view text);
// name + "_" + the suffix upper-cased: "TOTAL_KILL" and "Boss" make "TOTAL_KILL_BOSS".
std::string TrackerNameWithSuffix(std::string_view name, std::string_view suffix);

}  // namespace Framework::Quests
