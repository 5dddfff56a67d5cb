/*
 * Builds text templates and drives pooled copies of them through their life, stepping the engine
 * in frames of 0.05 s and reading the label's scale, height and alpha. A copy comes from
 * PoolFactory directly or from DamageTextSpawner, which picks the template from the hit; once
 * begun, it runs on its own and its fade hands it back to the pool. The burst test therefore steps
 * past the fade before it reuses copies. The combo counter takes another path: ComboPresenter
 * writes to a view wired by hand and compares with a last value that the test holds.
 */
#include "game/battle/combat/texts/FloatingText.h"

#include <string>
#include <tuple>
#include <vector>

#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "host/core/Transform.h"
#include "host/core/Scene.h"
#include "host/ui/Text.h"
#include "tests/game/AllocationCount.h"
#include "tests/game/battle/combat/CombatFixture.h"

namespace {

using namespace CombatTest;
using Framework::Combat::ComboPresenter;
using Framework::Combat::ComboView;
using Framework::Combat::DamageTextSpawner;
using Framework::Combat::FloatingText;

class FloatingTextTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    }
    // A text template: the component on the root, the label on a child.
    static Host::GameObject& TextTemplate(const char* name) {
        auto& root = Host::GameObject::Create(name, Host::Scenes::Assets());
        root.AddComponent<FloatingText>();
        Host::GameObject::Create("Label", &root.transform()).AddComponent<Host::UI::Text>();
        return root;
    }
    static HitResult Hit(float damage, bool critical = false) {
        return {true, false, critical, false, false, false, false, damage, Framework::Damage::DamageType::PHYSICAL};
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under a whole
    // number loses no frame: 0.25 s gives 5 frames.
    static void Seconds(float s) { Host::Engine::StepFrames(static_cast<int>(s / 0.05f + 0.5f), 0.05f); }
};

TEST_F(FloatingTextTest, BeginPopsRisesAndFadesThenTheFadeDespawnsHalfWayUp) {
    auto& prefab = TextTemplate("Normal");
    Tallowpine::Pooling::PoolFactory::WarmPool(prefab, 1);
    auto* text =
        Tallowpine::Pooling::PoolFactory::Spawn<FloatingText>(prefab, {2, 3, 0}, Host::Rotation::identity())
            .get();
    ASSERT_NE(text, nullptr);
    // Shorter than the 0.5 s life given to Begin, so the pop ends while the text is still out and
    // the two can be checked apart.
    text->_punchDuration = 0.2f;
    Host::UI::Text& label = *text->TextMesh();
    // A leftover alpha, as a reused copy could carry; Begin must put it back to 1.
    label.SetAlpha(0.3f);
    text->Begin(0.5f);
    EXPECT_FLOAT_EQ(label.alpha(), 1.f);
    EXPECT_FLOAT_EQ(label.transform().localPosition().y, 0.f);
    EXPECT_FLOAT_EQ(label.transform().localScale().x, 0.04f);
    Seconds(0.1f);
    EXPECT_GT(label.transform().localScale().x, 0.04f);  // popped out
    EXPECT_GT(label.transform().localPosition().y, 0.f);
    EXPECT_LT(label.alpha(), 1.f);
    // The clock is now at 0.35 s, past the 0.2 s pop but short of the 0.5 s life; the next wait
    // takes it to 0.55 s.
    Seconds(0.25f);
    EXPECT_NEAR(label.transform().localScale().x, 0.04f, 1e-5f);  // the pop is over
    Seconds(0.2f);
    EXPECT_FALSE(text->gameObject().activeSelf());  // despawned at 0.5 s, short of the full rise
    EXPECT_LT(label.transform().localPosition().y, 1.2f);
}

TEST_F(FloatingTextTest, TheHealthShareScalesTheTextClampedToOne) {
    auto& prefab = TextTemplate("Scaled");
    auto& text = *prefab.GetComponent<FloatingText>();
    text.scaleTextWithHealthDmgHitPortion = true;
    text.scaleCurve.keys = {{0, 1}, {1, 3}};
    // The curve runs from 1 at share 0 to 3 at share 1: a half gives 2, while 4 and -1 are held to
    // the ends and give 3 and 1.
    for (auto [share, factor] : std::vector<std::pair<float, float>>{{0.5f, 2}, {4.f, 3}, {-1.f, 1}}) {
        auto* spawned = Tallowpine::Pooling::PoolFactory::Spawn<FloatingText>(prefab, {0, 0, 0},
                                                                              Host::Rotation::identity())
                            .get();
        spawned->Begin(share);
        // Read before any frame is stepped, so the pop has not yet moved the scale from its start
        // of 0.04 times the factor.
        EXPECT_FLOAT_EQ(spawned->TextMesh()->transform().localScale().x, 0.04f * factor) << share;
    }
}

TEST_F(FloatingTextTest, DamageTextsPickTheirTemplateAndShowTheDamageRaisedToAWholeNumber) {
    Actor& hero = MakeActor("Hero", 1000);
    Actor& monster = MakeActor("Monster", 1000);
    auto& spawner = Host::GameObject::Create("Scene").AddComponent<DamageTextSpawner>();
    spawner._normalDamageText = &TextTemplate("Normal");
    spawner._criticalDamageText = &TextTemplate("Critical");
    spawner._heroDamageText = &TextTemplate("HeroHurt");
    spawner._localHero = &hero;

    struct Case {
        Actor* defender;
        HitResult result;
        const char* templateName;
        const char* shown;
    };
    // The shown number is the ceiling: 12.2 becomes 13, while a whole 7 stays 7.
    const std::vector<Case> cases{
        {&monster, Hit(12.2f), "Normal", "13"},
        {&hero, Hit(7), "HeroHurt", "7"},
        {&hero, Hit(30, true), "Critical", "30"},  // a critical hit on the hero is critical first
        {&monster, Hit(5e6f), "Normal", "399999"},  // beyond the number table: its last entry
    };
    for (const Case& c : cases) {
        FloatingText* text = spawner.Show(*c.defender, c.result).get();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->gameObject().name().rfind(c.templateName, 0), 0u) << text->gameObject().name();
        EXPECT_EQ(text->TextMesh()->text(), c.shown);
    }
    EXPECT_EQ(spawner.Show(monster, HitResult::FailedResult()), nullptr);  // failed hits show nothing
}

// A crowd hitting at once: the pool doubles ahead of its peak, when all but a quarter of it is out,
// instead of one copy a hit; the same burst again makes no copy, and once warm allocates nothing.
TEST_F(FloatingTextTest, ABurstOfTextsGrowsThePoolInDoublingBatchesAheadOfItsPeak) {
    Actor& monster = MakeActor("Monster", 1000);
    auto& spawner = Host::GameObject::Create("Scene").AddComponent<DamageTextSpawner>();
    Host::GameObject& normal = TextTemplate("Normal");
    spawner._normalDamageText = &normal;
    Tallowpine::Pooling::PoolFactory::WarmPool(normal, 3);
    const auto& pool = *Tallowpine::Pooling::PoolManager::Instance()->PoolOf(normal);
    std::vector<std::size_t> counts;
    // Clearing a vector keeps its storage, so with room for 10 reserved here the burst's own
    // bookkeeping allocates nothing while allocations are counted.
    counts.reserve(10);
    int missing = 0;
    const auto burst = [&] {
        counts.clear();
        for (int i = 0; i < 10; ++i) {
            if (!spawner.Show(monster, Hit(5))) ++missing;
            counts.push_back(pool.Count());
        }
        Seconds(1.f);  // every text has faded and gone back
    };
    burst();
    // Texts 1 and 2 fit in the 3 warm copies. The third leaves 3 of 3 out and doubles the pool to
    // 6, the fifth leaves 5 of 6 out and doubles it to 12, and the ninth leaves exactly three
    // quarters of 12 out and doubles it to 24.
    EXPECT_EQ(counts, (std::vector<std::size_t>{3, 3, 6, 6, 12, 12, 12, 12, 24, 24}));
    EXPECT_EQ(pool.CountUsedItems(), 0u);

    const std::vector<std::size_t> grown(10, 24);
    burst();  // the tweens' own storage settles too
    EXPECT_EQ(counts, grown);
    const long before = GameTest::AllocationCount();
    burst();
    const long allocated = GameTest::AllocationCount() - before;
    EXPECT_EQ(counts, grown);
    EXPECT_EQ(missing, 0);
    // Where allocations cannot be counted the difference means nothing, so the zero is checked
    // only under this condition.
    if (GameTest::CanCountAllocations()) {
        EXPECT_EQ(allocated, 0);
    }
}

TEST_F(FloatingTextTest, TheComboCounterShowsAtOneHidesBelowAndUpdatesOnlyOnChange) {
    auto& go = Host::GameObject::Create("Combo");
    auto& view = go.AddComponent<ComboView>();
    auto& root = Host::GameObject::Create("Group", &go.transform());
    auto& label = Host::GameObject::Create("Number", &root.transform()).AddComponent<Host::UI::Text>();
    view._groupTransform = &root.transform();
    view._comboText = &label;
    view._punchDuration = 0.2f;

    int last = -1;
    // The first frame always updates, since the last combo starts at -1.
    ComboPresenter::UpdateCounter(view, last, 0);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(label.text(), "0");
    ComboPresenter::UpdateCounter(view, last, 3);  // from 0 to 3 without passing 1: not shown
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(label.text(), "3");
    ComboPresenter::UpdateCounter(view, last, 1);
    EXPECT_TRUE(root.activeSelf());
    // The punch starts at 0.7 and is back at 1 within its 0.2 s, which the 0.25 s wait covers.
    EXPECT_FLOAT_EQ(root.transform().localScale().x, 0.7f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(root.transform().localScale().x, 1.f);
    ComboPresenter::UpdateCounter(view, last, 1);  // unchanged: no new punch
    // A new punch would have put the scale back to 0.7 at once.
    EXPECT_FLOAT_EQ(root.transform().localScale().x, 1.f);
    ComboPresenter::UpdateCounter(view, last, 2);
    EXPECT_EQ(label.text(), "2");
    EXPECT_TRUE(root.activeSelf());
}

}  // namespace
