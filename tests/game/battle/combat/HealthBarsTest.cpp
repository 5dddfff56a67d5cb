/*
 * Checks the displays that read combat state: the monster's fill bar, the hero's text bar and the
 * damage debug view. Each test builds the objects by hand, assigns labels and images to the
 * component's fields, changes health or deals hits, and reads back the shown text, fill or
 * visibility. Some displays follow a change at once, others wait for time to pass, so Engine::Step
 * stands between change and check where a timer is involved.
 */
#include "game/battle/combat/HealthBars.h"

#include "host/core/Engine.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "tests/game/battle/combat/CombatFixture.h"

namespace CombatTest {
namespace {

using Framework::UI::DamageDebugView;
using Framework::UI::HealthBar;
using Framework::UI::MonsterRarity;
using Framework::UI::TextHealthBar;
namespace Keys = Framework::Attributes::StatKeys;

class HealthBarsTest : public CombatFixture {
protected:
    // Returns the Text component as its base label type, the type the display fields are filled
    // with here.
    static Host::UI::TextLabel& Label(Host::GameObject& parent, const char* name) {
        auto& go = Host::GameObject::Create(name);
        go.transform().SetParent(&parent.transform(), false);
        return go.AddComponent<Host::UI::Text>();
    }
};

TEST_F(HealthBarsTest, MonsterBarFollowsItsHealthAndHidesAtZero) {
    auto& monster = MakeActor("Monster", 100);
    auto& barObject = Host::GameObject::Create("Bar");
    // No call hands the bar its health. It takes that of the monster above it in the hierarchy, so
    // the bar object has to be a child of the actor.
    barObject.transform().SetParent(&monster.transform(), false);
    auto& canvas = barObject.AddComponent<Host::UI::Canvas>();
    auto& fill = barObject.AddComponent<Host::UI::Image>();
    auto& bar = barObject.AddComponent<HealthBar>();
    bar.canvas = canvas;
    bar.healthBar = fill;
    ASSERT_EQ(bar.Health(), &monster.Health());

    monster.Health().SetCurrentHealth(25);
    // 25 of 100, with no engine step in between: the bar follows the change itself.
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.25f);
    EXPECT_TRUE(canvas.enabled());
    monster.Health().SetCurrentHealth(0);
    EXPECT_FALSE(canvas.enabled());
}

TEST_F(HealthBarsTest, RarityNamesOnlyEliteAndMiniElite) {
    auto& barObject = Host::GameObject::Create("Bar");
    auto& bar = barObject.AddComponent<HealthBar>();
    bar.SetName(MonsterRarity::Rare);  // without a label: nothing to do
    auto& label = Label(barObject, "Name");
    bar.monsterTypeName = label;
    // The two rarities without a name come after those with one, so an empty text shows that the
    // label is cleared and not just left alone.
    const std::pair<MonsterRarity, const char*> cases[] = {
        {MonsterRarity::Rare, "Elite"}, {MonsterRarity::Magic, "MiniElite"}, {MonsterRarity::Legendary, ""}, {MonsterRarity::Normal, ""}};
    for (const auto& [rarity, text] : cases) {
        bar.SetName(rarity);
        EXPECT_EQ(label.text(), text) << static_cast<int>(rarity);  // no language loaded: the keys
    }
}

TEST_F(HealthBarsTest, TextBarShowsRoundedUpNumbersAndRefreshesTwiceASecond) {
    auto& hero = MakeActor("Hero", 100);
    // Not a whole number on purpose: 99.2 has to show as 100.
    Stat(hero, Keys::Hp, 99.2f);
    auto& barObject = Host::GameObject::Create("HeroBar");
    auto& bar = barObject.AddComponent<TextHealthBar>();
    auto& current = Label(barObject, "Current");
    auto& max = Label(barObject, "Max");
    auto& fill = barObject.AddComponent<Host::UI::Image>();
    bar.currentHP = current;
    bar.maxHP = max;
    bar.hpImage = fill;
    // Writes both numbers at once, so the labels have to be assigned before this call.
    bar.Initialize(hero);
    EXPECT_EQ(current.text(), "100");
    EXPECT_EQ(max.text(), "100");

    hero.Health().SetCurrentHealth(40.5f);
    Host::Engine::Step(0.3f);
    EXPECT_EQ(current.text(), "100") << "not yet half a second";
    // 0.3 + 0.3 = 0.6 passes the half second, and 40.5 is shown rounded up as 41.
    Host::Engine::Step(0.3f);
    EXPECT_EQ(current.text(), "41");
    // The maximum is redrawn by the stat change itself; no step is needed, unlike for the current
    // health.
    Stat(hero, Keys::Hp, 150.f);
    EXPECT_EQ(max.text(), "150");
}

TEST_F(HealthBarsTest, DebugViewSumsTheTrackedHerosHitsAndResetsAfterAPause) {
    auto& hero = MakeActor("Hero", 1000);
    // Far more health than the hits can take, so the monster lives through the test.
    auto& monster = MakeActor("Monster", 1e6f);
    auto& viewObject = Host::GameObject::Create("Debug");
    auto& view = viewObject.AddComponent<DamageDebugView>();
    auto& dps = Label(viewObject, "Dps");
    auto& total = Label(viewObject, "Total");
    view.dps = dps;
    view.totalDamage = total;
    view.StartTracking(hero);

    Framework::Damage::DamageDealer dealer;
    dealer.DamageSource().SetValue(50);
    Host::Engine::Step(0.5f);
    dealer.DealDamage(hero, monster);
    dealer.DealDamage(monster, hero);  // not the tracked attacker
    ASSERT_EQ(view.AllDamage().size(), 1u);
    Host::Engine::Step(0.5f);
    dealer.DealDamage(hero, monster);
    Host::Engine::Step(0.5f);
    // The hits carry a random factor, so the expected total is built from the view's own list. It
    // is summed as double and then cut to a whole number, as the label shows it.
    const double sum = static_cast<double>(view.AllDamage()[0]) + view.AllDamage()[1];
    EXPECT_GT(sum, 0.0);
    EXPECT_EQ(total.text(), std::to_string(static_cast<long long>(sum)));
    EXPECT_FALSE(dps.text().empty());

    // Six seconds without a hit, enough for the view to stop tracking, empty its list and show 0.
    for (int i = 0; i < 12; ++i) Host::Engine::Step(0.5f);
    EXPECT_FALSE(view.IsTracking());
    EXPECT_EQ(total.text(), "0");
    EXPECT_TRUE(view.AllDamage().empty());
}

}  // namespace
}  // namespace CombatTest
