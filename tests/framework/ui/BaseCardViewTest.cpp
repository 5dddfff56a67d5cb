// A reward card flies to its place playing "start" then "idle" and fades its contents in on the
// skeleton's "Hienanh" event only.

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/ui/BaseCardView.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/skeleton/SkeletonDataCache.h"

namespace {

using namespace Host;

class NumberCard : public Tallowpine::UI::BaseCardView<int> {
public:
    void SetData(int data) override { shown = data; }
    int shown = 0;
};

class BaseCardViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Skeleton::SkeletonDataCache::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "tests/framework/data/skeletons");
    }
    void TearDown() override { Engine::Reset(); }
    static void Seconds(float seconds) {
        for (float t = 0.f; t < seconds - 1e-4f; t += 0.05f) Engine::Step(0.05f);
    }
    static std::string Playing(Skeleton::SkeletonGraphic& g) {
        const Skeleton::TrackEntry* entry = g.state()->GetCurrent(0);
        return entry ? entry->animation().name() : "";
    }
};

TEST_F(BaseCardViewTest, TheCardMovesPlaysStartThenIdleAndFadesInOnItsEvent) {
    GameObject& go = GameObject::CreateWithRect("Card");
    auto& group = go.AddComponent<UI::CanvasGroup>();
    GameObject& art = GameObject::CreateWithRect("Art", &go.transform());
    auto& graphic = art.AddComponent<Skeleton::SkeletonGraphic>();
    graphic.skeletonDataKey = "card";
    graphic.Initialize(true);
    auto& card = go.AddComponent<NumberCard>();
    card._canvasGroup = group;
    card._cardGraphic = graphic;
    card._fadeInDuration = 0.2f;
    card._moveDuration = 0.5f;
    Engine::Step(0.f);  // Start: the card finds its event and listens
    ASSERT_NE(card._showImageEvent, nullptr);
    EXPECT_EQ(card.RectTransform(), go.rectTransform());

    card.StartTransition({100.f, 0.f, 0.f}, 7);
    EXPECT_EQ(card.shown, 7);
    EXPECT_EQ(group.alpha, 0.f);
    EXPECT_EQ(Playing(graphic), "start");

    Seconds(0.25f);  // "sparkle" has fired, "Hienanh" not yet
    EXPECT_EQ(group.alpha, 0.f);
    Seconds(0.3f);   // past "Hienanh" at 0.3 s and its 0.2 s fade
    EXPECT_FLOAT_EQ(group.alpha, 1.f);
    EXPECT_EQ(go.transform().position(), (Vector3{100.f, 0.f, 0.f}));

    Seconds(0.5f);  // 1 s after the start
    EXPECT_EQ(Playing(graphic), "idle");
    EXPECT_TRUE(graphic.state()->GetCurrent(0)->loop);
}

}  // namespace
