// The menu's upgrade screens over the real save: an item raised at the blacksmith and a pet fed at
// the pet screen, one save per closed screen, and a fresh start that loads the same items and pet.

#include <algorithm>

#include <gtest/gtest.h>

#include "framework/pooling/PoolManager.h"
#include "framework/util/EnumNames.h"
#include "game/core/ServiceLocator.h"
#include "game/features/menus/BlacksmithScreen.h"
#include "game/features/menus/PetTabs.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"
#include "host/random/Random.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/items/ui/SlotTestSupport.h"
#include "tests/game/features/progression/PetTestSupport.h"
#include "tests/game/hub/save/SaveTestFixture.h"

namespace SaveTest {
namespace {

using Data::ItemRarity;
using Data::ItemType;
using Data::MaterialType;

// What every start of the game gives the same: the materials and the pet the records name.
void BuildUpgradeData(GameSceneManager& hub) {
    *hub.materials = Items::MaterialBag(ItemsTest::MaterialRows({{MaterialType::Transmutation, {}}, {MaterialType::Alteration, {}}}));
    *hub.PetDatabase = Progression::PetDatabase(PetTest::PetExpRows());
    // The name is the key for the whole test: TryGetPetData and LoadPet both ask for "Cat", and
    // the second start has to know it again before it loads.
    hub.PetDatabase->AddPetData(PetTest::PetRow("Cat", 10.f, 2.f));
    // Normal is the one rarity given a row here, so the pet in the test is loaded as Normal too.
    hub.PetDatabase->AddPetRarity(ItemRarity::Normal, PetTest::RarityRow(ItemRarity::Normal, 0, 20));
}

class MenuUpgradeRoundTripTest : public SaveFixture {
protected:
    // The order matters: the services object exists before the texts are registered with it, and
    // the upgrade data is in the hub before Load runs.
    void SetUp() override {
        SaveFixture::SetUp();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
        ServiceLocator::RegisterLocalizationManager(texts);
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        BuildUpgradeData(*hub_);
        manager_->Load();  // a new game
        // Set once more so that the test body runs as the Warrior whatever Load leaves in this
        // global. The reload at the end of the test does the same.
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
    }
    // The pet screen and the blacksmith over the hub, each saving when it closes.
    void OpenMenu() {
        root = &Host::GameObject::CreateWithRect("MenuUI");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<ItemsUiTest::PanelScene>();
        Host::Transform& r = root->transform();
        ItemsUiTest::ViewPart<PetView>(r, "PetView");
        Host::Transform& mainRoot = Host::GameObject::CreateWithRect("Main", &r).transform();
        auto& mainView = ItemsUiTest::ViewPart<PetMainView>(mainRoot, "PetMainView");
        // The slot template has no parent, so it stays outside the menu tree. The main view gets
        // it before the presenter over that view is built.
        Host::GameObject& slotTemplate = Host::GameObject::CreateWithRect("PetSlot");
        slotTemplate.AddComponent<PetSlot>();
        mainView.petSlotTemplate = &slotTemplate;
        Host::Transform& tabRoot = Host::GameObject::CreateWithRect("Tabs", &r).transform();
        Host::Transform& smithRoot = Host::GameObject::CreateWithRect("Blacksmith", &r).transform();
        // Initialize is called through the base type, and before the first presenter is built on
        // the scene.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<ItemsUiTest::PanelController>());

        PlayerData& player = *hub_->PlayerData;
        // Both screens get this same hook, so one counter covers them. It reaches the manager
        // through the fixture at the time of the call.
        auto save = [this] {
            ++saves;
            manager_->Save();
        };
        auto main = std::make_shared<PetMainPresenter>(*scene, mainRoot, *hub_->PetManager, icons);
        auto bonus = std::make_shared<PetBonusPresenter>(*scene, mainRoot, *hub_->PetManager);
        auto levelUp = std::make_shared<PetLevelUpPresenter>(*scene, tabRoot, icons, *hub_->PetDatabase, *hub_->PetManager);
        feeding = std::make_shared<PetItemTabPresenter>(*scene, tabRoot, player, nullptr, player.CurrencyBag, *hub_->PetFactory, *levelUp);
        pets = std::make_shared<PetPresenter>(
            *scene, r, main, levelUp, feeding, std::make_shared<PetReforgePresenter>(*scene, tabRoot, *hub_->PetFactory, *hub_->PetDatabase, player.CurrencyBag),
            std::make_shared<PetUpgradeRarityPresenter>(*scene, tabRoot, *hub_->PetFactory, *hub_->PetDatabase, player.CurrencyBag), bonus);
        pets->SaveGame = save;
        scene->AddViewPresenter(pets);
        upgrade = std::make_shared<Menus::UpgradeRarityPresenter>(*scene, smithRoot, player, icons, *hub_->ItemFactory, *hub_->BlacksmithDatabase);
        // The blacksmith screen is handed the upgrade presenter. The test opens the upgrade
        // through the first and carries it out through the second, so the fixture keeps both.
        blacksmith = std::make_shared<Menus::BlacksmithPresenter>(*scene, smithRoot, player, upgrade);
        blacksmith->SaveGame = save;
        scene->AddViewPresenter(blacksmith);
    }
    // The presenters were built on objects of the hub, so the fixture drops its hold on them
    // before the base class takes the rest down.
    void TearDown() override {
        pets.reset();
        feeding.reset();
        blacksmith.reset();
        upgrade.reset();
        Host::Random::Reset();
        SaveFixture::TearDown();
    }
    // Each item of the bag: its rarity, level, lock and every affix value, in bag order.
    std::vector<std::string> BagText() const {
        // Items are turned into text because a fresh start makes new objects: two bags can be
        // compared by content, not by pointer.
        std::vector<std::string> lines;
        for (const auto& item : hub_->PlayerData->EquipmentBag.Inventory()) {
            // The raised sword's line contains "Magic 12 locked", the piece the test searches for.
            // The spacing and order here must stay in step with that search.
            std::string line = Tallowpine::Util::EnumToString(item->ItemType) + " " + Tallowpine::Util::EnumToString(item->Rarity) + " " +
                               std::to_string(item->ItemLevel()) + (item->IsLocked ? " locked" : "");
            // The affix id stands before each value, so a value that moved to another affix shows
            // up as well as one that changed.
            for (const auto& affix : item->PrimaryAffixes())
                for (const auto& value : affix->SerializedValues()) line += " " + affix->Id + "=" + value;
            lines.push_back(line);
        }
        return lines;
    }

    std::shared_ptr<ItemsTest::TableTexts> texts = std::make_shared<ItemsTest::TableTexts>(std::map<std::string, std::string, std::less<>>{});
    ItemsUiTest::NamedSlotIcons icons;
    Host::GameObject* root = nullptr;
    ItemsUiTest::PanelScene* scene = nullptr;
    std::shared_ptr<PetItemTabPresenter> feeding;
    std::shared_ptr<PetPresenter> pets;
    std::shared_ptr<Menus::UpgradeRarityPresenter> upgrade;
    std::shared_ptr<Menus::BlacksmithPresenter> blacksmith;
    // Counts calls of the save hook, not upgrades: it should read 1 after the blacksmith closes
    // and 2 after the pet screen closes.
    int saves = 0;
};

TEST_F(MenuUpgradeRoundTripTest, AnUpgradedItemAndAFedPetAreSavedOncePerScreenAndLoadedAgain) {
    PlayerData& player = *hub_->PlayerData;
    player.CurrencyBag.SetAmount(Data::CurrencyType::Gold, 10000.f);
    player.MaterialBag.SetMaterialAmount(MaterialType::Transmutation, 10);
    player.MaterialBag.SetMaterialAmount(MaterialType::Alteration, 10);
    auto sword = hub_->ItemFactory->CreateEquipment(ItemType::GreatSword, ItemRarity::Normal, 12);
    ASSERT_TRUE(sword);
    // The lock is set so that the test can see it survive both the upgrade and the reload.
    sword->IsLocked = true;
    player.EquipmentBag.AddItemToInventory(sword, false);
    auto ring = hub_->ItemFactory->CreateEquipment(ItemType::Ring, ItemRarity::Normal, 1);
    player.EquipmentBag.AddItemToInventory(ring, false);
    const PetData* cat = nullptr;
    ASSERT_TRUE(hub_->PetDatabase->TryGetPetData("Cat", cat));
    // The pet starts with 0 experience, so whatever it has later came from feeding.
    hub_->PetManager->LoadPet("Cat", ItemRarity::Normal, 0.f, hub_->PetFactory->CreatePetItem(*cat, 1));
    OpenMenu();

    blacksmith->SelectedItem = sword;
    blacksmith->Show();
    blacksmith->OnClickUpgradeRarity();
    upgrade->OnUpgradeRarity();
    // The item is read from the screen again and not through sword, because the upgrade puts a new
    // item in the old one's place.
    ASSERT_EQ(blacksmith->SelectedItem->Rarity, ItemRarity::Magic);
    blacksmith->Hide();
    // The count is checked only after Hide, and a total of 1 shows that the upgrade itself did not
    // save as well.
    EXPECT_EQ(saves, 1);

    pets->Show();
    pets->OnClickLevelUp();
    ASSERT_NE(pets->CurrentSelectPet(), nullptr);
    // The bag holds three items now: the new game's sword, the raised sword and the ring. Just one
    // is offered as food.
    ASSERT_EQ(feeding->Candidates(2).size(), 1u);
    feeding->OnClickItem(ring);
    ASSERT_EQ(feeding->Selection().size(), 1u);
    feeding->LevelUp();
    pets->Hide();
    EXPECT_EQ(saves, 2);

    // Taken after both screens have closed, so it describes the bag as the second save saw it.
    const std::vector<std::string> items = BagText();
    // The new game's own sword stays; the fed ring is gone and the raised sword took the old one's place.
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const std::string& l) { return l.find("Magic 12 locked") != std::string::npos; }), 1);
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const std::string& l) { return l.find("Ring") != std::string::npos; }), 0);
    // One item from the new game plus the two added makes 3. The upgrade swaps one for one and the
    // feeding takes the ring, which leaves 2.
    EXPECT_EQ(items.size(), 2u);
    const PetRuntime& fed = *hub_->PetManager->PetRuntimes().at(0);
    // Copied into a plain float, so the value can still be compared after the new run, without
    // going through fed.
    const float petExp = fed.CurrentExp();
    EXPECT_FLOAT_EQ(petExp, 105.f);

    // From here the test goes through hub_ again and leaves alone the player and fed references
    // taken before the new run.
    NewRun();
    // As in SetUp, the data comes before Load, since the saved records name materials and a pet
    // that must already be known.
    BuildUpgradeData(*hub_);
    manager_->Load();
    Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
    // Compares whole lists, so the order of the bag has to survive along with rarity, level, lock
    // and affix values.
    EXPECT_EQ(BagText(), items);
    // An ASSERT, because the next lines index the first pet.
    ASSERT_EQ(hub_->PetManager->NumberOfPet(), 1);
    EXPECT_FLOAT_EQ(hub_->PetManager->PetRuntimes()[0]->CurrentExp(), petExp);
    EXPECT_EQ(hub_->PetManager->PetRuntimes()[0]->CurrentLevel(), 2);
    EXPECT_EQ(hub_->PlayerData->MaterialBag.MaterialItems().size(), 2u);
}

}  // namespace
}  // namespace SaveTest
