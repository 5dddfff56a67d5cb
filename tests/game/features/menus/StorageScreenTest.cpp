// The storage screen's room (used against capacity, five more per purchase, the gem check before
// the limit) and the sell-all dialog's selection, totals and sale.

#include "game/features/menus/StorageScreen.h"

#include <gtest/gtest.h>

#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogs.h"
#include "game/data/tables/Config.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/profile/PlayerData.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/items/ui/SlotTestSupport.h"
#include "tests/game/features/menus/UpgradeScreenSupport.h"
#include "tests/game/features/progression/StandInItem.h"

namespace {

using namespace Framework;
using Data::CurrencyType;
using Data::ItemRarity;
using Data::ItemType;
using ItemsUiTest::Part;

// An empty tab: with no views or children of its own, it only records whether it is shown, which
// is what the tab tests compare.
class StorageTab : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;

protected:
    void AddViews() override {}
    void AddChildren() override {}
};

// Runs both presenters against a real wallet, storage and bag, while saves, messages and redraws
// are only counted or listed. Tests therefore check the effect of a click on the data and the
// order of the messages.
class StorageScreenTest : public ItemsUiTest::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        profile = std::make_unique<UpgradeScreens::Profile>(*hub, materials);
        // The storage and the profile are built on the same material bag, so an amount a test sets
        // in `materials` counts against this capacity.
        storageHolder = std::make_unique<Items::Storage>(storageCapacity, *hub->runes, materials);
        Host::Transform& r = root->transform();
        view = &ItemsUiTest::ViewPart<Menus::StorageView>(r, "StorageView");
        view->capacityText = &Part<Host::UI::Text>(view->transform(), "Capacity");
        Host::Transform& sellRoot = Host::GameObject::CreateWithRect("SellAll", &r).transform();
        sellView = &ItemsUiTest::ViewPart<Menus::SellAllView>(sellRoot, "SellAllView");
        Host::Transform& s = sellView->transform();
        // The loop goes over the addresses of the view's fields, not their values, so that the
        // assignment in its body fills in the view itself.
        for (auto* toggle : {&sellView->weapon, &sellView->armor, &sellView->accessories, &sellView->normal, &sellView->magic, &sellView->rare,
                             &sellView->legendary, &sellView->ancient})
            *toggle = &Part<Host::UI::Toggle>(s, "Toggle");
        sellView->selectedText = &Part<Host::UI::Text>(s, "Selected");
        sellView->totalPriceText = &Part<Host::UI::Text>(s, "Total");
        StartScene();
        materialTab = std::make_shared<StorageTab>(*scene, r);
        runeTab = std::make_shared<StorageTab>(*scene, r);
        screen = std::make_shared<Menus::StoragePresenter>(*scene, r, materialTab, runeTab, profile->player, *storageHolder);
        screen->SaveGame = [this] { ++saves; };
        // The check reads the real wallet and lists its message on failure, so `dialogs` shows
        // whether the gem check or the limit refused a purchase.
        screen->HasEnoughGem = [this](float gems) {
            const bool enough = hub->currencies->HasEnough(CurrencyType::Gem, gems);
            if (!enough) dialogs.push_back("Noti_NotEnoughGem");
            return enough;
        };
        screen->ShowOkDialog = [this](const std::string& text) { dialogs.push_back(text); };
        screen->ShowYesNoDialog = [this] { return YesNo(); };
        scene->AddViewPresenter(screen);
        sellAll = std::make_shared<Menus::SellAllPresenter>(*scene, sellRoot, profile->bag, *hub->currencies);
        sellAll->ShowYesNoDialog = [this] { return YesNo(); };
        sellAll->OnSold = [this] { ++redraws; };
        scene->AddViewPresenter(sellAll);
        // At 50 gems, a wallet of 60 pays for one purchase and is left with 10, too little for a
        // second.
        Data::Config::BagExpandGemCost = 50;
        // Two purchases allowed: the bag's own step (10) is not the storage's (5).
        Data::Config::StartingEquipmentBagCapacity = 30;
        Data::Config::EquipmentBagExpandValue = 10;
        // The count of purchases comes from the equipment bag's numbers: (50 - 30) / 10 = 2.
        Data::Config::HardEquipmentBagCapacity = 50;
    }
    // The presenters go first because they were built on references to the storage, the bag and
    // the wallet. Config and Constant hold static values, which would otherwise carry over into
    // the next test.
    void TearDown() override {
        screen.reset();
        sellAll.reset();
        Data::Config::Reset();
        storageHolder.reset();
        profile.reset();
        Data::Constant::Reset();
        PanelTest::TearDown();
    }
    // Opens the real dialog and keeps the pointer, so a test can press Yes later. The pointer
    // stays null if the manager hands no dialog back.
    Tallowpine::UI::YesNoDialog* YesNo() {
        Tallowpine::UI::YesNoDialog* dialog = nullptr;
        hub->DialogManager()->TryShowModalDialog(Framework::DialogId::GenericYesNo, dialog);
        lastYesNo = dialog;
        return dialog;
    }
    // The returned pointer is the item the bag holds, so a test can still lock or equip it after
    // it has been added.
    Items::ItemPtr Add(ItemType type, ItemRarity rarity) {
        auto item = Progression::CreateStandInItem(type, Data::EnumCollection::ToSlotType(type), "Set1", "b", rarity, 1);
        profile->bag.AddItemToInventory(item, false);
        return item;
    }
    float Wallet(CurrencyType type) const { return hub->currencies->GetCurrency(type).TotalAmountFloat(); }

    // The materials and the capacity are declared before the storage and the profile built on
    // them. Members are destroyed in reverse order, so they outlive both.
    Items::MaterialBag materials{ItemsTest::MaterialRows({{Data::MaterialType::Chaos, {}}, {Data::MaterialType::Bone, {}}})};
    Tallowpine::Stat::Stat storageCapacity{10.f};
    std::unique_ptr<Items::Storage> storageHolder;
    std::unique_ptr<UpgradeScreens::Profile> profile;
    Menus::StorageView* view = nullptr;
    Menus::SellAllView* sellView = nullptr;
    std::shared_ptr<StorageTab> materialTab, runeTab;
    std::shared_ptr<Menus::StoragePresenter> screen;
    std::shared_ptr<Menus::SellAllPresenter> sellAll;
    Tallowpine::UI::YesNoDialog* lastYesNo = nullptr;
    std::vector<std::string> dialogs;
    int saves = 0, redraws = 0;
};

TEST_F(StorageScreenTest, AFreshScreenShowsTheMaterialTabAndTheKindsHeld) {
    materials.SetMaterialAmount(Data::MaterialType::Chaos, 3);
    screen->Show();
    EXPECT_EQ(screen->CurrentTab(), materialTab.get());
    EXPECT_TRUE(materialTab->IsShowing());
    // Three Chaos make 1, not 3: room is used per kind of material, whatever its amount.
    EXPECT_EQ(view->capacityText->text(), "1/10");
    view->SelectTab(1);
    EXPECT_EQ(screen->CurrentTab(), runeTab.get());
    EXPECT_FALSE(materialTab->IsShowing());
    view->SelectTab(2);  // the costume tab does nothing
    EXPECT_EQ(screen->CurrentTab(), runeTab.get());
    screen->Hide();
    // One save over the whole visit: changing tabs adds none.
    EXPECT_EQ(saves, 1);
}

TEST_F(StorageScreenTest, APurchaseAddsFiveRoomChargesAfterwardsAndTheGemCheckComesBeforeTheLimit) {
    hub->currencies->SetAmount(CurrencyType::Gem, 60.f);
    screen->Show();
    screen->OnClickExpand();
    ASSERT_NE(lastYesNo, nullptr);
    // Opening the question costs nothing; the gems leave the wallet only after Yes.
    EXPECT_FLOAT_EQ(Wallet(CurrencyType::Gem), 60.f);
    lastYesNo->OnClickYes();
    // 10 + 5 = 15. A result of 20 would mean that the equipment bag's step had been used.
    EXPECT_EQ(storageHolder->Capacity(), 15);
    EXPECT_EQ(storageHolder->ExpandCount, 1);
    EXPECT_FLOAT_EQ(Wallet(CurrencyType::Gem), 10.f);
    EXPECT_EQ(view->capacityText->text(), "0/15");
    // Now both refusals apply, as the limit is reached and only 10 gems are left. The single
    // message that follows shows which check runs first.
    storageHolder->ExpandCount = Data::Config::EquipmentBagMaxExpandCount();
    // Cleared so that the null check at the end covers both refused clicks: neither may open the
    // question.
    lastYesNo = nullptr;
    screen->OnClickExpand();
    EXPECT_EQ(dialogs, std::vector<std::string>{"Noti_NotEnoughGem"});
    hub->currencies->SetAmount(CurrencyType::Gem, 60.f);
    screen->OnClickExpand();
    // With 60 gems the first check passes and the limit answers. The list still holds the earlier
    // message, hence back().
    EXPECT_EQ(dialogs.back(), "Noti_CannotExpand");
    EXPECT_EQ(lastYesNo, nullptr);
}

// Each of the four other items differs from the sword in one respect (locked, worn, rarity or
// kind), so a filter that stopped working would let exactly one extra item in.
TEST_F(StorageScreenTest, SellAllStartsOnUnlockedUnwornNormalWeapons) {
    const auto sword = Add(ItemType::GreatSword, ItemRarity::Normal);
    Add(ItemType::GreatSword, ItemRarity::Normal)->IsLocked = true;
    Add(ItemType::GreatSword, ItemRarity::Normal)->IsEquipped = true;
    Add(ItemType::GreatSword, ItemRarity::Rare);
    Add(ItemType::Helm, ItemRarity::Normal);
    sellAll->Show();
    EXPECT_EQ(sellAll->Selection(), std::vector<Items::ItemPtr>{sword});
}

TEST_F(StorageScreenTest, TickingArmourAndRareAddsThemToTheNormalWeapons) {
    const auto normalSword = Add(ItemType::GreatSword, ItemRarity::Normal);
    const auto rareHelm = Add(ItemType::Helm, ItemRarity::Rare);
    const auto rareSword = Add(ItemType::GreatSword, ItemRarity::Rare);
    const auto normalChest = Add(ItemType::Chest, ItemRarity::Normal);
    Add(ItemType::Ring, ItemRarity::Rare);
    Add(ItemType::Boots, ItemRarity::Magic);
    sellAll->Show();
    sellView->armor->SetIsOn(true);
    sellView->rare->SetIsOn(true);
    // An item needs both its kind and its rarity ticked, so the rare ring and the magic boots stay
    // out. Weapons come before armour, and within each group the bag's order holds: the rare helm
    // was added before the normal chest.
    EXPECT_EQ(sellAll->Selection(), (std::vector<Items::ItemPtr>{normalSword, rareSword, rareHelm, normalChest}));
    // The rarities stay ticked, but without a kind they select nothing, and the total follows the
    // toggles down to zero.
    for (auto* toggle : {&sellView->weapon, &sellView->armor}) (*toggle)->SetIsOn(false);
    EXPECT_TRUE(sellAll->Selection().empty());
    EXPECT_EQ(sellView->totalPriceText->text(), "0");
}

TEST_F(StorageScreenTest, TheSaleShowsTheRoundedTotalAndPaysTheExactSum) {
    const auto a = Add(ItemType::GreatSword, ItemRarity::Normal);
    const auto b = Add(ItemType::GreatSword, ItemRarity::Normal);
    const auto kept = Add(ItemType::Ring, ItemRarity::Normal);
    sellAll->Show();
    // Taken before the sale, while both items are still in the bag.
    const float total = a->Price() + b->Price();
    EXPECT_FLOAT_EQ(sellAll->TotalPrice(), total);
    // Only the label is rounded up. The cast to a whole number keeps std::to_string from adding
    // decimals.
    EXPECT_EQ(sellView->totalPriceText->text(), std::to_string(static_cast<long long>(std::ceil(total))));
    const float gold = Wallet(CurrencyType::Gold);
    sellAll->OnClickSell();
    ASSERT_NE(lastYesNo, nullptr);
    lastYesNo->OnClickYes();
    // The wallet grows by the exact sum, not by the rounded figure on the label, so the two may
    // differ by a fraction.
    EXPECT_FLOAT_EQ(Wallet(CurrencyType::Gold), gold + total);
    EXPECT_EQ(profile->bag.Inventory(), std::vector<Items::ItemPtr>{kept});
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(sellAll->IsShowing());
}

}  // namespace
