/*
 * Pins down what a Messenger broadcast reaches, in which order, and the exact exception texts that
 * signature and lookup errors give. Handlers are mostly Listener methods that append to the shared
 * calls list, and a test compares the whole list, so a missing, extra or reordered call shows.
 * Messenger keeps its two tables, ordinary and permanent, in static state, so the fixture resets
 * them around each test. Tests that loop over several setups also reset the tables and the list
 * themselves, since an entry left by one pass would affect the next.
 */
#include "framework/events/Messenger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/log/Log.h"

namespace {

using Tallowpine::EventSystem::Callback;
using Tallowpine::EventSystem::CallbackFullName;
using Tallowpine::EventSystem::Messenger;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Actor {
    virtual ~Actor() = default;
};
// A PlayerActor* converts to Actor* implicitly but is a different template argument; the
// derived-pointer case below depends on exactly that difference.
struct PlayerActor : Actor {};

}  // namespace

// A game type can name itself in the diagnostic print.
template <>
struct Tallowpine::EventSystem::TypeName<Actor> {
    // Gives the bare name only; the pointer and const are spelled around it, as in the expected
    // Callback`1[Actor*]. The specialization stands between two unnamed namespaces because C++
    // requires it in a namespace that encloses the template's own.
    static std::string Get() { return "Actor"; }
};

namespace {

// Every handler call lands here, in call order, so a test reads what ran and in which order.
std::vector<std::string> calls;

// Each method leaves a different mark ("a", "a:5", "a:float", "a:actor"), so an entry in calls
// tells both which object and which method ran.
struct Listener {
    explicit Listener(std::string listenerName) : name(std::move(listenerName)) {}
    void OnEvent() { calls.push_back(name); }
    void OnGold(int gold) { calls.push_back(name + ":" + std::to_string(gold)); }
    void OnGoldF(float) { calls.push_back(name + ":float"); }
    void OnActor(Actor*) { calls.push_back(name + ":actor"); }
    // Records before it throws, so the list proves the handler was reached even though it didn't
    // finish.
    void OnFail() {
        calls.push_back(name + ":throws");
        throw std::runtime_error("handler failed");
    }
    std::string name;
};

// Free functions make callbacks without a target object. OnGoldFree is used just as a handler that
// was not registered, with the same signature as the one that was.
void OnReset() { calls.push_back("OnReset"); }
void OnGoldFree(int) { calls.push_back("OnGoldFree"); }

class MessengerTest : public ::testing::Test {
protected:
    // Both the tables and calls outlive a test, so the start clears both: a handler left under the
    // same name could run here or make an AddListener fail on its type.
    void SetUp() override {
        Messenger::Reset();
        calls.clear();
    }
    // The listeners a and b are destroyed with the fixture, after this runs; resetting here keeps
    // the tables from holding callbacks to dead objects.
    void TearDown() override { Messenger::Reset(); }

    Listener a{"a"};
    Listener b{"b"};
};

// Returns the text of the expected exception type. Another exception type isn't caught and so
// fails the test, while an operation that doesn't throw gives a marker that matches none of the
// expected messages.
template <class Exception, class F>
std::string MessageOf(F&& operation) {
    try {
        operation();
    } catch (const Exception& e) {
        return e.what();
    }
    return "<nothing thrown>";
}

const std::string kBroadcastMismatch =
    "Broadcasting message \"acdie\" but listeners have a different signature than the broadcaster.";

TEST_F(MessengerTest, BroadcastOfAnEventNobodyHearsDoesNothing) {
    Host::LogCapture log;
    // Another event is registered so that the lookup fails in a table that has an entry, not just
    // in an empty one.
    Messenger::AddListener("other", Callback<>::Bind<&Listener::OnEvent>(a));
    Messenger::Broadcast("acdie");
    Messenger::Broadcast("acdie", 1, 2.0f);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_THAT(log.entries(), IsEmpty());
}

// The lambdas share the identity (nullptr, 0) without clashing, because each is the one handler of
// its own event.
TEST_F(MessengerTest, EveryArityDeliversItsArgumentsInOrder) {
    std::vector<std::string> got;
    Messenger::AddListener("e0", Callback<>::Lambda(nullptr, 0, [&] { got.push_back("0"); }));
    Messenger::AddListener("e1", Callback<int>::Lambda(nullptr, 0, [&](int x) { got.push_back(std::to_string(x)); }));
    Messenger::AddListener("e2", Callback<int, std::string>::Lambda(
                                     nullptr, 0, [&](int x, const std::string& s) { got.push_back(std::to_string(x) + s); }));
    Messenger::AddListener("e3", Callback<int, int, char>::Lambda(nullptr, 0, [&](int x, int y, char c) {
                               got.push_back(std::to_string(x) + std::to_string(y) + c);
                           }));
    Messenger::AddListener("e4", Callback<int, int, int, bool>::Lambda(nullptr, 0, [&](int x, int y, int z, bool w) {
                               got.push_back(std::to_string(x + y + z) + (w ? "t" : "f"));
                           }));
    Messenger::AddListener("e5", Callback<int, int, int, int, double>::Lambda(
                                     nullptr, 0, [&](int x, int y, int z, int w, double v) {
                                         // For 1, 2, 3, 4 this is 10000 + 2000 + 300 + 40 = 12340,
                                         // and 5.0 appends "5", giving "123405"; any two arguments
                                         // swapped would change the digits.
                                         got.push_back(std::to_string(x * 10000 + y * 1000 + z * 100 + w * 10) +
                                                       std::to_string(static_cast<int>(v)));
                                     }));
    Messenger::Broadcast("e0");
    Messenger::Broadcast("e1", 7);
    // The string is built explicitly because a bare literal isn't a std::string, and the argument
    // types have to match Callback<int, std::string> exactly.
    Messenger::Broadcast("e2", 3, std::string("x"));
    Messenger::Broadcast("e3", 1, 2, 'c');
    Messenger::Broadcast("e4", 1, 2, 3, true);
    Messenger::Broadcast("e5", 1, 2, 3, 4, 5.0);
    EXPECT_THAT(got, ElementsAre("0", "7", "3x", "12c", "6t", "123405"));
}

TEST_F(MessengerTest, ReferenceArgumentsReachHandlersAsReferences) {
    Messenger::AddListener("count", Callback<int&>::Lambda(nullptr, 0, [](int& n) { ++n; }));
    // Key 1 keeps this handler distinct from the first, which has the same null target. The
    // operations don't commute, so the result shows order as well: (1 + 1) * 10 = 20, while the
    // reverse order would give 11 and handlers working on copies would leave 1.
    Messenger::AddListener("count", Callback<int&>::Lambda(nullptr, 1, [](int& n) { n *= 10; }));
    int n = 1;
    // The argument type is named to select Callback<int&>, the type both handlers were stored
    // with.
    Messenger::Broadcast<int&>("count", n);
    EXPECT_EQ(n, 20);
}

// The argument types of a broadcast must be exactly those of the stored callbacks, even when the
// values would convert.
TEST_F(MessengerTest, BroadcastWithOtherArgumentTypesFails) {
    // Plain function pointers, so the lambdas in the table can't capture: the listener is passed
    // in, and each broadcast builds its own arguments.
    struct Case {
        const char* what;
        void (*add)(Listener&);
        void (*broadcast)();
    };
    const Case cases[] = {
        {"derived pointer to base-pointer handlers",
         [](Listener& l) { Messenger::AddListener("acdie", Callback<Actor*>::Bind<&Listener::OnActor>(l)); },
         [] {
             // The broadcast's type comes from the static type of p, PlayerActor*, so it looks for
             // a callback type other than the stored Callback<Actor*>.
             PlayerActor player;
             PlayerActor* p = &player;
             Messenger::Broadcast("acdie", p);
         }},
        {"int to float handlers",
         [](Listener& l) { Messenger::AddListener("acdie", Callback<float>::Bind<&Listener::OnGoldF>(l)); },
         [] { Messenger::Broadcast("acdie", 1); }},
        {"no argument to one-argument handlers",
         [](Listener& l) { Messenger::AddListener("acdie", Callback<int>::Bind<&Listener::OnGold>(l)); },
         [] { Messenger::Broadcast("acdie"); }},
        {"permanent table checked too",
         [](Listener& l) { Messenger::AddListener("acdie", Callback<int>::Bind<&Listener::OnGold>(l), true); },
         [] { Messenger::Broadcast("acdie", 1L); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed in each pass: the cases reuse one event name with different callback types, so an
        // entry left by the first case would make the second case's AddListener throw.
        Messenger::Reset();
        calls.clear();
        c.add(a);
        EXPECT_EQ(MessageOf<Messenger::BroadcastException>(c.broadcast), kBroadcastMismatch);
        // An empty list shows that the type is checked before a handler runs, not when the call
        // reaches it.
        EXPECT_THAT(calls, IsEmpty());
    }
    // Named argument types select the callback type, so the same player reaches Callback<Actor*>.
    Messenger::Reset();
    Messenger::AddListener("acdie", Callback<Actor*>::Bind<&Listener::OnActor>(a));
    PlayerActor player;
    Messenger::Broadcast<Actor*>("acdie", &player);
    EXPECT_THAT(calls, ElementsAre("a:actor"));
}

TEST_F(MessengerTest, AddingAnotherCallbackTypeToOneTableFailsAndChangesNothing) {
    // The short type names in these messages carry just the number of arguments. That is why int
    // against float reads as Callback`1 on both sides, while the handler without arguments shows
    // as plain Callback.
    Messenger::AddListener("addgold", Callback<int>::Bind<&Listener::OnGold>(a));
    EXPECT_EQ(MessageOf<Messenger::ListenerException>(
                  [&] { Messenger::AddListener("addgold", Callback<float>::Bind<&Listener::OnGoldF>(b)); }),
              "Attempting to add listener with inconsistent signature for event type addgold. Current listeners "
              "have type Callback`1 and listener being added has type Callback`1");
    EXPECT_EQ(MessageOf<Messenger::ListenerException>(
                  [&] { Messenger::AddListener("addgold", Callback<>::Bind<&Listener::OnEvent>(b)); }),
              "Attempting to add listener with inconsistent signature for event type addgold. Current listeners "
              "have type Callback`1 and listener being added has type Callback");
    // The int broadcast still works and reaches a once, so neither refused handler changed the
    // entry's type or its list.
    Messenger::Broadcast("addgold", 5);
    EXPECT_THAT(calls, ElementsAre("a:5"));
}

// Each table checks only its own entry, so the two tables may disagree; every broadcast of the
// name then fails in one of them.
TEST_F(MessengerTest, TablesMayHoldDifferentTypesThenEveryBroadcastFailsInOne) {
    Messenger::AddListener("addgold", Callback<int>::Bind<&Listener::OnGold>(a));
    Messenger::AddListener("addgold", Callback<float>::Bind<&Listener::OnGoldF>(b), true);

    const auto message = "Broadcasting message \"addgold\" but listeners have a different signature than the "
                         "broadcaster.";
    EXPECT_EQ(MessageOf<Messenger::BroadcastException>([] { Messenger::Broadcast("addgold", 5); }), message);
    EXPECT_THAT(calls, ElementsAre("a:5"));  // the ordinary table ran before the permanent one failed
    calls.clear();
    // With a float the ordinary table is the one that fails, and it is looked up first, so b isn't
    // reached although its type in the permanent table matches.
    EXPECT_EQ(MessageOf<Messenger::BroadcastException>([] { Messenger::Broadcast("addgold", 5.0f); }), message);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(MessengerTest, HandlerAddedTwiceRunsTwiceAndRemovalTakesTheLastOccurrence) {
    const auto handlerA = Callback<int>::Bind<&Listener::OnGold>(a);
    Messenger::AddListener("addgold", handlerA);
    Messenger::AddListener("addgold", Callback<int>::Bind<&Listener::OnGold>(b));
    Messenger::AddListener("addgold", handlerA);
    Messenger::Broadcast("addgold", 1);
    EXPECT_THAT(calls, ElementsAre("a:1", "b:1", "a:1"));

    calls.clear();
    // Made anew from the same object and method, as listeners do when they unregister.
    Messenger::RemoveListener("addgold", Callback<int>(a, &Listener::OnGold));
    Messenger::Broadcast("addgold", 2);
    // The list was a, b, a. Taking out the last a leaves a, b; taking out the first would have
    // left b, a.
    EXPECT_THAT(calls, ElementsAre("a:2", "b:2"));
}

TEST_F(MessengerTest, RemovingTheOnlyHandlerDeletesTheEntry) {
    Host::LogCapture log;
    const auto handler = Callback<>::Bind<&Listener::OnEvent>(a);
    Messenger::AddListener("resetgame", handler);
    Messenger::RemoveListener("resetgame", handler);

    Messenger::PrintEventTable();
    // Just the header and the closing line: an event name whose last handler went must not stay
    // behind as an empty entry.
    EXPECT_THAT(log.texts(Host::LogLevel::Info), ElementsAre("\t\t\t=== MESSENGER PrintEventTable ===", "\n"));
    // Gone, so another callback type may now take the name.
    Messenger::AddListener("resetgame", Callback<int>::Bind<&Listener::OnGold>(a));
    // Empties the entry again, so the next removal meets an unknown event name. With the int
    // handler still there, the same call would fail on the signature instead.
    Messenger::RemoveListener("resetgame", Callback<int>::Bind<&Listener::OnGold>(a));
    EXPECT_EQ(MessageOf<Messenger::ListenerException>([&] { Messenger::RemoveListener("resetgame", handler); }),
              "Attempting to remove listener for type \"resetgame\" but Messenger doesn't know about this event "
              "type.");
}

TEST_F(MessengerTest, RemovalErrorsLeaveTheTableAsItWas) {
    Messenger::AddListener("addgold", Callback<int>::Bind<&Listener::OnGold>(a));
    EXPECT_EQ(MessageOf<Messenger::ListenerException>(
                  [&] { Messenger::RemoveListener("addgold", Callback<float>::Bind<&Listener::OnGoldF>(a)); }),
              "Attempting to remove listener with inconsistent signature for event type addgold. Current "
              "listeners have type Callback`1 and listener being removed has type Callback`1");
    // The handler is registered, but in the ordinary table; a removal looks only in the table it
    // is asked for and reports the name as unknown there.
    EXPECT_EQ(MessageOf<Messenger::ListenerException>(
                  [&] { Messenger::RemoveListener("addgold", Callback<int>::Bind<&Listener::OnGold>(a), true); }),
              "Attempting to remove listener for type \"addgold\" but Messenger doesn't know about this event "
              "type.");
    // Never added: nothing changes, nothing reported.
    Messenger::RemoveListener("addgold", Callback<int>::Bind<&Listener::OnGold>(b));
    // The signature fits the entry, so this passes the type check and then finds no equal handler,
    // which isn't an error.
    Messenger::RemoveListener("addgold", Callback(&OnGoldFree));
    Messenger::Broadcast("addgold", 3);
    EXPECT_THAT(calls, ElementsAre("a:3"));
}

TEST_F(MessengerTest, OrdinaryHandlersRunBeforePermanentOnesInOrderOfAddition) {
    Messenger::AddListener("cadstage", Callback<>::Bind<&Listener::OnEvent>(b), true);
    Messenger::AddListener("cadstage", Callback<>::Bind<&Listener::OnEvent>(a));
    Messenger::AddListener("cadstage", Callback<>(&OnReset), true);
    Messenger::AddListener("cadstage", Callback<>::Bind<&Listener::OnEvent>(b));
    Messenger::Broadcast("cadstage");
    // The adds alternate between the tables on purpose. The ordinary a and b come first, then the
    // permanent b and OnReset, each table in its own order of addition.
    EXPECT_THAT(calls, ElementsAre("a", "b", "b", "OnReset"));
}

TEST_F(MessengerTest, HandlerFailureEndsTheBroadcastAndReachesTheCaller) {
    Listener failing{"f"};
    Messenger::AddListener("cadstage", Callback<>::Bind<&Listener::OnEvent>(a));
    Messenger::AddListener("cadstage", Callback<>::Bind<&Listener::OnFail>(failing));
    Messenger::AddListener("cadstage", Callback<>::Bind<&Listener::OnEvent>(b));
    Messenger::AddListener("cadstage", Callback<>(&OnReset), true);
    EXPECT_THROW(Messenger::Broadcast("cadstage"), std::runtime_error);
    // The exception leaves Broadcast at once: b, next in the same list, and OnReset in the
    // permanent table are both skipped. A handler that throws therefore cuts off the ones after
    // it.
    EXPECT_THAT(calls, ElementsAre("a", "f:throws"));
}

TEST_F(MessengerTest, CleanupDropsOrdinaryHandlersAndPermanentOnesOnlyWhenAsked) {
    Messenger::AddListener("acdie", Callback<>::Bind<&Listener::OnEvent>(a));
    Messenger::AddListener("acdie", Callback<>::Bind<&Listener::OnEvent>(b), true);
    Messenger::Cleanup();
    Messenger::Broadcast("acdie");
    // The permanent b survives a plain Cleanup, while the ordinary a is gone.
    EXPECT_THAT(calls, ElementsAre("b"));

    Messenger::AddListener("acdie", Callback<>::Bind<&Listener::OnEvent>(a));
    Messenger::Cleanup(true);
    calls.clear();
    Messenger::Broadcast("acdie");
    EXPECT_THAT(calls, IsEmpty());
    // An exception from both tables shows that the entries themselves were deleted; an entry that
    // merely lacked this handler would make the removal pass silently.
    for (const bool permanent : {false, true})
        EXPECT_THROW(Messenger::RemoveListener("acdie", Callback<>::Bind<&Listener::OnEvent>(b), permanent),
                     Messenger::ListenerException);
}

TEST_F(MessengerTest, HandlerThatRemovesItselfCompletesAndIsNotReachedAgain) {
    Tallowpine::EventSystem::CallbackKey key = 1;
    int runs = 0;
    // A lambda can't be compared by its body, so it is registered under the pair (&runs, key), and
    // Key builds an equal callback to remove it with. The count goes up after the removal, so this
    // also needs the running lambda and its captures to outlive their table entry.
    Messenger::AddListener("acdie", Callback<>::Lambda(&runs, key, [&] {
                               Messenger::RemoveListener("acdie", Callback<>::Key(&runs, key));
                               ++runs;
                           }));
    Messenger::AddListener("acdie", Callback<>::Bind<&Listener::OnEvent>(a));
    Messenger::Broadcast("acdie");
    Messenger::Broadcast("acdie");
    EXPECT_EQ(runs, 1);
    // The first "a" shows that removing the handler in front of it during the call doesn't make
    // the broadcast skip it.
    EXPECT_THAT(calls, ElementsAre("a", "a"));
}

// The list being called is the one looked up: changes to the same table wait for the next
// broadcast, while the permanent table is looked up after the ordinary handlers ran.
TEST_F(MessengerTest, ChangesDuringABroadcastFollowTheLookupOrder) {
    const auto addB = Callback<>::Bind<&Listener::OnEvent>(b);
    Messenger::AddListener("acdie", Callback<>::Lambda(nullptr, 0, [&] {
                               calls.push_back("adder");
                               Messenger::AddListener("acdie", addB);        // same table: next time
                               Messenger::AddListener("acdie", addB, true);  // permanent: this time
                               Messenger::RemoveListener("acdie", Callback<>(&OnReset), true);
                               Messenger::RemoveListener("acdie", Callback<>::Bind<&Listener::OnEvent>(a));
                           }));
    Messenger::AddListener("acdie", Callback<>::Bind<&Listener::OnEvent>(a));  // removed, still runs this time
    Messenger::AddListener("acdie", Callback<>(&OnReset), true);              // removed before its turn
    Messenger::Broadcast("acdie");
    // Traced: the ordinary list is adder, a when looked up, so a runs despite its removal and the
    // b added there waits. The permanent table is read next and by then holds just b, since the
    // adder has taken OnReset out.
    EXPECT_THAT(calls, ElementsAre("adder", "a", "b"));
}

TEST_F(MessengerTest, CleanupDuringABroadcastLetsTheCurrentListFinish) {
    for (const bool includePermanent : {false, true}) {
        SCOPED_TRACE(includePermanent ? "with permanent" : "ordinary only");
        Messenger::Reset();
        calls.clear();
        // Runs first in its list, so the clean-up happens while a is still to be called. With
        // ordinary only, the first broadcast gives a, b and the second just b. With permanent, a
        // still finishes, but the later permanent lookup finds nothing, and the second broadcast
        // is silent.
        Messenger::AddListener("resetgame",
                               Callback<>::Lambda(nullptr, 0, [=] { Messenger::Cleanup(includePermanent); }));
        Messenger::AddListener("resetgame", Callback<>::Bind<&Listener::OnEvent>(a));
        Messenger::AddListener("resetgame", Callback<>::Bind<&Listener::OnEvent>(b), true);
        Messenger::Broadcast("resetgame");
        Messenger::Broadcast("resetgame");
        if (includePermanent)
            EXPECT_THAT(calls, ElementsAre("a"));
        else
            EXPECT_THAT(calls, ElementsAre("a", "b", "b"));
    }
}

TEST_F(MessengerTest, HandlersAreEqualByTargetAndFunction) {
    struct Derived : Listener {
        using Listener::Listener;
    };
    // OnGold belongs to the base class; both ways of building the callback must still agree when
    // the object is of a derived type.
    Derived d{"d"};
    // Two separate objects with the same value: a target is compared by address, so target and
    // other must differ as identities.
    const int target = 0;
    const int other = 0;
    EXPECT_EQ(Callback<int>::Bind<&Listener::OnGold>(a), Callback<int>(a, &Listener::OnGold));
    EXPECT_EQ(Callback(a, &Listener::OnGold), Callback<int>::Bind<&Listener::OnGold>(a));  // deduced Args
    EXPECT_EQ(Callback<int>::Bind<&Listener::OnGold>(d), Callback<int>(d, &Listener::OnGold));
    EXPECT_FALSE(Callback<int>::Bind<&Listener::OnGold>(a) == Callback<int>::Bind<&Listener::OnGold>(b));
    EXPECT_FALSE(Callback<>::Bind<&Listener::OnEvent>(a) == Callback<>::Bind<&Listener::OnFail>(a));
    EXPECT_EQ(Callback<>::Bind<&OnReset>(), Callback(&OnReset));
    EXPECT_EQ(Callback<>::Lambda(&target, 7, [] {}), Callback<>::Key(&target, 7));
    EXPECT_FALSE(Callback<>::Lambda(&target, 7, [] {}) == Callback<>::Key(&target, 8));
    EXPECT_FALSE(Callback<>::Lambda(&target, 7, [] {}) == Callback<>::Key(&other, 7));
    EXPECT_EQ(Callback<>::Bind<&Listener::OnEvent>(a).target(), &a);
}

TEST_F(MessengerTest, PrintEventTableListsTheOrdinaryTableWithFullTypeNames) {
    Messenger::AddListener("acdie", Callback<Actor*>::Bind<&Listener::OnActor>(a));
    Messenger::AddListener("acdie", Callback<Actor*>::Bind<&Listener::OnActor>(b));
    // Registered as permanent, so it must not appear in the print. The two handlers of acdie share
    // one line, since the print lists entries rather than handlers.
    Messenger::AddListener("snapshpl", Callback<>::Bind<&Listener::OnEvent>(a), true);
    Host::LogCapture log;
    Messenger::PrintEventTable();
    EXPECT_THAT(log.texts(Host::LogLevel::Info),
                ElementsAre("\t\t\t=== MESSENGER PrintEventTable ===",
                            "\t\t\tacdie\t\tTallowpine.EventSystem.Callback`1[Actor*]", "\n"));
}

TEST(CallbackTypeTest, FullNamesSpellEveryArgumentType) {
    EXPECT_EQ(CallbackFullName<>(), "Tallowpine.EventSystem.Callback");
    EXPECT_EQ((CallbackFullName<int, const std::string&, const Actor*, float, bool>()),
              "Tallowpine.EventSystem.Callback`5[int,const std::string&,const Actor*,float,bool]");
    // The short name keeps only the argument count, unlike the full name above, which tells the
    // types apart.
    EXPECT_EQ((Callback<long, long, long>::kType.simpleName), "Callback`3");
}

}  // namespace

namespace {

using Tallowpine::EventSystem::EventKey;

// A held key must hear exactly what the name hears, across every change of the table's slots: the
// event made after the key's first broadcast, emptied and made again, other events coming and
// going (rehashing the table), a clean-up, and a mismatched signature.
TEST_F(MessengerTest, AnEventKeyReachesWhatItsNameReachesAcrossTableChanges) {
    const EventKey gold("addgold");
    Messenger::Broadcast(gold, 1);  // remembered as absent
    Messenger::AddListener("addgold", Callback<int>::Bind<&Listener::OnGold>(a));
    Messenger::Broadcast(gold, 2);
    Messenger::RemoveListener("addgold", Callback<int>::Bind<&Listener::OnGold>(a));
    Messenger::Broadcast(gold, 3);
    Messenger::AddListener("addgold", Callback<int>::Bind<&Listener::OnGold>(b), true);
    // Enough new entries to make the table grow and move its contents while the key is held.
    for (int i = 0; i < 64; ++i) Messenger::AddListener("other" + std::to_string(i), Callback<>(&OnReset));
    // Copied after gold has already broadcast, so whatever the key remembered from those lookups
    // goes into the copy and must not mislead it.
    const EventKey copy = gold;
    Messenger::Broadcast(copy, 4);
    Messenger::Cleanup();
    Messenger::Broadcast(gold, 5);
    Messenger::Cleanup(true);
    Messenger::Broadcast(gold, 6);
    // 1, 3 and 6 were sent while the event had no handler. 4 and 5 both reach the permanent b, the
    // latter after a plain Cleanup removed the 64 others.
    EXPECT_THAT(calls, ElementsAre("a:2", "b:4", "b:5"));

    // The name now returns with another callback type; the held key must run into the type check
    // like the name does, and the error must still spell the name.
    Messenger::AddListener("addgold", Callback<float>::Bind<&Listener::OnGoldF>(a));
    EXPECT_EQ(MessageOf<Messenger::BroadcastException>([&] { Messenger::Broadcast(gold, 7); }),
              "Broadcasting message \"addgold\" but listeners have a different signature than the broadcaster.");
}

}  // namespace
