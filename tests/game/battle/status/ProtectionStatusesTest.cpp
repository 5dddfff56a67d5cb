/*
 * Adds protection statuses to actors with a real StatusEngine, then checks what they refuse while
 * they run and what they give back at their end. The fixture builds two bodies: the hero, who is
 * named as the source of the added statuses, and the monster, who carries them. A test adds a
 * template, advances the monster's engine in frames of 0.1 s through Run, and reads the immune
 * list, health flag, collider or alpha. Immunities are names in the engine's list with one entry
 * per holder, so the tests count entries instead of asking yes or no.
 */
#include "game/battle/status/ProtectionStatuses.h"

#include <algorithm>
#include <string>

#include "framework/events/Messenger.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/Health.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/status/ControlStatuses.h"
#include "game/core/engines/IGraphicEngine.h"
#include "game/core/stats/HeroStats.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/random/Random.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/status/StatusFixture.h"

namespace StatusTest {

// Remembers the alpha it was given last.
class AlphaRecorder : public Host::Behaviour, public Framework::Character::IGraphicEngine {
public:
    // Starts opaque, which is the value the invisibility test expects back when the status ends.
    float alpha = 1.f;
    float GraphicAlpha() const override { return alpha; }
    void Initialize() override {}
    void SetActiveRenderer(bool) override {}
    void SetActiveTintBlack(bool) override {}
    void SetTintColorAlpha(float) override {}
    void SetTintColor(Host::Color) override {}
    // The one setter that keeps its argument. A status that faded through the tint setters would
    // leave alpha at 1 and fail the test.
    void SetGraphicAlpha(float a) override { alpha = a; }
    void SetFlashAmount(float) override {}
    void FlashColor(float, int) override {}
    void ClearFlashColor() override {}
};

}  // namespace StatusTest

// StatusTest is closed before this line and opened again after it, so the macro expands at global
// scope and needs the qualified type name.
HOST_REGISTER_TYPE(StatusTest::AlphaRecorder, Host::Behaviour);

namespace StatusTest {
namespace {

using namespace Framework::Status;
using Framework::Character::GlobalTargetFinder;
using Framework::Character::Health;
using Framework::Character::SimpleMovementEngine;
using Tallowpine::EventSystem::Messenger;

// Plain pointers to the parts of one actor, collected when it is built so that tests need no
// component lookups. They own nothing. The operators reach the Actor itself, so monster->IsHurt()
// asks the actor while monster.health is the component.
struct Body {
    Actor* actor = nullptr;
    StatusEngine* statuses = nullptr;
    Health* health = nullptr;
    SimpleMovementEngine* movement = nullptr;
    AlphaRecorder* graphic = nullptr;
    Host::Physics::Collider2D* collider = nullptr;
    Actor& operator*() const { return *actor; }
    Actor* operator->() const { return actor; }
    // Counts entries rather than presence, because two holders of the same immunity leave the name
    // in the list twice. A name that is not there gives 0.
    int Entries(const std::string& name) const {
        const auto list = statuses->ImmuneList();
        return static_cast<int>(std::count(list.begin(), list.end(), name));
    }
};

class ProtectionStatusesTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        // A fixed seed makes the damage rolls the same in each run. The template folder has to be
        // set before a test calls FromData.
        Host::Random::InitState(99);
        Host::TemplateRegistry::SetFolder(std::string(RPG_SOURCE_DIR) + "/tests/game/battle/status/templates");
        hero = MakeBody("Hero");
        monster = MakeBody("Monster");
    }

    // Facing right unless told otherwise.
    static Body MakeBody(const char* name, bool facingRight = true) {
        Body b;
        auto& go = Host::GameObject::Create(name);
        b.statuses = &go.AddComponent<StatusEngine>();
        b.health = &go.AddComponent<Health>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        b.movement = &go.AddComponent<SimpleMovementEngine>();
        b.graphic = &go.AddComponent<AlphaRecorder>();
        b.collider = &go.AddComponent<Host::Physics::BoxCollider2D>();
        b.actor = &go.AddComponent<Actor>();
        // The actor gets its collider before it is initialized, and health is filled afterwards,
        // so the tests start from 1000 points whatever initialization does to them.
        b.actor->SetCollider(b.collider);
        b.actor->InitializeActor(Framework::Combat::TeamModel::NullModel());
        b.health->SetMaxHealth(1000.f);
        b.health->SetCurrentHealth(1000.f);
        b.health->SetInitialized(true);
        if (!facingRight) b.movement->FlipFacingDirection();
        return b;
    }

    // Gives null when the engine refuses the status, since a cast of null stays null; the tests
    // use that as the sign of an immunity. T has to be the status type on the template, because
    // the cast is not checked.
    template <class T> T* Add(Body& on, T& statusTemplate, bool forced = false) {
        return static_cast<T*>(on.statuses->AddStatus(hero.actor, statusTemplate.gameObject(), forced).get());
    }
    // The key has to exist in the folder chosen in SetUp, as the result is dereferenced at once.
    static Host::GameObject& FromData(const char* key) { return *Host::TemplateRegistry::Get(key); }
    // Frames of the target's engine until `seconds` have passed.
    static void Run(Body& b, float seconds, float dt = 0.1f) {
        // Whole frames only: 0.2 s at the default step is two frames, at t = 0 and t = 0.1. The
        // small margin keeps a float sum that lands just short of the end from adding one more
        // frame.
        for (float t = 0.f; t < seconds - 1e-4f; t += dt) Frame(*b.statuses, dt);
    }

    Body hero;
    Body monster;
};

// ---- class immunities

TEST_F(ProtectionStatusesTest, ImmuneToStunHoldsOneEntryForItsLifeAndPutsItBackWhenTakenAway) {
    auto& immune = FromData("ImmuneToStun");  // _type "Stun", 3 s
    auto& stun = MakeTemplate<Stun>("Stun", 1.f);
    ASSERT_NE(monster.statuses->AddStatus(hero.actor, immune, false), nullptr);
    EXPECT_EQ(monster.Entries("Stun"), 1);
    EXPECT_EQ(Add(monster, stun), nullptr);

    // Someone's stray release empties the list: the next tick re-arms it once, never twice.
    monster.statuses->SetImmune<Stun>(false);
    Run(monster, 0.2f);
    EXPECT_EQ(monster.Entries("Stun"), 1);
    // Another holder's entry beside ours is left alone.
    monster.statuses->SetImmune<Stun>(true);
    Run(monster, 0.2f);
    EXPECT_EQ(monster.Entries("Stun"), 2);
    monster.statuses->SetImmune<Stun>(false);

    // With the two earlier runs this makes 3.1 s, just past the 3 s life. The stray entry was
    // already released above, so a count of 0 means the status took out its own.
    Run(monster, 2.7f);
    EXPECT_EQ(monster.Entries("Stun"), 0);
    EXPECT_TRUE(monster.statuses->Statuses().empty());
    EXPECT_NE(Add(monster, stun), nullptr);
}

TEST_F(ProtectionStatusesTest, ImmuneToAListTakesOneEntryPerClassAndReleasesEach) {
    auto& immune = FromData("ImmuneToControl");  // _type ["Stun", "Taunt"], 1 s
    const auto* status = monster.statuses->AddStatus(hero.actor, immune, false).get();
    ASSERT_NE(status, nullptr);
    // The data field takes one name or an array of names; the array here becomes two classes, each
    // with its own entry in the list.
    EXPECT_EQ(static_cast<const ImmuneStatusTypes*>(status)->types.size(), 2u);
    EXPECT_EQ(monster.Entries("Stun"), 1);
    EXPECT_EQ(monster.Entries("Taunt"), 1);
    monster.statuses->SetImmune<Taunt>(false);
    Run(monster, 0.1f);
    EXPECT_EQ(monster.Entries("Taunt"), 1);
    // Together with the frame above this is 1.1 s, past the 1 s life. The whole list is checked,
    // so an entry left behind for either class would show.
    Run(monster, 1.f);
    EXPECT_TRUE(monster.statuses->ImmuneList().empty());
}

// ---- tag immunity

TEST_F(ProtectionStatusesTest, ATagBlocksOnlyStatusesWhoseEveryTagIsImmuneAndCountsItsHolders) {
    auto& immune = MakeTemplate<ImmuneStatusTag>("CC immune", 1.f);
    immune.tag = "CrowdControl";
    immune.SetMaxLocalStack(2);  // two holders at once
    // The two probes differ in one tag: the first has nothing but the immune tag, the second also
    // has Fire, which nobody is immune to and which therefore lets it in.
    auto& onlyCc = MakeTemplate<BleedProbe>("Only CC");
    onlyCc.Tagger().AddTag("CrowdControl");
    auto& ccAndMore = MakeTemplate<BurnProbe>("CC and more");
    ccAndMore.Tagger().AddTag("CrowdControl");
    ccAndMore.Tagger().AddTag("Fire");

    auto* before = Add(monster, onlyCc);
    ASSERT_NE(before, nullptr);
    auto* first = Add(monster, immune);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(before->IsRunning());  // refuses new ones, clears none
    // Stopped by hand, so that the refusal below comes from the immunity and not from a copy that
    // is still running.
    before->Stop();
    Run(monster, 0.1f);
    EXPECT_EQ(Add(monster, onlyCc), nullptr);
    EXPECT_NE(Add(monster, ccAndMore), nullptr);

    // The first holder is 0.5 s old when the second starts. After 0.6 s more the first is 1.1 s
    // old and gone, while the second has 0.4 s left and must still block. The last 0.5 s ends that
    // one too.
    Run(monster, 0.4f);
    ASSERT_NE(Add(monster, immune), nullptr);
    EXPECT_EQ(monster.Entries("CrowdControl"), 2);
    Run(monster, 0.6f);  // the first ends
    EXPECT_EQ(monster.Entries("CrowdControl"), 1);
    EXPECT_EQ(Add(monster, onlyCc), nullptr);
    Run(monster, 0.5f);  // and the second
    EXPECT_EQ(monster.Entries("CrowdControl"), 0);
    EXPECT_NE(Add(monster, onlyCc), nullptr);
}

TEST_F(ProtectionStatusesTest, PurityRefusesTauntsForItsLife) {
    auto& purity = MakeTemplate<Purity>("Purity", 1.f);
    auto& taunt = MakeTemplate<Taunt>("Taunt", 1.f);
    ASSERT_NE(Add(monster, purity), nullptr);
    // The entry is there as soon as the add returns, before any frame has run.
    EXPECT_EQ(monster.Entries("Taunt"), 1);
    EXPECT_EQ(Add(monster, taunt), nullptr);
    Run(monster, 1.1f);
    EXPECT_EQ(monster.Entries("Taunt"), 0);
}

// ---- hurt, damage and health

TEST_F(ProtectionStatusesTest, ImmuneHurtKeepsTheHurtFlagDownEveryFrame) {
    auto& immune = MakeTemplate<ImmuneHurt>("No hurt", 1.f);
    // Raised before the status starts, to see the start itself clear it; raised again below, to
    // see a later frame do the same.
    monster->SetIsHurt(true);
    Add(monster, immune);
    EXPECT_FALSE(monster->IsHurt());
    monster->SetIsHurt(true);
    Run(monster, 0.1f);
    EXPECT_FALSE(monster->IsHurt());
    Run(monster, 1.f);
    monster->SetIsHurt(true);
    Run(monster, 0.1f);
    EXPECT_TRUE(monster->IsHurt());  // over: the flag is the hit's again
}

TEST_F(ProtectionStatusesTest, FrontDamageIsCutOnlyForHitsFromAnAttackerFacingTheTarget) {
    namespace Keys = Framework::Attributes::StatKeys;
    Framework::Damage::DamageDealer dealer;
    dealer.DamageSource().CannotEvade = true;
    dealer.DamageSource().CannotHurt = true;
    // Makes a hit worth exactly 100 before reductions. It peeks at the random factor the hit is
    // about to draw, puts the generator back and divides by that factor: with 1.05 the value is
    // 95.24, and the hit multiplies it back to 100. This holds only while that roll is the first
    // draw of a hit and keeps the range 1 to 1.1.
    auto hit = [&dealer](Actor& attacker, Actor& defender) {
        const auto state = Host::Random::state();
        const float factor = Host::Random::Range(1.f, 1.1f);
        Host::Random::setState(state);
        dealer.DamageSource().SetValue(100.f / factor);
        return dealer.DealDamage(attacker, defender).Damage();
    };
    // Nobody is given a position, so facing alone decides: an attacker who faces the same way as
    // the target counts as standing behind it.
    Body behind = MakeBody("Behind");                   // faces right, like the monster
    Body front = MakeBody("In front", /*facingRight=*/false);
    for (Body* b : {&monster, &hero}) b->actor->Stats().AddStat(Keys::DmgReduction, 0.f, -1e9f, 0.9f);  // the hero's cap
    auto& guard = MakeTemplate<ImmuneFrontDamage>("Front guard", 5.f);
    ASSERT_NE(Add(monster, guard), nullptr);

    EXPECT_NEAR(hit(*behind, *monster), 100.f, 1e-3);
    // Flat 10 on "DmgReduction" meets the stat's 0.9 cap: a tenth gets through.
    EXPECT_NEAR(hit(*front, *monster), 10.f, 1e-3);
    // The fallback of -1 tells a missing stat from one that is back at 0.
    EXPECT_NEAR(monster->Stats().GetValue(Keys::DmgReduction, -1.f), 0.f, 1e-6);  // that hit only
    EXPECT_NEAR(hit(*behind, *monster), 100.f, 1e-3);
    EXPECT_NEAR(hit(*front, *hero), 100.f, 1e-3);  // someone else's hits are not its business

    // No frame has run, so the guard's 5 s are not over; the full damage that follows comes from
    // the clearing alone.
    monster.statuses->ClearAllStatus(false);
    EXPECT_NEAR(hit(*front, *monster), 100.f, 1e-3);
}

TEST_F(ProtectionStatusesTest, InvincibleAndItsRemovalSetAndRestoreTheHealthFlag) {
    auto& invincible = MakeTemplate<Invincible>("Invincible", 1.f);
    Add(monster, invincible);
    EXPECT_TRUE(monster.health->Invincible());
    monster.health->SetInvincible(false);
    Run(monster, 0.1f);
    EXPECT_TRUE(monster.health->Invincible());  // the status's own hold stays
    Run(monster, 1.f);
    EXPECT_FALSE(monster.health->Invincible());

    auto& remove = MakeTemplate<RemoveInvincible>("Vulnerable", 1.f);
    // Switched on before the status starts. The status holds the flag down even when it is raised
    // again, so the true read at the end was put back by the status.
    monster.health->SetInvincible(true);
    Add(monster, remove);
    EXPECT_FALSE(monster.health->Invincible());
    monster.health->SetInvincible(true);
    Run(monster, 0.1f);
    EXPECT_FALSE(monster.health->Invincible());
    Run(monster, 1.f);
    EXPECT_TRUE(monster.health->Invincible());
}

// ---- zombie

TEST_F(ProtectionStatusesTest, ZombieLocksEvenForcedAddsLeavesTargetingAndUnlocksAtItsEnd) {
    auto& area = Host::GameObject::Create("Sight");
    area.AddComponent<Host::Physics::BoxCollider2D>().SetIsTrigger(true);
    auto& sight = area.AddComponent<GlobalTargetFinder>();
    monster->SetTeamId(1);  // the register tracks the gameplay teams only
    // No physics step runs here. The contact is filled in by hand and given to the trigger
    // callback, which is how the finder learns of the monster.
    Host::Physics::Contact2D contact;
    contact.otherGameObject = &monster->gameObject();
    contact.otherLayer = monster->gameObject().layer();
    sight.OnTriggerEnter2D(contact);
    ASSERT_TRUE(sight.IsActorInSight(monster->gameObject().GetInstanceID()));

    auto& zombie = MakeTemplate<Zombie>("Zombie", 1.f);
    auto& probe = MakeTemplate<BleedProbe>("Bleed");
    ASSERT_NE(Add(monster, zombie), nullptr);
    EXPECT_TRUE(monster.health->Invincible());
    // Gone from sight at the start of the status, before any frame; the lock and the collider are
    // looked at after one frame.
    EXPECT_FALSE(sight.IsActorInSight(monster->gameObject().GetInstanceID()));
    Run(monster, 0.1f);
    EXPECT_TRUE(monster.statuses->IsLocked());
    EXPECT_FALSE(monster.collider->enabled());
    EXPECT_EQ(Add(monster, probe, /*forced=*/true), nullptr);
    // Someone else's unlock leaves the zombie's own hold.
    monster.statuses->SetIsLocked(false);
    Run(monster, 0.1f);
    EXPECT_TRUE(monster.statuses->IsLocked());

    // Brings the total to 1.1 s, past the 1 s life, so everything the zombie held must be
    // released.
    Run(monster, 0.9f);
    EXPECT_FALSE(monster.statuses->IsLocked());
    EXPECT_TRUE(monster.collider->enabled());
    EXPECT_FALSE(monster.health->Invincible());
    EXPECT_FALSE(sight.IsActorInSight(monster->gameObject().GetInstanceID()));  // not put back
    EXPECT_NE(Add(monster, probe), nullptr);
}

// ---- invisibility

TEST_F(ProtectionStatusesTest, InvisibleFadesUntilItsActorIsHitOrCastsThenRestoresAlpha) {
    struct Case {
        const char* what;
        void (*fire)(Actor& actor);
    };
    // Both events reach the status whoever they concern, so it has to compare actors itself. For
    // the hit the actor is the defender, with no attacker and no skill; for the cast it is the
    // caster, with a null skill that the status must cope with.
    const Case cases[] = {
        {"hittag", [](Actor& a) { Framework::Skills::SendHitTag(nullptr, &a, Framework::Skills::NoSkillId); }},
        {"cast", [](Actor& a) { Messenger::Broadcast<Actor*, Framework::Skills::BaseSkill*>("cast", &a, nullptr); }},
    };
    // Ten seconds is far more than the test runs, so the end comes from the event and not from the
    // timer.
    auto& invisible = MakeTemplate<Invisible>("Invisible", 10.f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* status = Add(monster, invisible);
        ASSERT_NE(status, nullptr);
        Run(monster, 0.1f);
        EXPECT_FLOAT_EQ(monster.graphic->alpha, 0.1f);
        c.fire(*hero);  // someone else's hit or cast
        EXPECT_TRUE(status->IsRunning());
        c.fire(*monster);
        EXPECT_FALSE(status->IsRunning());
        // Alpha is back as soon as the status stops, without waiting for a frame. The check after
        // the next frame makes sure the clean-up does not fade the actor again.
        EXPECT_FLOAT_EQ(monster.graphic->alpha, 1.f);
        Run(monster, 0.1f);  // gone in the late pass
        EXPECT_TRUE(monster.statuses->Statuses().empty());
        EXPECT_FLOAT_EQ(monster.graphic->alpha, 1.f);
    }
}

}  // namespace
}  // namespace StatusTest
