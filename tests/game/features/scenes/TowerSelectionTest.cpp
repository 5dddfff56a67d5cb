// The tower screen: the tower built bottom-up from the tower table with its sorting orders and
// camera boundary, the current floor marked and the floors above it locked, a tap or a drag on
// the tower, and the floor detail's texts, Fight and reward preview.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/scenes/TowerFloorDetail.h"
#include "game/features/scenes/TowerSceneHooks.h"
#include "game/features/scenes/TowerSelection.h"
#include "game/features/stages/tower/TowerDatabase.h"
#include "game/features/stages/tower/TowerProgression.h"
#include "host/app/Application.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/input/Input.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/random/Random.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Renderer.h"
#include "host/ui/Screen.h"
#include "host/ui/Text.h"
#include "tests/game/features/items/CurrencyAmountLoot.h"
#include "tests/game/features/menus/adventure/AdventureScreenSupport.h"

namespace TowerSelectionTesting {

using namespace Framework;
using namespace Framework::Stages;

using RolledLoot = ItemsTest::CurrencyAmountLoot;

// The floor: graphic, highlight, lock, number, mark root and a box the taps hit.
void BuildFloor(Host::GameObject& root) {
    // Each part is a child of the root, so a floor moved by the tower takes its graphics, number
    // and mark along. Graphic, highlight and lock are separate renderers because each gets its own
    // sorting order, which the first test reads one by one.
    auto& floor = root.AddComponent<TowerFloor>();
    auto part = [&root](const char* name) -> Host::GameObject& { return Host::GameObject::Create(name, &root.transform()); };
    floor.floorGraphic = &part("Graphic").AddComponent<Host::SpriteRenderer>();
    floor.highlight = &part("Highlight").AddComponent<Host::SpriteRenderer>();
    floor.lockImage = &part("Lock").AddComponent<Host::SpriteRenderer>();
    floor.floorNumberText = &part("Number").AddComponent<Host::UI::Text>();
    floor.markEffectRoot = &part("Mark").transform();
    // The box is centred on the floor and one unit high, while neighbouring floors stand 1.26
    // apart (1.12, 2.38, 3.64), so boxes do not overlap and a point at a floor's position lies in
    // that floor's box alone.
    root.AddComponent<Host::Physics::BoxCollider2D>().SetSize({3.f, 1.f});
}

// Makes the tower template's parts but no floors: those come from the template named by
// floorTemplateKey, so the key must be the very string SetUp registers BuildFloor under. Floors,
// roof and base hang under the tower's root, which lets one switch of that root hide them all.
void BuildTower(Host::GameObject& root) {
    auto& tower = root.AddComponent<TowerBuildController>();
    tower.floorTemplateKey = "test/TowerFloor";
    tower.towerRoot = &Host::GameObject::Create("Floors", &root.transform()).transform();
    tower.towerRoof = &Host::GameObject::Create("Roof", &root.transform()).transform();
    tower.roofRenderer = &tower.towerRoof->gameObject().AddComponent<Host::SpriteRenderer>();
    tower.towerBaseRenderer = &Host::GameObject::Create("Base", &root.transform()).AddComponent<Host::SpriteRenderer>();
    auto& camera = Host::GameObject::Create("TowerCamera", &root.transform());
    // The camera stands ten units back from the floors' plane at z 0. The drag and tap tests
    // convert between screen and world points through it.
    camera.transform().SetLocalPosition({0.f, 0.f, -10.f});
    tower.towerCamera = &camera.AddComponent<Host::Camera>();
    tower.cameraBoundaries = &camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    // No field of the controller is given this object. It starts at height 9, well away from the
    // 2.12 the first test expects after opening, so a target that was never placed on the current
    // floor would show there.
    Host::GameObject::Create("CameraTarget", &root.transform()).transform().SetLocalPosition({0.f, 9.f, 0.f});
}

// SetUp makes the templates, the screen and its views, but no tower: each test calls Open with its
// own floors and progress first. Until then the presenters are null and Floor and Detail must not
// be used.
class TowerSelectionTest : public ::testing::Test {
protected:
    // The engine is reset before anything is created, so no object of an earlier test is found.
    // The templates have to be registered before the views fetch them by key further down, and the
    // views hang under the root before Open hands that root to the presenters.
    void SetUp() override {
        // Keeps expected errors, such as the one for a floor id without a row, off the console.
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        Host::TemplateRegistry::Register("test/TowerFloor", BuildFloor);
        Host::TemplateRegistry::Register("test/Tower", BuildTower);
        // An empty template is enough for the mark: the test on the current floor asks only
        // whether a child was made under the mark root.
        Host::TemplateRegistry::Register("test/TowerMark", [](Host::GameObject&) {});
        // The loot ignores the row's "100" and draws its amount from the shared generator on each
        // call. Two equal amounts therefore mean that the generator was in the same state both
        // times, which the preview test relies on; a fixed amount would make that test pass for
        // nothing.
        lootFactory.AddLootCreator(Data::LootType::Currency,
                                   [](const LootParams&) { return std::make_shared<RolledLoot>(Host::Random::Range(1, 1000000)); });
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<AdventureScreens::ScreenScene>();
        manager = &root->AddComponent<AdventureScreens::ScreenController>();
        AdventureScreens::InstallSceneLoads(*manager, loads);
        auto& selectionView = Host::GameObject::CreateWithRect("TowerSelectionView", &root->transform());
        selectionView.AddComponent<Host::UI::Canvas>();
        auto& view = selectionView.AddComponent<TowerSelectionView>();
        view.towerTemplate = Host::TemplateRegistry::Get("test/Tower");
        view.markEffectTemplate = Host::TemplateRegistry::Get("test/TowerMark");
        BuildFloorDetailView(root->transform());
        // The scene presenter is initialized once its views exist and before Open adds a view
        // presenter to it.
        static_cast<Tallowpine::UI::BaseScenePresenter&>(*scene).Initialize(*manager);
    }
    void TearDown() override {
        // The fixture lets go of the presenters while the scene they were built on still exists;
        // the engine reset then takes down the objects. The log is reset last, so the quiet level
        // still holds during that.
        selection.reset();
        detail.reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    // Floors 0..count-1, those in `comingSoon` not usable; the first `complete` ones complete.
    void Open(int count, int complete, std::vector<int> comingSoon = {}) {
        std::vector<std::shared_ptr<TowerFloorData>> rows;
        for (int id = 0; id < count; ++id) {
            auto row = std::make_shared<TowerFloorData>();
            row->FloorId = id;
            // A floor is usable unless its id is listed: Open(4, 0, {2, 3}) gives usable floors 0
            // and 1 and unusable floors 2 and 3.
            row->Usable = std::find(comingSoon.begin(), comingSoon.end(), id) == comingSoon.end();
            row->Reward = Data::LootParams(Data::LootType::Currency, "Gold", "100");
            rows.push_back(row);
        }
        // The progression is built on the database and the presenters get plain pointers to both,
        // so this order matters, and neither may be replaced while a presenter is in use.
        database = std::make_unique<TowerDatabase>(rows);
        progression = std::make_unique<TowerProgression>(*database);
        // Progress is set before the screen is shown, since opening already picks the current
        // floor: with six floors and two complete, 0 and 1 are done and 2 is current.
        for (int id = 0; id < complete; ++id) progression->SetFloorCompletion(id, true);
        // The hooks are default-made with nothing set, which is what makes Fight throw in the test
        // of the missing hook. The detail comes first because the selection presenter is handed
        // it.
        detail = std::make_shared<FloorDetailPresenter>(*scene, root->transform(),
                                                        std::make_shared<const TowerSceneHooks>(),
                                                        database.get(), &lootFactory, &icons);
        selection = std::make_shared<TowerSelectionPresenter>(*scene, root->transform(), detail, database.get(), progression.get());
        scene->AddViewPresenter(selection);
        selection->Show();
    }
    // Dereferences without a check, so it is for ids that have a floor in an opened tower.
    TowerFloor& Floor(int id) { return *selection->Tower()->FindTowerFloor(id); }
    FloorDetailView& Detail() { return *detail->View(); }

    // The detail presenter is given the addresses of the factory and the icon handler. Both are
    // declared before it, as are the database and the progression, and members are destroyed in
    // reverse order, so they outlive it.
    LootFactory lootFactory;
    GeneralItemIconSlotHandler icons{nullptr};
    Host::GameObject* root = nullptr;
    AdventureScreens::ScreenScene* scene = nullptr;
    AdventureScreens::ScreenController* manager = nullptr;
    AdventureScreens::SceneLoads loads;
    std::unique_ptr<TowerDatabase> database;
    std::unique_ptr<TowerProgression> progression;
    std::shared_ptr<FloorDetailPresenter> detail;
    std::shared_ptr<TowerSelectionPresenter> selection;
};

TEST_F(TowerSelectionTest, TheTowerStandsBottomUpWithLowerFloorsDrawnOverHigherOnes) {
    Open(3, 0);
    TowerBuildController* tower = selection->Tower();
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(tower->Floors().size(), 3u);
    // Heights rise by 1.26 a floor while the sorting order falls by two: 3, 1, -1.
    const float heights[] = {1.12f, 2.38f, 3.64f};
    const int orders[] = {3, 1, -1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TowerFloor& floor = *tower->Floors()[static_cast<std::size_t>(i)];
        EXPECT_EQ(floor.Id, i);
        EXPECT_EQ(floor.floorNumberText->text(), std::to_string(i + 1));
        EXPECT_NEAR(floor.transform().localPosition().y, heights[i], 1e-5f);
        EXPECT_EQ(floor.floorGraphic->sortingOrder, orders[i]);
        EXPECT_EQ(floor.highlight->sortingOrder, orders[i] + 1);
        // With steps of two, floor 1's highlight (2) still lies under floor 0's graphic (3).
        EXPECT_EQ(floor.lockImage->sortingOrder, orders[i] + 2);
    }
    // The base is drawn over the lowest floor's graphic (4 against 3) and the roof under the top
    // one's (-2 against -1), which carries the same rule to both ends.
    EXPECT_EQ(tower->towerBaseRenderer->sortingOrder, 4);
    EXPECT_EQ(tower->roofRenderer->sortingOrder, -2);
    EXPECT_NEAR(tower->towerRoof->position().y, 3.64f + 1.56f, 1e-5f);
    EXPECT_NEAR(tower->TopBoundary(), 5.2f, 1e-5f);

    // The camera target starts on the current floor (floor 0 + 1) and is held at or below 3.2.
    Host::Transform* target = selection->CameraTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_NEAR(target->position().y, 2.12f, 1e-5f);
    // The new height stays until Execute runs the clamp. The upper limit is the top boundary less
    // two, 5.2 - 2 = 3.2, matching the two units kept above the bottom.
    target->SetPosition({0.f, 9.f, 0.f});
    selection->Execute();
    EXPECT_NEAR(target->position().y, 3.2f, 1e-5f);
    // A drag moves it by the drag's distance in the world, inside the same clamp.
    const float worldPerPixel = tower->Camera()->ScreenToWorldPoint({0.f, 1.f, 0.f}).y - tower->Camera()->ScreenToWorldPoint({0.f, 0.f, 0.f}).y;
    // The finger moves up by half a world unit and the target goes down by as much, 3.2 - 0.5 =
    // 2.7, so the tower follows the finger.
    selection->OnFingerDrag(100.f, 100.f + 0.5f / worldPerPixel);
    EXPECT_NEAR(target->position().y, 2.7f, 1e-4f);
    // A drag worth 1000 units shows that the clamp is applied within the drag itself, with no
    // Execute in between.
    selection->OnFingerDrag(0.f, 1000.f / worldPerPixel);
    EXPECT_NEAR(target->position().y, 2.f, 1e-4f);  // the bottom boundary 0, plus 2
}

TEST_F(TowerSelectionTest, TheCurrentFloorIsMarkedAndTheFloorsAboveItLocked) {
    Open(6, 2);
    ASSERT_NE(selection->CurrentFloor(), nullptr);
    EXPECT_EQ(selection->CurrentFloor()->Id, 2);
    for (int id = 0; id < 6; ++id) {
        SCOPED_TRACE(id);
        // Neither the completed floors 0 and 1 nor the current floor 2 shows a lock; 3, 4 and 5
        // do.
        EXPECT_EQ(Floor(id).IsLockShown(), id > 2);
    }
    EXPECT_TRUE(Floor(2).IsHighlightShown());
    EXPECT_EQ(Floor(2).HighlightAlpha(), 1.f);
    // The count is checked before the child is fetched, so a missing mark gives a failed
    // expectation and no access to a child that is not there.
    Host::GameObject* mark = Floor(2).markEffectRoot->childCount() ? &Floor(2).markEffectRoot->GetChild(0).gameObject() : nullptr;
    EXPECT_NE(mark, nullptr);
    // The current floor is selected: Fight, no status.
    EXPECT_EQ(detail->FloorId(), 2);
    EXPECT_TRUE(Detail().IsFightButtonShown());
    EXPECT_FALSE(Detail().IsStatusTextShown());

    struct Case {
        int floor;
        const char* status;  // null: no status text
        bool fight;
    };
    // The order counts: the locked floor 4 is left for floor 0 and then for the current one, so
    // after the loop its highlight must be gone.
    const Case cases[] = {{4, "Tower_FloorLocked", false}, {0, "Tower_FloorCompleted", false}, {2, nullptr, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        selection->SelectFloor(c.floor);
        EXPECT_EQ(detail->FloorId(), c.floor);
        EXPECT_EQ(Detail().Title(), "Floor " + std::to_string(c.floor + 1));
        EXPECT_EQ(Detail().IsFightButtonShown(), c.fight);
        EXPECT_EQ(Detail().IsStatusTextShown(), c.status != nullptr);
        if (c.status) {
            EXPECT_EQ(Detail().StatusText(), c.status);
        }
        EXPECT_TRUE(Detail().IsRewardSlotShown());
        // A floor selected away from keeps no half highlight; the current one keeps its full one.
        if (c.floor != 2) {
            EXPECT_EQ(Floor(c.floor).HighlightAlpha(), 0.5f);
        }
    }
    EXPECT_FALSE(Floor(4).IsHighlightShown());
    EXPECT_TRUE(Floor(2).IsHighlightShown());

    // Hidden and shown again, the tower is only reactivated.
    selection->Hide();
    EXPECT_FALSE(selection->Tower()->gameObject().activeSelf());
    TowerBuildController* built = selection->Tower();
    selection->Show();
    // The same pointer after hiding and showing means that no second tower was built.
    EXPECT_EQ(selection->Tower(), built);
    EXPECT_TRUE(built->gameObject().activeSelf());
}

TEST_F(TowerSelectionTest, AFloorNotUsableIsComingSoonWithoutFightOrReward) {
    // Floors 2 and 3 also lie above the current floor 0, so this shows that "ComingSoon" takes
    // precedence over the locked text.
    Open(4, 0, {2, 3});
    for (int id : {2, 3}) {
        SCOPED_TRACE(id);
        selection->SelectFloor(id);
        EXPECT_EQ(detail->FloorId(), id);
        EXPECT_EQ(Detail().StatusText(), "ComingSoon");
        EXPECT_TRUE(Detail().IsStatusTextShown());
        EXPECT_FALSE(Detail().IsFightButtonShown());
        EXPECT_FALSE(Detail().IsRewardSlotShown());
    }
    // An id without a row changes nothing; a row without a floor is an error.
    Host::LogCapture log;
    selection->SelectFloor(9);
    // Floor 3 was the last one selected in the loop and stays in the detail.
    EXPECT_EQ(detail->FloorId(), 3);
    EXPECT_TRUE(log.Contains("Floor data does not exist FloorId: 9"));
}

// The floor detail is handed its hooks by whoever builds it: without the hub's, Fight says which
// road is missing instead of doing nothing.
TEST_F(TowerSelectionTest, FightWithoutTheHubsHooksNamesTheMissingRoad) {
    Open(4, 0);
    selection->SelectFloor(0);
    // The exception is caught by hand because its text is checked too: the message has to name the
    // hook.
    try {
        detail->OnFight();
        ADD_FAILURE() << "Fight went nowhere without a word";
    } catch (const UnsetHookError& error) {
        EXPECT_STREQ(error.what(), "hook 'loadTowerScene' is not set");
    }
}

TEST_F(TowerSelectionTest, ACompletedTowerMarksNoFloorAndSelectsTheTopOne) {
    // With no floor left to play, the highest id, 2, is selected in place of a current floor.
    Open(3, 3);
    EXPECT_EQ(selection->CurrentFloor(), nullptr);
    EXPECT_EQ(detail->FloorId(), 2);
    EXPECT_EQ(Detail().StatusText(), "Tower_FloorCompleted");
    EXPECT_FALSE(Detail().IsFightButtonShown());
    for (int id = 0; id < 3; ++id) EXPECT_FALSE(Floor(id).IsLockShown());
}

TEST_F(TowerSelectionTest, ATapOnAFloorSelectsIt) {
    Open(6, 2);
    Host::Camera* camera = selection->Tower()->Camera();
    const Host::Vector3 screen = camera->WorldToScreenPoint(Floor(4).transform().position());
    // The floors were placed without an engine step since, so the colliders are brought to their
    // transforms by hand before the tap looks for a box.
    Host::Physics::Physics2D::SyncTransforms();
    selection->OnFingerTap({screen.x, screen.y});
    EXPECT_EQ(detail->FloorId(), 4);
    EXPECT_EQ(Detail().StatusText(), "Tower_FloorLocked");
    // Hidden, the screen no longer listens.
    selection->Hide();
    // Floor 1 is not the selected one, so a tap that still got through would change the detail's
    // id from 4.
    const Host::Vector3 other = camera->WorldToScreenPoint(Floor(1).transform().position());
    selection->OnFingerTap({other.x, other.y});
    EXPECT_EQ(detail->FloorId(), 4);
}

TEST_F(TowerSelectionTest, TheBackKeyOnAPhoneClosesTheFloorDetail) {
    Host::ApplicationSettings phone;
    phone.platform = Host::RuntimePlatform::Android;
    Host::Application::Configure(phone);
    Open(2, 0);
    // Without this check, a detail that never opened would pass the last line.
    ASSERT_TRUE(detail->IsShowing());
    Host::Input::TapBackKey();
    // The key press is only queued by the input; the step lets the screen see it.
    Host::Engine::Step(0.02f);
    EXPECT_FALSE(detail->IsShowing());
}

TEST_F(TowerSelectionTest, ThePreviewIsTheSameLootEveryTimeAndLeavesTheGeneratorAlone) {
    Open(2, 0);
    // A known state is set and compared after both previews: drawing the loot moves the generator,
    // so GetLoot has to put the old state back.
    Host::Random::InitState(7);
    const Host::RandomState before = Host::Random::state();
    const auto first = detail->GetLoot(*database->Floors()[0]);
    const auto second = detail->GetLoot(*database->Floors()[0]);
    EXPECT_EQ(first->Amount(), second->Amount());
    EXPECT_EQ(Host::Random::state(), before);
    // The reward function gives the preview's amount for the same floor, so what the detail shows
    // agrees with what that function makes.
    EXPECT_EQ(MakeTowerFloorReward(&lootFactory, *database->Floors()[0])->Amount(), first->Amount());
}

}  // namespace TowerSelectionTesting
