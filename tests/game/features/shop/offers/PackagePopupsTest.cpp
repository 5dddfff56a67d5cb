// The package popups and their host: the price tag's badge and fallback texts, a close that tells
// a decline from an owned item, buying, the host's arrows over related offers, the first-load
// objects and the back key.

#include "game/features/shop/offers/PackagePopups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/shop/offers/PackageModalController.h"
#include "game/features/shop/screens/OfferWidgets.h"
#include "game/features/shop/store/ShopHelper.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "game/features/shop/store/StoreManager.h"
#include "tests/support/BareHub.h"
#include "game/hub/GameSceneManager.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/input/Input.h"
#include "host/time/Clock.h"
#include "game/features/shop/store/StoreItemBases.h"
#include "host/platform/Platform.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Pointer.h"
#include "tests/framework/ui/DialogFixture.h"
#include "tests/game/features/shop/offers/PopupTestItem.h"

namespace Framework::Shop {

// Checks how the popups and their host behave, using small hand-built templates in place of the
// shipped layouts. A test adds rows, opens an offer through the store, presses buttons and steps
// frames, then compares the live popups and hosts, the recorded events and the started purchases.
// The store's items are shared with the tests, which flip their owned flag to choose between a
// silent close and a decline. Opening and closing take frames, so each step is followed by a call
// to Frames before its result is read.
class PopupOfferA : public PopupTestItem {
public:
    std::string ItemId() const override { return "offer_a"; }
};
class PopupOfferB : public PopupTestItem {
public:
    std::string ItemId() const override { return "offer_b"; }
};
class PopupOfferC : public PopupTestItem {
public:
    std::string ItemId() const override { return "offer_c"; }
};
class PopupGroup : public PopupTestItem {
public:
    std::string ItemId() const override { return "offer_group"; }
};
// A limited sale whose period ends an hour and five seconds after the tests' start.
class PopupLimitSale : public LimitSaleStoreItemBase {
public:
    std::string ItemId() const override { return "limit_a"; }
    // A fixed moment, not one counted from now, so the time left depends on the clock the test
    // sets: 3605 seconds at the start, which is 1 hour, 0 minutes and 5 seconds.
    Tallowpine::Util::DateTime NextResetTime() const override {
        return std::chrono::time_point_cast<Tallowpine::Util::Ticks>(Host::Clock::HeadlessStart()) + std::chrono::seconds(3605);
    }
};

}  // namespace Framework::Shop

namespace Framework {
namespace {

using namespace Shop;
using Tallowpine::EventSystem::Callback;
using Tallowpine::EventSystem::Subscription;

// The label is a child of the given parent, so it is copied along when a template containing it is
// copied.
Host::UI::Text& PopupLabel(Host::GameObject& parent, const std::string& name) {
    return Host::GameObject::CreateWithRect(name, &parent.transform()).AddComponent<Host::UI::Text>();
}

Host::UI::Button& PopupButton(Host::GameObject& parent, const std::string& name) {
    return Host::GameObject::CreateWithRect(name, &parent.transform()).AddComponent<Host::UI::Button>();
}

// One-item offer: its price tag, the badge, buy and close.
void BuildOneItem(Host::GameObject& root) {
    root.AddComponent<Host::UI::Canvas>();
    auto& popup = root.AddComponent<OneItemSale>();
    // All parts hang under this panel, which carries the canvas group, so the group covers the
    // whole offer at once.
    Host::GameObject& panel = Host::GameObject::CreateWithRect("Panel", &root.transform());
    popup.canvasGroup = &panel.AddComponent<Host::UI::CanvasGroup>();
    popup.Price = &PopupLabel(panel, "Price");
    popup.OriginalPrice = &PopupLabel(panel, "OriginalPrice");
    popup.SalePercentage = &PopupLabel(panel, "SalePercentage");
    popup.saleBadge = &Host::GameObject::CreateWithRect("Badge", &panel.transform());
    popup.BuyButton = &PopupButton(panel, "Buy");
    popup.CloseButton = &PopupButton(panel, "Close");
}

// The same offer, kept open after its buy button.
void BuildKeptOneItem(Host::GameObject& root) {
    BuildOneItem(root);
    // The component exists only once BuildOneItem has run, so the flag is changed after it.
    root.GetComponent<OneItemSale>()->autoDeSpawnOnBuy = false;
}

// A group offer with one bundle line per member.
template <class G> G& BuildGroupOf(Host::GameObject& root) {
    // Works for each group popup type, and returns the popup so that a caller can add the parts
    // its type needs on top, as the limit-sale test does with its labels.
    auto& popup = root.AddComponent<G>();
    popup.skipAnim = true;
    Host::GameObject& lines = Host::GameObject::CreateWithRect("Lines", &root.transform());
    popup.bundleParent = &lines.transform();
    // The template line sits beside the parent of the lines, not under it, so it is not one of the
    // lines listed there.
    Host::GameObject& line = Host::GameObject::CreateWithRect("Line", &root.transform());
    auto& bundle = line.AddComponent<UIBundleItem>();
    bundle.buyButton = &PopupButton(line, "Buy");
    bundle.buyButtonText = &PopupLabel(line, "BuyText");
    bundle.percentageText = &PopupLabel(line, "Percentage");
    bundle.fakePriceText = &PopupLabel(line, "FakePrice");
    bundle.saleObjectPrice = &Host::GameObject::CreateWithRect("Crossed", &line.transform());
    bundle.salePart = &Host::GameObject::CreateWithRect("Sale", &line.transform());
    bundle.soldOutMark = &Host::GameObject::CreateWithRect("SoldOut", &line.transform());
    popup.bundleTemplate = &bundle;
    popup.CloseButton = &PopupButton(root, "Close");
    return popup;
}

// Wraps the template in a plain function that returns nothing, the form in which builders are
// registered here.
void BuildGroup(Host::GameObject& root) { BuildGroupOf<GroupPackage>(root); }

class PackagePopupsTest : public DialogTesting::DialogFixture {
protected:
    // The host's template must be registered before its dialog row asks the registry for it, and
    // the row is added before the manager is initialized. Only then is the store built on top of
    // them.
    void SetUp() override {
        DialogFixture::SetUp();
        Host::Platform::Set<Host::Platform::IStorePurchases>(purchases);
        // Purchases stay unanswered, so a test decides for itself when a purchase counts as
        // completed.
        purchases->answerStartedPurchases = false;
        hub = MakeBareHub();
        Host::TemplateRegistry::Register("test-offers/Host", [](Host::GameObject& root) {
            auto& host = root.AddComponent<PackageModalController>();
            // No first-load objects are set up here; the test that needs one adds its own to the
            // open host.
            host.content = &Host::GameObject::CreateWithRect("Content", &root.transform()).transform();
            host.leftArrow = &PopupButton(root, "Left");
            host.rightArrow = &PopupButton(root, "Right");
        });
        manager->modalDialogData.push_back(
            Tallowpine::UI::ModalDialogData::Of<PackageModalController>(DialogId::GenericOk, Host::TemplateRegistry::Get("test-offers/Host")));
        manager->Initialize();
        Host::TemplateRegistry::Register("test-offers/OneItem", &BuildOneItem);
        Host::TemplateRegistry::Register("test-offers/Group", &BuildGroup);
        Host::TemplateRegistry::Register("test-offers/Kept", &BuildKeptOneItem);
        store = std::make_unique<StoreManager>(*hub, *hub->StoreDatabase, manager, lootFactory,
                                               std::vector<StoreItemClass>{StoreItemClassOf<PopupOfferA>("Framework.Shop.PopupOfferA"),
                                                                           StoreItemClassOf<PopupOfferB>("Framework.Shop.PopupOfferB"),
                                                                           StoreItemClassOf<PopupOfferC>("Framework.Shop.PopupOfferC"),
                                                                           StoreItemClassOf<PopupGroup>("Framework.Shop.PopupGroup"),
                                                                           StoreItemClassOf<PopupLimitSale>("Framework.Shop.PopupLimitSale")});
        for (const char* event : {"userdecoffer", "userbuyoffer"})
            listening.emplace_back(event, Callback<>::Lambda(this, listening.size(), [this, event] { events.emplace_back(event); }), true);
        // This listener also keeps the id, so the list tells which offer was announced. Its
        // number, 10, stays clear of the 0 and 1 given out by the loop above.
        listening.emplace_back("showoffer", Callback<std::string>::Lambda(this, 10, [this](std::string id) { events.push_back("showoffer " + id); }));
    }
    // Listeners go first because they write into this fixture; the store goes before the hub it
    // was built on.
    void TearDown() override {
        listening.clear();
        store.reset();
        hub.reset();
        DialogFixture::TearDown();
    }
    // The returned row is the very one in the table, so a test can change its sale, rewards or
    // popup path and the next ShowPopup uses the new values. The original price is twice the
    // price.
    std::shared_ptr<ShopItemData> Row(const std::string& id, const std::string& popup = "test-offers/OneItem", const std::string& group = "") {
        auto row = std::make_shared<ShopItemData>();
        row->Id = id;
        row->PopupPrefabPath = popup;
        row->GroupTag = group;
        row->Price = 4.99f;
        row->OriginalSalePrice = 9.98f;
        hub->StoreDatabase->Rows.push_back(row);
        return row;
    }
    // The store's own instance, so a flag set through it is seen by the popups. T must be one of
    // the classes listed in SetUp.
    template <class T> T& Item() { return *store->GetStoreItem<T>(); }
    static std::vector<PackageModalController*> Hosts() { return OpenPackageHosts(); }
    static std::vector<BaseModalStorePackage*> Popups() { return OpenPackagePopups(); }
    // Call it with exactly one popup open, and that of type T; after opening, let some frames pass
    // first.
    template <class T> static T& OnlyPopup() {
        const auto open = Popups();
        EXPECT_EQ(open.size(), 1u);
        return *dynamic_cast<T*>(open.front());
    }
    // Looks at the button's own switch, which is what the host flips, whatever the state of its
    // parents.
    static bool Visible(const Host::Handle<Host::UI::Button>& button) { return button->gameObject().activeSelf(); }

    // Shared with the platform, so the tests read the started purchases from the same object the
    // store uses, and add catalogue entries to it.
    std::shared_ptr<Host::Platform::OfflineStorePurchases> purchases = std::make_shared<Host::Platform::OfflineStorePurchases>();
    BareHubPtr hub;
    LootFactory lootFactory;
    std::unique_ptr<StoreManager> store;
    std::vector<Subscription> listening;
    std::vector<std::string> events;
};

// The badge shows above 1 (absolute); the crossed-out price of a group line from 1; without the
// store's price the texts fall back to dollars and the truncated percentage.
TEST_F(PackagePopupsTest, SaleZeroOneAndThirtyThreePointNineGiveTheBadgeAndPriceRules) {
    struct Case {
        float sale;
        bool badge, crossed;
        const char* percent;
    };
    // A sale of 1 parts the two rules: not above 1, so no badge, yet enough for the crossed-out
    // price. 33.9 is cut to 33, not rounded to 34. For -5 the size, 5, passes both limits while
    // the text keeps its sign.
    const Case cases[] = {{0.f, false, false, "0%"}, {1.f, false, true, "1%"}, {33.9f, true, true, "33%"}, {-5.f, true, true, "-5%"}};
    auto single = Row("offer_a");
    // An empty popup path: this offer appears only as a line of the group.
    auto member = Row("offer_b", "");
    auto group = Row("offer_group", "test-offers/Group");
    group->RewardParams = {Data::LootParams(Data::LootType::Currency, "offer_b"), Data::LootParams(Data::LootType::Currency, "no_such_item")};
    for (const Case& c : cases) {
        // Both rows are still in the table, so each round's popups pick up the new sale when they
        // open.
        single->SalePercentage = member->SalePercentage = c.sale;
        store->ShowPopup("offer_a");
        Frames(2);
        auto& one = OnlyPopup<OneItemSale>();
        EXPECT_EQ(one.saleBadge->activeSelf(), c.badge) << c.sale;
        EXPECT_EQ(one.SalePercentage->text(), c.percent);
        EXPECT_EQ(one.Price->text(), "$4.99");
        EXPECT_EQ(one.OriginalPrice->text(), "$9.98");
        // Without the animation two frames are enough for the popup to be gone, which the next
        // ShowPopup relies on, as OnlyPopup expects a single one.
        one.skipAnim = true;
        Item<PopupOfferA>().owned = true;  // closes without a decline
        one.Hide();
        Frames(2);
        ASSERT_TRUE(Popups().empty());

        store->ShowPopup("offer_group");
        Frames(2);
        auto& popup = OnlyPopup<GroupPackage>();
        ASSERT_EQ(popup.items.size(), 1u);  // the id without a store item is skipped
        UIBundleItem& line = *popup.items[0].get();
        EXPECT_EQ(line.saleObjectPrice->activeSelf(), c.crossed) << c.sale;
        EXPECT_EQ(line.percentageText->text(), c.percent);
        EXPECT_EQ(line.fakePriceText->text(), "$9.98");
        EXPECT_EQ(line.buyButtonText->text(), "$4.99");
        Item<PopupGroup>().owned = true;
        popup.Hide();
        Frames(2);
        ASSERT_TRUE(Popups().empty());
        // The items outlive the popups, so the flags are put back for the next round.
        Item<PopupOfferA>().owned = Item<PopupGroup>().owned = false;
    }
    // With the store's price: its text, and the made-up original price from it.
    purchases->catalogue["offer_a"] = Host::Platform::StoreProduct{"offer_a", true, "$1.99", "USD"};
    // The row still says 4.99, so the "$1.99" expected below can come only from the catalogue.
    single->SalePercentage = 50.f;
    store->ShowPopup("offer_a");
    Frames(2);
    EXPECT_EQ(OnlyPopup<OneItemSale>().Price->text(), "$1.99");
    // The expected figure is taken from the helper itself: this checks that the popup shows the
    // helper's percentage, not that the figure is right.
    EXPECT_EQ(OnlyPopup<OneItemSale>().SalePercentage->text(), std::to_string(ShopHelper::FakeOriginalPrice(&purchases->catalogue["offer_a"], 9.98f, 50.f).first) + "%");
}

TEST_F(PackagePopupsTest, AnOwnedItemsPopupClosesWithoutADeclineAndAnUnownedOneClosesTheHostWithIt) {
    Row("offer_a");
    int closed = 0;
    // Owned does not keep the offer from opening, because showing depends on the separate showable
    // flag; it changes only how the close is reported.
    Item<PopupOfferA>().owned = true;
    // The callback holds a reference to a local counter, which is fine here because both popups
    // are closed before the test ends.
    store->ShowPopup("offer_a", {}, [&closed] { ++closed; });
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"showoffer offer_a"}));
    Host::UI::Pointer::Click(OnlyPopup<OneItemSale>().CloseButton->gameObject());
    // This popup closes with its animation, so it is given ten frames instead of two.
    Frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"showoffer offer_a"}));
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Hosts().empty());
    EXPECT_EQ(closed, 1);

    Item<PopupOfferA>().owned = false;
    events.clear();
    store->ShowPopup("offer_a", {}, [&closed] { ++closed; });
    Frames(2);
    Host::UI::Pointer::Click(OnlyPopup<OneItemSale>().CloseButton->gameObject());
    // Read before any frame has passed: the decline goes out with the click itself, not when the
    // popup is finally gone.
    EXPECT_EQ(events, (std::vector<std::string>{"showoffer offer_a", "userdecoffer"}));
    Frames(10);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Hosts().empty());
    // One more than before, so each closing calls its callback once.
    EXPECT_EQ(closed, 2);
}

TEST_F(PackagePopupsTest, ABuyAnnouncesThenStartsThePurchaseAndTheHostClosesOnItsVerifiedCompletion) {
    // Uses the template that stays open after its buy button, so that nothing but the store's
    // answer can close the host.
    auto row = Row("offer_a", "test-offers/Kept");
    store->ShowPopup("offer_a");
    Frames(2);
    Host::UI::Pointer::Click(OnlyPopup<OneItemSale>().BuyButton->gameObject());
    EXPECT_EQ(events, (std::vector<std::string>{"showoffer offer_a", "userbuyoffer"}));
    EXPECT_EQ(purchases->Started(), (std::vector<std::string>{"offer_a"}));
    // Ten frames are enough for a closing popup to vanish elsewhere in these tests, so a host
    // still there is really waiting.
    Frames(10);
    ASSERT_EQ(Hosts().size(), 1u);  // waiting for the store
    // Plays the part of the completed purchase. The message carries the row itself, the same
    // object that is in the table.
    Tallowpine::EventSystem::Messenger::Broadcast("buycashitem", row);
    Frames(2);
    EXPECT_TRUE(Hosts().empty());
    EXPECT_TRUE(Popups().empty());

    // A popup that closes on its buy takes its host along.
    row->PopupPrefabPath = "test-offers/OneItem";
    store->ShowPopup("offer_a");
    Frames(2);
    Host::UI::Pointer::Click(OnlyPopup<OneItemSale>().BuyButton->gameObject());
    Frames(10);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Hosts().empty());
    // The list grows over the whole test, so the second purchase of the same offer adds a second
    // entry.
    EXPECT_EQ(purchases->Started(), (std::vector<std::string>{"offer_a", "offer_a"}));
}

TEST_F(PackagePopupsTest, ThreeRelatedOffersShowTheRightArrowsAndAReplacedPopupKeepsTheHostOpen) {
    // The shared group tag makes the three offers neighbours, and they are stepped through in the
    // order of their rows.
    Row("offer_a", "test-offers/OneItem", "trio");
    Row("offer_b", "test-offers/OneItem", "trio");
    Row("offer_c", "test-offers/OneItem", "trio");
    // Shared: the host's close runs again when the engine's reset destroys the popup, after the test.
    const auto closed = std::make_shared<int>(0);
    store->ShowPopup("offer_a", {}, [closed] { ++*closed; });
    Frames(2);
    ASSERT_EQ(Hosts().size(), 1u);
    PackageModalController& host = *Hosts().front();
    // The first of three: nothing to the left, two offers to the right.
    EXPECT_FALSE(Visible(host.leftArrow));
    EXPECT_TRUE(Visible(host.rightArrow));
    EXPECT_EQ(OnlyPopup<OneItemSale>().cacheShopItemData.value()->Id, "offer_a");
    for (const char* id : {"offer_b", "offer_c"}) {
        Host::UI::Pointer::Click(host.rightArrow->gameObject());
        Frames(2);
        // The popup inside is replaced while the host count stays at one, so the reference taken
        // above is still used after each move.
        ASSERT_EQ(Hosts().size(), 1u);
        EXPECT_EQ(OnlyPopup<OneItemSale>().cacheShopItemData.value()->Id, id);
    }
    EXPECT_TRUE(Visible(host.leftArrow));
    EXPECT_FALSE(Visible(host.rightArrow));
    // Replacing a popup is not a close: the caller's callback has not run, and the event list
    // below has no decline either.
    EXPECT_EQ(*closed, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"showoffer offer_a", "showoffer offer_b", "showoffer offer_c"}));  // no decline
    host.MoveRight();  // at the end: nothing new
    Frames(2);
    EXPECT_EQ(OnlyPopup<OneItemSale>().cacheShopItemData.value()->Id, "offer_c");
    // From the third offer back to the second, which has a neighbour on both sides, so both arrows
    // show.
    host.MoveLeft();
    Frames(2);
    EXPECT_TRUE(Visible(host.leftArrow));
    EXPECT_TRUE(Visible(host.rightArrow));
}

TEST_F(PackagePopupsTest, TheFirstLoadObjectsComeOnAfterATwoTenthsDelayAndTheBackKeyClosesTheHost) {
    Row("offer_a");
    store->ShowPopup("offer_a");
    // One very short frame opens the host while using up hardly any of the delay, leaving time to
    // add an object before it ends.
    Frames(1, 0.01f);
    ASSERT_EQ(Hosts().size(), 1u);
    PackageModalController& host = *Hosts().front();
    Host::GameObject& extra = Host::GameObject::CreateWithRect("Extra", &host.transform());
    // Starts switched off, so being active later can only be the work of the first load.
    extra.SetActive(false);
    host.firstLoadObjects.emplace_back(extra);
    host.FirstLoad();  // a second first load changes nothing
    // Five frames of 0.03 make 0.15 seconds, still short of 0.2 even with the opening frame's
    // 0.01. The four that follow bring it to about 0.28, past the delay.
    Frames(5, 0.03f);
    EXPECT_FALSE(extra.activeSelf());
    Frames(4, 0.03f);
    EXPECT_TRUE(host.FirstLoaded());
    EXPECT_TRUE(extra.activeSelf());
    Host::Input::TapBackKey();
    Frames(3);
    EXPECT_TRUE(Hosts().empty());
    EXPECT_TRUE(Popups().empty());
}

// The limit-sale group: each line shows its sales limit (not what is left of it), and the countdown the time
// to the period's end, written again only when the second changes.
TEST_F(PackagePopupsTest, ALimitSaleGroupCountsDownToItsLastMembersReset) {
    // The clock stands still until the test moves it, so the countdown texts can be compared
    // exactly.
    Host::Clock::SetManual(Host::Clock::HeadlessStart());
    Host::TemplateRegistry::Register("test-offers/Limit", [](Host::GameObject& root) {
        auto& limit = BuildGroupOf<LimitSaleGroupPackage>(root);
        auto& line = *limit.bundleTemplate.get();
        // Added to the template line before any popup is opened, so the lines made from it have
        // the label too.
        line.limitText = &PopupLabel(line.gameObject(), "Limit");
        limit.countDownText = &PopupLabel(root, "CountDown");
    });
    Row("limit_a", "");
    auto group = Row("offer_group", "test-offers/Limit");
    group->RewardParams = {Data::LootParams(Data::LootType::Currency, "limit_a")};
    auto* sale = dynamic_cast<LimitSaleStoreItemBase*>(store->GetStoreItem("limit_a"));
    ASSERT_NE(sale, nullptr);
    // The saved text is the number left, a semicolon and the end of the period. Two left differs
    // from the limit of five, so the label checked below can't mistake one for the other.
    sale->ReadSave("2;" + Tallowpine::Util::DateTimeExtension::ToUniversalBinaryString(
                              sale->NextResetTime()));  // 2 left
    store->ShowPopup("offer_group");
    Frames(2, 0.f);
    // Null when nothing is open or the popup is of another type, which the next check catches.
    auto* popup = dynamic_cast<LimitSaleGroupPackage*>(Popups().empty() ? nullptr : Popups().back());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->items.size(), 1u);
    EXPECT_EQ(popup->items[0]->limitText->text(), "Limit: 5");
    // Built with the same localized word the popup uses, so the test does not depend on its
    // wording.
    const std::string prefix = ServiceLocatorUtils::Localize("TimeLeft") + " ";
    // 3605 seconds: the zero minutes are left out, and each part is followed by a space, the last
    // one too.
    EXPECT_EQ(popup->countDownText->text(), prefix + "1h 5s ");
    Host::Clock::SetManual(Host::Clock::HeadlessStart() + std::chrono::seconds(5));
    Frames(1, 0.f);
    // Five seconds on, 3600 remain, so the seconds drop out as well.
    EXPECT_EQ(popup->countDownText->text(), prefix + "1h ");
    // Two hours are 7200 seconds, well past the end at 3605; the text stops at zero instead of
    // going negative.
    Host::Clock::SetManual(Host::Clock::HeadlessStart() + std::chrono::hours(2));
    Frames(1, 0.f);
    EXPECT_EQ(popup->countDownText->text(), prefix + "0 seconds");
    // The manual clock is shared by the whole program, so it is given back for the tests that
    // follow.
    Host::Clock::Reset();
}

}  // namespace
}  // namespace Framework
