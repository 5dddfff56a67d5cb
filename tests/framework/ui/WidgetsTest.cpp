/*
 * Checks the notification badges, the loading indicators and the progress bars by setting their
 * inputs and reading back the image, label or rotation. Badges get conditions with fixed answers
 * that log each question, so the tests can see the order of evaluation as well as the result. All
 * badges share one static list, which is why the engine is reset around each test. Loading icons
 * are advanced by direct UpdateAnimation calls with a chosen time, so the expected angles are
 * exact products of speed and time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/LoadingIcon.h"
#include "framework/ui/NotifiableScenelet.h"
#include "framework/ui/ProgressBar.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/random/Random.h"

namespace {

using namespace Tallowpine::UI;
using Host::GameObject;

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
};

// A condition with a fixed answer that records each time it is asked.
class FixedCondition : public NotifyCondition {
public:
    bool answer = false;
    // Log shared by several conditions and owned by the test, which must keep it alive while they
    // can be asked. Null turns recording off.
    std::vector<int>* asked = nullptr;
    int id = 0;
    // The manager argument is ignored, which is why the tests can pass nullptr throughout.
    bool Validate(Tallowpine::SceneManagement::BaseSceneManager*) override {
        if (asked) asked->push_back(id);
        return answer;
    }
};

struct Badge {
    GameObject* go;
    NotifiableScenelet* badge;
    Host::UI::Image* image;
};

// Builds one badge with a condition per answer, numbered from 0 in the given order. With withImage
// false the badge has no image and the returned pointer is null.
Badge MakeBadge(const char* name, std::vector<bool> answers, std::vector<int>* asked, bool withImage = true) {
    GameObject& go = GameObject::CreateWithRect(name);
    // Kept inactive until the image and conditions are attached, so activation sees the finished
    // badge.
    go.SetActive(false);
    auto& badge = go.AddComponent<NotifiableScenelet>();
    Host::UI::Image* image = nullptr;
    if (withImage) {
        image = &GameObject::CreateWithRect("RedDot", &go.transform()).AddComponent<Host::UI::Image>();
        badge._notiImage = image;
    }
    int id = 0;
    for (bool answer : answers) {
        auto& c = go.AddComponent<FixedCondition>();
        c.answer = answer;
        c.asked = asked;
        c.id = id++;
        badge._conditions.push_back(&c);
    }
    go.SetActive(true);
    return {&go, &badge, image};
}

TEST_F(WidgetsTest, BadgeShowsAtItsFirstTrueConditionAndAsksNoFurther) {
    std::vector<int> asked;
    Badge b = MakeBadge("MailButton", {false, true, true}, &asked);
    EXPECT_FALSE(b.badge->IsNotify());  // hidden on first activation
    // The list is now id 0 (false), empty, id 1 (true), id 2 (true). Evaluation skips the gap and
    // stops at id 1, so the log reads 0, 1 and id 2 is never asked.
    b.badge->_conditions.insert(b.badge->_conditions.begin() + 1, nullptr);  // an empty entry is skipped
    b.badge->Validate(nullptr);
    EXPECT_TRUE(b.badge->IsNotify());
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));

    for (auto& c : b.badge->_conditions) {
        // The cast yields null for the empty entry inserted above, so the loop passes over it.
        if (auto* f = dynamic_cast<FixedCondition*>(c.get())) f->answer = false;
    }
    b.badge->Validate(nullptr);
    EXPECT_FALSE(b.badge->IsNotify());
    b.badge->_conditions.clear();
    // Switched on by hand so that the hidden state has to come from Validate itself and is not
    // left over from the step before.
    b.image->SetEnabled(true);
    b.badge->Validate(nullptr);  // no conditions: stays hidden
    EXPECT_FALSE(b.badge->IsNotify());
}

// Without an image there is nothing to show, so Validate must not even ask the condition, although
// it would answer true.
TEST_F(WidgetsTest, BadgeWithoutImageIsNeverTouchedAndItsConditionsNotAsked) {
    std::vector<int> asked;
    Badge b = MakeBadge("Plain", {true}, &asked, false);
    b.badge->Validate(nullptr);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(b.badge->IsNotify());
}

TEST_F(WidgetsTest, AllBadgesAreValidatedInRegistrationOrderUntilDestroyed) {
    std::vector<int> asked;
    Badge first = MakeBadge("First", {true}, &asked);
    Badge second = MakeBadge("Second", {false}, &asked);
    // Each badge numbers its conditions from 0, so the second gets id 7 to tell the two apart in
    // the log.
    static_cast<FixedCondition*>(second.badge->_conditions[0].get())->id = 7;
    ASSERT_EQ(NotifiableScenelet::AllNotifies().size(), 2u);
    NotifiableScenelet::ValidateAllNotifies(nullptr);
    EXPECT_EQ(asked, (std::vector<int>{0, 7}));
    EXPECT_TRUE(first.badge->IsNotify());
    EXPECT_FALSE(second.badge->IsNotify());

    Host::Destroy(*first.go);
    // The destroyed object goes away with the frame, so a step is needed before the list is
    // checked again.
    Host::Engine::Step(0.016f);
    asked.clear();
    NotifiableScenelet::ValidateAllNotifies(nullptr);
    EXPECT_EQ(asked, (std::vector<int>{7}));
    EXPECT_EQ(NotifiableScenelet::AllNotifies().size(), 1u);
    // Resetting the engine must clear the static list too, or badges would carry over into the
    // next test.
    Host::Engine::Reset();
    EXPECT_TRUE(NotifiableScenelet::AllNotifies().empty());
}

TEST_F(WidgetsTest, LoadingIconSpinsOnlyWhileRunning) {
    GameObject& go = GameObject::CreateWithRect("Spinner");
    auto& icon = go.AddComponent<LoadingIcon>();
    auto& image = go.AddComponent<Host::UI::Image>();
    icon.loadingIcon = &image;
    icon.loadingTrans = &go.transform();
    icon.speed = 90.f;
    icon.StartAnimation();
    EXPECT_TRUE(icon.IsRunningAnimation());
    EXPECT_TRUE(image.enabled());
    // 90 degrees per second for 0.5 s gives 45. The same call after StopAnimation must leave the
    // angle at 45.
    icon.UpdateAnimation(0.5f);
    EXPECT_FLOAT_EQ(go.transform().localRotation().z, 45.f);
    icon.StopAnimation();
    EXPECT_FALSE(image.enabled());
    icon.UpdateAnimation(0.5f);
    EXPECT_FLOAT_EQ(go.transform().localRotation().z, 45.f);

    // A random start angle is a whole number of degrees in 0..359 and moves no gameplay draw.
    const Host::RandomState gameplay = Host::Random::state();
    icon.randomStartAngle = true;
    // Turned back to 0 first, so the angle read after the start is the drawn one alone.
    go.transform().SetLocalRotation(Host::Rotation::Euler(0.f));
    icon.StartAnimation();
    const float z = go.transform().localRotation().z;
    // Cutting off the fraction and converting back gives the same number only if z is whole.
    EXPECT_EQ(z, static_cast<float>(static_cast<int>(z)));
    EXPECT_LT(z, 360.f);
    // An unchanged state means that showing an icon cannot shift the random sequence used by
    // gameplay.
    EXPECT_EQ(Host::Random::state(), gameplay);
}

// The label is the reverse of the icon: hidden while loading runs, shown once it stops.
TEST_F(WidgetsTest, LoadingTextShowsItsLabelOnlyWhileStopped) {
    GameObject& go = GameObject::CreateWithRect("Loading");
    auto& loading = go.AddComponent<LoadingText>();
    auto& label = go.AddComponent<Host::UI::Text>();
    loading.Text = &label;
    loading.StartAnimation();
    EXPECT_FALSE(label.enabled());
    loading.StopAnimation();
    EXPECT_TRUE(label.enabled());
    EXPECT_TRUE(loading.IsFinished);
    loading.SetText("Tap to continue");
    EXPECT_EQ(label.text(), "Tap to continue");
}

TEST_F(WidgetsTest, ProgressBarTexts) {
    GameObject& go = GameObject::CreateWithRect("Bar");
    auto& bar = go.AddComponent<ProgressBar>();
    auto& fill = go.AddComponent<Host::UI::Image>();
    auto& label = go.AddComponent<Host::UI::Text>();
    bar._fillImage = &fill;
    bar._valueText = &label;
    // The percentage is cut, not rounded: 0.999 shows 99%, so 100% appears only when the bar is
    // really full. The fill still gets the exact fraction.
    const struct {
        float percentage;
        const char* text;
    } cases[] = {{0.999f, "99%"}, {1.f, "100%"}, {0.f, "0%"}, {0.5f, "50%"}};
    for (const auto& c : cases) {
        bar.SetProgress(c.percentage);
        EXPECT_EQ(label.text(), c.text);
        EXPECT_FLOAT_EQ(fill.fillAmount(), c.percentage);
    }
    // Two whole numbers pick the form that shows current/max, while the fill is set to 3 / 10 =
    // 0.3.
    bar.SetProgress(3, 10);
    EXPECT_EQ(label.text(), "3/10");
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.3f);
    bar.SetActiveGraphic(false);
    EXPECT_FALSE(fill.enabled());
    EXPECT_FALSE(label.enabled());
}

TEST_F(WidgetsTest, ProgressBarTMPShowsThePercentToTwoDecimals) {
    GameObject& go = GameObject::CreateWithRect("Bar");
    auto& bar = go.AddComponent<ProgressBarTMP>();
    auto& label = go.AddComponent<Host::UI::RichText>();
    bar._valueText = &label;
    // Here the value is rounded to two decimals, 66.666... becoming 66.67, and trailing zeros are
    // dropped, so 50 and 12.5 stay short.
    const struct {
        float current, max;
        const char* text;
    } cases[] = {{1.f, 3.f, "33.33%"}, {2.f, 3.f, "66.67%"}, {1.f, 2.f, "50%"}, {1.f, 8.f, "12.5%"}};
    for (const auto& c : cases) {
        bar.SetProgress(c.current, c.max);
        EXPECT_EQ(label.text(), c.text);
    }
    // A text passed in replaces the percentage altogether.
    bar.SetProgress(2, 5, "2 of 5");
    EXPECT_EQ(label.text(), "2 of 5");
    bar.SetProgress(0.25f);
    EXPECT_EQ(label.text(), "25%");
}

}  // namespace
