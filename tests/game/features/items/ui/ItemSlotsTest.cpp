// The item cells and their factory: sockets, hero markers, comparison, taps, stack cells and the
// one load and warm-up of each template.

#include "game/features/items/ui/ItemSlots.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/pooling/PoolManager.h"
#include "game/core/AssetCache.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/items/ui/SlotTestSupport.h"

namespace {

using namespace Framework;
using Framework::Items::EquipableItem;
using Framework::Items::ItemPtr;

using ItemsUiTest::NamedSlotIcons;

// A socketable with a picture but no affix: GetAffix gives null, so a cell that shows it has to
// manage with the icon alone.
class RuneIconSocketable : public Items::ISocketable {
public:
    std::string SocketType() const override { return "RuneEffect"; }
    std::vector<std::string> SerializedData() const override { return {}; }
    std::string Icon() const override { return "T/RuneIcon"; }
    Items::AffixPtr GetAffix(const EquipableItem&) const override { return nullptr; }
};

// Builds a rare helm that requires level 5, with the given number of empty sockets. The tier is
// not among the arguments of Create and is set afterwards, before a cell reads the item.
ItemPtr SlotItem(int sockets, Data::CharacterType heroes = Data::CharacterType::All, int tier = 0) {
    auto item = EquipableItem::Create(Data::ItemType::Helm, Data::SlotType::Helm, "HelmIcon", "helm", nullptr, "", "Helm", 10, 1, 5,
                                      Data::ItemRarity::Rare, {"All"}, 10.f, 10.f, 10, heroes);
    for (int i = 0; i < sockets; ++i) item->AddSocket();
    item->ItemTier = tier;
    return item;
}

class ItemSlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        // Built after the reset and after the pool manager exists, because the cells it makes come
        // from the pools.
        factory = std::make_unique<Items::ItemSlotFactory>(cache, icons, iconSlots);
    }
    void TearDown() override {
        // The factory goes first, while the host objects it worked with are still there, and the
        // engine reset then takes the cells and pools.
        factory.reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // An empty handle counts as not shown. For a live object its own switch is read, so a cell
    // that is hidden as a whole does not change the answer for its marks.
    static bool Shown(const Host::Handle<Host::GameObject>& go) { return go && go->activeSelf(); }
    template <class W> static bool Shown(const Host::Handle<W>& w) { return w && w->gameObject().activeSelf(); }

    ResourceAssetCache cache;
    NamedSlotIcons icons;
    IconSlotHandler iconSlots;
    // Declared last, so the cache, the icons and the slot handler passed to its constructor
    // outlive it.
    std::unique_ptr<Items::ItemSlotFactory> factory;
};

TEST_F(ItemSlotsTest, ACellShowsOneSocketIconPerSocketInOrderAndARefillKeepsOnlyTheNewItemsSockets) {
    auto three = SlotItem(3);
    // The middle socket is the one filled, so an icon drawn for the wrong index would show in the
    // checks below.
    three->Sockets()[1]->SetSocketable(std::make_shared<RuneIconSocketable>());
    InventorySlot* slot = factory->CreateItemSlot(three).get();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Item, three);
    EXPECT_EQ(slot->Icon(), "T/HelmIcon");
    EXPECT_EQ(slot->_frameImage->sprite, "T/Frame2");
    auto sockets = slot->SocketIcons();
    ASSERT_EQ(sockets.size(), 3u);
    EXPECT_EQ(sockets[0]->_socketableIcon->sprite, "");
    EXPECT_EQ(sockets[1]->_socketableIcon->sprite, "T/RuneIcon");
    EXPECT_EQ(sockets[1]->_socketableIcon->alpha(), 1.f);
    for (auto* s : sockets) EXPECT_EQ(&s->transform().parent()->gameObject(), &slot->_socketRoot->gameObject());

    slot->SetItem(SlotItem(1));
    EXPECT_EQ(slot->SocketIcons().size(), 1u);
    // The surplus icons have to leave the root and not merely be switched off, so going from three
    // sockets to one must leave a single child.
    EXPECT_EQ(slot->_socketRoot->childCount(), 1);
}

// Passing false as the second argument of SetItem does more than leave out the sockets: the tier
// and hero marks are not refreshed either and keep what the previous item set.
TEST_F(ItemSlotsTest, WithoutSocketsTheCellKeepsItsTierMarkersAndCostumeMark) {
    InventorySlot* slot = factory->CreateItemSlot(SlotItem(2, Data::CharacterType::Witch, 3)).get();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->_tierText->text(), "III");
    EXPECT_TRUE(Shown(slot->witchOnly));
    // The new item has tier 0 and suits all heroes, yet the cell still reads "III" and still shows
    // the witch mark from the first fill. Its two sockets are not drawn, and the old socket icons
    // are gone.
    slot->SetItem(SlotItem(2, Data::CharacterType::All, 0), false);
    EXPECT_TRUE(slot->SocketIcons().empty());
    EXPECT_EQ(slot->_tierText->text(), "III");
    EXPECT_TRUE(Shown(slot->_tierText));
    EXPECT_TRUE(Shown(slot->witchOnly));
}

TEST_F(ItemSlotsTest, OnlyTheFirstMatchingHeroMarkerShowsAndAllThreeShowNone) {
    using C = Data::CharacterType;
    // Hero types are bit flags, and this joins several into one value, as an item for two heroes
    // carries them.
    auto bits = [](std::initializer_list<C> cs) {
        int b = 0;
        for (C c : cs) b |= int(c);
        return C(b);
    };
    struct Case {
        C heroes;
        bool warrior, witch, fighter;
    };
    InventorySlot* slot = factory->CreateItemSlot(SlotItem(0)).get();
    // Warrior is tried first, then witch, then fighter, and the first match wins. All three flags
    // together need no marker. C::All is a value of its own here and not the same as the three
    // flags joined, since it shows the warrior marker.
    for (const Case& c : {Case{bits({C::Warrior, C::Witch, C::Fighter}), false, false, false},
                          Case{bits({C::Warrior, C::Witch}), true, false, false}, Case{bits({C::Witch, C::Fighter}), false, true, false},
                          Case{C::Fighter, false, false, true}, Case{C::All, true, false, false}}) {
        // One cell runs through the cases in turn, so each call must also switch off the marker of
        // the case before: the warrior mark has to go when witch and fighter follow.
        slot->SetCharacterWeapon(c.heroes);
        EXPECT_EQ(Shown(slot->warriorOnly), c.warrior) << int(c.heroes);
        EXPECT_EQ(Shown(slot->witchOnly), c.witch) << int(c.heroes);
        EXPECT_EQ(Shown(slot->fighterOnly), c.fighter) << int(c.heroes);
    }
}

TEST_F(ItemSlotsTest, AComparisonShowsTheRoundedUpSizeInTheColourOfItsSign) {
    InventorySlot* slot = factory->CreateItemSlot(SlotItem(0)).get();
    EXPECT_FALSE(Shown(slot->_compareText));  // hidden when the cell is made
    // The size is taken without its sign and rounded up: 2.3 becomes "3", and the colour and the
    // arrow alone say that it is a loss.
    slot->SetComparisionText(-2.3f);
    EXPECT_EQ(slot->_compareText->text(), "3");
    EXPECT_EQ(slot->_compareText->color, slot->_downColor);
    EXPECT_EQ(slot->_compareArrowImage->sprite, slot->_redArrowSprite);
    // Zero counts as no loss, so it gets the colour and arrow of a gain.
    slot->SetComparisionText(0.f);
    EXPECT_EQ(slot->_compareText->text(), "0");
    EXPECT_EQ(slot->_compareText->color, slot->_upColor);
    EXPECT_EQ(slot->_compareArrowImage->sprite, slot->_greenArrowSprite);
}

TEST_F(ItemSlotsTest, MarksFollowLevelLockAndNewAndResetHidesTheItem) {
    InventorySlot* slot = factory->CreateItemSlot(SlotItem(2)).get();
    // The item requires level 5: a hero of level 4 fails, and level 5 exactly is enough.
    slot->ValidateLevelRequirement(4);
    EXPECT_FALSE(slot->CanEquip);
    EXPECT_TRUE(Shown(slot->_notEnoughLevelImage));
    slot->ValidateLevelRequirement(5);
    EXPECT_TRUE(slot->CanEquip);
    EXPECT_FALSE(Shown(slot->_notEnoughLevelImage));
    slot->LockItem(true);
    EXPECT_TRUE(slot->IsLocked);
    EXPECT_TRUE(Shown(slot->_lockImage));
    slot->SetActiveNewIcon(true);
    EXPECT_TRUE(slot->IsNewItem());
    // Switched on just before the reset, so that the check below finds a mark that really had to
    // be cleared.
    slot->ShowCannotUseItem();
    slot->Reset();
    EXPECT_TRUE(slot->SocketIcons().empty());
    EXPECT_FALSE(Shown(slot->_icon));
    EXPECT_FALSE(Shown(slot->cannotUseImage));
    EXPECT_FALSE(Shown(slot->_tierText));
}

struct TapCounter {
    int taps = 0;
    void OnTap(InventorySlot&) { ++taps; }
};

TEST_F(ItemSlotsTest, ATapCallsEachListenerOnceInOrderAdded) {
    InventorySlot* slot = factory->CreateItemSlot(SlotItem(0)).get();
    TapCounter counter;
    // Bound to an object and a method, which lets two listeners be compared. Adding it twice
    // therefore leaves one entry, and the same value is enough to remove it later.
    const InventorySlot::Listener listener(counter, &TapCounter::OnTap);
    std::vector<int> order;
    slot->AddOnClickListener([&](InventorySlot&) { order.push_back(1); });
    slot->AddOnClickListener(listener);
    slot->AddOnClickListener(listener);
    slot->AddOnClickListener([&](InventorySlot&) { order.push_back(2); });
    // The first tap comes in as a pointer event, the second through Click. Both must reach the
    // listeners, or the unchanged count after the removal would prove nothing.
    slot->OnPointerClick({});
    EXPECT_EQ(counter.taps, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    slot->RemoveOnClickListener(listener);
    slot->Click();
    EXPECT_EQ(counter.taps, 1);
}

TEST_F(ItemSlotsTest, TwoCellsLoadTheTemplateOnceAndWarmItsPoolOnce) {
    int warmed = 0;
    // Counts just the copies that carry an InventorySlot, because the pools of other templates,
    // such as the socket icons, may be warmed in the same call.
    const auto onWarm = [&](Host::GameObject& copy) { warmed += copy.GetComponent<InventorySlot>() ? 1 : 0; };
    // Subscribed before the first cell is made, since the warm-up comes with it and a later
    // listener would miss those copies.
    auto token = Tallowpine::Pooling::PoolManager::OnWarmingEvent.Subscribe(onWarm);
    auto first = factory->CreateItemSlot(SlotItem(1));
    auto second = factory->CreateItemSlot(SlotItem(1));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(cache.HasCache("inventorySlot"));
    EXPECT_EQ(cache.temporaryCount(), 1);
    // Exactly one round of warm-up. If the second cell warmed the pool again, the sum would be
    // twice this number.
    EXPECT_EQ(warmed, Items::ItemSlotFactory::InventorySlotWarmCount);
    // The cell is on loan from the pool, so it can be given back there when it is no longer
    // needed.
    EXPECT_TRUE(Tallowpine::Pooling::PoolManager::Instance()->IsLentOut(*first.get()->gameObject().handle().get()));
}

TEST_F(ItemSlotsTest, StackAndLootCellsShowTheirIconsAndAmounts) {
    // The level is written in Roman numerals, so 4 reads "IV", while the amount 7 stays a plain
    // number.
    RuneInventorySlot* rune = factory->CreateRuneSlot(Data::RuneType::Space, 4, 7).get();
    ASSERT_NE(rune, nullptr);
    EXPECT_EQ(rune->_icon->sprite, "T/Rune2");
    EXPECT_EQ(rune->_background->sprite, "T/RuneFrame2");
    EXPECT_EQ(rune->_levelText->text(), "IV");
    EXPECT_EQ(rune->_stackNumberText->text(), "7");
    RuneInventorySlot* tapped = nullptr;
    rune->OnClick = [&](RuneInventorySlot& slot) { tapped = &slot; };
    rune->OnPointerClick({});
    EXPECT_EQ(tapped, rune);
    MaterialSlot* mat = factory->CreateMaterialSlot(Data::MaterialType::Alteration, 12).get();
    EXPECT_EQ(mat->_stackNumberText->text(), "12");
    // Large amounts are written out in full, without separators or a shortened form.
    UILootInfo* gold = factory->CreateCurrencySlot(Data::CurrencyType::Gold, 1'250'000).get();
    EXPECT_EQ(gold->icon->sprite, "T/Cur0");
    EXPECT_EQ(gold->description->text(), "1250000");
    UILootInfo* booster = factory->CreateBoosterSlot("Exp", 3).get();
    EXPECT_EQ(booster->icon->sprite, "T/BoostExp");
    EXPECT_EQ(booster->description->text(), "3");
    auto pet = SlotItem(0);
    // The pet cell keeps the item it was made for, the same object and not a copy.
    EXPECT_EQ(factory->CreateItemPetSlot(pet)->Item, pet);
}

TEST_F(ItemSlotsTest, ARuneCellFollowsTheAmountOfItsCurrentRuneOnly) {
    ItemsTest::TestRuneBag runes({{Data::RuneType::Power, 1}, {Data::RuneType::Time, 1}});
    // The bag starts this test with 2 Power and 5 Time. The pointers fetched below belong to the
    // bag, and the cell just listens to them.
    runes.bag->AddRune(Data::RuneType::Power, 1, 2);
    runes.bag->AddRune(Data::RuneType::Time, 1, 5);
    RuneRuntime* power = nullptr;
    RuneRuntime* time = nullptr;
    ASSERT_TRUE(runes.bag->TryGetRuneItem(Data::RuneType::Power, 1, power));
    ASSERT_TRUE(runes.bag->TryGetRuneItem(Data::RuneType::Time, 1, time));
    RuneInventorySlot* slot = factory->CreateRuneSlot(Data::RuneType::Power, 1, 2).get();
    slot->SetRune(power);
    // 2 plus 4 makes 6, and the cell learns of it through its listener, with no further call on
    // the slot.
    power->AddAmount(4, true);
    EXPECT_EQ(slot->_stackNumberText->text(), "6");
    slot->SetRune(time);
    // Power now stands at 7, but the cell has moved on to Time and must not follow. The text still
    // reads "6" from before, which also shows that SetRune by itself does not write the amount.
    power->AddAmount(1, true);
    EXPECT_EQ(slot->_stackNumberText->text(), "6");
    // Time goes from 5 to 6, so this "6" is the amount of the current rune.
    time->AddAmount(1, true);
    EXPECT_EQ(slot->_stackNumberText->text(), "6");
    // Destroyed at once and not at the end of the frame, so the cell is already dead when the next
    // change is announced.
    Host::DestroyImmediate(slot->gameObject());
    time->AddAmount(1, true);  // no listener left behind on a dead cell
    Host::Engine::Reset();     // every cell goes before the bag whose runes it listens to
}

TEST_F(ItemSlotsTest, ARuneCellThatOutlivesItsBagLetsTheRuneGoUntouched) {
    // Held by a pointer so that the test can end the bag while the cell is still alive, the
    // reverse of the usual order.
    auto runes = std::make_unique<ItemsTest::TestRuneBag>(std::vector<std::pair<Data::RuneType, int>>{{Data::RuneType::Power, 1}});
    RuneInventorySlot* slot = factory->CreateRuneSlot(Data::RuneType::Power, 1, 2).get();
    slot->SetRune(&runes->Get(Data::RuneType::Power, 1));
    EXPECT_EQ(slot->Rune(), &runes->Get(Data::RuneType::Power, 1));
    runes.reset();
    // The cell has to let go of its rune when the bag goes, as the pointer would otherwise lead to
    // freed memory.
    EXPECT_EQ(slot->Rune(), nullptr);
    Host::DestroyImmediate(slot->gameObject());  // leaves nothing to reach into (the sanitizer run checks)
}

}  // namespace

namespace {

// A VIP rank reward: claimed shows both overlays and no shine; opened again it is clean with the
// shine playing from its start.
TEST(SelectableIconSlotTest, ClaimedThenEnabledShowsTheSlotCleanWithItsShinePlayingAgain) {
    // These tests have no fixture, so they reset the engine themselves at both ends.
    Host::Engine::Reset();
    auto& object = Host::GameObject::CreateWithRect("Reward");
    auto& slot = object.AddComponent<Framework::SelectableIconSlot>();
    slot.shinyEffect = &Host::GameObject::Create("Shine");
    slot.disableOverlay = &Host::GameObject::Create("Disabled");
    slot.claimedOverlay = &Host::GameObject::Create("Claimed");
    // Claimed switches both overlays on, disabled just the first, and enabled neither. The shine
    // plays in the enabled state alone, so the test walks from claimed to enabled to disabled to
    // cover each change.
    slot.ClaimObject();
    EXPECT_TRUE(slot.disableOverlay->activeSelf() && slot.claimedOverlay->activeSelf());
    EXPECT_FALSE(slot.ShinePlaying());
    slot.EnableObject();
    EXPECT_FALSE(slot.disableOverlay->activeSelf() || slot.claimedOverlay->activeSelf());
    EXPECT_TRUE(slot.ShinePlaying());
    slot.DisableObject();
    EXPECT_TRUE(slot.disableOverlay->activeSelf());
    EXPECT_FALSE(slot.claimedOverlay->activeSelf() || slot.ShinePlaying());
    Host::Engine::Reset();
}

// Achievement cells are pooled: a loot that shrank the icon (a VIP point) leaves the next one at
// its full size, where a plain general slot keeps the scale it was given.
TEST(AchievementIconSlotTest, AResetGivesTheIconItsFullSizeBack) {
    Host::Engine::Reset();
    auto& achievement =
        Host::GameObject::CreateWithRect("Reward").AddComponent<Framework::AchievementIconSlot>();
    auto& general = Host::GameObject::CreateWithRect("Plain").AddComponent<Framework::GeneralItemIconSlot>();
    // Both slots are driven through the base type, so the call to Reset picks the version of the
    // real class. The same steps then end at 1 for the achievement cell and at 0.8 for the general
    // one.
    for (Framework::GeneralItemIconSlot* slot :
         {static_cast<Framework::GeneralItemIconSlot*>(&achievement), &general}) {
        slot->SetIconScale(0.8f);
        slot->Reset();
    }
    EXPECT_FLOAT_EQ(achievement.IconScale(), 1.f);
    EXPECT_FLOAT_EQ(general.IconScale(), 0.8f);
    Host::Engine::Reset();
}

}  // namespace
