// The loot slot fillers: the dispatch by kind, what each kind shows on a plain and a general slot,
// the information dialogs a click opens, the item cells with their comparison, the hidden
// previews, the crafted items and the claim button.

#include "game/features/items/ui/IconSlotHandlers.h"

#include <gtest/gtest.h>

#include <optional>

#include "framework/pooling/PoolManager.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/PetRows.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/ui/ItemInfoPanel.h"
#include "game/features/items/ui/LootInfoDialogs.h"
#include "game/features/items/ui/RuneViews.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/items/ui/SlotTestSupport.h"

namespace {

using namespace Framework;
using Data::CurrencyType;
using Data::LootType;
using Data::MaterialType;
using Data::RuneType;
using Items::EquipableItem;
using Items::ItemPtr;

// Only the base stat, rarity and slot vary. The item type is Helm for every slot, so a Ring made
// here is a ring by its slot alone. It belongs to no set, as the set pointer is null.
ItemPtr HelmWithBaseStat(float baseStat, Data::ItemRarity rarity = Data::ItemRarity::Rare,
                         Data::SlotType slot = Data::SlotType::Helm) {
    auto item = EquipableItem::Create(Data::ItemType::Helm, slot, "HelmIcon", "helm", nullptr, "", "Helm", 10, 1, 5, rarity, {"All"},
                                      baseStat, 10.f, 10, Data::CharacterType::All);
    // The number is given a second time as a flat Armor affix, so the item carries a real base
    // stat affix and not only the number passed to Create.
    item->SetBaseStat(Items::StatAffix::Create("Base", "Base", "", "Armor", Items::ModType::Flat, baseStat));
    return item;
}

// The worn helm, for the comparison and the popups.
class Wearers : public IItemWearers {
public:
    // A costume has no wearer and gets null. For other items the pointer leads into this object,
    // which therefore has to outlive its users.
    const Items::EquipmentHandler* WearerOf(const EquipableItem& item) const override { return item.IsCostumeItem() ? nullptr : &handler; }
    // Returns a reference, so the empty list has to be a member and not a temporary.
    const std::vector<Items::SetBonus>& SetBonusesOf(const std::string&) const override { return none; }
    // Dereferences the pointer unchecked; SetUp sets it before the handlers are created.
    Items::ISlotIconSource& Icons() const override { return *icons; }
    Items::EquipmentHandler handler;
    std::vector<Items::SetBonus> none;
    Items::ISlotIconSource* icons = nullptr;
};

// A loot of the currency kind that is not a currency loot: the fillers must not take it for one.
class ForeignCurrencyLoot : public ILoot {
public:
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    int Amount() const override { return 9; }
};

// Builds the services a slot handler needs around the fixture's own members, then one handler for
// general slots and one for plain slots. A test fills a slot, reads what it shows, clicks it and
// looks for the dialog that opened.
class IconSlotHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the errors that the tests provoke off the console. LogCapture still receives them,
        // and TearDown resets the level.
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
        ServiceLocator::RegisterLocalizationManager(texts);
        auto& dialogs = Host::GameObject::Create("Dialogs").AddComponent<Tallowpine::UI::ModalDialogManager>();
        // The dialog data has to be in place before Initialize is called.
        dialogs.modalDialogData = LootInfoDialogs::DialogData();
        dialogs.Initialize();
        // The bag's materials take their pictures from the icon source, as the hub's take them.
        materials = Items::MaterialBag(icons, ItemsTest::MaterialRows({{MaterialType::Chaos, {"Orb"}},
                                                                       {MaterialType::Bone, {"Monster"}}}));
        boosters.Add("ExpBoost");
        wearers.icons = &icons;
        auto services = std::make_shared<IconSlotServices>();
        // The services hold raw pointers, here to an engine component and below to fixture
        // members. They stay valid only as long as those live, so nothing may use a handler after
        // TearDown has reset the engine.
        services->dialogManager = &dialogs;
        services->icons = &icons;
        services->lootFactory = &lootFactory;
        services->lootHandler = &lootHandler;
        services->materials = &materials;
        services->runes = runes.bag.get();
        services->boosters = &boosters;
        services->wearers = &wearers;
        // Reads the member at the time of the call, so a test can choose the crafted item after
        // SetUp has run.
        services->craftItem = [this](const ILoot&) { return craftItem; };
        // No loot here is a costume piece.
        services->costumeItemType = [](const ILoot&) -> std::optional<Data::ItemType> { return std::nullopt; };
        // Both handlers share one services object; a test that needs different services builds its
        // own.
        general = std::make_shared<GeneralItemIconSlotHandler>(services);
        plain = std::make_shared<DefaultIconSlotHandler<UIIconSlot>>(services);
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // Each call creates a new object, so two slots in one test share no state.
    static GeneralItemIconSlot& GeneralSlot() { return Host::GameObject::CreateWithRect("Slot").AddComponent<GeneralItemIconSlot>(); }
    static UIIconSlot& PlainSlot() { return Host::GameObject::CreateWithRect("Slot").AddComponent<UIIconSlot>(); }
    // Takes the last match in the order the host returns them, or null if no such dialog is open.
    // Callers check for null before they read fields.
    template <class D> static D* Newest() {
        auto open = Host::FindObjectsOfType<D>();
        return open.empty() ? nullptr : open.back();
    }

    // Only this text is defined. Other keys appear as themselves, which is why the tests expect
    // texts such as Gem_Desc.
    std::shared_ptr<ItemsTest::TableTexts> texts = std::make_shared<ItemsTest::TableTexts>(
        std::map<std::string, std::string, std::less<>>{{"RandomRune_Desc", "{0} runes of level [{1}]"}});
    ItemsUiTest::NamedSlotIcons icons;
    Items::MaterialBag materials;
    // The bag knows just these two kinds; other type and level pairs are the undefined runes of
    // the tests below.
    ItemsTest::TestRuneBag runes{{{RuneType::Power, 4}, {RuneType::Time, 1}}};
    Items::BoosterDatabase boosters;
    LootFactory lootFactory;
    LootHandler lootHandler;
    Wearers wearers;
    ItemPtr craftItem;
    // The handlers are declared last and so destroyed first, before the bags, factories and
    // wearers that their services point to.
    std::shared_ptr<GeneralItemIconSlotHandler> general;
    std::shared_ptr<DefaultIconSlotHandler<UIIconSlot>> plain;
};

TEST_F(IconSlotHandlersTest, KindsWithoutARoutineAreLoggedByNameAndLeaveTheSlotAsItWas) {
    // These kinds have no routine on either slot. The text set beforehand proves that the fill
    // stops before it changes anything.
    const std::vector<LootPtr> loots = {std::make_shared<RangeCurrencyLoot>(CurrencyType::Gold, 5, 5),
                                        std::make_shared<RangeMaterialLoot>(std::vector<std::string>{"Orb"}, 2, 2),
                                        std::make_shared<MultipleLoots>(std::vector<LootPtr>{})};
    for (const LootPtr& loot : loots) {
        const std::string name = Tallowpine::Util::EnumToString(loot->LootType());
        UIIconSlot& slot = PlainSlot();
        slot.SetText("before");
        GeneralItemIconSlot& generalSlot = GeneralSlot();
        generalSlot.SetText("before");
        Host::LogCapture log;
        plain->SetupIconFromLoot(slot, *loot);
        general->SetupIconFromLoot(generalSlot, *loot);
        // The whole list of errors is compared: one line from each handler and no further error.
        EXPECT_EQ(log.texts(Host::LogLevel::Error), (std::vector<std::string>(2, "Not write dynamic UI code for type " + name)));
        EXPECT_EQ(slot.Text(), "before") << name;
        EXPECT_EQ(generalSlot.Text(), "before") << name;
    }
}

TEST_F(IconSlotHandlersTest, AMissingSlotOrLootIsLoggedAndALootOfAnotherClassShowsOnlyItsAmount) {
    Host::LogCapture log;
    // The pointer overload is used here because a reference could not express the missing slot.
    // The loot itself is valid, so the null slot alone brings the message.
    plain->SetupIconFromLoot(nullptr, NullLoot::Instance().get());
    EXPECT_TRUE(log.Contains("Missing icon or loot"));
    // Told apart by its class, not its kind: no currency icon, no click.
    UIIconSlot& slot = PlainSlot();
    plain->SetupIconFromLoot(slot, ForeignCurrencyLoot());
    EXPECT_EQ(slot.Text(), "9");
    EXPECT_FALSE(slot.IconShown());
    EXPECT_FALSE(slot.HasClickAction());
}

TEST_F(IconSlotHandlersTest, AGemLootShowsItsAmountAndIconAndOpensTheGemInfo) {
    UIIconSlot& slot = PlainSlot();
    plain->SetupIconFromLoot(slot, CurrencyLoot(CurrencyType::Gem, 250));
    EXPECT_EQ(slot.Text(), "250");
    // The slot's picture is named by a number, while the dialog below gets a picture named by the
    // currency's key; the two come through different requests to the icon source.
    EXPECT_EQ(slot.IconSprite(), "T/Cur1");
    slot.Click();
    auto* dialog = Newest<GoldInfoDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->iconImage->sprite, "T/Icon_Currency_Gem");
    EXPECT_EQ(dialog->titleText->text(), "Currency_Gem_Name");
    EXPECT_EQ(dialog->amountText->text(), "250");
    EXPECT_EQ(dialog->descriptionText->text(), "Gem_Desc");
}

TEST_F(IconSlotHandlersTest, AnUnknownCurrencyIsLoggedAfterItsAmountWithNoIconOrClick) {
    UIIconSlot& slot = PlainSlot();
    Host::LogCapture log;
    // The amount is written before the currency is examined, so the 3 stays although the icon and
    // click never follow.
    plain->SetupIconFromLoot(slot, CurrencyLoot(static_cast<CurrencyType>(7), 3));
    EXPECT_EQ(slot.Text(), "3");
    EXPECT_FALSE(slot.IconShown());
    EXPECT_FALSE(slot.HasClickAction());
    EXPECT_TRUE(log.ContainsSubstring("Not Implemented "));
}

TEST_F(IconSlotHandlersTest, IconScalesAndClicksDifferByKindAndSlot) {
    UIIconSlot& plainBooster = PlainSlot();
    plain->SetupIconFromLoot(plainBooster, BoosterLoot("ExpBoost", 2));
    // The same booster is drawn at 0.9 on a plain slot and at 0.8 on a general one, so a scale
    // belongs to the pair of kind and slot, not to the kind alone.
    EXPECT_FLOAT_EQ(plainBooster.IconScale(), 0.9f);
    EXPECT_EQ(plainBooster.IconSprite(), "T/BoostExpBoost");
    GeneralItemIconSlot& generalBooster = GeneralSlot();
    general->SetupIconFromLoot(generalBooster, BoosterLoot("ExpBoost", 2));
    EXPECT_FLOAT_EQ(generalBooster.IconScale(), 0.8f);
    generalBooster.Click();
    ASSERT_NE(Newest<BoosterInfoDialog>(), nullptr);
    EXPECT_EQ(Newest<BoosterInfoDialog>()->amountText->text(), "2");

    UIIconSlot& vip = PlainSlot();
    plain->SetupIconFromLoot(vip, SimpleLoot<LootType::VipPoint>(40));
    EXPECT_EQ(vip.Text(), "40");
    EXPECT_FLOAT_EQ(vip.IconScale(), 0.8f);
    // VIP points have a picture and an amount but no dialog, so the slot offers no click.
    EXPECT_FALSE(vip.HasClickAction());

    // A booster no booster has: the amount, no icon, a click that does nothing.
    GeneralItemIconSlot& unknown = GeneralSlot();
    general->SetupIconFromLoot(unknown, BoosterLoot("Nope", 3));
    EXPECT_EQ(unknown.Text(), "3");
    EXPECT_FALSE(unknown.IconShown());
    EXPECT_FALSE(unknown.HasClickAction());
}

// A pet loot shows its pet's icon; the click opens the info of the pet's row, also once the loot
// is gone. A loot the hub cannot read a pet from leaves the slot as it was.
TEST_F(IconSlotHandlersTest, APetLootShowsItsPetsIconAndItsClickOpensThatPetsInfo) {
    struct PetRowLoot : ILoot {
        Data::LootType LootType() const override { return Data::LootType::Pet; }
        int Amount() const override { return 1; }
        PetData pet;
    };
    std::vector<std::string> opened;
    auto services = std::make_shared<IconSlotServices>();
    services->icons = &icons;
    // The returned pointer leads into the loot and dies with it. The click comes after the loot is
    // destroyed, so the handler has to keep its own copy of the row and not this pointer.
    services->petOf = [](const ILoot& loot) -> const PetData* {
        const auto* row = dynamic_cast<const PetRowLoot*>(&loot);
        return row ? &row->pet : nullptr;
    };
    services->showPetInfo = [&opened](const PetData& pet) { opened.push_back(pet.Id + " " + pet.Name); };
    // These services have only icons and the two pet functions, so neither the fill nor the click
    // may rely on another service.
    const GeneralItemIconSlotHandler handler(services);
    GeneralItemIconSlot& slot = GeneralSlot();
    {
        auto loot = std::make_unique<PetRowLoot>();
        loot->pet.Id = "pet0";
        loot->pet.Name = "Owl";
        loot->pet.IconName = "owl";
        handler.SetupIconFromLoot(slot, *loot);
    }
    EXPECT_EQ(slot.IconSprite(), "T/Petowl");
    // The amount is 1, but a pet slot shows no number.
    EXPECT_FALSE(slot.TextShown());
    slot.Click();
    EXPECT_EQ(opened, std::vector<std::string>{"pet0 Owl"});

    UIIconSlot& other = PlainSlot();
    // This loot has the pet kind but not the class that petOf casts to, so petOf returns null and
    // the fill changes nothing.
    DefaultIconSlotHandler<UIIconSlot>(services)
        .SetupIconFromLoot(other, SimpleLoot<LootType::Pet>(1));
    EXPECT_FALSE(other.IconShown());
    EXPECT_FALSE(other.HasClickAction());
}

TEST_F(IconSlotHandlersTest, SetActiveShowsAndHidesTheSlotsBox) {
    UIIconSlot& slot = PlainSlot();
    Host::GameObject& box = Host::GameObject::CreateWithRect("Box");
    slot.boxGameobject = Host::Handle<Host::GameObject>(&box);
    slot.SetActive(false);
    EXPECT_FALSE(box.activeSelf());
    // Only the box is switched. The slot's own object stays active, so its component can be told
    // to show the box again.
    EXPECT_TRUE(slot.gameObject().activeSelf());
    slot.SetActive(true);
    EXPECT_TRUE(box.activeSelf());
}

TEST_F(IconSlotHandlersTest, ARuneShowsItsRomanLevelOnAGeneralSlotAndAnUndefinedRuneOnlyItsAmount) {
    GeneralItemIconSlot& slot = GeneralSlot();
    // The arguments are type, level and amount: level 4 becomes IV, and 2 is the number shown on
    // the slot.
    general->SetupIconFromLoot(slot, RuneLoot(RuneType::Power, 4, 2));
    EXPECT_EQ(slot.RuneLevel(), "IV");
    EXPECT_EQ(slot.Text(), "2");
    EXPECT_FLOAT_EQ(slot.IconScale(), 1.f);
    slot.Click();
    auto* info = Newest<RuneInfoDialog>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->runeInfoView->levelText->text(), "IV");
    EXPECT_EQ(info->runeInfoView->stackText->text(), "2");

    // The same slot is filled again with a rune the bag does not have. The IV and the click of the
    // first fill must both be gone, or the slot would describe the wrong rune.
    general->SetupIconFromLoot(slot, RuneLoot(RuneType::Space, 9, 1));
    EXPECT_EQ(slot.Text(), "1");
    EXPECT_EQ(slot.RuneLevel(), "");
    EXPECT_FALSE(slot.HasClickAction());
}

TEST_F(IconSlotHandlersTest, ARandomRuneThatCanRollNothingShowsAnEmptyLevelAndPassesItToItsInfo) {
    GeneralItemIconSlot& slot = GeneralSlot();
    // With no candidates the level text is empty, and the template's second placeholder becomes
    // nothing: 3 and an empty level give "3 runes of level []".
    general->SetupIconFromLoot(slot, RandomRuneLoot({}, 3, 1));
    EXPECT_EQ(slot.RuneLevel(), "");
    slot.Click();
    auto* info = Newest<RandomRuneInfoDialog>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->descriptionText->text(), "3 runes of level []");

    RuneRuntime* time = nullptr;
    // The bag hands out a pointer to its own entry. The assertion ends the test before a null
    // candidate could get into the loot.
    ASSERT_TRUE(runes.bag->TryGetRuneItem(RuneType::Time, 1, time));
    general->SetupIconFromLoot(slot, RandomRuneLoot({time}, 1, 1));
    EXPECT_EQ(slot.RuneLevel(), "I");
}

TEST_F(IconSlotHandlersTest, AMaterialLootShowsTheFirstMaterialWithItsTagsAndNoMatchOnlyItsAmount) {
    UIIconSlot& slot = PlainSlot();
    // The loot names a tag, not a material; the handler searches the bag for a match and finds
    // Bone.
    plain->SetupIconFromLoot(slot, MaterialLoot({"Monster"}, 4, 1));
    EXPECT_EQ(slot.IconSprite(), "T/Mat" + std::to_string(int(MaterialType::Bone)));
    EXPECT_EQ(slot.Text(), "4");
    slot.Click();
    ASSERT_NE(Newest<MaterialInfoDialog>(), nullptr);
    const MaterialInfoView* view = Newest<MaterialInfoDialog>()->materialInfoView.get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->amountText->text(), "4");
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and leaves the rarity itself open.
    EXPECT_EQ(view->rarityText->text().rfind("MatRarity_", 0), 0u);  // the material's, in its colour

    UIIconSlot& none = PlainSlot();
    plain->SetupIconFromLoot(none, MaterialLoot({"Nothing"}, 2, 1));
    EXPECT_EQ(none.Text(), "2");
    EXPECT_FALSE(none.IconShown());
    EXPECT_FALSE(none.HasClickAction());
}

TEST_F(IconSlotHandlersTest, TheComparisonShowsWholeDifferencesOfOneOrMoreInTheirColour) {
    // The worn helm with 10 is the reference for the three cases below.
    wearers.handler.Equip(HelmWithBaseStat(10.f));
    struct Case {
        float baseStat;
        bool shown;
        std::string text, arrow;
    };
    // A difference is shown from 1 upward, rounded up and without its sign; the arrow gives the
    // direction. 10.6 - 10 = 0.6 stays hidden, 11.2 - 10 = 1.2 shows 2 with the green arrow, and
    // 6.5 - 10 = -3.5 shows 4 with the red one.
    for (const Case& c : {Case{10.6f, false, "", ""}, Case{11.2f, true, "2", "SpriteAt_General/Icon_ArrowUp_Green"},
                          Case{6.5f, true, "4", "SpriteAt_General/Icon_ArrowDown_Red"}}) {
        GeneralItemIconSlot& slot = GeneralSlot();
        general->SetupItem(slot, HelmWithBaseStat(c.baseStat), true, true);
        InventorySlot& cell = slot.InventorySlot();
        EXPECT_EQ(cell._compareText->gameObject().activeSelf(), c.shown) << c.baseStat;
        // A hidden comparison may keep any text or arrow, so neither is checked.
        if (!c.shown) continue;
        EXPECT_EQ(cell._compareText->text(), c.text);
        EXPECT_EQ(cell._compareArrowImage->sprite, c.arrow);
    }
    // Nothing worn in the slot: the whole base stat.
    GeneralItemIconSlot& ring = GeneralSlot();
    // The item type is still Helm, so this also shows that the worn item is looked up by slot: the
    // worn helm is ignored and 7 - 0 = 7.
    general->SetupItem(ring, HelmWithBaseStat(7.f, Data::ItemRarity::Rare, Data::SlotType::Ring), true, true);
    EXPECT_EQ(ring.InventorySlot()._compareText->text(), "7");
}

TEST_F(IconSlotHandlersTest, AnItemFillShowsTheCellAndItsPopupAndALaterLootFillHidesItAndDropsTheClick) {
    ItemPtr helm = HelmWithBaseStat(12.f);
    GeneralItemIconSlot& slot = GeneralSlot();
    // The item is passed by reference, yet the popup has to hold the very same object, as the
    // pointer comparison below demands. A copy inside the handler would fail here.
    general->SetupItem(slot, *helm, true, false);
    ASSERT_TRUE(slot.CellShown());
    EXPECT_EQ(slot.InventorySlot().Icon(), "T/HelmIcon");
    slot.Click();
    auto* popup = Newest<ItemCompareDialog>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(static_cast<const ItemPtr&>(popup->itemInfoPanel->Item), helm);

    // The slot is reused without any call to clear it, so a loot fill itself has to hide the item
    // cell and drop its click.
    general->SetupIconFromLoot(slot, SimpleLoot<LootType::VipPoint>(1));
    EXPECT_FALSE(slot.CellShown());
    EXPECT_FALSE(slot.HasClickAction());
}

TEST_F(IconSlotHandlersTest, ACostumeGivenAsAnItemIsShownAsACostumeWithItsFrameAndNoSockets) {
    ItemPtr costume = HelmWithBaseStat(3.f, Data::ItemRarity::Legendary, Data::SlotType::CostumeHelm);
    GeneralItemIconSlot& slot = GeneralSlot();
    // This is the ordinary item entry point, so the handler must recognise the costume by its slot
    // and pick the costume frame itself.
    general->SetupItem(slot, costume, true, false);
    slot.Click();
    auto* popup = Newest<ItemCompareDialog>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->itemInfoPanel->iconSlot->_frameImage->sprite, "T/CostumeFrame3");
    for (auto& socket : popup->itemInfoPanel->SocketAffixViews) {
        // Both a missing view and an inactive one count as no socket shown.
        auto* view = socket.get();
        EXPECT_TRUE(view == nullptr || !view->gameObject().activeSelf());
    }
}

TEST_F(IconSlotHandlersTest, AHiddenLegendaryCraftItemShowsTheTierRangeOnTheSlotAndInItsPopup) {
    ItemPtr sword = HelmWithBaseStat(20.f, Data::ItemRarity::Legendary);
    GeneralItemIconSlot& slot = GeneralSlot();
    // The last argument hides the outcome, so the cell gives a range of tiers instead of a single
    // one. The popup has to keep the same secret, or a click would reveal what the slot conceals.
    general->SetupCraftItem(slot, sword, true);
    EXPECT_EQ(slot.InventorySlot()._tierText->text(), "I-III");
    slot.Click();
    auto* popup = Newest<ItemCompareDialog>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->itemInfoPanel->iconSlot->_tierText->text(), "I-III");

    Host::LogCapture log;
    // A costume cannot be a craft item; this route reports it in the log and does not throw.
    general->SetupCraftItem(slot, HelmWithBaseStat(1.f, Data::ItemRarity::Rare, Data::SlotType::CostumeHelm), false);
    EXPECT_TRUE(log.Contains("craft item dont have costume item"));
}

TEST_F(IconSlotHandlersTest, ACraftItemLootPutsTheSuccessEffectBehindTheCell) {
    craftItem = HelmWithBaseStat(5.f);
    GeneralItemIconSlot& slot = GeneralSlot();
    // The loot carries only its kind and amount. The item comes from the craftItem service, which
    // reads the member set above.
    general->SetupIconFromLoot(slot, SimpleLoot<LootType::CraftItem>(1));
    Host::Transform& root = slot.RootTrans();
    ASSERT_GT(root.childCount(), 0);
    // The first child is drawn before its siblings, which is what puts the effect behind the cell.
    // The count is asserted first because GetChild(0) needs a child to exist.
    Host::Transform& effect = root.GetChild(0);
    EXPECT_EQ(effect.localScale().x, 100.f);
    EXPECT_TRUE(slot.CellShown());
    EXPECT_FALSE(slot.IconShown());
    // The picture is set although the slot's own icon is hidden; the cell shows the item instead.
    EXPECT_EQ(slot.IconSprite(), "T/HelmIcon");
    // Refilled: the first effect goes back before the next comes.
    Host::LifeHandle<Host::GameObject> first = slot.craftEffect;
    general->SetupIconFromLoot(slot, SimpleLoot<LootType::CraftItem>(1));
    ASSERT_NE(slot.craftEffect.get(), nullptr);
    // The first effect may be destroyed, handed out again as the new effect, or lie inactive in
    // its pool. All three are fine; two live effects on one slot are not.
    EXPECT_TRUE(first.get() == nullptr || first.get() == slot.craftEffect.get() || !first->activeSelf());
}

TEST_F(IconSlotHandlersTest, AChestWithContentsOpensTheCostumeChestInfoAndAnEmptyOneOnlyShowsItsAmount) {
    GeneralItemIconSlot& slot = GeneralSlot();
    // The last argument names the chest's type, which selects both the picture and the dialog that
    // opens.
    general->SetupIconFromLoot(slot, ChestLoot(2, {std::make_shared<CurrencyLoot>(CurrencyType::Gold, 1)}, "Costume"));
    EXPECT_EQ(slot.IconSprite(), "T/Treasure_Costume");
    slot.Click();
    ASSERT_NE(Newest<RandomCostumeChestInfoDialog>(), nullptr);
    EXPECT_EQ(Newest<RandomCostumeChestInfoDialog>()->amountText->text(), "2");

    GeneralItemIconSlot& empty = GeneralSlot();
    // Without contents there is nothing to list, so the picture and the click are left out and
    // only the amount remains.
    general->SetupIconFromLoot(empty, ChestLoot(1));
    EXPECT_EQ(empty.Text(), "1");
    EXPECT_FALSE(empty.IconShown());
    EXPECT_FALSE(empty.HasClickAction());
    // The plain slot has no chest routine.
    Host::LogCapture log;
    plain->SetupIconFromLoot(PlainSlot(), ChestLoot(1));
    EXPECT_TRUE(log.Contains("Not Implemented"));
}

// Adds up the granted amounts in an integer that belongs to the test, so a test can tell one grant
// from two.
class ClaimCountingCurrency : public ILootProcessor {
public:
    // Only a reference is kept. The loot handler holds this processor longer than the test body
    // lasts, so no loot may be processed after the body has ended.
    explicit ClaimCountingCurrency(int& granted) : _granted(granted) {}
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    void ProcessingLoot(const ILoot& loot) override { _granted += loot.Amount(); }

private:
    int& _granted;
};

TEST_F(IconSlotHandlersTest, AClaimButtonGrantsOncePerSetUpAndNothingOnceItsHandlerHasGone) {
    int granted = 0;
    // Turns the textual parameter into a loot: "5" becomes 5 Gold. A missing parameter throws from
    // at, and a text that is not a number throws from stoi.
    lootFactory.AddLootCreator(LootType::Currency, [](const LootParams& params) -> LootPtr {
        return std::make_shared<CurrencyLoot>(CurrencyType::Gold, std::stoi(params.Params.at(0)));
    });
    lootHandler.AddLootProcessor(std::make_shared<ClaimCountingCurrency>(granted));
    auto& button = Host::GameObject::CreateWithRect("Claim").AddComponent<Host::UI::Button>();
    // The token has to be kept in a variable, as it stands for the listener on the button.
    const Host::ListenerToken token =
        general->SetupButtonClaimLoot(button, LootParams(LootType::Currency, {"5"}));
    button.onClick.Invoke();
    // The first click grants 5 and the second nothing, so the total is 5 and not 10.
    button.onClick.Invoke();
    EXPECT_EQ(granted, 5);

    // Setting the button up again arms it for one more grant, so the click after the reset would
    // give 10 if the handler were still there.
    const Host::ListenerToken kept =
        general->SetupButtonClaimLoot(button, LootParams(LootType::Currency, {"5"}));
    general.reset();  // the handler goes first; its token stays with the button
    button.onClick.Invoke();
    EXPECT_EQ(granted, 5);
}

TEST_F(IconSlotHandlersTest, ACopiedSlotShowsWhatTheOriginShowsAndClicksTheSame) {
    GeneralItemIconSlot& origin = GeneralSlot();
    // Two fills on one slot: the rune leaves the amount 6 and the level IV, and the item adds its
    // cell and click on top. The copy has to carry over both layers.
    general->SetupRune(origin, 4, RuneType::Power, 6);
    general->SetupItem(origin, HelmWithBaseStat(1.f), false, false);
    GeneralItemIconSlot& copy = GeneralSlot();
    copy.CopyFrom(origin);
    EXPECT_EQ(copy.Text(), "6");
    EXPECT_EQ(copy.RuneLevel(), "IV");
    EXPECT_EQ(copy.FrameSprite(), origin.FrameSprite());
    ASSERT_NE(copy.ExistingInventorySlot(), nullptr);
    // The copy needs a cell of its own; sharing the origin's would tie the two slots together.
    EXPECT_NE(copy.ExistingInventorySlot(), origin.ExistingInventorySlot());
    EXPECT_EQ(copy.ExistingInventorySlot()->Icon(), "T/HelmIcon");
    copy.Click();
    EXPECT_NE(Newest<ItemCompareDialog>(), nullptr);
}

}  // namespace

namespace {

// The info dialogs' keys and formats: stamina with its recharge period as minutes and seconds,
// experience in the plain dialog.
TEST_F(IconSlotHandlersTest, StaminaAndExperienceInfosShowTheirAmountsKeysAndFormats) {
    texts = std::make_shared<ItemsTest::TableTexts>(std::map<std::string, std::string, std::less<>>{
        {"Stamina_Info_Desc", "Gives {0} stamina"}, {"Stamina_Full_Info_Desc", "One every {0}"}});
    // Registering again replaces the texts given in SetUp, so the dialogs opened below find the
    // two stamina formats.
    ServiceLocator::RegisterLocalizationManager(texts);
    // A copy of the services, so the recharge function set next does not reach the fixture's own
    // handlers.
    auto services = std::make_shared<IconSlotServices>(general->Services());
    // 300 seconds are 5 minutes and 0 seconds, shown as 05:00 in the recharge text.
    services->staminaRechargeSeconds = [] { return 300.f; };
    DefaultIconSlotHandler<UIIconSlot> handler(services);

    UIIconSlot& stamina = PlainSlot();
    handler.SetupIconFromLoot(stamina, StaminaLoot(5));
    stamina.Click();
    auto* info = Newest<StaminaInfoDialog>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->titleText->text(), "Currency_Stamina_Name");
    EXPECT_EQ(info->amountText->text(), "5");
    EXPECT_EQ(info->descriptionText->text(), "Gives 5 stamina");
    EXPECT_EQ(info->fullDescriptionText->text(), "One every 05:00");

    UIIconSlot& exp = PlainSlot();
    handler.SetupIconFromLoot(exp, ExpLoot(40));
    exp.Click();
    BasicInfoDialog* basic = nullptr;
    // The search can also return dialogs derived from the plain one, and the stamina dialog is
    // still open. Comparing the exact type makes sure that the experience dialog is the one
    // checked.
    for (BasicInfoDialog* open : Host::FindObjectsOfType<BasicInfoDialog>())
        if (typeid(*open) == typeid(BasicInfoDialog)) basic = open;
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->titleText->text(), "CharacterExpBonus");
    EXPECT_EQ(basic->amountText->text(), "40");
    EXPECT_EQ(basic->descriptionText->text(), "40 EXP");
}

}  // namespace
