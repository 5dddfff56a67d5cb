// The inventory screen: the list order and what it hides, equipping and the skin reload, selling,
// the enhance prices and the legendary gamble, auto-equip, bag purchases, the detail panels'
// buttons and rune socketing.

#include "game/features/items/ui/FullInventoryDialog.h"
#include "tests/game/features/menus/InventoryTestSupport.h"

namespace {

using namespace InventoryTest;

// Drives the inventory screen through its presenters and checks the result on the bag, the worn
// equipment, the currencies and the recorded dialogs. A test stocks the bag, shows the screen
// where its views matter, then calls what a tap would call, and answers a sale, bag purchase or
// rune removal with Yes(). Gold and gems start at zero in the shared fixture, so totals can be
// compared outright. Two further fixtures build on the same base, one supplying tutorial hooks and
// the other keeping the ring being socketed. The price table and the full-bag dialog are tested
// without a fixture.
class InventoryScreenTest : public InventoryFixture {
protected:
    // Legendary settings for levels 1 to 30, every one failing unless `rate` says otherwise.
    void LegendSettings(float rate) {
        // The table is emptied first, so no row besides these thirty can set a price or a chance.
        // A row is looked up by the level the item would reach: going from 20 to 21 reads row 21
        // and costs 10 * 21 = 210 gold.
        auto& settings = hub->BlacksmithDatabase->LegendSettings;
        settings.clear();
        for (int level = 1; level <= 30; ++level) {
            auto row = std::make_shared<BlackSmithLegendSetting>();
            row->EnhanceLevel = level;
            row->EnhanceGoldCost = 10.f * level;
            row->SuccessRate = rate;
            settings.emplace(level, row);
        }
    }
};

// The three wearable rings come out in the reverse of the order they were added. The sword needs
// level 40 and the hero is level 1, so it goes last although it is Ancient and has the largest
// base stat.
TEST_F(InventoryScreenTest, TheListPutsUsableItemsFirstNewestFirstAmongEqualsAndHidesWhatAnyHeroWears) {
    player().CharacterExpHandler();  // level 1
    auto tooHigh = Own(ItemType::GreatSword, SlotType::Weapon, "GS1", ItemRarity::Ancient, 50.f, 40);
    // Two rings with equal stats separate the two orders: the list puts the newer one ahead, while
    // the auto-equip pick at the end is the older one.
    auto first = OwnRing(10.f);
    auto second = OwnRing(10.f);
    auto rare = OwnRing(5.f, ItemRarity::Rare);
    auto others = OwnRing(30.f, ItemRarity::Legendary);
    // The fixture's current hero is the Warrior, so this ring is worn by a hero the screen is not
    // showing. With 30 armor it would win the auto-equip choice if it were a candidate.
    player().GetEquipmentHandler(CharacterType::Witch).Equip(others);
    screen->Show();

    EXPECT_EQ(screen->ListedItems(), (std::vector<Items::ItemPtr>{rare, second, first, tooHigh}));
    EXPECT_FALSE(screen->CanEquipItem(*tooHigh));
    // The worn ring is counted in the bag though not listed.
    EXPECT_EQ(screen->ItemCount(), 5);
    EXPECT_EQ(screen->View()->_capacityText->text(), "5/" + std::to_string(player().EquipmentBag.Capacity()));
    // Auto-equip never takes it from the other hero either.
    EXPECT_EQ(screen->GetBestAutoItem(SlotType::Ring), first);
}

TEST_F(InventoryScreenTest, AWeaponOfAnotherTypeReloadsTheSkinAndOneOfTheSameTypeDoesNot) {
    // Both weapon types get an unlocked mastery, because a weapon whose mastery is locked cannot
    // be equipped from the bag and the skin checks would then prove nothing.
    for (ItemType type : {ItemType::GreatSword, ItemType::Bow}) {
        auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
        mastery->MasteryType = type;
        mastery->Unlock();
        hub->WeaponMasteryDatabase->AddMastery(mastery);
    }
    auto sword = OwnSword(10.f);
    auto sword2 = OwnSword(12.f);
    auto bow = Own(ItemType::Bow, SlotType::Weapon, "bow1", ItemRarity::Normal, 9.f);
    screen->Show();
    // The three steps cover an empty slot, a swap within one type and a swap to another type. The
    // counter accumulates, so the final 1 belongs to the bow alone.
    screen->EquipItem(sword);  // into an empty slot
    EXPECT_EQ(skinReloads, 0);
    screen->EquipItem(sword2);
    EXPECT_EQ(skinReloads, 0);
    screen->EquipItem(bow);
    EXPECT_EQ(skinReloads, 1);
    EXPECT_EQ(worn().GetEquipableItem(SlotType::Weapon), bow);
    EXPECT_FALSE(sword2->IsEquipped);
    // Both swords are back in the list once the bow has replaced them, the later added one first.
    EXPECT_EQ(screen->ListedItems(), (std::vector<Items::ItemPtr>{sword2, sword}));
}

TEST_F(InventoryScreenTest, SellingAWornItemTakesItOffFirstThenPaysItsPrice) {
    auto ring = OwnRing(10.f);
    Wear(ring);
    screen->Show();
    // Read while the ring is worn, so the expected drop is exactly its base stat of 10 armor. A
    // sale that left the ring's bonus on the hero would fail here even with the bag empty.
    const float armor = Stat("Armor");
    screen->AskSellItem(ring);
    Yes();
    EXPECT_FALSE(worn().HasEquippedItem(SlotType::Ring));
    EXPECT_FALSE(ring->IsEquipped);
    EXPECT_FLOAT_EQ(Stat("Armor"), armor - 10.f);
    // The purse was empty before the sale, so the whole balance must equal the item's price.
    EXPECT_FLOAT_EQ(Gold(), ring->Price());
    EXPECT_TRUE(player().EquipmentBag.Inventory().empty());
}

// The stat works as a factor on the base price and the product is cut to a whole number: 1000 *
// 0.9 = 900, and 999 * 0.9 = 899.1 gives 899. The stat may already exist on the bare player, so it
// is set if found and created otherwise.
TEST_F(InventoryScreenTest, TheEnhancePriceTakesTheCostReductionTruncated) {
    if (auto* reduction = player().Stat()->Find("EnhanceCostReduction")) reduction->SetBaseValue(0.9f);
    else player().Stat()->CreateStat("EnhanceCostReduction", 0.9f, 0.f, 10.f);
    player().CurrencyBag.SetAmount(Data::CurrencyType::Gold, 5000.f);
    for (auto [base, price] : {std::pair{1000.f, 900}, std::pair{999.f, 899}}) {
        auto item = Own(ItemType::Ring, SlotType::Ring, "R1", ItemRarity::Normal, 5.f, 1, 20, base, "Armor");
        EXPECT_EQ(std::get<1>(screen->CanEnhanceItem(*item)), price) << base;
    }
    // The front of the bag is the ring added first, with base price 1000. It must be charged the
    // reduced price that was quoted: 5000 - 900 = 4100.
    auto ring = player().EquipmentBag.Inventory().front();
    screen->EnhanceItem(ring, nullptr);
    EXPECT_EQ(ring->EnhanceLevel(), 1);
    EXPECT_FLOAT_EQ(Gold(), 4100.f);
}

// The panels' refresh follows every ordinary enhancement that passed the check, also one the
// item factory refuses (no base row): the panel must not keep showing a price it did not take.
TEST_F(InventoryScreenTest, AnOrdinaryEnhancementTheFactoryRefusesIsRefreshedAndFreeAndOneAtItsTopIsNot) {
    player().CurrencyBag.SetAmount(Data::CurrencyType::Gold, 5000.f);
    struct Case {
        const char* base;
        int level, maxLevel, refreshed;
    };
    // The first case passes the level check (0 of 20) but has no base row, so the callback runs
    // once and nothing else changes. The second is already at 20 of 20, so it is turned away
    // before the callback. Neither may touch the level or the gold.
    for (const Case c : {Case{"NoSuchBase", 0, 20, 1}, Case{"R1", 20, 20, 0}}) {
        auto item = Own(ItemType::Ring, SlotType::Ring, c.base, ItemRarity::Normal, 5.f, 1, c.maxLevel, 100.f,
                        "Armor");
        item->EnhanceToLevel(c.level);
        int refreshed = 0;
        screen->EnhanceItem(item, [&refreshed] { ++refreshed; });
        EXPECT_EQ(refreshed, c.refreshed) << c.base;
        EXPECT_EQ(item->EnhanceLevel(), c.level) << c.base;
        EXPECT_FLOAT_EQ(Gold(), 5000.f) << c.base;
    }
}

TEST_F(InventoryScreenTest, ALegendaryFailureEndsAtTheLargerOfOneLevelDownAndTwentyAndChargesNothing) {
    LegendSettings(0.f);
    player().CurrencyBag.SetAmount(Data::CurrencyType::Gold, 10000.f);
    struct Case {
        int from, to;
        bool dialog;
    };
    // A failed roll ends at max(from - 1, 20): 25 gives 24, 20 gives max(19, 20) = 20, and 12
    // gives max(11, 20) = 20, a rise. From 19 the item also reaches 20, but no result dialog is
    // expected. The refresh callback runs once in all four cases.
    for (const Case c : {Case{25, 24, true}, Case{20, 20, true}, Case{19, 20, false}, Case{12, 20, true}}) {
        auto item = Own(ItemType::GreatSword, SlotType::Weapon, "GS1", ItemRarity::Legendary, 10.f, 1, 30);
        item->EnhanceToLevel(c.from);
        // The recorder belongs to the fixture and would otherwise carry the previous case's result
        // into this one's count.
        results.clear();
        int refreshed = 0;
        screen->EnhanceItem(item, [&refreshed] { ++refreshed; });
        // Moves the engine on before the checks, so that work the enhancement leaves to a later
        // frame is counted as well.
        Host::Engine::Step(0.1);
        EXPECT_EQ(item->EnhanceLevel(), c.to) << c.from;
        EXPECT_EQ(results.size(), c.dialog ? 1u : 0u) << c.from;
        // The success form when the level rose, though the roll failed.
        if (c.dialog) {
            EXPECT_EQ(results[0], c.to > c.from) << c.from;
        }
        EXPECT_EQ(refreshed, 1) << c.from;
        EXPECT_FLOAT_EQ(Gold(), 10000.f) << c.from;
    }
}

TEST_F(InventoryScreenTest, ALegendarySuccessIsPaidAndARefusedOneCostsNothing) {
    LegendSettings(1.f);
    player().CurrencyBag.SetAmount(Data::CurrencyType::Gold, 1000.f);
    std::vector<Items::EquipableItem*> enhanced;
    // Counts the announcements of an enhancement: one for the paid success, and still one after
    // the refused attempt further down.
    Tallowpine::EventSystem::Messenger::AddListener(
        "enhItem", Host::Callback<Items::EquipableItem*>::Lambda(this, Host::CallbackKey{1}, [&](Items::EquipableItem* item) { enhanced.push_back(item); }));
    // The item's own maximum of 40 lies above the last setting, 30, so the later refusal comes
    // from the missing row and not from the item's limit.
    auto item = Own(ItemType::GreatSword, SlotType::Weapon, "GS1", ItemRarity::Legendary, 10.f, 1, 40);
    item->EnhanceToLevel(20);
    screen->EnhanceItem(item, nullptr);
    EXPECT_EQ(item->EnhanceLevel(), 21);
    // The price is that of the level reached, row 21, and not of level 20, which would be 200.
    EXPECT_FLOAT_EQ(Gold(), 1000.f - 210.f);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(enhanced.size(), 1u);
    // Level 31 has no setting: the item cannot go on, and nothing is charged or lost.
    item->EnhanceToLevel(30);
    EXPECT_FALSE(std::get<0>(screen->CanEnhanceItem(*item)));
    screen->EnhanceItem(item, nullptr);
    EXPECT_EQ(item->EnhanceLevel(), 30);
    EXPECT_FLOAT_EQ(Gold(), 790.f);
    EXPECT_EQ(enhanced.size(), 1u);
}

// The plain ring has more armor, 11 against 10, but wearing it would lose the 500 flat damage of
// the worn ring's affix. The swap therefore lowers the power and has to be undone.
TEST_F(InventoryScreenTest, AnAutoEquipThatLowersThePowerPutsBackWhatWasWorn) {
    auto wornRing = OwnRing(10.f);
    wornRing->AddPrimaryAffix(Items::StatAffix::Create("Dmg", "Dmg", "Dmg", "Damage", Items::ModType::Flat, 500.f));
    Wear(wornRing);
    auto plain = OwnRing(11.f);
    screen->Show();
    // Taken before the auto-equip, so an item left in place or a stat not restored after the undo
    // shows up as a different number.
    const int power = player().Power();
    screen->OnAutoEquip();
    EXPECT_EQ(worn().GetEquipableItem(SlotType::Ring), wornRing);
    EXPECT_EQ(player().Power(), power);
    const auto shownPower = RowTexts(screen->AutoEquip()->Power);
    EXPECT_EQ(shownPower.first, std::to_string(power));
    // After the undo the before and after columns must agree, or the dialog would show a change
    // that did not happen.
    EXPECT_EQ(shownPower.second, shownPower.first);
    EXPECT_EQ(RowTexts(screen->AutoEquip()->Armor).first, RowTexts(screen->AutoEquip()->Armor).second);
    EXPECT_FALSE(plain->IsEquipped);
}

// Two rings tie at 20 armor and differ in rarity, so only the tie rule can choose between them;
// the third, with 5, must lose on its stat.
TEST_F(InventoryScreenTest, AutoEquipTakesTheStrongestAndOnEqualStatsTheLowerRarity) {
    auto rare = OwnRing(20.f, ItemRarity::Rare);
    auto normal = OwnRing(20.f);
    OwnRing(5.f);
    EXPECT_EQ(screen->GetBestAutoItem(SlotType::Ring), normal);
    screen->Show();
    screen->OnAutoEquip();
    EXPECT_EQ(worn().GetEquipableItem(SlotType::Ring), normal);
    // Cancelling restores the state from before the auto-equip. Nothing was worn then, so the slot
    // has to be empty again and not hold some other ring.
    screen->OnCancelAutoEquip();
    EXPECT_FALSE(worn().HasEquippedItem(SlotType::Ring));
    (void)rare;
}

// The capacity goes from 30 to 30 + 5 = 35, which is the hard limit, so the second attempt must be
// refused whatever the purse holds. The first has exactly 50 gems for a price of 50, which checks
// that an equal amount is enough.
TEST_F(InventoryScreenTest, ABagPurchaseWithExactlyThePriceExpandsAndLeavesNoGemsAndTheLimitRefusesFree) {
    Data::Config::BagExpandGemCost = 50;
    Data::Config::EquipmentBagExpandValue = 5;
    Data::Config::StartingEquipmentBagCapacity = 30;
    Data::Config::HardEquipmentBagCapacity = 35;  // one purchase
    player().CurrencyBag.SetAmount(Data::CurrencyType::Gem, 50.f);
    screen->Show();
    screen->OnBuySlot();
    Yes();
    EXPECT_EQ(player().EquipmentBag.ExpandCount, 1);
    EXPECT_FLOAT_EQ(player().EquipmentBag.CapacityModifierValue(), 5.f);
    EXPECT_FLOAT_EQ(Gems(), 0.f);
    player().CurrencyBag.SetAmount(Data::CurrencyType::Gem, 80.f);
    screen->OnBuySlot();
    // Yes() cleared the first question, so a callback here could only come from the second
    // attempt. The limit has to be checked before the player is asked.
    EXPECT_FALSE(pendingYes);
    EXPECT_EQ(oks, std::vector<std::string>{"Noti_CannotExpand"});
    EXPECT_FLOAT_EQ(Gems(), 80.f);
}

// The lock is ignored for the worn ring but hides the sell button for the ring in the bag, so the
// two panels follow different rules. The weapon gets no unequip button, which keeps the slot from
// being emptied here, yet it can still be enhanced.
TEST_F(InventoryScreenTest, TheWornPanelOffersSellOnALockedRingButNeitherSellNorUnequipOnTheWeapon) {
    auto ring = OwnRing(10.f);
    ring->IsLocked = true;
    auto sword = OwnSword(10.f);
    Wear(ring);
    Wear(sword);
    auto locked = OwnRing(3.f);
    locked->IsLocked = true;
    screen->Show();
    wornPanel->Show();
    wornPanel->RefreshItemInfo(ring);
    EXPECT_TRUE(wornPanel->Shows(&ItemDetailView::sellButton));
    EXPECT_TRUE(wornPanel->Shows(&Menus::EquipItemDetailView::unequipButton));
    wornPanel->RefreshItemInfo(sword);
    EXPECT_FALSE(wornPanel->Shows(&ItemDetailView::sellButton));
    EXPECT_FALSE(wornPanel->Shows(&Menus::EquipItemDetailView::unequipButton));
    EXPECT_TRUE(wornPanel->Shows(&ItemDetailView::enhanceButton));
    bagPanel->Show();
    bagPanel->RefreshItemInfo(locked);
    EXPECT_FALSE(bagPanel->Shows(&ItemDetailView::sellButton));
    EXPECT_TRUE(bagPanel->Shows(&Menus::InventoryItemDetailView::equipButton));
    // Unpaid, the price shows grey.
    EXPECT_FALSE(bagPanel->EnhanceAffordable());
    EXPECT_EQ(bagPanel->View()->enhancePriceText->color, Menus::BaseItemDetailPresenter::kDisabledTextColor);
}

// A locked mastery and a too high level both hide the equip button, but only the first is answered
// with the unlock button. The bow's level requirement is 1, so its mastery alone stands in the
// way.
TEST_F(InventoryScreenTest, TheBagPanelOffersTheMasteryUnlockForALockedWeaponAndNothingToWearForATooHighLevel) {
    auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
    mastery->MasteryType = ItemType::Bow;
    // Added without a call to Unlock(), which makes the bow's mastery known but still locked.
    hub->WeaponMasteryDatabase->AddMastery(mastery);
    auto bow = Own(ItemType::Bow, SlotType::Weapon, "bow1", ItemRarity::Normal, 9.f);
    auto high = Own(ItemType::GreatSword, SlotType::Weapon, "GS1", ItemRarity::Normal, 9.f, 40, 0);
    screen->Show();
    bagPanel->Show();
    bagPanel->RefreshItemInfo(bow);
    EXPECT_FALSE(bagPanel->Shows(&Menus::InventoryItemDetailView::equipButton));
    EXPECT_TRUE(bagPanel->Shows(&Menus::InventoryItemDetailView::unlockMasteryButton));
    bagPanel->RefreshItemInfo(high);
    EXPECT_FALSE(bagPanel->Shows(&Menus::InventoryItemDetailView::equipButton));
    EXPECT_FALSE(bagPanel->Shows(&Menus::InventoryItemDetailView::unlockMasteryButton));
    // At its maximum level (0 here) there is nothing to enhance.
    EXPECT_FALSE(bagPanel->Shows(&ItemDetailView::enhanceButton));
}

// Adds tutorial hooks to the fixture's services. The start hook keeps the screen's completion
// callback, and the finish hook runs it, so closing the screen can carry the tutorial to its end
// without any tutorial views.
class EnhanceWalkTest : public InventoryFixture {
protected:
    Menus::InventoryScreenServices Services() override {
        Menus::InventoryScreenServices services = InventoryFixture::Services();
        services.startEnhanceTutorial = [this](Host::Transform&, std::function<void()> done) {
            ++started;
            completed = std::move(done);
            // Returning true tells the screen that the tutorial has started.
            return true;
        };
        services.finishTutorial = [this] {
            ++finished;
            if (completed) completed();
        };
        return services;
    }
    // Counts of the hook calls, used to show that a second visit starts nothing.
    int started = 0, finished = 0;
    std::function<void()> completed;
};

TEST_F(EnhanceWalkTest, ItTopsUpTheGoldForThePlainWeaponAndEndsWhenTheScreenCloses) {
    // SetUp marks the walk as done for the other tests. The screen already exists here, but it
    // reads the same save object, so clearing the flag before Show is early enough.
    tutorial.CompleteEnhanceItem = false;
    auto sword = Own(ItemType::GreatSword, SlotType::Weapon, "GS1", ItemRarity::Normal, 10.f, 1, 20, 300.f);
    Wear(sword);
    screen->Show();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(screen->TutorialRunning());
    EXPECT_TRUE(tutorial.JustShowInventoryEnhanceTut);
    // The purse held 0 and the weapon's enhance price is 300, so the walk has to supply exactly
    // the cost of one enhancement.
    EXPECT_FLOAT_EQ(Gold(), 300.f);
    // Hiding the screen calls the finish hook, which runs the stored completion callback.
    screen->Hide();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(tutorial.CompleteEnhanceItem);
    // Done once: a second visit starts nothing and adds nothing.
    player().CurrencyBag.SetAmount(Data::CurrencyType::Gold, 0.f);
    screen->Show();
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(Gold(), 0.f);
}

// A Magic weapon is above the plain rarity the walk is meant for. The step counts as done, the
// leftover shown flag is cleared and the change is saved, all without calling the start hook.
TEST_F(EnhanceWalkTest, AnAlreadyBetterWeaponMarksItDoneWithoutShowingIt) {
    tutorial.CompleteEnhanceItem = false;
    tutorial.JustShowInventoryEnhanceTut = true;
    Wear(OwnSword(10.f, ItemRarity::Magic));
    screen->Show();
    EXPECT_TRUE(tutorial.CompleteEnhanceItem);
    EXPECT_FALSE(tutorial.JustShowInventoryEnhanceTut);
    EXPECT_FALSE(screen->TutorialRunning());
    EXPECT_EQ(started, 0);
    EXPECT_EQ(saves, 1);
}

TEST_F(InventoryScreenTest, ClosingTheScreenSaves) {
    screen->Show();
    screen->Hide();
    EXPECT_EQ(saves, 1);
}

// ---- rune socketing ----

class RuneSocketingTest : public InventoryFixture {
protected:
    // Sets the number held and hands back the bag's own entry, which the socketing calls take as
    // their argument.
    Items::RuneRuntime& Rune(Data::RuneType type, int level, int amount) { return HoldRunes(player(), type, level, amount); }
    int Held(Data::RuneType type, int level) const { return RunesHeld(player(), type, level); }
    // Finds a row through the ring's socket count, so `ring` must be set and its view shown before
    // this is called.
    SocketControlView& Row(std::size_t i) const { return *socketing->View()->PoolSockets(static_cast<int>(ring->SocketNumber()))[i]; }

    // The item under test, shared by the test body and Row().
    Items::ItemPtr ring;
};

// The ring has to be worn, because the change is measured on the player's stats and not on the
// item.
TEST_F(RuneSocketingTest, SocketingAWornItemChangesTheStatsByExactlyTheRunesAffix) {
    ring = OwnRing(10.f);
    ring->AddSocket();
    Wear(ring);
    // Two runes for one socket: one is used up by the tap, and the other is there to try against
    // the full item.
    auto& rune = Rune(Data::RuneType::Power, 1, 2);
    screen->Show();
    screen->ShowEquipRuneView(ring);
    // The expected stat and amount are taken from the rune's effect for this very ring, so the
    // test does not depend on the numbers in the rune table.
    const auto affix = std::dynamic_pointer_cast<Items::StatAffix>(rune.Effect()->GetAffix(*ring));
    ASSERT_TRUE(affix);
    const std::string stat = affix->StatName();
    const float before = Stat(stat.c_str());
    // A tap on the rune in the socketing list puts it in and refreshes the stats.
    ASSERT_NE(screen->View()->CellAt(0), nullptr);
    screen->View()->CellAt(0)->Click();
    EXPECT_FLOAT_EQ(Stat(stat.c_str()) - before, affix->Value());
    EXPECT_EQ(Held(Data::RuneType::Power, 1), 1);
    // Full: the notice, and nothing used.
    socketing->OnEquipRune(rune);
    EXPECT_EQ(notices, std::vector<std::string>{"Noti_NoEmptySocket"});
    EXPECT_EQ(Held(Data::RuneType::Power, 1), 1);
}

// Both sockets hold the same rune, so the request from row 1 is matched by rune and not by
// position: socket 0 is emptied and socket 1 stays filled. The rows on screen must follow the
// sockets.
TEST_F(RuneSocketingTest, RemovingFromTheSecondRowEmptiesTheFirstSocketHoldingThatRune) {
    ring = OwnRing(10.f);
    ring->AddSocket();
    ring->AddSocket();
    auto& rune = Rune(Data::RuneType::Power, 3, 2);
    player().CurrencyBag.SetAmount(Data::CurrencyType::Gold, 1000.f);
    screen->Show();
    screen->ShowEquipRuneView(ring);
    socketing->OnEquipRune(rune);
    socketing->OnEquipRune(rune);
    // The entry stays in the bag with an amount of 0; a missing entry would read as -1.
    EXPECT_EQ(Held(Data::RuneType::Power, 3), 0);
    socketing->OnRemoveSocket(Row(1));
    Yes();
    EXPECT_FALSE(ring->Sockets()[0]->IsUsed());
    EXPECT_TRUE(ring->Sockets()[1]->IsUsed());
    EXPECT_FALSE(Row(0).Socketable.get());
    EXPECT_TRUE(Row(1).Socketable.get());
    EXPECT_EQ(Held(Data::RuneType::Power, 3), 1);
    // Removing a level 3 rune costs 100 * 1.5 * 1.5 = 225.
    EXPECT_FLOAT_EQ(Gold(), 1000.f - 225.f);
    // An empty row's remove does nothing.
    questions.clear();
    socketing->OnRemoveSocket(Row(0));
    EXPECT_TRUE(questions.empty());
}

TEST(RuneRemovePrice, GrowsByHalfEachLevelRoundedUp) {
    // Each price is 100 * 1.5^(level - 1), rounded up once at the end. Level 5 is 506.25, so 507,
    // and level 6 is 759.375, so 760. Growing the already rounded 507 would give 760.5 and then
    // 761.
    const int prices[] = {100, 150, 225, 338, 507, 760, 1140, 1709, 2563, 3845};
    for (int level = 1; level <= 10; ++level) EXPECT_EQ(Framework::Menus::EquipRunePresenter::GetRuneRemovePrice(level), prices[level - 1]) << level;
}

}  // namespace

namespace {

// Runs without the inventory fixture, so it resets the engine itself before and after.
TEST(FullInventoryDialogTexts, TellTheMissingSlotsAndTheBag) {
    Host::Engine::Reset();
    Host::GameObject& go = Host::GameObject::CreateWithRect("FullInventory");
    auto& dialog = go.AddComponent<Framework::FullInventoryDialog>();
    dialog._contentText = &ItemsUiTest::Part<Host::UI::Text>(go.transform(), "Content");
    dialog._capacityText = &ItemsUiTest::Part<Host::UI::Text>(go.transform(), "Capacity");
    dialog.SetContentText(3);
    // The bag can hold more than its capacity, and the text shows the true count instead of
    // stopping at 40.
    dialog.SetCapacityText(42, 40);
    EXPECT_EQ(dialog._contentText->text(), "Need 3 more inventory slots to store all loots. Unlock more slot or discard loot.");
    EXPECT_EQ(dialog._capacityText->text(), "42/40");
    Host::Engine::Reset();
}

}  // namespace
