/*
 * Checks the life of one status at a time: its timer, its duration modifiers, its single end, the
 * composite that hands out others, head placement and the snap to the floor. Templates from the
 * fixture go through the target's status engine, which gives back a live copy, and the tests read
 * that copy, not the template. Time is driven by calling Tick on the copy directly, so no engine
 * frames run here. The probes count executes and ends, which shows that a step happened exactly
 * once.
 */
#include "game/battle/status/BaseStatus.h"

#include "framework/stat/StatModifier.h"
#include "host/physics/Rigidbody2D.h"
#include "tests/game/battle/status/StatusFixture.h"

namespace StatusTest {
namespace {

using Framework::Status::CompositeStatus;
using Framework::Status::StatusHelper;
using Framework::Status::StatusOnHead;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModType;

class BaseStatusTest : public StatusFixture {};

TEST_F(BaseStatusTest, ZeroDurationEndsInItsFirstTickAfterOneExecute) {
    auto& target = MakeActor("Target");
    auto* status =
        static_cast<StunProbe*>(target.StatusEngine()
                                    .AddStatus(&target, MakeTemplate<StunProbe>("S", 0.f).gameObject(), false)
                                    .get());
    ASSERT_NE(status, nullptr);
    // Even with no time to run, the first tick executes once before it ends the status.
    status->Tick(0.01f);
    EXPECT_EQ(status->executes, 1);
    EXPECT_EQ(status->ends, 1);
    EXPECT_TRUE(status->IsExpired());
    EXPECT_FALSE(status->IsRunning());
    // A tick after the end must do nothing, so the count stays at 1.
    status->Tick(0.01f);
    EXPECT_EQ(status->executes, 1);
}

TEST_F(BaseStatusTest, NonExpirableNeverCountsDownAndReadsNoTimeLeft) {
    auto& target = MakeActor("Target");
    auto* status =
        static_cast<StunProbe*>(target.StatusEngine()
                                    .AddStatus(&target, MakeTemplate<StunProbe>("S", 3.f).gameObject(), false)
                                    .get());
    status->SetExpirable(false);
    EXPECT_EQ(status->RemainingTimePercentage(), 0.f);
    // 100 ticks of 0.1 s make 10 s, over three times the duration of 3 s, so a status that still
    // counted down would have ended.
    for (int i = 0; i < 100; ++i) status->Tick(0.1f);
    EXPECT_EQ(status->executes, 100);
    EXPECT_TRUE(status->IsRunning());
    status->Stop();
    // The second Stop must not end the status again: the count of ends stays at 1.
    status->Stop();
    EXPECT_EQ(status->ends, 1);
}

TEST_F(BaseStatusTest, AddDurationTimerStaysWithinZeroAndTheDuration) {
    auto& target = MakeActor("Target");
    auto* status =
        static_cast<StunProbe*>(target.StatusEngine()
                                    .AddStatus(&target, MakeTemplate<StunProbe>("S", 3.f).gameObject(), false)
                                    .get());
    status->Tick(1.f);
    // The timer stands at 2 after the tick; 2 + 5 would be 7 and is held to the duration, 3.
    status->AddDurationTimer(5.f);
    EXPECT_FLOAT_EQ(status->DurationTimer(), 3.f);
    // Running the timer down to zero by hand does not end the status; the end comes with the next
    // tick.
    status->AddDurationTimer(-10.f);
    EXPECT_FLOAT_EQ(status->DurationTimer(), 0.f);
    EXPECT_EQ(status->ends, 0);
    status->Tick(0.01f);
    EXPECT_EQ(status->ends, 1);
}

TEST_F(BaseStatusTest, DurationModifiersCountAtStartAndAtResetAndLeaveWithTheLife) {
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    auto& engine = target.StatusEngine();
    auto& stun = MakeTemplate<StunProbe>("S", 2.f);
    Framework::Character::StatusHandle status;
    // The deferred start hands out the copy before its timer is set, so a modifier added now still
    // counts in the first duration: 2 × 1.5 = 3.
    ASSERT_TRUE(engine.TryAddStatusDeferredStart(&source, stun.gameObject(), status, false));
    status->AddDurationModifier(std::make_shared<StatModifier>(0.5f, StatModType::PercentAdd));
    status->StartStatus();
    EXPECT_FLOAT_EQ(status->DurationTimer(), 3.f);

    status->Tick(1.f);
    status->AddDurationModifier(std::make_shared<StatModifier>(1.f, StatModType::Flat));
    EXPECT_FLOAT_EQ(status->DurationTimer(), 2.f) << "a running status's timer moves only at a reset";
    status->ResetDuration();
    // The flat part goes in before the percentage: (2 + 1) × 1.5 = 4.5. The other order would give
    // 4.
    EXPECT_FLOAT_EQ(status->DurationTimer(), 4.5f);

    status->Stop();
    EXPECT_FLOAT_EQ(status->Duration(), 2.f) << "the cancel drops every modifier";
}

TEST_F(BaseStatusTest, CompositeHandsOutItsStatusesAndLeavesAtOnce) {
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    auto& engine = target.StatusEngine();
    auto& composite = MakeTemplate<CompositeStatus>("Combo", 5.f);
    composite.statusPrefabs = {MakeTemplate<StunProbe>("Stun").gameObject(), MakeTemplate<BleedProbe>("Bleed").gameObject()};
    auto* status = engine.AddStatus(&source, composite.gameObject(), false).get();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->IsExpired());
    ASSERT_NE(engine.GetStatus<StunProbe>(), nullptr);
    EXPECT_EQ(engine.GetStatus<StunProbe>()->Source(), &source);
    EXPECT_TRUE(engine.HasStatus<BleedProbe>());
    // The composite expires while it is being added but stays listed until the engine's late pass,
    // which leaves only the two statuses it handed out.
    engine.LateTick(0.f);
    EXPECT_EQ(engine.CountStatus<CompositeStatus>(), 0);
    EXPECT_EQ(engine.Statuses().size(), 2u);
}

TEST_F(BaseStatusTest, OnHeadPlacementLiftsTheStatusByTheTargetsHeight) {
    auto& target = MakeActor("Target");
    target.SetHeight(2.f);
    target.transform().SetPosition({3.f, 0.f, 0.f});
    auto& marker = MakeTemplate<StunProbe>("Marker");
    auto& onHead = marker.gameObject().AddComponent<StatusOnHead>();
    onHead.offset = {0.5f, 0.25f, 0.f};
    marker.SetPlacement(&onHead);
    auto* status = target.StatusEngine().AddStatus(&target, marker.gameObject(), false).get();
    ASSERT_NE(status, nullptr);
    ASSERT_NE(status->Placement(), nullptr);
    EXPECT_NE(status->Placement(), &onHead) << "the copy uses its own placement";
    // x is 3 + 0.5; y is 0 + the height of 2 + 0.25.
    const auto p = status->transform().position();
    EXPECT_FLOAT_EQ(p.x, 3.5f);
    EXPECT_FLOAT_EQ(p.y, 2.25f);
}

TEST_F(BaseStatusTest, RestrainAirFlyThroughFloorSnapsOnlyAtOrBelowATenth) {
    // The limit itself counts as within reach: 0.1 snaps to the line and turns the body kinematic,
    // 0.11 leaves both as they were.
    for (const auto& [height, snaps] : {std::pair{0.1f, true}, std::pair{0.11f, false}}) {
        auto& target = MakeActor("Target");
        auto& body = target.gameObject().AddComponent<Host::Physics::Rigidbody2D>();
        target.SetRigidbody(&body);
        target.transform().SetPosition({1.f, height, 0.f});
        body.SetVelocity({0.f, -3.f});
        StatusHelper::RestrainAirFlyThroughFloor(target);
        EXPECT_EQ(target.transform().position().y, snaps ? 0.f : height) << height;
        EXPECT_EQ(body.isKinematic(), snaps) << height;
    }
}

}  // namespace
}  // namespace StatusTest
