// The UI toolkit's widgets: found by name in a view, clicked in code, and gated by what a player
// would see (hidden canvas, locked canvas group, switched-off raycaster).

#include <gmock/gmock.h>

#include "host/core/RectTransform.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventTrigger.h"
#include "host/ui/Selectable.h"
#include "host/ui/TabBar.h"
#include "host/ui/Text.h"
#include "host/ui/Widgets.h"
#include "host/ui/WidgetEvent.h"
#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;
using namespace Host::UI;
using ::testing::ElementsAre;

class WidgetTest : public HostTest::HostFixture {
protected:
    // View "Shop": a canvas with a raycaster and a group; "Panel/Buy" a button with a label child.
    void SetUp() override {
        HostFixture::SetUp();
        view = &GameObject::CreateWithRect("Shop");
        canvas = &view->AddComponent<Canvas>();
        raycaster = &view->AddComponent<GraphicRaycaster>();
        group = &view->AddComponent<CanvasGroup>();
        GameObject& panel = GameObject::CreateWithRect("Panel", &view->transform());
        GameObject& buy = GameObject::CreateWithRect("Buy", &panel.transform());
        buy.AddComponent<Image>();
        buy.AddComponent<Button>();
        GameObject& label = GameObject::CreateWithRect("Label", &buy.transform());
        label.AddComponent<Text>().SetText("Buy");
    }
    // Searches again on each call and dereferences the result, so call it only while a widget
    // named Buy exists under the view.
    Button& BuyButton() { return *FindWidget<Button>(*view, "Buy"); }
    // Returns whether the touch reached the button, not whether onClick ran: a button that is not
    // interactable gives true with no listener called.
    bool ClickBuy() { return Pointer::Click(BuyButton().gameObject()); }

    GameObject* view = nullptr;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(WidgetTest, AButtonFoundByNameIsClickedAndItsListenersComeAndGo) {
    std::vector<std::string> heard;
    Button& buy = BuyButton();
    ListenerToken first = buy.onClick.AddListener([&] { heard.push_back("first"); });
    ListenerToken second = buy.onClick.AddListener([&] { heard.push_back("second"); });
    // This one is added as a callback kept in a variable, with no token stored, so RemoveListener
    // is given the same callback to take it out.
    const auto third = Callback<>::Lambda(this, 3, [&] { heard.push_back("third"); });
    buy.onClick.AddListener(third);

    EXPECT_TRUE(ClickBuy());
    EXPECT_THAT(heard, ElementsAre("first", "second", "third"));

    // A token releases its own listener once; the others stay.
    heard.clear();
    EXPECT_TRUE(first.Release());
    EXPECT_FALSE(first.Release());
    EXPECT_TRUE(buy.onClick.RemoveListener(third));
    EXPECT_FALSE(buy.onClick.RemoveListener(third));
    ClickBuy();
    // A tap on the label bubbles up to the button that holds it.
    Pointer::Click(FindWidget<Text>(*view, "Label")->gameObject());
    EXPECT_THAT(heard, ElementsAre("second", "second"));

    buy.onClick.RemoveAllListeners();
    EXPECT_EQ(buy.onClick.listenerCount(), 0);
    // Clearing the event also turns a token still held on it inactive.
    EXPECT_FALSE(second.active());
    EXPECT_EQ(FindWidget<Button>(*view, "Nope"), nullptr);
}

// The scoped listener form: whichever of the owner and the widget goes first, a click never
// reaches a freed owner and dropping a token never touches a freed widget.
TEST_F(WidgetTest, AListenerGoesWithTheTokenItsOwnerKeeps) {
    struct Owner {
        explicit Owner(int& clicks) : clicks(clicks) {}
        int& clicks;
        ListenerTokens tokens;
        void Click() { ++clicks; }
    };
    int clicks = 0;
    auto owner = std::make_unique<Owner>(clicks);
    // The lambda keeps a bare pointer to the owner. The token sits in that same owner, so the
    // listener is removed during the owner's destruction and the pointer is not used afterwards.
    owner->tokens += BuyButton().onClick.AddListener([o = owner.get()] { o->Click(); });
    ListenerToken other = BuyButton().onClick.AddListener([&] { clicks += 10; });
    ClickBuy();
    EXPECT_EQ(clicks, 11);

    owner.reset();  // the owner first: its listener leaves with it, the other stays
    EXPECT_EQ(BuyButton().onClick.listenerCount(), 1);
    ClickBuy();
    EXPECT_EQ(clicks, 21);

    // The widget first: the token then has nothing to remove.
    EXPECT_TRUE(other.active());
    // Destroy takes effect in the Step that follows, so the token is checked after it. BuyButton()
    // must not be called from there on, as it would dereference null.
    Destroy(BuyButton().gameObject());
    Engine::Step(kFrame);
    EXPECT_FALSE(other.active());
    EXPECT_FALSE(other.Release());
}

TEST_F(WidgetTest, ATokenFollowsItsEventWhenTheEventMoves) {
    int clicks = 0;
    std::vector<WidgetEvent<>> events(1);
    ListenerToken token = events[0].AddListener([&] { ++clicks; });
    ListenerToken moved = std::move(token);
    EXPECT_FALSE(token.active());
    // A token that remembered only the event's old address would point into freed storage once the
    // vector has moved its elements.
    events.resize(64);  // the list grows: the event moves, its listener and token with it
    events[0].Invoke();
    EXPECT_EQ(clicks, 1);
    ListenerToken replaced = events[1].AddListener([&] { clicks += 100; });
    replaced = std::move(moved);  // assigning releases what the token held before
    // The +100 listener went with the assignment, and the token now stands for the listener on
    // events[0]; releasing that one leaves clicks at 1 after the next Invoke.
    EXPECT_EQ(events[1].listenerCount(), 0);
    EXPECT_TRUE(replaced.Release());
    events[0].Invoke();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ABehaviourDropsTheListenersItKeptWhenItDies) {
    int clicks = 0;
    auto& keeper = GameObject::Create("Keeper").AddComponent<HostTest::Recorder>();
    // The lambda reads a field of the keeper, so a call after the keeper's death would touch freed
    // memory. KeepListener ties the listener to the keeper's lifetime to prevent that.
    keeper.KeepListener(BuyButton().onClick.AddListener([&clicks, &keeper] {
        (void)keeper.label;
        ++clicks;
    }));
    ClickBuy();
    // A copy of the keeper keeps nothing of it.
    GameObject& copy = Instantiate(keeper.gameObject());
    Destroy(copy);
    Engine::Step(kFrame);
    ClickBuy();
    // One click before the copy was made and one after it was destroyed: the copy's death did not
    // release the keeper's listener.
    EXPECT_EQ(clicks, 2);
    Destroy(keeper.gameObject());
    Engine::Step(kFrame);
    EXPECT_EQ(BuyButton().onClick.listenerCount(), 0);
    ClickBuy();
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, ClicksStopAtWhatAPlayerCouldNotTouch) {
    int clicks = 0;
    const ListenerToken token = BuyButton().onClick.AddListener([&] { ++clicks; });
    // `lock` puts one obstacle in place and `unlock` takes it away again, so each case is judged
    // alone.
    struct Case {
        const char* what;
        std::function<void()> lock, unlock;
        bool reaches;  // whether the touch gets to the button at all
    };
    // In the first two cases the button still receives the touch but refuses the press, so
    // ClickBuy is true and onClick silent; in the rest the touch never arrives. The lambdas
    // capture by reference and so must run within this test's scope.
    const std::vector<Case> cases = {
        {"button not interactable", [&] { BuyButton().SetInteractable(false); }, [&] { BuyButton().SetInteractable(true); }, true},
        {"group not interactable", [&] { group->interactable = false; }, [&] { group->interactable = true; }, true},
        {"group lets touches through", [&] { group->blocksRaycasts = false; }, [&] { group->blocksRaycasts = true; }, false},
        {"raycaster off", [&] { raycaster->SetEnabled(false); }, [&] { raycaster->SetEnabled(true); }, false},
        {"canvas hidden", [&] { canvas->SetEnabled(false); }, [&] { canvas->SetEnabled(true); }, false},
        {"button disabled", [&] { BuyButton().SetEnabled(false); }, [&] { BuyButton().SetEnabled(true); }, false},
        {"panel inactive", [&] { view->transform().Find("Panel")->gameObject().SetActive(false); },
         [&] { view->transform().Find("Panel")->gameObject().SetActive(true); }, false},
    };
    for (const Case& c : cases) {
        c.lock();
        // With the panel inactive ClickBuy still has to find the button, so this relies on
        // FindWidget looking into inactive objects.
        EXPECT_EQ(ClickBuy(), c.reaches) << c.what;
        EXPECT_EQ(clicks, 0) << c.what;
        c.unlock();
    }
    EXPECT_TRUE(ClickBuy());
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ACopiedButtonStartsWithoutTheOriginalsListeners) {
    int clicks = 0;
    const ListenerToken token = BuyButton().onClick.AddListener([&] { ++clicks; });
    // The copy goes under the same view, beneath the same canvas and raycaster. A listener copied
    // along with it would raise clicks to 1.
    GameObject& copy = Instantiate(BuyButton().gameObject(), view->transform());
    EXPECT_EQ(copy.GetComponent<Button>()->onClick.listenerCount(), 0);
    Pointer::Click(copy);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTest, ATargetGraphicTakesTheDisabledTintWhileNotInteractable) {
    Button& buy = BuyButton();
    buy.targetGraphic = buy.GetComponent<Image>();
    buy.SetInteractable(false);
    EXPECT_EQ(buy.GetComponent<Image>()->color, buy.disabledColor);
    buy.SetInteractable(true);
    EXPECT_EQ(buy.GetComponent<Image>()->color, buy.normalColor);
}

TEST_F(WidgetTest, ToggleSliderAndInputFieldNotifyOnlyRealChanges) {
    GameObject& go = GameObject::CreateWithRect("Controls", &view->transform());
    Toggle& toggle = go.AddComponent<Toggle>();
    std::vector<bool> toggled;
    const ListenerToken toggledToken = toggle.onValueChanged.AddListener([&](bool on) { toggled.push_back(on); });
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    Pointer::Click(go);  // a tap flips it
    // The first SetIsOn(true) notifies, the repeat does not, and the silent change to false leaves
    // the tap to turn it on again: two events, both true.
    EXPECT_THAT(toggled, ElementsAre(true, true));
    EXPECT_TRUE(toggle.isOn());

    GameObject& sliderGo = GameObject::CreateWithRect("Amount", &view->transform());
    Slider& slider = sliderGo.AddComponent<Slider>();
    std::vector<float> values;
    const ListenerToken valueToken = slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    slider.SetMaxValue(10.f);
    slider.SetWholeNumbers(true);
    slider.SetValue(3.4f);      // 3
    slider.SetValue(42.f);      // kept at the maximum, 10
    slider.SetValue(10.f);      // no change
    slider.SetMaxValue(5.f);    // the value follows the range: 5
    // The value is silently 1, so raising the minimum to 2 is a real change and notifies.
    // Normalised, 2 in the range 2 to 5 is (2 - 2) / (5 - 2) = 0.
    slider.SetValueWithoutNotify(1.f);
    slider.SetMinValue(2.f);    // 2
    EXPECT_THAT(values, ElementsAre(3.f, 10.f, 5.f, 2.f));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.f);

    GameObject& fieldGo = GameObject::CreateWithRect("Name", &view->transform());
    InputField& field = fieldGo.AddComponent<InputField>();
    field.characterLimit = 4;
    field.contentType = ContentType::IntegerNumber;
    std::vector<std::string> edits;
    const ListenerToken editToken = field.onEndEdit.AddListener([&](const std::string& t) { edits.push_back(t); });
    field.Type("12");  // not focused: nothing
    Pointer::Click(fieldGo);
    // The letter and the inner minus are dropped and do not use up the limit of 4: cutting the raw
    // text first would leave 1a2- and so 12. Had the earlier 12 been taken, the text would be
    // 1212.
    field.Type("1a2-34");
    EXPECT_EQ(field.text(), "1234");
    field.EndEdit();
    EXPECT_THAT(edits, ElementsAre("1234"));
}

TEST_F(WidgetTest, EventTriggerEntriesRunForTheirEventInOrder) {
    GameObject& go = GameObject::CreateWithRect("Hold", &view->transform());
    EventTrigger& trigger = go.AddComponent<EventTrigger>();
    std::vector<std::string> heard;
    ListenerTokens tokens;
    // The listener goes on before the entry is moved into the list, and the token follows the
    // event through that move and the list's later growth. The label is captured by value because
    // the parameter ends with the call.
    auto add = [&](EventTriggerType type, std::string label) {
        EventTrigger::Entry entry;
        entry.eventID = type;
        tokens += entry.callback.AddListener([&heard, label](const PointerEventData&) { heard.push_back(label); });
        trigger.triggers.push_back(std::move(entry));
    };
    add(EventTriggerType::PointerUp, "up");
    add(EventTriggerType::PointerDown, "down1");
    add(EventTriggerType::PointerDown, "down2");
    add(EventTriggerType::PointerClick, "click");
    Pointer::Click(go);
    // A tap sends down, up, click, whatever the order of adding; the two entries for the same
    // event run in the order they were added.
    EXPECT_THAT(heard, ElementsAre("down1", "down2", "up", "click"));
}

TEST_F(WidgetTest, ATabBarShowsOneOfTheTwoButtonsOfEachTab) {
    GameObject& bar = GameObject::CreateWithRect("Tabs", &view->transform());
    TabBar& tabs = bar.AddComponent<TabBar>();
    auto button = [&](const std::string& name) -> Button& {
        return GameObject::CreateWithRect(name, &bar.transform()).AddComponent<Button>();
    };
    // The first button of a pair is active while its tab is selected, the second while it is not.
    for (int i = 0; i < 3; ++i) tabs.AddTab(button("On" + std::to_string(i)), button("Off" + std::to_string(i)));
    std::vector<int> selected;
    const ListenerToken tabToken = tabs.onTabSelected.AddListener([&](int i) { selected.push_back(i); });

    EXPECT_EQ(tabs.selectedIndex(), 0);
    EXPECT_TRUE(tabs.SelectedButton(0)->gameObject().activeSelf());
    EXPECT_FALSE(tabs.UnselectedButton(0)->gameObject().activeSelf());
    Pointer::Click(tabs.UnselectedButton(2)->gameObject());
    EXPECT_EQ(tabs.selectedIndex(), 2);
    EXPECT_FALSE(tabs.SelectedButton(0)->gameObject().activeSelf());
    EXPECT_TRUE(tabs.UnselectedButton(0)->gameObject().activeSelf());
    EXPECT_TRUE(tabs.SelectedButton(2)->gameObject().activeSelf());
    // None of these three calls adds an event: tab 2 is already selected, 7 is past the last index
    // 2, and false asks for no notification.
    tabs.Select(2);
    tabs.Select(7);
    tabs.Select(1, false);
    EXPECT_THAT(selected, ElementsAre(2));
    EXPECT_EQ(tabs.SelectedButton(3), nullptr);
}

TEST(RichTextTest, MarkupIsNotWhatThePlayerReads) {
    Engine::Reset();
    RichText& label = GameObject::CreateWithRect("Price").AddComponent<RichText>();
    label.SetText("<color=#FF0000><b>50</b></color> <sprite=3> a <3 b <sprite=12>");
    // The tags vanish but the spaces on both sides of the first sprite stay, hence two after 50.
    // The <3 is no tag and remains, so the scan must not swallow everything from there to the > of
    // the last sprite.
    EXPECT_EQ(label.plainText(), "50  a <3 b ");
    EXPECT_THAT(label.spriteIndices(), ElementsAre(3, 12));
    Engine::Reset();
}

}  // namespace
