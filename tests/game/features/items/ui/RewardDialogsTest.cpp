/*
 * Plays the reward popups frame by frame against the unscaled clock and checks when cards appear,
 * when closing starts to work, and what a popup still holds on its next use. The fixture warms a
 * pool with one of each dialog, and a test takes a dialog unshown, attaches its listeners and then
 * shows it. Loot is queued before the popup is shown, whereas a chest result is shown first and
 * given its cards afterwards. The reuse tests hide a dialog, take another and first assert that it
 * is the same object, since their later checks mean nothing otherwise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/TransitionMap.h"
#include "game/features/items/ui/RewardDialogs.h"
#include "host/core/Objects.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "tests/framework/ui/DialogFixture.h"

namespace {

using Framework::GeneralItemIconSlot;
using Framework::GeneralLootReceiveDialog;
using Framework::LootReceiveCard;
using Framework::MultipleEquipmentReceiveDialog;

class RewardDialogsTest : public DialogTesting::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        for (auto& row : Framework::RewardDialogsData()) {
            // Pooled, as the game's dialogs are: a hidden one is handed out again.
            Tallowpine::Pooling::PoolFactory::WarmPool(*row.Template(), 1);
            // The row is moved from here, so its template has to be read for the pool before this
            // line.
            manager->modalDialogData.push_back(std::move(row));
        }
        // All rows are in the manager's list by the time it initialises.
        manager->Initialize();
    }

    // Hands out a dialog without showing it, which leaves time to add listeners and loot. The id
    // is the same for all the dialogs here; the type `D` picks which one comes. The `EXPECT`
    // doesn't stop the test, so callers must still assert that the result isn't null.
    template <class D>
    D* Take() {
        D* dialog = nullptr;
        EXPECT_TRUE(manager->TryShowModalDialogDelayShow<D>(Framework::DialogId::ReceiveLootPopup, dialog));
        return dialog;
    }

    // A card set-up that names the slot after the reward.
    static std::function<void(GeneralItemIconSlot&)> Named(std::string name) {
        // The name is captured by value because the set-up may run many frames later, when the
        // card is made and the caller's string is long gone.
        return [name](GeneralItemIconSlot& slot) { slot.SetText(name); };
    }

    // Steps 10 ms frames until `done` or `seconds` have passed.
    template <class F>
    static void RunFor(double seconds, F done) {
        // `done` is tested before each frame, so a condition that already holds, or a negative
        // time, runs no frame. The last step may pass the end by up to one frame.
        const double end = Host::Time::unscaledTime() + seconds;
        while (Host::Time::unscaledTime() < end && !done()) Frame(0.01f);
    }
};

TEST_F(RewardDialogsTest,
       ThreeRewardsComeAbout1_67sApartAndTheCloseButtonWorksOnlyAfterThePauseBehindTheLast) {
    auto* dialog = Take<GeneralLootReceiveDialog>();
    ASSERT_NE(dialog, nullptr);
    std::vector<double> spawned;
    dialog->OnSpawnCard.push_back([&](LootReceiveCard&) { spawned.push_back(Host::Time::unscaledTime()); });
    int hidden = 0;
    dialog->OnHide.Add([&] { ++hidden; });
    for (const char* name : {"Gold", "Gem", "Rune"}) dialog->QueueLoot(Named(name));
    const double shownAt = Host::Time::unscaledTime();
    dialog->Show();

    // The third card is due at 3.418 s, so the 5 s limit is reached only if a card fails to come.
    RunFor(5.0, [&] { return spawned.size() == 3; });
    ASSERT_EQ(spawned.size(), 3u);
    // The first card comes after 0.078 s and the others follow 1.67 s apart: 0.078 + 1.67 = 1.748,
    // and 1.748 + 1.67 = 3.418. The tolerance leaves room for the 10 ms frames.
    const double expected[] = {0.078, 1.748, 3.418};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(spawned[i] - shownAt, expected[i], 0.015) << i;
    std::vector<std::string> kinds;
    for (auto* slot : dialog->Cards()) kinds.push_back(slot->Text());
    EXPECT_EQ(kinds, (std::vector<std::string>{"Gold", "Gem", "Rune"}));

    // Still locked until 5.088 s: a close does nothing.
    RunFor(5.06 - (Host::Time::unscaledTime() - shownAt), [] { return false; });
    EXPECT_TRUE(dialog->locked.get());
    // The press itself succeeds even while the dialog is locked; what the lock stops is the
    // hiding, so the count stays at 0.
    EXPECT_TRUE(Press(*dialog, "CloseButton"));
    EXPECT_EQ(hidden, 0);
    RunFor(0.1, [&] { return !dialog->locked.get(); });
    // The pause behind the last card is as long as the gap between cards: 3.418 + 1.67 = 5.088.
    EXPECT_NEAR(Host::Time::unscaledTime() - shownAt, 5.088, 0.015);
    EXPECT_TRUE(Press(*dialog, "CloseButton"));
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST_F(RewardDialogsTest, AnEmptyPopupHidesAtOnceAndAReusedOneStartsWithoutTheOldCards) {
    auto* dialog = Take<GeneralLootReceiveDialog>();
    ASSERT_NE(dialog, nullptr);
    int hidden = 0;
    dialog->OnHide.Add([&] { ++hidden; });
    dialog->Show();
    // With nothing queued, `Show` hides the popup before it returns; no frame has run yet.
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(dialog->gameObject().activeSelf());

    // A used popup back in the pool: its next use shows only its own cards.
    auto* first = Take<GeneralLootReceiveDialog>();
    ASSERT_NE(first, nullptr);
    int firstHidden = 0;
    first->OnHide.Add([&] { ++firstHidden; });
    first->QueueLoot(Named("Old"));
    first->Show();
    // Waits for the lock to open by itself, so that the `Hide` below really closes the popup and
    // sends it back to the pool.
    RunFor(6.0, [&] { return !first->locked.get(); });
    first->Hide();
    auto* second = Take<GeneralLootReceiveDialog>();
    ASSERT_EQ(second, first);
    second->QueueLoot(Named("New"));
    second->Show();
    RunFor(1.0, [&] { return !second->Cards().empty(); });
    ASSERT_EQ(second->Cards().size(), 1u);
    EXPECT_EQ(second->Cards()[0]->Text(), "New");
    // Counts the children in the scene as well as the dialog's own list, since an old card could
    // have left the list and still hang under the root.
    EXPECT_EQ(second->rootContent->childCount(), 1);
    // Opens the lock by hand to save waiting out the pause, as the timing isn't the point here.
    second->locked = false;
    second->Hide();
    // The count is still the 1 from the first `Hide`. A listener left over from the earlier use
    // would have made it 2.
    EXPECT_EQ(firstHidden, 1);  // the earlier use's listener went with it
}

TEST_F(RewardDialogsTest, ACardShowsItsIconFromTheSkeletonsEventAndDropsTheSkeletonOnceItHasPlayed) {
    auto* dialog = Take<GeneralLootReceiveDialog>();
    ASSERT_NE(dialog, nullptr);
    LootReceiveCard* card = nullptr;
    double madeAt = 0.0;
    dialog->OnSpawnCard.push_back([&](LootReceiveCard& c) {
        // Keeps the card's address for use after the callback, which holds because the dialog
        // stays open for the whole test.
        card = &c;
        madeAt = Host::Time::unscaledTime();
    });
    dialog->QueueLoot(Named("Gold"));
    dialog->Show();
    RunFor(1.0, [&] { return card != nullptr; });
    ASSERT_NE(card, nullptr);
    Frame(0.01f);
    ASSERT_NE(card->showIconEvent.get(), nullptr) << "the card skeleton names its event";
    Host::UI::CanvasGroup& icon = *card->iconCanvasGroup;
    // The event is half-way through "start" (0.5 s); the fade then takes 0.3 s.
    RunFor(0.45 - (Host::Time::unscaledTime() - madeAt), [] { return false; });
    // Times count from the card's making: 0.45 s is just before the event at 0.5 s, so the icon is
    // still clear.
    EXPECT_FLOAT_EQ(icon.alpha, 0.f);
    RunFor(0.15, [] { return false; });
    // At about 0.6 s the fade is 0.1 s into its 0.3 s, so the alpha lies strictly between the
    // ends.
    EXPECT_GT(icon.alpha, 0.f);
    EXPECT_LT(icon.alpha, 1.f);
    RunFor(0.3, [] { return false; });
    // At about 0.9 s the fade, due to end at 0.8 s, is complete while the skeleton is still drawn.
    // It must be off by about 1.2 s.
    EXPECT_FLOAT_EQ(icon.alpha, 1.f);
    EXPECT_TRUE(card->cardGraphic->enabled());
    RunFor(0.3, [] { return false; });
    EXPECT_FALSE(card->cardGraphic->enabled());
}

struct ChestCase {
    int cards;
    // Holds one entry fewer than `cards`, because the last card has no angle.
    std::vector<float> degrees;  // of the cards on the circle, then the centre
};
// GoogleTest finds this by its name and the argument's type, and prints the card count in failure
// messages in place of raw bytes.
void PrintTo(const ChestCase& c, std::ostream* os) {
    *os << c.cards << " cards";
}

class ChestResultTest : public RewardDialogsTest, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(ChestResultTest, CardsButTheLastGoRoundTheCircleAndTheLastStaysInTheCentre) {
    auto* dialog = Take<MultipleEquipmentReceiveDialog>();
    ASSERT_NE(dialog, nullptr);
    int ended = 0;
    dialog->OnEndAnimation.Add([&] { ++ended; });
    dialog->Show();
    // Showing the result switches the transition map off, and hiding it must switch it on again,
    // as checked further down.
    EXPECT_FALSE(Tallowpine::UI::TransitionMap::IsEnable());
    std::vector<Framework::CardSetup> data;
    for (int i = 0; i < GetParam().cards; ++i) data.push_back(Named("Card" + std::to_string(i)));
    dialog->AddSlots(data);
    const Host::Vector3 center = dialog->_root->position();
    // The circle isn't a fixed size: its radius is the distance from the root to the starting
    // position in the dialog's layout.
    const float radius = (dialog->_startingPosition->position() - center).magnitude();

    RunFor(10.0, [&] { return ended == 1; });
    ASSERT_EQ(ended, 1);
    // A copy of the handles, since the dialog's own list is emptied by `Hide` and these are needed
    // afterwards to see that the cards have gone.
    const std::vector<Host::LifeHandle<Framework::ItemCardView>> cards = dialog->_cardViews.value();
    ASSERT_EQ(cards.size(), static_cast<std::size_t>(GetParam().cards));
    for (std::size_t k = 0; k < cards.size(); ++k) {
        Framework::ItemCardView* card = cards[k].get();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->itemIconSlot->Text(), "Card" + std::to_string(k));
        Host::Vector3 want = center;
        // The last card keeps the centre as its target. With a single card that is card 0, so the
        // empty angle list is never read.
        if (k + 1 < cards.size()) {
            // Five cards put four on the circle, 360 / 4 = 90 degrees apart. Card 1 at 90 degrees
            // has cosine 0 and sine 1, so it belongs one radius above the centre.
            const float a = GetParam().degrees[k] * 3.14159265f / 180.f;
            want = {center.x + radius * std::cos(a), center.y + radius * std::sin(a), center.z};
        }
        const Host::Vector3 at = card->transform().position();
        EXPECT_NEAR(at.x, want.x, 0.01f) << k;
        EXPECT_NEAR(at.y, want.y, 0.01f) << k;
    }
    EXPECT_FALSE(dialog->LockInput);

    // Hidden, the cards go back to the pools; the next chest result starts with none.
    dialog->Hide();
    EXPECT_TRUE(Tallowpine::UI::TransitionMap::IsEnable());
    for (const auto& card : cards) EXPECT_EQ(card.get(), nullptr);
    auto* again = Take<MultipleEquipmentReceiveDialog>();
    ASSERT_EQ(again, dialog);
    EXPECT_TRUE(again->_cardViews.empty());
    Frame();  // the given-back cards leave the root by the frame's end
    EXPECT_EQ(again->_root->childCount(), 0);
}

// Covers a full circle, a single card on it, and none at all. The card count names each case, so
// two cases with the same count would clash.
INSTANTIATE_TEST_SUITE_P(Cards, ChestResultTest,
                         ::testing::Values(ChestCase{5, {0.f, 90.f, 180.f, 270.f}}, ChestCase{2, {0.f}},
                                           ChestCase{1, {}}),
                         [](const auto& info) { return std::to_string(info.param.cards) + "Cards"; });

TEST_F(RewardDialogsTest, AChestResultKeepsItsHideButtonLockedUntilASecondAfterTheLastCard) {
    auto* dialog = Take<MultipleEquipmentReceiveDialog>();
    ASSERT_NE(dialog, nullptr);
    int hidden = 0;
    dialog->OnHide.Add([&] { ++hidden; });
    // Set before the dialog is shown and filled. Three cards have two gaps between them, 2 x 0.3 =
    // 0.6 s.
    dialog->_delay = 0.3f;
    dialog->Show();
    dialog->AddSlots({Named("A"), Named("B"), Named("C")});
    // The last card comes at 0.6 s; the button answers from 1.6 s.
    RunFor(1.55, [] { return false; });
    EXPECT_TRUE(Press(*dialog, "HideButton"));
    EXPECT_EQ(hidden, 0);
    // 1.55 + 0.1 = 1.65 s, just past the moment the button unlocks.
    RunFor(0.1, [] { return false; });
    EXPECT_TRUE(Press(*dialog, "HideButton"));
    EXPECT_EQ(hidden, 1);
}

TEST_F(RewardDialogsTest, AHiddenPreviewDropsItsSlotsSoItsNextUseShowsOnlyItsOwn) {
    auto* preview = Take<Framework::GeneralLootPreviewDialog>();
    ASSERT_NE(preview, nullptr);
    // The slots are put straight under the root without telling the dialog, so hiding has to clear
    // what is actually there.
    for (int i = 0; i < 2; ++i)
        Host::Instantiate(*preview->iconSlotTemplate, *preview->rootContent).SetActive(true);
    preview->Show();
    ASSERT_TRUE(Press(*preview, "CloseButton"));
    RunFor(0.5, [] { return false; });  // the hide animation, then back to the pool
    auto* again = Take<Framework::GeneralLootPreviewDialog>();
    ASSERT_EQ(again, preview);
    // Children given up during the frame may still be attached, so a frame runs before they are
    // counted.
    Frame();
    EXPECT_EQ(again->rootContent->childCount(), 0);
}

}  // namespace
