// The menu's item screens on the profile the first run leaves (the tutorial and stage 1-1 won, as
// --play plays them), on the built-in data and the shipped layouts through the game's own boot: a
// helm is put on, a ring sold, the weapon enhanced, a rune socketed, the pet fed with the
// chest piece and the weapon raised at the blacksmith, each screen saving as it closes;
// the next start loads the same items, stats and pet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/PlayThrough.h"
#include "framework/events/Messenger.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/ui/StockDialogs.h"
#include "framework/util/EnumNames.h"
#include "framework/util/TextFormat.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "game/data/tables/Config.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/Loot.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/items/SetBonusManager.h"
#include "game/features/items/ui/ItemInfoPanel.h"
#include "game/features/items/ui/ItemInfoViews.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/items/ui/MaterialPanels.h"
#include "game/features/items/ui/PetInventorySlot.h"
#include "game/features/items/ui/RuneViews.h"
#include "game/features/menus/BlacksmithScreen.h"
#include "game/features/menus/EquipRunePresenter.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/menus/ItemDetailPanels.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/PetScreen.h"
#include "game/features/menus/PetTabs.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/Pets.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/GameScenes.h"
#include "game/hub/save/SaveContracts.h"
#include "game/hub/startup/StartupSceneController.h"
#include "host/audio/HeadlessAudio.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/input/Input.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"
#include "host/ui/Pointer.h"
#include "tests/game/hub/RoadKit.h"

namespace {

using namespace Framework;
using Data::CurrencyType;
using Data::ItemRarity;
using Data::ItemType;

// The played first run; its 1-1 drops no item on any seed tried, so the ring and the chest piece
// are handed over below.
constexpr std::uint32_t kInventoryRoadSeed = 7;
constexpr std::int64_t kInventoryRoadPlayBound = 60 * 600;
using BootTest::kRoadFrame;
using BootTest::StepUntil;

class InventoryRoadTest : public BootTest::RoadFixture {
protected:
    void TearDown() override {
        counting = {};
        RoadFixture::TearDown();
    }
    // A tap the UI must receive.
    static void Tap(Host::GameObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(Host::UI::Pointer::Click(*target)) << target->name();
        Host::Engine::Step(kRoadFrame);
    }
    template <class T>
    static void Tap(const Host::Handle<T>& widget) {
        ASSERT_NE(widget.get(), nullptr);
        Tap(&widget->gameObject());
    }
    // The back key, as often as the screen's panels need, until the screen is gone.
    static void LeaveScreen(const Tallowpine::UI::BaseViewPresenter& screen) {
        for (int i = 0; i < 4 && screen.IsShowing(); ++i) {
            Host::Input::TapBackKey();
            Host::Engine::Step(kRoadFrame);
        }
        ASSERT_FALSE(screen.IsShowing());
    }
    static void Yes() {
        auto* question = Host::FindObjectOfType<Tallowpine::UI::YesNoDialog>();
        ASSERT_NE(question, nullptr);
        Tap(question->_yesButton);
    }
    // A reward handed over as the shop or a chest hands it.
    static void Grant(GameSceneManager& hub, std::string_view loot) {
        const LootPtr made = hub.LootFactory->CreateLoot(Data::RSDConverterStagehostAOT::ParseLootParams(loot));
        ASSERT_TRUE(made && hub.LootHandler->HandleLoot(*made)) << loot;
    }
    static float Gold(const PlayerData& player) { return player.CurrencyBag.GetCurrency(CurrencyType::Gold).TotalAmountFloat(); }
    // How often the sound group has played, through the headless audio service.
    static int Played(std::string_view group) {
        const auto* audio = dynamic_cast<const Host::Audio::HeadlessAudio*>(&Host::Audio::Current());
        if (!audio) return -1;
        return static_cast<int>(std::count_if(audio->played().begin(), audio->played().end(),
                                              [&](const Host::Audio::PlayRecord& r) { return r.group == group; }));
    }
    // A returning player on the main page, the first walks done.
    static GameSceneManager* BootReturning() {
        GameSceneManager* hub = BootTest::BootToTapToPlay();
        if (!hub) return nullptr;
        BootTest::FirstWalksDone(*hub);
        return BootTest::TapToMainPage() ? hub : nullptr;
    }
    // A Normal helm of the first set with at least one socket, put into the bag.
    static Items::ItemPtr BagHelm(GameSceneManager& hub) {
        Items::ItemPtr helm = hub.ItemFactory->CreateEquipment(ItemType::Helm, ItemRarity::Normal, 1, "Set1");
        if (!helm) return nullptr;
        if (!helm->HasSockets()) helm->AddSocket();
        hub.PlayerData->EquipmentBag.AddItemToInventory(helm, true);
        return helm;
    }
    // The menu's screen of that kind once it shows; none when it does not.
    template <class P>
    static std::shared_ptr<P> Shown(Menus::MenuScenePresenter& menu) {
        std::shared_ptr<P> screen;
        const bool shown = StepUntil([&] {
            screen = menu.GetViewPresenter<P>();
            return screen && screen->IsShowing();
        });
        return shown ? screen : nullptr;
    }
    // The inventory, from the main page's button.
    static std::shared_ptr<Menus::InventoryPresenter> OpenInventory(Menus::MenuScenePresenter& menu) {
        Tap(menu.MainMenu()->View()->_invetoryButton->_button);
        return Shown<Menus::InventoryPresenter>(menu);
    }

    // Each item of the bag in bag order: its base, rarity, levels, wearer and what each socket holds.
    static std::vector<std::string> ItemLines(const PlayerData& player) {
        std::vector<std::string> lines;
        for (const auto& item : player.EquipmentBag.Inventory()) {
            std::string line = item->BaseTypeId + " " + Tallowpine::Util::EnumToString(item->Rarity) + " level " +
                               std::to_string(item->ItemLevel()) + " +" + std::to_string(item->EnhanceLevel()) +
                               (item->IsEquipped ? " worn by " + Tallowpine::Util::EnumToString(item->CurrentEquippedCharacter) : "");
            for (const auto& socket : item->Sockets()) {
                line += " [";
                if (const auto& held = socket->Socketable()) {
                    line += held->SocketType();
                    for (const auto& part : held->SerializedData()) line += " " + part;
                }
                line += "]";
            }
            lines.push_back(line);
        }
        return lines;
    }
    static std::vector<std::string> StatLines(const PlayerData& player) {
        std::vector<std::string> lines{"Power " + std::to_string(player.Power())};
        for (const char* stat : {"Hp", "Damage", "Armor", "CritChance"})
            lines.push_back(std::string(stat) + " " + std::to_string(player.Stat()->GetValue(stat, 0.f)));
        return lines;
    }
    static std::vector<std::string> PetLines(const Progression::PetManager& pets) {
        std::vector<std::string> lines;
        for (const auto& pet : pets.PetRuntimes())
            lines.push_back(pet->Id() + " " + Tallowpine::Util::EnumToString(pet->Rarity()) + " level " + std::to_string(pet->CurrentLevel()) +
                            " exp " + std::to_string(pet->CurrentExp()));
        return lines;
    }

    Host::EventSubscription counting;
};

TEST_F(InventoryRoadTest, TheFirstRunsItemsAreWornSoldEnhancedSocketedFedAndUpgradedAndLoadAgain) {
    const PlayRun first = PlayThrough(kInventoryRoadSeed, kInventoryRoadPlayBound);
    ASSERT_TRUE(first.ok) << first.failure;
    NewProcess();
    GameSceneManager* hub = BootTest::BootToMainPage();
    ASSERT_NE(hub, nullptr);
    PlayerData& player = *hub->PlayerData;
    Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
    int saved = 0;
    counting = hub->SaveLoadManager->BeforeSave.Subscribe([&saved] { ++saved; });
    // What the shop and the chests hand over in a player's first days: a helm, a ring, a Rare
    // chest piece, a rune, a pet, gold, and the orbs of a rarity upgrade.
    Grant(*hub, "Item;1;1;Normal;Helm");
    Grant(*hub, "Item;1;1;Normal;Ring");
    Grant(*hub, "Item;1;1;Rare;Chest");
    Grant(*hub, "Rune;1;1;Power");
    Grant(*hub, "Pet;pet0");
    Grant(*hub, "Currency;Gold;5000");
    Grant(*hub, "Material;10;Transmutation");
    Grant(*hub, "Material;10;Alteration");

    // ---- the inventory, from the main page
    const std::shared_ptr<Menus::InventoryPresenter> inventory = OpenInventory(*menu);
    ASSERT_NE(inventory, nullptr);
    Menus::InventoryView& list = *inventory->View();
    Menus::EquipItemView& worn = *inventory->EquipView();
    Menus::InventoryItemDetailPresenter& bagPanel = *inventory->Children().bagItemPanel;
    Menus::EquipItemDetailPresenter& wornPanel = *inventory->Children().wornItemPanel;
    Items::EquipmentHandler& wearing = player.CurrentEquipmentHandler();
    const auto listedCell = [&](ItemType type) -> InventorySlot* {
        const auto listed = inventory->ListedItems();
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (listed[i]->ItemType == type) return list.CellAt(i);
        return nullptr;
    };
    const auto inBag = [&](const Items::ItemPtr& item) {
        const auto& all = player.EquipmentBag.Inventory();
        return std::find(all.begin(), all.end(), item) != all.end();
    };

    // The helm: tapped in the list, put on from its panel.
    InventorySlot* helmCell = listedCell(ItemType::Helm);
    ASSERT_NE(helmCell, nullptr);
    const Items::ItemPtr helm = helmCell->Item;
    Tap(&helmCell->gameObject());
    ASSERT_TRUE(bagPanel.IsShowing());
    ASSERT_TRUE(bagPanel.Shows(&Menus::InventoryItemDetailView::equipButton));
    Tap(bagPanel.View()->equipButton);
    EXPECT_EQ(wearing.GetEquipableItem(Data::SlotType::Helm), helm);
    EXPECT_EQ(worn.HelmSlot->Item.get(), helm.get());
    EXPECT_FALSE(bagPanel.IsShowing());
    const auto listed = inventory->ListedItems();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), helm), listed.end());

    // The ring, sold from its panel once the question is answered.
    InventorySlot* ringCell = listedCell(ItemType::Ring);
    ASSERT_NE(ringCell, nullptr);
    const Items::ItemPtr ring = ringCell->Item;
    Tap(&ringCell->gameObject());
    ASSERT_TRUE(bagPanel.Shows(&Menus::ItemDetailView::sellButton));
    const float goldBeforeSale = Gold(player);
    const int sellSounds = Played(list._sellSound);
    Tap(bagPanel.View()->sellButton);
    Yes();
    EXPECT_FLOAT_EQ(Gold(player), goldBeforeSale + ring->Price());
    EXPECT_EQ(Played(list._sellSound), sellSounds + 1);
    EXPECT_FALSE(inBag(ring));

    // The worn weapon enhanced from the worn panel, for the price on its button.
    const Items::ItemPtr weapon = wearing.GetEquipableItem(Data::SlotType::Weapon);
    ASSERT_NE(weapon, nullptr);
    const int enhanceLevel = weapon->EnhanceLevel();
    const Menus::InventoryPresenter::EnhanceCheck check = inventory->CanEnhanceItem(*weapon);
    ASSERT_TRUE(std::get<0>(check));
    Tap(worn.WeaponSlot->inventorySlot);
    ASSERT_TRUE(wornPanel.IsShowing());
    ASSERT_TRUE(wornPanel.Shows(&Menus::ItemDetailView::enhanceButton));
    const float goldBeforeEnhance = Gold(player);
    const int craftSounds = Played(list.craftingSound);
    Tap(wornPanel.View()->enhanceButton);
    EXPECT_EQ(weapon->EnhanceLevel(), enhanceLevel + 1);
    EXPECT_EQ(Played(list.craftingSound), craftSounds + 1);
    EXPECT_FLOAT_EQ(Gold(player), goldBeforeEnhance - static_cast<float>(std::get<1>(check)));

    // The rune into the first item the hero wears with a socket, from the worn panel's rune button.
    Items::ItemPtr socketed;
    for (const auto& item : wearing.EquipedItems())
        if (item->HasSockets() && !item->FullSockets()) socketed = item;
    ASSERT_NE(socketed, nullptr);
    Items::RuneRuntime* rune = nullptr;
    ASSERT_TRUE(player.RuneBag.TryGetRuneItem(Data::RuneType::Power, 1, rune) && rune);
    const std::shared_ptr<Items::RuneEffect> effect = rune->Effect();
    const auto bonus = std::dynamic_pointer_cast<Items::StatAffix>(effect->GetAffix(*socketed));
    ASSERT_NE(bonus, nullptr);
    const float statBeforeRune = player.Stat()->GetValue(bonus->StatName(), 0.f);
    const int runesBefore = rune->Amount();
    Tap(worn.EquipableSlots.at(socketed->Slot)->inventorySlot);
    ASSERT_TRUE(wornPanel.Shows(&Menus::EquipItemDetailView::equipRuneButton));
    Tap(wornPanel.View()->equipRuneButton);
    ASSERT_TRUE(inventory->Children().runeSocketing->IsShowing());
    ASSERT_EQ(inventory->CurrentTab(), 2);
    ASSERT_NE(list.CellAt(0), nullptr);
    Tap(&list.CellAt(0)->gameObject());
    EXPECT_EQ(socketed->Sockets()[0]->Socketable(), effect);
    rune = nullptr;
    EXPECT_EQ(player.RuneBag.TryGetRuneItem(Data::RuneType::Power, 1, rune) && rune ? rune->Amount() : 0, runesBefore - 1);
    EXPECT_GT(player.Stat()->GetValue(bonus->StatName(), 0.f), statBeforeRune);

    // Leaving saves once.
    EXPECT_EQ(saved, 0);
    LeaveScreen(*inventory);
    EXPECT_EQ(saved, 1);

    // ---- the pet screen: the pet fed with an item the bag holds
    // (The main page's pet button waits for a later stage; the menu opens the screen as it does.)
    menu->LoadPetView([](Tallowpine::UI::BaseViewPresenter& screen, bool) { screen.Show(); });
    std::shared_ptr<PetPresenter> pets;
    ASSERT_TRUE(StepUntil([&] {
        pets = menu->GetViewPresenter<PetPresenter>();
        return pets && pets->IsShowing();
    }));
    const PetPtr pet = pets->CurrentSelectPet();
    ASSERT_NE(pet, nullptr);
    Tap(pets->View()->levelUpButton);
    auto& feeding = dynamic_cast<PetItemTabPresenter&>(pets->ItemTab());
    auto& levelUp = dynamic_cast<PetLevelUpPresenter&>(pets->LevelUpTab());
    ASSERT_TRUE(feeding.IsShowing());
    PetLevelUpView& feedView = *levelUp.View();
    const Host::Handle<Host::UI::Button> PetLevelUpView::* tabButtons[] = {&PetLevelUpView::weaponTab, &PetLevelUpView::armorTab,
                                                                           &PetLevelUpView::accessoryTab};
    int tab = 0;
    while (tab < 3 && feeding.Candidates(tab).empty()) ++tab;
    ASSERT_LT(tab, 3);
    if (feeding.SelectedTab() != tab) Tap(feedView.*tabButtons[tab]);
    const Items::ItemPtr food = feeding.Candidates(tab).front().Item;
    auto* foodCell = dynamic_cast<PetInventorySlot*>(feeding.Candidates(tab).front().Cell.get());
    ASSERT_NE(foodCell, nullptr);
    Tap(&foodCell->gameObject());
    ASSERT_EQ(feeding.Selection(), std::vector<Items::ItemPtr>{food});
    EXPECT_TRUE(foodCell->IsSelected());
    const float petExp = feeding.ItemExp(*food);
    const float goldBeforeFeeding = Gold(player);
    Tap(feedView.levelUpButton);
    EXPECT_FLOAT_EQ(pet->CurrentExp(), petExp);
    EXPECT_FLOAT_EQ(Gold(player), goldBeforeFeeding - PetItemTabPresenter::ItemGold(*food));
    EXPECT_FALSE(inBag(food));
    LeaveScreen(*pets);
    EXPECT_EQ(saved, 2);

    // ---- the blacksmith, from the worn weapon's panel: Normal to Magic
    Tap(menu->MainMenu()->View()->_invetoryButton->_button);
    ASSERT_TRUE(StepUntil([&] { return inventory->IsShowing(); }));
    const int savedBeforeSmith = saved;
    const Items::ItemPtr plain = wearing.GetEquipableItem(Data::SlotType::Weapon);
    ASSERT_EQ(plain->Rarity, ItemRarity::Normal);
    Tap(worn.WeaponSlot->inventorySlot);
    Tap(wornPanel.View()->blacksmithButton);
    const std::shared_ptr<Menus::BlacksmithPresenter> blacksmith = Shown<Menus::BlacksmithPresenter>(*menu);
    ASSERT_NE(blacksmith, nullptr);
    EXPECT_FALSE(inventory->IsShowing());
    EXPECT_EQ(saved, savedBeforeSmith + 1);
    EXPECT_EQ(blacksmith->SelectedItem, plain);
    Tap(blacksmith->View()->UpgradeRarityOperationButton->button);
    Menus::UpgradeRarityPresenter& upgrade = blacksmith->UpgradeRarity();
    ASSERT_TRUE(upgrade.IsShowing());
    ASSERT_NE(upgrade.View(), nullptr);
    Tap(upgrade.View()->upgradeButton);
    const Items::ItemPtr raised = blacksmith->SelectedItem;
    ASSERT_NE(raised, plain);
    EXPECT_EQ(raised->Rarity, ItemRarity::Magic);
    EXPECT_EQ(wearing.GetEquipableItem(Data::SlotType::Weapon), raised);
    EXPECT_FALSE(inBag(plain));
    LeaveScreen(*blacksmith);
    ASSERT_TRUE(StepUntil([&] { return inventory->IsShowing(); }));
    // The blacksmith's close saves; the inventory it goes back to finds a weapon better than
    // Normal, which marks its enhance walk done and saves as well.
    EXPECT_TRUE(hub->TutorialSave->CompleteEnhanceItem);
    EXPECT_EQ(saved, savedBeforeSmith + 3);
    LeaveScreen(*inventory);
    EXPECT_EQ(saved, savedBeforeSmith + 4);

    // ---- the next start loads what the last save wrote
    const std::vector<std::string> items = ItemLines(player), stats = StatLines(player), petLines = PetLines(*hub->PetManager);
    counting = {};
    NewProcess();
    GameSceneManager* next = BootTest::BootToMainPage();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(ItemLines(*next->PlayerData), items);
    EXPECT_EQ(StatLines(*next->PlayerData), stats);
    EXPECT_EQ(PetLines(*next->PetManager), petLines);
}

// What the inventory draws from the shipped data on a returning player's first visit: the
// auto-equip comparison of the two set pieces it puts on, the set lines of a worn piece lit by
// the bonus its two pieces switch on, and a socketed rune's picture and frame from the shipped
// icon database in the socketing list and row, the info panel and the worn cell.
TEST_F(InventoryRoadTest,
       AutoEquipShowsItsFourRowsTheSetLineOfTwoPiecesIsLitAndASocketedRuneShowsItsPictures) {
    GameSceneManager* hub = BootReturning();
    ASSERT_NE(hub, nullptr);
    PlayerData& player = *hub->PlayerData;
    Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
    Grant(*hub, "Rune;1;1;Power");
    // Two pieces of the first set, as a chest would hand them over; the helm with a socket.
    Items::ItemPtr helm = BagHelm(*hub);
    Items::ItemPtr chest = hub->ItemFactory->CreateEquipment(ItemType::Chest, ItemRarity::Normal, 1, "Set1");
    ASSERT_TRUE(helm && chest);
    player.EquipmentBag.AddItemToInventory(chest, true);
    Items::EquipmentHandler& wearing = player.CurrentEquipmentHandler();
    ASSERT_FALSE(wearing.HasEquippedItem(Data::SlotType::Helm));
    ASSERT_FALSE(wearing.HasEquippedItem(Data::SlotType::Chest));

    const std::shared_ptr<Menus::InventoryPresenter> inventory = OpenInventory(*menu);
    ASSERT_NE(inventory, nullptr);
    Menus::InventoryView& list = *inventory->View();
    Menus::EquipItemView& worn = *inventory->EquipView();
    Menus::EquipItemDetailPresenter& wornPanel = *inventory->Children().wornItemPanel;

    // ---- auto-equip: the four rows of the shipped view, each before and after
    const auto whole = [&](const char* stat) {
        return std::to_string(static_cast<int>(std::ceil(player.Stat()->GetValue(stat, 0.f))));
    };
    const auto powerText = [&] {
        return Tallowpine::Util::Format("{0}", static_cast<float>(player.Power()));
    };
    const std::vector<std::string> before{whole("Hp"), whole("Damage"), whole("Armor"), powerText()};
    Tap(list._autoEquipButton);
    Menus::AutoEquipView* compare = inventory->AutoEquip();
    ASSERT_NE(compare, nullptr);
    ASSERT_TRUE(compare->IsShowing());
    EXPECT_EQ(wearing.GetEquipableItem(Data::SlotType::Helm), helm);
    EXPECT_EQ(wearing.GetEquipableItem(Data::SlotType::Chest), chest);
    const std::vector<std::string> after{whole("Hp"), whole("Damage"), whole("Armor"), powerText()};
    EXPECT_NE(before, after);
    std::vector<std::string> shownBefore, shownAfter;
    for (const Menus::AutoEquipView::Row* row :
         {&compare->Hp, &compare->Damage, &compare->Armor, &compare->Power}) {
        ASSERT_NE(row->get(), nullptr);
        ASSERT_TRUE((*row)->gameObject().activeInHierarchy());
        shownBefore.push_back((*row)->previousStatText->text());
        shownAfter.push_back((*row)->currentStatText->text());
    }
    EXPECT_EQ(shownBefore, before);
    EXPECT_EQ(shownAfter, after);
    Tap(compare->_okButton);
    ASSERT_TRUE(StepUntil([&] { return !compare->IsShowing(); }));
    EXPECT_EQ(worn.HelmSlot->Item.get(), helm.get());

    // ---- the worn helm's panel: two pieces switch on the 2-piece line, the 4-piece stays off
    Tap(worn.HelmSlot->inventorySlot);
    ASSERT_TRUE(wornPanel.IsShowing());
    ASSERT_NE(wornPanel.View()->itemInfoPanel.get(), nullptr);
    ItemInfoPanel& info = *wornPanel.View()->itemInfoPanel.get();
    const auto& bonuses = hub->SetBonusManager->GetSetBonuses("Set1");
    ASSERT_EQ(info.SetAffixViews.size(), bonuses.size());
    ASSERT_GE(bonuses.size(), 2u);
    for (std::size_t i = 0; i < bonuses.size(); ++i) {
        auto* line = dynamic_cast<SetAffixView*>(info.SetAffixViews[i].get());
        ASSERT_NE(line, nullptr);
        const bool on = bonuses[i].PieceNumber == 2;
        EXPECT_EQ(bonuses[i].Applied(), on) << bonuses[i].PieceNumber;
        EXPECT_EQ(line->_canvasGroup->alpha, on ? 1.f : 0.75f) << bonuses[i].PieceNumber;
        EXPECT_EQ(line->_statusImage->sprite, on ? line->_tickSprite : line->_crossSprite)
            << bonuses[i].PieceNumber;
    }

    // ---- the rune into the helm, from the worn panel's rune button
    ASSERT_TRUE(wornPanel.Shows(&Menus::EquipItemDetailView::equipRuneButton));
    Tap(wornPanel.View()->equipRuneButton);
    Menus::EquipRunePresenter& socketing = *inventory->Children().runeSocketing;
    ASSERT_TRUE(socketing.IsShowing());
    ASSERT_NE(list.CellAt(0), nullptr);
    const std::string icon = "SpriteAt_Rune/Power", frame = "SpriteAt_Rune/Img_KhungRune_Power";
    // The list's rune: its picture on its frame, its amount and level.
    ASSERT_FALSE(list.slots.empty());
    GeneralItemIconSlot& runeSlot = *list.slots[0].get();
    EXPECT_TRUE(runeSlot.IconShown());
    EXPECT_EQ(runeSlot.iconImage->sprite, icon);
    EXPECT_TRUE(runeSlot.FrameShown());
    EXPECT_EQ(runeSlot.FrameSprite(), frame);
    EXPECT_EQ(runeSlot.RuneLevel(), "I");
    EXPECT_EQ(list.CellAt(0)->_frameImage->sprite, "");  // no item frame left over under it
    Tap(&list.CellAt(0)->gameObject());
    ASSERT_TRUE(helm->Sockets()[0]->IsUsed());
    Items::RuneRuntime* rune = nullptr;
    ASSERT_TRUE(player.RuneBag.TryGetRuneItem(Data::RuneType::Power, 1, rune) && rune);
    EXPECT_EQ(rune->Frame(), frame);
    const auto& rows = socketing.View()->SocketRowsShown();
    ASSERT_EQ(rows.size(), helm->Sockets().size());
    ASSERT_NE(rows[0].get(), nullptr);
    EXPECT_EQ(rows[0]->_runeIcon->sprite, icon);
    EXPECT_TRUE(rows[0]->_runeIcon->gameObject().activeSelf());
    // The worn helm's cell marks each socket, the filled one with the rune's picture.
    const std::vector<SocketAffixView*> marks = worn.HelmSlot->inventorySlot->SocketIcons();
    ASSERT_EQ(marks.size(), helm->Sockets().size());
    EXPECT_TRUE(marks[0]->gameObject().activeInHierarchy());
    EXPECT_EQ(marks[0]->_socketableIcon->sprite, icon);
    for (std::size_t i = 1; i < marks.size(); ++i) EXPECT_EQ(marks[i]->_socketableIcon->sprite, "") << i;
    // Tapped again, the worn helm's info panel shows the rune on its socket line.
    Tap(worn.HelmSlot->inventorySlot);
    ASSERT_TRUE(wornPanel.IsShowing());
    ASSERT_FALSE(info.SocketAffixViews.empty());
    auto* line = dynamic_cast<SocketAffixView*>(info.SocketAffixViews[0].get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->_socketableIcon->sprite, icon);
    EXPECT_EQ(line->_socketableIcon->alpha(), 1.f);
    LeaveScreen(*inventory);
}

// The bag panel's own rune and blacksmith buttons, tapped on a helm in the bag: the first opens the
// socketing panel on it (closing the bag panel), the second the blacksmith; and the materials tab
// and its panel show a material's picture from the shipped icon database.
TEST_F(InventoryRoadTest, TheBagPanelsRuneAndBlacksmithButtonsOpenTheirScreensAndMaterialsShowTheirPictures) {
    GameSceneManager* hub = BootReturning();
    ASSERT_NE(hub, nullptr);
    Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
    Grant(*hub, "Rune;1;1;Power");
    Grant(*hub, "Material;10;Transmutation");
    const Items::ItemPtr helm = BagHelm(*hub);
    ASSERT_NE(helm, nullptr);

    const std::shared_ptr<Menus::InventoryPresenter> inventory = OpenInventory(*menu);
    ASSERT_NE(inventory, nullptr);
    Menus::InventoryView& list = *inventory->View();
    Menus::InventoryItemDetailPresenter& bagPanel = *inventory->Children().bagItemPanel;
    ASSERT_NE(list.Tabs(), nullptr);
    const auto openTab = [&](int tab) {
        Tap(&list.Tabs()->UnselectedButton(tab)->gameObject());
        ASSERT_EQ(inventory->CurrentTab(), tab);
    };
    const auto tapHelm = [&] {
        const auto listed = inventory->ListedItems();
        const auto at = std::find(listed.begin(), listed.end(), helm);
        ASSERT_NE(at, listed.end());
        Tap(&list.CellAt(static_cast<std::size_t>(at - listed.begin()))->gameObject());
        ASSERT_TRUE(bagPanel.IsShowing());
        ASSERT_EQ(bagPanel.ShownItem(), helm);
    };

    // ---- the materials tab: the cell and the panel show the material's picture
    openTab(3);
    const std::string ore = "SpriteAt_Material/Transmutation";
    ASSERT_FALSE(list.slots.empty());
    EXPECT_EQ(list.slots[0]->iconImage->sprite, ore);
    Tap(&list.CellAt(0)->gameObject());
    MaterialSellPresenter& materialPanel = *inventory->Children().materialPanel;
    ASSERT_TRUE(materialPanel.IsShowing());
    ASSERT_NE(materialPanel.InfoView(), nullptr);
    EXPECT_EQ(materialPanel.InfoView()->icon->sprite, ore);

    // ---- the bag panel's rune button: the socketing panel on the helm
    openTab(0);
    tapHelm();
    ASSERT_TRUE(bagPanel.Shows(&Menus::InventoryItemDetailView::inventoryRuneButton));
    Tap(bagPanel.View()->inventoryRuneButton);
    Menus::EquipRunePresenter& socketing = *inventory->Children().runeSocketing;
    ASSERT_TRUE(socketing.IsShowing());
    EXPECT_EQ(socketing.SelectedItem(), helm);
    EXPECT_FALSE(bagPanel.IsShowing());
    ASSERT_EQ(inventory->CurrentTab(), 2);
    ASSERT_NE(list.CellAt(0), nullptr);
    Tap(&list.CellAt(0)->gameObject());
    EXPECT_TRUE(helm->Sockets()[0]->IsUsed());

    // ---- the bag panel's blacksmith button: the blacksmith on the helm, as a bag item
    openTab(0);
    tapHelm();
    ASSERT_TRUE(bagPanel.Shows(&Menus::InventoryItemDetailView::inventoryBlacksmithButton));
    Tap(bagPanel.View()->inventoryBlacksmithButton);
    const std::shared_ptr<Menus::BlacksmithPresenter> blacksmith = Shown<Menus::BlacksmithPresenter>(*menu);
    ASSERT_NE(blacksmith, nullptr);
    EXPECT_FALSE(inventory->IsShowing());
    EXPECT_EQ(blacksmith->SelectedItem, helm);
    EXPECT_FALSE(blacksmith->IsEquiped);
    LeaveScreen(*blacksmith);
}

}  // namespace
