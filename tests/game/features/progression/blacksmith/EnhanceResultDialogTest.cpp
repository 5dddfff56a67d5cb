// The enhance result dialog's two stages: the item before with taps held back, then after the
// effect delay the result, the item after, its levels and base values with their colours.

#include "game/features/progression/blacksmith/EnhanceResultDialog.h"

#include <gtest/gtest.h>

#include "framework/pooling/PoolManager.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/Affixes.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/progression/StandInItem.h"

namespace {

using namespace Framework;

// Builds one change row as a live object under the given parent and wires the three texts and two
// arrows as children of the row itself. The row belongs to its game object, so the returned
// reference holds only until the engine is reset.
AffixChangeTMP& ResultDialogChangeRow(Host::Transform& parent, const char* name) {
    Host::GameObject& go = Host::GameObject::CreateWithRect(name, &parent);
    auto& row = go.AddComponent<AffixChangeTMP>();
    auto text = [&](const char* part) { return &Host::GameObject::CreateWithRect(part, &go.transform()).AddComponent<Host::UI::RichText>(); };
    row.affixName = text("Name");
    row.oldValue = text("Old");
    row.newValue = text("New");
    row.positiveArrow = &Host::GameObject::CreateWithRect("Up", &go.transform());
    row.negativeArrow = &Host::GameObject::CreateWithRect("Down", &go.transform());
    return row;
}

class EnhanceResultDialogTest : public ::testing::Test {
protected:
    // The engine is reset before anything is built, so that objects and elapsed time from an
    // earlier test do not carry over into the delay measured here.
    void SetUp() override {
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
        ServiceLocator::RegisterLocalizationManager(texts);
        Host::GameObject& go = Host::GameObject::CreateWithRect("Dialog");
        dialog = &go.AddComponent<Progression::EnhanceResultDialog>();
        dialog->canvasGroup = &go.AddComponent<Host::UI::CanvasGroup>();
        dialog->resultText = &Host::GameObject::CreateWithRect("Result", &go.transform()).AddComponent<Host::UI::RichText>();
        dialog->enhanceLevelRow = &ResultDialogChangeRow(go.transform(), "Level");
        // The template is a complete row kept inactive beside the value root, not under it.
        // ValueRow() searches below the root, so it cannot mistake the template for a row the
        // dialog made.
        Host::GameObject& rowTemplate = ResultDialogChangeRow(go.transform(), "ValueRow").gameObject();
        rowTemplate.SetActive(false);
        dialog->valueRowTemplate = &rowTemplate;
        dialog->valueRowRoot = &Host::GameObject::CreateWithRect("Values", &go.transform()).transform();
        dialog->successObjects = &Host::GameObject::CreateWithRect("Extra", &go.transform());
        // Each item put in the slot is recorded in order, so the list tells the stages apart: one
        // entry before the reveal, the item after at the end once it has come.
        dialog->FillSlot = [this](const Items::ItemPtr& item) { slotShown.push_back(item); };
    }
    void TearDown() override { Host::Engine::Reset(); }
    // The base value is set by hand and does not follow from the level, so a test can pair equal
    // levels with different values, as the failure test does.
    Items::ItemPtr Item(int level, float value) {
        auto item = Progression::CreateStandInItem(Data::ItemType::GreatSword, Data::SlotType::Weapon, "Set1", "", Data::ItemRarity::Legendary, 1);
        item->EnhanceToLevel(level);
        item->SetBaseStat(std::make_shared<Items::StatAffix>("Base", "Base", "Damage", "Damage", Tallowpine::Stat::StatModType::Flat, value));
        return item;
    }
    AffixChangeTMP* ValueRow() const { return dialog->valueRowRoot->GetComponentInChildren<AffixChangeTMP>(); }

    // The table has no entries, which is why the tests expect the text keys themselves, such as
    // "EnhanceSuccess".
    std::shared_ptr<ItemsTest::TableTexts> texts = std::make_shared<ItemsTest::TableTexts>(std::map<std::string, std::string, std::less<>>{});
    Progression::EnhanceResultDialog* dialog = nullptr;
    std::vector<Items::ItemPtr> slotShown;
};

// Checks the dialog on both sides of the delay: first that only the item before is shown, then
// that level, value, taps and extra objects all change with the reveal.
TEST_F(EnhanceResultDialogTest, TheResultShowsAfterTheEffectDelayWithTheNewValuesColoured) {
    auto before = Item(24, 300.f);
    auto after = Item(25, 320.f);
    dialog->ShowSuccessItem(before, after);
    EXPECT_EQ(slotShown, std::vector<Items::ItemPtr>{before});
    EXPECT_EQ(dialog->resultText->text(), "");
    EXPECT_FALSE(dialog->enhanceLevelRow->gameObject().activeSelf());
    EXPECT_FALSE(dialog->canvasGroup->blocksRaycasts);
    // The two steps bracket the delay: after 1.0 nothing may be revealed, after 1.6 in all it must
    // be. Changing the delay in the dialog means adjusting both steps.
    Host::Engine::Step(1.0);
    EXPECT_FALSE(dialog->Revealed());
    Host::Engine::Step(0.6);
    ASSERT_TRUE(dialog->Revealed());
    EXPECT_EQ(dialog->resultText->text(), "EnhanceSuccess");
    EXPECT_EQ(slotShown.back(), after);
    EXPECT_EQ(dialog->enhanceLevelRow->oldValue->text(), "+24");
    EXPECT_EQ(dialog->enhanceLevelRow->newValue->text(), "+25");
    EXPECT_EQ(dialog->enhanceLevelRow->newValue->color, dialog->positiveColor);
    ASSERT_NE(ValueRow(), nullptr);
    EXPECT_EQ(ValueRow()->oldValue->text(), "300");
    EXPECT_EQ(ValueRow()->newValue->text(), "320");
    EXPECT_TRUE(dialog->canvasGroup->blocksRaycasts);
    EXPECT_TRUE(dialog->successObjects->activeSelf());
}

// Levels and values are judged separately: 20 against 20 counts as positive because it did not
// drop, while 290 against 300 is a loss and takes the negative colour and arrow.
TEST_F(EnhanceResultDialogTest, AFailureAtTwentyShowsEqualLevelsInThePositiveColourAndALoweredValueInTheNegative) {
    // The test keeps no handle of its own on the item after, so the dialog has to hold on to what
    // it needs of it until the reveal.
    dialog->ShowFailItem(Item(20, 300.f), Item(20, 290.f));
    Host::Engine::Step(1.6);
    ASSERT_TRUE(dialog->Revealed());
    EXPECT_EQ(dialog->resultText->text(), "EnhanceFail");
    EXPECT_EQ(dialog->enhanceLevelRow->newValue->color, dialog->positiveColor);
    EXPECT_TRUE(dialog->enhanceLevelRow->positiveArrow->activeSelf());
    EXPECT_EQ(ValueRow()->newValue->color, dialog->negativeColor);
    EXPECT_TRUE(ValueRow()->negativeArrow->activeSelf());
    EXPECT_FALSE(dialog->successObjects->activeSelf());
}

// Digits, brackets, percent and minus signs go and the ends are trimmed, but a plus and a dot
// stay. So "-3.5% Crit" loses "-", "3", "5" and "%" and leaves ". Crit", and a text of digits
// alone becomes empty.
TEST(EnhanceResultDialogTextTest, TheValueRowNamesTheStatWithoutItsNumbers) {
    EXPECT_EQ(Progression::EnhanceResultDialog::StripNumbers(" +120 Damage (5%) "), "+ Damage");
    EXPECT_EQ(Progression::EnhanceResultDialog::StripNumbers("-3.5% Crit"), ". Crit");
    EXPECT_EQ(Progression::EnhanceResultDialog::StripNumbers("42"), "");
}

}  // namespace
