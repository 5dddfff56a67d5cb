#include "game/battle/combat/ColliderDamageDealer.h"

#include <optional>
#include <string>
#include <vector>

#include "game/battle/combat/projectiles/Bullet2D.h"
#include "host/core/Objects.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/physics/Rigidbody2D.h"
#include "tests/game/AllocationCount.h"
#include "tests/game/battle/combat/CombatFixture.h"

namespace {

using namespace CombatTest;
using Framework::Damage::ColliderDamageDealer;
using Host::Physics::Contact2D;
using Tallowpine::Bullet2D::Bullet2D;

constexpr int kHeroLayer = 8;
constexpr int kMonsterLayer = 9;
constexpr float kFrame = 0.125f;  // eight frames make the one-second period exactly

// A projectile fired by the hero at the monsters' layer, hitting again every second.
class ColliderDamageDealerTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        hero = &MakeActor("Hero", 1000);
        hero->gameObject().SetLayer(kHeroLayer);
        auto& go = Host::GameObject::Create("Bullet");
        bullet = &go.AddComponent<Bullet2D>();
        bullet->SetEnemyLayer(Host::Physics::LayerBit(kMonsterLayer));
        bullet->DamageDealer()->DamageSource().SetValue(10);
        bullet->SetOwner(hero);
        // An area: it hits through the periodic dealer only and outlives its contacts.
        bullet->SetDealDamageOnContact(false);
        bullet->SetDestroyOnImpact(false);
        dealer = &go.AddComponent<ColliderDamageDealer>();
        dealer->SetPeriod(1.f);
        events.emplace();  // after the reset, which empties the event bus
    }

    Actor& Monster(const char* name) {
        Actor& monster = MakeActor(name, 1000);
        monster.gameObject().SetLayer(kMonsterLayer);
        return monster;
    }
    static Contact2D ContactWith(Host::GameObject& other) {
        Contact2D contact;
        contact.otherGameObject = &other;
        contact.otherLayer = other.layer();
        contact.otherInstanceId = other.GetInstanceID();
        return contact;
    }
    void Enter(Host::GameObject& other) { dealer->OnTriggerEnter2D(ContactWith(other)); }
    void Exit(Host::GameObject& other) { dealer->OnTriggerExit2D(ContactWith(other)); }

    // The defenders of the "damresult" events since the last call, in order.
    std::vector<std::string> Struck() {
        std::vector<std::string> names;
        for (const auto& e : events->seen)
            if (e.name == "damresult") {
                EXPECT_EQ(e.attacker, hero);
                names.push_back(e.defender->gameObject().name());
            }
        events->seen.clear();
        return names;
    }
    static void Frames(int count) { Host::Engine::StepFrames(count, kFrame); }

    Actor* hero = nullptr;
    Bullet2D* bullet = nullptr;
    ColliderDamageDealer* dealer = nullptr;
    std::optional<HitEvents> events;
};

using Names = std::vector<std::string>;

TEST_F(ColliderDamageDealerTest, EnteringHitsAtOnceAndEachPeriodHitsTheListInOrder) {
    Actor& a = Monster("A");
    Actor& b = Monster("B");
    Actor& c = Monster("C");
    Actor& d = Monster("D");
    Frames(1);  // timer at one frame

    Enter(b.gameObject());
    Enter(a.gameObject());
    EXPECT_EQ(Struck(), (Names{"B", "A"}));

    Frames(6);
    EXPECT_EQ(Struck(), Names{});
    Frames(1);  // the period is reached, the timer starts over
    EXPECT_EQ(Struck(), (Names{"B", "A"}));
    EXPECT_EQ(dealer->Timer(), 0.f);

    // Past the room made at creation: the fourth is listed and hit like the others.
    Enter(c.gameObject());
    Enter(d.gameObject());
    EXPECT_EQ(Struck(), (Names{"C", "D"}));
    Frames(8);
    EXPECT_EQ(Struck(), (Names{"B", "A", "C", "D"}));

    // A defender that died stays listed (its contact goes on) and the dealer refuses it.
    b.SetIsDead(true);
    Exit(c.gameObject());
    Frames(8);
    EXPECT_EQ(Struck(), (Names{"A", "D"}));
    EXPECT_EQ(dealer->Targets().size(), 3u);
}

TEST_F(ColliderDamageDealerTest, AnActorInsideTwiceIsHitTwiceUntilBothContactsEnd) {
    Actor& a = Monster("A");
    Actor& b = Monster("B");
    Enter(a.gameObject());
    Enter(b.gameObject());
    Enter(a.gameObject());  // its second collider
    EXPECT_EQ(Struck(), (Names{"A", "B", "A"}));
    Frames(8);
    EXPECT_EQ(Struck(), (Names{"A", "B", "A"}));

    Exit(a.gameObject());  // one occurrence, the first
    Frames(8);
    EXPECT_EQ(Struck(), (Names{"B", "A"}));
    Exit(a.gameObject());
    Exit(a.gameObject());  // not listed any more: nothing changes
    Frames(8);
    EXPECT_EQ(Struck(), Names{"B"});
}

TEST_F(ColliderDamageDealerTest, OnlyActorsOnTheEnemyLayersAreListed) {
    Actor& ally = MakeActor("Ally", 1000);
    ally.gameObject().SetLayer(kHeroLayer);
    Host::GameObject& wall = Host::GameObject::Create("Wall");
    wall.SetLayer(kMonsterLayer);
    Enter(ally.gameObject());
    Enter(wall);
    Frames(8);
    EXPECT_EQ(Struck(), Names{});
    EXPECT_TRUE(dealer->Targets().empty());

    // A monster charmed to the hero's side while inside still leaves the list on its exit.
    Actor& a = Monster("A");
    Enter(a.gameObject());
    EXPECT_EQ(Struck(), Names{"A"});
    a.gameObject().SetLayer(kHeroLayer);
    Exit(a.gameObject());
    EXPECT_TRUE(dealer->Targets().empty());

    // Nobody to answer for the hit: listed, never hit.
    bullet->SetOwner(nullptr);
    Enter(Monster("B").gameObject());
    Frames(8);
    EXPECT_EQ(Struck(), Names{});
    EXPECT_EQ(dealer->Targets().size(), 1u);
}

TEST_F(ColliderDamageDealerTest, DestroyedTargetsOrProjectilesAreLeftBehindQuietly) {
    Actor& a = Monster("A");
    Actor& b = Monster("B");
    Enter(a.gameObject());
    Enter(b.gameObject());
    Struck();
    Frames(4);
    Host::Destroy(a.gameObject());  // gone mid-period, no exit that could name it
    Frames(4);
    EXPECT_EQ(Struck(), Names{"B"});
    Contact2D gone;
    gone.otherLayer = kMonsterLayer;
    dealer->OnTriggerExit2D(gone);
    EXPECT_EQ(dealer->Targets().size(), 1u);

    // The projectile part goes first: the dealer beside it hits nothing more.
    Host::Destroy(*bullet);
    Frames(8);
    EXPECT_EQ(Struck(), Names{});
    Enter(Monster("C").gameObject());
    EXPECT_EQ(Struck(), Names{});

    Host::Destroy(dealer->gameObject());
    Frames(8);
    EXPECT_EQ(Struck(), Names{});
}

TEST_F(ColliderDamageDealerTest, APeriodHitAllocatesNothing) {
    GAME_TEST_REQUIRE_ALLOCATION_COUNT();
    Enter(Monster("A").gameObject());
    Enter(Monster("B").gameObject());
    Enter(Monster("C").gameObject());
    Frames(16);  // warm: events, pools and modifier lists have reached their size
    events->seen.reserve(64);
    events->seen.clear();
    Frames(7);
    const long before = GameTest::AllocationCount();
    Frames(1);
    const long after = GameTest::AllocationCount();
    EXPECT_EQ(after - before, 0);
    EXPECT_EQ(Struck(), (Names{"A", "B", "C"}));
}

// The same through the physics step: trigger contacts of a kinematic projectile.
TEST_F(ColliderDamageDealerTest, ContactsOfThePhysicsStepDriveTheList) {
    using namespace Host::Physics;
    auto& body = bullet->gameObject().AddComponent<Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    bullet->gameObject().AddComponent<BoxCollider2D>().SetSize({2, 2});
    bullet->gameObject().GetComponent<BoxCollider2D>()->SetIsTrigger(true);

    auto place = [](Actor& actor, Host::Vector2 at) {
        actor.gameObject().transform().SetPosition(at);
        actor.gameObject().AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        actor.gameObject().AddComponent<BoxCollider2D>().SetSize({1, 1});
    };
    Actor& a = Monster("A");
    place(a, {0.5f, 0});
    Actor& ally = MakeActor("Ally", 1000);
    ally.gameObject().SetLayer(kHeroLayer);
    place(ally, {0, 0});
    Actor& b = Monster("B");
    place(b, {10, 0});

    Frames(1);
    EXPECT_EQ(Struck(), Names{"A"});
    b.gameObject().transform().SetPosition(Host::Vector3{-0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(Struck(), Names{"B"});
    Frames(6);
    EXPECT_EQ(Struck(), (Names{"A", "B"}));

    a.gameObject().transform().SetPosition(Host::Vector3{10, 0, 0});
    Frames(8);
    EXPECT_EQ(Struck(), Names{"B"});
}

}  // namespace
