// The weapon switch with a standing-alone scene that builds both heroes from the built-in moves:
// who may get the drop and where, the hidden second hero of another weapon (a locked mastery lends
// three skills), the swap carrying health, stats, pet, motion and action, the switch button locked
// during skills, and the in-stage tutorial holding the spawner until the button is pressed.
#include "game/features/scenes/events/SpawnWeaponSwitchEvent.h"

#include <gtest/gtest.h>

#include "framework/pooling/PoolManager.h"
#include "framework/scenes/AssetPreloader.h"
#include "framework/scenes/PreloadableTree.h"
#include "game/battle/bots/AIBehaviorDatabase.h"
#include "game/data/rows/MonsterRows.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/animation/PlayerAnimationEngine.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/actors/controls/PadWidgets.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/npc/MonsterSpawners.h"
#include "game/battle/actors/states/AirStates.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/Health.h"
#include "game/battle/moves/BasicAttackState.h"
#include "game/battle/status/StatusEngine.h"
#include "game/core/stats/StatKey.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/progression/PetActor.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/scenes/GameplayScene.h"
#include "game/features/scenes/events/WeaponSwitchTutorial.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/physics/Physics2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"

namespace {

using namespace Framework;
using namespace Framework::Stages;
using Character::PlayerActor;
using Data::ItemType;

// A battle standing alone: templates load at once, the masteries are the test's.
class SwitchScene : public Host::Behaviour, public GameplayScene {
public:
    // Borrowed from the fixture, which assigns it right after adding the component and must keep
    // the database alive as long as the scene. It is null until then.
    Progression::WeaponMasteryDatabase* masteries = nullptr;
    // Neither condition ever holds, so the battle cannot end by itself while a test steps many
    // frames.
    bool CheckWinCondition() override { return false; }
    bool CheckLoseCondition() override { return false; }
    void OnWin() override {}
    void OnLose() override {}

protected:
    const Progression::WeaponMasteryDatabase* MasteryDatabase() const override { return masteries; }
    // The task is taken and dropped, so no loading step holds the scene back.
    void AddBlockingTask(Host::Task<void>) override {}
};

class PadController : public Host::Behaviour {};
// The screen that owns the control pad's presenter. The hero reference has to be assigned before
// initialization, because it is passed to the presenter's constructor there and not read again
// from this field.
class PadScreen : public Tallowpine::UI::BaseScenePresenterOf<PadController> {
public:
    std::shared_ptr<Character::PlayerActorReference> hero;
    std::shared_ptr<Controls::ControlViewPresenter> pad;

protected:
    void Initialize(PadController&) override {
        pad = std::make_shared<Controls::ControlViewPresenter>(*this, transform(), hero);
        AddViewPresenter(pad);
    }
};

// A spawner whose routine only counts its frames.
class SwitchTestMonsterFactory : public AI::IMonsterFactory {
public:
    // Both overloads return null: the tests need the spawner's running or paused routine, not its
    // monsters.
    AI::NpcActor* CreateMonster(const MonsterData&, Host::GameObject&, int, MonsterRarity, Host::Vector3) override { return nullptr; }
    AI::NpcActor* CreateMonster(const std::string&, Host::GameObject&, int, MonsterRarity, Host::Vector3) override { return nullptr; }
};
// Never reports a clear stage, so the stage cannot finish under a test that is watching the pause.
class SwitchTestSpawner : public AI::BaseMonsterSpawner {
public:
    using BaseMonsterSpawner::BaseMonsterSpawner;
    // Grows by one for each frame the routine runs. Two equal readings some frames apart mean the
    // spawner is paused, and a larger second one means it runs.
    int ticks = 0;
    bool IsStageClear() const override { return false; }
    void AddToSpawnedActor(Character::Actor&) override {}

protected:
    // The loop has no exit of its own, so the routine lasts until the task is stopped from
    // outside.
    Host::Task<void> _Spawn(float) override {
        for (;;) {
            ++ticks;
            co_await Host::NextFrame();
        }
    }
};

// Builds the hero body for the template registry. The scene's first hero is made from it, so it
// must hold the parts that the swap reads or writes: health, statuses, movement, input, rigidbody
// and states. The body and collider references are kept to be handed to the actor at the end.
void MakeSwitchHeroBody(Host::GameObject& go) {
    using namespace Character;
    Host::GameObject& graphic = Host::GameObject::Create("Graphic", &go.transform());
    graphic.AddComponent<Host::Skeleton::SkeletonAnimation>();
    go.AddComponent<PlayerAnimationEngine>()._graphicTransform = Host::Handle<Host::Transform>(graphic.transform());
    auto& movement = go.AddComponent<SimpleMovementEngine>();
    movement.SetSpeed(5.f);
    movement.MovementBound().Set(-20.f, 20.f, -1.f, 20.f);
    // Heights are not limited, while the sideways limits of -20 and 20 stay in use. The swap test
    // lifts the hero to height 3 and lets it fall.
    movement.SetUsingVerticalBound(false);
    go.AddComponent<Health>();
    go.AddComponent<Status::StatusEngine>();
    go.AddComponent<Damage::DamageCalculator>();
    auto& body = go.AddComponent<Host::Physics::Rigidbody2D>();
    body.SetFreezeRotation(true);
    auto& collider = go.AddComponent<Host::Physics::BoxCollider2D>();
    HeroStateKit::AddCharacterStates(go);
    go.AddComponent<MultiInputHandler>();
    go.AddComponent<PlayerInput>();
    go.AddComponent<BehaviourTreeInput>();
    auto& hero = go.AddComponent<PlayerActor>();
    hero.SetStartingStateType(typeid(IdleState));
    hero.SetRigidbody(&body);
    hero.SetCollider(&collider);
    // With the AI off, the hero moves only by what a test sets: its state, its position and its
    // stick.
    hero.SetEnableAI(false);
}

// Makes a mastery with skills 0 to 4 and nothing equipped. The empty slots matter: the drop test
// tells a lent copy from the database's own mastery by which of them has skills in its slots.
std::shared_ptr<Progression::WeaponMasteryRuntime> SwitchTestMastery(ItemType type, bool unlocked) {
    auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
    mastery->MasteryType = type;
    mastery->Unlocked = unlocked;
    // The swap test reads this path back from the switch button, for example "icons/GreatSword"
    // once the other weapon is in hand.
    mastery->Icon = "icons/" + std::string(Tallowpine::Util::EnumName(type));
    for (int id = 0; id < 5; ++id) {
        auto skill = std::make_shared<Progression::WeaponSkillRuntime>();
        skill->Id = id;
        mastery->AddSkill(skill);
    }
    return mastery;
}

// The loadouts differ on purpose: a great sword has 500 health and 40 damage, the other weapons
// 300 and 25. After a swap the numbers therefore show whose stats the second hero is using.
PlayerGameplayData SwitchTestLoadout(ItemType type) {
    const std::string weapon(Tallowpine::Util::EnumName(type));
    PlayerGameplayData loadout;
    loadout.MasteryType = type;
    // The bow alone has its own prefix; a hammer shares the sword's animations.
    loadout.AnimationPrefix = type == ItemType::Bow ? "bow/" : "sword/";
    loadout.BasicAttackPrefabPath = "Moves/" + weapon + "/BasicAttack";
    loadout.JumpAttackPrefabPath = "Moves/" + weapon + "/JumpAttack";
    loadout.LandingAttackPrefabPath = "Moves/" + weapon + "/LandingAttack";
    loadout.DashPrefabPath = "Moves/" + weapon + "/Dash";
    // Goes through the skeleton cache, so the cache's folder must be set before the first loadout
    // is built.
    loadout.PlayerSkeletonDataAsset = Host::Skeleton::SkeletonDataCache::Load("hero/" + weapon);
    auto stats = std::make_shared<Attributes::StatGroup>();
    stats->AddStat(Attributes::StatKeys::Hp, type == ItemType::GreatSword ? 500.f : 300.f, 0.f, 1e9f);
    stats->AddStat(Attributes::StatKeys::Damage, type == ItemType::GreatSword ? 40.f : 25.f, 0.f, 1e9f);
    loadout.Stats = stats;
    return loadout;
}

// Each test starts with a great sword hero, its pet, a control pad and a spawner already running,
// but without an event. The raw pointers refer to components of engine objects, so they are good
// only between the two engine resets.
class SpawnWeaponSwitchEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Quiets the console but not the capture: the drop test still finds its message there.
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        // Comes before any object is created, since a reset afterwards would take the new ones
        // away too.
        Host::Engine::Reset();
        Host::Files::SetDataRoot(HeroStateKit::DataDir());
        Host::Skeleton::SkeletonDataCache::SetFolder(HeroStateKit::DataDir() / "skeletons");
        auto& pools = Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        pools.SetRoot(&Host::GameObject::Create("PoolRoot").transform());
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        Host::TemplateRegistry::Register("test/SwitchHero", [](Host::GameObject& go) { MakeSwitchHeroBody(go); });

        // Only the great sword is unlocked. As the hero already holds one, a drop is a bow or a
        // hammer, both locked, and so leads to the lending of skills.
        for (ItemType type : {ItemType::GreatSword, ItemType::Bow, ItemType::Hammer})
            masteries.AddMastery(SwitchTestMastery(type, type == ItemType::GreatSword));
        scene = &Host::GameObject::Create("Battle").AddComponent<SwitchScene>();
        scene->masteries = &masteries;
        scene->_playerTemplate = Host::TemplateRegistry::Get("test/SwitchHero");
        teams = std::make_shared<Combat::TeamManager>();
        // The hero is spawned, its resources are requested, and it is given its loadout and team
        // before the shared reference is filled. Whatever follows that reference thus meets a hero
        // that is set up.
        PlayerActor* hero = scene->SpawnPlayerActor();
        scene->RequestPlayerResources("local", SwitchTestLoadout(ItemType::GreatSword));
        scene->SetupPlayerActor(*hero, "local", SwitchTestLoadout(ItemType::GreatSword), teams->GetTeamModel(0));
        scene->LocalPlayerRef()->SetValue(Host::Handle<PlayerActor>(hero));
        pet = &Host::GameObject::Create("Pet").AddComponent<Progression::PetActor>();
        // The link is kept at both ends, the pet's master and the hero's pet, so a swap has to
        // move both.
        pet->Master = Host::Handle<Character::Actor>(hero);
        hero->PetActor = Host::Handle<Progression::PetActor>(pet);

        // Needs the scene's player reference, so it follows the hero's setup.
        BuildPad();
        // Started before any event exists, so a count that stops rising later is the event's
        // doing.
        spawner = std::make_shared<SwitchTestSpawner>(teams, noMonsters, room, 1);
        spawner->StartSpawn(0.f);
        // The set id "Set3" is the part that reaches the icon name: with a bow drawn the event
        // asks for "Set3Bow".
        weapon = Items::EquipableItem::Create(ItemType::GreatSword, Data::SlotType::Weapon, "icon", "base",
                                              std::make_shared<EquipmentSetData>(EquipmentSetData{.Id = "Set3"}), "Sword",
                                              "GreatSword", 1, 1, 1, Data::ItemRarity::Normal, {}, 0.f, 0.f, 0, Data::CharacterType::Warrior);
    }
    void TearDown() override {
        // The current character is static and outlives the engine's objects. The drop test leaves
        // it at Fighter, which would deny the next user of it a drop.
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    void BuildPad() {
        Host::GameObject& root = Host::GameObject::CreateWithRect("UIRoot");
        root.AddComponent<Host::UI::Canvas>();
        screen = &root.AddComponent<PadScreen>();
        // Must precede the initialization below, which copies the reference into the presenter.
        screen->hero = scene->LocalPlayerRef();
        Host::GameObject& view = Host::GameObject::CreateWithRect("ControlView", &root.transform());
        view.AddComponent<Host::UI::Canvas>();
        padView = &view.AddComponent<Controls::ControlView>();
        auto& button = Host::GameObject::CreateWithRect("Switch", &view.transform()).AddComponent<Controls::SkillButtonView>();
        button._iconImage = &Host::GameObject::CreateWithRect("Icon", &button.transform()).AddComponent<Host::UI::Image>();
        // The view, its button and the icon are wired up before the presenter is initialized, so
        // it starts from a complete pad.
        padView->_switchWeapon = &button;
        // The call needs the base type: the protected override in the screen hides the base's
        // public function of the same name.
        Tallowpine::UI::BaseScenePresenter& base = *screen;
        base.Initialize(root.AddComponent<PadController>());
    }
    // Builds a fresh set of sources on each call, so a test can change its own copy. The pointers
    // and captures borrow from the fixture and hold nothing alive.
    WeaponSwitchSources Sources() {
        WeaponSwitchSources sources;
        sources.scene = scene;
        sources.masteryDatabase = &masteries;
        sources.spawner = spawner.get();
        sources.controlPad = screen->pad.get();
        sources.tutorialSave = &tutorial;
        sources.currentEquipment = {weapon};
        // Records the name and returns a path derived from it, so a test can check both what was
        // asked for and that the answer reached the drop's sprite.
        sources.itemIcon = [this](const std::string& name) {
            iconsAsked.push_back(name);
            return "items/" + name;
        };
        // A coroutine: the mastery is passed by value and so survives the waits in its frame. The
        // capture lives in the lambda object itself, which has to outlive the waits. With a delay
        // of 0 it finishes without waiting.
        sources.createLocalPlayerData = [this](std::shared_ptr<Progression::WeaponMasteryRuntime> mastery) -> Host::Task<PlayerGameplayData> {
            for (int i = 0; i < dataDelayFrames; ++i) co_await Host::NextFrame();
            co_return SwitchTestLoadout(mastery->MasteryType);
        };
        sources.loadNewRequestedAssets = []() -> Host::Task<void> {
            co_return;
        };  // the requests load at once
        return sources;
    }
    // Creates the event and steps two frames, enough for the second hero to be built when its data
    // is not delayed. The result is null if the creator returned some other kind of event.
    std::shared_ptr<SpawnWeaponSwitchEvent> Make() {
        auto event = std::dynamic_pointer_cast<SpawnWeaponSwitchEvent>(SpawnWeaponSwitchCreator(Sources()).Create({"1"}));
        Frames(2);
        return event;
    }
    // Sixty steps make one second of game time; the tutorial test counts its waits by this.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(1.f / 60.f);
    }

    Progression::WeaponMasteryDatabase masteries;
    SwitchScene* scene = nullptr;
    std::shared_ptr<Combat::TeamManager> teams;
    Progression::PetActor* pet = nullptr;
    PadScreen* screen = nullptr;
    Controls::ControlView* padView = nullptr;
    SwitchTestMonsterFactory noMonsters;
    Host::Bound2D room;
    std::shared_ptr<SwitchTestSpawner> spawner;
    Items::ItemPtr weapon;
    Save::TutorialSave tutorial;
    // Keeps growing over several events in one test, so the last entry belongs to the latest drop.
    std::vector<std::string> iconsAsked;
    int dataDelayFrames = 0;  // the second hero's battle data arrives this many frames late
    Host::LogCapture log;
};

TEST_F(SpawnWeaponSwitchEventTest, AWarriorGetsTheDropOfAnotherWeaponAndTheOtherHeroesNever) {
    for (int seed = 0; seed < 6; ++seed) {
        // Six seeds vary the weapon drawn. The checks below are written for whichever comes up, so
        // they do not depend on a certain sequence.
        Host::Random::InitState(seed);
        auto event = Make();
        ASSERT_TRUE(event);
        ASSERT_TRUE(event->Drop());
        EXPECT_EQ(event->Drop()->transform().position(), (Host::Vector3{4.f, 0.3f, 0.f}));
        const ItemType type = event->SecondaryMastery()->MasteryType;
        EXPECT_NE(type, ItemType::GreatSword);
        EXPECT_EQ(iconsAsked.back(), "Set3" + std::string(Tallowpine::Util::EnumName(type)));
        EXPECT_EQ(event->Drop()->itemIcon->sprite, "items/" + iconsAsked.back());
        // A locked mastery lends a copy with skills 0, 4 and 2 in the three slots.
        EXPECT_NE(event->SecondaryMastery(), std::shared_ptr<Progression::WeaponMasteryRuntime>(nullptr));
        // The database's own mastery still has an empty first slot after the lending, so the
        // skills went onto a copy and the player's save data is not touched by a drop.
        EXPECT_FALSE(masteries.GetMastery(type)->HasEquippedSkill(Data::SkillSlotType::Active_1));
        EXPECT_EQ(event->SecondaryMastery()->GetEquippedSkill(Data::SkillSlotType::Active_1)->Id, 0);
        EXPECT_EQ(event->SecondaryMastery()->GetEquippedSkill(Data::SkillSlotType::Active_2)->Id, 4);
        EXPECT_EQ(event->SecondaryMastery()->GetEquippedSkill(Data::SkillSlotType::Active_3)->Id, 2);
        // The next round puts its drop at the same position, so this one is hidden first.
        event->Drop()->gameObject().SetActive(false);
    }
    for (auto hero : {Data::CharacterType::Witch, Data::CharacterType::Fighter}) {
        Data::Constant::CurrentCharacter = hero;
        auto none = SpawnWeaponSwitchCreator(Sources()).Create({"1"});
        // A refused drop is still an event, one that is complete from the start, so a stage has
        // nothing to wait for. The failed cast on the next line shows that it is not a switch
        // event.
        EXPECT_EQ(none->EventState(), StageEventState::Completed);
        EXPECT_EQ(std::dynamic_pointer_cast<SpawnWeaponSwitchEvent>(none), nullptr);
    }
    EXPECT_TRUE(log.Contains("Disable weapon drop for witch"));
}

// No seed is set here, so the second weapon may be a bow or a hammer; the checks hold for both.
// Two presses are made: one during a fall, one back during a basic attack.
TEST_F(SpawnWeaponSwitchEventTest, TheSwitchCarriesHealthStatsPetAndTheFallWithItsPush) {
    auto event = Make();
    PlayerActor* first = scene->LocalPlayer();
    event->StartStage();
    PlayerActor* second = event->SecondaryActor();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->gameObject().name(), "Player_Gameplay2");
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_EQ(second->Mastery.value(), event->SecondaryMastery());
    EXPECT_EQ(second->ChargeController(), first->ChargeController());
    // The second loadout names no pet, as the existing pet is handed over and a second one must
    // not appear.
    EXPECT_EQ(second->PlayerGameplayData.get()->EquippedPetData, std::nullopt);

    first->Health().SetMinHealth(300.f);  // the tutorial's floor
    // The value lies between the second loadout's own maximum of 300 and the first hero's 500. It
    // can survive the swap only if the maximum is carried along with it.
    first->Health().SetCurrentHealth(321.f);
    Character::LockHolds godMode;  // a status's or a cheat's own hold on the first hero
    first->Health().SetInvincible(godMode, true);
    // High enough that the hero is still falling after the two frames below.
    first->transform().SetPosition({2.f, 3.f, 0.f});
    first->ChangeState(typeid(Character::FallingState));
    first->InputHandler().SetIsUsingJoystick(true);
    first->InputHandler().SetJoystickDirection({1.f, 0.f});
    Frames(2);
    ASSERT_TRUE(first->IsCurrentState(typeid(Character::FallingState)));
    // Copied by value before the press, as the first hero is hidden by then.
    const Host::Vector2 before = first->Rigidbody()->velocity();

    // The message acts as the press and is handled at once: the checks that follow hold before
    // another frame is stepped.
    Tallowpine::EventSystem::Messenger::Broadcast("inputSwitchWeapon");
    EXPECT_TRUE(event->IsUsingAlterWeapon());
    EXPECT_EQ(scene->LocalPlayer(), second);
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(second->Health().CurrentHealth(), 321.f);
    EXPECT_EQ(second->Health().MaxHealth(), first->Health().MaxHealth());
    EXPECT_EQ(second->Health().MinHealth(), 300.f);
    EXPECT_TRUE(second->Health().Invincible());
    // The first hero's hold ends while it is hidden. The one carried to the second hero is
    // separate, and switching back must drop it instead of passing it on, so at the end neither
    // hero is invincible.
    first->Health().SetInvincible(godMode, false);
    // 40 is the great sword's damage; the second hero's own loadout would give 25.
    EXPECT_EQ(second->Stats().GetValue(Attributes::StatKeys::Damage, 0.f), 40.f);
    EXPECT_EQ(pet->Master.get(), second);
    EXPECT_EQ(second->PetActor.get(), pet);
    EXPECT_TRUE(second->InputHandler().IsUsingJoystick());
    EXPECT_NEAR(second->transform().position().x, 2.f, 0.01f);
    // State and velocity are read after one step, unlike the health, stats and links above, which
    // the press itself moves.
    Frames(1);
    EXPECT_TRUE(second->IsCurrentState(typeid(Character::FallingState)));
    EXPECT_GT(second->Rigidbody()->velocity().x, before.x);  // the push along the stick
    EXPECT_EQ(padView->SwitchWeapon()->_iconImage->sprite, "icons/GreatSword");  // what a press switches to

    // Back mid-combo: the other weapon's basic attack goes on.
    Frames(30);
    const auto basic = Character::AttackStateKey<Character::BasicAttackState>();
    ASSERT_TRUE(second->HasState(basic)) << Tallowpine::Util::EnumName(event->SecondaryMastery()->MasteryType);
    second->ChangeState(basic);
    Frames(1);
    // The cast accepts any class derived from the basic attack, so the check does not depend on
    // the weapon drawn.
    ASSERT_TRUE(dynamic_cast<Character::BasicAttackState*>(second->CurrentState()));
    Tallowpine::EventSystem::Messenger::Broadcast("inputSwitchWeapon");
    EXPECT_FALSE(event->IsUsingAlterWeapon());
    EXPECT_EQ(scene->LocalPlayer(), first);
    Frames(1);
    EXPECT_TRUE(dynamic_cast<Character::BasicAttackState*>(first->CurrentState()));
    EXPECT_EQ(pet->Master.get(), first);
    EXPECT_FALSE(first->Health().Invincible());  // its own hold went with the status that held it
    EXPECT_FALSE(second->Health().Invincible());  // the carried one was given back
}

TEST_F(SpawnWeaponSwitchEventTest, TheTutorialHoldsTheSpawnerUntilTheButtonIsPressedAndACompletedOneShowsItAtOnce) {
    // Registered before the event is made, so that the pick-up can create the tutorial by this
    // name.
    Host::TemplateRegistry::Register("Tutorial_SwitchWeapon", [](Host::GameObject& go) {
        go.AddComponent<WeaponSwitchTutorial>();
    });
    auto event = Make();
    event->StartStage();
    Frames(5);
    // Read a few frames after the start, so ticks from before the pause took hold cannot upset the
    // comparison.
    const int paused = spawner->ticks;
    Frames(5);
    EXPECT_EQ(spawner->ticks, paused);

    event->Drop()->PickUp();
    // Picking up the drop already records the step and completes the event, although the spawner
    // stays held until the press.
    EXPECT_TRUE(tutorial.CompleteWeaponSwitch);
    EXPECT_EQ(event->EventState(), StageEventState::Completed);
    EXPECT_TRUE(padView->SwitchWeapon()->gameObject().activeSelf());
    auto* focus = Host::FindObjectOfType<WeaponSwitchTutorial>();
    ASSERT_TRUE(focus);
    ASSERT_TRUE(focus->LastTarget());
    // The button gets a canvas of its own with a very high order, which lifts it above the rest of
    // the screen.
    EXPECT_EQ(focus->LastTarget()->gameObject().GetComponent<Host::UI::Canvas>()->sortingOrder, 999999);
    // A second and a half passes, longer than the delay after a press, so time alone does not
    // release the spawner.
    Frames(90);
    EXPECT_EQ(spawner->ticks, paused);  // still waiting for the press
    focus->RemoveTutorialFocus();
    // 50 frames are about 0.83 seconds, still short of the one-second delay. The 20 more below
    // bring it to 70 frames, about 1.17 seconds, and the spawner runs again.
    Frames(50);
    EXPECT_EQ(padView->SwitchWeapon()->gameObject().GetComponent<Host::UI::Canvas>(), nullptr);  // the added one went
    EXPECT_EQ(Host::FindObjectOfType<WeaponSwitchTutorial>(), nullptr);
    EXPECT_EQ(spawner->ticks, paused);
    Frames(20);
    EXPECT_GT(spawner->ticks, paused);  // a second after the press

    // Completed before: never paused, the button at once.
    tutorial.CompleteTutorialStage = true;
    // The first half left the button showing. Hiding it makes the later check depend on the new
    // pick-up.
    padView->SetActiveSwitchWeapon(false);
    auto again = Make();
    again->StartStage();
    const int running = spawner->ticks;
    Frames(3);
    EXPECT_GT(spawner->ticks, running);
    again->Drop()->PickUp();
    EXPECT_TRUE(padView->SwitchWeapon()->gameObject().activeSelf());
    // With the tutorial done beforehand the pick-up does not complete the event, unlike in the
    // first half.
    EXPECT_EQ(again->EventState(), StageEventState::Ready);
}

// With auto-fight allowed the second hero's trees are asked for with its moves: the null tree
// (unless the scene holds it already), its weapon's base and basic-attack trees and one tree per
// active skill the table knows; without it, none.
TEST_F(SpawnWeaponSwitchEventTest, WithAutoPlayTheSecondHerosTreesGoThroughTheScenesPreloader) {
    const auto row = [](std::string id, ItemType weapon, BehaviorType type, int skill, std::string path) {
        auto r = std::make_shared<AIBehaviorData>();
        r->Id = std::move(id);
        r->ItemType = weapon;
        r->BehaviorType = type;
        r->SkillId = skill;
        r->BehaviorPath = std::move(path);
        return r;
    };
    // The null tree's row uses a type and an item that no weapon row below shares.
    std::vector<std::shared_ptr<AIBehaviorData>> rows{row("-1", ItemType::Helm, BehaviorType::None, 0, "AI/Empty")};
    // All three weapons get rows, so whichever is drawn finds its trees, and a request for another
    // weapon's tree would show up as an extra path.
    for (ItemType type : {ItemType::GreatSword, ItemType::Bow, ItemType::Hammer}) {
        const std::string weapon(Tallowpine::Util::EnumName(type));
        rows.push_back(row("b" + weapon, type, BehaviorType::BaseBehavior, 0, "AI/" + weapon + "/Base"));
        rows.push_back(row("a" + weapon, type, BehaviorType::BasicAttack, 0, "AI/" + weapon + "/Basic"));
        rows.push_back(row("s" + weapon, type, BehaviorType::Skill, 4, "AI/" + weapon + "/Skill4"));
    }
    const Monsters::AIBehaviorDatabase database(rows);
    struct Case {
        bool canAutoPlay, nullTreeHeld;
    };
    // A null tree held without auto-play is left out, since nothing is requested in that case
    // anyway.
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        // Each case starts from the same seed, so the cases differ by their flags and not by the
        // draw.
        Host::Random::InitState(3);
        // A new preloader per case keeps one case's requests out of the next.
        Tallowpine::SceneManagement::AssetPreloader preloader;
        if (c.nullTreeHeld) {
            // Requested and loaded ahead of the event, with two frames for the load to finish. It
            // is then held and no longer among the open requests.
            preloader.Request<Host::BehaviourTrees::TreeAsset>("AI/Empty", "AI/Empty");
            Host::TaskLoop::Run(preloader.ManuallyLoadNewRequestAsset()).Forget();
            Frames(2);
        }
        std::vector<std::string> requested;
        WeaponSwitchSources sources = Sources();
        sources.canAutoPlay = c.canAutoPlay;
        sources.aiBehaviorDatabase = &database;
        sources.preloader = [&preloader] { return &preloader; };
        sources.createLocalPlayerData = [](std::shared_ptr<Progression::WeaponMasteryRuntime> mastery) -> Host::Task<PlayerGameplayData> {
            PlayerGameplayData data = SwitchTestLoadout(mastery->MasteryType);
            // Skills 0 and 4 are active, but the table has a row for 4 alone.
            for (int id : {0, 4}) data.AddActiveSkillData({"Skill" + std::to_string(id), id, "", 100.f, 5.f, {}});
            co_return data;
        };
        // Writes down the open requests at the moment the event asks for loading, and loads
        // nothing. A tree requested after this call would be missing from the list.
        sources.loadNewRequestedAssets = [&preloader, &requested]() -> Host::Task<void> {
            for (const auto& request : preloader.Requests()) requested.push_back(request.Path);
            co_return;
        };
        auto event = std::dynamic_pointer_cast<SpawnWeaponSwitchEvent>(SpawnWeaponSwitchCreator(sources).Create({"1"}));
        ASSERT_TRUE(event);
        Frames(2);
        // The hero is built even though none of the requested trees was loaded.
        ASSERT_NE(event->SecondaryActor(), nullptr);
        const std::string weapon(Tallowpine::Util::EnumName(event->SecondaryMastery()->MasteryType));
        std::vector<std::string> expected;
        if (c.canAutoPlay) {
            if (!c.nullTreeHeld) expected.push_back("AI/Empty");
            // Skill 0 has no row: no tree for it.
            for (const char* tree : {"/Base", "/Basic", "/Skill4"}) expected.push_back("AI/" + weapon + tree);
        }
        // The order counts as well. With a bow, the first case expects AI/Empty, AI/Bow/Base,
        // AI/Bow/Basic and AI/Bow/Skill4; the second the same without AI/Empty; the third an empty
        // list.
        EXPECT_EQ(requested, expected) << c.canAutoPlay << " " << c.nullTreeHeld;
        // Clears the drop and the second hero away before the next case makes its own.
        event->Drop()->gameObject().SetActive(false);
        event->SecondaryActor()->gameObject().SetActive(false);
    }
}

TEST_F(SpawnWeaponSwitchEventTest, BeforeTheSecondHeroIsReadyAPressIsIgnoredAndTheButtonWaitsForIt) {
    // With the tutorial done, a pick-up would show the button at once, so the missing second hero
    // is the one thing left that can delay it.
    tutorial.CompleteTutorialStage = true;
    dataDelayFrames = 20;
    auto event = std::dynamic_pointer_cast<SpawnWeaponSwitchEvent>(SpawnWeaponSwitchCreator(Sources()).Create({"1"}));
    ASSERT_TRUE(event);
    event->StartStage();
    // Two of the twenty frames of delay have passed, so the hero's data is still on its way.
    Frames(2);
    EXPECT_EQ(event->SecondaryActor(), nullptr);
    Tallowpine::EventSystem::Messenger::Broadcast("inputSwitchWeapon");
    EXPECT_FALSE(event->IsUsingAlterWeapon());
    event->Drop()->PickUp();
    // The pick-up is remembered: the button stays hidden now and appears below without another
    // one.
    EXPECT_FALSE(padView->SwitchWeapon()->gameObject().activeSelf());
    // 27 frames in all, past the delay of 20 and with some left for building the hero.
    Frames(25);
    ASSERT_NE(event->SecondaryActor(), nullptr);
    EXPECT_TRUE(padView->SwitchWeapon()->gameObject().activeSelf());
}

TEST_F(SpawnWeaponSwitchEventTest, TheButtonLocksAndThePressIsIgnoredUnderCrowdControl) {
    auto event = Make();
    // Called by hand, since the lock is brought up to date here and no stage controller drives the
    // event in this test.
    event->Execute(0, 0);
    EXPECT_FALSE(padView->SwitchWeapon()->Lock());
    PlayerActor* hero = scene->LocalPlayer();
    hero->ChangeState(typeid(Character::DashState));
    Frames(1);
    event->Execute(0, 0);
    EXPECT_FALSE(padView->SwitchWeapon()->Lock());  // a dash is no skill
    event->StartStage();
    auto stun = Host::TemplateRegistry::Get("statuses/Stun");
    ASSERT_TRUE(stun);
    // The result is checked so that a refused status fails here and not as a puzzling unlocked
    // button below.
    ASSERT_TRUE(hero->StatusEngine().AddStatus(hero, *stun.get(), false).get());
    event->Execute(0, 0);
    EXPECT_TRUE(padView->SwitchWeapon()->Lock());
    // The message goes round the button, so the event has to check for crowd control itself and
    // cannot rely on the lock.
    Tallowpine::EventSystem::Messenger::Broadcast("inputSwitchWeapon");
    EXPECT_FALSE(event->IsUsingAlterWeapon());  // crowd-controlled: ignored
}

}  // namespace
