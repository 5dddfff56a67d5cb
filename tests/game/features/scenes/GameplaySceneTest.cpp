#include "game/features/scenes/GameplayScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace {

using Framework::PlayerGameplayData;
using Framework::Stages::GameplayScene;

// A battle whose conditions the test sets, recording what the poll ran.
class ProbeScene : public GameplayScene {
public:
    bool win = false, lose = false;
    std::vector<std::string> ran;
    std::vector<std::string> requested;
    bool CheckWinCondition() override { return win; }
    bool CheckLoseCondition() override { return lose; }
    void OnWin() override { ran.push_back("win"); }
    void OnLose() override { ran.push_back("lose"); }
    void OnEndGame() override {
        ran.push_back("end");
        GameplayScene::OnEndGame();
    }
    void RequestTemplate(std::string key, std::string_view) override { requested.push_back(std::move(key)); }
    using GameplayScene::PollResult;

protected:
    const Framework::Progression::WeaponMasteryDatabase* MasteryDatabase() const override { return nullptr; }
    void AddBlockingTask(Host::Task<void>) override {}
};

class GameplaySceneTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
};

TEST_F(GameplaySceneTest, AResultEndsTheGameOnceAndARevivedBattleEndsAgain) {
    ProbeScene scene;
    int endGames = 0;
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
    scene.PollResult();
    EXPECT_EQ(scene.ran, (std::vector<std::string>{"win", "end"}));
    EXPECT_TRUE(scene.EndGame());
    EXPECT_EQ(endGames, 1);

    scene.ResetCheckingResult();
    scene.win = false;
    scene.PollResult();
    EXPECT_EQ(scene.ran, (std::vector<std::string>{"win", "end", "lose", "end"}));
    EXPECT_EQ(endGames, 2);
}

TEST_F(GameplaySceneTest, WinningTheMapByHandLeavesThePollRunning) {
    ProbeScene scene;
    scene.ResetCheckingResult();
    scene.WinCurrentMap();
    EXPECT_FALSE(scene.EndGame());
    scene.lose = true;
    scene.PollResult();
    EXPECT_EQ(scene.ran, (std::vector<std::string>{"win", "lose", "end"}));
}

TEST_F(GameplaySceneTest, AHerosAssetsAreRequestedUnderPlayerMoveAndWeapon) {
    ProbeScene scene;
    PlayerGameplayData loadout;
    loadout.MasteryType = Framework::Data::ItemType::GreatSword;
    loadout.BasicAttackPrefabPath = "Moves/GreatSword/BasicAttack";
    scene.RequestPlayerResources("local", loadout);
    ASSERT_FALSE(scene.requested.empty());
    EXPECT_EQ(scene.requested.front(), "localBasicAttackGreatSword");
    EXPECT_EQ(scene.requested[5], "SwitchWeaponState");
    // No equipped pet: no pet asset.
    for (const auto& id : scene.requested) EXPECT_NE(id, "localPet");
}

TEST_F(GameplaySceneTest, AnEquippedPetWithoutItsAssetFallsBackToTheScenePet) {
    ProbeScene scene;
    auto& pet = Host::GameObject::Create("Pet").AddComponent<Framework::Progression::PetActor>();
    auto& hero = Host::GameObject::Create("Hero").AddComponent<Framework::Character::PlayerActor>();
    scene._defaultPet = &pet;
    PlayerGameplayData loadout;
    loadout.EquippedPetData.emplace("Pet1", "Pets/Pet1", 5.f, 1.f, true, nullptr);
    Host::LogCapture log;
    auto* chosen = scene.CreatePetActor("local", loadout, nullptr, hero);
    EXPECT_EQ(chosen, &pet);
    EXPECT_EQ(pet.Master.get(), &hero);
    EXPECT_TRUE(log.Contains("not found localPet resource in loading. Ignore pet"));
}

}  // namespace
