/*
 * Covers what outlives a scene change and how named messages find their handlers. Loading a scene
 * disables the old objects at once but destroys them at the end of the next frame, so the tests
 * check before and after a step. The listener types are registered at namespace scope, so their
 * message table exists before a test sends anything.
 */
#include <gmock/gmock.h>

#include "host/core/TypeRegistry.h"
#include "tests/host/core/HostTestSupport.h"

namespace HostTest {

class Listener : public Host::Behaviour {
public:
    int heard = 0;
    void OnPing() { ++heard; }
};
class LoudListener : public Listener {};

}  // namespace HostTest

HOST_REGISTER_TYPE(HostTest::Listener, Host::Behaviour).Message("Ping", &HostTest::Listener::OnPing);
// Registers no message of its own: "Ping" has to be found through the base type.
HOST_REGISTER_TYPE(HostTest::LoudListener, HostTest::Listener);

namespace {

using namespace Host;
using HostTest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneTest : public HostTest::HostFixture {};

TEST_F(SceneTest, KeptRootsSurviveLoadSceneImmediateAndTheRestIsDestroyed) {
    GameObject& hub = GameObject::Create("Hub");
    hub.AddComponent<Recorder>("hub");
    // Only the root is marked as kept; the child survives because it belongs to that root.
    GameObject::Create("HubChild", &hub.transform()).AddComponent<Recorder>("hubChild");
    DontDestroyOnLoad(hub);
    GameObject& enemy = GameObject::Create("Enemy");
    enemy.AddComponent<Recorder>("enemy");
    Handle<GameObject> enemyHandle = enemy.handle();
    Engine::Step(1.f / 60);
    TakeEvents();

    Scenes::LoadSceneImmediate("Menu");
    EXPECT_EQ(Scenes::Active().name(), "Menu");
    EXPECT_EQ(Scenes::Active().rootCount(), 0);
    EXPECT_THAT(TakeEvents(), ElementsAre("enemy:OnDisable"));
    Engine::Step(1.f / 60);
    // The kept objects get a normal frame. The enemy, already disabled by the load, gets no
    // Update, only its OnDestroy after the last LateUpdate.
    EXPECT_THAT(TakeEvents(), ElementsAre("hub:Update", "hubChild:Update", "hub:LateUpdate", "hubChild:LateUpdate",
                                          "enemy:OnDestroy"));
    EXPECT_FALSE(enemyHandle);
    ASSERT_EQ(Scenes::Kept().rootCount(), 1);
    EXPECT_EQ(&Scenes::Kept().root(0), &hub);
    EXPECT_EQ(&hub.scene(), &Scenes::Kept());
}

TEST_F(SceneTest, DontDestroyOnLoadOfAChildIsRefused) {
    LogCapture log;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    DontDestroyOnLoad(child);
    EXPECT_TRUE(log.Contains("DontDestroyOnLoad only works for root objects: Child"));
    // The refusal is logged and changes nothing: the child stays in its parent's scene.
    EXPECT_EQ(&child.scene(), &Scenes::Active());
}

TEST_F(SceneTest, SendMessageCallsRegisteredHandlersIncludingInheritedOnes) {
    GameObject& go = GameObject::Create("Receiver");
    auto& plain = go.AddComponent<HostTest::Listener>();
    auto& loud = go.AddComponent<HostTest::LoudListener>();
    go.AddComponent<Recorder>("noHandler");
    TakeEvents();
    SendMessage(go, "Ping");
    SendMessage(go, "Unknown");  // no receiver required
    EXPECT_EQ(plain.heard, 1);
    EXPECT_EQ(loud.heard, 1);
    go.SetActive(false);
    SendMessage(go, "Ping");
    // Inactive objects take no messages, so the count stays at 1.
    EXPECT_EQ(plain.heard, 1);
}

}  // namespace
