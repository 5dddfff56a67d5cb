// Objects made into a staged scene wait, without any callback, until the scene is activated.

#include <gmock/gmock.h>

#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;
using HostTest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StagedSceneTest : public HostTest::HostFixture {};

TEST_F(StagedSceneTest, NoCallbackUntilActivatedThenTheOldSceneUnloads) {
    GameObject::Create("Old").AddComponent<Recorder>("old");
    Engine::Step(kFrame);
    // Drops the old object's start-up events, so the next list holds only what the following frame
    // adds.
    TakeEvents();

    Scene& staged = Scenes::CreateStaged("Battle");
    GameObject& hero = GameObject::Create("Hero", staged);
    hero.AddComponent<Recorder>("hero");
    GameObject& template_ = GameObject::Create("Coin", Scenes::Assets());
    template_.AddComponent<Recorder>("coin");
    GameObject& coin = Instantiate(template_, staged);
    Engine::Step(kFrame);
    // The step reaches the active scene alone: neither the staged hero, the staged coin nor the
    // asset it was copied from adds an event.
    EXPECT_THAT(TakeEvents(), ElementsAre("old:Update", "old:LateUpdate"));
    EXPECT_EQ(&coin.scene(), &staged);
    EXPECT_FALSE(hero.GetComponent<Recorder>()->isActiveAndEnabled());

    EXPECT_TRUE(Scenes::Activate(staged));
    EXPECT_EQ(&Scenes::Active(), &staged);
    EXPECT_EQ(Scenes::Active().name(), "Battle");
    // The old scene's object is disabled before the first staged one wakes. Each staged object
    // then gets Awake and OnEnable as a pair, in order of creation, all before Activate returns.
    EXPECT_THAT(TakeEvents(), ElementsAre("old:OnDisable", "hero:Awake", "hero:OnEnable", "coin:Awake", "coin:OnEnable"));
    Engine::Step(kFrame);
    // Start waits for the next step, where both Starts precede the first Update. The old object's
    // OnDestroy comes last, after every LateUpdate of that frame.
    EXPECT_THAT(TakeEvents(), ElementsAre("hero:Start", "coin:Start", "hero:Update", "coin:Update", "hero:LateUpdate",
                                          "coin:LateUpdate", "old:OnDestroy"));

    LogCapture log;
    EXPECT_FALSE(Scenes::Activate(staged));  // already active
    EXPECT_TRUE(log.Contains("Only a staged scene can be activated: Battle"));
}

TEST_F(StagedSceneTest, ADiscardedStagedSceneFreesItsObjectsWithoutCallbacks) {
    Scene& staged = Scenes::CreateStaged("Unused");
    // A handle is kept instead of a reference because the object is about to be freed: the handle
    // can still be tested afterwards and reads as empty.
    Handle<GameObject> ghost = GameObject::Create("Ghost", staged).handle();
    ghost->AddComponent<Recorder>("ghost");
    Scenes::DiscardStaged(staged);
    Engine::Step(kFrame);
    EXPECT_FALSE(ghost);
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(StagedSceneTest, DestroyImmediateIsForObjectsThatRunNoCallbacks) {
    Handle<GameObject> asset = GameObject::Create("Asset", Scenes::Assets()).handle();
    DestroyImmediate(*asset);
    EXPECT_FALSE(asset);

    LogCapture log;
    GameObject& live = GameObject::Create("Live");
    DestroyImmediate(live);
    // The refusal leaves the object alive, so its handle still resolves, and the log names the
    // object and the call to use instead.
    EXPECT_TRUE(live.handle());
    EXPECT_TRUE(log.Contains("DestroyImmediate is for template assets and staged objects; use Destroy for Live"));
}

}  // namespace
