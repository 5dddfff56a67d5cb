/*
 * Drives the statuses that move an actor against its will and checks what they do to it frame by
 * frame. A test builds actors, makes a status template, applies it with Add and then steps the
 * engine, reading posture tags, immunities, position, animation and state at the points where the
 * status changes phase. An applied status may be destroyed once it has ended, so tests that wait
 * for the end take a handle while it still runs. State changes caused by an ending status are read
 * one frame later. Frames are a sixtieth of a second, which the expected distances and waits rely
 * on.
 */
#include "game/battle/status/ForcedMovementStatuses.h"

#include <string>
#include <vector>

#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/status/ControlStatuses.h"
#include "game/battle/status/HitReactionStatuses.h"
#include "host/core/Objects.h"
#include "host/skeleton/SkeletonData.h"
#include "tests/game/battle/status/StatusActorKit.h"

namespace StatusActorKit {
namespace {

using namespace Framework::Status;
using Host::Physics::RigidbodyType2D;

// The order here is the order Postures() reports in, so expected lists must follow it. "Monster"
// is no posture, but it sits in the list because it changes which knocks are accepted; as a result
// SetPosture strips it too, and a test on a monster has to pass it again to keep it.
const char* const kPostures[] = {"OnStanding", "OnAir", "OnGrounded", "OnRecovering", "Monster"};

// Replaces the whole set instead of adding to it, so nothing is left from an earlier case. A tag
// that is missing from kPostures would be added but not cleared by the next call.
void SetPosture(Actor& actor, std::initializer_list<const char*> tags) {
    for (const char* tag : kPostures) actor.Tagger().RemoveTag(tag);
    for (const char* tag : tags) actor.Tagger().AddTag(tag);
}

// The classes a knock holds immunity to, by name, for readable failures.
std::vector<std::string> Immunities(const Actor& actor) {
    // The checks run in a fixed order and the tests compare whole vectors, so expected lists must
    // name the classes in this order: Hurt, Knockback, Knockdown, Knockout, Stun.
    std::vector<std::string> held;
    const auto& engine = actor.StatusEngine();
    if (engine.IsImmune(typeid(Hurt))) held.push_back("Hurt");
    if (engine.IsImmune(typeid(Knockback))) held.push_back("Knockback");
    if (engine.IsImmune(typeid(Knockdown))) held.push_back("Knockdown");
    if (engine.IsImmune(typeid(Knockout))) held.push_back("Knockout");
    if (engine.IsImmune(typeid(Stun))) held.push_back("Stun");
    return held;
}

// Reports held tags in kPostures order, whatever order they were added in.
std::vector<std::string> Postures(const Actor& actor) {
    std::vector<std::string> held;
    for (const char* tag : kPostures)
        if (actor.Tags().HasTag(tag)) held.push_back(tag);
    return held;
}

// The engine gives a stopped status back at its late pass (destroying it when no pool holds it),
// so a life's end is read through a handle.
bool Ended(const Host::Handle<BaseStatus>& status) {
    // The null test has to come first: once the status is destroyed there is no object left to ask
    // whether it runs.
    const BaseStatus* s = status.get();
    return !s || !s->IsRunning();
}

class ForcedMovementTest : public StatusActorTest {};

// ---- who accepts which knock

TEST_F(ForcedMovementTest, KnocksAreAcceptedOrRefusedByPosture) {
    Hero hero = MakeHero();
    ToIdle(hero);
    Monster source = MakeMonster({3.f, 0.f, 0.f}, "Source");
    auto& knockdown = MakeStatus<Knockdown>("Knockdown", 5.f);
    auto& knockout = MakeStatus<Knockout>("Knockout", 5.f);
    auto& knockback = MakeStatus<Knockback>("Knockback", 5.f);
    auto& throwUp = MakeStatus<ThrowUp>("ThrowUp", 5.f);

    struct Case {
        const char* status;
        std::initializer_list<const char*> tags;
        bool accepted;
    };
    // Taken together the rows say that OnAir alone refuses a knockdown, while OnGrounded or
    // Monster beside it lifts the refusal. A knockout needs OnAir or OnGrounded, and Monster does
    // not help it. A knockback takes either of those two tags but not both at once. The empty row
    // shows that a knockdown needs some posture to be accepted.
    const Case cases[] = {
        {"Knockdown", {"OnStanding"}, true},
        {"Knockdown", {"OnAir"}, false},  // in a jump
        {"Knockdown", {}, false},
        {"Knockdown", {"OnAir", "OnGrounded"}, true},
        {"Knockdown", {"OnRecovering"}, true},
        {"Knockdown", {"Monster", "OnAir"}, true},
        {"Knockout", {"OnStanding"}, false},
        {"Knockout", {"OnRecovering"}, false},
        {"Knockout", {"OnAir"}, true},
        {"Knockout", {"OnGrounded"}, true},
        {"Knockout", {"Monster", "OnStanding"}, false},
        {"Knockback", {"OnAir", "OnGrounded"}, false},
        {"Knockback", {"OnAir"}, true},
        {"Knockback", {"OnGrounded"}, true},
        {"ThrowUp", {"OnAir"}, false},
        {"ThrowUp", {"OnStanding"}, true},
    };
    for (const Case& c : cases) {
        // A status accepted in the previous row would still run and hold its immunities, and
        // adding the same one again gives null, which would read as a refusal. The posture is set
        // after the clearing frame because a status that ends writes posture tags of its own.
        hero.statuses->ClearAllStatus(true);
        Frames(1);
        SetPosture(*hero, c.tags);
        const std::string name = c.status;
        // The names are compared as std::string, since == on two const char* compares addresses.
        // The casts give the branches one common pointer type, which the conditional operator
        // requires.
        BaseStatus* added = name == "Knockdown"   ? Add(*hero, knockdown, source.actor)
                            : name == "Knockout"  ? static_cast<BaseStatus*>(Add(*hero, knockout, source.actor))
                            : name == "Knockback" ? static_cast<BaseStatus*>(Add(*hero, knockback, source.actor))
                                                  : static_cast<BaseStatus*>(Add(*hero, throwUp, source.actor));
        std::string tags;
        for (const char* tag : c.tags) tags += std::string(tag) + " ";
        EXPECT_EQ(added != nullptr, c.accepted) << c.status << " on [" << tags << "]";
    }
}

TEST_F(ForcedMovementTest, AStandingHeroIsKnockedDownButNotInAJumpAndAMonsterAlwaysIs) {
    Hero hero = MakeHero();
    ToIdle(hero);
    Monster goblin = MakeMonster({2.f, 0.f, 0.f});
    auto& knockdown = MakeStatus<Knockdown>("Knockdown", 5.f);
    // Guards the setup: the knockdown below is accepted because of this tag, so a hero that had
    // not reached its idle posture would fail here and not in the status.
    ASSERT_TRUE(hero->Tags().HasTag("OnStanding"));
    EXPECT_NE(Add(*hero, knockdown, goblin.actor), nullptr);

    Hero jumper = MakeHero({5.f, 0.f, 0.f});
    ToIdle(jumper);
    hero.input->SetActive(false);  // only the jumper hears the button
    Messenger::Broadcast("injump");
    Frames(2);
    // The refusal is to be tested in a real jump, with the tags the state itself sets, so the
    // state is confirmed before the knockdown is tried.
    ASSERT_TRUE(jumper.In<JumpState>());
    EXPECT_EQ(Add(*jumper, knockdown, goblin.actor), nullptr);

    // Leaves the goblin with Monster and OnAir. The jumper was just refused in the air, so the
    // Monster tag is what makes the difference.
    SetPosture(*goblin, {"Monster"});
    goblin->Tagger().AddTag("OnAir");
    EXPECT_NE(Add(*goblin, knockdown, jumper.actor), nullptr);
}

// ---- knockdown

TEST_F(ForcedMovementTest, AKnockdownFallsLiesStandsUpAndReleasesEverything) {
    Monster goblin = MakeMonster();
    Monster source = MakeMonster({-4.f, 0.f, 0.f}, "Source");
    auto& knockdown = MakeStatus<Knockdown>("Knockdown", 10.f);
    // Half a second of lying fits well inside the ten seconds of duration, so the status runs
    // through all its phases and ends by itself.
    knockdown._layingDuration = 0.5f;
    goblin.skills->ForceCastSkillById(1);
    Frames(1);
    ASSERT_TRUE(goblin.Skill(1)->IsExecuting());
    auto* status = Add(*goblin, knockdown, source.actor);
    ASSERT_NE(status, nullptr);
    // The raw pointer is good for queries while the status runs; the wait for its end below goes
    // through this handle.
    const Host::Handle<BaseStatus> life(status);

    EXPECT_EQ(status->Animation(), "knock-down-1");
    EXPECT_EQ(Postures(*goblin), (std::vector<std::string>{"OnAir", "Monster"}));
    // Read directly after Add, with no frame stepped: tags, immunities and facing are set by the
    // start of the status itself. While it falls the target is immune to a further knockdown as
    // well.
    EXPECT_EQ(Immunities(*goblin), (std::vector<std::string>{"Hurt", "Knockback", "Knockdown", "Knockout", "Stun"}));
    EXPECT_EQ(goblin.movement->DirectionSign(), -1.f) << "it faces the source";

    // Unlike the tags, the cast is not checked until a frame has passed.
    Frames(1);
    EXPECT_FALSE(goblin.Skill(1)->IsExecuting()) << "the cast is cut off";
    ASSERT_TRUE(StepUntil([&] { return status->LayDown(); }));
    EXPECT_TRUE(goblin->IsInEmptyState());
    // "knock-down-1"'s "move": 90/75 units along its facing, towards the source.
    EXPECT_NEAR(goblin.X(), -1.2f, 1e-3f);
    EXPECT_EQ(Postures(*goblin), (std::vector<std::string>{"OnGrounded", "Monster"}));
    EXPECT_EQ(Immunities(*goblin), (std::vector<std::string>{"Hurt", "Knockback", "Knockout", "Stun"})) << "lying, it can be knocked down again";

    ASSERT_TRUE(StepUntil([&] { return status->IsStandingUp(); }));
    EXPECT_EQ(Postures(*goblin), (std::vector<std::string>{"OnRecovering", "Monster"}));
    ASSERT_TRUE(StepUntil([&] { return Ended(life); }));
    // The status ends while "up" is still the current animation; the move to the idle state shows
    // after one more frame.
    EXPECT_EQ(goblin->AnimationEngine().CurrentAnimationName(), "up");

    Frames(1);
    EXPECT_TRUE(Immunities(*goblin).empty());
    EXPECT_EQ(Postures(*goblin), (std::vector<std::string>{"OnStanding", "Monster"}));
    EXPECT_TRUE(goblin.In<Framework::AI::ActorIdleState>());
    // Ending is not enough: the engine's list must have let go of the status too.
    EXPECT_EQ(goblin.statuses->Statuses().size(), 0u);
}

TEST_F(ForcedMovementTest, AKnockedDownHeroGetsUpIntoSheathingItsWeapon) {
    // Built by hand because this test needs a PlayerActor, with IdleState as its starting state,
    // in place of the kit's hero.
    Host::GameObject& go = Host::GameObject::Create("Player");
    go.AddComponent<StatusEngine>();
    AddCharacterStates(go);
    auto& player = go.AddComponent<PlayerActor>();
    player.SetStartingStateType(typeid(IdleState));
    player.InitializeActor(Framework::Combat::TeamModel::NullModel());
    Frames(1);
    // Without a posture the knockdown would be refused, as the empty row of the acceptance table
    // shows.
    SetPosture(player, {"OnStanding"});
    auto* status = Add<Knockdown>(player, MakeStatus<Knockdown>("Knockdown", 10.f));
    ASSERT_NE(status, nullptr);
    // Stopping at once skips the fall and the lying. The state that follows is chosen when the
    // status ends, so the player lands in the sheathing state where a monster goes to
    // ActorIdleState.
    status->Stop();
    Frames(1);
    EXPECT_TRUE(player.IsCurrentState(typeid(SheathWeaponToIdleState)));
}

TEST_F(ForcedMovementTest, AKnockdownCutShortByItsDurationStillReleasesEverything) {
    Monster goblin = MakeMonster();
    auto& knockdown = MakeStatus<Knockdown>("Knockdown", 0.2f);
    // Lying would take 5 s but the duration is 0.2 s, so the status is cut off before it can stand
    // the target up. The 30 frames below are 0.5 s, well past that cut.
    knockdown._layingDuration = 5.f;
    auto* status = Add(*goblin, knockdown);
    ASSERT_NE(status, nullptr);
    const Host::Handle<BaseStatus> life(status);
    Frames(30);
    EXPECT_TRUE(Ended(life));
    EXPECT_TRUE(Immunities(*goblin).empty());
    EXPECT_EQ(Postures(*goblin), (std::vector<std::string>{"OnStanding", "Monster"}));
    EXPECT_TRUE(goblin.In<Framework::AI::ActorIdleState>());
}

TEST_F(ForcedMovementTest, ASecondKnockdownOnALyingTargetFallsAgainAndCancelsTheStandUp) {
    Monster goblin = MakeMonster();
    Monster source = MakeMonster({4.f, 0.f, 0.f}, "Source");
    auto& knockdown = MakeStatus<Knockdown>("Knockdown", 20.f);
    knockdown._layingDuration = 1.f;
    auto* status = Add(*goblin, knockdown, source.actor);
    ASSERT_TRUE(StepUntil([&] { return status->LayDown(); }));
    Frames(30);  // half the wait before standing up

    // Null here means that no new status was made, not that the knock was refused: the count stays
    // at one and the running instance changes its animation.
    EXPECT_EQ(Add(*goblin, knockdown, source.actor), nullptr) << "the running one is refreshed";
    EXPECT_EQ(goblin.statuses->CountStatus<Knockdown>(), 1);
    EXPECT_EQ(status->Animation(), "knock-down-2");
    EXPECT_FALSE(status->LayDown());
    // After the refresh the target is neither OnGrounded nor OnAir, unlike in a first fall, and
    // the immunity to Knockdown is back until it lies again.
    EXPECT_EQ(Postures(*goblin), (std::vector<std::string>{"Monster"}));
    EXPECT_EQ(Immunities(*goblin), (std::vector<std::string>{"Hurt", "Knockback", "Knockdown", "Knockout", "Stun"}));

    Frames(2);
    EXPECT_EQ(goblin->AnimationEngine().CurrentAnimationName(), "knock-down-2");
    // The first wait had 30 of its 60 frames left at the second knock. With the 2 frames above, 42
    // have now passed, so a stand-up that had not been cancelled would already have begun.
    Frames(40);  // past the first wait's end
    EXPECT_FALSE(status->IsStandingUp()) << "the first stand-up was cancelled";
    EXPECT_TRUE(status->LayDown()) << "it lies again after \"knock-down-2\"";
    // The new wait is a full second again, 60 frames, so a limit of 70 leaves room for it but not
    // for a much longer one.
    ASSERT_TRUE(StepUntil([&] { return status->IsStandingUp(); }, 70));
}

// ---- knockout

TEST_F(ForcedMovementTest, AKnockoutBouncesLiesStandsUpAndReleasesEverything) {
    Monster goblin = MakeMonster();
    // A knockout is refused on a standing target, so the goblin is put on the ground first.
    SetPosture(*goblin, {"Monster", "OnGrounded"});
    auto& knockout = MakeStatus<Knockout>("Knockout", 10.f);
    knockout._layingDuration = 0.3f;
    auto* status = Add(*goblin, knockout);
    ASSERT_NE(status, nullptr);
    const Host::Handle<BaseStatus> life(status);
    EXPECT_EQ(Immunities(*goblin), (std::vector<std::string>{"Hurt", "Knockback", "Knockdown", "Knockout", "Stun"}));

    ASSERT_TRUE(StepUntil([&] { return status->LayDown(); }));
    EXPECT_EQ(goblin->AnimationEngine().CurrentAnimationName(), "bound");
    // As with the knockdown, lying gives up the immunity to Knockdown and keeps the others.
    EXPECT_EQ(Immunities(*goblin), (std::vector<std::string>{"Hurt", "Knockback", "Knockout", "Stun"}));
    ASSERT_TRUE(StepUntil([&] { return status->IsStandingUp(); }));
    EXPECT_EQ(Postures(*goblin), (std::vector<std::string>{"OnRecovering", "Monster"}));
    ASSERT_TRUE(StepUntil([&] { return Ended(life); }));
    Frames(1);
    EXPECT_TRUE(Immunities(*goblin).empty());
    EXPECT_EQ(Postures(*goblin), (std::vector<std::string>{"OnStanding", "Monster"}));
    EXPECT_TRUE(goblin.In<Framework::AI::ActorIdleState>());
}

// ---- knock-back

TEST_F(ForcedMovementTest, AKnockBackSlidesByItsMoveEventsWhileLockedThenLetsGo) {
    Monster goblin = MakeMonster();
    Monster source = MakeMonster({5.f, 0.f, 0.f}, "Source");
    auto& knockback = MakeStatus<Knockback>("Knockback", 10.f);
    auto* status = Add(*goblin, knockback, source.actor);
    ASSERT_NE(status, nullptr);
    const Host::Handle<BaseStatus> life(status);
    EXPECT_FALSE(goblin.Has("OnStanding"));
    // A knockback guards against Hurt alone, so the heavier knocks can still interrupt it.
    EXPECT_EQ(Immunities(*goblin), (std::vector<std::string>{"Hurt"}));

    Frames(2);
    EXPECT_TRUE(goblin.input->Lock());
    EXPECT_TRUE(goblin->IsInEmptyState());
    EXPECT_EQ(goblin.movement->DirectionSign(), 1.f) << "it faces the source";
    // "knock-back"'s "move" is 150/75 = 2 units over 18 frames (0.3 s).
    Frames(8);
    // Two units over 18 frames is about 0.11 a frame, so the halfway point is 1 unit after 9
    // frames of movement. The tolerance of 0.12 allows for the move starting one frame earlier or
    // later.
    EXPECT_NEAR(goblin.X(), 1.f, 0.12f);
    Frames(12);
    // After 22 frames the 18 of the move are over, so the distance must now be exact. The positive
    // sign shows that the slide follows the facing, which is towards the source.
    EXPECT_NEAR(goblin.X(), 2.f, 1e-3f);
    // The limit of 30 frames is far below the 10 s duration, so the duration cannot be what ended
    // it.
    ASSERT_TRUE(StepUntil([&] { return Ended(life); }, 30)) << "it ends with the animation";
    Frames(1);
    EXPECT_FALSE(goblin.input->Lock());
    EXPECT_TRUE(Immunities(*goblin).empty());
    EXPECT_TRUE(goblin.In<Framework::AI::ActorIdleState>());
}

TEST_F(ForcedMovementTest, AMoveEventOf75And6ShovesOneUnitOverATenthOfASecond) {
    Monster goblin = MakeMonster();
    // Facing left makes the expected positions negative: the shove follows the facing.
    goblin.movement->SyncGraphicRotation({-1.f, 0.f, 0.f});
    auto& knockback = MakeStatus<Knockback>("Knockback", 10.f);
    Framework::Character::StatusHandle made;
    // Not started, so no animation of its own moves the goblin meanwhile.
    ASSERT_TRUE(goblin.statuses->TryAddStatusDeferredStart(nullptr, knockback.gameObject(), made, false));
    auto* status = static_cast<Knockback*>(made.get());
    Host::Skeleton::Event move;
    move.data = goblin.animation->FindEvent("move");
    ASSERT_NE(move.data, nullptr);
    // The event carries its length in frames in intValue and its distance in floatValue, 75 to a
    // unit: 6 frames are 0.1 s and 75 is 1 unit.
    move.intValue = 6;
    move.floatValue = 75.f;
    EXPECT_GT(status->AnimateMovement(move), 0);
    // Three of six frames give half the distance, three more the rest, and the last three show
    // that the shove does not run on.
    Frames(3);
    EXPECT_NEAR(goblin.X(), -0.5f, 1e-3f);
    Frames(3);
    EXPECT_NEAR(goblin.X(), -1.f, 1e-3f);
    Frames(3);
    EXPECT_NEAR(goblin.X(), -1.f, 1e-3f);
}

// ---- throw-up

TEST_F(ForcedMovementTest, AThrowUpLandsBelowGroundEndsThatFrameAndLeavesTheTargetUnhurt) {
    struct Case {
        bool hasFallingState;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        // Both cases run inside one test, so the world is rebuilt by hand; otherwise the first
        // goblin and its source would still be there for the second case.
        Host::Engine::Reset();
        SetUp();
        Monster goblin = MakeMonster();
        // With FallingState gone the status has to finish in the idle state instead.
        if (!c.hasFallingState) goblin->RemoveState(typeid(FallingState));
        Monster source = MakeMonster({3.f, 0.f, 0.f}, "Source");
        auto& throwUp = MakeStatus<ThrowUp>("ThrowUp", 10.f);
        auto* status = Add(*goblin, throwUp, source.actor);
        ASSERT_NE(status, nullptr);
        const Host::Handle<BaseStatus> life(status);
        EXPECT_EQ(goblin.body->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_EQ(goblin.body->gravityScale(), 2.f);
        EXPECT_EQ(goblin.movement->DirectionSign(), 1.f);
        ASSERT_TRUE(StepUntil([&] { return goblin.Y() > 0.f; }, 5));
        EXPECT_TRUE(goblin->IsHurt());
        EXPECT_EQ(goblin->AnimationEngine().CurrentAnimationName(), "hit");
        if (c.hasFallingState) {
            // A second throw while in the air restarts the flinch but adds no impulse.
            const Host::Vector2 velocity = goblin.body->velocity();
            EXPECT_EQ(Add(*goblin, throwUp, source.actor), nullptr);
            EXPECT_EQ(goblin.body->velocity().y, velocity.y);
            // The restart goes through "idle" first, so that is the name read straight after the
            // call, before a frame has passed.
            EXPECT_EQ(goblin->AnimationEngine().CurrentAnimationName(), "idle");
        }

        // It ends in the frame whose step finds it below the ground: put back on it, at rest.
        ASSERT_TRUE(StepUntil([&] { return Ended(life); }));
        EXPECT_FLOAT_EQ(goblin.Y(), 0.f);
        // One more step lets the state change happen and shows that the goblin stays at ground
        // height, with no gravity pulling it through.
        Host::Engine::Step(kDt);
        EXPECT_LT(goblin.X(), 0.f) << "pushed away from the source";
        EXPECT_FLOAT_EQ(goblin.Y(), 0.f);
        // The throw made the body dynamic with a gravity scale of 2; both must be restored, or the
        // goblin would keep falling after the status is gone.
        EXPECT_TRUE(goblin.body->isKinematic());
        EXPECT_EQ(goblin.body->gravityScale(), 1.f);
        EXPECT_FALSE(goblin->IsHurt());
        if (c.hasFallingState) EXPECT_TRUE(goblin.In<FallingState>());
        else EXPECT_TRUE(goblin.In<Framework::AI::ActorIdleState>());
    }
}

// ---- toss-up

TEST_F(ForcedMovementTest, ATossUpRisesHangsDropsLandsLiesAndStandsUp) {
    Monster goblin = MakeMonster();
    auto& toss = MakeStatus<TossUp>("TossUp", 20.f);
    toss._horizontalForce = 1.f;
    toss._verticalForce = 8.f;
    toss._layingDuration = 0.4f;
    auto* status = Add(*goblin, toss);
    ASSERT_NE(status, nullptr);
    const Host::Handle<BaseStatus> life(status);
    EXPECT_EQ(goblin.body->gravityScale(), 2.f);

    ASSERT_TRUE(StepUntil([&] { return status->OnAir(); }, 10));
    Frames(1);
    EXPECT_EQ(goblin->AnimationEngine().CurrentAnimationName(), "X1");
    // The vertical bound is lifted for the flight and must be back on landing, which is checked
    // below.
    EXPECT_FALSE(goblin.movement->UsingVerticalBound());
    ASSERT_TRUE(StepUntil([&] { return status->Falling(); }));
    // Gravity scale goes through three values: 2 on the way up, 1 at the start of the fall, which
    // makes the target hang, and 6 once 0.15 s have passed. Twelve frames are 0.2 s, so the last
    // change has happened by then.
    EXPECT_EQ(goblin.body->gravityScale(), 1.f);
    Frames(12);  // past 0.15 s
    EXPECT_EQ(goblin.body->gravityScale(), 6.f);
    ASSERT_TRUE(StepUntil([&] { return status->OnGround(); }));
    EXPECT_TRUE(goblin.body->isKinematic());
    EXPECT_TRUE(goblin.movement->UsingVerticalBound());
    ASSERT_TRUE(StepUntil([&] { return goblin->AnimationEngine().CurrentAnimationName() == "X3"; }, 5));
    ASSERT_TRUE(StepUntil([&] { return status->LayStill(); }));
    EXPECT_EQ(goblin->AnimationEngine().CurrentAnimationName(), "knockDown");
    EXPECT_TRUE(goblin->IsInEmptyState());
    // Lying lasts 0.4 s, which is 24 frames, so 30 are enough.
    ASSERT_TRUE(StepUntil([&] { return status->IsStandUp(); }, 30));
    ASSERT_TRUE(StepUntil([&] { return Ended(life); }));
    EXPECT_EQ(goblin->AnimationEngine().CurrentAnimationName(), "up");
    Frames(1);
    EXPECT_TRUE(goblin.In<Framework::AI::ActorIdleState>());
    EXPECT_EQ(Postures(*goblin), (std::vector<std::string>{"OnStanding", "Monster"}));
    EXPECT_TRUE(Immunities(*goblin).empty());
    EXPECT_FLOAT_EQ(goblin.Y(), 0.f);
}

// ---- drag, slide, reversed joystick

TEST_F(ForcedMovementTest, ADragStepsTowardsItsSourceAndStopsAtOnceWhenTheSourceIsGone) {
    Monster goblin = MakeMonster();
    Monster source = MakeMonster({4.f, 0.f, 0.f}, "Source");
    auto& drag = MakeStatus<DragToSource>("Drag", 10.f);
    drag._speed = 3.f;
    auto* status = Add(*goblin, drag, source.actor);
    ASSERT_NE(status, nullptr);
    const Host::Handle<BaseStatus> life(status);
    Frames(10);
    // 3 units a second over 10 frames, a sixth of a second, is 0.5 units.
    EXPECT_NEAR(goblin.X(), 0.5f, 1e-3f);
    Host::Destroy(source->gameObject());  // gone at the end of the frame
    Frames(1);
    // Read after the frame in which the source went, because the drag may still take a step during
    // it. From here on the position must not change at all, hence the exact comparison.
    const float x = goblin.X();
    Frames(1);
    EXPECT_TRUE(Ended(life));
    EXPECT_EQ(goblin.X(), x);
}

TEST_F(ForcedMovementTest, ASlidePushesAlongTheCurrentDirectionUnlessMovementIsLocked) {
    for (bool locked : {false, true}) {
        Monster goblin = MakeMonster();
        goblin.movement->SyncGraphicRotation({-1.f, 0.f, 0.f});
        goblin.movement->SetIsMoving(false);  // points the current direction along the facing
        goblin.movement->SetLockMovement(locked);
        auto& slide = MakeStatus<Slide>("Slide", 5.f);
        // The step is scaled by the frame time twice and by the engine's speed (2): 1 unit a second.
        slide._slideSpeed = 30.f;
        ASSERT_NE(Add(*goblin, slide), nullptr);
        // 30 times the speed of 2, divided by 60 twice, is 1/60 unit a frame, so 60 frames make 1
        // unit. The tolerance of 0.02 is a little more than one frame's step.
        Frames(60);
        EXPECT_NEAR(goblin.X(), locked ? 0.f : -1.f, 0.02f) << "locked " << locked;
    }
}

TEST_F(ForcedMovementTest, AFlippedJoystickComesBackUnlessItsHandlerWasSwitchedOff) {
    for (bool switchedOff : {false, true}) {
        Monster goblin = MakeMonster();
        goblin.input->SetJoystickDirectionScalar(1.f);
        auto* status = Add(*goblin, MakeStatus<FlipMovementDirection>("Flip", 10.f));
        Frames(1);
        EXPECT_EQ(goblin.input->JoystickDirectionScalar(), -1.f);
        // With the handler off, the stop leaves the scalar as it is, so it stays at -1.
        if (switchedOff) goblin.input->SetActive(false);
        status->Stop();
        // No frame is stepped after Stop, so the scalar has to be restored by the stop itself.
        EXPECT_EQ(goblin.input->JoystickDirectionScalar(), switchedOff ? -1.f : 1.f) << "switched off " << switchedOff;
    }
}

}  // namespace
}  // namespace StatusActorKit
