// The hero screen: what each tab offers for the hero's state, the naming with its refusal, the
// Witch bought for gems, the return from a try, and what hiding leaves behind.

#include "game/features/menus/CharacterSelection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/events/Messenger.h"
#include "framework/ui/TransitionMap.h"
#include "game/core/GameModeManager.h"
#include "game/core/ServiceLocator.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/shop/TryStageWriters.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/heroes/HeroStoreItems.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/templates/TemplateRegistry.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Pointer.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/menus/MenuTestSupport.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using Data::CharacterType;
using Menus::CharacterSelectionPresenter;
using Menus::CharacterSelectionView;

using HeroScreenGate = MenuTest::FixedGate;

// Exercises the hero selection screen as a player would, through pointer clicks on a view built in
// code, with real player data, store and mastery objects behind it. The fixture wires these into a
// services bundle whose callbacks write to one ordered event list, and a confirmation's yes is
// held back until a test calls it. Tests set up gates, ownership and the current hero, show the
// screen, then compare the visible parts with a short text. What a tab offers is drawn when it is
// selected or redrawn, so state is changed before that step. A last test checks the built-in
// template instead.
class HeroScreenController : public Host::Behaviour {};

// The page that going back from the screen lands on.
class HeroScreenHome : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;

protected:
    // Both overrides stay empty: the page has no view or children, since it just needs to be a
    // presenter that can be shown.
    void AddViews() override {}
    void AddChildren() override {}
};

// Makes a named object with a rect under the parent and returns the new component, so a view field
// can be filled in one expression.
template <class T>
T& HeroScreenPart(Host::Transform& parent, const char* name) {
    return Host::GameObject::CreateWithRect(name, &parent).AddComponent<T>();
}

class CharacterSelectionTest : public ::testing::Test {
protected:
    // Builds from the bottom up: hub and texts, gates, store rows, store, store items, view,
    // services, then the home page and the screen. Each step uses objects made by earlier ones.
    // The screen is added but not shown, so a test can still change state before the first
    // drawing.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        hub = MakeBareHub();
        // A locator is created just when the scene has none yet, which avoids a second one.
        if (!Host::FindObjectOfType<ServiceLocator>())
            Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
        ServiceLocator::RegisterLocalizationManager(texts);
        Data::Constant::CurrentCharacter = CharacterType::Warrior;
        // The Warrior starts out created and named Aria, which lets a refused naming be recognised
        // by the name staying Aria.
        hub->PlayerData->PlayerInfo.CreateCharacter(CharacterType::Warrior, Save::CharacterInfo("Aria"));
        // The Heroes gate decides whether the Witch can be had and the Fighter gate does the same
        // for the Fighter. The first starts open and the second closed; tests flip them with
        // SetUnlock.
        heroesGate = std::make_shared<HeroScreenGate>(GameMode::Heroes, true);
        fighterGate = std::make_shared<HeroScreenGate>(GameMode::Fighter, false);
        modes.AddGameMode(heroesGate);
        modes.AddGameMode(fighterGate);

        // The two heroes' rows and items, over a store of their own.
        for (const char* id : {"witch_character", "fighter_character"}) {
            auto row = std::make_shared<ShopItemData>();
            row->Id = id;
            row->Price = 9.99f;
            // The Witch's row goes in first, and the test in which her row vanishes relies on that
            // by erasing the first one.
            rows.push_back(row);
        }
        store = std::make_unique<StoreDatabase>(rows, *hub->LootFactory, *hub->LootHandler,
                                                StoreDatabase::Services{});
        // The store items are built over the store, so the store has to exist first and is
        // released after them in TearDown.
        storeItems = std::make_unique<StoreManager>(
            *hub, *store, nullptr, *hub->LootFactory,
            std::vector<Shop::StoreItemClass>{Shop::StoreItemClassOf<Shop::WitchCharacterStoreItem>(
                                                  "Framework.Shop.WitchCharacterStoreItem"),
                                              Shop::StoreItemClassOf<Shop::FighterCharacterStoreItem>(
                                                  "Framework.Shop.FighterCharacterStoreItem")});
        // Ties the store items to the real player data: a hero can be owned yet not created until
        // the player data holds a character for it.
        storeItems->ItemServices.heroCreated = [this](CharacterType hero) {
            return hub->PlayerData->PlayerInfo.HasCreated(hero);
        };

        root = &Host::GameObject::CreateWithRect("MenuUI");
        root->AddComponent<Host::UI::Canvas>();
        menu = &root->AddComponent<Menus::MenuScenePresenter>();
        BuildView(root->transform());
        Tallowpine::UI::BaseScenePresenter& base = *menu;
        base.Initialize(root->AddComponent<HeroScreenController>());

        Menus::CharacterSelectionServices services;
        services.playerData = hub->PlayerData.get();
        services.gameModeManager = &modes;
        services.weaponMasteries = &masteries;
        services.storeManager = storeItems.get();
        services.storeDatabase = store.get();
        services.tutorialSave = &tutorial;
        services.save = [this] { events.push_back("save"); };
        // Compares with the real gem total, and an exact match is enough: 5000 gems cover a price
        // of 5000, 4999 do not.
        services.hasEnoughGem = [this](float amount) {
            return hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat() >=
                   amount;
        };
        // Records the question and keeps its yes without running it. This lets a test look at the
        // state before the answer, or change it, as when the Witch's row is removed in between.
        services.showYesNo = [this](const std::string& content, std::function<void()> yes) {
            events.push_back("ask " + content);
            answer = std::move(yes);
        };
        services.autoHideNotice = [this](const std::string& text) { events.push_back("notice " + text); };
        services.currencyRichText = [](int amount, Data::CurrencyType) {
            return std::to_string(amount) + " gems";
        };
        // Reports success without starting a try, so the tests can see which hero was asked for.
        services.tryHero = [this](CharacterType hero) {
            events.push_back(hero == CharacterType::Witch ? "try Witch" : "try Fighter");
            return true;
        };
        // The home page becomes the base of the transition map and is shown before the screen
        // exists, so the screen has a page beneath it when it goes back.
        home = std::make_shared<HeroScreenHome>(*menu, root->transform());
        home->AllowBackTransition();
        Tallowpine::UI::TransitionMap::SetBaseActivePresenter(*home);
        menu->AddViewPresenter(home);
        home->Show();
        // The services are moved away here, so any callback a test depends on has to be assigned
        // above this line.
        screen = std::make_shared<CharacterSelectionPresenter>(*menu, root->transform(), TestHooks::StubUnsetHooks(std::move(services)));
        screen->AllowBackTransition();
        menu->AddViewPresenter(screen);
    }
    // Releases the screen and page before the store objects and hub they were wired to.
    // Preferences and messenger are global too: the try mark written by one test, or a listener
    // left behind, would otherwise carry over into the next.
    void TearDown() override {
        screen.reset();
        home.reset();
        storeItems.reset();
        store.reset();
        hub.reset();
        Host::Preferences::DeleteAll();
        Tallowpine::UI::TransitionMap::Reset();
        Tallowpine::UI::TransitionMap::Enable();
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    // Fills by hand the fields of the view that the screen draws into or presses. It runs before
    // the screen is constructed, since the screen is given the root under which this view hangs.
    void BuildView(Host::Transform& parent) {
        Host::GameObject& object = Host::GameObject::CreateWithRect("CharacterSelectionView", &parent);
        object.AddComponent<Host::UI::Canvas>();
        view = &object.AddComponent<CharacterSelectionView>();
        Host::Transform& v = object.transform();
        for (CharacterType hero : {CharacterType::Warrior, CharacterType::Witch, CharacterType::Fighter}) {
            Host::GameObject& boxObject = Host::GameObject::CreateWithRect("Box", &v);
            boxObject.SetActive(false);  // its parts are in place before it wakes
            auto& button = boxObject.AddComponent<Host::UI::Button>();
            auto& box = boxObject.AddComponent<Menus::CharacterBox>();
            box.button = &button;
            box.descText = &HeroScreenPart<Host::UI::Text>(boxObject.transform(), "Desc");
            box.highLight = &HeroScreenPart<Host::UI::Image>(boxObject.transform(), "HighLight");
            boxObject.SetActive(true);
            CharacterSelectionView::Character entry;
            entry.characterBox = &box;
            entry.characterType = hero;
            entry.bioKey = "Bio_" + std::to_string(static_cast<int>(hero));
            // Two weapons with different texts, so that tapping the second one visibly changes the
            // description.
            entry.weapons = {{"Icon_A", "Weapon_A", "WeaponDesc_A"}, {"Icon_B", "Weapon_B", "WeaponDesc_B"}};
            view->Characters.push_back(entry);
        }
        view->bioName = &HeroScreenPart<Host::UI::Text>(v, "BioName");
        view->bioDesc = &HeroScreenPart<Host::UI::Text>(v, "BioDesc");
        view->weaponName = &HeroScreenPart<Host::UI::Text>(v, "WeaponName");
        view->weaponDesc = &HeroScreenPart<Host::UI::Text>(v, "WeaponDesc");
        view->lockedText = &HeroScreenPart<Host::UI::Text>(v, "Locked");
        view->rootWeapon = &Host::GameObject::CreateWithRect("Weapons", &v).transform();
        // Inactive and outside the view: it serves as the pattern for the weapon entries. With two
        // weapons per hero, the captions test expects two entries made from it.
        Host::GameObject& weapon = Host::GameObject::CreateWithRect("WeaponTemplate");
        weapon.SetActive(false);
        auto& selection = weapon.AddComponent<Menus::WeaponSelection>();
        selection.Button = &weapon.AddComponent<Host::UI::Button>();
        selection.icon = &HeroScreenPart<Host::UI::Image>(weapon.transform(), "Icon");
        selection.highLight = &HeroScreenPart<Host::UI::Image>(weapon.transform(), "HighLight");
        view->weaponSelectionTemplate = &selection;
        view->playButtonGo = &Host::GameObject::CreateWithRect("PlayGroup", &v);
        view->startPlay = &HeroScreenPart<Host::UI::Button>(view->playButtonGo->transform(), "Play");
        auto& input = HeroScreenPart<Host::UI::InputField>(v, "Name");
        // A refused name flashes this graphic, so the field needs one for its colour to be
        // followed.
        input.targetGraphic = &input.gameObject().AddComponent<Host::UI::Image>();
        view->inputName = &input;
        view->buyButtonGo = &Host::GameObject::CreateWithRect("BuyGroup", &v);
        view->buyBtn = &HeroScreenPart<Host::UI::Button>(view->buyButtonGo->transform(), "Buy");
        // The view has no field for the price label. It has to sit below the button, where a
        // search through the button's children finds it.
        HeroScreenPart<Host::UI::Text>(view->buyBtn->transform(), "Price");
        view->buyCharacterBtn = &HeroScreenPart<Host::UI::Button>(v, "BuyGem");
        HeroScreenPart<Host::UI::Text>(view->buyCharacterBtn->transform(), "Price");
        view->tryBtn = &HeroScreenPart<Host::UI::Button>(v, "Try");
    }

    // What the tab shows, in a fixed order.
    std::string Offers() const {
        // Reads each part's own active flag and not that of its parents, so the answer does not
        // depend on whether the view above it is active. Names are joined with single spaces in
        // the order below; a tab with buy, gem and try buttons gives "buy gems try", and one with
        // nothing gives an empty string.
        std::string shown;
        const auto add = [&shown](bool on, const char* name) {
            if (on) shown += shown.empty() ? name : std::string(" ") + name;
        };
        add(view->playButtonGo->activeSelf(), "play");
        add(view->inputName->gameObject().activeSelf(), "name");
        add(view->buyButtonGo->activeSelf(), "buy");
        add(view->buyCharacterBtn->gameObject().activeSelf(), "gems");
        add(view->tryBtn->gameObject().activeSelf(), "try");
        add(view->lockedText->gameObject().activeSelf(), "locked");
        return shown;
    }
    // Sends a pointer click to the object instead of firing the button's event, so the click takes
    // the route a player's would.
    void Tap(Host::Component& part) { Host::UI::Pointer::Click(part.gameObject()); }
    void TapBox(CharacterType hero) {
        for (auto& entry : view->Characters)
            if (entry.characterType == hero) Tap(*entry.characterBox);
    }
    // Gives "?" when no box belongs to the hero, which keeps a missing box apart from a caption
    // that is really empty.
    std::string Caption(CharacterType hero) const {
        for (auto& entry : view->Characters)
            if (entry.characterType == hero) return entry.characterBox->descText->text();
        return "?";
    }
    float Gems() const {
        return hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat();
    }
    // Dereferences the lookup directly, which relies on the Witch's class being among those handed
    // to the store manager in SetUp.
    Shop::WitchCharacterStoreItem& Witch() const {
        return *storeItems->GetStoreItem<Shop::WitchCharacterStoreItem>();
    }
    // Advances the engine at sixty steps a second: three frames are 0.05 seconds, sixty are one
    // second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Host::Engine::Step(1.f / 60.f);
    }

    // The table is empty, so localized texts show up as their keys; expectations such as
    // Noti_UnlockWitchReq or WeaponDesc_B are keys, not wording.
    std::shared_ptr<ItemsTest::TableTexts> texts =
        std::make_shared<ItemsTest::TableTexts>(std::map<std::string, std::string, std::less<>>{});
    BareHubPtr hub;
    GameModeManager modes;
    Progression::WeaponMasteryDatabase masteries;
    std::shared_ptr<HeroScreenGate> heroesGate, fighterGate;
    std::vector<std::shared_ptr<ShopItemData>> rows;
    std::unique_ptr<StoreDatabase> store;
    std::unique_ptr<StoreManager> storeItems;
    Save::TutorialSave tutorial;
    Host::GameObject* root = nullptr;
    Menus::MenuScenePresenter* menu = nullptr;
    CharacterSelectionView* view = nullptr;
    std::shared_ptr<HeroScreenHome> home;
    std::shared_ptr<CharacterSelectionPresenter> screen;
    std::vector<std::string> events;
    // Empty until a question has been asked, and replaced by each later one. Calling it while
    // empty would throw.
    std::function<void()> answer;
};

TEST_F(CharacterSelectionTest, EachTabOffersWhatFitsItsHerosState) {
    // One row of state and the exact text Offers must give for the chosen tab. The tutorial flag
    // here is the screen's mode, not the fixture's saved record of the same name.
    struct Case {
        const char* what;
        CharacterType current;
        bool tutorial, heroesOpen, fighterOpen;
        CharacterType tab;
        const char* offers;
    };
    const Case cases[] = {
        {"the current Fighter's own tab", CharacterType::Fighter, false, true, true, CharacterType::Fighter,
         ""},
        {"the first naming of the Warrior", CharacterType::Warrior, true, true, false, CharacterType::Warrior,
         "play name"},
        {"the current Warrior outside the tutorial", CharacterType::Warrior, false, true, false,
         CharacterType::Warrior, ""},
        {"the Warrior while another hero plays", CharacterType::Fighter, false, true, true,
         CharacterType::Warrior, "play"},
        {"a Witch for sale", CharacterType::Warrior, false, true, false, CharacterType::Witch,
         "buy gems try"},
        {"a Witch behind a closed gate", CharacterType::Warrior, false, false, false, CharacterType::Witch,
         "locked"},
        {"a Fighter for sale has no gem price", CharacterType::Warrior, false, true, true,
         CharacterType::Fighter, "buy try"},
        {"a Fighter behind a closed gate", CharacterType::Warrior, false, true, false, CharacterType::Fighter,
         "locked"},
    };
    // The first showing opens on the current hero.
    Data::Constant::CurrentCharacter = CharacterType::Fighter;
    screen->Show();
    EXPECT_EQ(screen->SelectedCharacter(), CharacterType::Fighter);
    // Hidden again so that each case below starts with a fresh showing.
    screen->Hide();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data::Constant::CurrentCharacter = c.current;
        heroesGate->SetUnlock(c.heroesOpen);
        fighterGate->SetUnlock(c.fighterOpen);
        // Set for every case, since hiding the screen clears tutorial mode.
        screen->IsTutorialMode = c.tutorial;
        screen->Show();
        // Selects the tab explicitly, because the one a showing opens on need not be the one under
        // test.
        screen->SelectCharacter(c.tab);
        EXPECT_EQ(Offers(), c.offers);
        screen->Hide();
    }
}

TEST_F(CharacterSelectionTest, TheTabsCaptionsBiographyAndPricesFollowTheHeroes) {
    // Closed before the first showing, so the Witch's box is captioned as locked while the
    // Warrior's gives level and name.
    heroesGate->SetUnlock(false);
    screen->Show();
    EXPECT_EQ(screen->SelectedCharacter(), CharacterType::Warrior);
    EXPECT_EQ(Caption(CharacterType::Warrior), "<color=green>Lvl 1</color> Aria");
    EXPECT_EQ(Caption(CharacterType::Witch), "Locked");
    // The Warrior is never locked here, so the text is blank until the Witch's tab writes its
    // requirement.
    EXPECT_EQ(view->lockedText->text(), "");
    EXPECT_EQ(view->bioName->text(), "Warrior");
    EXPECT_EQ(view->weaponName->text(), "Weapon_A");
    ASSERT_EQ(view->WeaponSelections.size(), 2u);
    EXPECT_EQ(view->WeaponSelections[1]->icon->sprite, "Icon_B");
    // Tapping a weapon swaps the description alone; the hero's tab stays selected.
    Tap(*view->WeaponSelections[1]);
    EXPECT_EQ(view->weaponDesc->text(), "WeaponDesc_B");

    TapBox(CharacterType::Witch);
    EXPECT_EQ(view->lockedText->text(), "Noti_UnlockWitchReq");
    EXPECT_EQ(view->bioName->text(), "Witch");
    heroesGate->SetUnlock(true);
    // The tab already shown answers no tap: its texts stay as drawn.
    TapBox(CharacterType::Witch);
    EXPECT_EQ(Offers(), "locked");
    // Selects the current tab again and does redraw it, unlike a tap on its box. The gate opened
    // above now takes effect, and "locked" becomes the three ways to get the Witch.
    screen->SelectDefaultTab();
    EXPECT_EQ(Offers(), "buy gems try");
    EXPECT_EQ(Caption(CharacterType::Witch), "");
    // The money price comes from the store row, 9.99, while the gem price of 5000 is passed
    // through the fixture's formatter.
    EXPECT_EQ(view->buyBtn->GetComponentInChildren<Host::UI::Text>()->text(), "$9.99");
    EXPECT_EQ(view->buyCharacterBtn->GetComponentInChildren<Host::UI::Text>()->text(), "5000 gems");
    Tap(*view->tryBtn);
    EXPECT_EQ(events, (std::vector<std::string>{"try Witch"}));
}

TEST_F(CharacterSelectionTest, ANameOfOnlyQuotesAndAmpersandsIsRefusedWithTheRedFlash) {
    screen->IsTutorialMode = true;
    screen->Show();
    Host::UI::Graphic& field = *view->inputName->targetGraphic;
    // A known starting colour, so that the flash and the return from it can both be measured.
    field.color = Data::ColorValue::Gray;
    // All six characters are ones the cleaning strips, so nothing is left and the name counts as
    // missing. The field was not empty as typed, which shows that the check comes after the
    // cleaning.
    view->inputName->SetText("\"'&&'\"");
    Tap(*view->startPlay);
    EXPECT_EQ(events, (std::vector<std::string>{"notice Please write your character name"}));
    EXPECT_EQ(hub->PlayerData->PlayerInfo.Name(), "Aria");
    // Three frames catch the tween partway, when the red channel has risen above gray.
    Frames(3);
    EXPECT_GT(field.color.r, Data::ColorValue::Gray.r);  // on its way to red
    // A second refusal during the flash remembers the field's own colour, not a red one.
    Tap(*view->startPlay);
    // A full second lets both flashes run out. Had the second tap taken the half-red tint as the
    // colour to restore, the field would not end up gray.
    Frames(60);
    EXPECT_EQ(field.color, Data::ColorValue::Gray);
    EXPECT_TRUE(screen->IsShowing());

    // Cleaned to Bobs and accepted on the first press, with no notice and no second press as on
    // the creation screen.
    view->inputName->SetText("Bo&b's");
    Tap(*view->startPlay);
    EXPECT_EQ(hub->PlayerData->PlayerInfo.Name(), "Bobs");
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_TRUE(Tallowpine::UI::TransitionMap::IsEnable());
}

TEST_F(CharacterSelectionTest, AWitchBoughtForGemsIsOwnedNotCreatedUntilNamed) {
    // 1000 more than the price of 5000, so the remainder proves exactly one charge.
    hub->PlayerData->CurrencyBag.AddAmount(Data::CurrencyType::Gem, 6000.f, false);
    screen->Show();
    screen->SelectCharacter(CharacterType::Witch);
    Tap(*view->buyCharacterBtn);
    ASSERT_EQ(events, (std::vector<std::string>{"ask Noti_BuyConfirmGem"}));
    EXPECT_EQ(Gems(), 6000.f);  // nothing is taken before the yes
    // Runs the held yes: it takes the gems and marks the Witch as owned, but creates no character.
    answer();
    EXPECT_EQ(Gems(), 1000.f);
    EXPECT_TRUE(Witch().Owned());
    EXPECT_FALSE(Witch().HasCreatedWitch());
    EXPECT_EQ(screen->SelectedCharacter(), CharacterType::Witch);
    // The tab redraws itself after the purchase, without a tap, and now offers naming in place of
    // buying.
    EXPECT_EQ(Offers(), "play name");

    // An empty name creates nothing.
    Tap(*view->startPlay);
    EXPECT_FALSE(hub->PlayerData->PlayerInfo.HasCreated(CharacterType::Witch));
    view->inputName->SetText("Mira");
    Tap(*view->startPlay);
    EXPECT_TRUE(Witch().HasCreatedWitch());
    EXPECT_EQ(Data::Constant::CurrentCharacter, CharacterType::Witch);
    // Looks at the last event alone, as the purchase question and the refused empty name come
    // earlier in the list.
    EXPECT_EQ(events.back(), "save");
}

TEST_F(CharacterSelectionTest, TheGemPurchaseTakesNothingWithoutTheGemsOrWithoutTheWitchsRow) {
    // One gem short of the price, so the tap must not even bring up the question.
    hub->PlayerData->CurrencyBag.AddAmount(Data::CurrencyType::Gem, 4999.f, false);
    screen->Show();
    screen->SelectCharacter(CharacterType::Witch);
    Tap(*view->buyCharacterBtn);
    EXPECT_TRUE(events.empty());

    // Brings the total to exactly 5000, the smallest amount that gets as far as the question.
    hub->PlayerData->CurrencyBag.AddAmount(Data::CurrencyType::Gem, 1.f, false);
    Tap(*view->buyCharacterBtn);
    // Stops the test here if no question came, since calling an empty function below would throw.
    ASSERT_TRUE(answer);
    store->Rows.erase(store->Rows.begin());  // the table lost the Witch's row meanwhile
    answer();
    // The row is looked for again when the yes arrives, and before any gems are taken, so a failed
    // purchase costs nothing.
    EXPECT_EQ(Gems(), 5000.f);
    EXPECT_FALSE(Witch().Owned());
}

TEST_F(CharacterSelectionTest, AWitchTryReopensItsTabOnceAndHidingMarksTheTutorialDone) {
    // Stands in for a return from a Witch try. It must be written before the showing that reads
    // it.
    Host::Preferences::SetInt(Shop::TryStageWriters::kJustTryWitchCharacter, 1);
    screen->IsTutorialMode = true;
    screen->Show();
    EXPECT_EQ(screen->SelectedCharacter(), CharacterType::Witch);
    // The showing sets the mark back to 0 as it uses it, so it steers one showing only.
    EXPECT_EQ(Host::Preferences::GetInt(Shop::TryStageWriters::kJustTryWitchCharacter), 0);
    // Leaves the Witch's tab before hiding. The current hero is the Warrior too, so if the second
    // showing opened on the Witch, the mark would be the reason.
    TapBox(CharacterType::Warrior);
    screen->Hide();
    EXPECT_FALSE(screen->IsTutorialMode);
    // Hiding is enough to complete both tutorial steps; no name was entered and no button pressed.
    EXPECT_TRUE(tutorial.CompleteTutorialStage);
    EXPECT_TRUE(tutorial.CompleteCharacterCreation);
    screen->Show();
    EXPECT_EQ(screen->SelectedCharacter(), CharacterType::Warrior);
}

TEST_F(CharacterSelectionTest, ACompletedStorePurchaseRedrawsTheOpenTab) {
    screen->Show();
    screen->SelectCharacter(CharacterType::Witch);
    EXPECT_EQ(Offers(), "buy gems try");
    // Delivers the item straight from the store, without the screen's buttons, so the new offers
    // can come only from the screen reacting to the purchase.
    store->ForceRetrievePurchaseItem("witch_character");
    EXPECT_EQ(Offers(), "play name");
    screen->Hide();
    // Hidden, the screen no longer listens.
    Witch().ReadSave("False");
    // The Witch was just set back to not owned. A screen still listening would redraw her tab as
    // "buy gems try" on this purchase; the old "play name" shows that it did not.
    store->ForceRetrievePurchaseItem("fighter_character");
    EXPECT_EQ(Offers(), "play name");
}

TEST_F(CharacterSelectionTest, CreatingTheFighterUnlocksItsMasteryAndFillsAnEmptyFirstSlotOnly) {
    // Builds a Fighter skill with the given id, learnt or not. The test needs both kinds to see
    // which one is picked for the slot.
    const auto skill = [](int id, bool learnt) {
        auto made = std::make_shared<Progression::WeaponSkillRuntime>();
        made->Id = id;
        made->MasteryType = Data::ItemType::Fighter;
        made->Learnt = learnt;
        return made;
    };
    auto fighter = std::make_shared<Progression::WeaponMasteryRuntime>();
    fighter->MasteryType = Data::ItemType::Fighter;
    // Skill 1 comes first but is not learnt, so picking by position would give 1, while picking
    // the first learnt one gives 2.
    for (const auto& made : {skill(1, false), skill(2, true), skill(3, true)}) fighter->AddSkill(made);
    masteries.AddMastery(fighter);
    // Makes the Fighter owned by loading a save value instead of buying. The Fighter gate is still
    // closed here, so the offers below also show that ownership outweighs a closed gate.
    storeItems->GetStoreItem<Shop::FighterCharacterStoreItem>()->ReadSave("True");
    screen->Show();
    screen->SelectCharacter(CharacterType::Fighter);
    ASSERT_EQ(Offers(), "play name");
    view->inputName->SetText("Kato");
    Tap(*view->startPlay);
    EXPECT_TRUE(fighter->Unlocked);
    // Asserted before the next line reads the skill's id through this pointer.
    ASSERT_TRUE(fighter->GetEquippedSkill(Data::SkillSlotType::Active_1));
    EXPECT_EQ(fighter->GetEquippedSkill(Data::SkillSlotType::Active_1)->Id, 2);
    EXPECT_TRUE(storeItems->GetStoreItem<Shop::FighterCharacterStoreItem>()->HasCreatedFighter());

    // Created again over a mastery whose second slot is filled: the slots stay as they are.
    fighter->UnequipSkill(Data::SkillSlotType::Active_1);
    // The third skill added, id 3, goes into the second slot while the first stays empty.
    fighter->EquipSkill(Data::SkillSlotType::Active_2, fighter->Skills[2]);
    // The current Fighter's own tab offers nothing outside the tutorial, so another hero has to be
    // current for the naming to come up again.
    Data::Constant::CurrentCharacter = CharacterType::Warrior;
    screen->Show();
    screen->SelectCharacter(CharacterType::Fighter);
    // Gives the Fighter an empty name while its tab is already open, which is why the tab is
    // selected again right after.
    hub->PlayerData->PlayerInfo.CreateCharacter(CharacterType::Fighter, Save::CharacterInfo(""));
    screen->SelectDefaultTab();
    view->inputName->SetText("Kato");
    Tap(*view->startPlay);
    // Skills 2 and 3 are learnt and the first slot is empty, yet it is not filled, because the
    // second slot is in use.
    EXPECT_FALSE(fighter->GetEquippedSkill(Data::SkillSlotType::Active_1));
    EXPECT_EQ(fighter->GetEquippedSkill(Data::SkillSlotType::Active_2)->Id, 3);
}

// The built-in hero screen: a box per hero with its biography and weapons, and every part the
// screen fills or presses.
TEST(CharacterSelectionTemplateTest, TheBuiltInViewHasEveryHeroWithItsBoxAndWeaponsAndEveryPart) {
    Host::Engine::Reset();
    // Points the file system at the source tree's data folder, so the template comes from the
    // project's own data wherever the test is run. It has to be set before the lookup below.
    Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
    {
        // The enclosing block ends before the final engine reset, so this handle is gone by then.
        const auto asset = Host::TemplateRegistry::Get("ui/CharacterSelectionView");
        ASSERT_TRUE(asset);
        auto* view = Host::Instantiate(*asset).GetComponent<CharacterSelectionView>();
        ASSERT_TRUE(view);
        // Called by hand, as there is no presenter here to do it, and before any of the parts are
        // read.
        view->Initialize();
        ASSERT_EQ(view->Characters.size(), 3u);
        // The hero order matters as well as the weapon counts, since entries are compared by
        // index.
        const std::pair<CharacterType, std::size_t> heroes[] = {{CharacterType::Warrior, 3}, {CharacterType::Witch, 1}, {CharacterType::Fighter, 1}};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& hero = view->Characters[i];
            EXPECT_EQ(hero.characterType, heroes[i].first);
            EXPECT_EQ(hero.weapons.size(), heroes[i].second);
            EXPECT_FALSE(hero.bioKey.empty());
            // Ends the test on a missing box, because the next line reads through it; the index in
            // the message tells which hero it was.
            ASSERT_TRUE(hero.characterBox) << i;
            EXPECT_TRUE(hero.characterBox->text && hero.characterBox->descText && hero.characterBox->button && hero.characterBox->highLight);
            for (const auto& weapon : hero.weapons) EXPECT_FALSE(weapon.weaponSprite.empty() || weapon.weaponKey.empty() || weapon.weaponDesc.empty());
        }
        EXPECT_TRUE(view->bioName && view->bioDesc && view->weaponName && view->weaponDesc && view->lockedText);
        EXPECT_TRUE(view->startPlay && view->playButtonGo && view->inputName && view->buyBtn && view->buyButtonGo &&
                    view->buyCharacterBtn && view->tryBtn && view->rootWeapon);
        ASSERT_TRUE(view->weaponSelectionTemplate);
        EXPECT_TRUE(view->weaponSelectionTemplate->highLight && view->weaponSelectionTemplate->icon && view->weaponSelectionTemplate->Button);
        // Checked through the hierarchy, so the pattern entry may be off by itself or through a
        // parent; either way it must not appear beside the real weapons.
        EXPECT_FALSE(view->weaponSelectionTemplate->gameObject().activeInHierarchy()) << "the entry is a template";
    }
    Host::Engine::Reset();
}

}  // namespace
