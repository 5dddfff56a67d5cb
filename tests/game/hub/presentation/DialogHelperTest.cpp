#include "tests/game/features/items/ItemTestSupport.h"
#include "game/hub/presentation/DialogHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/stat/Stat.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogs.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/CellRecords.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/menus/DialogNotEnoughMoney.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "tests/game/features/shop/screens/ShopTabStandIns.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/store/ThinStoreItems.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/features/items/ui/ItemInfoPanel.h"
#include "game/features/items/ui/RewardDialogs.h"
#include "game/features/shop/IAdsManager.h"
#include "host/ui/Pointer.h"
#include "framework/ui/StockDialogTemplates.h"
#include "game/features/scenes/PauseDialogs.h"
#include "host/app/Application.h"
#include "host/assets/Assets.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "host/ui/Widgets.h"
#include "framework/scenes/BaseSceneManager.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/progression/blacksmith/EnhanceResultDialog.h"
#include "game/features/progression/crafting/ConfirmCraftItemDialog.h"
#include "game/features/quests/DailyRewardDialogs.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/SaveContracts.h"
#include "tests/support/BareHub.h"
#include "game/hub/save/GameUpgradeManager.h"
#include "game/hub/save/ui/SaveGameDialog.h"
#include "game/features/services/LoginModalDialog.h"
#include "game/features/profile/PlayerData.h"
#include "host/platform/Device.h"
#include "host/platform/GamesServices.h"
#include "host/platform/Platform.h"
#include "host/platform/SocialLogin.h"
#include "host/platform/Toasts.h"
#include "tests/framework/ui/DialogFixture.h"
#include "tests/game/core/HookStubs.h"
#include "tests/game/features/progression/StandInItem.h"
#include "tests/game/hub/presentation/DialogTestLocator.h"

namespace {

using namespace Framework;
using Data::CurrencyType;
using Tallowpine::UI::ModalDialogData;

// Texts by key; "Noti_" keys are formats of one value ("<key> {0}"), every other key reads as itself.
class KeyLocalization : public Tallowpine::Localization::ILocalizationManager {
public:
    // The added placeholder makes the formatted value visible to a test: "Noti_NotEnoughGem"
    // formatted with 25 reads "Noti_NotEnoughGem 25".
    std::string GetLocalizedString(std::string_view id) const override {
        std::string text(id);
        if (text.starts_with("Noti_")) text += " {0}";
        return text;
    }
    // Takes its format from the overload above, so a key has the same base text with and without
    // arguments.
    std::string GetLocalizedString(std::string_view id, std::span<const Tallowpine::Util::FormatArg> args) const override {
        return Tallowpine::Util::Format(GetLocalizedString(id), args);
    }
    Tallowpine::Localization::SystemLanguage CurrentLanguage() const override {
        return Tallowpine::Localization::SystemLanguage::English;
    }
    // Listeners are not kept, since the language stays English for the whole test and there is no
    // change to announce.
    void Register(const std::shared_ptr<Tallowpine::Localization::ILocalizable>&) override {}
    void Unregister(const std::shared_ptr<Tallowpine::Localization::ILocalizable>&) override {}
    void SetLanguage(Tallowpine::Localization::SystemLanguage) override {}
    bool SupportLanguage(Tallowpine::Localization::SystemLanguage) const override { return true; }
    void ApplyCurrentLanguage() override {}
    void ClearListeners() override {}
};

// An ad mediation under the test's control: whether an ad is ready, whether a placement is
// capped, and every placement asked for.
class FakeAds : public IAdsManager {
public:
    // The two flags refuse at different points: without ready the caller can see beforehand that
    // there is no ad, while capped shows up only when the ad is requested.
    bool ready = true;
    bool capped = false;
    std::vector<std::string> shown;
    void Initialize() override {}
    void Tick(float) override {}
    void EnableInterstitialAd(bool) override {}
    bool EnableInterstitialAd() const override { return false; }
    void Dispose() override {}
    bool IsRewardedAdReady() const override { return ready; }
    // The placement is recorded before the answer is worked out, so a refused request also appears
    // in shown.
    bool TryShowRewardedAd(std::string_view placement) override {
        shown.emplace_back(placement);
        return ready && !capped;
    }
    // Reports completion for the latest placement asked for, or for an empty one if there was
    // none. The test decides when it happens, and a second call stands for some later ad.
    void Complete() { CompleteRewardedAd(shown.empty() ? std::string() : shown.back()); }
};

// Counts what the currency processor grants.
class CountingCurrencyProcessor : public ILootProcessor {
public:
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    void ProcessingLoot(const ILoot& loot) override {
        // The cast is unchecked, so this processor must be given currency loot only, the type that
        // LootType() declares.
        const auto& currency = static_cast<const CurrencyLoot&>(loot);
        granted[currency.currencyType] += currency.amount;
    }
    // Sums by currency. Indexing it inserts a zero for a currency that was not paid, so a test
    // that expects it to be empty must not index it first.
    std::map<CurrencyType, int> granted;
};

// Base fixture for the facade tests. It owns the services the facade points to and offers short
// helpers for adding dialog rows, setting the wallet, collecting open dialogs and placing a menu
// scene.
class DialogHelperTest : public DialogTesting::DialogFixture {
protected:
    // The order counts: the locator comes before any dialog opens, the table is filled before the
    // manager is initialised, and the facade is set up last, once the services it points to are
    // ready.
    void SetUp() override {
        DialogFixture::SetUp();
        DialogTesting::InstallLocator(localization);

        // Several rows share one dialog id; the dialog class tells them apart.
        AddDialog<Menus::DialogNotEnoughMoney>(DialogId::GenericYesNo);
        ShopBuyDialogTemplates::Register();
        for (auto& row : ShopBuyDialogTemplates::Table()) manager->modalDialogData.push_back(std::move(row));
        AddDialog<Stages::ResurrectDialog>(DialogId::GenericYesNo);
        AddDialog<Tallowpine::UI::SaveGameDialog>(DialogId::GenericOk);
        AddPatchNotes();
        // The template is registered first, because the row that follows fetches it from the
        // registry.
        LoginModalDialog::RegisterTemplate();
        manager->modalDialogData.push_back(
            ModalDialogData::Of<LoginModalDialog>(DialogId::GenericOk, Host::TemplateRegistry::Get(LoginModalDialog::TemplateKey())));
        GeneralLootPreviewDialog::RegisterTemplate();
        manager->modalDialogData.push_back(ModalDialogData::Of<GeneralLootPreviewDialog>(
            DialogId::ReceiveLootPopup, Host::TemplateRegistry::Get(GeneralLootPreviewDialog::TemplateKey())));
        ItemInfoTemplates::Register();
        manager->modalDialogData.push_back(
            ModalDialogData::Of<ItemCompareDialog>(DialogId::GenericOk, Host::TemplateRegistry::Get(ItemInfoTemplates::CompareDialogPath)));
        manager->Initialize();

        // A huge default balance keeps tests that are not about money clear of the shortage path;
        // the others set their amount through Wallet.
        auto gold = std::make_unique<Items::Currency>("Gold", CurrencyType::Gold, 1e9f);
        auto gem = std::make_unique<Items::Currency>("Gem", CurrencyType::Gem, 1e9f);
        currencies.AddCurrency(std::move(gold));
        currencies.AddCurrency(std::move(gem));
        // Kept as a shared pointer in the fixture as well, so a test can read the totals after the
        // handler has paid out.
        processor = std::make_shared<CountingCurrencyProcessor>();
        lootHandler.AddLootProcessor(processor);
        // The slots need the dialog manager because a click on an item slot opens the item's
        // information dialog.
        auto slotServices = std::make_shared<IconSlotServices>();
        slotServices->dialogManager = manager;
        iconSlots.Init(slotServices);

        // The facade receives addresses of fixture members. Services not named here, such as the
        // store and the login calls, stay at their defaults, and a later SetUp supplies a new set.
        DialogHelper::SetUp({.dialogManager = manager,
                             .currencyBag = &currencies,
                             .iconSlotHandler = &iconSlots,
                             .adsManager = &ads,
                             .lootFactory = &lootFactory,
                             .lootHandler = &lootHandler,
                             .rewardsEffectManager = &rewards});
    }
    void TearDown() override {
        // The facade lets go of the fixture's members before the dialogs and the members
        // themselves are destroyed.
        DialogHelper::Reset();
        DialogFixture::TearDown();
    }

    // Registers a template holding just the component T and adds its row. The key comes from the
    // current table size, so with 4 rows it is "test-dialogs/4"; since the table grows with each
    // call, the next key differs. The manager has to be initialised afterwards for the row to
    // count.
    template <class T> void AddDialog(DialogId id) {
        const std::string key = "test-dialogs/" + std::to_string(manager->modalDialogData.size());
        Host::TemplateRegistry::Register(key, [](Host::GameObject& root) { root.AddComponent<T>(); });
        manager->modalDialogData.push_back(ModalDialogData::Of<T>(id, Host::TemplateRegistry::Get(key)));
    }
    // Builds the one part the patch notes need beyond the stock component: a rich text named
    // "VersionText", by which the test later finds it.
    void AddPatchNotes() {
        Host::TemplateRegistry::Register("test-dialogs/PatchNotes", [](Host::GameObject& root) {
            root.AddComponent<Tallowpine::UI::NotificationOkDialog>();
            Host::GameObject::CreateWithRect("Body", &root.transform());
            // Child 0 is the "Body" made on the line before, so the label sits two levels below
            // the root.
            Host::GameObject& label = Host::GameObject::CreateWithRect("VersionText", &root.transform().GetChild(0));
            label.AddComponent<Host::UI::RichText>();
        });
        manager->modalDialogData.push_back(ModalDialogData::Of<Tallowpine::UI::NotificationOkDialog>(
            DialogId::PatchNotes, Host::TemplateRegistry::Get("test-dialogs/PatchNotes")));
    }

    // Replaces the balance instead of adding to it, so a test can call it repeatedly without
    // working out differences.
    void Wallet(CurrencyType type, float amount) { currencies.GetCurrency(type).SetAmount(amount, false); }

    // The dialogs of a class now open (active), oldest first.
    template <class T> static std::vector<T*> Open() { return Host::FindObjectsOfType<T>(); }
    // Gives the most recently opened dialog of the class, or null when none is open.
    template <class T> static T* Latest() {
        auto open = Open<T>();
        return open.empty() ? nullptr : open.back();
    }
    // Reads the toasts that are still open, in opening order. They leave by themselves after a
    // while, so a test has to read them before it runs many frames.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (auto* toast : Open<AutoHideNotificationDialog>()) texts.push_back(toast->_textUI->text());
        return texts;
    }
    // Places a menu scene with a top bar. Its presence is what makes a currency shortage open the
    // dialog with its offers; without it the facade turns to the scene manager.
    Menus::MenuScenePresenter& MenuScene() {
        auto& presenter = Host::GameObject::Create("MenuScene").AddComponent<Menus::MenuScenePresenter>();
        Menus::TopBarServices bar;
        // Nothing has to open here, because the tests read the top bar's own counters of what was
        // shown.
        bar.showGoldPackage = [] {};
        topBar = std::make_shared<Menus::TopBarPresenter>(
            presenter, Host::GameObject::Create("TopBar").transform(), std::move(bar));
        presenter.AddViewPresenter(topBar);
        return presenter;
    }

    std::shared_ptr<KeyLocalization> localization = std::make_shared<KeyLocalization>();
    Items::CurrencyBag currencies;
    LootFactory lootFactory;
    LootHandler lootHandler;
    std::shared_ptr<CountingCurrencyProcessor> processor;
    IconSlotHandler iconSlots;
    // A rune bag with no runes, present because the rewards manager below takes one.
    ItemsTest::TestRuneBag runes{{}};
    Items::BoosterDatabase boosters;
    // Takes the addresses of members declared above and calls runes.bag.get() while being
    // constructed. Members are initialised in declaration order, so this line has to stay below
    // iconSlots, lootHandler, runes, boosters and lootFactory.
    RewardsEffectManager rewards{nullptr, &iconSlots, &lootHandler, runes.bag.get(), &boosters, &lootFactory};
    FakeAds ads;
    // Null until MenuScene() is called.
    std::shared_ptr<Menus::TopBarPresenter> topBar;
};

// A scene manager that records the scene changes asked of it, with the menu in its table.
class RecordingHub : public Tallowpine::SceneManagement::BaseSceneManager {
public:
    int changes = 0;
    // The table holds the menu alone, with three empty object handles. That is enough because
    // StartChangeScene is overridden and no scene is loaded.
    void Prepare() {
        _sceneData = {std::make_shared<Tallowpine::SceneManagement::SceneData>(
            "Menu", typeid(Menus::MenuSceneController), Host::Handle<Host::GameObject>{}, Host::Handle<Host::GameObject>{},
            Host::Handle<Host::GameObject>{})};
        // The asynchronous result is dropped, so Prepare does not wait on it.
        Initialize().Forget();
    }

protected:
    // Counting in place of changing leaves the chosen next scene and the short-term memory as they
    // were when the change was requested, ready for the test to inspect.
    void StartChangeScene() override { ++changes; }
};

// Covers a surplus, 30 gems against 25, and the exact boundary, 2500.9 gold against 2500.9: having
// just the amount asked for is enough.
TEST_F(DialogHelperTest, EnoughCurrencyOpensNothing) {
    Wallet(CurrencyType::Gem, 30);
    EXPECT_TRUE(DialogHelper::HasEnoughGem(25));
    Wallet(CurrencyType::Gold, 2500.9f);
    EXPECT_TRUE(DialogHelper::HasEnoughGold(2500.9f));
    EXPECT_TRUE(Toasts().empty());
    EXPECT_TRUE(Open<Menus::DialogNotEnoughMoney>().empty());
}

// One shortage: the balance, the amount asked for, the two texts expected, the ad's fixed reward
// and the placement the ad is requested under.
struct ShortCase {
    CurrencyType currency;
    float have, asked;
    const char* toast;
    const char* dialog;
    int adAmount;
    const char* placement;
};

// The toast names the amount asked for (truncated), the dialog the shortfall, and the ad always
// offers the same fixed top-up.
TEST_F(DialogHelperTest, NotEnoughInTheMenuToastsTheAmountAndOffersTheShortfallAndAFixedAd) {
    // Gems: 25 asked with 7 held leaves 18 short. Gold: 2500.9 is announced as 2500, and 2500.9 -
    // 100 = 2400.9 is offered as 2400. The ad's 10 and 2000 do not depend on either number.
    const ShortCase cases[] = {
        {CurrencyType::Gem, 7, 25, "Noti_NotEnoughGem 25", "Noti_NotEnoughGem 18", 10, "need_gem"},
        {CurrencyType::Gold, 100, 2500.9f, "Noti_NotEnoughGold 2500", "Noti_NotEnoughGold 2400", 2000, "need_gold"},
    };
    MenuScene();
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.placement);
        Wallet(c.currency, c.have);
        EXPECT_FALSE(DialogHelper::HasEnough(c.currency, c.asked));
        // Exactly one toast also shows that the one from the case before has gone.
        ASSERT_EQ(Toasts().size(), 1u);
        EXPECT_EQ(Toasts()[0], c.toast);
        auto* dialog = Latest<Menus::DialogNotEnoughMoney>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->descText, c.dialog);
        EXPECT_EQ(dialog->adsText, "+" + TextMeshIconKey::ToCurrencyRichText(c.adAmount, c.currency));

        // Cleared so that the single placement checked below belongs to this case's press.
        ads.shown.clear();
        dialog->PressAds();
        ASSERT_EQ(ads.shown.size(), 1u);
        EXPECT_EQ(ads.shown[0], c.placement);
        ads.Complete();
        ads.Complete();  // a second completion is another ad's: it pays nothing here
        EXPECT_EQ(processor->granted[c.currency], c.adAmount);
        // The reward goes two ways: the processor is paid, and the same amount is queued once for
        // the reward popup.
        ASSERT_EQ(rewards.Batch().loots.size(), 1u);
        EXPECT_EQ(rewards.Batch().loots[0]->Amount(), c.adAmount);

        Frames(60);  // the toast rises away, the popup batch empties
        // Emptied so that the next case's total starts from nothing.
        processor->granted.clear();
    }
}

// The top bar's counters add up over the test, so the second half expects the gold count to be
// still 1 while the gem count rises to 1.
TEST_F(DialogHelperTest, TheDialogsOkOpensTheGoldPackageForGoldAndTheGemShopForGems) {
    MenuScene();
    Wallet(CurrencyType::Gold, 0);
    DialogHelper::HasEnoughGold(10);
    Latest<Menus::DialogNotEnoughMoney>()->PressOk();
    EXPECT_EQ(topBar->GoldPackageShown, 1);
    EXPECT_EQ(topBar->GemShopShown, 0);
    // Lets the first dialog finish closing before the next shortage opens another.
    Frames(20);

    Wallet(CurrencyType::Gem, 0);
    DialogHelper::HasEnoughGem(10);
    Latest<Menus::DialogNotEnoughMoney>()->PressOk();
    EXPECT_EQ(topBar->GoldPackageShown, 1);
    EXPECT_EQ(topBar->GemShopShown, 1);
}

// Checks two refusals. With no ad ready the press makes no request; with a capped placement the
// request is made and turned down, and the completion that follows must not reach the reward of
// the refused offer.
TEST_F(DialogHelperTest, ARefusedOrMissingAdNeverPaysLater) {
    MenuScene();
    Wallet(CurrencyType::Gem, 0);

    ads.ready = false;  // nothing ready: pressing does nothing at all
    DialogHelper::HasEnoughGem(5);
    Latest<Menus::DialogNotEnoughMoney>()->PressAds();
    EXPECT_TRUE(ads.shown.empty());
    Frames(20);

    ads.ready = true;
    ads.capped = true;  // ready but capped: refused, and the next ad elsewhere pays nothing here
    DialogHelper::HasEnoughGem(5);
    Latest<Menus::DialogNotEnoughMoney>()->PressAds();
    // The request was recorded although it was refused, which sets this case apart from the one
    // above, where nothing was asked.
    EXPECT_EQ(ads.shown.size(), 1u);
    ads.Complete();
    EXPECT_TRUE(processor->granted.empty());
    EXPECT_TRUE(rewards.Batch().loots.empty());
}

// A currency other than gold and gems is refused with an exception, not answered as affordable or
// short. The catch, in place of a plain throw check, lets the message be searched for the
// parameter's name.
TEST_F(DialogHelperTest, OnlyGoldAndGemsCanBeChecked) {
    try {
        DialogHelper::HasEnough(CurrencyType::GoldDungeonTicket, 1);
        // Reached only when the call returns normally, which must fail the test.
        FAIL() << "no failure";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("currencyType"), std::string::npos) << e.what();
    }
}

// An action passed as nullptr adds no listener, so the first argument's event counts one and the
// other three stay at zero.
TEST_F(DialogHelperTest, ShowRessurectDialogSetsOnlyTheActionsGiven) {
    auto* dialog = DialogHelper::ShowRessurectDialog([] {}, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->PayGemCallbacks().count(), 1);
    EXPECT_EQ(dialog->WatchAdsCallbacks().count(), 0);
    EXPECT_EQ(dialog->CancelEvents().count(), 0);
    EXPECT_EQ(dialog->HideEvents().count(), 0);
}

// With three lines of build information the second is shown as it is. With one line there is no
// second to take, so the dialog falls back to the application version and an exception is logged.
TEST_F(DialogHelperTest, PatchNotesShowTheSecondLineOfTheBuildInformationElseTheVersion) {
    struct Case {
        const char* buildInfo;
        const char* shown;
        bool logged;
    };
    const Case cases[] = {
        {"build 412\nabc123 2026-12-01\nextra", "abc123 2026-12-01", false},
        {"only one line", "Version: 1.0.0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildInfo);
        // Registered anew under the same name in each round, so the facade reads this case's text.
        Host::Assets::RegisterResource("BuildInfo", c.buildInfo);
        Host::LogCapture logs;
        DialogHelper::ShowPatchNotes();
        auto open = Open<Tallowpine::UI::NotificationOkDialog>();
        // The dialog of the first round may still be open in the second, so the label is looked up
        // in the last one, which belongs to this case.
        ASSERT_FALSE(open.empty());
        auto* label = Host::UI::FindWidget<Host::UI::RichText>(open.back()->gameObject(), "VersionText");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(!logs.texts(Host::LogLevel::Exception).empty(), c.logged);
    }
}

// Goes through the stock dialogs one after another without closing them; each check uses the
// pointer returned by its own call.
TEST_F(DialogHelperTest, StockQuestionsAndNoticesCarryTheirKeys) {
    auto* yesNo = DialogHelper::ShowYesNoDialog();
    ASSERT_NE(yesNo, nullptr);
    EXPECT_EQ(yesNo->_yestText->text(), "OK");
    EXPECT_EQ(yesNo->_noText->text(), "Cancel");

    auto* buy = DialogHelper::ShowConfirmBuyUsingGemDialog(120);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->_yestText->text(), "BUY");
    EXPECT_EQ(buy->_contentText->text(), "Noti_BuyConfirmGem 120");

    // The extra action must run on the yes button and not when the dialog opens, which is why the
    // flag is read after the press.
    bool more = false;
    auto* notEnough = DialogHelper::ShowNotEnoughAndBuyMore("Hammer", [&] { more = true; });
    ASSERT_NE(notEnough, nullptr);
    EXPECT_EQ(notEnough->_contentText->text(), "Noti_NotEnough Hammer");
    EXPECT_EQ(notEnough->_yestText->text(), "GetMore");
    notEnough->OnClickYes();
    EXPECT_TRUE(more);

    auto* ok = DialogHelper::ShowOkDialog("Saved");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->_contentText->text(), "Saved");

    DialogHelper::ShowLockItem();
    DialogHelper::ShowAutoHideNotificationDialog("Later", 5.f);
    // Both toasts are open together and come in the order in which they were shown, so index 1
    // below is "Later", the one given a duration.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Locked", "Later"}));
    EXPECT_EQ(Open<AutoHideNotificationDialog>()[1]->Duration(), 5.f);
}

// The wallet still holds its large default balance, yet the check says no: after Reset the facade
// has no bag to ask. Each call has to come back with null or false and leave an error in the log,
// not crash.
TEST_F(DialogHelperTest, WithoutTheFacadeSetUpNothingOpensAndTheChecksAnswerFalse) {
    DialogHelper::Reset();
    Host::LogCapture logs;
    EXPECT_EQ(DialogHelper::ShowOkDialog("x"), nullptr);
    EXPECT_FALSE(DialogHelper::HasEnoughGem(1));
    EXPECT_FALSE(logs.texts(Host::LogLevel::Error).empty());
}

// No menu scene is placed here, so a shortage leads to a scene change. The toast still appears,
// the offer dialog does not, and the wish to see the shop travels along in short-term memory.
TEST_F(DialogHelperTest, NotEnoughAwayFromTheMenuGoesToTheMenusShopOnItsGemPageForGoldAsForGems) {
    auto& hub = Host::GameObject::Create("Hub").AddComponent<RecordingHub>();
    hub.Prepare();
    // Makes this hub the scene manager the facade finds when there is no menu to ask.
    DialogTesting::RegisterSceneManager(&hub);
    Wallet(CurrencyType::Gold, 100);

    EXPECT_FALSE(DialogHelper::HasEnoughGold(2500.9f));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Noti_NotEnoughGold 2500"}));
    EXPECT_TRUE(Open<Menus::DialogNotEnoughMoney>().empty());
    EXPECT_EQ(hub.changes, 1);
    ASSERT_NE(hub.NextSceneData(), nullptr);
    EXPECT_EQ(*hub.NextSceneData()->SceneType(), std::type_index(typeid(Menus::MenuSceneController)));
    // What the memory holds is a callback to run on the shop once there is one, because no shop
    // exists when the change is requested.
    auto record = hub.GetShortTermMemory()->RetrieveMemory<Menus::MemoryOpenShop>();
    ASSERT_NE(record, nullptr);
    // Stands in for the menu's arrival: the test builds a shop by hand and runs the remembered
    // callback on it.
    Host::GameObject& shopRoot = Host::GameObject::CreateWithRect("ShopScreen");
    auto& shopScene = shopRoot.AddComponent<Menus::MenuScenePresenter>();
    auto shop = std::make_shared<ShopPresenter>(shopScene, shopRoot.transform(), MakeShopTabStandIns(shopScene, shopRoot.transform()));
    record->openShop(*shop);
    // The shortage was in gold, yet the gem tab is the one selected.
    EXPECT_EQ(shop->SelectedTab(), shop->Tabs().gem.get());
}

class NoSaves : public Save::ISaveLoadManager {
public:
    bool NeedRecoverFromCorruptedSave() const override { return false; }
    void AddSaveLoadStrategy(std::shared_ptr<Save::IGameSaver>, std::shared_ptr<Save::IGameLoader>) override {}
    bool Save() override { return false; }
    void SaveAsync(std::function<void()>) override {}
    void Load() override {}
    void LoadAsync(std::function<void()>) override {}
    Save::IGameSaver* GetSaver(int) override { return nullptr; }
    Save::IGameLoader* GetLoader(int) override { return nullptr; }
    std::string GetRawFileContent() override { return {}; }
    void ParseRootToSaveFile(const Save::ISaveRoot&, int) override {}
};

// A store item whose visibility the test picks. Being owned is what keeps it off the list, so an
// item that should not be shown is made by marking it owned.
class StoreItemOf : public Shop::ThinOwnedStoreItem {
public:
    StoreItemOf(std::string id, bool showable) : id_(std::move(id)) { isOwned = !showable; }
    std::string ItemId() const override { return id_; }

private:
    std::string id_;
};

// Adds a bare hub, a shop database and a store manager to the base fixture, then sets the facade
// up again with them. Packs are put in through StaminaPack, and purchases are seen through the
// database's success event.
class DialogHelperStoreTest : public DialogHelperTest {
protected:
    void SetUp() override {
        DialogHelperTest::SetUp();
        hub = MakeBareHub();
        // The bare hub registered the stock dialogs again, which dropped the copies the rows named.
        const auto stock = Tallowpine::UI::StockDialogTemplates::Table();
        // Only rows whose template is gone are replaced, each by the fresh stock row with the same
        // class and the same id. Matching on the id alone would not do, since different dialog
        // classes share one.
        for (auto& row : manager->modalDialogData)
            for (const auto& fresh : stock)
                if (!row.Template() && fresh.ModelType() == row.ModelType() && fresh.Id() == row.Id()) row = fresh;
        // The rows were replaced after the base fixture's call, so the manager has to take in the
        // table again.
        manager->Initialize();
        store = std::make_unique<StoreManager>(*hub, database, manager, lootFactory);
        // Names the services of the base fixture once more next to the new ones, because this call
        // supplies the whole set.
        DialogHelper::SetUp({.dialogManager = manager,
                             .currencyBag = &currencies,
                             .storeManager = store.get(),
                             .iconSlotHandler = &iconSlots,
                             .storeDatabase = &database,
                             .lootFactory = &lootFactory,
                             .lootHandler = &lootHandler,
                             .rewardsEffectManager = &rewards,
                             .loginCalls = Save::AccountLoginCalls()});
    }
    void TearDown() override {
        // The store manager was built on the hub, so it is released first.
        store.reset();
        hub.reset();
        DialogHelperTest::TearDown();
    }
    // A stamina pack in the table (after any other rows), showable or not.
    void StaminaPack(const std::string& id, bool showable) {
        // A pack needs both halves under one id: the row gives its category and its place in the
        // table, the store item says whether it may be shown. A repeated id would add a second row
        // but keep the first store item, because emplace does not overwrite.
        auto row = std::make_shared<ShopItemData>();
        row->Id = id;
        row->ShopCategory = ShopCategory::Stamina;
        database.Rows.push_back(row);
        store->StoreItems.emplace(id, std::make_shared<StoreItemOf>(id, showable));
    }
    // The plain yes/no questions open (not the dialogs built on them).
    static std::vector<Tallowpine::UI::YesNoDialog*> Questions() {
        std::vector<Tallowpine::UI::YesNoDialog*> plain;
        // Searching for the base class also returns dialogs derived from it, hence the exact type
        // check. Questions already on their way out are left out, so a count after a press covers
        // only those still waiting for an answer.
        for (auto* dialog : Open<Tallowpine::UI::YesNoDialog>())
            if (typeid(*dialog) == typeid(Tallowpine::UI::YesNoDialog) && !dialog->isHiding()) plain.push_back(dialog);
        return plain;
    }
    // Writes an entry as id@location/product, for example "s1@Adventure/Stamina", so one list
    // comparison covers contents, order and where the purchase is reported from.
    static std::vector<std::string> Listed(const DialogPopupBuyShopItem& dialog) {
        std::vector<std::string> ids;
        for (const auto& e : dialog.Entries()) ids.push_back(e.id + "@" + e.gameLocation + "/" + e.gameProduct);
        return ids;
    }

    BareHubPtr hub;
    std::unique_ptr<StoreManager> store;
    NoSaves saves;
    // Refers to the loot factory and handler of the base fixture, which are constructed before
    // this member and destroyed after it.
    StoreDatabase database{{}, lootFactory, lootHandler, {}};
};

// Seven rows go in. The gold pack falls out by category and "hidden" because it is owned, which
// leaves s1 to s5; the last three of those are s3, s4 and s5, still in table order.
TEST_F(DialogHelperStoreTest, BuyStaminaListsTheLastThreeShowablePacksInTableOrder) {
    auto gold = std::make_shared<ShopItemData>();
    gold->Id = "gold_pack";
    gold->ShopCategory = ShopCategory::None;
    database.Rows.push_back(gold);
    StaminaPack("s1", true);
    StaminaPack("s2", true);
    StaminaPack("hidden", false);
    StaminaPack("s3", true);
    StaminaPack("s4", true);
    StaminaPack("s5", true);
    auto* dialog = DialogHelper::ShowBuyStaminaEnergy();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->title.get(), nullptr);
    EXPECT_EQ(dialog->title->text(), "Currency_Stamina_Name");
    EXPECT_EQ(Listed(*dialog), (std::vector<std::string>{"s3@Adventure/Stamina", "s4@Adventure/Stamina", "s5@Adventure/Stamina"}));
}

// With fewer than three packs the list is simply shorter. The craft energy popup lists three packs
// of its own, although the test adds stamina rows alone.
TEST_F(DialogHelperStoreTest, BuyStaminaWithTwoPacksListsBoth) {
    StaminaPack("s1", true);
    StaminaPack("s2", true);
    auto* dialog = DialogHelper::ShowBuyStaminaEnergy();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Listed(*dialog), (std::vector<std::string>{"s1@Adventure/Stamina", "s2@Adventure/Stamina"}));

    auto* energy = DialogHelper::ShowWorkshopBuyCraftEnergy();
    ASSERT_NE(energy, nullptr);
    ASSERT_NE(energy->title.get(), nullptr);
    EXPECT_EQ(energy->title->text(), "CraftingEnergy");
    EXPECT_EQ(Listed(*energy), (std::vector<std::string>{"craft_energy_x10@Workshop/CraftingEnergy",
                                                         "craft_energy_x50@Workshop/CraftingEnergy",
                                                         "craft_energy_x100@Workshop/CraftingEnergy"}));
}

// Each opening of the pooled quick-buy starts empty: a reopened popup shows only its own rows, and
// one tap on a row asks once and buys once.
TEST_F(DialogHelperStoreTest, AReopenedQuickBuyShowsOnlyItsRowsAndOneTapBuysOnce) {
    StaminaPack("s1", true);
    StaminaPack("s2", true);
    database.Rows[0]->Price = 20.9f;  // shown and charged as 20
    database.Rows[1]->Price = 50.f;
    Wallet(CurrencyType::Gem, 100);
    std::vector<std::string> bought;
    auto purchases = database.OnPurchaseSuccess.Subscribe([&bought](const std::shared_ptr<ShopItemData>& row) { bought.push_back(row->Id); });
    int announced = 0;
    // The messenger's callback is made from an object and a member function, so the count sits
    // behind a small local type instead of a lambda.
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&announced};
    Tallowpine::EventSystem::Messenger::AddListener("buinshop", Host::Callback(counter, &Counter::On), false);

    // Exactly one copy is pooled, so the second opening has to reuse the first dialog, and
    // anything left on it would show.
    manager->PoolDialog<DialogPopupBuyShopItem>(DialogId::GenericOk, 1);
    DialogPopupBuyShopItem* first = DialogHelper::ShowBuyStaminaEnergy();
    ASSERT_NE(first, nullptr);
    first->Hide();
    // Half a second of frames lets the hide finish and the copy go back to the pool before it is
    // asked for again.
    for (int i = 0; i < 5; ++i) Host::Engine::Step(0.1f);
    DialogPopupBuyShopItem* dialog = DialogHelper::ShowBuyStaminaEnergy();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog, first);  // the pooled copy again
    EXPECT_EQ(Listed(*dialog), (std::vector<std::string>{"s1@Adventure/Stamina", "s2@Adventure/Stamina"}));
    const auto rows = dialog->Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->priceText->text(), "20");

    ASSERT_TRUE(Questions().empty());
    Host::UI::Pointer::Click(rows[0]->buyButton->gameObject());
    const auto questions = Questions();
    // The row was filled on both openings. A listener left over from the first would ask a second
    // question here.
    ASSERT_EQ(questions.size(), 1u);
    questions.back()->OnClickYes();
    EXPECT_EQ(bought, (std::vector<std::string>{"s1"}));
    EXPECT_EQ(announced, 1);
    // 100 gems less the truncated price: 100 - 20 = 80, not 79.1.
    EXPECT_FLOAT_EQ(currencies.GetCurrency(CurrencyType::Gem).TotalAmount(), 80.f);
    EXPECT_TRUE(dialog->isHiding());
    // The messenger is static and its listener points to the local counter, so it is cleared
    // before the counter goes out of scope.
    Tallowpine::EventSystem::Messenger::Reset();
}

// Short of gems: the shared notice, no question, nothing taken; a cancelled question takes nothing.
TEST_F(DialogHelperStoreTest, TheQuickBuyStopsShortOfGemsAndOnCancel) {
    StaminaPack("s1", true);
    database.Rows[0]->Price = 30.f;
    // 10 gems against a price of 30 stops the purchase before any question is asked.
    Wallet(CurrencyType::Gem, 10);
    std::vector<std::string> bought;
    auto purchases = database.OnPurchaseSuccess.Subscribe([&bought](const std::shared_ptr<ShopItemData>& row) { bought.push_back(row->Id); });
    DialogPopupBuyShopItem* dialog = DialogHelper::ShowBuyStaminaEnergy();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->Rows().size(), 1u);
    Host::UI::Pointer::Click(dialog->Rows()[0]->buyButton->gameObject());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Noti_NotEnoughGem 30"}));
    EXPECT_TRUE(Questions().empty());
    // The popup is still open after the failed attempt, so the same row can be pressed again, now
    // with 40 gems.
    Wallet(CurrencyType::Gem, 40);
    Host::UI::Pointer::Click(dialog->Rows()[0]->buyButton->gameObject());
    const auto questions = Questions();
    ASSERT_EQ(questions.size(), 1u);
    questions.back()->OnClickNo();
    EXPECT_TRUE(bought.empty());
    // The price is taken only on a yes, so all 40 gems remain after the cancel.
    EXPECT_FLOAT_EQ(currencies.GetCurrency(CurrencyType::Gem).TotalAmount(), 40.f);
}

// An offer's gem button exists only for a whole-number DynamicValue; it sells the row for that
// many gems after a question, then closes the offer.
TEST_F(DialogHelperStoreTest, AnOfferSellsForItsWholeGemPriceAndOnlyThen) {
    Host::GameObject& offer = Host::GameObject::CreateWithRect("Offer");
    offer.SetActive(false);  // laid out first, as a popup's template is, then woken
    auto& gems = offer.AddComponent<TryBuyItemWithGem>();
    Host::GameObject& buttonObject = Host::GameObject::CreateWithRect("Buy", &offer.transform());
    gems.buyButton = &buttonObject.AddComponent<Host::UI::Button>();
    gems.priceText = &Host::GameObject::CreateWithRect("Price", &buttonObject.transform()).AddComponent<Host::UI::Text>();
    offer.SetActive(true);
    // The component gets its way of buying from the facade, so it needs no store or wallet of its
    // own.
    gems.purchase = DialogHelper::GemPurchase();
    int closed = 0;
    gems.hideOffer = [&closed] { ++closed; };
    // A fraction, an empty text, trailing words and a negative number all give -1, which means no
    // gem price and hides the button. The valid "12" comes last on purpose: it leaves the offer
    // priced and visible for the purchase below.
    const std::pair<const char*, int> cases[] = {{"12.5", -1}, {"", -1}, {"12 gems", -1}, {"-3", -1}, {"12", 12}};
    auto row = std::make_shared<ShopItemData>();
    row->Id = "offer_pack";
    row->NameKey = "Offer_Name";
    database.Rows.push_back(row);
    for (const auto& [dynamicValue, price] : cases) {
        row->DynamicValue = dynamicValue;
        // The same component is set up again for each value, so the button also has to come back
        // after being hidden.
        gems.Setup(row);
        EXPECT_EQ(buttonObject.activeSelf(), price >= 0) << dynamicValue;
        EXPECT_EQ(gems.Price(), price) << dynamicValue;
    }
    EXPECT_EQ(gems.priceText->text(), "12");

    std::vector<std::string> bought;
    auto purchases = database.OnPurchaseSuccess.Subscribe([&bought](const std::shared_ptr<ShopItemData>& r) { bought.push_back(r->Id); });
    Wallet(CurrencyType::Gem, 20);
    Host::UI::Pointer::Click(buttonObject);
    const auto questions = Questions();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0]->_contentText->text(), "Noti_BuyConfirmGem 12");
    questions[0]->OnClickYes();
    EXPECT_EQ(bought, (std::vector<std::string>{"offer_pack"}));
    // 20 gems less the price of 12 leaves 8.
    EXPECT_FLOAT_EQ(currencies.GetCurrency(CurrencyType::Gem).TotalAmount(), 8.f);
    EXPECT_EQ(closed, 1);
}

// Calls OnLogin directly, first with a failure and then with a success. Both outcomes reach the
// caller in order and both are announced, while the gift can be taken only once.
TEST_F(DialogHelperStoreTest, EverySignInAttemptIsPassedOnAnnouncedAndTakesTheGiftOnce) {
    std::vector<bool> outcomes;
    auto* dialog = DialogHelper::ShowLoginDialog([&](bool ok) { outcomes.push_back(ok); });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->signInGift->Text(), "");  // the gift row has no loot here: an empty slot
    int announced = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&announced};
    Tallowpine::EventSystem::Messenger::AddListener("openGameWithAccount", Host::Callback(counter, &Counter::On), false);

    // Fixed to signed in for both calls, so even the attempt reported as failed can take the gift.
    store->ItemServices.isLoggedIn = [] { return true; };  // the gift is granted only while signed in
    Host::LogCapture logs;
    dialog->OnLogin(false);
    dialog->OnLogin(true);
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_EQ(announced, 2);
    // Taken at the first attempt (the store item grants only while signed in), then owned.
    EXPECT_TRUE(store->GetStoreItem<Shop::FreeLoginGift>()->Owned());
    EXPECT_EQ(logs.texts(Host::LogLevel::Warning).size(), 1u);
    Tallowpine::EventSystem::Messenger::Reset();
}

// The same call is made twice. As a guest it opens nothing; once the account has a user id and a
// type, it opens one dialog.
TEST_F(DialogHelperTest, TheCloudSaveDialogOpensOnlyForASignedInAccount) {
    // Just the manager and the opening hook are needed: the facade passes the request on, and the
    // decision about the account is made in ShowForSignedInAccount.
    DialogHelperServices services{.dialogManager = manager};
    services.showSaveGameDialog = [] {
        // Hooks this test does not care about are filled with stubs, so that opening the dialog
        // does not run into an unset one.
        Tallowpine::UI::SaveGameDialog::ShowForSignedInAccount(TestHooks::StubUnsetHooks(Tallowpine::UI::SaveGameDialogServices{}));
    };
    DialogHelper::SetUp(services);
    DialogHelper::ShowSaveGameDialog();  // a guest
    EXPECT_TRUE(Open<Tallowpine::UI::SaveGameDialog>().empty());
    Save::Account::Save().UserId = "u-77";
    Save::Account::Save().AccountTypeString = Save::AccountType::Google;
    DialogHelper::ShowSaveGameDialog();
    EXPECT_EQ(Open<Tallowpine::UI::SaveGameDialog>().size(), 1u);
}

TEST_F(DialogHelperTest, APreviewShowsOneFreshSlotPerLootInOrder) {
    // Turns parameters into loot for the second pass: "Gold", "3" has its amount at index 1 and
    // becomes 3 gold. The creator fixes the type as gold and does not read the name.
    lootFactory.AddLootCreator(Data::LootType::Currency, [](const LootParams& p) -> LootPtr {
        return std::make_shared<CurrencyLoot>(CurrencyType::Gold, std::stoi(p.Params.at(1)));
    });
    // The first pass gives finished loots, the second gives parameters that must go through the
    // factory. Slots left from the first pass would appear as an extra "5" and "70" in the second.
    for (int pass = 0; pass < 2; ++pass) {
        auto* preview = pass == 0 ? DialogHelper::ShowPreviewLoots(std::vector<LootPtr>{
                                        std::make_shared<CurrencyLoot>(CurrencyType::Gem, 5),
                                        std::make_shared<CurrencyLoot>(CurrencyType::Gold, 70)})
                                  : DialogHelper::ShowPreviewLoots(std::vector<LootParams>{
                                        LootParams(Data::LootType::Currency, "Gold", "3"),
                                        LootParams(Data::LootType::Currency, "Gold", "4")});
        ASSERT_NE(preview, nullptr);
        std::vector<std::string> amounts;
        Host::Transform& content = *preview->rootContent;
        // Child order is display order, so the amounts are compared as a list and not only
        // counted.
        for (int i = 0; i < content.childCount(); ++i)
            amounts.push_back(content.GetChild(i).gameObject().GetComponent<GeneralItemIconSlot>()->Text());
        EXPECT_EQ(amounts, pass == 0 ? (std::vector<std::string>{"5", "70"}) : (std::vector<std::string>{"3", "4"}));
        Host::UI::Pointer::Click(preview->closeBtn->gameObject());
        // Lets the closed preview finish hiding before the next pass opens one.
        Frames(10);
    }
}

// With 3 energy, a request for 3.9 counts as 3 and passes, while 5.7 counts as 5 and fails with a
// toast naming 5. The two kinds use separate controllers and separate texts.
TEST_F(DialogHelperTest, EnergyChecksToastTheWholeAmountAskedFor) {
    Tallowpine::Stat::Stat capacity(20.f);
    EnergyController stamina(capacity, std::chrono::seconds(60));
    EnergyController craft(capacity, std::chrono::seconds(60));
    stamina.SetEnergy(3);
    craft.SetEnergy(3);
    // A set of services with only what these checks use: the manager for the toasts and the two
    // controllers.
    DialogHelper::SetUp({.dialogManager = manager, .staminaEnergy = &stamina, .craftEnergy = &craft});

    EXPECT_TRUE(DialogHelper::HasEnoughEnergy(3.9f));
    EXPECT_TRUE(DialogHelper::HasEnoughCraftEnergy(3));
    EXPECT_TRUE(Toasts().empty());
    EXPECT_FALSE(DialogHelper::HasEnoughEnergy(5.7f));
    EXPECT_FALSE(DialogHelper::HasEnoughCraftEnergy(8));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Noti_NotEnoughStamina 5",
                                                  "Noti_NotEnough " + TextMeshIconKey::ToCraftEnergyRichText(8)}));
}

TEST_F(DialogHelperTest, AnEnhanceResultPutsTheItemBeforeInItsSlotWhichOpensThatItemsInformation) {
    Host::TemplateRegistry::Register("test-dialogs/Enhance", [](Host::GameObject& root) {
        auto& dialog = root.AddComponent<Progression::EnhanceResultDialog>();
        auto& slot = Host::GameObject::CreateWithRect("ItemSlot", &root.transform()).AddComponent<InventorySlot>();
        // The dialog keeps its slot as a general component handle, which is why the test casts it
        // back to InventorySlot further down.
        dialog.itemSlot = Host::Handle<Host::Component>(slot);
    });
    manager->modalDialogData.push_back(ModalDialogData::Of<Progression::EnhanceResultDialog>(
        DialogId::GenericOk, Host::TemplateRegistry::Get("test-dialogs/Enhance")));
    // The row was added after the fixture's setup, so the manager must read the table again to
    // know it.
    manager->Initialize();
    auto before = Progression::CreateStandInItem(Data::ItemType::Helm, Data::SlotType::Helm, "Set1", "", Data::ItemRarity::Normal, 1);
    // A deep copy, so raising the level of one leaves the other as it was; the two stand for the
    // item before and after the attempt.
    auto after = before->DeepCopy();
    after->EnhanceToLevel(1);

    auto* dialog = DialogHelper::ShowEnhanceResultFail(before, after);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->Success);
    EXPECT_EQ(dialog->After, after);
    auto* slot = dynamic_cast<InventorySlot*>(dialog->itemSlot.get());
    ASSERT_NE(slot, nullptr);
    // The slot must still be the template's own, directly under the dialog, and not a new one
    // placed elsewhere.
    EXPECT_EQ(&slot->gameObject().transform().parent()->gameObject(), &dialog->gameObject());
    EXPECT_EQ(slot->Item, before);
    // The click goes through the services given to the slot handler in SetUp, whose dialog manager
    // opens the information popup.
    slot->Click();
    auto* popup = Host::FindObjectOfType<ItemCompareDialog>();
    ASSERT_NE(popup, nullptr);
    // The panel wraps its item, so it is converted to the plain pointer first; the comparison is
    // then by identity, and a copy of the item would fail it.
    EXPECT_EQ(static_cast<const Items::ItemPtr&>(popup->itemInfoPanel->Item), before);
    EXPECT_TRUE(DialogHelper::ShowEnhanceResultSuccess(before, after)->Success);
}

// The workshop's confirmation and the login calendar open from the game's own layouts: their rows
// of the dialog table give the dialog with every part its code drives.
TEST_F(DialogHelperTest, TheCraftConfirmationAndTheLoginCalendarOpenFromTheGamesLayouts) {
    manager->modalDialogData.push_back(Progression::ConfirmCraftItemDialog::DialogData());
    manager->modalDialogData.push_back(Quests::DailyRewardModalDialogV2::DialogData());
    manager->Initialize();

    auto* confirm = DialogHelper::ShowConfirmCraftItem("Sword", "Craft it?", "Iron Sword", "00:30:00");
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(confirm->okButton.get(), nullptr);
    ASSERT_NE(confirm->cancelButton.get(), nullptr);
    ASSERT_NE(confirm->closeButton.get(), nullptr);
    int oks = 0;
    confirm->AddOnOkAction([&oks] { ++oks; });
    confirm->okButton->onClick.Invoke();
    confirm->okButton->onClick.Invoke();  // a second press while it hides pays nothing more
    EXPECT_EQ(oks, 1);

    Quests::DailyRewardModalDialogV2* calendar = nullptr;
    // The type of the pointer selects the row, since GenericOk is shared by other dialogs in the
    // table.
    ASSERT_TRUE(manager->TryShowModalDialog(DialogId::GenericOk, calendar));
    ASSERT_NE(calendar, nullptr);
    ASSERT_NE(calendar->view.get(), nullptr);
    // The calendar fills 28 day slots from its own layout, without any reward data from the test.
    EXPECT_EQ(calendar->view->Slots().size(), 28u);
}

}  // namespace

// ---- The sign-in dialog ----

// A social login that keeps its answer until the test gives it.
class HeldSocialLogin : public Host::Platform::OfflineSocialLogin {
public:
    // Filled with one callback per request. Until the test calls it, the sign-in counts as still
    // running.
    std::vector<std::function<void(const Host::Platform::LoginResult&)>> pending;
    void LogInWithReadPermissions(const std::vector<std::string>&, std::function<void(const Host::Platform::LoginResult&)> done) override {
        pending.push_back(std::move(done));
    }
};
// Does the same for the games services: the request is stored, so an attempt can be kept open
// while another button is pressed.
class HeldGamesServices : public Host::Platform::OfflineGamesServices {
public:
    std::vector<std::function<void(bool)>> pending;
    void Authenticate(std::function<void(bool)> done) override { pending.push_back(std::move(done)); }
};

// Adds to the store fixture what a sign-in touches: a player with a named hero, a toast recorder,
// a fixed device id and an account that starts out empty.
class LoginDialogTest : public DialogHelperStoreTest {
protected:
    void SetUp() override {
        DialogHelperStoreTest::SetUp();
        // Set up a third time so that the facade also has the hub's player data, from which the
        // guest account takes its name.
        DialogHelper::SetUp({.dialogManager = manager,
                             .currencyBag = &currencies,
                             .storeManager = store.get(),
                             .iconSlotHandler = &iconSlots,
                             .storeDatabase = &database,
                             .playerData = hub->PlayerData.get(),
                             .lootFactory = &lootFactory,
                             .lootHandler = &lootHandler,
                             .rewardsEffectManager = &rewards,
                             .loginCalls = Save::AccountLoginCalls()});
        auto& info = hub->PlayerData->PlayerInfo;
        // The player table is optional and may be absent in a bare hub, so it is created above
        // before an entry is written.
        if (!info.Players) info.Players.emplace();
        (*info.Players)[Data::CharacterType::Warrior].Name = "Aria";
        // Platform services are set for the whole process. The test keeps its own pointer to the
        // recorder so that it can read the texts afterwards.
        Host::Platform::Set<Host::Platform::IToasts>(toasts);
        device->identifier = "device-42";
        Host::Platform::Set<Host::Platform::IDeviceIdentifier>(device);
        Save::Account::Reset();
    }
    void TearDown() override {
        // The account is static, so it is cleared here too and the next test does not begin signed
        // in.
        Save::Account::Reset();
        DialogHelperStoreTest::TearDown();
    }
    static void Press(const Host::Handle<Host::UI::Button>& button) {
        // A failed assertion ends only this helper, not the test that called it; it mainly keeps
        // the next line from using a missing button.
        ASSERT_NE(button.get(), nullptr);
        button->onClick.Invoke();
    }
    // A loading dialog that has been replaced or closed can still be found while it hides, so only
    // those not hiding are counted.
    static std::vector<Framework::UI::LoadingDialog*> Loading() {
        std::vector<Framework::UI::LoadingDialog*> shown;
        for (auto* dialog : Open<Framework::UI::LoadingDialog>())
            if (!dialog->isHiding()) shown.push_back(dialog);
        return shown;
    }
    std::shared_ptr<Host::Platform::OfflineToasts> toasts = std::make_shared<Host::Platform::OfflineToasts>();
    std::shared_ptr<Host::Platform::OfflineDeviceIdentifier> device = std::make_shared<Host::Platform::OfflineDeviceIdentifier>();
};

// The guest path needs no held answer: by the time the press returns, the outcome, toast, account
// and closed dialogs can all be checked. The user id is the device id, and the name is that of the
// warrior.
TEST_F(LoginDialogTest, AGuestSignInNamesItsTypeInTheToastAndTheAccountAfterTheHero) {
    std::vector<bool> outcomes;
    auto* dialog = DialogHelper::ShowLoginDialog([&](bool ok) { outcomes.push_back(ok); });
    ASSERT_NE(dialog, nullptr);
    // Offered: guest, social network, games services; the platform's own and its game centre hidden.
    EXPECT_TRUE(dialog->guestAccount->gameObject().activeSelf());
    EXPECT_TRUE(dialog->facebook->gameObject().activeSelf());
    EXPECT_TRUE(dialog->google->gameObject().activeSelf());
    EXPECT_FALSE(dialog->apple->gameObject().activeSelf());
    EXPECT_FALSE(dialog->gameCenter->gameObject().activeSelf());

    Press(dialog->guestAccount);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(toasts->texts(), std::vector<std::string>{"Login DeviceUniqueIdentifier success"});
    EXPECT_EQ(Save::Account::UserId(), "device-42");
    EXPECT_EQ(Save::Account::UserName(), "Aria");
    EXPECT_TRUE(Loading().empty());  // the attempt's loading dialog came and went
    EXPECT_TRUE(dialog->isHiding());
}

// The facade is set up without player data. The old account name must then be cleared, not kept,
// or the new guest would carry the name of an earlier account.
TEST_F(LoginDialogTest, WithoutTheHubsPlayerTheGuestAccountHasNoName) {
    DialogHelper::SetUp({.dialogManager = manager,
                         .storeManager = store.get(),
                         .iconSlotHandler = &iconSlots,
                         .loginCalls = Save::AccountLoginCalls()});
    Save::Account::Save().AccountName = "Old";
    auto* dialog = DialogHelper::ShowLoginDialog({});
    ASSERT_NE(dialog, nullptr);
    Press(dialog->guestAccount);
    EXPECT_FALSE(Save::Account::Save().AccountName.has_value());
}

// The button is forced visible and pressed. No loading dialog, no toast and an open sign-in dialog
// together show that no attempt was started.
TEST_F(LoginDialogTest, TheHiddenPlatformButtonDoesNothingEvenWhenShown) {
    auto* dialog = DialogHelper::ShowLoginDialog({});
    ASSERT_NE(dialog, nullptr);
    dialog->apple->gameObject().SetActive(true);
    Press(dialog->apple);
    EXPECT_TRUE(Loading().empty());
    EXPECT_TRUE(toasts->texts().empty());
    EXPECT_FALSE(dialog->isHiding());
}

// Both services keep their answers back, so two attempts overlap. The second press must leave a
// single loading dialog, and whichever result comes first ends the whole dialog.
TEST_F(LoginDialogTest, ASecondButtonDuringASignInReplacesTheLoadingDialogAndTheFirstResultCloses) {
    auto social = std::make_shared<HeldSocialLogin>();
    auto games = std::make_shared<HeldGamesServices>();
    Host::Platform::Set<Host::Platform::ISocialLogin>(social);
    Host::Platform::Set<Host::Platform::IGamesServices>(games);
    std::vector<bool> outcomes;
    auto* dialog = DialogHelper::ShowLoginDialog([&](bool ok) { outcomes.push_back(ok); });
    ASSERT_NE(dialog, nullptr);

    Press(dialog->facebook);
    const auto first = Loading();
    ASSERT_EQ(first.size(), 1u);
    Press(dialog->google);
    const auto second = Loading();
    ASSERT_EQ(second.size(), 1u);
    // A different object, not the first one reused; the first is already hiding.
    EXPECT_NE(first[0], second[0]);
    EXPECT_TRUE(first[0]->isHiding());

    ASSERT_EQ(social->pending.size(), 1u);
    // Answers the attempt that was started first, with an error. The games services request stays
    // unanswered, yet the loading dialog that belongs to it closes as well.
    social->pending[0](Host::Platform::LoginResult{.error = "refused"});
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(Loading().empty());
    EXPECT_TRUE(dialog->isHiding());
    EXPECT_EQ(toasts->texts(), std::vector<std::string>{"Noti_AccountFailedAuthenticate server"});
}
