// The Christmas event screen over its built-in layout and a bare hub's profile: day 0 and the
// login slots' states, the slot container by the days gone, today's claim and a missed day bought
// with gems, the cumulative charge ladder, the sock board and the sock dialog, and the save when
// the screen hides.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ui/BaseScenePresenter.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/Config.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/quests/xmas/SpecialEventPresenter.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "tests/support/BareHub.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/core/RectTransform.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/quests/AchievementTestSupport.h"
#include "tests/game/features/quests/QuestTestSupport.h"
#include "tests/game/core/HookStubs.h"

namespace QuestTest {
namespace {

using Data::CurrencyType;
using Data::LootType;
using Tallowpine::Util::DateTime;
using State = XmasDailyLoginPresenter::SlotState;

// Builds the event screen from its registered template on a real profile and drives it through its
// presenters and buttons. SetUp fixes the clock, the gem price and the loot creator; Manager then
// makes the quest manager, and Open makes the canvas, scene and presenter on top of it, so a
// special ladder or stored start date must be in place before Open. Rewards are stamina loot whose
// amount names its row, and a recording processor collects them. Hook lambdas count saves, popups
// and dialogs, which the tests compare with the save record and the visible objects. After moving
// the clock, tests hide and show the screen again before reading the slots.
class XmasController : public Host::Behaviour {};
// The scene's own Initialize does nothing, because the fixture attaches its one presenter by hand
// through AddViewPresenter.
class XmasScene : public Tallowpine::UI::BaseScenePresenterOf<XmasController> {
protected:
    void Initialize(XmasController&) override {}
};

// Grants of stamina loot; the amount names the row it came from.
class XmasScreenGrants : public ILootProcessor {
public:
    // Matches the loot type of the reward rows built by the fixture; a reward of another type
    // would not be collected by this processor.
    Data::LootType LootType() const override { return Data::LootType::Stamina; }
    // Keeps the order of arrival, so a row with two rewards leaves two entries, such as 300
    // followed by 301 for the 300-point rung.
    void ProcessingLoot(const ILoot& loot) override { amounts.push_back(loot.Amount()); }
    std::vector<int> amounts;
};

// Gives ten in the morning unless an hour is passed. The difference matters here: the clock
// usually stands at mid-morning, while stored start dates are midnights, so At(2026, 12, 20) and
// At(2026, 12, 20, 0) are different moments of the same event day.
DateTime At(int year, unsigned month, unsigned day, int hour = 10) {
    using namespace std::chrono;
    return DateTime(sys_days(std::chrono::year(year) / month / day)) + hours(hour);
}

// Owns the whole chain of hub, manager and screen, plus the records its hooks write. The manager
// is built on the hub's profile and the screen on the manager, which sets both the order of
// construction and the order of release.
class SpecialEventScreenTest : public QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        // Points file reads at the data folder of the source tree, so that the result does not
        // depend on the working directory.
        Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
        // Sets the clock before the hub exists. A test that opens the screen without a stored
        // start date therefore has 20 December as day 0.
        SetNow(At(2026, 12, 20));
        hub_ = MakeBareHub();
        texts_ = UseAchievementTexts();
        // A value below zero is taken to mean that the tracker does not exist yet, so names that
        // are already registered are not added a second time.
        for (const char* name : {"ARENA_WIN", "DAILY_PLAY_RAID", "DAILY_KILL_BOSS", "DAILY_KILL_MONSTER", "DAILY_KILL_ELITE"})
            if (Statistic::GetFloatValueFromTracker(name) < 0.f) StatisticDirector::NewFloatValueTracker(name);
        *hub_->materials = Items::MaterialBag(ItemsTest::MaterialRows({{Data::MaterialType::XmasSock, {"Event"}}}));
        // Turns the first parameter of a reward row into the loot amount. A row without
        // parameters, or with text that does not start with a number, throws here instead of
        // granting a wrong amount.
        factory_.AddLootCreator(LootType::Stamina, [](const LootParams& p) -> LootPtr { return std::make_shared<StaminaLoot>(std::stoi(p.Params.at(0))); });
        // The fixture keeps its own handle beside the handler's, which lets tests read the
        // collected amounts directly.
        grants_ = std::make_shared<XmasScreenGrants>();
        handler_.AddLootProcessor(grants_);
        // This is static configuration that outlives the fixture, so TearDown sets it back to 0.
        // The tests expect 50 both on the slot's label and as the charge for a missed day.
        Data::Config::MissLoginGemPrice = 50;
    }
    // Releases in reverse order of construction: the screen first, then the manager it works on,
    // then the hub with the profile the manager was built on. Only then does the base fixture
    // clean up.
    void TearDown() override {
        screen_.reset();
        xmas_.reset();
        hub_.reset();
        Data::Config::MissLoginGemPrice = 0;
        QuestFixture::TearDown();
    }
    // The tag becomes the loot amount through the creator registered in SetUp, so Stamina(7) is
    // later seen as a grant of 7.
    static LootParams Stamina(int tag) { return {LootType::Stamina, std::to_string(tag)}; }

    // Builds a fresh manager and replaces the earlier one. Call it before Open when a test needs a
    // ladder or wants to edit the save first, because Open makes a manager without a ladder when
    // none exists, and an open screen was given the manager of its time.
    XmasManager& Manager(std::vector<std::shared_ptr<ChargePointRewards>> ladder = {}) {
        QuestServices popup;
        // Counts queued reward popups instead of showing them; the claim test expects one popup
        // for a single claimed day.
        popup.QueueLoot = [this](const LootPtr&) { ++queued_; };
        // Three socks of equal ratio pay 101, 102 and 103, which keeps their amounts apart from
        // the login rows' 0 to 13.
        std::vector<std::shared_ptr<SockRewards>> socks;
        for (int i = 1; i <= 3; ++i)
            socks.push_back(std::make_shared<SockRewards>(SockRewards{.Id = "S" + std::to_string(i), .Ratio = 1.f, .Rewards = Stamina(100 + i)}));
        // The remote switch is on and the event ends at midnight on 31 December, so the clock
        // settings of 20 to 23 December fall inside it.
        xmas_ = std::make_unique<XmasManager>(socks, *hub_->PlayerData, popup, handler_, factory_, ladder,
                                              XmasRemote{.Enabled = [] { return true; }, .EndDate = [] { return At(2026, 12, 31, 0); }});
        return *xmas_;
    }
    // Assembles the screen and shows it. With the default of 14 days the rows carry the keys "0"
    // to "13", and row n pays n stamina.
    SpecialEventPresenter& Open(int days = 14) {
        // A manager the test has already prepared is kept, together with its ladder and any start
        // date written to its save.
        if (!xmas_) Manager();
        std::vector<std::shared_ptr<ChristmasLoginRewards>> rows;
        for (int day = 0; day < days; ++day)
            rows.push_back(std::make_shared<ChristmasLoginRewards>(ChristmasLoginRewards{.Day = std::to_string(day), .Rewards = Stamina(day)}));
        root_ = &Host::GameObject::CreateWithRect("UIRoot");
        root_->AddComponent<Host::UI::Canvas>();
        scene_ = &root_->AddComponent<XmasScene>();
        const auto asset = Host::TemplateRegistry::Get("ui/SpecialEventView");
        // An ASSERT cannot be used here because it returns without a value, and this function has
        // to return a reference.
        EXPECT_TRUE(asset);
        Host::GameObject& view = Host::Instantiate(*asset, root_->transform());
        // The call goes through the base type because XmasScene declares an Initialize of its own,
        // which hides the base's overload of that name.
        Tallowpine::UI::BaseScenePresenter& base = *scene_;
        base.Initialize(root_->AddComponent<XmasController>());
        // Only the hooks whose effect a test reads are filled in here; the set is passed through
        // StubUnsetHooks before the presenter receives it.
        XmasScreenServices services;
        services.ShowTopBar = [this](const std::string& title) { titles_.push_back(title); };
        services.SaveGame = [this] { ++saves_; };
        // Records the price that was asked for and answers from the real wallet, so the refusal at
        // 49 gems and the purchase at 50 depend on the actual balance.
        services.HasEnoughGem = [this](int gems) {
            asked_.push_back(gems);
            return hub_->PlayerData->CurrencyBag.HasEnough(CurrencyType::Gem, static_cast<float>(gems));
        };
        // Stands in for opening the dialog: it counts the request and keeps the callback, so a
        // test can check that the screen passed one.
        services.ShowSockOpen = [this](std::function<void()> onClose) {
            ++sockDialogs_;
            onClose_ = std::move(onClose);
        };
        screen_ = std::make_shared<SpecialEventPresenter>(*scene_, view.transform(), rows, *xmas_, hub_->StoreManager.get(), TestHooks::StubUnsetHooks(services));
        // The scene is given the presenter before the first Show, so the screen opens as a
        // registered part of its scene.
        scene_->AddViewPresenter(screen_);
        screen_->Show();
        return *screen_;
    }
    // Usable only after Open, since it goes through the screen without a check; Slot depends on it
    // in the same way.
    XmasDailyLoginPresenter& Login() { return screen_->dailyLogin(); }
    // The index is zero-based, so Slot(0) is the one labelled "Day 1". An index past the rows
    // throws from at() instead of reading beyond the list.
    LoginSlot& Slot(std::size_t i) { return *Login().View()->slots.value().at(i).get(); }
    // Used after a clock change to bring the slots up to date with the new day. Each call also
    // passes through Hide, and hiding is what triggers the save hook, so saves_ grows with it.
    void Reopen() {
        screen_->Hide();
        screen_->Show();
    }
    // Reads the wallet itself and not a label, so a charge is checked where it is stored.
    float Gems() const { return hub_->PlayerData->CurrencyBag.GetCurrency(CurrencyType::Gem).TotalAmountFloat(); }

    BareHubPtr hub_;
    LootFactory factory_;
    LootHandler handler_;
    std::shared_ptr<XmasScreenGrants> grants_;
    std::unique_ptr<XmasManager> xmas_;
    Host::GameObject* root_ = nullptr;
    XmasScene* scene_ = nullptr;
    std::shared_ptr<SpecialEventPresenter> screen_;
    std::vector<std::string> titles_;
    std::vector<int> asked_;
    std::function<void()> onClose_;
    int saves_ = 0, queued_ = 0, sockDialogs_ = 0;
    std::shared_ptr<AchievementTexts> texts_;
};

// Opening at ten o'clock stores midnight of that day as the start. Days therefore change with the
// calendar and not 24 hours after the first visit.
TEST_F(SpecialEventScreenTest, TheFirstOpeningIsDayZeroWhoseGiftIsClaimableThatDayAndMissedFromTheNext) {
    Open();
    EXPECT_EQ(titles_, std::vector<std::string>{"NoelEvent"});
    EXPECT_EQ(xmas_->save.XmasStartDate, "2026-12-20T00:00:00");
    EXPECT_EQ(xmas_->XmasEventStartDate, At(2026, 12, 20, 0));
    EXPECT_EQ(Slot(0).day->text(), "Day 1");
    EXPECT_EQ(Slot(0).priceBuy->text(), "50");
    EXPECT_TRUE(LoginSlot::Shown(Slot(0).canClaimStatus));
    EXPECT_FALSE(LoginSlot::Shown(Slot(0).missStatus));
    EXPECT_FALSE(LoginSlot::Shown(Slot(1).canClaimStatus) || LoginSlot::Shown(Slot(1).missStatus));  // a future day shows none

    // Only 14 hours and one second after the first opening, yet a new calendar day: slot 0 turns
    // from claimable to missed and slot 1 becomes today's.
    SetNow(At(2026, 12, 21, 0) + std::chrono::seconds(1));
    Reopen();
    EXPECT_EQ(xmas_->save.XmasStartDate, "2026-12-20T00:00:00");  // kept, not today
    EXPECT_TRUE(LoginSlot::Shown(Slot(0).missStatus));
    EXPECT_FALSE(LoginSlot::Shown(Slot(0).canClaimStatus));
    EXPECT_TRUE(LoginSlot::Shown(Slot(1).canClaimStatus));
    // The start date survives the save record's round of text.
    EXPECT_EQ(XmasDailyLoginPresenter::FromSortable(*xmas_->save.XmasStartDate), At(2026, 12, 20, 0));
}

// With the start on the 20th and the clock on the 22nd, two days have gone: rows 0 and 1 are
// missed, row 2 is today's and row 3 is still to come.
TEST_F(SpecialEventScreenTest, OnlyTodaysGiftCanBeClaimedAndOnlyOnce) {
    Open();
    SetNow(At(2026, 12, 22));
    Reopen();
    EXPECT_FALSE(Login().Claim(0));  // missed: only bought
    EXPECT_FALSE(Login().Claim(3));  // future
    EXPECT_TRUE(grants_->amounts.empty());
    ASSERT_TRUE(Login().Claim(2));
    EXPECT_EQ(grants_->amounts, std::vector<int>{2});
    EXPECT_EQ(queued_, 1);
    // The save is keyed by the row's zero-based Day text, not by the one-based number on the
    // slot's label.
    EXPECT_TRUE(xmas_->save.ClaimedXmasDailyGift.at("2"));
    EXPECT_TRUE(LoginSlot::Shown(Slot(2).alreadyClaimStatus));
    EXPECT_FALSE(LoginSlot::Shown(Slot(2).canClaimStatus));
    // The second claim on the same day is refused, and the unchanged number of grants shows that
    // nothing was paid before the refusal.
    EXPECT_FALSE(Login().Claim(2));
    EXPECT_EQ(grants_->amounts.size(), 1u);
    // The slot's button claims the same way.
    SetNow(At(2026, 12, 23));
    Reopen();
    Slot(3).claimBtn->onClick.Invoke();
    EXPECT_EQ(Login().StateOf(3), State::Claimed);
}

// The manager is made first so that a stored date is already in its save when the screen opens for
// the first time. With the clock on 20 December 2026, a date nine months old is kept, while one of
// eleven months and a day, or one that cannot be read, gives way to today. The cases place the
// limit somewhere between those two ages without pinning it.
TEST_F(SpecialEventScreenTest, AStartDateFromAnEarlierSeasonIsReplacedAtTheNextOpening) {
    Manager();
    struct Case {
        const char* stored;
        const char* expected;
    };
    for (const Case c : {Case{"2026-01-19T00:00:00", "2026-12-20T00:00:00"},   // 11 months old
                         Case{"2026-03-20T00:00:00", "2026-03-20T00:00:00"},   // 9 months old
                         Case{"not a date", "2026-12-20T00:00:00"}}) {
        xmas_->save.XmasStartDate = std::string(c.stored);
        // The first case goes through a fresh Open and the later ones through Reopen, so a stored
        // date is examined at later showings too.
        if (!screen_) Open();
        else Reopen();
        EXPECT_EQ(xmas_->save.XmasStartDate, c.expected) << c.stored;
    }
}

// With a container width of 800 the offset moves in halves: 0 on day 5, 400 on days 6 to 9, and
// 800 on days 10 to 13. Day 20 lies past the last of the 14 rows and leaves the container where it
// was.
TEST_F(SpecialEventScreenTest, TheSlotContainerFollowsTheDaysGone) {
    Manager();
    struct Case {
        int day;
        float x;
    };
    bool opened = false;
    for (const Case c : {Case{5, 0.f}, Case{6, 400.f}, Case{7, 400.f}, Case{9, 400.f}, Case{10, 800.f}, Case{12, 800.f}, Case{13, 800.f},
                         Case{20, 123.f}}) {
        // The start is pinned to 1 December in every pass, so setting the clock to 1 + day makes
        // exactly that many days gone; day 6 is 7 December.
        xmas_->save.XmasStartDate = std::string("2026-12-01T00:00:00");
        SetNow(At(2026, 12, 1 + static_cast<unsigned>(c.day)));
        if (!opened) {
            Open();
            opened = true;
        }
        // Fixes the width the offsets are derived from, so the expected 400 and 800 do not depend
        // on the layout's own measure.
        Login().View()->containerWidth = 800.f;
        Host::Transform& container = *Login().View()->spawnRoot;
        // The odd starting place makes both outcomes visible: x still at 123 proves that nothing
        // was moved, and y at 7 proves that a move changes x alone.
        container.SetLocalPosition({123.f, 7.f, 0.f});
        Reopen();
        EXPECT_EQ(Login().ElapsedDays(), c.day);
        EXPECT_FLOAT_EQ(container.localPosition().x, c.x) << "day " << c.day;
        EXPECT_FLOAT_EQ(container.localPosition().y, 7.f);
    }
}

// On the 23rd, rows 0 to 2 are missed, row 3 is today's and row 4 lies ahead. The price is 50, so
// 49 gems test the refusal and 50 the exact payment.
TEST_F(SpecialEventScreenTest, AMissedDayIsBoughtWithExactlyItsPriceAndNotWithoutIt) {
    Open();
    SetNow(At(2026, 12, 23));
    Reopen();
    // Must stay a reference, because a copy of the bag would leave the profile that pays for the
    // purchase unchanged.
    auto& wallet = hub_->PlayerData->CurrencyBag;
    wallet.SetAmount(CurrencyType::Gem, 49.f);
    // The refusal comes after the gem check, so the price is recorded in asked_ while wallet,
    // grants and slot state stay as they were.
    EXPECT_FALSE(Login().BuyMissedDay(0));
    EXPECT_EQ(asked_, std::vector<int>{50});
    EXPECT_FLOAT_EQ(Gems(), 49.f);
    EXPECT_TRUE(grants_->amounts.empty());
    EXPECT_EQ(Login().StateOf(0), State::Missed);

    wallet.SetAmount(CurrencyType::Gem, 50.f);
    // Goes through the slot's button this time, which covers the wiring as well as the purchase.
    Slot(0).buyBtn->onClick.Invoke();
    EXPECT_FLOAT_EQ(Gems(), 0.f);
    // Row 0 pays an amount of 0, so the single entry proves that a grant happened; an empty list
    // would mean that none did.
    EXPECT_EQ(grants_->amounts, std::vector<int>{0});
    EXPECT_EQ(Login().StateOf(0), State::Claimed);
    EXPECT_TRUE(LoginSlot::Shown(Slot(0).alreadyClaimStatus));
    EXPECT_FALSE(LoginSlot::Shown(Slot(0).missStatus));

    // Neither a claimed day nor today nor a future day can be bought.
    wallet.SetAmount(CurrencyType::Gem, 500.f);
    // Row 0 is claimed by now, row 3 is today's and row 4 is in the future. With 500 gems in the
    // wallet, a lack of gems cannot be what refuses them.
    for (std::size_t row : {0u, 3u, 4u}) EXPECT_FALSE(Login().BuyMissedDay(row)) << row;
    EXPECT_FLOAT_EQ(Gems(), 500.f);
}

// The ladder has rungs at 100, 300 and 500 with two rewards each, and the player holds 350 points,
// so the first two are within reach and the third is not.
TEST_F(SpecialEventScreenTest, TheChargeLadderIsCumulativeAndRefusesARowAboveThePoints) {
    std::vector<std::shared_ptr<ChargePointRewards>> ladder;
    for (int point : {100, 300, 500})
        ladder.push_back(std::make_shared<ChargePointRewards>(
            ChargePointRewards{.Id = "C" + std::to_string(point), .Point = point, .Rewards = {Stamina(point), Stamina(point + 1)}}));
    // The ladder has to reach the manager before Open, which would otherwise make a manager
    // without one.
    Manager(ladder).SetChargePoint(350);
    Open();
    screen_->ShowPresenter(EventBoard::ChargePointXmas);
    XmasChargePointPresenter& charge = screen_->charge();
    const auto& slots = charge.View()->rewards.value();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(charge.View()->pointText->text(), "Your Points: 350");
    EXPECT_EQ(slots[2]->point->text(), "500");
    // The glow marks what can be claimed now: 100 and 300 are covered by 350 points, 500 is not.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(slots[i]->shinyEffect->activeSelf(), i < 2) << i;

    EXPECT_FALSE(charge.ClaimGift(2));
    EXPECT_TRUE(grants_->amounts.empty());
    // Claims the middle rung before the lowest, so rungs need not be taken in order. Both of its
    // rewards arrive, in the order of the row.
    ASSERT_TRUE(charge.ClaimGift(1));
    EXPECT_EQ(grants_->amounts, (std::vector<int>{300, 301}));
    // Because points are compared and not deducted, the 100 rung can still be claimed afterwards;
    // spending would have left 50, too few for it.
    EXPECT_EQ(xmas_->ChargePoint(), 350);  // not spent
    EXPECT_TRUE(slots[1]->claimedOverlay->activeSelf());
    EXPECT_FALSE(slots[1]->claimBtn->gameObject().activeSelf());
    EXPECT_FALSE(slots[1]->shinyEffect->activeSelf());
    EXPECT_FALSE(charge.ClaimGift(1));
    EXPECT_TRUE(charge.ClaimGift(0));
    // Two claimed rungs with two rewards each make four grants; the refused claims added none.
    EXPECT_EQ(grants_->amounts.size(), 4u);
}

TEST_F(SpecialEventScreenTest, BoardsOpenOneAtATimeWithTheirButtonLitAndTheScreenSavesWhenItHides) {
    Open();
    SpecialEventView& view = *screen_->View();
    EXPECT_EQ(screen_->Selected(), &screen_->dailyLogin());
    EXPECT_TRUE(view.GetButton(EventBoard::DailyCXmasLogin)->_highlightImage->enabled());
    // Calls the button's handler with the button itself as argument, which imitates a press
    // without any pointer input.
    view.GetButton(EventBoard::XmasSock)->OnClick(*view.GetButton(EventBoard::XmasSock));
    EXPECT_TRUE(screen_->sock().IsShowing());
    EXPECT_FALSE(screen_->dailyLogin().IsShowing());
    EXPECT_FALSE(view.GetButton(EventBoard::DailyCXmasLogin)->_highlightImage->enabled());
    EXPECT_TRUE(view.GetButton(EventBoard::XmasSock)->_highlightImage->enabled());
    // The value is caught by hand because the text is checked too: an unknown board has to be
    // reported by its number.
    try {
        screen_->ShowPresenter(static_cast<EventBoard>(7));
        ADD_FAILURE() << "no throw";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "missing presenter for event: 7");
    }
    // Switching boards, and the failed switch, must not save; the save belongs to hiding the
    // screen.
    EXPECT_EQ(saves_, 0);
    screen_->Hide();
    EXPECT_EQ(saves_, 1);
    screen_->Show();
    EXPECT_TRUE(screen_->dailyLogin().IsShowing());  // the login board first at every show
    EXPECT_FALSE(screen_->sock().IsShowing());
    // The bare store sells no seasonal bundle: both stay hidden.
    EXPECT_FALSE(screen_->bundle().View()->bundle1->gameObject().activeSelf());
    EXPECT_FALSE(screen_->bundle().View()->bundle2->gameObject().activeSelf());
}

// One button has two results that depend on the sock count: with none it reveals the list of
// contents, and with at least one it asks for the dialog.
TEST_F(SpecialEventScreenTest, TheSockButtonListsTheContentsWithoutSocksAndOpensTheDialogWithThem) {
    Open();
    screen_->ShowPresenter(EventBoard::XmasSock);
    XmasSockView& view = *screen_->sock().View();
    // One item for each of the three sock rewards the fixture's manager was given.
    EXPECT_EQ(view.items.value().size(), 3u);
    view.currentItem->Click();
    EXPECT_TRUE(view.RewardsCanvas->activeSelf());
    EXPECT_EQ(sockDialogs_, 0);
    hub_->PlayerData->MaterialBag.AddMaterial(Data::MaterialType::XmasSock, 2);
    view.currentItem->Click();
    EXPECT_EQ(sockDialogs_, 1);
    // The dialog hook must receive a callable close callback, not an empty function.
    ASSERT_TRUE(onClose_);
}

// Tests the sock dialog alone: it is given the manager directly, and no event screen is opened
// around it. Clock, loot recording and teardown come from the parent fixture.
class XmasSockOpenDialogTest : public SpecialEventScreenTest {
protected:
    // Order matters: the socks are in the bag and the manager and close handler are attached
    // before Show, so the labels and buttons of the opened dialog reflect the amount passed in.
    XmasSockOpenDialog& Dialog(int socks) {
        Manager();
        hub_->PlayerData->MaterialBag.SetMaterialAmount(Data::MaterialType::XmasSock, socks);
        // Registers the template only when its key is not yet known, so another test that already
        // registered it causes no second registration.
        if (!Host::TemplateRegistry::Has(XmasSockOpenDialog::TemplateKey())) XmasSockOpenDialog::RegisterTemplate();
        Host::GameObject& copy = Host::Instantiate(*Host::TemplateRegistry::Get(XmasSockOpenDialog::TemplateKey()));
        auto& dialog = *copy.GetComponent<XmasSockOpenDialog>();
        // The dialog borrows the manager through a raw pointer; the fixture remains its owner.
        dialog.xmas = xmas_.get();
        dialog.OnClose = [this] { ++closed_; };
        dialog.Show();
        return dialog;
    }
    int closed_ = 0;
};

// The label offers all 1500, but one press opens 1000 at most. The remaining 500 must stay in the
// bag, because only opened socks are paid for.
TEST_F(XmasSockOpenDialogTest, OpeningAllSpendsOnlyTheSocksItOpens) {
    XmasSockOpenDialog& dialog = Dialog(1500);
    EXPECT_TRUE(dialog.OpenAll->gameObject().activeSelf());
    EXPECT_EQ(dialog.openAllLabel->text(), "Open X1500");
    dialog.OpenAll->onClick.Invoke();
    EXPECT_EQ(grants_->amounts.size(), 1000u);
    EXPECT_EQ(xmas_->SockAmount(), 500);
    // Twenty steps of 0.05 seconds give the dialog one second of engine time to close; the close
    // callback must have run once by then.
    for (int i = 0; i < 20; ++i) Host::Engine::Step(0.05f);
    EXPECT_EQ(closed_, 1);
}

// A single sock is the boundary case: opening all would equal opening one, so only the single
// button is offered, and it empties the bag.
TEST_F(XmasSockOpenDialogTest, ExactlyOneSockHidesOpenAllAndOpensOne) {
    XmasSockOpenDialog& dialog = Dialog(1);
    EXPECT_FALSE(dialog.OpenAll->gameObject().activeSelf());
    EXPECT_EQ(dialog.openLabel->text(), "Open X1");
    dialog.Open->onClick.Invoke();
    EXPECT_EQ(grants_->amounts.size(), 1u);
    EXPECT_EQ(xmas_->SockAmount(), 0);
}

}  // namespace
}  // namespace QuestTest
