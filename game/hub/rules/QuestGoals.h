#pragma once
// The game's parts for the framework's quest engine: goals that count bus events (kills, stages,
// blacksmith work, purchases, arena fights), the player-level requirement, and the rewards that
// pay into the wallet, the bags and the stamina. They read the hub the quest hands them, so they
// sit on the hub's floor. Nothing in the game builds such quests today; a quest in data that
// carries these parts runs them.

#include <string>
#include <string_view>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/quest/QuestParts.h"
#include "game/data/tables/GameEnums.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Host {
template <class T>
class TypeBuilder;
class GameObject;
}
namespace Framework::Character {
class Actor;
}

namespace Framework::Quests {

// The quest engine's data asset: the quest's id, its difficulty and the template of the quest
// object (a quest machine with its requirements, goals and rewards). Nothing in the game reads it.
class QuestData {
public:
    std::string _id;
    Data::Difficulty _difficulty = Data::Difficulty::Normal;
    std::string _questTemplate;  // the template key of the quest object

    const std::string& Id() const { return _id; }
    Data::Difficulty Difficulty() const { return _difficulty; }
    // The quest object's template; empty when the key names none.
    Host::Handle<Host::GameObject> QuestTemplate() const;
};

// A goal that counts one bus event: each counted event adds one, and from `_amount` on each
// raises OnSuccess (the quest leaves its active state at the first).
class CountedQuestGoal : public Tallowpine::Quest::BaseQuestGoal {
public:
    int _amount = 1;
    int _counter = 0;

    int NumberOfSteps() const override { return _amount; }
    int CurrentStep() const override { return _counter; }
    void SetCurrentStep(int step) override { _counter = step; }
    // The description key with the amount.
    std::string BuildDescription(std::string_view localizationId) override;

    static void DeclareFields(Host::TypeBuilder<CountedQuestGoal>& builder);

protected:
    CountedQuestGoal() = default;
    CountedQuestGoal(const CountedQuestGoal&) = default;
    void Count();
    void OnDeactivate() override { _listening.Reset(); }
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _listening;
};

// Counts a plain bus event without arguments.
class EventCountQuestGoal : public CountedQuestGoal {
protected:
    EventCountQuestGoal() = default;
    EventCountQuestGoal(const EventCountQuestGoal&) = default;
    virtual const char* EventName() const = 0;
    void OnActivate() override;
};

// A boss the player kills while the adventure is at most at the required difficulty.
class KillBossGoal : public CountedQuestGoal {
public:
    Data::Difficulty _requireDifficulty = Data::Difficulty::Normal;
    std::string BuildDescription(std::string_view localizationId) override;
    static void DeclareFields(Host::TypeBuilder<KillBossGoal>& builder);

protected:
    void OnActivate() override;
};

// Any kill by the player; with tags, only a defender carrying all of them.
class KillMonsterGoal : public CountedQuestGoal {
public:
    Data::Difficulty _requireDifficulty = Data::Difficulty::Normal;  // the description's only
    std::vector<std::string> _requireEnemyTags;
    std::string BuildDescription(std::string_view localizationId) override;
    static void DeclareFields(Host::TypeBuilder<KillMonsterGoal>& builder);

protected:
    void OnActivate() override;
};

// A won adventure stage; unless ignored, of a difficulty at most the required one.
class CompleteStageGoal : public CountedQuestGoal {
public:
    Data::Difficulty _requireDifficulty = Data::Difficulty::Normal;
    bool _ignoreDifficulty = true;
    std::string BuildDescription(std::string_view localizationId) override;
    static void DeclareFields(Host::TypeBuilder<CompleteStageGoal>& builder);

protected:
    void OnActivate() override;
};

#define FRAMEWORK_EVENT_QUEST_GOAL(Name, Event)                    \
    class Name : public EventCountQuestGoal {                      \
    protected:                                                     \
        const char* EventName() const override { return Event; }   \
    };
FRAMEWORK_EVENT_QUEST_GOAL(UpgradeItemRarityGoal, "upgradeItem")
FRAMEWORK_EVENT_QUEST_GOAL(EnhanceItemGoal, "enhItem")
FRAMEWORK_EVENT_QUEST_GOAL(ReforgeItemGoal, "reforgeItem")
FRAMEWORK_EVENT_QUEST_GOAL(RerollItemGoal, "rerollItem")
FRAMEWORK_EVENT_QUEST_GOAL(BuyBlackMarketGoal, "buyBlackMarket")
FRAMEWORK_EVENT_QUEST_GOAL(BuyShopItemGoal, "buinshop")
FRAMEWORK_EVENT_QUEST_GOAL(CollectItemGoal, "coiflobag")
FRAMEWORK_EVENT_QUEST_GOAL(PlayArenaGoal, "playarena")
#undef FRAMEWORK_EVENT_QUEST_GOAL

// Passes once the current hero reaches the level, at once when it already has.
class PlayerLevelRequirement : public Tallowpine::Quest::BaseQuestRequirement {
public:
    int _level = 1;
    void Activate() override;
    void Deactivate() override { _levelChanged.Unsubscribe(); }
    static void DeclareFields(Host::TypeBuilder<PlayerLevelRequirement>& builder);

private:
    void Pass();
    Host::RuntimeOnly<Host::EventSubscription> _levelChanged;
};

// ---- rewards ----

class CurrencyQuestReward : public Tallowpine::Quest::BaseQuestReward {
public:
    Data::CurrencyType _currencyType = Data::CurrencyType::Gold;
    std::string Graphic() const override;
    void ReceiveReward() override;
    static void DeclareFields(Host::TypeBuilder<CurrencyQuestReward>& builder);
};

// A material stack the bag lacks is logged and pays nothing.
class MaterialQuestReward : public Tallowpine::Quest::BaseQuestReward {
public:
    Data::MaterialType _materialType{};
    std::string Graphic() const override;
    void ReceiveReward() override;
    static void DeclareFields(Host::TypeBuilder<MaterialQuestReward>& builder);
};

// A random one draws its type at payment; its picture is always the Power rune's. A rune stack
// the bag lacks is logged and pays nothing.
class RuneQuestReward : public Tallowpine::Quest::BaseQuestReward {
public:
    bool _randomType = false;
    Data::RuneType _runeType{};
    int _runeLevel = 1;
    std::string Graphic() const override;
    void ReceiveReward() override;
    static void DeclareFields(Host::TypeBuilder<RuneQuestReward>& builder);
};

class StaminaQuestReward : public Tallowpine::Quest::BaseQuestReward {
public:
    std::string Graphic() const override;
    void ReceiveReward() override;
};

}  // namespace Framework::Quests
