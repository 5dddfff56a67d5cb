// Typed listener lists: join on enable, leave on disable, deliveries that survive what listeners do.

#include <gmock/gmock.h>

#include "host/core/Listeners.h"
#include "tests/host/AllocationCount.h"
#include "tests/host/core/HostTestSupport.h"

namespace ListenerTesting {

// Payload of the test event; the id tells deliveries apart in the heard list.
struct Touch {
    int id;
};

class ITouchListener {
public:
    virtual ~ITouchListener() = default;
    virtual void OnTouch(const Touch& touch) = 0;
};

}  // namespace ListenerTesting

HOST_REGISTER_LISTENER(ListenerTesting::ITouchListener);

namespace {

using namespace Host;
using ListenerTesting::ITouchListener;
using ListenerTesting::Touch;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Separate from the shared event list, so life-cycle records and deliveries do not mix. The base
// fixture does not know it, hence the extra clearing in SetUp.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

class Toucher : public Behaviour, public ITouchListener {
public:
    explicit Toucher(std::string label = "t") : label(std::move(label)) {}
    std::string label;
    std::function<void(Toucher&)> onTouch;
    void OnTouch(const Touch& touch) override {
        // Noted before the custom action runs, so a listener that throws still shows as reached.
        Heard().push_back(label + ":" + std::to_string(touch.id));
        if (onTouch) onTouch(*this);
    }
};

class Bystander : public Behaviour {};

class ListenerTest : public HostTest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Heard().clear();
    }
    static void Send(GameObject& go, int id) {
        go.Notify<ITouchListener>([id](ITouchListener& l) { l.OnTouch(Touch{id}); });
    }
};

TEST_F(ListenerTest, EnabledImplementersHearInJoinOrderAndDisabledOnesDoNot) {
    GameObject& go = GameObject::Create("Hero");
    Toucher& a = go.AddComponent<Toucher>("a");
    // Does not implement the interface and sits between two that do: delivery must pass it over.
    go.AddComponent<Bystander>();
    Toucher& b = go.AddComponent<Toucher>("b");
    EXPECT_TRUE(go.HasListeners<ITouchListener>());
    Send(go, 1);
    EXPECT_THAT(Heard(), ElementsAre("a:1", "b:1"));

    Heard().clear();
    a.SetEnabled(false);
    Send(go, 2);
    a.SetEnabled(true);  // joins again, now after b
    Send(go, 3);
    EXPECT_THAT(Heard(), ElementsAre("b:2", "b:3", "a:3"));

    Heard().clear();
    go.SetActive(false);
    Send(go, 4);
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_FALSE(go.HasListeners<ITouchListener>());
    (void)b;
}

TEST_F(ListenerTest, AListenerMayDestroyItsOwnObjectDisableOthersOrThrow) {
    LogCapture log;
    GameObject& go = GameObject::Create("Victim");
    Toucher& first = go.AddComponent<Toucher>("first");
    Toucher& second = go.AddComponent<Toucher>("second");
    go.AddComponent<Toucher>("third").onTouch = [](Toucher&) { throw std::runtime_error("listener failed"); };
    Toucher& fourth = go.AddComponent<Toucher>("fourth");
    // Changes the list from within a delivery. The second listener is disabled before its turn and
    // is skipped at once, while the one added here is not reached until the next delivery.
    first.onTouch = [&](Toucher& self) {
        // Destruction waits for the end of the frame, so the object can still be used in the lines
        // below.
        Destroy(self.gameObject());
        second.SetEnabled(false);
        self.gameObject().AddComponent<Toucher>("late");  // joins for the next delivery
    };
    Handle<GameObject> handle = go.handle();
    Send(go, 1);
    EXPECT_THAT(Heard(), ElementsAre("first:1", "third:1", "fourth:1"));
    EXPECT_TRUE(log.Contains("listener failed"));
    (void)fourth;

    Heard().clear();
    // Without this the second delivery would add yet another listener.
    first.onTouch = nullptr;
    Send(go, 2);
    // The object is already marked for destruction but still delivers. The third listener throws
    // again, and those after it are still reached.
    EXPECT_THAT(Heard(), ElementsAre("first:2", "third:2", "fourth:2", "late:2"));
    Engine::Step(kFrame);  // the destruction happens at the end of the frame, after delivery
    EXPECT_FALSE(handle);
}

TEST_F(ListenerTest, ADeliveryAllocatesNothing) {
    HOST_TEST_REQUIRE_ALLOCATION_COUNT();
    GameObject& go = GameObject::Create("Quiet");
    int heard = 0;
    for (int i = 0; i < 4; ++i) go.AddComponent<Toucher>().onTouch = [&heard](Toucher&) { ++heard; };
    Heard().reserve(64);
    Heard().clear();
    // A first delivery outside the measurement, so anything set up on first use is not counted. It
    // also brings the counter to 4.
    Send(go, 0);
    Heard().clear();
    const long before = HostTest::AllocationCount();
    // The callback is empty because building the label strings in OnTouch could itself allocate.
    // Only the delivery is measured, and the counter therefore stays at 4.
    go.Notify<ITouchListener>([](ITouchListener&) {});
    const long after = HostTest::AllocationCount();
    EXPECT_EQ(after - before, 0);
    EXPECT_EQ(heard, 4);
}

}  // namespace
