// The battle screen's loot pieces and the stage detail screen's booster button: the booster strip,
// the pick-up toasts, and a booster button's highlight.

#include "game/features/scenes/BattleLootScreens.h"

#include <gtest/gtest.h>

#include "../items/DropTestSupport.h"
#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/features/items/BoosterWidgets.h"
#include "game/features/items/Boosters.h"
#include "host/core/Engine.h"
#include "host/core/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace {

using namespace Framework;
using namespace Framework::Stages;

// An empty controller, there only because the presenter base is typed by one and is initialized
// with it.
class LootScreensController : public Host::Behaviour {};

// Icons named after what they stand for.
class NamedIcons : public Items::IDropIcons {
public:
    // Sprites are compared in the tests by their text, which is the atlas and the name:
    // `Named("sword")` reads "test/sword". A new sprite is made on each call, so identity would
    // prove nothing.
    static Host::SpritePtr Named(std::string name) { return std::make_shared<Host::Sprite>(std::move(name), "test", "", Host::SpriteRect{}); }
    Host::SpritePtr GoldInGameIcon() override { return Named("gold"); }
    Host::SpritePtr ItemIcon(const Items::EquipableItem&) override { return Named("item"); }
    Host::SpritePtr RuneIcon(Data::RuneType) override { return Named("rune"); }
    Host::SpritePtr RuneFrame(const std::string& key) override { return Named(key); }
    Host::SpritePtr MaterialIcon(const MaterialRuntime&) override { return Named("material"); }
    // The rarity's number becomes part of the name, so a test can tell which frame was asked for:
    // Rare gives "frame2".
    Host::SpritePtr ItemFrame(Data::ItemRarity rarity) override { return Named("frame" + std::to_string(int(rarity))); }
    Host::SpritePtr BoosterIcon(const std::string& iconName) override { return Named(iconName); }
};

// Holds both presenters in one scene, as public members, so the tests can call the strip directly
// and reach the toasts through messages.
class LootScreens : public Tallowpine::UI::BaseScenePresenterOf<LootScreensController> {
public:
    NamedIcons icons;
    Tallowpine::UI::ModalDialogManager* dialogs = nullptr;
    std::shared_ptr<BoosterBuffPresenter> strip;
    std::shared_ptr<PickupNotificationPresenter> notices;

protected:
    // Runs inside the base's `Initialize` and dereferences `dialogs`, so the fixture must set that
    // pointer first.
    void Initialize(LootScreensController&) override {
        strip = std::make_shared<BoosterBuffPresenter>(*this, transform(), &icons, nullptr);
        notices = std::make_shared<PickupNotificationPresenter>(*this, transform(), *dialogs, &icons);
        AddViewPresenter(strip);
        AddViewPresenter(notices);
    }
};

// Builds the dialog manager, the scene and the strip's view, in an order where each finds the
// things it reads already in place.
class BattleLootScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        auto& dialogs = Host::GameObject::Create("Dialogs").AddComponent<Tallowpine::UI::ModalDialogManager>();
        // Both toasts share the id GenericAutoHide and differ in their type. No rune toast is
        // listed, which the pick-up test uses.
        dialogs.modalDialogData = {
            Tallowpine::UI::ModalDialogData::Of<PickupItemNotification>(DialogId::GenericAutoHide, Notice<PickupItemNotification>("Item")),
            Tallowpine::UI::ModalDialogData::Of<PickupMaterialNotification>(DialogId::GenericAutoHide,
                                                                            Notice<PickupMaterialNotification>("Material"))};
        // Comes after the list is filled, so that the manager is initialized with both templates.
        dialogs.Initialize();
        scene = &root->AddComponent<LootScreens>();
        scene->dialogs = &dialogs;
        // The strip's view: an icon template and a root.
        Host::GameObject& viewObject = Host::GameObject::CreateWithRect("Strip", &root->transform());
        // The object is inactive while its view is put together, so the view is first activated
        // with its icon template and root already set.
        viewObject.SetActive(false);
        viewObject.AddComponent<Host::UI::Canvas>();
        view = &viewObject.AddComponent<BoosterBuffView>();
        // The template is made in the asset scene and not under the strip, so it does not count as
        // one of the strip's icons.
        Host::GameObject& iconTemplate = Host::GameObject::CreateWithRect("BuffIcon", Host::Scenes::Assets());
        iconTemplate.AddComponent<Host::UI::Image>();
        view->iconTemplate = &iconTemplate;
        view->root = &Host::GameObject::CreateWithRect("Icons", &viewObject.transform()).transform();
        viewObject.SetActive(true);
        // The scene's own protected `Initialize` hides the base's, hence the call through the base
        // type.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<LootScreensController>());
    }
    void TearDown() override { Host::Engine::Reset(); }

    // A toast template: a text label and, for the item notice, an icon and a frame.
    template <class N>
    static Host::Handle<Host::GameObject> Notice(const char* name) {
        Host::GameObject& go = Host::GameObject::CreateWithRect(name, Host::Scenes::Assets());
        auto& notice = go.AddComponent<N>();
        notice._textUI = &Host::GameObject::CreateWithRect("Text", &go.transform()).AddComponent<Host::UI::RichText>();
        notice.icon = &Host::GameObject::CreateWithRect("Icon", &go.transform()).AddComponent<Host::UI::Image>();
        // This branch is compiled only for the item toast, so the other toast types do not need a
        // `rarityFrame` member.
        if constexpr (std::is_same_v<N, PickupItemNotification>)
            notice.rarityFrame = &Host::GameObject::CreateWithRect("Frame", &go.transform()).AddComponent<Host::UI::Image>();
        return Host::Handle<Host::GameObject>(&go);
    }
    template <class N>
    static std::vector<N*> Shown() {
        // Finds the toasts that were opened. The templates in the asset scene are not among them:
        // two opened ticket toasts give two, not three.
        std::vector<N*> shown;
        for (N* n : Host::FindObjectsOfType<N>()) shown.push_back(n);
        return shown;
    }

    Host::GameObject* root = nullptr;
    LootScreens* scene = nullptr;
    BoosterBuffView* view = nullptr;
};

// Starts from an empty strip, then passes the boosters in the order opposite to their declaration,
// so the strip has to follow the list it is given.
TEST_F(BattleLootScreensTest, TheStripShowsOneIconPerBoosterInOrder) {
    EXPECT_EQ(view->root.get()->childCount(), 0);  // no record: an empty strip
    BoosterRuntime gold("Gold"), exp("ExpChar");
    scene->strip->ShowBoosters({&exp, &gold});
    Host::Transform& icons = *view->root.get();
    ASSERT_EQ(icons.childCount(), 2);
    // The icon names come from the boosters' rows, empty for row-less boosters; the order holds.
    EXPECT_EQ(icons.GetChild(0).gameObject().GetComponent<Host::UI::Image>()->sprite, "test/");
    // The second icon must stand at full scale, not at some size left over from the template or
    // from being placed under its parent.
    EXPECT_EQ(icons.GetChild(1).localScale(), (Host::Vector3{1.f, 1.f, 1.f}));
}

// Sends the pick-up messages the way loot does and counts the toasts. No frame is stepped, so
// toasts open within the broadcast itself.
TEST_F(BattleLootScreensTest, PickUpsOpenOneToastEachAndGoldNone) {
    using Tallowpine::EventSystem::Messenger;
    auto rare = DropTest::MakeDropItem(Data::ItemRarity::Rare, 12, "Blade");
    // The message's types are written out in these calls because they could not be deduced as
    // intended: a bare `nullptr`, for one, would not become a `SpritePtr`.
    Messenger::Broadcast<Host::SpritePtr, Items::EquipableItem*>("pikitem", NamedIcons::Named("sword"), rare.get());
    // Gold is a currency message like the tickets below, so the presenter has to filter it by its
    // type.
    Messenger::Broadcast<Host::SpritePtr, Data::CurrencyType, float>("pikcurrency", nullptr, Data::CurrencyType::Gold, 50.f);
    Messenger::Broadcast<Host::SpritePtr, Data::CurrencyType, float>("pikcurrency", NamedIcons::Named("ticket"),
                                                                     Data::CurrencyType::GoldDungeonTicket, 3.f);
    Messenger::Broadcast<Host::SpritePtr, Data::CurrencyType, float>("pikcurrency", NamedIcons::Named("ticket"),
                                                                     Data::CurrencyType::GoldDungeonTicket, 1.f);
    const auto items = Shown<PickupItemNotification>();
    ASSERT_EQ(items.size(), 1u);
    // The text is the level and the item's name, with the level 12 given to `MakeDropItem` above.
    EXPECT_EQ(items[0]->_textUI.get()->text(), "Lv 12 " + rare->Name());
    EXPECT_EQ(items[0]->rarityFrame.get()->sprite, "test/frame2");
    EXPECT_EQ(items[0]->icon.get()->sprite, "test/sword");
    // Two tickets, two overlapping toasts; gold none.
    const auto tickets = Shown<PickupMaterialNotification>();
    ASSERT_EQ(tickets.size(), 2u);
    // The amounts were 3 and 1, yet both texts are the same: the toast names the currency without
    // its count.
    for (auto* t : tickets) EXPECT_EQ(t->_textUI.get()->text(), "Gold Dungeon Ticket");
    // A rune notice has no template here: skipped, the pick-up goes on.
    Messenger::Broadcast<Host::SpritePtr, Host::SpritePtr, Data::RuneType, int>("pikrune", nullptr, nullptr, Data::RuneType::Time, 2);
    // The message must neither throw nor leave a half-made toast when its template is absent.
    EXPECT_TRUE(Shown<PickupRuneNotification>().empty());
}

// Uses no fixture, so it resets the engine itself before and after. The button gets a highlight
// but no info line, to show that the line is optional.
TEST(BoosterButtonTest, UseShowsTheHighlightAndClearingDropsTheInfoLine) {
    Host::Engine::Reset();
    Host::GameObject& go = Host::GameObject::CreateWithRect("Booster");
    auto& button = go.AddComponent<BoosterButton>();
    Host::GameObject& highlight = Host::GameObject::CreateWithRect("Highlight", &go.transform());
    button.highlightImage = &highlight.AddComponent<Host::UI::Image>();
    // The highlight is switched through its game object, so the checks read `activeSelf` and not
    // the image's state.
    button.SetIsUsed(true);
    EXPECT_TRUE(highlight.activeSelf());
    button.ClearSelection();  // no info line: only the flag and the highlight
    EXPECT_FALSE(button.IsUsed());
    EXPECT_FALSE(highlight.activeSelf());
    Host::Engine::Reset();
}

}  // namespace
