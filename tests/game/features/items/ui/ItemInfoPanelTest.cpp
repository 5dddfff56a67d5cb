// The item info panel and its popups: the fill, the pooled lines, the masks of rewards not rolled
// yet, the placement beside a tapped cell, the comparison with the worn item and the small views.

#include "game/features/items/ui/ItemInfoPanel.h"

#include <gtest/gtest.h>

#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/stats/StatGroup.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/ItemRows.h"
#include "game/features/items/AffixRoller.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/SetBonusManager.h"
#include "game/features/items/ui/ItemInfoViews.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Object.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"
#include "host/ui/Screen.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;
using Framework::Items::EquipableItem;
using Framework::Items::ItemPtr;

// Texts read as their keys, but for the two affix descriptions.
class KeyTexts : public ItemsTest::TableTexts {
public:
    // The {0} is where a value or range goes, so the hidden base line can read "Armor" followed by
    // its coloured range. A key not listed here comes back as itself, which is why the tests can
    // expect "IR_Rare" or "EmptySocket".
    KeyTexts() : TableTexts({{"Desc_Armor", "Armor {0}"}, {"Desc_Hp", "Hp {0}"}}) {}
};

// An affix whose text is fixed at construction, so a test can tell lines apart by what they read.
// The empty OnLocalizing keeps a language pass from replacing that text.
class TextAffix : public Items::BaseAffix {
public:
    TextAffix(std::string id, std::string text, std::string descKey = "Desc_Armor") : BaseAffix(std::move(id), "G", std::move(descKey)) {
        _description = std::move(text);
    }
    std::vector<std::string> SerializedValues() const override { return {}; }
    Items::AffixPtr Clone() const override { return std::make_shared<TextAffix>(*this); }
    void OnLocalizing(Tallowpine::Localization::SystemLanguage) override {}
};

// A socketable with fixed answers. A filled socket line takes its text from GetAffix and its
// picture from Icon, so both can be read back from the view.
class RuneLike : public Items::ISocketable {
public:
    std::string SocketType() const override { return "RuneEffect"; }
    std::vector<std::string> SerializedData() const override { return {}; }
    std::string Icon() const override { return "T/Rune"; }
    Items::AffixPtr GetAffix(const EquipableItem&) const override { return std::make_shared<TextAffix>("rune", "+5 Power"); }
};

// Builds a rare item of level 10 that requires level 5, with one base affix and the given number
// of primaries. The slot argument changes the slot alone: an item made for the Ring slot still has
// the type Helm, and the comparison test relies on that.
ItemPtr PanelItem(Data::SlotType slot = Data::SlotType::Helm, int primaries = 1, int enhance = 0) {
    auto item = EquipableItem::Create(Data::ItemType::Helm, slot, "HelmIcon", "helm", nullptr, "", "Helm", 10, 1, 5,
                                      Data::ItemRarity::Rare, {"All"}, 120.7f, 10.f, 10, Data::CharacterType::All);
    item->AddBaseAffix(std::make_shared<TextAffix>("B_1", "Base one"));
    for (int i = 0; i < primaries; ++i) item->AddPrimaryAffix(std::make_shared<TextAffix>("P_" + std::to_string(i), "Primary"));
    // Runs for the default 0 as well, which leaves the item unenhanced and its "+n" text empty.
    item->EnhanceToLevel(enhance);
    return item;
}

// Reads the lines in list order. A line whose handle is empty is skipped, so comparing the result
// with an expected list checks the number of live lines and their order as well as the words.
std::vector<std::string> Texts(const ItemInfoPanel::Lines& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines)
        if (auto* view = line.get()) out.push_back(view->_affixText->text());
    return out;
}

class IconsByKey : public Items::ISlotIconSource {
public:
    Host::SpritePtr GetItemIcon(const EquipableItem& item) override { return Sprite(item.IconId()); }
    Host::SpritePtr GetItemSlotFrame(Data::ItemRarity) override { return Sprite("Frame"); }
    Host::SpritePtr GetCostumeSlotFrame(Data::ItemRarity) override { return Sprite("CostumeFrame"); }
    Host::SpritePtr GetRuneIcon(Data::RuneType) override { return nullptr; }
    Host::SpritePtr GetRuneFrameIcon(Data::RuneType) override { return nullptr; }
    Host::SpritePtr GetMaterialIcon(Data::MaterialType) override { return nullptr; }
    Host::SpritePtr GetCurrencyIcon(Data::CurrencyType) override { return nullptr; }
    Host::SpritePtr GetBoosterIconByBoosterId(const std::string&) override { return nullptr; }
    // The second argument ends up in front of the name: an item with the icon id "HelmIcon" is
    // read back from the panel as "T/HelmIcon".
    static Host::SpritePtr Sprite(const std::string& name) { return std::make_shared<Host::Sprite>(name, "T", "", Host::SpriteRect{}); }
};

// Names the same handler as wearer of whatever item is asked about. Whether something is worn in
// the matching slot is therefore settled by what the test equips on that handler.
class WornHelm : public IItemWearers {
public:
    const Items::EquipmentHandler* WearerOf(const EquipableItem&) const override { return &handler; }
    const std::vector<Items::SetBonus>& SetBonusesOf(const std::string&) const override { return none; }
    Items::ISlotIconSource& Icons() const override { return icons; }
    Items::EquipmentHandler handler;
    // SetBonusesOf returns a reference, so the empty list has to live as long as this object and
    // cannot be a temporary.
    std::vector<Items::SetBonus> none;
    // Icons() is const but hands out a non-const reference, hence mutable.
    mutable IconsByKey icons;
};

class ItemInfoPanelTest : public ::testing::Test {
protected:
    // The order matters. The reset clears what an earlier test left, so the pools and services are
    // created after it, and the templates must be registered before Spawn looks one up by key.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
        ServiceLocator::RegisterLocalizationManager(texts);
        Items::ItemSlotTemplates::Register();
        ItemInfoTemplates::Register();
        dialog = Spawn<ItemCompareDialog>(ItemInfoTemplates::CompareDialogPath);
        // The panel under test is the one inside the dialog, not a second copy. Both pointers are
        // plain ones into host objects and are good until TearDown resets the engine.
        panel = dialog->itemInfoPanel.get();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // The template is dereferenced without a check, so the key must already be registered. The
    // copy is switched on here, whatever state the template itself is kept in.
    template <class T> T* Spawn(const char* key) {
        Host::GameObject& copy = Host::Instantiate(*Host::TemplateRegistry::Get(key).get());
        copy.SetActive(true);
        return copy.GetComponent<T>();
    }

    std::shared_ptr<KeyTexts> texts = std::make_shared<KeyTexts>();
    ItemCompareDialog* dialog = nullptr;
    PopupItemInfoPanel* panel = nullptr;
};

// Both cases fill the same panel, so the second also shows that a refill overwrites the texts, the
// colour and the affix lists of the first.
TEST_F(ItemInfoPanelTest, TheFullFillShowsLevelsRequirementPriceAndEachAffixSection) {
    struct Case {
        int enhance;
        bool canEquip;
        std::string enhanceText;
        Host::Color requirement;
    };
    // Enhancement 0 gives an empty text and 7 gives "+7". The requirement is "5" in both cases and
    // its colour alone tells whether the item can be equipped: white if so, red if not.
    for (const Case& c : {Case{0, true, "", Host::Color::white()}, Case{7, false, "+7", Host::Color{1.f, 0.f, 0.f, 1.f}}}) {
        auto item = PanelItem(Data::SlotType::Helm, 2, c.enhance);
        // The qualified name calls the base class fill directly, without virtual dispatch, so a
        // version in PopupItemInfoPanel would be bypassed. The other tests go through the popup's
        // own SetInfo.
        panel->ItemInfoPanel::SetInfo(item, "T/Icon", "T/Frame", nullptr, 0, c.canEquip);
        EXPECT_EQ(panel->enhanceLvText->text(), c.enhanceText);
        EXPECT_EQ(panel->levelRequirementText->text(), "5");
        EXPECT_EQ(panel->levelRequirementText->color, c.requirement);
        EXPECT_EQ(panel->itemLvText->text(), "10");
        EXPECT_EQ(panel->nameText->color, item->ItemColor());
        EXPECT_EQ(panel->rarityText->text(), "IR_Rare");
        EXPECT_EQ(panel->Icon(), "T/Icon");
        // One entry on the second pass too: lines of the first fill must not pile up.
        EXPECT_EQ(Texts(panel->BaseAffixViews), (std::vector<std::string>{"Base one"}));
        EXPECT_EQ(Texts(panel->PrimaryAffixViews), (std::vector<std::string>{"Primary", "Primary"}));
        // The item is made for all characters, so there is no restriction to show.
        EXPECT_FALSE(panel->equipCharacterText->gameObject().activeSelf());
    }
    // The level text is filled with "10" above, yet its group stays switched off after this fill.
    EXPECT_FALSE(panel->itemLvGroup->activeSelf());
}

// Sockets give one line each in the order they were added, empty ones included, so index 0 is the
// rune and index 1 the open socket.
TEST_F(ItemInfoPanelTest, ASocketedRuneShowsItsAffixAndIconAndAnEmptySocketReadsEmptySocket) {
    auto item = PanelItem();
    item->AddSocket(std::make_shared<RuneLike>());
    item->AddSocket();
    panel->SetInfo(item, "", "", nullptr, 0, true);
    ASSERT_EQ(panel->SocketAffixViews.size(), 2u);
    // The list holds its lines as a more general view type. The cast reaches the socket icon, and
    // it gives null if the wrong kind of line was made, which the assertion below catches before
    // any use.
    auto* rune = dynamic_cast<SocketAffixView*>(panel->SocketAffixViews[0].get());
    auto* empty = dynamic_cast<SocketAffixView*>(panel->SocketAffixViews[1].get());
    ASSERT_TRUE(rune && empty);
    EXPECT_EQ(rune->_affixText->text(), "+5 Power");
    EXPECT_EQ(rune->_socketableIcon->sprite, "T/Rune");
    EXPECT_EQ(rune->_socketableIcon->alpha(), 1.f);
    EXPECT_EQ(empty->_affixText->text(), "EmptySocket");
    // The icon of an empty socket is hidden by its alpha and not by switching its object off, so
    // alpha is what has to be checked.
    EXPECT_EQ(empty->_socketableIcon->alpha(), 0.f);
    EXPECT_TRUE(panel->socketCanvas->activeSelf());
}

// A line is lit by whether its bonus is switched on, not by the pieces worn: a one-piece row and
// the second row of a piece number never are, whatever the count.
TEST_F(ItemInfoPanelTest, SetPiecesReadOfFourAndOnlyAnAppliedBonusIsLitTheRestFadedWithTheCross) {
    // Makes one bonus row of set "S". The last two parameters are the bounds of the roll, and as
    // both are "1" the bonus has a fixed size.
    const auto row = [](const std::string& id, int pieces) {
        auto bonus = std::make_shared<SetBonusData>();
        bonus->Id = id;
        bonus->Spawnable = true;
        bonus->SetId = "S";
        bonus->PieceNumber = pieces;
        bonus->Params = {"Stat", "Hp", "Flat", "1", "1"};
        return bonus;
    };
    const auto affixes = ItemsTest::MakeAffixFactory();
    Items::SetBonusManager manager({row("s1", 1), row("s2", 2), row("s2b", 2), row("s4", 4)}, *affixes);
    Attributes::StatGroup stats;
    // The rows above name Hp, so the group is given that stat before a piece is put on.
    stats.AddStat("Hp", 100, 0, 100000);
    // The wearer gets the addresses of the manager and the stats. It is declared after both and so
    // is destroyed before them.
    Items::EquipmentHandler wearer{Data::CharacterType::Warrior, &manager, &stats};
    auto set = std::make_shared<EquipmentSetData>();
    set->Id = "S";
    set->SuffixName = "Dragon";
    ItemPtr item;
    // Three different slots, so no piece displaces another and the count reaches 3: past the rows
    // for one and two pieces but short of the row for four. The last piece made stays in item and
    // is the one shown.
    for (auto [type, slot] : {std::pair{Data::ItemType::Helm, Data::SlotType::Helm},
                              std::pair{Data::ItemType::Chest, Data::SlotType::Chest},
                              std::pair{Data::ItemType::Boots, Data::SlotType::Boots}}) {
        item = EquipableItem::Create(type, slot, "", "piece", set, "", "Helm", 10, 1, 5,
                                     Data::ItemRarity::Rare, {"All"}, 1.f, 1.f, 10, Data::CharacterType::All);
        wearer.Equip(item);
    }
    panel->SetInfo(item, "", "", &manager.GetSetBonuses("S"), wearer.GetSetPieceNumber("S"), true);
    EXPECT_EQ(panel->setNameText->text(), "Dragon (3/4)");
    ASSERT_EQ(panel->SetAffixViews.size(), 4u);
    std::vector<bool> lit;
    for (const auto& line : panel->SetAffixViews) {
        auto* view = dynamic_cast<SetAffixView*>(line.get());
        ASSERT_NE(view, nullptr);
        // Full alpha is taken as lit. The checks below then tie the other signs to it: the tick
        // goes with a lit line, the cross and an alpha of 0.75 with the rest.
        const bool on = view->_canvasGroup->alpha == 1.f;
        EXPECT_EQ(view->_statusImage->sprite, on ? view->_tickSprite : view->_crossSprite);
        if (!on) {
            EXPECT_EQ(view->_canvasGroup->alpha, 0.75f);
        }
        lit.push_back(on);
    }
    // With three pieces on, s1 stays dark although 3 is more than 1, s2 is lit, s2b is dark as the
    // second row for two pieces, and s4 still needs a fourth.
    EXPECT_EQ(lit, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(dynamic_cast<SetAffixView*>(panel->SetAffixViews[1].get())->_pieceNumberText->text(),
              "2SetPieces");
    // Taken off, the bonus is off for the panel too.
    wearer.UnequipAll();
    // The same item and rows are shown with a count of 0, and the line that was lit must fade on
    // this refill.
    panel->SetInfo(item, "", "", &manager.GetSetBonuses("S"), 0, true);
    EXPECT_EQ(dynamic_cast<SetAffixView*>(panel->SetAffixViews[1].get())->_canvasGroup->alpha, 0.75f);
}

TEST_F(ItemInfoPanelTest, ARefillLeavesOnlyTheNewItemsLinesAndTheLinesAreReused) {
    panel->SetInfo(PanelItem(Data::SlotType::Helm, 3), "", "", nullptr, 0, true);
    // The handle follows the object without keeping it alive and turns false once the object is
    // destroyed, which makes the last check of this test possible.
    const Host::Handle<Host::GameObject> firstLine(panel->PrimaryAffixViews[0]->gameObject());
    panel->SetInfo(PanelItem(Data::SlotType::Helm, 1), "", "", nullptr, 0, true);
    EXPECT_EQ(panel->PrimaryAffixViews.size(), 1u);
    EXPECT_EQ(panel->BaseAffixViews.size(), 1u);
    int shownPrimaries = 0;
    // Counts the active children instead of all of them, since a line given back may still hang
    // under the root while switched off.
    for (int i = 0; i < panel->primaryAffixRoot->childCount(); ++i) shownPrimaries += panel->primaryAffixRoot->GetChild(i).gameObject().activeSelf();
    EXPECT_EQ(shownPrimaries, 1);
    EXPECT_TRUE(firstLine);  // back in its pool, never destroyed
}

TEST_F(ItemInfoPanelTest, MasksShowRandomizeCountsFromTheRarityRowAndSocketRanges) {
    panel->SetInfo(PanelItem(Data::SlotType::Helm, 1), "", "", nullptr, 0, true);
    RarityData rarity;
    // The mask shows the upper end of the range: {1, 3} gives three lines, although the item shown
    // has one primary, and {0, 0} gives none. The masks replace the real lines and are not added
    // to them.
    rarity.PrimaryAffixNumber = {1, 3};
    rarity.SecondaryAffixNumber = {0, 0};
    panel->HideAndShowFullRandomAffixes(rarity);
    EXPECT_EQ(Texts(panel->PrimaryAffixViews), (std::vector<std::string>(3, "Randomize")));
    EXPECT_EQ(Texts(panel->BaseAffixViews), (std::vector<std::string>{"Randomize"}));
    EXPECT_TRUE(panel->SecondaryAffixViews.empty());
    // A maximum of 0 still gives one line, but without a range. A maximum of 3 adds "0~3", again
    // in a single line that replaces the one before.
    panel->ShowRandomSocket(0);
    EXPECT_EQ(Texts(panel->SocketAffixViews), (std::vector<std::string>{"Randomize"}));
    panel->ShowRandomSocket(3);
    EXPECT_EQ(Texts(panel->SocketAffixViews), (std::vector<std::string>{"Randomize<color=#1CEB3A> 0~3</color>"}));
}

TEST_F(ItemInfoPanelTest, AHiddenBaseAffixShowsTheRangeOfTheRowsItCouldRoll) {
    // One affix row: the item level it starts at, the item tag it fits, and the bounds lo and hi
    // of its roll.
    auto row = [](std::string id, int start, std::string tag, std::string lo, std::string hi) {
        auto r = std::make_shared<AffixData>();
        r->Id = std::move(id);
        r->StartItemLvl = start;
        r->ItemTags = {std::move(tag)};
        r->Params = {"Stat", "Armor", "Flat", std::move(lo), std::move(hi)};
        r->Spawnable = false;  // kept out of the draw pools; the mask reads every row
        return r;
    };
    auto affixes = ItemsTest::MakeAffixFactory();
    // For the level 10 helm, a and b qualify. Row c starts at level 50 and d is for rings, so both
    // are left out. The lowest bound is 0.05 from b against 0.1 from a, the highest 0.3 against
    // 0.2, which reads as 5.00 % to 30.00 %.
    Items::AffixRoller roller(100, {row("a", 1, "Helm", "0.1", "0.2"), row("b", 5, "Helm", "0.05", "0.3"),
                                    row("c", 50, "Helm", "0.01", "0.9"), row("d", 1, "Ring", "0", "1")},
                              *affixes);
    // The fill has to come first: the mask call is given just the roller, so the item it works for
    // is the one already shown.
    panel->SetInfo(PanelItem(), "", "", nullptr, 0, true);
    panel->ShowHiddenBaseAffix(roller);
    EXPECT_EQ(Texts(panel->BaseAffixViews), (std::vector<std::string>{"Armor <color=#1CEB3A>(5.00 %~30.00 %)</color>"}));
}

TEST_F(ItemInfoPanelTest, ThePopupSitsOnTheFarSideOfTheTargetFromTheScreensEdge) {
    // A fixed width puts the middle at 960, with one target on each side of it.
    Host::Screen::SetSize(1920, 1080);
    Host::GameObject& target = Host::GameObject::CreateWithRect("Target");
    target.rectTransform()->SetSizeDelta({100.f, 100.f});
    struct Case {
        float x, pivot, placed;
    };
    // The target is 100 wide, so its edge lies 50 from its centre, and the popup keeps a gap of
    // 20. At 1500 the popup's right edge sits at 1430 and it opens to the left; at 400 its left
    // edge sits at 470 and it opens to the right.
    for (const Case& c : {Case{1500.f, 1.f, 1500.f - 50.f - 20.f}, Case{400.f, 0.f, 400.f + 50.f + 20.f}}) {
        target.transform().SetPosition({c.x, 300.f, 0.f});
        // The target stands at a height of 300, but the placement moves the popup sideways alone,
        // so the height from before the call must still hold.
        const float y = panel->transform().position().y;
        panel->SetPositionNextTo(target.transform());
        EXPECT_EQ(panel->gameObject().rectTransform()->pivot().x, c.pivot) << c.x;
        EXPECT_FLOAT_EQ(panel->transform().position().x, c.placed) << c.x;
        EXPECT_EQ(panel->transform().position().y, y);
    }
}

TEST_F(ItemInfoPanelTest, TheCompareDialogShowsTheWornItemOfTheSameSlotOnly) {
    WornHelm wearers;
    auto worn = PanelItem(Data::SlotType::Helm, 2);
    wearers.handler.Equip(worn);
    // Must be set before SetItem, since the dialog finds the worn item, and the icon for it,
    // through this object.
    dialog->gameSceneManager = &wearers;
    dialog->SetItem(PanelItem(Data::SlotType::Helm, 1), "T/New", "T/Frame", true);
    PopupItemInfoPanel* second = dialog->origItemCompare.get();
    EXPECT_TRUE(second->gameObject().activeSelf());
    // Compares the pointers: the second panel shows the very item that is worn and not a copy of
    // it.
    EXPECT_EQ(second->Item, worn);
    // The worn item's icon is looked up by its icon id, while the new item keeps the icon path
    // passed to SetItem.
    EXPECT_EQ(second->Icon(), "T/HelmIcon");
    EXPECT_EQ(panel->Icon(), "T/New");
    // This item has the type Helm but the slot Ring. Nothing is worn in that slot, so the second
    // panel must close again, which shows that the slot decides and not the type.
    dialog->SetItem(PanelItem(Data::SlotType::Ring, 1), "T/Ring", "T/Frame", true);
    EXPECT_FALSE(second->gameObject().activeSelf());
}

TEST_F(ItemInfoPanelTest, TheAnimatedNumberCountsUpInSixTenthsAndColoursAgainstTheOldValue) {
    Host::GameObject& go = Host::GameObject::CreateWithRect("Tween");
    auto& view = go.AddComponent<CompareAffixTextMeshTween>();
    view.oriNumber = &go.AddComponent<Host::UI::RichText>();
    view.newNumber = &Host::GameObject::CreateWithRect("New", &go.transform()).AddComponent<Host::UI::RichText>();
    view.SetFormatValue(10.f, 15.f, "{0}");
    EXPECT_EQ(view.oriNumber->text(), "10");
    // Before any time has passed the new number has not left the old value, so it is still
    // neutral.
    EXPECT_EQ(view.newNumber->color, view.neutralNumberColor);
    // Half of the 0.6 seconds. The value is just checked to have left 10, so the shape of the
    // easing is left open.
    Host::Engine::Step(0.3f);
    EXPECT_GT(view.cacheNewValue.get(), 10.f);
    EXPECT_EQ(view.newNumber->color, view.positiveNumberColor);
    // The two steps add up to 0.65 seconds, past the end, so the text must be exactly the target.
    // The count back down below gets 0.7 seconds in one step for the same reason.
    Host::Engine::Step(0.35f);
    EXPECT_EQ(view.newNumber->text(), "15");
    view.SetFormatValue(15.f, 10.f, "{0}");
    Host::Engine::Step(0.7f);
    EXPECT_EQ(view.newNumber->text(), "10");
    EXPECT_EQ(view.newNumber->color, view.negativeNumberColor);
}

TEST_F(ItemInfoPanelTest, SocketMarksAreMadeOnDemandAndNeverHiddenByASmallerCount) {
    Host::GameObject& go = Host::GameObject::CreateWithRect("Marks");
    auto& marks = go.AddComponent<SocketSlots>();
    marks._socketRoot = &go.transform();
    // The template comes from the registry, which SetUp has filled by registering the item slot
    // templates.
    marks._socketTemplate = Host::TemplateRegistry::Get(Items::ItemSlotTemplates::SocketIconPath);
    marks.ShowSockets(4);
    // Asking for 2 after 4 leaves all four shown. It takes a Reset to hide them, after which 2 are
    // shown again while all 4 marks still exist for reuse.
    marks.ShowSockets(2);
    EXPECT_EQ(marks.ShownCount(), 4);
    marks.Reset();
    marks.ShowSockets(2);
    EXPECT_EQ(marks.ShownCount(), 2);
    EXPECT_EQ(marks.MarkCount(), 4);
}

}  // namespace

namespace {

TEST_F(ItemInfoPanelTest, RefillsOnceThePoolsAreWarmMakeNoNewObjects) {
    auto many = PanelItem(Data::SlotType::Helm, 3);
    many->AddSocket(std::make_shared<RuneLike>());
    many->AddSocket();
    auto few = PanelItem(Data::SlotType::Helm, 1);
    // Warms the pools with the largest item and with the change in both directions, so they hold
    // enough lines before the objects are counted.
    for (const auto& item : {many, few, many}) panel->SetInfo(item, "", "", nullptr, 0, true);
    const std::size_t objects = Host::detail::LiveObjectCount();
    // Ten more refills. Making even one extra line per refill without reusing it would raise the
    // count.
    for (int i = 0; i < 5; ++i)
        for (const auto& item : {few, many}) panel->SetInfo(item, "", "", nullptr, 0, true);
    EXPECT_EQ(Host::detail::LiveObjectCount(), objects);
    // The last fill was the item with one rune and one empty socket, so two lines remain.
    EXPECT_EQ(panel->SocketAffixViews.size(), 2u);
}

}  // namespace
