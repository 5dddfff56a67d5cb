// The grave event on the built-in grave: the three-per-run limit, where the grave stands, who may
// press it, the player's protections while the ring fills, and how many deaths use a grave up.
#include "game/features/scenes/events/GraveResurrectionEvent.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/states/CharacterEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/core/stats/StatKey.h"
#include "game/features/scenes/events/GraveActor.h"
#include "game/features/stages/TurnListSpawners.h"
#include "host/core/Engine.h"
#include "host/ui/Text.h"
#include "host/random/Random.h"
#include "tests/game/features/monsters/MonsterKit.h"
#include "tests/game/features/scenes/BattleSceneKit.h"
#include "tests/game/features/scenes/events/StageEventKit.h"

namespace {

using namespace MonsterKit;
using namespace Framework::Stages;
using Framework::Character::NpcPlayerActor;
using Framework::Character::PlayerActor;
using Tallowpine::EventSystem::Messenger;

// Rooms of a chosen width from a chosen left edge; counts the camera's moves.
class GraveCamera : public StageEventKit::RoomCamera {
public:
    // With the defaults, room 2 spans 0 + 20 * 2 = 40 to 60; a test that needs another layout sets
    // these two before it makes the grave.
    float left = 0.f, width = 20.f;
    // Running sum of the zoom amounts, so a return to 0 means that what was zoomed in was zoomed
    // out again by the same amount.
    float zoom = 0.f;
    // Follow targets added minus those removed: 1 while a target is held, 0 once it has been let
    // go.
    int follows = 0;
    void CalculateRoomBound(int index, Host::Bound2D& bound) const override {
        bound.Set(left + width * static_cast<float>(index), left + width * static_cast<float>(index + 1), -3.f, 6.f);
    }
    void Zoom(float amount, float) override { zoom += amount; }
    void AddFollowTarget(Host::Transform&, float, float, float, Host::Vector2) override { ++follows; }
    void RemoveFollowTarget(Host::Transform&, float) override { --follows; }
};

// The ally the grave raises, without a hub to build a fake fighter from: the player's loadout under
// a drawn name, its level within 3 of the player's.
inline Framework::PlayerGameplayData GraveAllyLoadout(const Framework::PlayerGameplayData& origin) {
    // Everything but the name and the level stays as the player has it, equipment included if the
    // loadout carries any.
    Framework::PlayerGameplayData ally = origin;
    ally.PlayerName = "Rowan" + std::to_string(Host::Random::Range(0, 10));
    // For a player of level 20 this gives 17 to 23. The floor matters for low levels: level 2 with
    // a draw of -3 would be -1 and becomes 1.
    ally.PlayerLevel = std::max(1, origin.PlayerLevel + Host::Random::Range(-3, 4));
    return ally;
}

// Fixture for one run of the stage. Grave() makes a grave event through a new creator, MakeHero()
// supplies the fighters, RaiseAt() plays one full press, and the fake spawnAlly hands back the
// fixture's own ally and notes under which name it was asked for. The creator gets plain pointers
// to the camera, the local player and the spawner, so it must not be used after the fixture is
// gone.
class GraveResurrectionEventTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        // The count of graves is static and outlives a test. Without this reset, graves built by
        // earlier tests would use up the limit of three and Grave() would return null.
        GraveResurrectionCreator::ResetGraveSpawnedForTests();
        Factory({Row("goblin", 100.f, 1.f)});
        Host::GameObject::Create("Services").AddComponent<Framework::ServiceLocator>();
        stage.MonsterIds = {"goblin"};
        // Gives the stage three waves of one goblin each; the conditionals choose which wave's
        // field is assigned to, w = 2 writing HasWave2, MonsterWave2 and Wave2.
        for (int w = 1; w <= 3; ++w) {
            (w == 1 ? stage.HasWave1 : w == 2 ? stage.HasWave2 : stage.HasWave3) = true;
            (w == 1 ? stage.MonsterWave1 : w == 2 ? stage.MonsterWave2 : stage.MonsterWave3) = {{"goblin", 1}};
            (w == 1 ? stage.Wave1 : w == 2 ? stage.Wave2 : stage.Wave3) = {{1.f, 0.f}};
        }
        spawner = std::make_shared<AdventureSpawner>(teams, *factory, stage, room, 3, nullptr);
        local.PlayerName = "Me";
        local.PlayerLevel = 20;
    }
    std::shared_ptr<GraveResurrectionCreator> Creator() {
        GraveSources sources;
        // The coroutine awaits nothing, so its result is ready as soon as it has run. The name is
        // noted on each call, which lets a test count the raises as well as check who was raised.
        sources.spawnAlly = [this](Framework::PlayerGameplayData data) -> Host::Task<NpcPlayerActor*> {
            allyData.push_back(data.PlayerName);
            co_return Ally();
        };
        sources.localPlayer = &local;
        sources.makeAllyLoadout = GraveAllyLoadout;
        sources.gameplayCamera = &camera;
        sources.spawner = spawner.get();
        return std::make_shared<GraveResurrectionCreator>(std::move(sources));
    }
    // The cell's first entry is the chance, "1" being one that passes; a second entry, where
    // given, is the room's index. The result is null when the creator returned something other
    // than a grave. Since each call uses a fresh creator, the limit of three has to be kept
    // outside it.
    std::shared_ptr<GraveEvent> Grave(std::vector<std::string> cell = {"1"}) {
        return std::dynamic_pointer_cast<GraveEvent>(Creator()->Create(cell));
    }
    // A hero of team 0, tagged as the player or not.
    template <class Hero = PlayerActor> Hero& MakeHero(const char* name, bool tagged) {
        Host::GameObject& go = Host::GameObject::Create(name);
        go.SetLayer(GraveActor::kPlayerLayer);
        // The body has to come first: the next line dereferences GetComponent without a check.
        BattleSceneKit::MakeHeroBody<Hero>(go);
        auto& hero = *go.GetComponent<Hero>();
        if (tagged) hero.Tagger().AddTag("Player");
        // Starts at 0 so that the grave's protection can be read as a plain difference: 1 while
        // the ring fills, 0 again after it.
        hero.Stats().AddStat(Framework::Attributes::StatKeys::DmgReduction, 0.f, 0.f, 1000.f);
        teams->AddActor(0, hero);
        hero.InitializeActor(teams->GetTeamModel(0));
        hero.Health().SetMaxHealth(100.f);
        hero.Health().SetCurrentHealth(100.f);
        return hero;
    }
    // Built on the first raise and reused for later ones, so a test with several raises gets the
    // same actor, with the same instance id, back from the grave.
    NpcPlayerActor* Ally() {
        if (!ally) ally = &MakeHero<NpcPlayerActor>("Ally", false);
        return ally;
    }
    // The layer is written by hand and not read from the object, so the contact counts as a hero's
    // whatever layer the object is on. It keeps a pointer to the object, which must outlive the
    // contact.
    static Host::Physics::Contact2D ContactOf(Host::GameObject& go) {
        Host::Physics::Contact2D contact;
        contact.otherGameObject = &go;
        contact.otherLayer = GraveActor::kPlayerLayer;
        return contact;
    }
    // Sixty frames are one second of game time.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(1.f / 60.f);
    }
    // The hero at the grave presses its button; the ring fills and the ally rises.
    void RaiseAt(GraveActor& grave, PlayerActor& hero) {
        // The contact must come before the press, because a press with nobody at the grave does
        // nothing.
        grave.OnTriggerEnter2D(ContactOf(hero.gameObject()));
        grave.Interact();
        // Turns the ring's seconds into frames and adds 10 to get past its end: a timer of 2
        // seconds would run 130 frames.
        Frames(static_cast<int>(grave.cooldownTimer * 60.f) + 10);
    }

    GraveCamera camera;
    Framework::AdventureLevelData stage;
    Host::Bound2D room;
    std::shared_ptr<AdventureSpawner> spawner;
    Framework::PlayerGameplayData local;
    // Null until the first call of Ally(), which also means that no ally has been raised yet.
    NpcPlayerActor* ally = nullptr;
    std::vector<std::string> allyData;
};

// The fake fighter generator refuses a loadout it cannot imitate (here: no scene manager to build
// from); the grave is then not made and the chance is spent.
TEST_F(GraveResurrectionEventTest, AnAllyThatCannotBeBuiltMakesNoGrave) {
    // Neither makeAllyLoadout nor spawnAlly is set, while the chance "1" passes, so the refusal
    // does not come from the cell.
    GraveSources sources;
    sources.localPlayer = &local;
    sources.gameplayCamera = &camera;
    sources.spawner = spawner.get();
    const auto event = std::make_shared<GraveResurrectionCreator>(std::move(sources))->Create({"1"});
    EXPECT_FALSE(std::dynamic_pointer_cast<GraveEvent>(event));
}

TEST_F(GraveResurrectionEventTest, OnlyThreePassedChancesPerRunBuildAGrave) {
    // The two refused cells come first on purpose of the count below: it still reads 3 after three
    // graves, so a chance that did not pass takes nothing from the limit.
    EXPECT_FALSE(Grave({"0"})) << "a failed chance";
    EXPECT_FALSE(Grave({"x"})) << "an unreadable chance";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Grave()) << i;
    EXPECT_EQ(GraveResurrectionCreator::GraveSpawned(), 3);
    EXPECT_FALSE(Grave()) << "the fourth";
    EXPECT_FALSE(Grave()) << "and every later one";
}

TEST_F(GraveResurrectionEventTest, TheGraveStandsInTheCellsRoomClearOfTheOriginWithItsHerosNameAndLevel) {
    camera.left = -1.f;
    camera.width = 4.f;  // room 0 is [-1, 3]: the draw can only give 1
    auto event = Grave({"1", "0"});
    ASSERT_TRUE(event && event->Grave());
    // The drawn place, 1, is too near the origin, so the grave is expected 2 further out, at 3.
    EXPECT_EQ(event->Grave()->CachedTransform().position(), (Host::Vector3{3.f, 0.f, 0.f}));
    EXPECT_EQ(event->EventState(), StageEventState::Executing);
    EXPECT_EQ(event->Grave()->playerName->text(), event->AllyData().PlayerName + "\nlv " + std::to_string(event->AllyData().PlayerLevel));
    EXPECT_NEAR(event->AllyData().PlayerLevel, 20, 3);

    camera.left = 0.f;
    camera.width = 20.f;
    for (int seed = 0; seed < 5; ++seed) {
        // Five seeds need five graves, more than a run allows. Without the reset a later Grave()
        // would be null and the line that reads its position would dereference it.
        GraveResurrectionCreator::ResetGraveSpawnedForTests();
        Host::Random::InitState(seed);
        auto placed = Grave({"1", "2"});
        const float x = placed->Grave()->CachedTransform().position().x;
        // Room 2 is 40 to 60 here, and the grave keeps 2 clear of either wall.
        EXPECT_GE(x, 42.f);
        EXPECT_LE(x, 58.f);
    }
}

TEST_F(GraveResurrectionEventTest, PressingWithNoPlayerInRangeLogsAndLeavesTheGraveUsable) {
    auto event = Grave();
    GraveActor& grave = *event->Grave();
    // On the heroes' layer but without the "Player" tag: the contact is accepted, yet the press
    // finds no player to act for.
    auto& other = MakeHero("Untagged", false);
    grave.Interact();  // nobody at the grave: nothing happens
    EXPECT_FALSE(grave.Interacted());
    grave.OnTriggerEnter2D(ContactOf(other.gameObject()));
    grave.Interact();
    EXPECT_TRUE(log.Contains("No player in range of grave"));
    EXPECT_FALSE(grave.Interacted());
    // Longer than the 150 frames in which a properly pressed grave raises its ally in the next
    // test, so a ring wrongly started would have shown by now.
    Frames(200);
    EXPECT_FALSE(grave.CompleteAnimProgress());
    EXPECT_TRUE(allyData.empty());
}

TEST_F(GraveResurrectionEventTest, ThePlayerIsProtectedOnlyWhileTheRingFillsAndTheAllyRisesAtTheGrave) {
    auto event = Grave();
    auto other = Grave();  // a second grave in the stage
    GraveActor& grave = *event->Grave();
    auto& hero = MakeHero("Hero", true);
    bool movie = false;
    // Declared after the flag that its callback writes, so the flag is destroyed later than the
    // listener.
    Tallowpine::EventSystem::Subscription movieListener(
        "SetActiveMovieMode", Host::Callback<bool>::Lambda(this, 1, [&](bool on) { movie = on; }));
    grave.OnTriggerEnter2D(ContactOf(hero.gameObject()));
    grave.Interact();
    // Half a second in, with the ring still filling: the protections must be in force at once.
    Frames(30);
    EXPECT_TRUE(movie);
    EXPECT_TRUE(hero.Health().Invincible());
    EXPECT_TRUE(hero.StatusEngine().IsImmune("CrowdControl"));
    EXPECT_TRUE(hero.StatusEngine().IsLocked());
    EXPECT_EQ(hero.Stats().GetValue(Framework::Attributes::StatKeys::DmgReduction, 0.f), 1.f);
    EXPECT_EQ(camera.follows, 1);
    // Two and a half seconds after the press the ring is full, and what was given to the hero and
    // the camera must have been taken back.
    Frames(120);
    EXPECT_FALSE(movie);
    EXPECT_FALSE(hero.Health().Invincible());
    EXPECT_FALSE(hero.StatusEngine().IsImmune("CrowdControl"));
    EXPECT_FALSE(hero.StatusEngine().IsLocked());
    EXPECT_EQ(hero.Stats().GetValue(Framework::Attributes::StatKeys::DmgReduction, 0.f), 0.f);
    EXPECT_EQ(camera.follows, 0);
    EXPECT_FLOAT_EQ(camera.zoom, 0.f);
    EXPECT_EQ(camera.shakes, 1);
    EXPECT_EQ(event->EventState(), StageEventState::Completed);
    EXPECT_EQ(other->EventState(), StageEventState::Executing) << "the other grave raised nobody";
    // Comparing the whole list proves a single raise, under the name that the event had drawn.
    EXPECT_EQ(allyData, std::vector<std::string>{event->AllyData().PlayerName});
    ASSERT_TRUE(ally);
    EXPECT_TRUE(ally->gameObject().activeSelf());
    EXPECT_EQ(ally->CachedTransform().position().x, grave.CachedTransform().position().x);
    EXPECT_EQ(grave.AttachedActor(), ally);
    // The grave is hidden while its ally lives and comes back when the ally dies, as the next test
    // shows.
    EXPECT_FALSE(grave.gameObject().activeSelf());
}

TEST_F(GraveResurrectionEventTest, EachDeathOfTheAllyCountsOnceAndTheThirdLeavesTheGraveInert) {
    auto event = Grave();
    GraveActor& grave = *event->Grave();
    // Two revives after the first raise make three lives, hence the three rounds below.
    ASSERT_EQ(grave.maxReviveCount, 2);
    auto& hero = MakeHero("Hero", true);
    for (int death = 1; death <= 3; ++death) {
        RaiseAt(grave, hero);
        ASSERT_EQ(grave.AttachedActor(), ally) << death;
        // Moves the ally to 8, 9 and then 10, so the grave has to follow it to a new place at each
        // death.
        ally->transform().SetPosition({7.f + death, 0.f, 0.f});
        // The message carries nothing but an instance id; the grave has to compare it with its own
        // ally's.
        Messenger::Broadcast<int>(Framework::Character::Events::EndDieAnimation, ally->gameObject().GetInstanceID());
        EXPECT_EQ(grave.DeadCount(), death);
        EXPECT_TRUE(grave.gameObject().activeSelf()) << "the grave stands where the ally fell";
        EXPECT_EQ(grave.CachedTransform().position().x, 7.f + death);
        // After deaths 1 and 2 the grave can be pressed again; after the third, past
        // maxReviveCount, it stays marked as used.
        EXPECT_EQ(grave.Interacted(), death == 3) << death;
    }
    EXPECT_FALSE(grave.interactCanvas->activeSelf());
    Messenger::Broadcast<int>(Framework::Character::Events::EndDieAnimation, -5);  // someone else's death
    EXPECT_EQ(grave.DeadCount(), 3);
}

}  // namespace
