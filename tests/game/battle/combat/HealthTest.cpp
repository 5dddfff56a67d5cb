/*
 * Checks the three kinds of health directly, without actors or a calculator: plain health with
 * shields and limits, health that counts hits, and health that runs out with time. The tests build
 * a component with Make, change it through damage, healing or setters, and compare the value left
 * with what callbacks and the event bus heard. The bus events for zero and full are sent while a
 * health is marked as initialized, so that flag decides what a test can hear.
 */
#include "game/battle/combat/Health.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"

namespace {

using namespace Framework::Character;
using Framework::Damage::DamageType;
using Tallowpine::EventSystem::Callback;
using Tallowpine::EventSystem::Subscription;

// Every zero/full/life-span event, as "name:id".
struct HealthEvents {
    std::vector<std::string> seen;
    // Declared after seen, so it is destroyed first. The callbacks hold the address of this
    // object, so it must not be copied or moved while they are subscribed.
    std::vector<Subscription> subs;
    HealthEvents() {
        Host::CallbackKey key = 0;
        for (const char* name : {"hzero", "hfull", "hduend"})
            subs.emplace_back(name, Callback<int>::Lambda(this, key++, [this, name](int id) {
                                  seen.push_back(std::string(name) + ":" + std::to_string(id));
                              }));
    }
};

class HealthTest : public ::testing::Test {
protected:
    // Reset on both sides, so that neither objects left by an earlier test nor those of this one
    // carry over.
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }

    template <class T>
    T& Make(float max, float current, bool initialized = true) {
        auto& go = Host::GameObject::Create("Body");
        auto& health = go.AddComponent<T>();
        health.Initialize();
        // The maximum comes first, as a rise also lifts the current health; set afterwards, it
        // would shift the wanted value.
        health.SetMaxHealth(max);
        health.SetCurrentHealth(current);
        // Set last, so that filling the body announces neither zero nor full.
        health.SetInitialized(initialized);
        return health;
    }
    std::string Id(const BaseHealth& h) const { return std::to_string(h.gameObject().GetInstanceID()); }
};

TEST_F(HealthTest, DamageGoesThroughTheShieldOfItsTypeAndCallbacksHearTheWholeHit) {
    auto& health = Make<Health>(100, 100);
    std::vector<float> heard;
    health.SubscribeRecieveDamageEvent(ReceiveDamageCallback::Lambda(this, 0, [&](float d, DamageType) { heard.push_back(d); }));
    health.Damage(30, DamageType::PHYSICAL);
    EXPECT_EQ(health.CurrentHealth(), 70);

    health.SetShieldDamageType(DamageType::PHYSICAL, 20);
    // The shield takes 20 of the 30 and is used up; the other 10 take the health from 70 to 60.
    health.Damage(30, DamageType::PHYSICAL);
    EXPECT_EQ(health.GetShieldDamageType(DamageType::PHYSICAL), 0);
    EXPECT_EQ(health.CurrentHealth(), 60);
    health.AddShieldDamageType(DamageType::PHYSICAL, 50);
    health.Damage(10, DamageType::MAGIC);  // a magic hit ignores the physical shield
    EXPECT_EQ(health.CurrentHealth(), 50);
    health.Damage(10, DamageType::PHYSICAL);  // smaller than the shield: all absorbed
    EXPECT_EQ(health.CurrentHealth(), 50);
    EXPECT_EQ(health.GetShieldDamageType(DamageType::PHYSICAL), 40);
    // Callbacks get the size of the hit before the shield, even for the last one, which cost no
    // health.
    EXPECT_EQ(heard, (std::vector<float>{30, 30, 10, 10}));
}

TEST_F(HealthTest, MinimumHealthHoldsAndStopsFurtherDamage) {
    auto& health = Make<Health>(100, 5);
    health.SetMinHealth(1);
    int calls = 0;
    health.SubscribeRecieveDamageEvent(ReceiveDamageCallback::Lambda(this, 0, [&](float, DamageType) { ++calls; }));
    // 5 - 10 is held at the minimum of 1, and the hit is still reported.
    health.Damage(10, DamageType::PHYSICAL);
    EXPECT_EQ(health.CurrentHealth(), 1);
    health.Damage(10, DamageType::PHYSICAL);
    EXPECT_EQ(health.CurrentHealth(), 1);
    // The second hit met a health already at its minimum, so it was dropped before the callback.
    EXPECT_EQ(calls, 1);
}

TEST_F(HealthTest, MaximumRiseLiftsTheCurrentAndADropWaitsForTheNextChange) {
    auto& health = Make<Health>(100, 60);
    health.SetMaxHealth(150);
    // The rise of 50 is added to the current health: 60 + 50 = 110.
    EXPECT_EQ(health.CurrentHealth(), 110);
    health.SetMaxHealth(50);
    EXPECT_EQ(health.CurrentHealth(), 110);
    // A heal of 0 is still a change, and it cuts the 110 left over down to the new maximum of 50.
    health.Healing(0);
    EXPECT_EQ(health.CurrentHealth(), 50);
}

TEST_F(HealthTest, ZeroAndFullAreAnnouncedOncePerCrossingWhileInitialised) {
    HealthEvents events;
    auto& health = Make<Health>(100, 0, false);  // marks zero silently
    const std::string id = Id(health);
    health.SetInitialized(true);
    health.SetCurrentHealth(0);  // already at zero
    EXPECT_TRUE(events.seen.empty());
    health.SetCurrentHealth(10);
    health.SetCurrentHealth(0);
    // Held at 0, which is no new crossing, so no second hzero. The 120 below is held at 100 in the
    // same way.
    health.SetCurrentHealth(-5);
    health.SetCurrentHealth(100);
    health.SetCurrentHealth(120);
    health.SetCurrentHealth(std::nanf(""));  // ignored
    EXPECT_EQ(health.CurrentHealth(), 100);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"hzero:" + id, "hfull:" + id}));

    health.Reset();  // silent again until the bridge sets Initialized
    health.SetCurrentHealth(50);
    health.SetCurrentHealth(0);
    EXPECT_EQ(events.seen.size(), 2u);
}

TEST_F(HealthTest, ValueChangedListenersHearEverySetAndHealingIgnoresInvincible) {
    auto& health = Make<Health>(100, 50);
    std::vector<float> heard;
    // Kept in a variable because unsubscribing needs the same callback again.
    const HealthChangedCallback listener = HealthChangedCallback::Lambda(this, 0, [&](IHealth& h) { heard.push_back(h.CurrentHealth()); });
    health.SubscribeOnValueChanged(listener);
    health.SetInvincible(true);
    health.Damage(20, DamageType::PHYSICAL);
    health.Healing(20);
    EXPECT_EQ(health.CurrentHealth(), 70);
    health.UnsubscribeOnValueChanged(listener);
    health.Healing(1);
    // One entry: the refused damage set nothing, and the last heal came after the listener had
    // left.
    EXPECT_EQ(heard, (std::vector<float>{70}));
}

TEST_F(HealthTest, HealthHitCountsHitsNotDamage) {
    HealthEvents events;
    auto& health = Make<HealthHit>(3, 3);
    // Each hit costs 1, be it 1, 500 or 0, so three hits empty a health of 3.
    for (float hit : {1.f, 500.f, 0.f}) health.Damage(hit, DamageType::PHYSICAL);
    EXPECT_EQ(health.CurrentHealth(), 0);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"hzero:" + Id(health)}));
    health.Damage(1, DamageType::PHYSICAL);
    EXPECT_EQ(health.CurrentHealth(), 0);
    // Healing counts in the same way: 100 gives back 1.
    health.Healing(100);
    EXPECT_EQ(health.CurrentHealth(), 1);
}

TEST_F(HealthTest, HealthDurationRunsOutThenZeroesItsForcedHealth) {
    HealthEvents events;
    auto& go = Host::GameObject::Create("Summon");
    auto& hp = go.AddComponent<Health>();
    hp.Initialize();
    hp.SetMaxHealth(100);
    hp.SetCurrentHealth(100);
    hp.SetInitialized(true);
    auto& span = go.AddComponent<HealthDuration>();
    // Names the other health on this object that the end of the span sets to 0, here hp with its
    // 100.
    span.ForcedZeroHealthType = "Health";
    span.Initialize();
    span.SetMaxHealth(5);
    span.SetCurrentHealth(5);
    const std::string id = std::to_string(go.GetInstanceID());
    events.seen.clear();  // the fill to 5 said "hfull"

    span.Damage(100, DamageType::PHYSICAL);  // a life span takes no hits and no heals
    span.Healing(100);
    EXPECT_EQ(span.CurrentHealth(), 5);
    // 49 steps of 0.1 take 4.9 of the 5 seconds, so about 0.1 is left and nothing has ended.
    for (int frame = 0; frame < 49; ++frame) Host::Engine::Step(0.1f);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_NEAR(span.CurrentHealth(), 0.1f, 1e-3f);
    Host::Engine::Step(0.1f);
    // One step more than the sum needs, as rounding in the float steps may leave a tiny rest after
    // the fiftieth. It also shows that the end is announced once.
    Host::Engine::Step(0.1f);
    EXPECT_EQ(hp.CurrentHealth(), 0);
    // Both healths sit on one object and so send the same id: each reaches zero once, and the span
    // adds its own end.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"hzero:" + id, "hduend:" + id, "hzero:" + id}));
}

}  // namespace
