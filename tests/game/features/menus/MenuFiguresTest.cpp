// The hero and pet figures on the menu's home background: spawned once, dressed for the current
// hero and weapon, costumes over equipment, the position profile per hero, and the pet's look.

#include "game/features/menus/MenuScenePresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/EquipmentMixers.h"
#include "game/battle/actors/animation/PlayerAnimationEngine.h"
#include "game/battle/actors/animation/SpineGraphicEngine.h"
#include "game/data/rows/ItemRows.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/menus/MenuActorReposition.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/WeaponMastery.h"
#include "tests/support/BareHub.h"
#include "game/hub/GameSceneManager.h"
#include "host/core/Engine.h"
#include "host/deferred/TaskLoop.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/actors/animation/AnimationTestKit.h"
#include "tests/game/features/progression/PetTestSupport.h"
#include "game/features/shop/chests/ChestShops.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using Data::CharacterType;
using Data::ItemType;
using Data::SlotType;
namespace Sk = Host::Skeleton;

// Checks how MenuScenePresenter spawns, dresses, places and hides its two figures, using a tiny
// skeleton whose attachment paths and animation names reveal which set and which weapon were
// applied. SetUp registers one template per figure, a background with two markers and a service
// that records pet loads. Tests change the equipment or the pet, start the presenter's loading
// through Run, and read the live skeleton back with Shown and Playing. The last test swaps in the
// built-in templates and skeletons from the data folder.
const char* kFigureJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "head", "bone": "root", "attachment": "head"}, {"name": "torso", "bone": "root", "attachment": "torso"}],
  "skins": [
    {"name": "default", "attachments": {"head": ["head"]}},
    {"name": "Set0/Head", "attachments": {"head": [{"name": "head", "path": "Set0/head"}]}},
    {"name": "Set0/Body", "attachments": {"torso": [{"name": "torso", "path": "Set0/torso"}]}},
    {"name": "Iron/Head", "attachments": {"head": [{"name": "head", "path": "Iron/head"}]}},
    {"name": "Iron/Body", "attachments": {"torso": [{"name": "torso", "path": "Iron/torso"}]}},
    {"name": "Party/Head", "attachments": {"head": [{"name": "head", "path": "Party/head"}]}}
  ],
  "animations": [{"name": "GS/idle", "duration": 1}, {"name": "Orb/idle", "duration": 1}, {"name": "idle", "duration": 1}]})";

// Builds a piece whose set name is both its Id and its GraphicSetId, so "Iron" on a helm ends in
// the skin "Iron/Head" and the path "Iron/head". CharacterType::All lets the same helper dress the
// Warrior and the Witch.
Items::ItemPtr FigurePiece(ItemType type, SlotType slot, const std::string& set) {
    auto data = std::make_shared<EquipmentSetData>();
    data->Id = set;
    data->GraphicSetId = set;
    return Items::EquipableItem::Create(type, slot, "icon", "base", data, "name", "type", 1, 1, 1, Data::ItemRarity::Normal, {}, 0.f,
                                        0.f, 0, CharacterType::All);
}

class MenuFiguresTest : public AnimationTestKit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Data::Constant::CurrentCharacter = CharacterType::Warrior;
        hub = MakeBareHub();
        skeleton = AnimationTestKit::Parse(kFigureJson, "figure");
        // Only the sets that tests put on are registered. Set0 exists in the skeleton alone and is
        // the look expected where nothing is worn.
        std::vector<EquipmentSetData> sets(2);
        sets[0].Id = sets[0].GraphicSetId = "Iron";
        sets[1].Id = sets[1].GraphicSetId = "Party";
        Items::ItemDatabase::SetGraphicSetIds(sets);
        // Each mastery gets its own prefix, so the idle that plays tells which weapon the figure
        // was set up for: "GS/" gives "GS/idle" and "Orb/" gives "Orb/idle".
        for (auto [type, prefix] : {std::pair{ItemType::GreatSword, "GS/"}, std::pair{ItemType::Orb, "Orb/"}}) {
            auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
            mastery->MasteryType = type;
            mastery->AnimationPrefix = prefix;
            // Both masteries hand out the same skeleton without waiting, so a difference between
            // the two heroes can come only from the prefix, the skins or the position profile.
            mastery->SkeletonLoader = [this]() -> Host::Task<SkeletonDataHandle> { co_return skeleton; };
            hub->PlayerData->MasteryDatabase.AddMastery(mastery);
        }
        // Like the built-in figures, each template carries a skeleton of its own to start from.
        Host::TemplateRegistry::Register("menu-hero", [data = skeleton](Host::GameObject& root) {
            Host::GameObject& graphic = Host::GameObject::Create("Graphic", &root.transform());
            AnimationTestKit::AddSkeleton(graphic, data);
            auto& engine = root.AddComponent<Character::PlayerAnimationEngine>();
            // The engine sits on the root while the skeleton sits on the child, so the engine has
            // to be pointed at that child.
            engine._graphicTransform = Host::Handle<Host::Transform>(graphic.transform());
            root.AddComponent<Character::Actor>();
            // The x values 1 and 2 differ from each other and from the hero marker's -3, so one
            // comparison shows whether a profile was applied and whose it was.
            root.AddComponent<Menus::MenuActorReposition>().Profiles = {{CharacterType::Warrior, {1.f, 0.f, 0.f}},
                                                                        {CharacterType::Witch, {2.f, 0.5f, 0.f}}};
        });
        // The pet template has no MenuActorReposition, so the pet is expected to stay on its
        // marker at x 4.
        Host::TemplateRegistry::Register("menu-pet", [data = skeleton](Host::GameObject& root) {
            AnimationTestKit::AddSkeleton(Host::GameObject::Create("Graphic", &root.transform()), data);
            root.AddComponent<Character::SpineGraphicEngine>();
            root.AddComponent<Character::SpineAnimationEngine>();
            root.AddComponent<Character::Actor>();
        });
        petDatabase.AddPetData(PetTest::PetRow("Cat"));
        petDatabase.AddPetRarity(Data::ItemRarity::Normal, PetTest::RarityRow(Data::ItemRarity::Normal, 0));
        pets = std::make_unique<Progression::PetManager>(petDatabase);

        Host::GameObject& background = Host::GameObject::Create("Background");
        // The hero's marker comes before the pet's, as in the built-in backgrounds. The names
        // differ from the ones used there, so the order is what the two layouts share and should
        // be kept.
        Host::GameObject::Create("PlayerMarker", &background.transform()).transform().SetLocalPosition({-3.f, 1.f, 0.f});
        Host::GameObject::Create("PetMarker", &background.transform()).transform().SetLocalPosition({4.f, 1.f, 0.f});
        menu = &Host::GameObject::Create("Menu").AddComponent<Menus::MenuScenePresenter>();
        menu->playerFigureTemplate = Host::TemplateRegistry::Get("menu-hero");
        menu->petFigureTemplate = Host::TemplateRegistry::Get("menu-pet");
        menu->SetHomeBackground(&background);
        Menus::MenuSceneServices services;
        services.playerData = hub->PlayerData.get();
        services.petManager = pets.get();
        // Each call is noted by pet id before the skeleton is returned, which lets a test count
        // loads as well as see which pet was asked for.
        services.loadPetSkeleton = [this](const Progression::PetRuntime& pet) -> Host::Task<SkeletonDataHandle> {
            loadedPets.push_back(pet.Id());
            co_return skeleton;
        };
        menu->SetServices(TestHooks::StubUnsetHooks(std::move(services)));
    }
    void TearDown() override {
        // The tasks go first, while the pet manager and the player data that their coroutines may
        // refer to still exist. The engine is torn down last.
        running.clear();
        pets.reset();
        hub.reset();
        Data::Constant::Reset();
        Host::TemplateRegistry::Reset();
        EngineTest::TearDown();
    }
    // The started task is stored in running so that it outlives this call, and two frames are
    // stepped so that loading which waits for a frame can go on.
    void Run(Host::Task<void> task) {
        running.push_back(Host::TaskLoop::Run(std::move(task)));
        Frames(2);
    }
    std::string Shown(const char* slot) const {
        auto* body = menu->PlayerUI()->GetComponentInChildren<Sk::SkeletonAnimation>();
        const Sk::Slot* s = body->skeleton()->FindSlot(slot);
        return s && s->attachment() ? s->attachment()->path : "<none>";
    }
    static std::string Playing(const Character::Actor& figure) {
        const Sk::TrackEntry* e = figure.GetComponentInChildren<Sk::SkeletonAnimation>(true)->state()->GetCurrent(0);
        return e ? e->animationName() : "<none>";
    }

    BareHubPtr hub;
    SkeletonDataHandle skeleton;
    Progression::PetDatabase petDatabase;
    std::unique_ptr<Progression::PetManager> pets;
    // A component owned by its scene object, so the fixture does not delete it.
    Menus::MenuScenePresenter* menu = nullptr;
    std::vector<std::string> loadedPets;
    std::vector<Host::Task<void>> running;
};

// The second load has to keep the actor but replace the mixer. Counting the animation engines in
// the scene catches a duplicate figure, which comparing PlayerUI alone would miss.
TEST_F(MenuFiguresTest, LoadingTwiceSpawnsOneFigureWithANewMixerDressedForTheHeroAndWeapon) {
    Run(menu->LoadPlayerUI());
    Character::Actor* figure = menu->PlayerUI();
    ASSERT_NE(figure, nullptr);
    Character::SkinEquipmentMixer* firstMixer = menu->EquipmentMixer();
    ASSERT_NE(firstMixer, nullptr);
    EXPECT_EQ(Playing(*figure), "GS/idle");
    // The Warrior's profile, not the marker's spot.
    EXPECT_EQ(figure->transform().localPosition().x, 1.f);
    // Nothing is equipped, so the torso falls back to Set0. The default skin has no torso
    // attachment, so this path also proves that the body skin was applied.
    EXPECT_EQ(Shown("torso"), "Set0/torso");

    Run(menu->LoadPlayerUI());
    EXPECT_EQ(menu->PlayerUI(), figure);
    EXPECT_NE(menu->EquipmentMixer(), firstMixer);
    EXPECT_EQ(Host::FindObjectsOfType<Character::PlayerAnimationEngine>().size(), 1u);
}

TEST_F(MenuFiguresTest, AnActiveCostumeShowsOverTheEquipmentOfItsType) {
    auto& equipment = hub->PlayerData->GetEquipmentHandler(CharacterType::Warrior);
    equipment.Equip(FigurePiece(ItemType::Helm, SlotType::Helm, "Iron"));
    equipment.Equip(FigurePiece(ItemType::Chest, SlotType::Chest, "Iron"));
    auto& costumes = hub->PlayerData->GetCostumeHandler(CharacterType::Warrior);
    // The costume covers the helm alone. The head should therefore come from Party while the
    // chest, with no costume over it, stays Iron.
    costumes.Equip(FigurePiece(ItemType::Helm, SlotType::CostumeHelm, "Party"));
    Run(menu->LoadPlayerUI());
    EXPECT_EQ(Shown("head"), "Party/head");
    EXPECT_EQ(Shown("torso"), "Iron/torso");
    // Hidden, the costume shows the worn helm, or with none the default skin; its stats stay on.
    costumes.SetActiveCostume(SlotType::CostumeHelm, false);
    // The figure is redressed by this call after each change, with both handlers passed in, so the
    // test always compares the state it has just set.
    menu->RefreshCostumes(equipment, costumes);
    EXPECT_EQ(Shown("head"), "Iron/head");
    equipment.Unequip(SlotType::Helm);
    menu->RefreshCostumes(equipment, costumes);
    EXPECT_EQ(Shown("head"), "Set0/head");
    EXPECT_TRUE(costumes.IsEquipped(*costumes.GetEquipableItem(SlotType::CostumeHelm)));
}

TEST_F(MenuFiguresTest, AnotherHerosMasteryRedressesAndMovesTheFigureButOnlyOnceItExists) {
    auto* orb = hub->PlayerData->MasteryDatabase.GetMastery(ItemType::Orb);
    // With no figure to redress, the call must neither fail nor spawn one.
    Run(menu->ReloadPlayerSkinMenu(*orb));  // the first run names the hero before the figure loads
    EXPECT_EQ(menu->PlayerUI(), nullptr);

    Run(menu->LoadPlayerUI());
    // The chest goes to the Witch and not to the Warrior, so "Iron/torso" below shows that the
    // figure reads the equipment of the hero who uses the orb.
    hub->PlayerData->GetEquipmentHandler(CharacterType::Witch).Equip(FigurePiece(ItemType::Chest, SlotType::Chest, "Iron"));
    Run(menu->ReloadPlayerSkinMenu(*orb));
    Character::Actor* figure = menu->PlayerUI();
    EXPECT_EQ(Playing(*figure), "Orb/idle");
    EXPECT_EQ(Shown("torso"), "Iron/torso");
    // The Witch's profile has x 2. A value of 1 would mean that the figure kept the Warrior's
    // place.
    EXPECT_EQ(figure->transform().localPosition().x, 2.f);
}

TEST_F(MenuFiguresTest, ThePetFigureTakesTheEquippedPetsLookAndHidesWithoutOne) {
    bool done = false;
    // With no pet equipped the figure is still spawned, but it stays inactive and the callback is
    // not called.
    menu->LoadPetUI([&] { done = true; });
    Frames(1);
    ASSERT_NE(menu->PetUI(), nullptr);
    EXPECT_FALSE(menu->PetUI()->gameObject().activeSelf());
    EXPECT_FALSE(done);
    Run(menu->LoadPlayerUI());
    // Showing the hero also shows the pet when one is equipped, as the end of this test checks.
    // Here it must leave the pet hidden.
    menu->SetActivePlayerGraphic(true);
    EXPECT_TRUE(menu->PlayerUI()->gameObject().activeSelf());
    EXPECT_FALSE(menu->PetUI()->gameObject().activeSelf());  // nothing equipped, no old look shown

    pets->LoadPet("Cat", Data::ItemRarity::Normal, 0.f, nullptr);
    Progression::PetPtr cat;
    ASSERT_TRUE(pets->TryFindPetRuntime("Cat", cat));
    pets->EquipPet(cat);
    // Two requests are made before any frame runs, the first without a callback. Both ask for the
    // skeleton, hence two entries in loadedPets, yet they must end in a single figure.
    menu->LoadPetUI(nullptr);
    menu->LoadPetUI([&] { done = true; });
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(loadedPets, (std::vector<std::string>{"Cat", "Cat"}));
    // Inactive objects are counted as well, so a hidden second pet figure would be found.
    EXPECT_EQ(Host::FindObjectsOfType<Character::SpineGraphicEngine>(true).size(), 1u);
    EXPECT_EQ(Playing(*menu->PetUI()), "idle");
    menu->SetActivePlayerGraphic(true);
    EXPECT_TRUE(menu->PetUI()->gameObject().activeSelf());
    // Hiding the pet works on its own: the hero stays visible.
    menu->SetActivePetGraphic(false);
    EXPECT_FALSE(menu->PetUI()->gameObject().activeSelf());
    EXPECT_TRUE(menu->PlayerUI()->gameObject().activeSelf());
    EXPECT_EQ(menu->PetUI()->transform().position().x, 4.f);
}

TEST_F(MenuFiguresTest, TheBuiltInFiguresStandOnTheirSkeletonsWithAProfilePerHero) {
    const auto data = std::filesystem::path(RPG_SOURCE_DIR) / "data";
    Host::TemplateRegistry::SetFolder(data / "templates");
    Sk::SkeletonDataCache::SetFolder(data / "skeletons");
    menu->playerFigureTemplate = Host::TemplateRegistry::Get("ui/MenuPlayerFigure");
    menu->petFigureTemplate = Host::TemplateRegistry::Get("ui/MenuPetFigure");
    ASSERT_TRUE(menu->playerFigureTemplate && menu->petFigureTemplate);
    // The fixture's own mastery is changed to fit the built-in hero skeleton, so the expected idle
    // becomes "sword/" plus "idle".
    auto* sword = hub->PlayerData->MasteryDatabase.GetMastery(ItemType::GreatSword);
    sword->AnimationPrefix = "sword/";
    sword->SkeletonLoader = []() -> Host::Task<SkeletonDataHandle> { co_return Sk::SkeletonDataCache::Load("hero/GreatSword"); };
    Run(menu->LoadPlayerUI());
    ASSERT_NE(menu->PlayerUI(), nullptr);
    EXPECT_EQ(Playing(*menu->PlayerUI()), "sword/idle");
    const auto* profiles = menu->PlayerUI()->GetComponent<Menus::MenuActorReposition>();
    ASSERT_NE(profiles, nullptr);
    // Looks for one profile per hero in any order, and allows further entries in the list.
    for (CharacterType hero : {CharacterType::Warrior, CharacterType::Witch, CharacterType::Fighter})
        EXPECT_TRUE(std::any_of(profiles->Profiles.begin(), profiles->Profiles.end(), [&](const auto& p) { return p.Character == hero; }));
    menu->LoadPetUI(nullptr);
    // No frame is stepped between the request and this check, so the pet figure has to be spawned
    // within the call itself.
    ASSERT_NE(menu->PetUI(), nullptr);
    EXPECT_NE(menu->PetUI()->GetComponent<Character::SpineGraphicEngine>(), nullptr);
    // This test alone points the skeleton cache at a folder, so it clears the cache itself and not
    // in the shared TearDown.
    Sk::SkeletonDataCache::Reset();
}

}  // namespace
