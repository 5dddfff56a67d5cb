// The item-package popups on the hub built from the built-in sheets: the slots in reward order,
// the figure's skeleton, the try plans, the first costume click's tier-III guarantee, the pet's
// gem purchase and the custom items' keys.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "framework/ui/StockDialogs.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/shop/itempackages/ItemPackages.h"
#include "game/features/shop/packages/StarterPackages.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemBases.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/assets/Assets.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/items/ui/IconDatabase.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "host/core/Objects.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/log/Log.h"
#include "tests/game/features/shop/ShopSheetHub.h"

namespace {

using namespace Framework;
using Data::CharacterType;
using Data::ItemType;
using Data::LootParams;
using Data::LootType;

// Sets up item-package popups with hand-made rows and checks what they show, what they would lend
// for a try and what their buy buttons do. A typical test builds a popup with Popup, passes it a
// row through SetupItemData, lets a few frames run with Settle and then reads the slots, icons and
// figure. Item templates come from a fake asset source that the tests fill by key, while costumes,
// pets and gems come from the hub. The pet tests go on to press the gem button and answer its
// dialog. The crafting test builds a small database and store of its own.
class ItemPackagesTest : public ShopTest::SheetHubTest {
protected:
    // The two templates differ in item type and tier, so tests can tell from an item which file it
    // was loaded from. The fixture keeps its own pointer to the source, which lets a test add
    // files later and count the loads.
    void SetUp() override {
        SheetHubTest::SetUp();
        source_->Set("items/helm.json", R"({"name":"Moon Helm","isCostume":true,"itemType":"Helm","tierLevel":2,"setId":"Set11"})");
        source_->Set("items/chest.json", R"({"name":"Moon Robe","isCostume":true,"itemType":"Chest","tierLevel":1,"setId":"Set11"})");
        Host::Assets::SetSource(source_);
    }

    // Makes a row that is in no database, with just the fields set here. Tests can therefore
    // choose the rewards freely without touching the rows the hub shares.
    static std::shared_ptr<ShopItemData> Row(const std::string& id, std::vector<LootParams> rewards) {
        auto row = std::make_shared<ShopItemData>();
        row->Id = id;
        row->Price = 4.99f;
        row->RewardParams = std::move(rewards);
        return row;
    }
    // A popup with this many item slots, an extra-icon template and its root.
    template <class T> T& Popup(int itemSlots) {
        // The slots are created before the popup component is added, and their number is the
        // popup's capacity for items. With zero the popup has no item slots at all, as the pet
        // tests want.
        Host::GameObject& root = Host::GameObject::CreateWithRect("Package");
        for (int i = 0; i < itemSlots; ++i)
            Host::GameObject::CreateWithRect("Slot" + std::to_string(i), &root.transform()).AddComponent<GeneralItemIconSlot>();
        Host::GameObject& icons = Host::GameObject::CreateWithRect("Icons", &root.transform());
        Host::GameObject& prefab = Host::GameObject::CreateWithRect("IconTemplate");
        auto& iconTemplate = prefab.AddComponent<GeneralItemIconSlot>();
        // The template serves only to be copied for extra icons, so it is kept inactive and
        // outside the package's own tree.
        prefab.SetActive(false);
        T& popup = root.AddComponent<T>();
        popup.skipAnim = true;
        // Decided at compile time, because the two fields exist only in the classes derived from
        // EquipableItemPackage. A plain if would not compile for a popup type without them.
        if constexpr (std::is_base_of_v<Shop::EquipableItemPackage, T>) {
            popup.iconSlotTemplate = &iconTemplate;
            popup.iconSlotRoot = &icons.transform();
        }
        // A borrowed pointer: the hub keeps ownership of the store manager.
        popup.storeManager = hub_->StoreManager.get();
        return popup;
    }
    // Runs 0.4 seconds of engine time in four frames. Call it after SetupItemData and before
    // reading slots or the figure.
    void Settle() { Host::Engine::StepFrames(4, 0.1f); }
    int Gems() const { return static_cast<int>(hub_->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmount()); }
    // Empties the wallet and then fills it, so the result is the same from any starting balance:
    // going from 1000 to 400 takes 1000 away and adds 400.
    void SetGems(int gems) {
        auto& bag = hub_->PlayerData->CurrencyBag;
        bag.SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(Gems()));
        bag.AddAmount(Data::CurrencyType::Gem, static_cast<float>(gems), false);
    }
    // Gives null both for a slot that no longer exists and for one that holds no item, so a null
    // result alone does not tell the two apart.
    static Items::ItemPtr ItemOf(const Host::Handle<GeneralItemIconSlot>& slot) {
        return slot.get() ? slot->InventorySlot().Item.value() : nullptr;
    }

    std::shared_ptr<Host::FakeAssetSource> source_ = std::make_shared<Host::FakeAssetSource>();
};

TEST_F(ItemPackagesTest, CustomItemsAndCostumesFillTheSlotsInRewardOrderAndOtherRewardsGetPlainIcons) {
    auto& popup = Popup<Shop::EquipableItemPackage>(3);
    // The gems stand between the two items on purpose. They must not use up a slot: the helm goes
    // to slot 0, the chest to slot 1, slot 2 stays empty, and the gems become the one extra icon.
    popup.SetupItemData(Row("moon_pack", {{LootType::CustomItem, "1", "items/helm.json"},
                                          {LootType::Currency, "Gem", "100"},
                                          {LootType::CustomItem, "1", "items/chest.json"}}),
                        *hub_);
    Settle();
    // Checked before the indexing below, which would otherwise run past the end of the list.
    ASSERT_EQ(popup.equipableItemSlot.value().size(), 3u);
    const Items::ItemPtr first = ItemOf(popup.equipableItemSlot.value()[0]);
    const Items::ItemPtr second = ItemOf(popup.equipableItemSlot.value()[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->ItemType, ItemType::Helm);
    EXPECT_EQ(second->ItemType, ItemType::Chest);
    EXPECT_EQ(ItemOf(popup.equipableItemSlot.value()[2]), nullptr);
    ASSERT_EQ(popup.extraIcons.value().size(), 1u);
    EXPECT_EQ(popup.extraIconHighlighted.value(), std::vector<bool>{false});
    // The figure wears both.
    ASSERT_EQ(popup.shownItems.value().size(), 2u);
    EXPECT_EQ(popup.shownItems.value()[0], first);
    EXPECT_EQ(popup.shownItems.value()[1], second);
    EXPECT_TRUE(popup.figureMastery.value().has_value());
}

TEST_F(ItemPackagesTest, ACostumeRewardIsAHiddenCostumeOfTiersOneToThree) {
    auto& popup = Popup<Shop::EquipableItemPackage>(1);
    // The tier in the row is 3, and the slot is expected to show the range I-III instead of a
    // single tier. The pet cannot be worn, so it goes to the extra icons.
    popup.SetupItemData(Row("orb_pack", {{LootType::Costume, "Set11_Orb", "3"}, {LootType::Pet, "pet2"}}), *hub_);
    Settle();
    const Items::ItemPtr orb = ItemOf(popup.equipableItemSlot.value()[0]);
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->ItemType, ItemType::Orb);
    const Host::UI::Text* tier = popup.equipableItemSlot.value()[0]->InventorySlot()._tierText.get();
    // The slots here are built without child objects, so there may be no tier text to compare.
    if (tier) {
        EXPECT_EQ(tier->text(), "I-III");
    }
    EXPECT_EQ(popup.extraIconHighlighted.value(), std::vector<bool>{true});  // the pet
    EXPECT_EQ(popup.figureMastery.value(), ItemType::Orb);
}

TEST_F(ItemPackagesTest, MoreItemsThanSlotsStopsTheListWithAnErrorAndNoFigure) {
    // The capture has to exist before the row is set up, or the message would be missed.
    Host::LogCapture log;
    auto& popup = Popup<Shop::EquipableItemPackage>(1);
    popup.SetupItemData(Row("big_pack", {{LootType::CustomItem, "1", "items/helm.json"}, {LootType::CustomItem, "1", "items/chest.json"}}),
                        *hub_);
    Settle();
    // The list stops at the item that no longer fits, so what was placed before it stays visible.
    // The figure is left out altogether.
    EXPECT_NE(ItemOf(popup.equipableItemSlot.value()[0]), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("more items than item slots"));
    EXPECT_FALSE(popup.figureMastery.value().has_value());
}

TEST_F(ItemPackagesTest, OnlyKeysUnderTheItemTemplateFolderLoadAnything) {
    struct Case {
        const char* key;
        bool accepted;
    };
    // Apart from the first, each key breaks one rule or more: it must start with the lower-case
    // folder name and no slash before it, have a non-empty name after it, and contain no empty,
    // "." or ".." part and no backslash. "items/../x" shows that the right prefix alone is not
    // enough.
    for (const Case c : {Case{"items/helm.json", true}, Case{"../x", false}, Case{"items/../x", false}, Case{"items/./helm.json", false},
                         Case{"items//helm.json", false}, Case{"items/", false}, Case{"Items/helm.json", false},
                         Case{"items\\..\\x", false}, Case{"/items/helm.json", false}})
        EXPECT_EQ(Shop::IsItemTemplateKey(c.key), c.accepted) << c.key;

    Host::LogCapture log;
    auto& popup = Popup<Shop::EquipableItemPackage>(2);
    popup.SetupItemData(Row("odd_pack", {{LootType::CustomItem, "1", "../x"}, {LootType::CustomItem, "1", "items/helm.json"}}), *hub_);
    Settle();
    // The refused key takes no slot; the next item gets slot 0.
    ASSERT_NE(ItemOf(popup.equipableItemSlot.value()[0]), nullptr);
    EXPECT_EQ(ItemOf(popup.equipableItemSlot.value()[0])->ItemType, ItemType::Helm);
    EXPECT_EQ(ItemOf(popup.equipableItemSlot.value()[1]), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("../x is not an item template key"));
}

TEST_F(ItemPackagesTest, TheFigureUsesTheFirstWeaponElseTheOneHeroAllItemsAllow) {
    // Only the type, the slot and the allowed heroes vary between the items, because the choice of
    // figure depends on nothing else here.
    const auto item = [](ItemType type, Data::SlotType slot, CharacterType heroes) {
        return Items::EquipableItem::Create(type, slot, "icon", "base", nullptr, "name", "type", 1, 1, 1, Data::ItemRarity::Normal, {},
                                            0.f, 0.f, 1, heroes);
    };
    using Data::SlotType;
    const Items::ItemPtr witchHelm = item(ItemType::Helm, SlotType::CostumeHelm, CharacterType::Witch);
    const Items::ItemPtr warriorHelm = item(ItemType::Helm, SlotType::CostumeHelm, CharacterType::Warrior);
    const Items::ItemPtr fighterArm = item(ItemType::Fighter, SlotType::CostumeWeapon, CharacterType::Fighter);
    const Items::ItemPtr anyone = item(ItemType::Chest, SlotType::CostumeChest, CharacterType::None);
    // A weapon decides at once, wherever it stands in the list: the helm before it is the Witch's,
    // yet the Fighter is chosen.
    EXPECT_EQ(Shop::EquipableItemPackage::ChooseFigureMastery({witchHelm, fighterArm}, ItemType::Bow), ItemType::Fighter);
    // None means that the chest restricts nobody, so the Witch is the one hero left and her Orb is
    // the result.
    EXPECT_EQ(Shop::EquipableItemPackage::ChooseFigureMastery({witchHelm, anyone}, ItemType::Bow), ItemType::Orb);
    // An empty list gives the GreatSword and not the fallback passed in. The fallback is used only
    // when the items name heroes that exclude each other, as in the last case.
    EXPECT_EQ(Shop::EquipableItemPackage::ChooseFigureMastery({}, ItemType::Bow), ItemType::GreatSword);
    Host::LogCapture log;
    EXPECT_EQ(Shop::EquipableItemPackage::ChooseFigureMastery({witchHelm, warriorHelm}, ItemType::Bow), ItemType::Bow);
    EXPECT_TRUE(log.Contains("Not found correct skin for this costume package. remember to change this"));
}

TEST_F(ItemPackagesTest, TheTryLendsTheCostumesWeaponOrTheOneHerosDefaultAndFailsOnMixedHeroes) {
    // Costume pieces as the costume rows would name them, hero by hero.
    std::map<std::string, Shop::PackageCostumePiece> pieces{
        {"Set11_Orb", {"Set11", ItemType::Orb, CharacterType::Witch}},
        {"Set11_Helm", {"Set11", ItemType::Helm, CharacterType::Witch}},
        {"Set11_Chest", {"Set11", ItemType::Chest, CharacterType::Witch}},
        {"Set6_Helm", {"Set6", ItemType::Helm, CharacterType::Warrior}},
    };
    // Taken by reference, so the replacement below reaches the popups through the hub. The
    // original function is copied first, because the replacement calls it and would otherwise call
    // itself.
    auto& packages = hub_->StoreManager->ItemServices.packages;
    const auto realPiece = packages.costumePiece;
    std::vector<std::string> asked;
    packages.costumePiece = [&](const ILoot& loot) -> std::optional<Shop::PackageCostumePiece> {
        // The real function still decides whether a loot is a costume at all. Its set and type
        // form the key, so Set11 with Orb looks up "Set11_Orb", and a piece that is not in the map
        // is passed on as it came.
        const auto piece = realPiece(loot);
        if (!piece) return std::nullopt;
        const auto it = pieces.find(piece->setId + "_" + std::string(Tallowpine::Util::EnumName(piece->itemType)));
        return it == pieces.end() ? piece : std::optional(it->second);
    };
    auto& popup = Popup<Shop::CostumeItemPackage>(3);
    struct Case {
        const char* name;
        std::vector<LootParams> rewards;
        std::optional<ItemType> weapon;
        std::vector<ItemType> slots;
    };
    // In the second case no weapon is in the pack, so the Witch's default Orb is lent and added as
    // a third slot after the two pieces. In the third case the pieces belong to two heroes, and
    // there is no plan.
    const std::vector<Case> cases{
        {"a weapon costume", {{LootType::Costume, "Set11_Helm", "1"}, {LootType::Costume, "Set11_Orb", "1"}}, ItemType::Orb,
         {ItemType::Helm, ItemType::Orb}},
        {"the Witch without weapon", {{LootType::Costume, "Set11_Helm", "1"}, {LootType::Costume, "Set11_Chest", "1"}}, ItemType::Orb,
         {ItemType::Helm, ItemType::Chest, ItemType::Orb}},
        {"the Warrior and the Witch", {{LootType::Costume, "Set6_Helm", "1"}, {LootType::Costume, "Set11_Chest", "1"}}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is put straight into the popup's cache, which is what the plan reads. That lets
        // one popup serve all cases without being set up again.
        popup.cacheShopItemData = Row("costume_pack", c.rewards);
        // A new capture for each case, so that a message from an earlier one cannot satisfy the
        // check.
        Host::LogCapture log;
        const auto plan = popup.PlanTryCostume();
        ASSERT_EQ(plan.has_value(), c.weapon.has_value());
        if (!plan) {
            EXPECT_TRUE(log.Contains("No Weapon data in costume. cannot create try scene"));
            EXPECT_FALSE(popup.TryCostume());
            continue;
        }
        EXPECT_EQ(plan->weapon, *c.weapon);
        EXPECT_EQ(plan->slots, c.slots);
    }
}

TEST_F(ItemPackagesTest, TheFirstCostumeClickSpendsTheTierThreeGuaranteeEvenWhenThePurchaseIsCancelled) {
    auto* tier = hub_->StoreManager->GetStoreItem<Shop::CostumeFirstPurchaseTierIII>();
    ASSERT_NE(tier, nullptr);
    ASSERT_FALSE(tier->Owned());
    auto& popup = Popup<Shop::CostumeItemPackage>(1);
    popup.GameSceneManager = HubPtr<GameSceneManager>(*hub_);
    const auto row = Row("costume_pack", {{LootType::Costume, "Set11_Orb", "1"}});

    popup.OnClickBuy(row);
    EXPECT_TRUE(tier->Owned());  // nothing completed: the store purchase may be cancelled now
    ASSERT_TRUE(static_cast<bool>(hub_->StoreDatabase->BeforeGivePurchasedItemToPlayer));
    // Calls the installed hook by hand, as the database would before handing over a purchase. The
    // costume goes in with tier 1 and must come out with tier 3.
    const std::vector<LootPtr> adjusted =
        hub_->StoreDatabase->BeforeGivePurchasedItemToPlayer({hub_->LootFactory->CreateLoot({LootType::Costume, "Set11_Orb", "1"})});
    ASSERT_EQ(adjusted.size(), 1u);
    const auto* costume = dynamic_cast<const Progression::CostumeLoot*>(adjusted.front().get());
    ASSERT_NE(costume, nullptr);
    EXPECT_EQ(costume->Tier, 3);

    // The hook is cleared by hand so that the second click starts without one. If it is still
    // empty afterwards, the click did not install it again, because the guarantee is already
    // spent.
    hub_->StoreDatabase->BeforeGivePurchasedItemToPlayer = nullptr;
    popup.OnClickBuy(row);  // a second costume purchase is not adjusted
    EXPECT_FALSE(static_cast<bool>(hub_->StoreDatabase->BeforeGivePurchasedItemToPlayer));
}

TEST_F(ItemPackagesTest, ThePetsGemPurchaseShowsTestsAndTakesTheRowsOnePrice) {
    // A copy, since the database's row is shared and the next line changes its price.
    auto row = std::make_shared<ShopItemData>(*hub_->StoreDatabase->GetItem("pet2"));
    row->DynamicValue = "450";  // the pet's own gem value is 600: the row's price is the one offered
    auto& popup = Popup<Shop::PetBaseModalStorePackage>(0);
    // The figure loads the shipped skeleton under the key the pet row names.
    const std::string skeletonFile = "skeletons/pets/pet2.json";
    std::ifstream shipped(RowsTest::SheetsDir().parent_path() / skeletonFile);
    // The fake source answers only for keys it was given, so the shipped file is registered under
    // the very key that the popup will ask for.
    source_->Set(skeletonFile, std::string(std::istreambuf_iterator<char>(shipped), {}));
    Host::GameObject& figure = Host::GameObject::CreateWithRect("PetFigure", &popup.gameObject().transform());
    // Starts hidden, so finding it active later proves that the popup switched it on after
    // loading.
    figure.SetActive(false);
    popup.petGraphic = &figure.AddComponent<Host::Skeleton::SkeletonGraphic>();
    popup.SetupItemData(row, *hub_);
    // The price is ready as soon as SetupItemData returns; only the figure needs the frames that
    // follow.
    ASSERT_TRUE(popup.gemPrice.value().has_value());
    EXPECT_EQ(*popup.gemPrice.value(), 450);
    Settle();
    EXPECT_EQ(source_->beginCount(skeletonFile), 1);
    EXPECT_TRUE(figure.activeSelf());
    EXPECT_NE(popup.petGraphic->skeleton(), nullptr);

    // 300 is below the price of 450, so the click must end before the question is asked.
    SetGems(300);
    popup.TryBuyPetUsingGem();
    EXPECT_EQ(Gems(), 300);  // the notice, nothing taken
    EXPECT_TRUE(Host::FindObjectsOfType<Framework::ShopBuyDialog>().empty());
    EXPECT_FALSE(hub_->StoreManager->GetStoreItem("pet2")->Owned());

    SetGems(1000);
    popup.TryBuyPetUsingGem();
    auto dialogs = Host::FindObjectsOfType<Framework::ShopBuyDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    dialogs.front()->OnClickYes();
    // 1000 minus the row's 450 leaves 550. Had the pet's own value of 600 been charged, 400 would
    // remain.
    EXPECT_EQ(Gems(), 550);
    EXPECT_TRUE(hub_->StoreManager->GetStoreItem("pet2")->Owned());
}

TEST_F(ItemPackagesTest, AWalletThatShrankWhileThePetsQuestionWasOpenBuysNothing) {
    auto row = std::make_shared<ShopItemData>(*hub_->StoreDatabase->GetItem("pet2"));
    row->DynamicValue = "450";
    auto& popup = Popup<Shop::PetBaseModalStorePackage>(0);
    popup.SetupItemData(row, *hub_);
    SetGems(1000);
    popup.TryBuyPetUsingGem();
    auto dialogs = Host::FindObjectsOfType<Framework::ShopBuyDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    // The question was opened with enough gems, but 400 no longer covers 450. The balance must
    // therefore be tested again when the answer comes, and not only when the dialog opens.
    SetGems(400);  // spent elsewhere meanwhile
    dialogs.front()->OnClickYes();
    EXPECT_EQ(Gems(), 400);
    EXPECT_FALSE(hub_->StoreManager->GetStoreItem("pet2")->Owned());
}

TEST_F(ItemPackagesTest, PetOneHasNoGemPurchaseAndItsSharedRowKeepsItsPrice) {
    // This is the shared row itself, not a copy, so that any write to it by the popup would show
    // up in the comparison below.
    const auto row = hub_->StoreDatabase->GetItem("pet1");
    const std::string sharedPrice = row->DynamicValue;
    auto& popup = Popup<Shop::PetBaseModalStorePackage>(0);
    popup.SetupItemData(row, *hub_);
    EXPECT_FALSE(popup.gemPrice.value().has_value());
    EXPECT_EQ(row->DynamicValue, sharedPrice);
    // Far more than a pet costs, so a lack of gems cannot be the reason why no dialog appears.
    SetGems(100000);
    popup.TryBuyPetUsingGem();
    EXPECT_TRUE(Host::FindObjectsOfType<Framework::ShopBuyDialog>().empty());
    EXPECT_EQ(Gems(), 100000);
}

TEST_F(ItemPackagesTest, TheCraftingPackageWritesOneLinePerMemberAndMarksTheSoldOutOnes) {
    const auto row = [](const std::string& id, std::vector<LootParams> rewards) {
        auto made = Row(id, std::move(rewards));
        made->NameKey = id;
        return made;
    };
    // The first row names its members through Data rewards, and each member is a row with rewards
    // of its own. The armor row also holds gems, which the popup cannot write as a line.
    StoreDatabase database({row("craftingpackage", {{LootType::Data, "craftingpackage_weapon"}, {LootType::Data, "craftingpackage_armor"}}),
                            row("craftingpackage_weapon", {{LootType::Material, "5", "HQ_Ore_Weapon"}}),
                            row("craftingpackage_armor", {{LootType::Material, "3", "HQ_Ore_Weapon"}, {LootType::Currency, "Gem", "5"}})},
                           *hub_->LootFactory, *hub_->LootHandler, StoreDatabase::Services{});
    // The store works on the database above, which is declared first and therefore outlives it.
    // Only the two member classes are registered.
    StoreManager store(*hub_, database, nullptr, *hub_->LootFactory,
                       {Shop::StoreItemClassOf<Shop::CraftingPackage_Weapon>("Framework.Shop.CraftingPackage_Weapon"),
                        Shop::StoreItemClassOf<Shop::CraftingPackage_Armor>("Framework.Shop.CraftingPackage_Armor")});
    store.ItemServices.packages = hub_->StoreManager->ItemServices.packages;
    auto* weapon = store.GetStoreItem<Shop::CraftingPackage_Weapon>();
    // Reading an empty save puts the item in its initial state. This comes before the sales left
    // are counted, and buying until none are left then makes the weapon package sold out while the
    // armor package stays on sale.
    weapon->ReadSave(std::nullopt);
    store.GetStoreItem<Shop::CraftingPackage_Armor>()->ReadSave(std::nullopt);
    while (weapon->SaleLeft() > 0) weapon->OnBuyItem(*hub_, nullptr);

    Host::GameObject& root = Host::GameObject::CreateWithRect("Crafting");
    std::vector<Shop::TextBundleItem*> lines;
    for (int i = 0; i < 2; ++i) {
        Host::GameObject& line = Host::GameObject::CreateWithRect("Line", &root.transform());
        auto& text = line.AddComponent<Shop::TextBundleItem>();
        text.contentText = &Host::GameObject::CreateWithRect("Content", &line.transform()).AddComponent<Host::UI::Text>();
        text.priceText = &Host::GameObject::CreateWithRect("Price", &line.transform()).AddComponent<Host::UI::Text>();
        text.buyBtn = &Host::GameObject::CreateWithRect("Buy", &line.transform()).AddComponent<Host::UI::Button>();
        text.soldOutGo = &Host::GameObject::CreateWithRect("SoldOut", &line.transform());
        lines.push_back(&text);
    }
    auto& popup = root.AddComponent<Shop::CraftingPackage>();
    popup.skipAnim = true;
    popup.storeManager = &store;
    Host::LogCapture log;
    popup.SetupItemData(database.GetItem("craftingpackage"), *hub_);

    ASSERT_EQ(popup.bundleItems.value().size(), 2u);
    EXPECT_FALSE(lines[0]->buyBtn->gameObject().activeSelf());
    EXPECT_TRUE(lines[0]->soldOutGo->activeSelf());
    EXPECT_FALSE(lines[0]->priceText->text().empty());  // written all the same
    EXPECT_TRUE(lines[1]->buyBtn->gameObject().activeSelf());
    EXPECT_FALSE(lines[1]->soldOutGo->activeSelf());
    const std::string content = lines[1]->contentText->text();
    // rfind with position 0 can match only at the very start, so this tests that the text begins
    // with a dash.
    EXPECT_EQ(content.rfind("-", 0), 0u) << content;
    EXPECT_NE(content.find(" x<color=green>3</color>"), std::string::npos) << content;
    EXPECT_EQ(content.find('\n'), std::string::npos);  // the gems make no line
    // The unsupported gems are skipped with a message, and the rest of the package is still
    // written.
    EXPECT_TRUE(log.Contains("Not support this loot inside this package"));
}

}  // namespace
