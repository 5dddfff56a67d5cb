/*
 * Builds monsters on bare game objects and checks how they take their input, show their grade,
 * leave their spawner on death and are reset by the pool. A grade set on the actor goes on to an
 * effect skeleton in a child object and, through the first generation's setter, to a label that
 * records it. Deaths and pool spawns arrive as global events that every monster hears, so several
 * tests keep a second monster to show that each reacts to its own. The messenger and the engine
 * are shared state and are reset around each test.
 */
#include "game/battle/actors/npc/NpcActor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/brain/StateMachineInput.h"
#include "game/battle/actors/npc/MonsterSpawners.h"
#include "game/core/engines/IRarityLabel.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "tests/game/battle/actors/ActorTestKit.h"

namespace {

using Framework::MonsterRarity;
using Framework::AI::NpcActor;
using Framework::Character::Actor;
using Framework::Combat::TeamModel;
using Tallowpine::EventSystem::Messenger;
namespace Sk = Host::Skeleton;

// The health bar's side of the grade: what it was last told.
class RecordingRarityLabel : public Host::Behaviour, public Framework::Character::IRarityLabel {
public:
    // Empty until the first call, which lets a test tell a label that was never told from one told
    // Normal.
    std::optional<MonsterRarity> shown;
    void ShowRarity(MonsterRarity rarity) override { shown = rarity; }
};

// Fills the factory reference that a spawner's constructor asks for; the monsters in these tests
// are made by hand.
class NoMonsters : public Framework::AI::INewMonsterFactory {
public:
    NpcActor* CreateMonster(Host::GameObject&, const std::string&, int, const std::string&, int) override { return nullptr; }
};

// Opens the base's list of active monsters to the test and counts the removals asked of it.
class CountingSpawner : public Framework::AI::NewBaseMonsterSpawner {
public:
    explicit CountingSpawner(Framework::AI::INewMonsterFactory& factory)
        : NewBaseMonsterSpawner(nullptr, factory, room, "0") {}
    // Static because the base constructor takes it before the ordinary members of this class
    // exist.
    static inline const Host::Bound2D room{};
    void AddActiveMonster(NpcActor& monster) { MutableActiveMonsters().emplace_back(monster); }
    int ActiveMonsterCount() const { return static_cast<int>(ActiveMonsters().size()); }
    int removed = 0;
    void StartSpawn(float) override {}
    void RemoveActiveMonster(NpcActor& monster) override {
        // Counts the call itself, whether or not the monster is in the list, so a second removal
        // of the same monster would show. The base then does the real removal.
        ++removed;
        NewBaseMonsterSpawner::RemoveActiveMonster(monster);
    }
};

class NpcActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Messenger::Reset();
        // Reads the skeletons from the source tree, so the tests do not depend on the directory
        // they are run from.
        Sk::SkeletonDataCache::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "skeletons");
    }
    void TearDown() override {
        Messenger::Reset();
        Host::Engine::Reset();
    }

    // A monster with the brain runner and, when asked, the elite effect child and a health-bar label.
    NpcActor& Make(bool withEffect) {
        // The order matters: the state, the effect child, the label and the brain runner are all
        // in place before the actor is added, and the starting state is named before Setup runs.
        Host::GameObject& go = Host::GameObject::Create("Monster");
        go.AddComponent<ActorTestKit::Idle>();
        if (withEffect) {
            Host::GameObject& effect = Host::GameObject::Create("Effect_Elite", &go.transform());
            effect.AddComponent<Sk::SkeletonAnimation>().SetSkeletonData(Sk::SkeletonDataCache::Load("monsters/elite-effect"));
            effect.GetComponent<Sk::SkeletonAnimation>()->Initialize(true);
        }
        // The label belongs to its game object and this pointer just borrows it. Each call
        // overwrites the pointer, so with two monsters it means the last one made.
        label = &Host::GameObject::Create("HealthBar", &go.transform()).AddComponent<RecordingRarityLabel>();
        go.AddComponent<Framework::Character::StateMachineInput>();
        NpcActor& monster = go.AddComponent<NpcActor>();
        monster.SetStartingStateType(typeid(ActorTestKit::Idle));
        monster.Setup();
        return monster;
    }
    static std::string Playing(const NpcActor& monster) {
        // Gives an empty string when nothing plays on track 0. It goes through the effect without
        // a check, so it is for monsters made with one.
        const Sk::TrackEntry* entry = monster.EliteEffect()->state()->GetCurrent(0);
        return entry ? entry->animationName() : "";
    }

    RecordingRarityLabel* label = nullptr;
};

TEST_F(NpcActorTest, IsSteeredByItsBrainRunnerWhateverTheAISwitchSays) {
    NpcActor& monster = Make(false);
    auto* runner = monster.GetComponent<Framework::Character::StateMachineInput>();
    EXPECT_EQ(&monster.InputHandler(), runner);
    EXPECT_TRUE(runner->Active());
    // Switching the AI off has no effect on this actor: the switch still reads true afterwards.
    monster.SetEnableAI(false);
    EXPECT_TRUE(monster.EnableAI());
}

TEST_F(NpcActorTest, TheTwoGenerationsPairTheirEffectAnimationsOppositely) {
    NpcActor& monster = Make(true);
    ASSERT_NE(monster.EliteEffect(), nullptr);
    struct Case {
        bool rarity;  // first generation's setter, else SetEliteId
        int value;
        const char* playing;
        bool visible;
    };
    // "animation" stands for Rare in the first generation and for elite 1 in the second;
    // "animation2" stands for Magic and for elite 2. Grades without an animation differ too:
    // Normal and Legendary clear the track but leave the renderer on, while elite 0 also turns it
    // off.
    const Case cases[] = {
        {true, int(MonsterRarity::Rare), "animation", true},   {true, int(MonsterRarity::Magic), "animation2", true},
        {true, int(MonsterRarity::Normal), "", true},          {true, int(MonsterRarity::Legendary), "", true},
        {false, 2, "animation2", true},                        {false, 1, "animation", true},
        {false, 0, "", false},
    };
    for (const Case& c : cases) {
        // Starts from the opposite of the expected visibility, so a setter that left the renderer
        // alone would fail.
        monster.EffectRenderer()->enabled = !c.visible;
        if (c.rarity) {
            monster.SetMonsterRarity(MonsterRarity(c.value));
            EXPECT_EQ(label->shown, MonsterRarity(c.value));
        } else {
            monster.SetEliteId(c.value);
            EXPECT_EQ(monster.EliteId(), c.value);
        }
        EXPECT_EQ(Playing(monster), c.playing) << c.rarity << c.value;
        EXPECT_EQ(monster.EffectRenderer()->enabled, c.visible) << c.rarity << c.value;
    }
    Host::LogCapture log;
    // The last case, elite 0, left the renderer off, so finding it on below shows that an unknown
    // id turns it on even though no animation plays.
    monster.SetEliteId(5);
    EXPECT_TRUE(log.Contains("No effect for this eliteId 5"));
    EXPECT_EQ(Playing(monster), "");
    EXPECT_TRUE(monster.EffectRenderer()->enabled);
}

TEST_F(NpcActorTest, AMonsterWithoutAnEffectOnlyStoresItsGrade) {
    NpcActor& monster = Make(false);
    monster.SetMonsterRarity(MonsterRarity::Rare);
    monster.SetEliteId(5);
    EXPECT_EQ(monster.MonsterRarity(), MonsterRarity::Rare);
    EXPECT_EQ(monster.EliteId(), 5);
    // The label exists but was not told: without an effect, the first generation's setter stops
    // after storing the grade.
    EXPECT_FALSE(label->shown);
    EXPECT_EQ(monster.EffectRenderer(), nullptr);
}

TEST_F(NpcActorTest, ItsOwnDeathHidesTheEffectAndLeavesTheSpawnerOnceAcrossLives) {
    NpcActor& monster = Make(true);
    NpcActor& other = Make(false);
    // Declared before the spawner that is given a reference to it, so it is destroyed after it.
    NoMonsters factory;
    auto owner = std::make_shared<CountingSpawner>(factory);
    CountingSpawner& spawner = *owner;
    spawner.AddActiveMonster(monster);
    monster.SetNewSpawner(&spawner);
    // Each initialisation is a new life of the same object. If each one added a listener, the
    // single death below would count three removals.
    for (int life = 0; life < 3; ++life) monster.InitializeActor(TeamModel::NullModel());
    // Elite 2 turns the effect on, so that hiding it later is a visible change.
    monster.SetEliteId(2);
    // The event reaches every listener, so the monster has to compare the actor with itself before
    // it reacts.
    Messenger::Broadcast<Actor*>("acdie", &other);
    EXPECT_TRUE(monster.EffectRenderer()->enabled);
    EXPECT_EQ(spawner.removed, 0);
    Messenger::Broadcast<Actor*>("acdie", &monster);
    EXPECT_FALSE(monster.EffectRenderer()->enabled);
    EXPECT_EQ(spawner.removed, 1);  // one listener, not one per life
    EXPECT_EQ(spawner.ActiveMonsterCount(), 0);
}

TEST_F(NpcActorTest, ThePoolResetsADeadMonsterItHandsOutAndLeavesALivingOneAlone) {
    NpcActor& monster = Make(false);
    NpcActor& other = Make(false);
    monster.InitializeActor(TeamModel::NullModel());
    other.InitializeActor(TeamModel::NullModel());
    // The hurt flag serves as a marker: a reset clears it, so its survival shows that no reset
    // took place.
    monster.SetIsHurt(true);
    // Raises the pool's spawn event directly, with no pool behind it.
    Tallowpine::Pooling::PoolManager::OnSpawnEvent.Invoke(monster.gameObject());
    EXPECT_TRUE(monster.IsHurt());  // alive: not reset
    monster.SetIsDead(true);
    other.SetIsDead(true);
    Tallowpine::Pooling::PoolManager::OnSpawnEvent.Invoke(monster.gameObject());
    EXPECT_FALSE(monster.IsDead());
    EXPECT_FALSE(monster.IsHurt());
    EXPECT_TRUE(other.IsDead());  // another object's spawn is not this monster's
}

}  // namespace
