/*
 * Drives the rewards manager through queue calls and stepped frames, then compares what the popups
 * show as plain strings. Rewards handed over in one batch are merged and, on a later frame with no
 * lock set, open as one popup whose cards Popups() reads back. The fixture wires icon slots, loot
 * handler, bags and factory together by pointers to its own members, so the order of set-up and
 * tear-down matters. A test lets time pass with Frame or Frames, and Popups() may step further
 * frames itself.
 */
#include "tests/game/features/items/ui/SlotTestSupport.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/features/items/LootCreators.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/ui/RewardDialogs.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "framework/pooling/PoolFactory.h"
#include "host/core/Objects.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Selectable.h"
#include "tests/framework/ui/DialogFixture.h"

namespace {

using Framework::BoosterLoot;
using Framework::ChestLoot;
using Framework::CurrencyLoot;
using Framework::GeneralItemIconSlot;
using Framework::GeneralLootReceiveDialog;
using Framework::LootPtr;
using Framework::MaterialLoot;
using Framework::RandomRuneLoot;
using Framework::RuneLoot;
using Framework::StaminaLoot;
using Framework::Data::CurrencyType;
using Framework::Data::MaterialType;
using Framework::Data::RuneType;

// One card as "icon amount", then the rune level when one shows.
std::string Describe(const GeneralItemIconSlot& slot) {
    // A hidden icon leaves this part empty but the space still follows, so a card of amount 1
    // without a picture reads " 1".
    std::string out = slot.IconShown() ? slot.IconSprite() : std::string();
    out += ' ';
    out += slot.Text();
    if (!slot.RuneLevel().empty()) out += " " + slot.RuneLevel();
    return out;
}
// The sprite name ends in the enumerator's number, so expectations built this way survive a
// renumbering of the enum.
std::string Mat(MaterialType type) { return "T/Mat" + std::to_string(int(type)); }
std::string Rune(RuneType type) { return "T/Rune" + std::to_string(int(type)); }

class RewardsEffectManagerTest : public DialogTesting::DialogFixture {
protected:
    void SetUp() override {
        // The base comes first because the lines below already use its manager.
        DialogFixture::SetUp();
        // Registering must precede the pool warm-up, which dereferences the template found under
        // this key.
        GeneralLootReceiveDialog::RegisterTemplate();
        // Pooled, as the game's dialogs are: a closed popup waits in the pool.
        Tallowpine::Pooling::PoolFactory::WarmPool(*Host::TemplateRegistry::Get(GeneralLootReceiveDialog::TemplateKey()), 1);
        manager->modalDialogData.push_back(Tallowpine::UI::ModalDialogData::Of<GeneralLootReceiveDialog>(
            Framework::DialogId::ReceiveLootPopup, Host::TemplateRegistry::Get(GeneralLootReceiveDialog::TemplateKey())));
        // The dialog entry has to be in the list before this call; the test without a popup clears
        // the list and initializes again for the same reason.
        manager->Initialize();
        // The materials' pictures come from the icon source, as the hub's come from its database.
        materials = Framework::Items::MaterialBag(icons, ItemsTest::MaterialRows(
            {{MaterialType::Chaos, {"Orb"}}, {MaterialType::Divine, {"Orb"}}, {MaterialType::Bone, {"Monster"}}}));
        // This is the same handler the rewards manager gets, so a test can fetch the processor
        // later and repeat a roll.
        lootHandler.AddLootProcessor(std::make_shared<Framework::MaterialLootProcessor>(materials));
        lootHandler.AddLootProcessor(std::make_shared<Framework::RandomRuneLootProcessor>());
        auto services = std::make_shared<Framework::IconSlotServices>();
        // The services keep plain addresses of fixture members, which therefore have to outlive
        // every slot that uses them.
        services->icons = &icons;
        services->materials = &materials;
        services->runes = &runeBag;
        services->boosters = &boosters;
        slots.Init(services);
        rewards = std::make_unique<Framework::RewardsEffectManager>(manager, &slots, &lootHandler, &runeBag, &boosters,
                                                                    &lootFactory);
    }
    void TearDown() override {
        // The rewards manager goes before the base fixture is torn down, while the dialog manager
        // it was given is still there.
        rewards.reset();
        DialogFixture::TearDown();
    }

    // Every popup open now, each as its cards once it has revealed all it was given (cards come
    // one every 1.67 s, so this steps long frames until no open popup has any left to make).
    static std::vector<std::vector<std::string>> Popups() {
        // A step of 2 s is longer than the 1.67 s between cards, and the guard ends the loop after
        // 20 steps if a popup never finishes. With no popup open nothing is pending and no frame
        // runs, so calling this before the first Frame() does not itself bring the popup up.
        for (int guard = 0; guard < 20 && Pending(); ++guard) Frame(2.f);
        std::vector<std::vector<std::string>> out;
        // The search without an argument finds active dialogs, so closed copies waiting in the
        // pool are not listed.
        for (auto* dialog : Host::FindObjectsOfType<GeneralLootReceiveDialog>()) {
            std::vector<std::string> cards;
            for (auto* card : dialog->Cards()) cards.push_back(Describe(*card));
            out.push_back(cards);
        }
        return out;
    }

    static bool Pending() {
        for (auto* dialog : Host::FindObjectsOfType<GeneralLootReceiveDialog>())
            if (dialog->QueuedCount() > 0) return true;
        return false;
    }

    Framework::Items::MaterialBag materials;
    // Power at levels 1 and 2 and Time at level 1 are the runes in the bag; Space is absent, which
    // the merge test uses.
    ItemsTest::TestRuneBag runes{{{RuneType::Power, 1}, {RuneType::Time, 1}, {RuneType::Power, 2}}};
    // Binds to the bag inside runes, so runes must stay declared above it.
    Framework::Items::RuneBag& runeBag = *runes.bag;
    Framework::Items::BoosterDatabase boosters;
    Framework::LootHandler lootHandler;
    Framework::LootFactory lootFactory;
    ItemsUiTest::NamedSlotIcons icons;
    Framework::IconSlotHandler slots;
    std::unique_ptr<Framework::RewardsEffectManager> rewards;
};

TEST_F(RewardsEffectManagerTest, GoldAndAGoldLootInOneFrameGiveOneCardOf150OnTheNextFrame) {
    rewards->QueueCurrency(CurrencyType::Gold, 100);
    // The direct amount and the loot name the same currency, so they fold into one entry: 100 + 50
    // = 150.
    rewards->QueueLoot(std::make_shared<CurrencyLoot>(CurrencyType::Gold, 50));
    EXPECT_TRUE(Popups().empty());
    Frame();
    EXPECT_EQ(Popups(), (std::vector<std::vector<std::string>>{{"T/Cur0 150"}}));
    // Showing the popup both ends the queueing and empties the batch, so the next reward starts
    // from nothing.
    EXPECT_FALSE(rewards->IsQueueing());
    EXPECT_TRUE(rewards->Batch().currencies.empty());
}

TEST_F(RewardsEffectManagerTest, LockedHoldsThePopupAndKeepsCollectingUntilItClears) {
    // While this is set the batch outlives the frames: 5 gems, three frames, 2 more gems and two
    // more frames still give one entry of 7.
    rewards->Locked = true;
    rewards->QueueCurrency(CurrencyType::Gem, 5);
    Frames(3);
    rewards->QueueCurrency(CurrencyType::Gem, 2);
    rewards->QueueMaterial(MaterialType::Bone, 4);
    Frames(2);
    EXPECT_TRUE(Popups().empty());
    rewards->Locked = false;
    Frame();
    // The material card comes before the currency card although the gems were queued first, so
    // cards are ordered by kind here.
    EXPECT_EQ(Popups(), (std::vector<std::vector<std::string>>{{Mat(MaterialType::Bone) + " 4", "T/Cur1 7"}}));
}

// Hands rewards over from inside the frame loop, as screens do.
struct Granter : Host::Behaviour {
    Framework::RewardsEffectManager* rewards = nullptr;
    int frame = 0;
    void Update() override {
        // Counted before the checks, so the first update is frame 1.
        ++frame;
        if (frame == 1) rewards->QueueCurrency(CurrencyType::Gold, 10);
        if (frame == 2) rewards->QueueCurrency(CurrencyType::Gem, 3);
        if (frame == 5) rewards->QueueCurrency(CurrencyType::Gold, 1);
    }
};

TEST_F(RewardsEffectManagerTest, RewardsOnConsecutiveFramesBeforeThePopupMergeAndLaterOnesStartANewBatch) {
    Host::GameObject::Create("Granter").AddComponent<Granter>().rewards = rewards.get();
    Frames(4);
    // Gold from frame 1 and gems from frame 2 share one popup, so the batch was still open one
    // frame after its first reward.
    EXPECT_EQ(Popups(), (std::vector<std::vector<std::string>>{
                            {"T/Cur0 10", "T/Cur1 3"}}));
    // Popups() may already have stepped past frame 5 while revealing cards. If not, these three
    // frames reach it and leave two more for the new batch to open.
    Frames(3);
    EXPECT_EQ(Popups().size(), 2u);  // a new batch, a new copy on top
}

TEST_F(RewardsEffectManagerTest, TheMergeFoldsLootsByKindDropsChestsAndKeepsTheRestAsCards) {
    Framework::BoosterRuntime& exp = boosters.Add("ExpBoost");
    rewards->QueueMaterial(MaterialType::Heart, 1);  // added directly: ahead of the merged keys
    // Chaos and Divine both carry the Orb tag, so the seed 7 decides which one is given. Equal
    // tags and seed give equal materials, and the two loots add up to 2 + 3 = 5.
    rewards->QueueLoot(std::make_shared<MaterialLoot>(std::vector<std::string>{"Orb"}, 2, 7));
    rewards->QueueLoot(std::make_shared<MaterialLoot>(std::vector<std::string>{"Orb"}, 3, 7));  // same seed, same material
    // Bone alone carries the Monster tag, so this roll has one possible result.
    rewards->QueueLoot(std::make_shared<MaterialLoot>(std::vector<std::string>{"Monster"}, 1, 7));
    // Level 2, amount 4: the card reads 4 and then II.
    rewards->QueueLoot(std::make_shared<RuneLoot>(RuneType::Power, 2, 4));
    rewards->QueueLoot(std::make_shared<RuneLoot>(RuneType::Space, 9, 1));  // not in the bag: still shown
    rewards->QueueLoot(std::make_shared<BoosterLoot>("ExpBoost", 2));
    // Joins the booster loot above under the same booster: 2 + 1 = 3.
    rewards->QueueBooster(exp, 1);
    rewards->QueueLoot(std::make_shared<StaminaLoot>(5));
    // Neither the chest nor the null loot below yields a card, as the expected list shows.
    rewards->QueueLoot(std::make_shared<ChestLoot>(1));
    rewards->QueueLoot(LootPtr(Framework::NullLoot::Instance()));
    const Host::RandomState before = Host::Random::state();
    Frame();
    EXPECT_TRUE(Host::Random::state() == before);  // the rolls put the generator back

    // Repeats the roll with the same tags and seed to learn which orb to expect; the amount of 1
    // differs from the queued loots, so the pick must not depend on it.
    const Framework::MaterialRuntime* orb = lootHandler.GetLootProcessor<Framework::MaterialLootProcessor>()->RollMaterial(
        MaterialLoot({"Orb"}, 1, 7));
    ASSERT_NE(orb, nullptr);
    const std::string orbCard = Mat(orb->MaterialType) + " 5";
    // Loots that could not be merged lead, followed by materials, then runes, then boosters. Among
    // the materials Bone precedes the orb although it was queued after it.
    EXPECT_EQ(Popups(), (std::vector<std::vector<std::string>>{{
                            " 1", "T/Icon_Stamina 5",  // the loots left, in hand-over order (a rune not in the bag: its amount)
                            " 1", Mat(MaterialType::Bone) + " 1", orbCard, Rune(RuneType::Power) + " 4 II",  // Heart: not in the bag
                            "T/BoostExpBoost 3"}}));
}

TEST_F(RewardsEffectManagerTest, ARandomRuneLootAddsOneToEachRolledRune) {
    std::vector<Framework::RuneRuntime*> candidates = {&runes.Get(RuneType::Power, 1), &runes.Get(RuneType::Time, 1)};
    rewards->QueueLoot(std::make_shared<RandomRuneLoot>(candidates, 3, 11));
    Frame();
    // A separate processor given the same candidates, count and seed must roll the same runes,
    // which makes the expectation independent of the actual picks.
    const auto rolled = Framework::RandomRuneLootProcessor().RollRunes(candidates, 3, 11);
    int power = 0;
    for (auto* rune : rolled) power += rune->Type() == RuneType::Power ? 1 : 0;
    std::vector<std::string> expected;
    for (auto* rune : rolled) {
        std::string card = Rune(rune->Type()) + " ";
        // With two candidates and three rolls, whatever is not Power is Time. Rolls of Power,
        // Time, Power would give a Power card of 2 and a Time card of 1, both at level I.
        card += std::to_string(rune->Type() == RuneType::Power ? power : 3 - power) + " I";
        // A rune rolled again adds no second card, so the expected order is that of first
        // appearance.
        if (std::find(expected.begin(), expected.end(), card) == expected.end()) expected.push_back(card);
    }
    EXPECT_EQ(Popups(), (std::vector<std::vector<std::string>>{expected}));
}

TEST_F(RewardsEffectManagerTest, AChestOnlyBatchOpensAnEmptyPopupThatClosesAtOnce) {
    rewards->QueueLoot(std::make_shared<ChestLoot>(1));
    Frame();
    // Closed at once: back in the pools, no longer active.
    EXPECT_EQ(Host::FindObjectOfType<GeneralLootReceiveDialog>(), nullptr);
    // The argument includes inactive objects, so the pooled copy is found here.
    auto* dialog = Host::FindObjectOfType<GeneralLootReceiveDialog>(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Cards().empty());
    EXPECT_FALSE(rewards->IsQueueing());
}

TEST_F(RewardsEffectManagerTest, WithoutAPopupTheBatchIsDroppedAndTheQueueStaysOpen) {
    // Emptying the list and initializing again leaves the manager with no entry for the loot
    // popup.
    manager->modalDialogData.clear();
    manager->Initialize();
    rewards->QueueCurrency(CurrencyType::Gold, 1);
    // The cast selects the overload that takes a pointer to a sequence.
    rewards->QueueLoot(static_cast<const std::vector<LootPtr>*>(nullptr));  // a missing sequence is ignored
    Frame();
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(rewards->IsQueueing());
    EXPECT_TRUE(rewards->Batch().currencies.empty());
    rewards->QueueCurrency(CurrencyType::Gold, 1);
    EXPECT_TRUE(rewards->IsQueueing());
}

TEST_F(RewardsEffectManagerTest, ReceiveAndShowLootMakesGrantsAndQueues) {
    int granted = 0;
    // Stands in for the real currency grant by summing the amounts it is handed into the test's
    // counter.
    struct Wallet : Framework::ILootProcessor {
        int* granted;
        explicit Wallet(int* g) : granted(g) {}
        Framework::Data::LootType LootType() const override { return Framework::Data::LootType::Currency; }
        void ProcessingLoot(const Framework::ILoot& loot) override { *granted += loot.Amount(); }
    };
    lootHandler.AddLootProcessor(std::make_shared<Wallet>(&granted));
    // The text "25" arrives as the first parameter and becomes a loot of 25 gems.
    lootFactory.AddLootCreator(Framework::Data::LootType::Currency, [](const Framework::Data::LootParams& p) {
        return std::make_shared<CurrencyLoot>(CurrencyType::Gem, std::stoi(p.Params.at(0)));
    });
    rewards->ReceiveAndShowLoot(Framework::Data::LootParams(Framework::Data::LootType::Currency, "25"));
    // The grant has happened by the time the call returns, while the card needs the next frame.
    EXPECT_EQ(granted, 25);
    Frame();
    EXPECT_EQ(Popups(), (std::vector<std::vector<std::string>>{{"T/Cur1 25"}}));
}

}  // namespace
