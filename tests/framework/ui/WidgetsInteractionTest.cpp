/*
 * Drives the UI widgets with simulated pointer events and engine frames, then checks what reaches
 * the sliders, labels, images and transforms. Each test builds its own small object tree, wires
 * the widget's fields by hand, acts through Pointer, Frames or the widget's own methods, and reads
 * the visible state back. Several trees are built inactive and switched on last, so the fields are
 * already set when the widget is activated. The engine holds the state that all tests share, so
 * the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "framework/ui/AutoResizeVerticalScrollCell.h"
#include "framework/ui/AutoSetWorldCameraCanvas.h"
#include "framework/ui/ButtonScale.h"
#include "framework/ui/ClickRelays.h"
#include "framework/ui/MenuButton.h"
#include "framework/ui/ProgressBar.h"
#include "framework/ui/Shake.h"
#include "framework/ui/TabNotification.h"
#include "framework/ui/UISlider.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/RectTransform.h"
#include "host/ui/Pointer.h"
#include "host/ui/Screen.h"

namespace {

using namespace Tallowpine::UI;
using Host::GameObject;
using Host::UI::Button;
using Host::UI::Pointer;

class WidgetsInteractionTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
    // Lengths in the tests are counted in steps of 0.02 s, so Frames(10) is 0.2 s and Frames(90)
    // is 1.8 s. Animations are judged after this many steps, not after real time.
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(dt);
    }
};

// Plain pointers to the parts of one picker. The struct owns nothing and is copied freely; the
// objects belong to the engine.
struct PlusSlider {
    GameObject* root;
    UISliderPlus* widget;
    Host::UI::Slider* slider;
    Host::UI::Text* label;
    Button* add;
    Button* minus;
};

// Builds the whole picker with the root inactive and returns once it is live. Callers need min <=
// value <= max, with room on both sides of value if both buttons are to start enabled.
PlusSlider MakePlusSlider(float min, float max, float value) {
    GameObject& root = GameObject::CreateWithRect("AmountPicker");
    root.SetActive(false);
    auto& slider = GameObject::CreateWithRect("Slider", &root.transform()).AddComponent<Host::UI::Slider>();
    slider.SetMaxValue(max);
    slider.SetMinValue(min);
    // Written without notification, so the set-up raises no change event of its own.
    slider.SetValueWithoutNotify(value);
    auto& label = GameObject::CreateWithRect("Value", &root.transform()).AddComponent<Host::UI::Text>();
    auto& add = GameObject::CreateWithRect("Add", &root.transform()).AddComponent<Button>();
    auto& minus = GameObject::CreateWithRect("Minus", &root.transform()).AddComponent<Button>();
    auto& widget = root.AddComponent<UISliderPlus>();
    widget._slider = &slider;
    widget._valueText = &label;
    widget._addButton = &add;
    widget._minusButton = &minus;
    // Activation comes after all four fields are set, because the widget can only work with the
    // slider, label and buttons it has by then.
    root.SetActive(true);
    return {&root, &widget, &slider, &label, &add, &minus};
}

// The range 1 to 3 with a start at 2 leaves one step each way: one click on add gives 3, so a
// click moves the value by 1.
TEST_F(WidgetsInteractionTest, PlusSliderStopsItsButtonsAtTheEnds) {
    PlusSlider s = MakePlusSlider(1.f, 3.f, 2.f);
    GameObject& add = s.add->gameObject();
    GameObject& minus = s.minus->gameObject();
    EXPECT_TRUE(s.add->interactable());
    EXPECT_TRUE(s.minus->interactable());

    Pointer::Click(add);
    EXPECT_EQ(s.widget->Value(), 3.f);
    EXPECT_EQ(s.label->text(), "3");
    EXPECT_TRUE(s.widget->IsMaxValue());
    EXPECT_FALSE(s.add->interactable());
    Pointer::Click(add);  // at the maximum: nothing changes
    EXPECT_EQ(s.widget->Value(), 3.f);

    // Two clicks walk 3 -> 2 -> 1. They also show that leaving the maximum enables the add button
    // again, which is checked below.
    Pointer::Click(minus);
    Pointer::Click(minus);
    EXPECT_EQ(s.widget->Value(), 1.f);
    EXPECT_TRUE(s.widget->IsMinValue());
    EXPECT_FALSE(s.minus->interactable());
    EXPECT_TRUE(s.add->interactable());
    // The button is no longer interactable, so this click must change neither the value nor the
    // label.
    Pointer::Click(minus);
    EXPECT_EQ(s.widget->Value(), 1.f);
    EXPECT_EQ(s.label->text(), "1");
}

TEST_F(WidgetsInteractionTest, SliderLabelRoundsHalvesToEvenAndCallbacksComeAndGo) {
    PlusSlider s = MakePlusSlider(0.f, 10.f, 0.f);
    // 2.5 and 3.5 both lie halfway and go to the even neighbour, 2 and 4, where rounding halves up
    // would give 3 for the first. 4.4 and 9.6 simply go to the nearest number.
    const struct {
        float value;
        const char* text;
    } cases[] = {{2.5f, "2"}, {3.5f, "4"}, {4.4f, "4"}, {9.6f, "10"}};
    for (const auto& c : cases) {
        s.widget->SetValue(c.value);
        EXPECT_EQ(s.label->text(), c.text) << c.value;
    }

    std::vector<float> heard;
    // Holds a pointer to the vector so that the bound member function can record into the test's
    // local. Both must outlive the last SetValue call that may reach the callback.
    struct Listener {
        std::vector<float>* heard;
        void OnValue(float v) { heard->push_back(v); }
    } listener{&heard};
    // Kept in a variable because the same callback value is used to subscribe and later to remove
    // the subscription.
    const auto callback = Host::Callback<float>::Bind<&Listener::OnValue>(listener);
    s.widget->SetChangeValueCallback(callback);
    s.widget->SetValue(5.f);
    s.widget->RemoveChangeValueCallback(callback);
    // By now the callback is removed, so 6 reaches the label but not the vector, which keeps its
    // single 5.
    s.widget->SetValue(6.f);
    EXPECT_EQ(heard, (std::vector<float>{5.f}));

    // Subscribed again so that ClearAllCallback has an outside listener to drop as well as the
    // widget's own.
    s.widget->SetChangeValueCallback(callback);
    s.widget->ClearAllCallback();
    // Setting the slider directly goes around the widget. With no callbacks left the label still
    // shows 6 from the earlier SetValue, and the vector does not grow.
    s.slider->SetValue(7.f);  // the widget's own label update is gone too
    EXPECT_EQ(s.label->text(), "6");
    EXPECT_TRUE(heard.size() == 1);
    s.widget->SetValue(8.f);  // SetValue still writes the label itself
    EXPECT_EQ(s.label->text(), "8");

    s.widget->SetRange(2.f, 4.f);
    EXPECT_EQ(s.slider->minValue(), 2.f);
    EXPECT_EQ(s.slider->maxValue(), 4.f);
}

TEST_F(WidgetsInteractionTest, TabBadgeIsSpawnedOncePerButtonAndGivenBack) {
    // Created before the first badge is requested, so the pool manager is already there when the
    // tabs need one.
    GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    // The template lives in the asset scene, apart from the tab bar, so only copies of it can turn
    // up under the buttons.
    GameObject& badgeTemplate = GameObject::CreateWithRect("UI_Tab_NewIcon", Host::Scenes::Assets());
    GameObject& bar = GameObject::CreateWithRect("Tabs");
    auto& tabs = bar.AddComponent<Host::UI::TabBar>();
    std::vector<Button*> buttons;
    for (int i = 0; i < 6; ++i) {
        buttons.push_back(&GameObject::CreateWithRect("Tab" + std::to_string(i), &bar.transform()).AddComponent<Button>());
    }
    // Tab i takes buttons 2i and 2i + 1, so tab 2 owns buttons[4] and buttons[5], the two that are
    // looked at below.
    for (int i = 0; i < 3; ++i) tabs.AddTab(*buttons[2 * i], *buttons[2 * i + 1]);
    auto& notification = bar.AddComponent<TabNotification>();
    notification._tabNewIconPrefab = &badgeTemplate;
    notification._tabs = &tabs;

    // Called twice on purpose: the second call must find the badge already there, or each button
    // would end up with two children.
    notification.SetActiveTabNewIcon(2, true);
    notification.SetActiveTabNewIcon(2, true);
    for (Button* b : {buttons[4], buttons[5]}) {
        ASSERT_EQ(b->transform().childCount(), 1);
        Host::Transform& badge = b->transform().GetChild(0);
        EXPECT_EQ(badge.gameObject().name(), "UI_Tab_NewIcon(Clone)");
        // Position and scale are set on the copy after it gets its new parent, measured relative
        // to the button.
        EXPECT_EQ(badge.gameObject().rectTransform()->anchoredPosition(), (Host::Vector2{10.f, 20.f}));
        EXPECT_EQ(badge.localScale(), Host::Vector3::one());
    }
    EXPECT_EQ(buttons[0]->transform().childCount(), 0);

    // Children are counted after one frame has passed, not straight after the call.
    notification.SetActiveTabNewIcon(2, false);
    Frames(1);
    EXPECT_EQ(buttons[4]->transform().childCount(), 0);
    EXPECT_EQ(buttons[5]->transform().childCount(), 0);
    notification.SetActiveTabNewIcon(7, true);  // no such tab: nothing happens
}

TEST_F(WidgetsInteractionTest, MenuButtonRelaysClicksAndKeepsItsBadge) {
    GameObject& go = GameObject::CreateWithRect("Shop");
    go.SetActive(false);
    auto& button = go.AddComponent<Button>();
    auto& menu = go.AddComponent<NotifiableButton>();
    menu._button = &button;
    go.SetActive(true);
    int clicks = 0;
    // Counts through a pointer, so the bound object and the test read the same number.
    struct Counter {
        int* n;
        void Hit() { ++*n; }
    } counter{&clicks};
    const auto action = Host::Callback<>::Bind<&Counter::Hit>(counter);
    menu.AddCallback(action);
    Pointer::Click(go);
    // The second click comes after the removal, so a total of 1 proves both that the callback was
    // reached and that it was dropped.
    menu.RemoveCallback(action);
    Pointer::Click(go);
    EXPECT_EQ(clicks, 1);
    // A notifiable button also enters the shared badge list. The size is exactly 1 because the
    // fixture emptied that list beforehand.
    EXPECT_EQ(NotifiableScenelet::AllNotifies().size(), 1u);
}

TEST_F(WidgetsInteractionTest, ButtonScaleZoomsWhileHeldAndOnlyWhileInteractable) {
    GameObject& go = GameObject::CreateWithRect("Play");
    // The scale has to be set before ButtonScale is added, since the component already holds it as
    // its original scale in the check below.
    go.transform().SetLocalScale({2.f, 2.f, 1.f});
    auto& press = go.AddComponent<ButtonScale>();
    // The factor multiplies the original scale rather than replacing it: 2 * 1.2 = 2.4 while held,
    // and back to 2 on release.
    press.zoomScale = 1.2f;
    EXPECT_EQ(press._originalScale, 2.f);

    Pointer::Down(go);
    EXPECT_TRUE(press.isDown);
    // 0.2 s is enough for the zoom to reach its end value, and the same time is given to the way
    // back.
    Frames(10);
    EXPECT_NEAR(go.transform().localScale().x, 2.4f, 1e-4f);
    Pointer::Up(go);
    EXPECT_FALSE(press.isDown);
    Frames(10);
    EXPECT_NEAR(go.transform().localScale().x, 2.f, 1e-4f);

    // Only pointer presses are blocked by this. isDown is false from the release above, so the
    // pointer press must leave it so, while a direct Down() still sets it.
    press.SetInteractable(false);
    Pointer::Down(go);
    EXPECT_FALSE(press.isDown);
    press.Down();  // code still may press it
    EXPECT_TRUE(press.isDown);
}

// With default settings the card shrinks from 1 to 0.8 within 0.2 s and is back at 1 within 0.1 s.
// No target is assigned, so the component has to fall back to its own transform.
TEST_F(WidgetsInteractionTest, ScaleOnTouchShrinksAndReturnsInHalfTheTime) {
    GameObject& go = GameObject::CreateWithRect("Card");
    auto& touch = go.AddComponent<ScaleOnTouch>();
    Pointer::Down(go);
    Frames(10);  // 0.2 s
    EXPECT_NEAR(go.transform().localScale().x, 0.8f, 1e-4f);
    Pointer::Up(go);
    Frames(5);  // 0.1 s
    EXPECT_NEAR(go.transform().localScale().x, 1.f, 1e-4f);
    EXPECT_EQ(touch.target.get(), &go.transform());
}

TEST_F(WidgetsInteractionTest, ProgressBarTMPEasesItsFillAndARunningFillIsReplaced) {
    GameObject& go = GameObject::CreateWithRect("Bar");
    auto& bar = go.AddComponent<ProgressBarTMP>();
    auto& fill = go.AddComponent<Host::UI::Image>();
    // Only the fill is wired and no label, so the bar must also work without one.
    bar._fillImage = &fill;
    fill.SetFillAmount(0.f);
    // The target is 1 / 2 = 0.5. After two frames, 0.04 s, the fill must lie strictly between the
    // start and that target, which rules out a jump.
    bar.SetProgress(1.f, 2.f);
    Frames(2);
    EXPECT_GT(fill.fillAmount(), 0.f);
    EXPECT_LT(fill.fillAmount(), 0.5f);
    // Started while the first fill is still running. If the old one went on as well, it would keep
    // pulling towards 0.5 and the final value would not be 0.25.
    bar.SetProgress(1, 4, "1/4");
    Frames(10);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.25f);
}

TEST_F(WidgetsInteractionTest, ClickRelaysAndSets) {
    GameObject& go = GameObject::CreateWithRect("Slot");
    auto& selectable = go.AddComponent<SelectableButton>();
    auto& detect = go.AddComponent<ClickDetectionEvent>();
    SelectableButton* picked = nullptr;
    int downs = 0;
    selectable.OnClick = [&](SelectableButton& b) { picked = &b; };
    detect.onClick = [&] { ++downs; };
    // Both relays react to the press itself; no release is needed.
    Pointer::Down(go);
    EXPECT_EQ(picked, &selectable);
    EXPECT_EQ(downs, 1);

    GameObject& veil = GameObject::CreateWithRect("Veil");
    veil.AddComponent<DisableOnClick>();
    Pointer::Click(veil);
    EXPECT_FALSE(veil.activeSelf());

    auto& set = go.AddComponent<SetButton>();
    auto& a = GameObject::CreateWithRect("A", &go.transform()).AddComponent<Host::UI::Image>();
    auto& b = GameObject::CreateWithRect("B", &go.transform()).AddComponent<Host::UI::Image>();
    set.buttonSet1 = {&a};
    set.buttonSet2 = {&b};
    // The two sets exclude each other: enabling one disables the images of the other, so both
    // sides are checked after each switch.
    set.EnableSetTwo();
    EXPECT_FALSE(a.enabled());
    EXPECT_TRUE(b.enabled());
    set.EnableSetOne();
    EXPECT_TRUE(a.enabled());
    EXPECT_FALSE(b.enabled());
}

TEST_F(WidgetsInteractionTest, TabButtonColoursAndClicks) {
    GameObject& go = GameObject::CreateWithRect("TabHero");
    go.SetActive(false);
    auto& tab = go.AddComponent<TabButtonTMP>();
    GameObject& child = GameObject::CreateWithRect("Button", &go.transform());
    child.AddComponent<Button>();
    child.AddComponent<Host::UI::RichText>();
    // Reset looks below the tab for its button and text: both sit on the child, and the tab object
    // itself has neither.
    tab.Reset();
    ASSERT_NE(tab.button.get(), nullptr);
    ASSERT_NE(tab.textMeshPro.get(), nullptr);
    auto& image = go.AddComponent<Host::UI::Image>();
    tab.btnImage = &image;
    tab.EnableColor = {1.f, 0.f, 0.f, 1.f};
    tab.DisableColor = {0.f, 0.f, 1.f, 1.f};
    tab.textActiveColor = {0.f, 1.f, 0.f, 1.f};
    int clicks = 0;
    tab.OnClickTab = [&] { ++clicks; };
    go.SetActive(true);
    // The click lands on the child button, yet the tab's own OnClickTab has to fire.
    Pointer::Click(child);
    EXPECT_EQ(clicks, 1);
    tab.SetVisibleActive(true);
    EXPECT_EQ(image.color, tab.EnableColor);
    EXPECT_EQ(tab.textMeshPro->color, tab.textActiveColor);
    tab.SetVisibleActive(false);
    EXPECT_EQ(image.color, tab.DisableColor);
}

TEST_F(WidgetsInteractionTest, WorldCanvasGetsTheMainCameraOnlyWhenItHasNone) {
    GameObject& cameraObject = GameObject::Create("Camera");
    // The tag marks the camera that counts as the main one. The second camera further down has no
    // tag.
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Host::Camera>();
    GameObject& go = GameObject::CreateWithRect("WorldCanvas");
    go.SetActive(false);
    auto& canvas = go.AddComponent<Host::UI::Canvas>();
    auto& setter = go.AddComponent<AutoSetWorldCameraCanvas>();
    // Reset comes before activation; activating the object is then enough to give the canvas its
    // camera, with no call to SetCamera.
    setter.Reset();
    go.SetActive(true);
    EXPECT_EQ(canvas.worldCamera.get(), &camera);

    auto& other = GameObject::Create("Other").AddComponent<Host::Camera>();
    // A canvas that already has a camera must keep it, even when SetCamera is called outright.
    canvas.worldCamera = &other;
    setter.SetCamera();
    EXPECT_EQ(canvas.worldCamera.get(), &other);
}

struct Row {
    std::string text;
};
class RowCell : public AutoResizeVerticalScrollCell<Row, ResizeContext> {};

TEST_F(WidgetsInteractionTest, ResizingCellTakesTheContextWidthAndSitsFromTheTop) {
    GameObject& list = GameObject::CreateWithRect("List");
    auto& view = list.AddComponent<Host::UI::ScrollView<Row, ResizeContext>>();
    // Cells are half a view apart and the offset is 0, so the first two sit at positions 0 and
    // 0.5. Anchors count from the top as 1 - position, giving y = 1 and y = 0.5.
    view.cellInterval = 0.5f;
    view.scrollOffset = 0.f;
    // Returning the address is fine although cell is a local reference, because the component
    // belongs to the new game object.
    view.cellFactory = [](Host::Transform& container) {
        GameObject& go = GameObject::CreateWithRect("Cell", &container);
        go.rectTransform()->SetSizeDelta({50.f, 80.f});
        go.rectTransform()->SetAnchorMax({0.5f, 0.5f});
        auto& cell = go.AddComponent<RowCell>();
        cell.rectTransform = go.rectTransform();
        return &cell;
    };
    EXPECT_EQ(view.context().SelectedIndex, -1);
    // The width has to be in the context before UpdateContents, which lays the cells out from it.
    view.context().ContentBoxWidth = 600.f;
    view.UpdateContents({{"a"}, {"b"}});
    // Asserted rather than expected, since the next lines index the first two cells.
    ASSERT_GE(view.cells().size(), 2u);
    Host::RectTransform& first = *view.cells()[0]->gameObject().rectTransform();
    Host::RectTransform& second = *view.cells()[1]->gameObject().rectTransform();
    // The width comes from the context, 600 - 10 = 590, and replaces the 50 set in the factory.
    // The height of 80 is kept.
    EXPECT_EQ(first.sizeDelta(), (Host::Vector2{590.f, 80.f}));
    EXPECT_EQ(first.anchorMin(), (Host::Vector2{0.5f, 1.f}));
    EXPECT_EQ(second.anchorMax(), (Host::Vector2{0.5f, 0.5f}));
}

// With the defaults: rest 2 s, wobble about z for 5 s (settling back), and again.
TEST_F(WidgetsInteractionTest, ShakeRestsThenWobblesOverAndOver) {
    GameObject& go = GameObject::CreateWithRect("Chest");
    auto& shake = go.AddComponent<Shake>();
    EXPECT_EQ(shake.target.get(), &go.transform());
    auto angle = [&] { return go.transform().localRotation().z; };
    Frames(90);  // 1.8 s
    EXPECT_EQ(angle(), 0.f);
    bool moved = false;
    // Looks frame by frame and stops at the first non-zero angle, as a swing passes through zero
    // and a single sample could miss it.
    for (int i = 0; i < 100 && !moved; ++i) {  // within the first 2 s of the wobble
        Frames(1);
        moved = angle() != 0.f;
    }
    EXPECT_TRUE(moved);
    // One loop lasts 2 + 5 = 7 s. The wobble was seen just after 2 s and 250 frames add 5 s, so
    // the clock is past 7 s and the sequence must still be active.
    Frames(250);  // past the end of the first loop and into the second rest
    EXPECT_TRUE(shake.sequence.IsActive());
    // A copy of the handle is taken because shake goes away with its object, and the sequence has
    // to be queried after that.
    const Host::Sequence sequence = shake.sequence;
    Host::Destroy(go);
    Frames(2);  // the object goes at the end of the frame, its tweens on the next tick
    EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
