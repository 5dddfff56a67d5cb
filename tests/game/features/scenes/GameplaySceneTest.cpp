/*
 * Drives the battle scene's logic directly, from damage numbers and win or lose polling to console
 * commands, asset requests and pet setup. ProbeScene swaps the conditions, the template lookup and
 * the player's stats for values a test sets, and records the outcomes and requests that the
 * inherited code produces. The fixture resets the engine around each test and builds small actors
 * and text templates by hand. A test sets fields, calls one scene method, then reads the recorded
 * lists, the floating texts on show or an actor's stats. Polling starts with ResetCheckingResult,
 * which is called again to let a finished battle end once more.
 */
#include "game/features/scenes/GameplayScene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/actors/stats/StatGroup.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/Health.h"
#include "game/battle/combat/texts/FloatingText.h"
#include "game/core/HitRecords.h"
#include "game/core/stats/StatKey.h"
#include "game/data/rows/ItemRows.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/scenes/BattleHud.h"
#include "host/console/Console.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Scene.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"

namespace {

using Framework::PlayerGameplayData;
using Framework::Stages::GameplayScene;

// A battle whose conditions the test sets, recording what the poll ran.
class ProbeScene : public GameplayScene {
public:
    // Both can be true at once, which is how the tests check that a win takes precedence over a
    // loss.
    bool win = false, lose = false;
    // Keeps the order of the calls as well as the calls, so a test can tell a win followed by an
    // end from an end alone.
    std::vector<std::string> ran;
    std::vector<std::string> requested;
    bool CheckWinCondition() override { return win; }
    bool CheckLoseCondition() override { return lose; }
    void OnWin() override { ran.push_back("win"); }
    void OnLose() override { ran.push_back("lose"); }
    // Records the call and then passes it on, so the scene's own ending still runs; OnWin and
    // OnLose only record.
    void OnEndGame() override {
        ran.push_back("end");
        GameplayScene::OnEndGame();
    }
    // Notes the id and drops the path, so nothing is loaded; a template can be found later only if
    // the test put it into the loaded map.
    void RequestTemplate(std::string key, std::string_view) override { requested.push_back(std::move(key)); }
    // Templates handed in by the test, by request id.
    std::map<std::string, Host::GameObject*, std::less<>> loaded;
    // An id the test did not supply gives null, which is the case the pet fallback test relies on.
    // The map's transparent comparison lets the string view be looked up without building a
    // string.
    Host::GameObject* RequestedTemplate(std::string_view key) const override {
        const auto found = loaded.find(key);
        return found == loaded.end() ? nullptr : found->second;
    }
    using GameplayScene::KeepBossView;
    using GameplayScene::PollResult;

protected:
    const Framework::Progression::WeaponMasteryDatabase* MasteryDatabase() const override { return nullptr; }
    const Framework::Attributes::IStatGroup* PlayerStats() const override { return playerStats; }

public:
    // Null unless a test sets it. The pet test points it at a loadout's own stats to make that
    // loadout the local player's. The scene does not own it.
    const Framework::Attributes::IStatGroup* playerStats = nullptr;

protected:
    // Tasks are dropped, so no test waits on loading work.
    void AddBlockingTask(Host::Task<void>) override {}
};

class ScreenController : public Host::Behaviour {};
class BossScreen : public Tallowpine::UI::BaseScenePresenterOf<ScreenController> {
public:
    std::shared_ptr<Framework::Stages::BossViewPresenter> boss;

protected:
    // The presenter is built on this screen's transform, so the object carrying the BossView has
    // to be a child before the screen is initialized.
    void Initialize(ScreenController&) override {
        boss = std::make_shared<Framework::Stages::BossViewPresenter>(*this, transform());
        AddViewPresenter(boss);
    }
};

class GameplaySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // A damage text template as the built-in ones are: the text on the root, the label below.
    static Host::GameObject& TextTemplate(const char* name) {
        // Templates live in the assets scene, apart from the battle's objects, and Shown is
        // expected to list only the copies spawned from them.
        auto& root = Host::GameObject::Create(name, Host::Scenes::Assets());
        root.AddComponent<Framework::Combat::FloatingText>();
        Host::GameObject::Create("Label", &root.transform()).AddComponent<Host::UI::Text>();
        return root;
    }
    // Gives an actor on the null team whose maximum and current health are both hp, and marks its
    // health as initialized by hand, because no spawning code runs here.
    static Framework::AI::NpcActor& MakeDefender(const char* name, float hp) {
        auto& go = Host::GameObject::Create(name);
        auto& health = go.AddComponent<Framework::Character::Health>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        auto& actor = go.AddComponent<Framework::AI::NpcActor>();
        actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
        health.SetMaxHealth(hp);
        health.SetCurrentHealth(hp);
        health.SetInitialized(true);
        return actor;
    }
    // The result is filled by position: success comes first, the critical flag third and the
    // damage eighth. The remaining flags stay false, so a test varies only what it names.
    static Framework::Damage::HitResult Hit(float damage, bool success = true, bool critical = false) {
        return {success, false, critical, false, false, false, false, damage, Framework::Damage::DamageType::PHYSICAL};
    }
    // The damage texts shown now, as "template:text".
    static std::vector<std::string> Shown() {
        // The name is cut at the first bracket, so a copy is listed under its template's name, as
        // in "Normal:13"; a name without a bracket is kept whole. The tests compare the whole
        // list, so the order in which the texts are found counts too.
        std::vector<std::string> out;
        for (auto* text : Host::FindObjectsOfType<Framework::Combat::FloatingText>())
            out.push_back(text->gameObject().name().substr(0, text->gameObject().name().find('(')) + ":" +
                          text->TextMesh()->text());
        return out;
    }
};

TEST_F(GameplaySceneTest, DamageNumbersRoundUpPickTheirTemplateAndEveryHitReachesTheBossView) {
    ProbeScene scene;
    scene.loaded = {{"damageNormal", &TextTemplate("Normal")},
                    {"damageCrit", &TextTemplate("Crit")},
                    {"damagePlayer", &TextTemplate("Player")}};
    auto& ui = Host::GameObject::CreateWithRect("UI");
    Host::GameObject& barObject = Host::GameObject::CreateWithRect("Boss", &ui.transform());
    barObject.AddComponent<Host::UI::Canvas>();
    barObject.AddComponent<Framework::Stages::BossView>();
    auto& screen = ui.AddComponent<BossScreen>();
    static_cast<Tallowpine::UI::BaseScenePresenter&>(screen).Initialize(ui.AddComponent<ScreenController>());
    // The scene gets a raw pointer, while the screen's shared pointer keeps the presenter alive
    // for the length of the test.
    scene.KeepBossView(screen.boss.get());

    auto& hero = Host::GameObject::Create("Hero").AddComponent<Framework::Character::PlayerActor>();
    // The scene has to know the local hero before the hits arrive, or it could not tell a hit on
    // the player from one on a monster.
    scene.LocalPlayerRef()->SetValue(Host::Handle<Framework::Character::PlayerActor>(&hero));
    auto& monster = MakeDefender("Monster", 100.f);
    auto& elite = MakeDefender("Elite", 100.f);
    elite.Tagger().AddTag("Elite");
    elite.SetMonsterRarity(Framework::MonsterRarity::Rare);
    Framework::Damage::DamageSource source;

    scene.OnHitResult(&hero, &monster, source, Hit(12.1f));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Normal:13"}));
    // The critical template wins over the player one: this hit lands on the hero and still shows
    // as "Crit:5", while the same damage without the critical flag shows as "Player:5".
    scene.OnHitResult(&monster, &hero, source, Hit(5.f, true, true));
    scene.OnHitResult(&monster, &hero, source, Hit(5.f));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Normal:13", "Crit:5", "Player:5"}));

    // A failed hit shows nothing but still shows the elite's bar.
    scene.OnHitResult(&hero, &elite, source, Hit(30.f, false));
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_EQ(screen.boss->TargetActor(), &elite);
}

TEST_F(GameplaySceneTest, AResultEndsTheGameOnceAndARevivedBattleEndsAgain) {
    ProbeScene scene;
    int endGames = 0;
    // The callback binds to a member function, so the count sits behind a small struct that points
    // at the local variable.
    struct Counter {
        int* count;
        void Hit() { ++*count; }
    } counter{&endGames};
    Tallowpine::EventSystem::Subscription endGame("EndGame", Host::Callback<>::Bind<&Counter::Hit>(counter));
    scene.ResetCheckingResult();
    scene.PollResult();
    EXPECT_TRUE(scene.ran.empty());

    // Both hold in one frame: a win, then one end.
    scene.win = scene.lose = true;
    scene.PollResult();
    // The second poll must add nothing: the first one already ended the game, although both
    // conditions still hold.
    scene.PollResult();
    EXPECT_EQ(scene.ran, (std::vector<std::string>{"win", "end"}));
    EXPECT_TRUE(scene.EndGame());
    EXPECT_EQ(endGames, 1);

    scene.ResetCheckingResult();
    // The lose flag is still set from above, so clearing win is enough for the next poll to take
    // the losing branch.
    scene.win = false;
    scene.PollResult();
    EXPECT_EQ(scene.ran, (std::vector<std::string>{"win", "end", "lose", "end"}));
    EXPECT_EQ(endGames, 2);
}

TEST_F(GameplaySceneTest, WinningTheMapByHandLeavesThePollRunning) {
    ProbeScene scene;
    scene.ResetCheckingResult();
    // Winning by hand runs OnWin without ending the game, which is why "win" has no "end" after it
    // and a later loss is still picked up.
    scene.WinCurrentMap();
    EXPECT_FALSE(scene.EndGame());
    scene.lose = true;
    scene.PollResult();
    EXPECT_EQ(scene.ran, (std::vector<std::string>{"win", "lose", "end"}));
}

// A battle scene as the console finds one: a live component of the battle-scene class.
class ConsoleBattle : public Host::Behaviour, public ProbeScene {};

TEST_F(GameplaySceneTest, TheBattleCommandsRunOnTheLoadedBattleSceneAndOnNothingBetweenBattles) {
    const Host::ConsoleReply between = Host::Console::Run("win");
    // The reply is good although nothing was called: the command is known, and there is simply no
    // battle to run it on.
    EXPECT_TRUE(between.ok);
    EXPECT_EQ(between.calls, 0);

    auto& battle = Host::GameObject::Create("Battle").AddComponent<ConsoleBattle>();
    const Host::ConsoleReply won = Host::Console::Run("win");
    EXPECT_EQ(won.calls, 1);
    EXPECT_EQ(battle.ran, std::vector<std::string>{"win"});
    // The word is not an argument this command takes, so the reply reports failure.
    EXPECT_FALSE(Host::Console::Run("power(twice)").ok);
    Host::Console::Run("kill-player");  // no hero spawned: nothing to kill, nothing breaks
    EXPECT_EQ(Host::Console::Run("lose").calls, 0);  // the adventure and free-play scenes' only
}

TEST_F(GameplaySceneTest, AHerosAssetsAreRequestedUnderPlayerMoveAndWeapon) {
    ProbeScene scene;
    PlayerGameplayData loadout;
    loadout.MasteryType = Framework::Data::ItemType::GreatSword;
    loadout.BasicAttackPrefabPath = "Moves/GreatSword/BasicAttack";
    scene.RequestPlayerResources("local", loadout);
    ASSERT_FALSE(scene.requested.empty());
    // The id joins the player's id, the move and the weapon type: "local", "BasicAttack" and
    // "GreatSword". The order of the requests is checked too, with this one first and the weapon
    // switch sixth.
    EXPECT_EQ(scene.requested.front(), "localBasicAttackGreatSword");
    EXPECT_EQ(scene.requested[5], "SwitchWeaponState");
    // No equipped pet: no pet asset.
    for (const auto& id : scene.requested) EXPECT_NE(id, "localPet");
}

TEST_F(GameplaySceneTest, AnEquippedPetWithoutItsAssetFallsBackToTheScenePet) {
    ProbeScene scene;
    auto& pet = Host::GameObject::Create("Pet").AddComponent<Framework::Progression::PetActor>();
    auto& hero = Host::GameObject::Create("Hero").AddComponent<Framework::Character::PlayerActor>();
    // Nothing is put into the loaded map, so the lookup of "localPet" gives null and the scene's
    // own pet is the one left to use.
    scene._defaultPet = &pet;
    PlayerGameplayData loadout;
    loadout.EquippedPetData.emplace("Pet1", "Pets/Pet1", 5.f, 1.f, true, nullptr);
    // Capturing starts before the call so that the warning logged inside it is caught.
    Host::LogCapture log;
    auto* chosen = scene.CreatePetActor("local", loadout, nullptr, hero);
    EXPECT_EQ(chosen, &pet);
    EXPECT_EQ(pet.Master.get(), &hero);
    EXPECT_TRUE(log.Contains("not found localPet resource in loading. Ignore pet"));
}

TEST_F(GameplaySceneTest, APetAddsItsAffixesToTheHeroAndEveryOtherPetThirtyPercentOfTheirsSignKept) {
    ProbeScene scene;
    auto& hero = Host::GameObject::Create("Hero").AddComponent<Framework::Character::PlayerActor>();
    // The limits are set very wide so that clamping cannot hide a wrong sum.
    hero.Stats().AddStat(Framework::Attributes::StatKeys::Damage, 100.f, -1e9f, 1e9f);
    auto& pet = Host::GameObject::Create("Pet").AddComponent<Framework::Progression::PetActor>();
    // Makes an item whose one affix is a flat change to Damage. The other arguments are filler, so
    // any change in the hero's damage comes from the amount passed in.
    const auto petItem = [](float damage) {
        auto item = Framework::Items::EquipableItem::Create(
            Framework::Data::ItemType::Helm, Framework::Data::SlotType::Helm, "", "", std::make_shared<Framework::EquipmentSetData>(),
            "", "", 1, 1, 1, Framework::Data::ItemRarity::Normal, {}, 0, 0, 5, Framework::Data::CharacterType::None);
        item->AddPrimaryAffix(std::make_shared<Framework::Items::StatAffix>("PetDamage", "Stat", "", "Damage",
                                                                             Tallowpine::Stat::StatModType::Flat, damage));
        return item;
    };
    PlayerGameplayData loadout;
    loadout.EquippedPetData.emplace("Wolf", "Pets/Wolf", 12.f, 1.5f, true, petItem(5.f));
    // The fighting pet is also in the full pet list and shares its item. It must count once: a
    // second helping at 30 % would add 1.5 and give 103.5 instead of 102.
    loadout.AddPetData({"Wolf", "Pets/Wolf", 12.f, 1.5f, true, loadout.EquippedPetData->PetItem});
    // A negative affix shows that the sign is kept: -10 becomes -3, whereas a lost sign would give
    // 108.
    loadout.AddPetData({"Bat", "Pets/Bat", 3.f, 1.f, false, petItem(-10.f)});
    scene.InitPet(loadout, hero, Framework::Combat::TeamModel::NullModel(), pet);

    // 100 + 5 from the pet that fights, -10 x 30 % from the one that stays home.
    EXPECT_FLOAT_EQ(hero.Stats().GetValue(Framework::Attributes::StatKeys::Damage, 0.f), 102.f);
    EXPECT_EQ(pet.Master.get(), &hero);
    EXPECT_EQ(pet.gameObject().layer(), 17);
    // The pet's own damage is the 12 from its loadout entry; its affix of 5 goes to the hero and
    // does not raise this value.
    EXPECT_FLOAT_EQ(pet.Stats().GetValue(Framework::Attributes::StatKeys::Damage, 0.f), 12.f);
    EXPECT_FLOAT_EQ(pet.Stats().GetValue(Framework::Attributes::StatKeys::MoveSpeed, 0.f), 4.f);
    EXPECT_FLOAT_EQ(pet.Stats().GetValue(Framework::Attributes::StatKeys::AttackSpeed, 0.f), 1.f);

    // The local hero's loadout is on the player's own stats, which carry both pets' affixes
    // already: the battle adds none of them a second time.
    auto& localHero = Host::GameObject::Create("LocalHero").AddComponent<Framework::Character::PlayerActor>();
    // The hero starts at 102, the total from above, as if both affixes were already counted in;
    // adding them again would give 104.
    localHero.Stats().AddStat(Framework::Attributes::StatKeys::Damage, 102.f, -1e9f, 1e9f);
    auto& localPet = Host::GameObject::Create("LocalPet").AddComponent<Framework::Progression::PetActor>();
    loadout.Stats = std::make_shared<Framework::Attributes::StatGroup>();
    // The scene and the loadout now share one stat group, which marks the loadout as the local
    // player's. The loadout owns the group, so it has to outlive the use of this pointer.
    scene.playerStats = loadout.Stats.get();
    scene.InitPet(loadout, localHero, Framework::Combat::TeamModel::NullModel(), localPet);
    EXPECT_FLOAT_EQ(localHero.Stats().GetValue(Framework::Attributes::StatKeys::Damage, 0.f), 102.f);
    // The value alone could hide modifiers that cancel each other out, so the count for this pet
    // is checked to be zero as well.
    EXPECT_EQ(localHero.Stats().CountModifierFromSource(Framework::Attributes::StatKeys::Damage, &localPet),
              0);
}

}  // namespace
