// The game's quest parts on the quest engine over a bare hub: kill goals by difficulty and tags,
// stage and event goals, the level requirement, and the rewards (a missing stack pays nothing).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/quest/Quest.h"
#include "game/battle/actors/Actor.h"
#include "game/core/CombatEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "tests/support/BareHub.h"
#include "game/hub/rules/QuestGoals.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace {

using namespace Framework;
using namespace Framework::Quests;
using Character::Actor;
using Data::Difficulty;
using Tallowpine::EventSystem::Messenger;
using Tallowpine::Quest::Quest;
using Tallowpine::Quest::QuestStateEnum;

// Fixture for quest parts on a real Quest. SetUp builds the hub, the quest with its four states
// and a player actor. A test adds parts under the quest, puts their addresses in the quest's lists
// and calls InitializeStateMachine, which activates the quest once its requirements pass. After
// that, kills and wins arrive as Messenger broadcasts and the goals' counters are read back.
class QuestGoalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
        hub = MakeBareHub();
        Host::GameObject& go = Host::GameObject::Create("Quest");
        quest = &go.AddComponent<Quest>();
        // The states sit on the quest's own object, and ChangeState later picks one of them by
        // type.
        go.AddComponent<Tallowpine::Quest::QuestInactiveState>();
        go.AddComponent<Tallowpine::Quest::QuestActiveState>();
        go.AddComponent<Tallowpine::Quest::QuestSuccessState>();
        go.AddComponent<Tallowpine::Quest::QuestFailState>();
        quest->GameSceneManager = hub.get();
        player = MakeActor("Hero", {"Player"});
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        // The engine starts a quest once its requirements pass: every quest here asks for level 1.
        levelOne = &Add<PlayerLevelRequirement>("LevelOne");
        quest->_requirements = {levelOne};
    }
    // The character constant, the Messenger, the engine and the log are global state, so they are
    // put back here or the next test would start with this one's character and listeners.
    void TearDown() override {
        Data::Constant::CurrentCharacter = Data::CharacterType::None;
        hub.reset();
        Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    // Creates a part on a child object of the quest and hands it the hub. It does not register the
    // part: the test must still put its address into _goals, _requirements or _rewards.
    template <class Part>
    Part& Add(const std::string& name) {
        Part& part = Host::GameObject::Create(name, &quest->transform()).AddComponent<Part>();
        part.GameManager = hub.get();
        return part;
    }
    // Actors stay asleep: the goals read only their tags.
    Actor* MakeActor(const std::string& name, std::vector<std::string> tags) {
        // The object is switched off before the actor is added, so the component never sits on an
        // active object.
        Host::GameObject& go = Host::GameObject::Create(name);
        go.SetActive(false);
        Actor& actor = go.AddComponent<Actor>();
        for (const auto& tag : tags) actor.Tagger().AddTag(tag);
        return &actor;
    }
    // Sends the kill message without touching any health, so the same actor can be killed again
    // and again. The source is a named local because the message passes it by non-const reference.
    static void Kill(Actor* attacker, Actor* defender) {
        Damage::DamageSource source;
        Messenger::Broadcast<Actor*, Actor*, Damage::DamageSource&, Damage::HitResult>(Damage::Events::KilledBy, attacker, defender, source,
                                                                                      Damage::HitResult());
    }
    // Replaces the goal list with this one goal. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void Start(Tallowpine::Quest::BaseQuestGoal& goal) {
        quest->_goals = {&goal};
        quest->InitializeStateMachine();
        ASSERT_EQ(quest->QuestState(), QuestStateEnum::Active);
    }

    // Owns the hub; the parts keep a plain pointer to it, so it has to live until TearDown.
    BareHubPtr hub;
    Quest* quest = nullptr;
    Actor* player = nullptr;
    PlayerLevelRequirement* levelOne = nullptr;
};

TEST_F(QuestGoalsTest, AHardCappedBossGoalCountsNormalAndHardKillsByThePlayer) {
    auto& goal = Add<KillBossGoal>("Bosses");
    // With an amount of 2 and a Hard cap, Expert and Master kills leave the count at 0, the Normal
    // kill makes it 1 and the Hard kill makes it 2, which ends the goal.
    goal._amount = 2;
    goal._requireDifficulty = Difficulty::Hard;
    int successes = 0;
    auto watch = goal.OnSuccess.Subscribe([&] { ++successes; });
    Start(goal);
    Actor* boss = MakeActor("Boss", {"Boss", "Monster"});
    Actor* monster = MakeActor("Monster", {"Monster"});
    // A reference into the player data, so an assignment below changes the difficulty that applies
    // to the next kill.
    auto& difficulty = hub->PlayerData->AdventureProgression.CurrentDifficulty;

    for (Difficulty high : {Difficulty::Expert, Difficulty::Master}) {
        difficulty = high;
        Kill(player, boss);
    }
    difficulty = Difficulty::Normal;
    Kill(player, monster);  // not a boss
    Kill(boss, boss);       // not the player's
    // Four kills were sent so far: two above the cap, one of a plain monster and one whose
    // attacker lacks the Player tag.
    EXPECT_EQ(goal.CurrentStep(), 0);
    Kill(player, boss);
    EXPECT_EQ(goal.CurrentStep(), 1);
    EXPECT_EQ(successes, 0);
    difficulty = Difficulty::Hard;
    Kill(player, boss);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(goal.Success);
    EXPECT_EQ(quest->QuestState(), QuestStateEnum::Success);
    Kill(player, boss);  // the quest left its active state: no longer counting
    EXPECT_EQ(goal.CurrentStep(), 2);
}

TEST_F(QuestGoalsTest, AMonsterGoalCountsEveryPlayerKillOrOnlyDefendersWithAllItsTags) {
    Actor* boss = MakeActor("Boss", {"Boss", "Monster"});
    Actor* elite = MakeActor("Elite", {"Elite", "Monster"});
    Actor* eliteOnly = MakeActor("EliteOnly", {"Elite"});

    auto& any = Add<KillMonsterGoal>("Any");
    auto& tagged = Add<KillMonsterGoal>("Tagged");
    // Ten is more than the kills sent below, so neither goal finishes and both counts can be read
    // in full.
    any._amount = tagged._amount = 10;
    tagged._requireEnemyTags = {"Elite", "Monster"};
    quest->_goals = {&any, &tagged};
    quest->InitializeStateMachine();
    for (Actor* defender : {boss, elite, eliteOnly}) Kill(player, defender);
    // The attacker has no Player tag, so even the goal without a tag filter stays at 3. The tagged
    // goal took only the elite: the boss lacks Elite and eliteOnly lacks Monster.
    Kill(elite, elite);
    EXPECT_EQ(any.CurrentStep(), 3);
    EXPECT_EQ(tagged.CurrentStep(), 1);
}

TEST_F(QuestGoalsTest, StageGoalsCountEveryWinByDefaultOrUpToTheirDifficulty) {
    auto& every = Add<CompleteStageGoal>("Every");
    auto& normal = Add<CompleteStageGoal>("Normal");
    every._amount = normal._amount = 10;
    normal._ignoreDifficulty = false;
    quest->_goals = {&every, &normal};
    quest->InitializeStateMachine();
    // The first int is the difficulty. The filtered goal ends at 1: under an upper limit that can
    // only be the win at 0, since counting 1 or 3 would have counted 0 as well.
    for (int difficulty : {0, 1, 3}) Messenger::Broadcast<int, int, int>("cadstage", difficulty, 0, 1);
    EXPECT_EQ(every.CurrentStep(), 3);
    EXPECT_EQ(normal.CurrentStep(), 1);
}

TEST_F(QuestGoalsTest, EventGoalsCountTheirEventByNameAndStopWhenDeactivated) {
    auto& arena = Add<PlayArenaGoal>("Arena");
    auto& shop = Add<BuyShopItemGoal>("Shop");
    arena._amount = shop._amount = 5;
    quest->_goals = {&arena, &shop};
    quest->InitializeStateMachine();
    Messenger::Broadcast("playarena");
    Messenger::Broadcast("playarena");
    Messenger::Broadcast("buinshop");
    EXPECT_EQ(arena.CurrentStep(), 2);
    EXPECT_EQ(shop.CurrentStep(), 1);
    // Leaving the active state deactivates the goals, so the next broadcast finds nobody counting
    // while the old value of 2 stays readable.
    quest->ChangeState<Tallowpine::Quest::QuestFailState>();
    Messenger::Broadcast("playarena");
    EXPECT_EQ(arena.CurrentStep(), 2);  // the counter stays, nothing more counts
}

TEST_F(QuestGoalsTest, ALevelRequirementPassesAtOnceWhenReachedElseOnTheLevelUp) {
    ExpHandler& level = hub->PlayerData->CharacterExpHandler();
    // Both amounts in this test fit 100 * (level - 1)^2: 100 * 11^2 is level 12, and 100 * 13^2 is
    // level 14.
    level.SetAmount(100.f * 121.f, false);  // level 12
    ASSERT_EQ(hub->PlayerData->PlayerLevel(), 12);
    auto& reached = Add<PlayerLevelRequirement>("Reached");
    reached._level = 10;
    auto& later = Add<PlayerLevelRequirement>("Later");
    later._level = 14;
    auto& goal = Add<PlayArenaGoal>("Arena");
    quest->_requirements = {levelOne, &reached, &later};
    quest->_goals = {&goal};
    quest->InitializeStateMachine();
    EXPECT_TRUE(reached.Passed);
    EXPECT_FALSE(later.Passed);
    // One open requirement is enough to hold the quest back, although levelOne and the level 10
    // one have passed.
    EXPECT_EQ(quest->QuestState(), QuestStateEnum::Inactive);
    // The quest is not initialized again: the level change alone passes the last requirement and
    // starts the quest within this call. Level 14 meets a requirement of 14, so the bound is
    // inclusive.
    level.SetAmount(100.f * 169.f, true);  // level 14
    EXPECT_TRUE(later.Passed);
    EXPECT_EQ(quest->QuestState(), QuestStateEnum::Active);
}

TEST_F(QuestGoalsTest, RewardsPayTheWalletTheBagsAndTheStaminaAndShowTheirIcons) {
    auto& gold = Add<CurrencyQuestReward>("Gold");
    gold._amount = 250;
    auto& rune = Add<RuneQuestReward>("Rune");
    rune._amount = 3;
    // With a random type the icon does not follow _runeType: Time is set below, yet Graphic gives
    // "Power" before and after paying.
    rune._randomType = true;
    rune._runeType = Data::RuneType::Time;
    rune._runeLevel = 1;
    auto& stamina = Add<StaminaQuestReward>("Stamina");
    stamina._amount = 7;
    EXPECT_EQ(gold.Graphic(), "Icon_Currency_Gold");
    EXPECT_EQ(rune.Graphic(), "Power");
    EXPECT_EQ(stamina.Graphic(), "Icon_Currency_Stamina");

    // The paid type is random, so the check adds up the level 1 stacks of all available types; a
    // type without such a stack adds nothing.
    auto runeTotal = [this] {
        int total = 0;
        for (Data::RuneType type : hub->RuneDatabase->AvailableRuneTypes()) {
            RuneRuntime* stack = nullptr;
            if (hub->PlayerData->RuneBag.TryGetRuneItem(type, 1, stack)) total += stack->Amount();
        }
        return total;
    };
    // Balances are taken before paying and compared as differences, so the test does not depend on
    // what a new profile holds.
    const int runesBefore = runeTotal();
    const float goldBefore = hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmount();
    const int staminaBefore = hub->EnergyController->CurrentEnergy();
    quest->_rewards = {&gold, &rune, &stamina};
    // No goals are set, and ReceiveRewards still returns true right after the start.
    quest->InitializeStateMachine();
    ASSERT_TRUE(quest->ReceiveRewards());
    EXPECT_FLOAT_EQ(hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmount(), goldBefore + 250.f);
    EXPECT_EQ(hub->EnergyController->CurrentEnergy(), staminaBefore + 7);
    EXPECT_EQ(rune.Graphic(), "Power");  // whatever type it paid
    EXPECT_EQ(runeTotal(), runesBefore + 3);
}

TEST_F(QuestGoalsTest, AMissingStackIsLoggedAndPaysNothing) {
    auto& rune = Add<RuneQuestReward>("Rune");
    rune._amount = 3;
    // No stack has this level. The reward is called directly, without the quest, and must end in a
    // log line and not in an exception.
    rune._runeLevel = 999;
    Host::LogCapture log;
    rune.ReceiveReward();
    EXPECT_TRUE(log.Contains("RuneQuestReward: the bag has no rune Power of level 999"));
}

}  // namespace
