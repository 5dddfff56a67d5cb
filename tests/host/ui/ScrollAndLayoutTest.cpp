// Forced layouts, the scroll rect's position and the virtualised cell kit.

#include <gmock/gmock.h>

#include "host/core/RectTransform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Widgets.h"
#include "host/core/TypeRegistry.h"
#include "tests/host/core/HostTestSupport.h"

namespace ScrollTesting {

struct Context {
    int selectedIndex = -1;
};

// Every cell appends to this one list, so a test can check which items were handed out, and in
// what order, across cells the view made itself. It lives as long as the process, hence the
// clearing in SetUp.
std::vector<std::string>& Told() {
    static std::vector<std::string> told;
    return told;
}

class Cell : public Host::UI::ScrollCell<std::string, Context> {
public:
    // A declared copy constructor suppresses the implicit default one, and AddComponent<Cell>()
    // passes no arguments, so both are spelled out.
    Cell() = default;
    Cell(const Cell&) = default;
    std::string shown;
    // Stays at -1 until the view places the cell; the test's window runs from 0 to 1, so -1 cannot
    // pass for a real position.
    float position = -1.f;
    void UpdateContent(const std::string& item) override {
        shown = item;
        Told().push_back(item);
    }
    void UpdatePosition(float p) override { position = p; }
};

}  // namespace ScrollTesting

// Cells are copied from their template: their class is registered like any component.
HOST_REGISTER_TYPE(ScrollTesting::Cell, Host::Behaviour);

namespace {

using namespace Host;
using namespace Host::UI;
using ScrollTesting::Cell;
using ScrollTesting::Told;
using ::testing::ElementsAre;

class ScrollAndLayoutTest : public HostTest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Told().clear();
    }
    static RectTransform& Rect(const std::string& name, Transform* parent, Vector2 size) {
        GameObject& go = GameObject::CreateWithRect(name, parent);
        go.rectTransform()->SetSizeDelta(size);
        return *go.rectTransform();
    }
};

TEST_F(ScrollAndLayoutTest, AForcedLayoutStacksActiveChildrenAndFitsTheContent) {
    RectTransform& root = Rect("Root", nullptr, {400, 800});
    root.gameObject().AddComponent<Canvas>();
    RectTransform& content = Rect("Content", &root, {300, 0});
    auto& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
    group.spacing = 10;
    group.padding = {5, 5, 20, 20};
    // The content starts 0 high, so its final height of 130 has to come from this fitter taking
    // the group's preferred height.
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    RectTransform& a = Rect("A", &content, {100, 50});
    // Were this inactive child counted, the content would be 999 + 10 taller and B would sit below
    // it.
    Rect("Hidden", &content, {100, 999}).gameObject().SetActive(false);
    RectTransform& b = Rect("B", &content, {120, 30});

    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Canvas::forceUpdateCount(), 1);
    EXPECT_EQ(a.anchoredPosition(), (Vector2{55, -45}));  // pivot at the centre, 5 in, 20 down
    EXPECT_EQ(b.anchoredPosition(), (Vector2{65, -95}));
    EXPECT_EQ(content.sizeDelta(), (Vector2{300, 20 + 50 + 10 + 30 + 20}));

    // World corners follow the laid-out placement: the content's rect is (-150, -65)..(150, 65), so
    // A's pivot sits at (-150 + 55, 65 - 45).
    const auto corners = GetWorldCorners(a);
    // The pivot is at (-95, 20) and A is 100 by 50, so corner 0, bottom left, is (-95 - 50, 20 -
    // 25) and corner 2, top right, is (-95 + 50, 20 + 25).
    EXPECT_EQ(corners[0], (Vector3{-145, -5, 0}));
    EXPECT_EQ(corners[2], (Vector3{-45, 45, 0}));

    // Switched off, the group leaves the children where they are.
    group.SetEnabled(false);
    // A running group would move the shrunken B to (5 + 5, -(20 + 50 + 10 + 5)) = (10, -85), so
    // the resize makes the unchanged (65, -95) proof that it did not run.
    b.SetSizeDelta({10, 10});
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_EQ(b.anchoredPosition(), (Vector2{65, -95}));
}

TEST_F(ScrollAndLayoutTest, AScrollRectReadsAndSetsItsNormalisedPosition) {
    RectTransform& view = Rect("View", nullptr, {200, 100});
    RectTransform& content = Rect("Content", &view, {200, 500});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    std::vector<float> heard;
    // The token has to stay in scope: its destruction would remove the listener.
    const Host::ListenerToken token = scroll.onValueChanged.AddListener([&](Vector2 p) { heard.push_back(p.y); });

    // The content is 500 high in a view of 100, which leaves 400 to scroll. Position p puts it at
    // (1 - p) * 400, so 0 gives 400 and 0.75 gives 100.
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.f);  // at the top
    scroll.SetVerticalNormalizedPosition(0.f);
    EXPECT_EQ(content.anchoredPosition(), (Vector2{0, 400}));
    scroll.SetVerticalNormalizedPosition(0.75f);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 100.f);
    scroll.SetVerticalNormalizedPosition(0.75f);  // no move, no event
    EXPECT_THAT(heard, ElementsAre(0.f, 0.75f));
}

TEST_F(ScrollAndLayoutTest, TheCellKitShowsAWindowOfItemsThroughReusedCells) {
    GameObject& cellTemplate = GameObject::CreateWithRect("Cell", Scenes::Assets());
    cellTemplate.AddComponent<Cell>();
    GameObject& go = GameObject::CreateWithRect("List");
    auto& list = go.AddComponent<ScrollView<std::string, ScrollTesting::Context>>();
    list.cellTemplate = &cellTemplate;
    list.cellInterval = 0.25f;
    list.scrollOffset = 0.f;
    list.context().selectedIndex = 3;

    list.UpdateContents({"a", "b", "c", "d", "e", "f"});
    ASSERT_EQ(list.cells().size(), 5u);  // 0, 0.25 ... 1
    EXPECT_THAT(Told(), ElementsAre("a", "b", "c", "d", "e"));
    auto* first = static_cast<Cell*>(list.cells()[0].get());
    auto* third = static_cast<Cell*>(list.cells()[2].get());
    EXPECT_EQ(first->context().selectedIndex, 3);  // one context shared by every cell
    EXPECT_FLOAT_EQ(third->position, 0.5f);

    Told().clear();
    // Items 3, 4 and 5 go to cells 0, 1 and 2. Cells 3 and 4 would need items 6 and 7 of a list of
    // six, so they get no content.
    list.JumpTo(3);  // d e f, then past the end
    EXPECT_THAT(Told(), ElementsAre("d", "e", "f"));
    EXPECT_EQ(first->shown, "d");
    EXPECT_FALSE(list.cells()[3]->isVisible());

    Told().clear();
    list.SetPosition(3.f);  // the same window: nobody is told their content again
    EXPECT_TRUE(Told().empty());

    list.ScrollTo(1, 0.5f);
    // The scroll needs 0.5 s and 15 steps of 0.05 s give 0.75 s; the cap on i keeps a scroll that
    // never finishes from hanging the test.
    for (int i = 0; i < 15 && list.isScrolling(); ++i) Engine::Step(0.05f);
    EXPECT_FLOAT_EQ(list.currentPosition(), 1.f);
    EXPECT_EQ(first->shown, "b");
    EXPECT_FALSE(list.isScrolling());
}

}  // namespace
