// The level-up packages: the rungs and claim flags from the row and the save, a claim from the
// rung's level on, the main-menu reminder only above it (one per owned package), the growth-fund
// tab by hero, and a claim pressed in the popup of a package not bought.

#include "game/features/shop/packages/LevelPackageStoreItems.h"

#include "framework/events/Messenger.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/features/shop/packages/LevelUpPackageScreens.h"
#include "game/hub/presentation/DialogHelper.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Pointer.h"
#include "tests/game/features/shop/packages/PackageTestSupport.h"

namespace PackageTesting {
namespace {

using namespace Framework;
using namespace Framework::Shop;

// Puts the level-up packages through their whole life on a bare hub. Package<T> adds a row of four
// rungs, reads the given save text into the store's own item and starts it. A test then changes
// the fixture's level, sends the main-menu message or presses a claim button. The store's services
// read level and count saves through lambdas, so a change of level counts from the next call on.
// Results show in the wallet, the claim flags and the popups found in the scene.
constexpr const char* kLevelUpPopup = "test-packages/LevelUp";

class LevelPackagesTest : public PackageFixture {
protected:
    void SetUp() override {
        PackageFixture::SetUp();
        // The ladder rows name this path as their popup, so it has to be registered before a
        // reminder tries to open one.
        Host::TemplateRegistry::Register(kLevelUpPopup, &BuildLevelUpPopup);
    }
    // Rungs at levels 5, 10, 20 and 30 paying 10, 20, 30, 40 gems and 100 gold each.
    void LadderRow(const std::string& id, const std::string& popup = kLevelUpPopup) {
        std::vector<LootParams> rungs;
        // A rung's parameters are its level, its gems and then a whole second reward. {"10", "20",
        // "Currency", "Gold", "100"} is read back as RequireLevel 10, GemRewards 20 and an
        // ItemRewards entry equal to LootParams(Currency, "Gold", "100").
        for (const auto& [lv, gems] : {std::pair{5, 10}, std::pair{10, 20}, std::pair{20, 30}, std::pair{30, 40}})
            rungs.emplace_back(LootType::Data, std::to_string(lv), std::to_string(gems), "Currency", "Gold", "100");
        Row(id, std::move(rungs), popup);
    }
    template <class T>
    T& Package(const std::optional<std::string>& save, const std::string& popup = kLevelUpPopup) {
        // This is the store's own item, not a copy, so messages and popups that go through the
        // store act on the object the test holds. The row goes in before Init, which takes the
        // rungs from it.
        T& item = Item<T>();
        LadderRow(item.ItemId(), popup);
        item.ReadSave(save);
        item.Init(*hub);
        return item;
    }
    static std::vector<LevelUpPackageModalPopup*> Popups() { return Host::FindObjectsOfType<LevelUpPackageModalPopup>(); }
    void VisitMainMenu() {
        // The presenter may be null here, as the reminder needs only the message. The two frames
        // that follow give a popup time to appear.
        Tallowpine::EventSystem::Messenger::Broadcast<Menus::MainMenuPresenter*>("mainmenu", nullptr);
        Frames(2);
    }
};

TEST_F(LevelPackagesTest, ASavedListShorterThanTheRungsGetsFalseFlagsAndALongerOneKeepsItsExtras) {
    constexpr const char* kShorter =
        "New package have more gift and claim data. Compensate with default False value";
    Host::LogCapture log;
    // A profile that never saved the package gets its flags without a word.
    EXPECT_EQ(Package<LevelPackageStoreItemWitch>(std::nullopt).ClaimsIndex(), std::vector<bool>(4, false));
    // Four flags were filled in here too, but with no save there is no shorter list to warn about.
    EXPECT_FALSE(log.Contains(kShorter));
    // The first field is ownership and the rest are claim flags in rung order. This text means
    // owned, with rung 5 claimed and rung 10 not; the two missing flags become false, so five
    // fields are written back.
    auto& package = Package<LevelPackageStoreItem>("True;True;False");
    EXPECT_TRUE(log.Contains(kShorter));
    EXPECT_TRUE(package.Owned());
    EXPECT_EQ(package.ClaimsIndex(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(package.RequireLevel(), (std::vector<int>{5, 10, 20, 30}));
    EXPECT_EQ(package.GemRewards(), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(package.ItemRewards()[1], LootParams(LootType::Currency, "Gold", "100"));
    EXPECT_EQ(*package.WriteSave(), "True;True;False;False;False");

    // This item is never started and so knows no rungs. Its six flags after the ownership field
    // must survive a read and a write unchanged, or a row with fewer rungs would cost the player
    // saved claims.
    LevelPackageStoreItem reloaded;
    reloaded.ReadSave("False;True;True;True;True;False;True");
    EXPECT_EQ(*reloaded.WriteSave(), "False;True;True;True;True;False;True");
    // Reading no save clears the flags of the earlier read instead of keeping them.
    reloaded.ReadSave(std::nullopt);
    EXPECT_TRUE(reloaded.ClaimsIndex().empty());
}

TEST_F(LevelPackagesTest, ARungOfLevelTenIsClaimableAtTenAndRemindsOnlyFromEleven) {
    auto& package = Package<LevelPackageStoreItem>("True;True");  // rung 5 claimed
    // Level 10 equals the next unclaimed rung. That is enough for a claim but not for a reminder,
    // which needs a level above the rung.
    level = 10;
    VisitMainMenu();
    EXPECT_TRUE(Popups().empty());

    package.ClaimReward(2);  // level 20 not reached
    package.ClaimReward(1);
    package.ClaimReward(1);  // once
    // Of the three calls one pays: index 2 asks for level 20, and the second call for index 1
    // finds its flag already set. The wallet therefore holds a single 20 gems and 100 gold.
    EXPECT_FLOAT_EQ(Gems(), 20.f);
    EXPECT_FLOAT_EQ(Gold(), 100.f);
    EXPECT_EQ(package.ClaimsIndex(), (std::vector<bool>{true, true, false, false}));
    // The refused claims must not save either, so the count stays at one.
    EXPECT_EQ(saves, 1);
    // One claim queues two rewards, the gems and the rung's item, and both carry the package's id.
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0]->LocationId, "Shop");
    EXPECT_EQ(queued[0]->ProductId, package.ItemId());
    EXPECT_EQ(queued[1]->ProductId, package.ItemId());

    // Another package's unclaimed rung of level 10 reminds once the player is past it.
    auto& other = Package<LevelPackageStoreItemFighter>("True;True");
    EXPECT_FALSE(other.HasPassedUnclaimedRung());
    level = 11;
    VisitMainMenu();
    // The first package stays silent at 11 because its rungs 5 and 10 are claimed and its next one
    // is 20. The single popup must therefore belong to the other package.
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups().front()->storeItem.get(), &other);
}

TEST_F(LevelPackagesTest, TwoOwnedPackagesWithPassedRungsGiveTwoRemindersAndAnUnboughtOneNone) {
    // No flags are saved here, so at level 12 both rung 5 and rung 10 are passed and unclaimed.
    // That still gives one popup for this package, not one per rung.
    Package<LevelPackageStoreItem>("True");
    Package<LevelPackageStoreItemWitch>("True;True");
    Package<LevelPackageStoreItemFighter>(std::nullopt);
    level = 12;
    VisitMainMenu();
    EXPECT_EQ(Popups().size(), 2u);
}

// The reminder's popup is read from its file over a few frames; the hub goes (the engine's reset)
// before it comes, and its store with it.
TEST_F(LevelPackagesTest, AReminderWhoseHubGoesWhileItsPopupLoadsShowsNothing) {
    constexpr const char* kFile = "templates/test-packages/LateLevelUp.json";
    auto files = std::make_shared<Host::MemoryFileSource>();
    files->Add(kFile, R"({"name": "LevelUp", "components": [{"type": "LevelUpPackageModalPopup"}]})");
    files->SetDelayFrames(kFile, 2);
    Host::Files::SetSource(files);
    Package<LevelPackageStoreItem>("True", "test-packages/LateLevelUp");
    level = 12;
    // Sent directly rather than through VisitMainMenu, whose two frames would let the delayed file
    // arrive while the hub still lives.
    Tallowpine::EventSystem::Messenger::Broadcast<Menus::MainMenuPresenter*>("mainmenu", nullptr);
    ASSERT_TRUE(Popups().empty());
    DialogHelper::Reset();
    // The pointer is released because Destroy takes the object. The fixture's TearDown then resets
    // an empty pointer instead of freeing the hub a second time.
    Host::Destroy(hub.release()->gameObject());  // as the engine's reset takes it, its store with it
    // Three frames outlast the file's delay of two, so a popup that was still going to open would
    // be there by now.
    Frames(3);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(LevelPackagesTest, AClaimInThePopupOfAPackageNotBoughtChangesNothing) {
    auto& package = Package<LevelPackageStoreItem>(std::nullopt);
    level = 12;
    Host::GameObject& root = Host::GameObject::CreateWithRect("Popup");
    BuildLevelUpPopup(root);
    auto* popup = root.GetComponent<LevelUpPackageModalPopup>();
    // The popup is built by hand, so the test supplies the store that SetupItemData works with.
    popup->storeManager = store;
    popup->SetupItemData(hub->StoreDatabase->GetItem(package.ItemId()), *hub);
    Frames(1);
    ASSERT_EQ(popup->LvPackages.size(), 4u);
    LvPackage& reached = *popup->LvPackages[1].get();
    EXPECT_TRUE(reached.ClaimShown());  // the popup shows the button before the purchase
    EXPECT_TRUE(popup->LvPackages[2].get()->NotReachedShown());
    EXPECT_EQ(reached.LevelRequirementText->text(), "Lv 10");
    // The sum over all rungs, 10 + 20 + 30 + 40, whatever the player has reached.
    EXPECT_EQ(popup->totalGemText->text(), "100");
    EXPECT_EQ(popup->levelText->text(), "Lvl 12");
    // The click itself lands, as the button is shown and active. The refusal comes from the
    // package, which is not owned.
    EXPECT_TRUE(Host::UI::Pointer::Click(reached.claimButton->gameObject()));
    EXPECT_FLOAT_EQ(Gems(), 0.f);
    EXPECT_EQ(package.ClaimsIndex(), (std::vector<bool>(4, false)));
    EXPECT_FALSE(reached.ClaimedShown());

    // Bought, the same press pays and marks the rung.
    package.OnBuyItem(*hub, nullptr);
    // The purchase went straight to the item, so the open popup is refreshed before the next
    // press.
    popup->RefreshView();
    EXPECT_TRUE(Host::UI::Pointer::Click(reached.claimButton->gameObject()));
    EXPECT_FLOAT_EQ(Gems(), 20.f);
    EXPECT_TRUE(reached.ClaimedShown());
}

// The growth-fund tab's scene.
class GrowthFundController : public Host::Behaviour {};
class GrowthFundScene : public Tallowpine::UI::BaseScenePresenterOf<GrowthFundController> {
protected:
    // Nothing to do here: the test binds the tab and adds it to the scene itself.
    void Initialize(GrowthFundController&) override {}
};

TEST_F(LevelPackagesTest, AFighterOnTheGrowthFundTabSeesTheWarriorsPackageAndTheWitchHers) {
    auto& warrior = Package<LevelPackageStoreItem>("True;True");
    auto& witch = Package<LevelPackageStoreItemWitch>(std::nullopt);
    // Between rungs 5 and 10, so the warrior's ladder shows a claimed rung followed by one not
    // reached.
    level = 7;
    Host::GameObject& root = Host::GameObject::CreateWithRect("ShopUI");
    root.AddComponent<Host::UI::Canvas>();
    auto& scene = root.AddComponent<GrowthFundScene>();
    Host::GameObject& page = Host::GameObject::CreateWithRect("GrowthFund", &root.transform());
    auto& view = page.AddComponent<LevelUpPackageView>();
    view.rootContent = &Host::GameObject::CreateWithRect("Ladder", &page.transform()).transform();
    view.lvPackageTemplate = &BuildLadderRow(page);
    view.levelText = &PackageLabel(page, "Level");
    view.BuyButton = &PackageButton(page, "Buy");
    // The override above is protected and hides the base's Initialize of the same name, so the
    // call goes through a reference to the base.
    static_cast<Tallowpine::UI::BaseScenePresenter&>(scene).Initialize(root.AddComponent<GrowthFundController>());
    auto tab = std::make_shared<LevelUpPackagePresenter1>(scene, root.transform());
    tab->Bind(*store, *hub);
    scene.AddViewPresenter(tab);

    // The tab picks its package from this global when it is shown, so the hero is set before Show.
    // A Fighter gets LevelPackageStoreItem here, not LevelPackageStoreItemFighter.
    Data::Constant::CurrentCharacter = Data::CharacterType::Fighter;
    tab->Show();
    EXPECT_EQ(view.storeItem.get(), &warrior);
    ASSERT_EQ(view.LvPackages.size(), 4u);
    EXPECT_TRUE(view.LvPackages[0].get()->ClaimedShown());
    EXPECT_TRUE(view.LvPackages[1].get()->NotReachedShown());
    EXPECT_EQ(view.levelText->text(), "Lvl 7");
    EXPECT_FALSE(view.BuyButton->gameObject().activeSelf());  // owned
    tab->Hide();

    Data::Constant::CurrentCharacter = Data::CharacterType::Witch;
    // The same tab and view are used again, so the second Show has to replace the warrior's item
    // with the witch's.
    tab->Show();
    EXPECT_EQ(view.storeItem.get(), &witch);
    tab->Hide();
}

}  // namespace
}  // namespace PackageTesting
