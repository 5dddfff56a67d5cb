// The rune panel: sale prices and the sale itself, the combine view's pair, prices and limits.

#include "game/features/items/ui/RuneStoragePresenter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/ui/StockDialogs.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/Runes.h"
#include "host/core/Objects.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/items/ui/SlotTestSupport.h"

namespace {

using namespace Framework;
using Data::CurrencyType;
using Data::RuneType;

// Receives the "combineRune" message and keeps the last rune it carried. It holds just the
// address, which tests compare with the rune the bag returns.
struct CombineEars {
    Items::RuneRuntime* heard = nullptr;
    void Heard(Items::RuneRuntime* rune) { heard = rune; }
};

using ItemsUiTest::Part;

// Called twice, for the rune being combined and for the one it turns into, so both blocks have the
// same parts.
RuneInfoView& RuneBlock(Host::Transform& parent) {
    auto& block = Part<RuneInfoView>(parent, "Block");
    block.icon = &Part<Host::UI::Image>(block.transform(), "Icon");
    block.nameText = &Part<Host::UI::Text>(block.transform(), "Name");
    block.stackText = &Part<Host::UI::Text>(block.transform(), "Stack");
    block.levelText = &Part<Host::UI::Text>(block.transform(), "Level");
    return block;
}

// Runs the presenter over a hand-built panel with a real rune bag and wallet. Saving and redrawing
// are replaced by counters, so a test can tell which actions trigger them.
class RuneStoragePresenterTest : public ItemsUiTest::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        Host::Transform& r = root->transform();
        info = &ItemsUiTest::ViewPart<RuneStorageInfoView>(r, "RunePanel");
        Host::Transform& i = info->transform();
        info->icon = &Part<Host::UI::Image>(i, "Icon");
        info->nameText = &Part<Host::UI::Text>(i, "Name");
        info->amountText = &Part<Host::UI::Text>(i, "Amount");
        info->levelText = &Part<Host::UI::Text>(i, "Level");
        info->sellSlider = &Part<Host::UI::Slider>(i, "Slider");
        info->sellButton = &Part<Host::UI::Button>(i, "Sell");
        info->combineButton = &Part<Host::UI::Button>(i, "Combine");
        info->sellPriceText = &Part<Host::UI::Text>(i, "Price");
        info->weaponAffix = &Part<RuneInfoAffixView>(i, "Weapon");
        info->weaponAffix->text = &Part<Host::UI::RichText>(info->weaponAffix->transform(), "Text");
        // The combine view is a view of its own beside the info panel, which is why the two can be
        // shown and hidden separately.
        details = &ItemsUiTest::ViewPart<RuneDetailsView>(r, "Combine");
        Host::Transform& d = details->transform();
        details->closeButton = &Part<Host::UI::Button>(d, "Close");
        details->currentRune = &RuneBlock(d);
        details->nextRune = &RuneBlock(d);
        details->maxLevelText = &Part<Host::UI::Text>(d, "Max");
        details->nextRuneCanvas = &Host::GameObject::CreateWithRect("NextCanvas", &d);
        details->combineButton = &Part<Host::UI::Button>(d, "DoCombine");
        details->combinePriceText = &Part<Host::UI::Text>(d, "CombinePrice");
        details->combineCurrencyImage = &Part<Host::UI::Image>(d, "Currency");

        // Both views are fully wired by now, before the scene starts and the presenter is built
        // over them.
        StartScene();
        presenter = std::make_shared<RuneStoragePresenter>(*scene, r, *runes.bag, *slots, *hub->currencies, *hub->DialogManager(), icons);
        presenter->SaveGame = [this] { ++saves; };
        presenter->RedrawCurrentTab = [this] { ++redraws; };
        // Answers from the real wallet but also notes which currency was short, so a test can tell
        // a refusal over money from one over the number of runes.
        presenter->HasEnough = [this](CurrencyType type, float amount) {
            if (hub->currencies->HasEnough(type, amount)) return true;
            shortOf.push_back(type);
            return false;
        };
        scene->AddViewPresenter(presenter);
        presenter->Show();
    }
    void TearDown() override {
        // Released before the base takes down the scene, slots and hub it was built on.
        presenter.reset();
        PanelTest::TearDown();
    }
    // The reference points into the current bag. Once a test replaces the bag, earlier references
    // are dead, so the tests call this again each time and don't keep one.
    Items::RuneRuntime& Rune(int level) const { return runes.Get(RuneType::Power, level); }
    // Collects the text of each notification found. A refusal shows up here, so an empty list
    // means that no toast was raised.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (auto* toast : Host::FindObjectsOfType<AutoHideNotificationDialog>()) texts.push_back(toast->_textUI->text());
        return texts;
    }
    Tallowpine::UI::YesNoDialog* Question() const { return Newest<Tallowpine::UI::YesNoDialog>(); }
    // The sale question open, the answer not given yet.
    void AskToSellAllThreeLevelTwoRunes() {
        // The amount is set before the panel is refreshed, because the slider takes its maximum
        // from it and has to be able to reach 3.
        Rune(2).SetAmount(3);
        presenter->UpdateInfoView(Rune(2));
        info->sellSlider->SetValue(3.f);
        presenter->OnClickSell();
    }

    // Levels 5, 6 and 7 form two pairs to combine, 5 into 6 and 6 into 7, and 7 has nothing above
    // it. Level 2 is used for the sales.
    ItemsTest::TestRuneBag runes{{{RuneType::Power, 2}, {RuneType::Power, 5}, {RuneType::Power, 6}, {RuneType::Power, 7}}, true};
    RuneStorageInfoView* info = nullptr;
    RuneDetailsView* details = nullptr;
    std::shared_ptr<RuneStoragePresenter> presenter;
    int saves = 0, redraws = 0;
    std::vector<CurrencyType> shortOf;
    CombineEars ears;
};

TEST_F(RuneStoragePresenterTest, SellingThreeLevelTwoRunesAsksFor363GoldAndSavesAtOnce) {
    Rune(2).SetAmount(5);
    presenter->UpdateInfoView(Rune(2));
    EXPECT_EQ(info->amountText->text(), "5");
    EXPECT_EQ(info->levelText->text(), "II");
    EXPECT_EQ(info->icon->sprite, "T/Rune" + std::to_string(int(RuneType::Power)));
    EXPECT_EQ(info->sellSlider->maxValue(), 5.f);
    EXPECT_EQ(info->weaponAffix->text->text(), Rune(2).Effect()->WeaponAffix()->AffixDescription());
    // The slider starts at 0, and a sale of nothing costs nothing and can't be clicked.
    EXPECT_EQ(info->sellPriceText->text(), "0");
    EXPECT_FALSE(info->sellButton->interactable());

    info->sellSlider->SetValue(3.f);
    EXPECT_EQ(info->sellPriceText->text(), "363");
    EXPECT_TRUE(info->sellButton->interactable());
    const float gold = Wallet(CurrencyType::Gold);
    // Opens the question and leaves wallet and runes alone until Yes, which is why the gold is
    // read just before.
    presenter->OnClickSell();
    ASSERT_NE(Question(), nullptr);
    EXPECT_EQ(Question()->_contentText->text(), "Sell <color=yellow>3</color> Power2 for 363<sprite=0>");
    Question()->OnClickYes();
    EXPECT_EQ(Wallet(CurrencyType::Gold), gold + 363.f);
    EXPECT_EQ(Rune(2).Amount(), 2);
    EXPECT_EQ(info->amountText->text(), "2");
    // The sale puts the slider back to 0, which also disables the button, so a second click can't
    // sell another 3 by accident.
    EXPECT_EQ(info->sellSlider->value(), 0.f);
    EXPECT_FALSE(info->sellButton->interactable());
    EXPECT_EQ(saves, 1);
    // Besides saving, the sale asks for the list to be redrawn once.
    EXPECT_EQ(redraws, 1);
    // 2 runes are left, so the panel stays up. It hides once those are sold too.
    EXPECT_TRUE(info->IsShowing());

    info->sellSlider->SetValue(2.f);
    presenter->OnClickSell();
    Question()->OnClickYes();
    EXPECT_EQ(Rune(2).Amount(), 0);
    EXPECT_FALSE(info->IsShowing());  // the whole stack went
}

TEST_F(RuneStoragePresenterTest, ASaleConfirmedAfterTheStackShrankChangesNothing) {
    AskToSellAllThreeLevelTwoRunes();
    // Leaves 2 of the 3 asked about. The count is checked again at Yes, and the whole sale is
    // refused instead of being cut down to 2.
    Rune(2).Use(1);
    const float gold = Wallet(CurrencyType::Gold);
    Question()->OnClickYes();
    EXPECT_EQ(Wallet(CurrencyType::Gold), gold);
    EXPECT_EQ(Rune(2).Amount(), 2);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Noti_NotEnough"});
    EXPECT_EQ(saves, 0);
}

// The question was opened on a rune that no longer exists when Yes comes. The rune must be looked
// up afresh, and the new bag's level 2 holds 0, so the 3 asked for can't be sold.
TEST_F(RuneStoragePresenterTest, ASaleConfirmedAfterTheBagWasRefilledSellsNothingTheNewStackLacks) {
    AskToSellAllThreeLevelTwoRunes();
    *runes.bag = Items::RuneBag(*runes.database, *runes.factory);  // the asked-about rune is freed
    const float gold = Wallet(CurrencyType::Gold);
    Question()->OnClickYes();
    EXPECT_EQ(Wallet(CurrencyType::Gold), gold);
    EXPECT_EQ(Rune(2).Amount(), 0);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Noti_NotEnough"});
    EXPECT_EQ(saves, 0);
}

TEST_F(RuneStoragePresenterTest, TheCombineViewShowsThePairAndThePriceOfTheRunesLevel) {
    struct Case {
        int level;
        CurrencyType currency;
        const char* price;
    };
    // The level decides the currency as well as the price: combining level 5 costs 16000 gold,
    // level 6 costs 100 gems.
    for (const Case& c : {Case{5, CurrencyType::Gold, "16000"}, Case{6, CurrencyType::Gem, "100"}}) {
        Rune(c.level).SetAmount(4);
        presenter->UpdateInfoView(Rune(c.level));
        presenter->OnClickOpenCombine();
        EXPECT_TRUE(details->IsShowing());
        EXPECT_EQ(details->combinePriceText->text(), c.price) << c.level;
        EXPECT_EQ(details->combineCurrencyImage->sprite, "T/Cur" + std::to_string(int(c.currency)));
        EXPECT_EQ(details->currentRune->nameText->text(), "Power" + std::to_string(c.level) + " " + std::to_string(c.level));
        // Compares addresses: the next rune is the bag's own object one level up, not a copy of
        // it.
        EXPECT_EQ(presenter->NextRune(), &Rune(c.level + 1));
        EXPECT_TRUE(Shown(details->nextRuneCanvas));
        EXPECT_FALSE(Shown(details->maxLevelText));
        EXPECT_TRUE(Shown(details->combineButton));
    }
    // No level 8 was put in the bag, so the view shows the maximum-level text and takes away both
    // the next rune and the combine button.
    presenter->UpdateInfoView(Rune(7));
    presenter->OnClickOpenCombine();
    EXPECT_EQ(presenter->NextRune(), nullptr);  // the highest level the bag has
    EXPECT_FALSE(Shown(details->nextRuneCanvas));
    EXPECT_TRUE(Shown(details->maxLevelText));
    EXPECT_FALSE(Shown(details->combineButton));
}

TEST_F(RuneStoragePresenterTest, CombiningFourKeepsTheRuneShownAndCombiningThreeMovesToTheNextLevel) {
    // Enough for three combines at 16000, which come to 48000. The third one below is therefore
    // refused for lack of runes and not of gold.
    hub->currencies->SetAmount(CurrencyType::Gold, 50000.f);
    Tallowpine::EventSystem::Messenger::AddListener(
        "combineRune", Tallowpine::EventSystem::Callback<Items::RuneRuntime*>::Bind<&CombineEars::Heard>(ears));
    Rune(5).SetAmount(4);
    presenter->UpdateInfoView(Rune(5));
    presenter->OnClickOpenCombine();
    presenter->OnClickCombine();
    // A combine uses 3 runes and makes 1: 4 - 3 = 1 at level 5, 0 + 1 = 1 at level 6, and 50000 -
    // 16000 = 34000 gold.
    EXPECT_EQ(Rune(5).Amount(), 1);
    EXPECT_EQ(Rune(6).Amount(), 1);
    EXPECT_EQ(Wallet(CurrencyType::Gold), 34000.f);
    EXPECT_EQ(presenter->LastSelectedRune(), &Rune(5));
    EXPECT_EQ(details->currentRune->stackText->text(), "1");
    EXPECT_EQ(details->nextRune->stackText->text(), "1");
    // The message carries the rune that was made, not the one that was used up.
    EXPECT_EQ(ears.heard, &Rune(6));
    EXPECT_EQ(saves, 0);  // the screen saves when it closes

    // Exactly 3, so this combine empties level 5 and the selection has to move on to level 6.
    Rune(5).SetAmount(3);
    presenter->OnClickCombine();
    EXPECT_EQ(presenter->LastSelectedRune(), &Rune(6));
    EXPECT_EQ(info->nameText->text(), "Power6");
    EXPECT_EQ(Rune(6).Amount(), 2);
    presenter->OnClickCombine();  // still on the emptied level-5 runes
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Noti_CombineRuneError"});
    EXPECT_EQ(Rune(6).Amount(), 2);
    // 34000 - 16000 = 18000, so the refused third click took no gold.
    EXPECT_EQ(Wallet(CurrencyType::Gold), 18000.f);
}

// A load into a running game replaces the bag's runes under the open panel: the shown and the
// combined runes are found again in the new bag, never read where the old ones were.
TEST_F(RuneStoragePresenterTest, ABagReplacedUnderTheOpenCombineViewIsTheOneCombined) {
    // Plenty for one combine, so money plays no part in what follows.
    hub->currencies->SetAmount(CurrencyType::Gold, 50000.f);
    Tallowpine::EventSystem::Messenger::AddListener(
        "combineRune",
        Tallowpine::EventSystem::Callback<Items::RuneRuntime*>::Bind<&CombineEars::Heard>(ears));
    Rune(5).SetAmount(4);
    presenter->UpdateInfoView(Rune(5));
    presenter->OnClickOpenCombine();
    *runes.bag = Items::RuneBag(*runes.database, *runes.factory);  // the shown runes are freed
    // Fetched from the new bag, and set to 3 where the old one had 4. Combining the new rune
    // leaves 0, whereas working from the old count would have left 1.
    Rune(5).SetAmount(3);

    info->sellSlider->SetValue(2.f);
    // The expected price is worked out from the new bag's rune and rounded up, as the panel does
    // it.
    EXPECT_EQ(info->sellPriceText->text(),
              std::to_string(static_cast<int>(std::ceil(Rune(5).SellPrice() * 2.f))));
    presenter->OnClickCombine();
    EXPECT_EQ(Rune(5).Amount(), 0);
    EXPECT_EQ(Rune(6).Amount(), 1);
    EXPECT_EQ(presenter->LastSelectedRune(), &Rune(6));
    EXPECT_EQ(info->nameText->text(), "Power6");
    EXPECT_EQ(details->currentRune->stackText->text(), "0");
    EXPECT_EQ(details->nextRune->stackText->text(), "1");
    // The listener, too, must be given the rune in the new bag.
    EXPECT_EQ(ears.heard, &Rune(6));
}

TEST_F(RuneStoragePresenterTest, TheCurrencyIsCheckedBeforeTheRuneCount) {
    // 50 gems against a price of 100, with the 3 runes needed in place, so money is all that is
    // missing.
    hub->currencies->SetAmount(CurrencyType::Gem, 50.f);
    Rune(6).SetAmount(3);
    presenter->UpdateInfoView(Rune(6));
    presenter->OnClickOpenCombine();
    presenter->OnClickCombine();
    // The refusal goes through `HasEnough` alone: the currency is noted, no toast appears and the
    // runes are untouched.
    EXPECT_EQ(shortOf, std::vector<CurrencyType>{CurrencyType::Gem});
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(Rune(6).Amount(), 3);

    hub->currencies->SetAmount(CurrencyType::Gem, 500.f);
    // Now the other way round: the gems are enough, but 2 runes are one too few. The toast appears
    // and no gems are taken, so payment must wait until both checks have passed.
    Rune(6).SetAmount(2);
    presenter->OnClickCombine();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Noti_CombineRuneError"});
    EXPECT_EQ(Wallet(CurrencyType::Gem), 500.f);
}

TEST_F(RuneStoragePresenterTest, ClosingTheCombineViewHidesItAndRedrawsTheList) {
    Rune(5).SetAmount(4);
    presenter->UpdateInfoView(Rune(5));
    // Without an amount chosen the sell button would be off anyway, and the check below would
    // prove nothing about opening the combine view.
    info->sellSlider->SetValue(1.f);
    presenter->OnClickOpenCombine();
    EXPECT_FALSE(info->sellButton->interactable());
    // Goes through the button's own event, so the test also covers the presenter having attached
    // itself to it.
    details->closeButton->onClick.Invoke();
    EXPECT_FALSE(details->IsShowing());
    // The slider still stands at 1, so selling is possible again as soon as the view closes.
    EXPECT_TRUE(info->sellButton->interactable());
    EXPECT_EQ(redraws, 1);
}

}  // namespace
