// The skill-swap panel's moves between the three slots and the offered skills, its confirm and
// cancel, and the hierarchical skill tree's unlock rules.

#include "game/features/progression/SwapSkillPresenter.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/features/progression/HierachicalSkillTree.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace {

using namespace Framework;
using Data::SkillSlotType;
using Progression::SwapSkillButton;
using Progression::WeaponSkillPtr;

// Empty controller and scene types, present only because the presenter under test needs a scene to
// belong to.
class SwapController : public Host::Behaviour {};
class SwapScene : public Tallowpine::UI::BaseScenePresenterOf<SwapController> {
protected:
    void Initialize(SwapController&) override {}
};

class SwapSkillTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // Skills 0 (A), 1 (B), 2 (C), 3 (D, learnt but not equipable), 4 (E, not learnt).
        for (int id = 0; id < 5; ++id) {
            auto skill = std::make_shared<Progression::WeaponSkillRuntime>();
            skill->Id = id;
            skill->Equipable = id != 3;
            if (id != 4) skill->Learn();
            mastery.AddSkill(skill);
        }
        mastery.MasteryType = Data::ItemType::Bow;
        // Slots 1 and 3 are filled and slot 2 is left empty, so the tests start from {0, -1, 1}
        // and can try both swaps and moves.
        mastery.EquipSkill(SkillSlotType::Active_1, Skill(0));
        mastery.EquipSkill(SkillSlotType::Active_3, Skill(1));
        root = &Host::GameObject::CreateWithRect("UIRoot");
        scene = &root->AddComponent<SwapScene>();
        // SwapScene declares its own protected Initialize, which hides the inherited one, so the
        // call goes through a reference to the base type.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<SwapController>());
        presenter = std::make_shared<Progression::SwapSkillPresenter>(*scene, root->transform());
        // The presenter asks this callback for the mastery, so the tests can change the fixture's
        // object and have the next Show pick it up.
        presenter->MasterySource = [this] { return &mastery; };
        // Notices are collected as text so that a refused move can be checked by its key and
        // count.
        presenter->AutoHideNotice = [this](const std::string& text) { notices.push_back(text); };
        scene->AddViewPresenter(presenter);
        presenter->Inititalize();
        presenter->Show();
    }
    void TearDown() override {
        // The presenter is released first, while the scene objects it was built on still exist.
        presenter.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // The id doubles as the index, which holds because SetUp adds the skills in id order from 0.
    WeaponSkillPtr Skill(int id) const { return mastery.Skills[static_cast<std::size_t>(id)]; }
    // Slots are numbered from 1, as in Active_1, while the button list starts at 0.
    SwapSkillButton& Slot(int n) { return presenter->View()->EquippedSkillButtons()[static_cast<std::size_t>(n - 1)]; }
    // Dereferences the lookup, so the skill must be on offer at that moment.
    SwapSkillButton& Offered(int id) { return *presenter->View()->GetAvailableSkillButton(id); }
    // The skill ids the buttons hold, -1 for an empty one.
    std::vector<int> Buttons() {
        std::vector<int> ids;
        for (int n = 1; n <= 3; ++n) ids.push_back(Slot(n).Empty() ? -1 : Slot(n).WeaponSkill()->Id);
        return ids;
    }
    // Reads the mastery itself, whereas Buttons reads the panel. Comparing the two shows whether a
    // change has been confirmed yet.
    std::vector<int> MasterySlots() const {
        std::vector<int> ids;
        for (SkillSlotType slot : {SkillSlotType::Active_1, SkillSlotType::Active_2, SkillSlotType::Active_3}) {
            const WeaponSkillPtr skill = mastery.GetEquippedSkill(slot);
            ids.push_back(skill ? skill->Id : -1);
        }
        return ids;
    }
    std::vector<int> OfferedIds() const {
        std::vector<int> ids;
        for (const SwapSkillButton* button : presenter->View()->AvailableSkillButtons()) ids.push_back(button->WeaponSkill()->Id);
        return ids;
    }

    Progression::WeaponMasteryRuntime mastery;
    Host::GameObject* root = nullptr;
    SwapScene* scene = nullptr;
    std::shared_ptr<Progression::SwapSkillPresenter> presenter;
    std::vector<std::string> notices;
};

TEST_F(SwapSkillTest, OnlyLearntEquipableUnslottedSkillsAreOffered) {
    EXPECT_EQ(Buttons(), (std::vector<int>{0, -1, 1}));
    // Only C is left: 0 and 1 are in slots, 3 is not equipable and 4 is not learnt.
    EXPECT_EQ(OfferedIds(), std::vector<int>{2});
    EXPECT_FALSE(Slot(2).IconOpaque());
    EXPECT_EQ(Slot(2).SkillName(), "Empty");
}

TEST_F(SwapSkillTest, AnOfferedSkillMovesIntoAnEmptySlotAndLeavesTheList) {
    Offered(2).Click();
    // An offered skill can go into any slot, filled or empty, so all three light up.
    EXPECT_TRUE(Slot(1).Highlighted() && Slot(2).Highlighted() && Slot(3).Highlighted());
    Slot(2).Click();
    EXPECT_EQ(Buttons(), (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(OfferedIds().empty());
    EXPECT_FALSE(Slot(1).Highlighted());
    EXPECT_EQ(MasterySlots(), (std::vector<int>{0, -1, 1}));  // only the panel changed
    presenter->View()->PressConfirm();
    EXPECT_EQ(MasterySlots(), (std::vector<int>{0, 2, 1}));
    EXPECT_FALSE(presenter->IsShowing());
}

TEST_F(SwapSkillTest, SlotsSwapOrMoveIntoAnEmptySlot) {
    Slot(1).Click();
    // With a slot selected, only the other two are targets, so the selected one stays unlit.
    EXPECT_FALSE(Slot(1).Highlighted());
    EXPECT_TRUE(Slot(2).Highlighted() && Slot(3).Highlighted());
    Slot(3).Click();
    // Slots 1 and 3 trade their skills, turning {0, -1, 1} into {1, -1, 0}; the empty slot is
    // untouched.
    EXPECT_EQ(Buttons(), (std::vector<int>{1, -1, 0}));
    Slot(1).Click();
    Slot(2).Click();
    // Skill 1 moves to slot 2 and leaves slot 1 empty, since there is nothing to bring back.
    EXPECT_EQ(Buttons(), (std::vector<int>{-1, 1, 0}));
    EXPECT_FALSE(Slot(1).Selected());
    // A slot's skill swaps with an offered one.
    Slot(3).Click();
    Offered(2).Click();
    // Skill 2 takes slot 3, and skill 0, which was there, goes back on offer.
    EXPECT_EQ(Buttons(), (std::vector<int>{-1, 1, 2}));
    EXPECT_EQ(OfferedIds(), std::vector<int>{0});
    int heard = 0;
    Data::ItemType heardType = Data::ItemType::Helm;
    Tallowpine::EventSystem::Subscription sub("applyswaski", Tallowpine::EventSystem::Callback<Data::ItemType>::Lambda(nullptr, 1, [&](Data::ItemType type) {
                                                  ++heard;
                                                  heardType = type;
                                              }));
    presenter->OnConfirmSwapSkill();
    EXPECT_EQ(MasterySlots(), (std::vector<int>{-1, 1, 2}));
    EXPECT_EQ(heard, 1);
    // The broadcast carries the mastery's type. heardType starts as Helm, so Bow can only have
    // come from the event.
    EXPECT_EQ(heardType, Data::ItemType::Bow);
}

TEST_F(SwapSkillTest, MovesThatMakeNoSenseDropTheSelectionWithTheNotice) {
    // The panel reads the mastery when shown, so a change made behind it needs a Hide and Show.
    // Skill 1 then joins skill 2 on offer.
    mastery.EquipSkill(SkillSlotType::Active_3, nullptr);
    presenter->Hide();
    presenter->Show();
    ASSERT_EQ(OfferedIds(), (std::vector<int>{1, 2}));
    Offered(1).Click();
    // Two offered skills have no slot between them to change, so the tap gives the notice and
    // clears the selection instead of selecting the second one.
    Offered(2).Click();
    EXPECT_EQ(notices, std::vector<std::string>{"Noti_CannotSwapSkill"});
    EXPECT_EQ(presenter->Selected(), nullptr);
    EXPECT_EQ(OfferedIds(), (std::vector<int>{1, 2}));
    Slot(1).Click();
    // Tapping the selected slot again counts as a refused move as well, which brings the second
    // notice.
    Slot(1).Click();
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_FALSE(Slot(1).Selected());
    EXPECT_FALSE(Slot(2).Highlighted());
    // An empty slot tapped first does nothing.
    Slot(2).Click();
    EXPECT_EQ(presenter->Selected(), nullptr);
    EXPECT_EQ(Buttons(), (std::vector<int>{0, -1, -1}));
}

TEST_F(SwapSkillTest, CancelKeepsTheMasteryAndTheNextShowRebuildsFromIt) {
    // These taps first swap slots 1 and 3 to give {1, -1, 0}, then put skill 2 into slot 2 to give
    // {1, 2, 0}. Closing must throw away both steps.
    Slot(1).Click();
    Slot(3).Click();
    Offered(2).Click();
    Slot(2).Click();
    presenter->View()->PressClose();
    EXPECT_EQ(MasterySlots(), (std::vector<int>{0, -1, 1}));
    presenter->Show();
    EXPECT_EQ(Buttons(), (std::vector<int>{0, -1, 1}));
    EXPECT_EQ(OfferedIds(), std::vector<int>{2});
}

TEST_F(SwapSkillTest, ConfirmWithThreeEmptySlotsStillBroadcasts) {
    // Clears both filled slots, so confirming writes three empty ones; listeners must still be
    // told.
    for (SkillSlotType slot : {SkillSlotType::Active_1, SkillSlotType::Active_3}) mastery.EquipSkill(slot, nullptr);
    presenter->Hide();
    presenter->Show();
    int heard = 0;
    Tallowpine::EventSystem::Subscription sub("applyswaski",
                                              Tallowpine::EventSystem::Callback<Data::ItemType>::Lambda(nullptr, 1, [&](Data::ItemType) { ++heard; }));
    presenter->OnConfirmSwapSkill();
    EXPECT_EQ(MasterySlots(), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(heard, 1);
}

// ---- skill tree ----

TEST(HierachicalSkillTreeTest, ANodeRequiringTwoBecomesAvailableWhenTheSecondIsUnlocked) {
    Progression::HierachicalSkillTree tree(5);
    auto a = std::make_shared<Progression::SkillNode>(1, 1, 1, 3, false);
    auto b = std::make_shared<Progression::SkillNode>(2, 1, 1, 3, false);
    auto c = std::make_shared<Progression::SkillNode>(3, 5, 1, 2, false);
    auto far = std::make_shared<Progression::SkillNode>(4, 6, 1, 2, false);
    // Each link is entered from both ends: the later node lists what it requires, and the earlier
    // node lists what depends on it.
    c->RequiredNode(*a).RequiredNode(*b);
    far->RequiredNode(*a);
    a->DependOnNode(*c).DependOnNode(*far);
    b->DependOnNode(*c);
    tree.AddNode(a);
    tree.AddNode(b);
    tree.AddNode(c);
    tree.AddNode(far);
    EXPECT_EQ(tree.AvailableNodes(), (std::vector<Progression::SkillNode*>{a.get(), b.get()}));
    EXPECT_TRUE(tree.UnlockNode(*a));
    EXPECT_EQ(tree.AvailableNodes(), std::vector<Progression::SkillNode*>{b.get()});  // far needs level 6
    // c also requires b, so unlocking a alone is not enough. On the next line a is refused because
    // it is already unlocked.
    EXPECT_FALSE(tree.UnlockNode(*c));
    EXPECT_FALSE(tree.UnlockNode(*a));
    EXPECT_TRUE(tree.UnlockNode(*b));
    // c asks for level 5 and the tree is at 5, so the level limit is inclusive; far stays out with
    // its 6.
    EXPECT_EQ(tree.AvailableNodes(), std::vector<Progression::SkillNode*>{c.get()});
    EXPECT_EQ(tree.UnlockedNodes(), (std::vector<Progression::SkillNode*>{a.get(), b.get()}));

    EXPECT_FALSE(tree.UpgradeNode(*c));  // not allocated
    EXPECT_TRUE(tree.UnlockNode(*c));
    // One upgrade takes c from level 1 to 2, its maximum, so the next is refused and the level
    // stays at 2.
    EXPECT_TRUE(tree.UpgradeNode(*c));
    EXPECT_FALSE(tree.UpgradeNode(*c));  // at its maximum
    EXPECT_EQ(c->NodeLevel, 2);
    // An unknown id yields a node whose Id is -1, so callers check the Id instead of catching an
    // exception.
    EXPECT_EQ(tree.GetNode(99).Id, -1);
    tree.RemoveNode(*c);
    EXPECT_EQ(tree.GetNode(3).Id, -1);
    // Removing c must also take it out of a's dependants and out of the unlocked list, or both
    // would keep a pointer to a node the tree no longer has.
    EXPECT_EQ(a->DependentNodes, std::vector<Progression::SkillNode*>{far.get()});
    EXPECT_EQ(tree.UnlockedNodes(), (std::vector<Progression::SkillNode*>{a.get(), b.get()}));
    const std::string text = tree.ToString();
    // rfind with position 0 can match only at the very start, so this checks the beginning of the
    // text and leaves the rest free.
    EXPECT_EQ(text.rfind("<b>--- Skill Tree ---</b>\n<b>Current Level:</b> 5\n<b>Available Nodes:</b>\n<b>Unlocked Nodes:</b>\n", 0), 0u)
        << text;
}

}  // namespace
