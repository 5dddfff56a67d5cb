// The actor reaction add-ons: deaths and linked deaths, low health, sacrificed health, kills
// that extend a status, and the pooled effect a death leaves behind.

#include <gtest/gtest.h>

#include "framework/pooling/PoolManager.h"
#include "game/battle/skills/SkillCosts.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "game/battle/skills/addons/ActorReactionAddons.h"
#include "game/battle/status/StatStatuses.h"
#include "game/battle/status/StatusAddons.h"
#include "game/core/HitEvents.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/skills/addons/AddonTestKit.h"

namespace {

using namespace AddonTestKit;
using namespace Framework::Skills;
using Framework::Status::ChangeAllAttributes;
using Tallowpine::EventSystem::Messenger;
using Tallowpine::Pooling::PoolManager;

// Builds small casters with MakeCaster, hangs one reaction add-on on each, then provokes it and
// checks what comes out: a cast, a status, a changed timer, another actor's health or a pooled
// object going inactive. Add-ons are created asleep inside the callback, get their fields there by
// name, and wake when MakeCaster activates the children. Provocation is either a broadcast
// carrying an actor's instance id or a real change of health. Several tests first send an event
// that belongs to another actor, so a reaction that ignores the id, attacker or killer fails
// before the matching event is tried.
class ActorReactionAddonsTest : public AddonTest {
protected:
    static void Zero(const Caster& c) { Messenger::Broadcast<int>(Framework::Skills::Events::HealthZero, c.Object().GetInstanceID()); }
};

TEST_F(ActorReactionAddonsTest, CastOnDeathFiresOncePerDeathAcrossDespawnAndRespawn) {
    // The field names the skill by its child object, "Skill0", and is resolved against the
    // caster's root. AddChild leaves "OnDeath" inactive, so the add-on has its skill set by the
    // time it is enabled.
    Caster c = MakeCaster({{0, 0, 0.f}}, [&](Host::GameObject& root) {
        auto& addon = AddChild<CastOnDeath>(root, "OnDeath");
        SetField(root, addon, "_skill", "Skill0");
    });
    ProbeSkill& skill = c.Skill(0);
    int casts = 0;
    Host::EventSubscription counting = skill.OnCastingEvent().Subscribe([&] { ++casts; });
    Caster other = MakeCaster({{0}}, [](Host::GameObject&) {}, {5.f, 0.f, 0.f}, "Other");
    Zero(other);
    EXPECT_EQ(casts, 0) << "another actor's death";
    Zero(c);
    EXPECT_EQ(casts, 1);
    // Clears the first cast and its cooldown. Otherwise the skill itself could refuse the next
    // cast, and the count staying at 1 while inactive would say nothing about the listener.
    skill.Finish();
    skill.ResetCooldown();

    c.Object().SetActive(false);  // despawned: the pool keeps it inactive
    Zero(c);
    EXPECT_EQ(casts, 1);
    c.Object().SetActive(true);  // spawned again: one listener, not two
    Zero(c);
    EXPECT_EQ(casts, 2);
}

TEST_F(ActorReactionAddonsTest, BuffOnHitAndCastOnEndDurationAnswerOnlyTheirOwnActor) {
    // Calm lasts 5 seconds and this test steps no frames, so a status that was applied cannot run
    // out before it is counted.
    Host::TemplateRegistry::Register("test/Calm", [](Host::GameObject& root) { root.AddComponent<ChangeAllAttributes>().SetDuration(5.f); });
    Host::TemplateRegistry::Register("test/Puff", [](Host::GameObject&) {});
    Caster c = MakeCaster({{0, 0, 0.f}}, [&](Host::GameObject& root) {
        auto& buff = AddOn<BuffOnHit>(root, 0);
        SetField(root, buff, "_status", "test/Calm");
        auto& end = AddChild<CastOnEndDuration>(root, "OnEnd");
        SetField(root, end, "_templates", nlohmann::json::array({"test/Puff"}));
    });
    Caster other = MakeCaster({{0}}, [](Host::GameObject&) {}, {5.f, 0.f, 0.f}, "Other");
    const auto calm = [&] { return c.statuses->CountStatus(typeid(ChangeAllAttributes)); };
    ProbeSkill& skill = c.Skill(0);

    // BuffOnHit: a hit its executing skill lands buffs the caster; any other hit does nothing.
    SendHitTag(&*c, &*other, 0);
    EXPECT_EQ(calm(), 0) << "the skill is not executing";
    skill.Cast();
    // Each of these two hits differs from the accepted one in a single respect: the first has the
    // wrong attacker, the second has the right attacker but skill id 1 instead of 0. The skill is
    // executing now, so that condition can no longer be what holds the buff back.
    SendHitTag(&*other, &*c, 0);
    SendHitTag(&*c, &*other, 1);
    EXPECT_EQ(calm(), 0) << "another attacker, another skill id";
    SendHitTag(&*c, &*other, 0);
    EXPECT_EQ(calm(), 1);

    // CastOnEndDuration: its actor's limited life ran out: "conend", then the pooled templates.
    int ended = 0, puffs = 0;
    Tallowpine::EventSystem::Subscription conend(Framework::Skills::Events::EndDuration, Host::Callback<Host::GameObject*>::Lambda(&ended, 1, [&](Host::GameObject* go) {
                                                     if (go == &c.Object()) ++ended;
                                                 }));
    // rfind with position 0 matches only at the start of the name, so a spawned copy counts even
    // if something follows the template key in its name.
    Host::EventSubscription spawns = PoolManager::OnSpawnEvent.Subscribe([&](Host::GameObject& go) {
        if (go.name().rfind("test/Puff", 0) == 0) ++puffs;
    });
    // The other actor's life ends first. Both counters only ever go up, so a sum of 0 means
    // neither the event nor a spawn happened.
    Messenger::Broadcast<int>(Framework::Skills::Events::HealthDurationEnd, other.Object().GetInstanceID());
    EXPECT_EQ(ended + puffs, 0);
    Messenger::Broadcast<int>(Framework::Skills::Events::HealthDurationEnd, c.Object().GetInstanceID());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(puffs, 1);
}

TEST_F(ActorReactionAddonsTest, TwoWayTogetherDieKillsTheOwnerWithTheLastLinkAndItsDeathKillsAll) {
    TogetherDie* link = nullptr;
    Caster owner = MakeCaster({{0}}, [&](Host::GameObject& root) {
        // Keeps a pointer to the component so links can be added later, once the actors to link
        // exist. Two-way is set here; the second owner below keeps the field's default.
        link = &root.AddComponent<TogetherDie>();
        SetField(root, *link, "_twoWay", true);
    });
    Caster a = MakeCaster({{0}}, [](Host::GameObject&) {}, {2.f, 0.f, 0.f}, "A");
    Caster b = MakeCaster({{0}}, [](Host::GameObject&) {}, {4.f, 0.f, 0.f}, "B");
    link->AddLinkedActor(*a);
    link->AddLinkedActor(*b);
    // Makes the later kill prove more: the owner has to die in spite of this flag once its second
    // and last link is gone.
    owner.health->SetInvincible(true);

    a.health->SetCurrentHealth(0.f);
    EXPECT_GT(owner.health->CurrentHealth(), 0.f) << "one link left";
    b.health->SetCurrentHealth(0.f);
    EXPECT_EQ(owner.health->CurrentHealth(), 0.f) << "killed with the last link, invincible or not";

    // The owner's death kills every linked actor, even invincible ones.
    Caster owner2 = MakeCaster({{0}}, [&](Host::GameObject& root) { link = &root.AddComponent<TogetherDie>(); },
                               {-4.f, 0.f, 0.f}, "Owner2");
    // From here on, link points at the second owner's component, so C and D are tied to Owner2 and
    // not to the first owner.
    Caster c = MakeCaster({{0}}, [](Host::GameObject&) {}, {6.f, 0.f, 0.f}, "C");
    Caster d = MakeCaster({{0}}, [](Host::GameObject&) {}, {8.f, 0.f, 0.f}, "D");
    link->AddLinkedActor(*c);
    link->AddLinkedActor(*d);
    d.health->SetInvincible(true);
    c.health->SetCurrentHealth(0.f);
    EXPECT_GT(owner2.health->CurrentHealth(), 0.f) << "one-way: a linked death leaves the owner alone";
    // C is already dead at this point, so the owner's death meets one dead link and one living,
    // invincible link. Afterwards D is at 0 with its invincibility off, and the list of links is
    // empty.
    owner2.health->SetCurrentHealth(0.f);
    EXPECT_EQ(d.health->CurrentHealth(), 0.f);
    EXPECT_FALSE(d.health->Invincible());
    EXPECT_TRUE(link->LinkedActors().empty());
}

TEST_F(ActorReactionAddonsTest, StatusOnHealthBelowAppliesOncePerEnable) {
    // The mark lasts 0.05 seconds, well under the 0.2 seconds waited later, so a wrongly repeated
    // application would arrive as a new add and be counted.
    Host::TemplateRegistry::Register("test/Mark", [](Host::GameObject& root) { root.AddComponent<ChangeAllAttributes>().SetDuration(0.05f); });
    StatusOnHealthBelow* addon = nullptr;
    Caster c = MakeCaster({{0}}, [&](Host::GameObject& root) {
        addon = &AddChild<StatusOnHealthBelow>(root, "Below");
        // The threshold is a fraction of maximum health. With 100 health, 0.3 gives 30: the test
        // expects nothing at 31 and one application at exactly 30, so the limit itself counts as
        // low.
        SetField(root, *addon, "_threshold", 0.3f);
        SetField(root, *addon, "_statuses", nlohmann::json::array({"test/Mark"}));
    });
    int added = 0;  // a second copy of the same status refreshes the first: count the adds
    Tallowpine::EventSystem::Subscription adds = Framework::Character::ListenStatusAdded(
        Framework::Character::StatusAddedCallback::Lambda(&added, 1, [&](Actor*, Actor* target, Framework::Status::BaseStatus*) {
            if (target == &*c) ++added;
        }));
    const auto count = [&] { return added; };
    c.health->SetCurrentHealth(31.f);
    Frames(2);
    EXPECT_EQ(count(), 0);
    c.health->SetCurrentHealth(30.f);
    Frames(2);
    EXPECT_EQ(count(), 1);
    c.health->SetCurrentHealth(10.f);
    Seconds(0.2f);  // the first copy is over: another would be a new one
    EXPECT_EQ(count(), 1) << "not again in this enable";
    // Disabling and enabling arms the add-on again. Health is still 10 and is not touched here, so
    // the second application comes from the enable itself and not from a new drop in health.
    addon->SetEnabled(false);
    addon->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(count(), 2);
}

TEST_F(ActorReactionAddonsTest, IncreaseStatusDurationOnKillCountsOnlyItsSourcesKills) {
    // The status carries its own extender: a 10 second attribute change and, on the same object,
    // the kill listener with an amount of 2. The field is set through the type registry, as
    // template data would set it.
    Host::TemplateRegistry::Register("test/Rage", [](Host::GameObject& root) {
        root.AddComponent<ChangeAllAttributes>().SetDuration(10.f);
        auto& addon = root.AddComponent<Framework::Status::IncreaseStatusDurationOnKill>();
        Host::TypeRegistry::FindField(typeid(Framework::Status::IncreaseStatusDurationOnKill), "_amount")
            ->set(addon, 2.f, Host::FieldContext{&root});
    });
    Caster c = MakeCaster({{0}}, [](Host::GameObject&) {});
    Caster stranger = MakeCaster({{0}}, [](Host::GameObject&) {}, {3.f, 0.f, 0.f}, "Stranger");
    Caster victim = MakeCaster({{0}}, [](Host::GameObject&) {}, {6.f, 0.f, 0.f}, "Victim");
    // The caster is passed as the source and also carries the status. The source matters here,
    // because its kills are the ones that count.
    auto* status = c.statuses->AddStatus(&*c, *Host::TemplateRegistry::Get("test/Rage"), true).get();
    ASSERT_NE(status, nullptr);
    // Lets the timer run for 30 frames, so the value compared below is taken mid-life and not at
    // the start.
    Frames(30);
    const float before = status->DurationTimer();
    Framework::Damage::DamageSource source;
    const Framework::Damage::HitResult kill(true, false, false, true, false, false, false, 100.f,
                                            Framework::Damage::DamageType::PHYSICAL);
    // Both kills share victim, damage source and hit result; only the killer differs. No frame is
    // stepped between the readings, so the timer cannot move through passing time and a change
    // must come from the kill.
    Framework::Damage::SendKilledBy(*stranger, *victim, source, kill);
    EXPECT_FLOAT_EQ(status->DurationTimer(), before) << "someone else's kill";
    Framework::Damage::SendKilledBy(*c, *victim, source, kill);
    EXPECT_NE(status->DurationTimer(), before);
}

TEST_F(ActorReactionAddonsTest, ABloodMagicCastFeedsBuffUsingSacrificeHealth) {
    BuffUsingSacrificeHealth* buff = nullptr;
    SkillDamageDealer* dealer = nullptr;
    Caster c = MakeCaster({{0, 0, 0.f}}, [&](Host::GameObject& root) {
        Host::GameObject& skill = SkillObject(root, 0);
        // The cost sits on the skill's own object and is handed to the skill explicitly, so
        // casting Skill0 pays 10 health.
        auto& cost = skill.AddComponent<BloodMagicCost>();
        cost.SetHealthFlatCost(10.f);
        skill.GetComponent<ProbeSkill>()->SetSkillCost(&cost);
        dealer = &skill.AddComponent<SkillDamageDealer>();
        buff = &AddChild<BuffUsingSacrificeHealth>(root, "Sacrifice");
        SetField(root, *buff, "_damageDealer", "Skill0");
        SetField(root, *buff, "_percentage", 0.5f);
    });
    // Read before the cast, so the last check measures only what the sacrifice added, whatever the
    // dealer's starting value is.
    const float base = dealer->DamageDealer().DamageSource().Value();
    c.Skill(0).Cast();
    // The cast costs 10 of 100 health, leaving 90. The buff takes half of the health paid, 10 *
    // 0.5 = 5, and the dealer's damage rises by that same 5.
    EXPECT_FLOAT_EQ(c.health->CurrentHealth(), 90.f);
    EXPECT_FLOAT_EQ(buff->Modifier()->Value(), 5.f);
    EXPECT_FLOAT_EQ(dealer->DamageDealer().DamageSource().Value(), base + 5.f);
}

TEST_F(ActorReactionAddonsTest, SecondaryEffectsGoBackToThePoolAtOnceAfterTheirDelayOrAtAnyDeath) {
    Host::GameObject& prefab = Host::GameObject::Create("Bomb");
    auto& effect = prefab.AddComponent<SecondaryEffect>();
    SetField(prefab, effect, "_delay", 0.f);
    Host::GameObject& delayed = Host::GameObject::Create("SlowBomb");
    auto& slow = delayed.AddComponent<SecondaryEffect>();
    SetField(delayed, slow, "_delay", 1.f);
    PoolManager::WarmPool(prefab, 1);
    PoolManager::WarmPool(delayed, 2);
    Caster c = MakeCaster({{0}}, [](Host::GameObject&) {});

    Host::GameObject* now = PoolManager::SpawnObject(prefab).get();
    ASSERT_NE(now, nullptr);
    // Spawning alone does not start the countdown; Activate does. With a delay of 0 the object is
    // already inactive when the call returns, with no frame stepped.
    now->GetComponent<SecondaryEffect>()->Activate();
    EXPECT_FALSE(now->activeSelf()) << "delay 0: back to the pool at once";

    Host::GameObject* late = PoolManager::SpawnObject(delayed).get();
    late->GetComponent<SecondaryEffect>()->Activate();
    // The two waits straddle the 1 second delay: at 0.9 seconds the object is still out, at about
    // 1.1 seconds it has gone back.
    Seconds(0.9f);
    EXPECT_TRUE(late->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(late->activeSelf());

    Host::GameObject* bombed = PoolManager::SpawnObject(delayed).get();
    bombed->GetComponent<SecondaryEffect>()->Activate();
    // No time passes after Activate, so the delay cannot be what ends the effect. The dying caster
    // has no tie to the bomb either: it neither spawned it nor is named by it.
    Zero(c);
    EXPECT_FALSE(bombed->activeSelf()) << "any actor's death ends it";
}

}  // namespace
