// Statuses, states and skill steps holding the same locks of one actor at once: each gives back
// only its own, so the actor stays locked until the last holder of each lock lets go.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "game/battle/status/ControlStatuses.h"
#include "game/battle/status/ForcedMovementStatuses.h"
#include "game/battle/status/HitReactionStatuses.h"
#include "game/battle/status/ProtectionStatuses.h"
#include "tests/game/battle/status/StatusActorKit.h"

namespace {

using namespace StatusActorKit;
using Framework::AI::ActorDodgeState;
using Framework::Character::LockHolds;
using Framework::Character::LockKind;
using Framework::Status::Invincible;
using Framework::Status::Knockback;
using Framework::Status::RemoveInvincible;
using Framework::Status::Shackle;
using Framework::Status::Silence;
using Framework::Status::Stun;
using Framework::Status::Taunt;
using Framework::Status::Zombie;

class StatusLocksTest : public StatusActorTest {};

// The five holders of the overlap and the locks each takes. The cast and the move stand for a
// casting skill and a skill's move step, which take their holds through the engines' operations.
enum Holder { kStun, kShackle, kKnock, kCast, kMove, kHolders };
constexpr const char* kHolderNames[kHolders] = {"stun", "shackle", "knock", "cast", "move"};
struct KindRow {
    LockKind kind;
    const char* name;
    bool heldBy[kHolders];  // stun, shackle, knock, cast, move
};
constexpr KindRow kKinds[] = {
    {LockKind::Input, "input", {true, true, true, false, false}},
    {LockKind::Movement, "movement", {true, true, false, false, true}},
    {LockKind::Static, "static", {false, true, false, false, false}},
    {LockKind::Skill, "skill", {true, true, false, true, false}},
};

TEST_F(StatusLocksTest, OverlappingLocksReleasedInEveryOrderLeaveExactlyTheLocksStillHeld) {
    std::array<int, kHolders> order{kStun, kShackle, kKnock, kCast, kMove};
    do {
        Monster m = MakeMonster();
        Stun* stun = Add(*m, MakeStatus<Stun>("Stun", 100.f));
        Shackle* shackle = Add(*m, MakeStatus<Shackle>("Shackle", 100.f));
        // The stun holds knock-backs off; a forced one still lands on top of it.
        Knockback* knock = Add(*m, MakeStatus<Knockback>("Knock", 100.f), nullptr, /*forced=*/true);
        ASSERT_TRUE(stun && shackle && knock);
        LockHolds cast, move;
        m.skills->SetIsLocked(cast, true);
        m.movement->SetLockMovement(move, true);
        Frames(1);

        std::string done;
        bool held[kHolders] = {true, true, true, true, true};
        for (int holder : order) {
            switch (holder) {
                case kStun: stun->Stop(); break;
                case kShackle: shackle->Stop(); break;
                case kKnock: knock->Stop(); break;
                case kCast: m.skills->SetIsLocked(cast, false); break;
                case kMove: m.movement->SetLockMovement(move, false); break;
            }
            held[holder] = false;
            done += std::string(kHolderNames[holder]) + " ";
            Frames(1);  // a frame with the rest still running: no one sets a lock again
            for (const KindRow& row : kKinds) {
                bool expected = false;
                for (int h = 0; h < kHolders; ++h) expected = expected || (held[h] && row.heldBy[h]);
                EXPECT_EQ(m->IsLocked(row.kind), expected) << row.name << " after releasing " << done;
            }
        }
        Host::Destroy(m->gameObject());
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(StatusLocksTest, AShortShackleEndingUnderALongStunLeavesTheSkillQueueShut) {
    Monster m = MakeMonster();
    ASSERT_TRUE(Add(*m, MakeStatus<Stun>("Stun", 10.f)));
    ASSERT_TRUE(Add(*m, MakeStatus<Shackle>("Shackle", 0.5f)));
    Frames(40);
    ASSERT_EQ(Running<Shackle>(*m), nullptr);
    ASSERT_NE(Running<Stun>(*m), nullptr);
    EXPECT_FALSE(m.movement->Static());
    ASSERT_TRUE(m.skills->CastSkillById(0));  // queued: only an unlocked engine starts it
    Frames(5);
    EXPECT_EQ(m.skills->CurrentSkill(), nullptr) << "the stunned actor cast a skill";
    EXPECT_TRUE(m.input->Lock());
    EXPECT_TRUE(m.movement->LockMovement());

    Running<Stun>(*m)->Stop();
    Frames(2);
    EXPECT_EQ(m.skills->CurrentSkill(), m.Skill(0));
}

TEST_F(StatusLocksTest, InvincibilityComesBackAsItsHoldersLeftItWhenItsRemovalEnds) {
    Monster m = MakeMonster();
    Invincible* invincible = Add(*m, MakeStatus<Invincible>("Invincible", 100.f));
    RemoveInvincible* removal = Add(*m, MakeStatus<RemoveInvincible>("Vulnerable", 100.f));
    Zombie* zombie = Add(*m, MakeStatus<Zombie>("Zombie", 100.f));
    ASSERT_TRUE(invincible && removal && zombie);
    Frames(1);
    EXPECT_FALSE(m.health->Invincible()) << "taken away while the removal runs";
    removal->Stop();
    EXPECT_TRUE(m.health->Invincible());
    zombie->Stop();
    EXPECT_TRUE(m.health->Invincible()) << "the invincible status still holds it";
    EXPECT_FALSE(m.statuses->IsLocked());
    invincible->Stop();
    EXPECT_FALSE(m.health->Invincible());

    // With no one holding it, a removal's end leaves the health as vulnerable as it found it.
    Frames(1);
    ASSERT_TRUE(removal = Add(*m, MakeStatus<RemoveInvincible>("Vulnerable2", 100.f)));
    removal->Stop();
    EXPECT_FALSE(m.health->Invincible());
}

TEST_F(StatusLocksTest, ASilenceHoldsTheSkillsATauntLockedUntilTheSilenceEnds) {
    Monster m = MakeMonster();
    Silence* silence = Add(*m, MakeStatus<Silence>("Silence", 100.f));
    Taunt* taunt = Add(*m, MakeStatus<Taunt>("Taunt", 100.f));
    ASSERT_TRUE(silence && taunt);
    LockHolds other;
    m.Skill(1)->SetIsLocked(other, true);
    EXPECT_TRUE(m->GetState<ActorDodgeState>()->Lock);

    taunt->Stop();
    for (int id : {0, 1, 2}) EXPECT_TRUE(m.Skill(id)->IsLocked()) << id;
    EXPECT_FALSE(m->GetState<ActorDodgeState>()->Lock);
    silence->Stop();
    EXPECT_FALSE(m.Skill(0)->IsLocked());
    EXPECT_FALSE(m.Skill(2)->IsLocked());
    EXPECT_TRUE(m.Skill(1)->IsLocked()) << "another holder's lock stays";
    other.Release();
    EXPECT_FALSE(m.Skill(1)->IsLocked());
}

TEST_F(StatusLocksTest, ADeathClearingAStunKeepsTheBodyLockedUntilItIsReused) {
    constexpr LockKind kDeathLocks[] = {LockKind::Input, LockKind::Movement, LockKind::Skill, LockKind::Status,
                                        LockKind::Animation};
    Monster m = MakeMonster();
    ASSERT_TRUE(Add(*m, MakeStatus<Stun>("Stun", 10.f)));
    Frames(1);
    m->ChangeState<DeathState>();
    Frames(1);
    ASSERT_EQ(Running<Stun>(*m), nullptr) << "the death clears the statuses";
    for (LockKind kind : kDeathLocks) EXPECT_TRUE(m->IsLocked(kind)) << static_cast<int>(kind);

    m->Reset();
    for (LockKind kind : kDeathLocks) EXPECT_FALSE(m->IsLocked(kind)) << static_cast<int>(kind);
}

}  // namespace
