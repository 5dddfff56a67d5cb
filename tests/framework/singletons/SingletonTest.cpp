/*
 * Checks how singleton components register, succeed each other, survive scene loads and are
 * created on demand, and how a data asset is loaded once. Waking objects enter a static registry
 * for their class; Instance() reads it, and falls back on searching the loaded objects and then on
 * the auto-create template. After Host::Destroy the tests step a frame before they look at the
 * counts. Since the registries are static, the fixture resets them and the engine before and after
 * each test.
 */
#include <gtest/gtest.h>

#include "framework/singletons/Persistent.h"
#include "framework/singletons/SingletonScenelet.h"
#include "framework/singletons/SingletonScriptableObject.h"
#include "framework/singletons/StagehostSingletonPersistent.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace SingletonTests {

class Solo : public Tallowpine::Singletons::SingletonScenelet<Solo> {
public:
    // Counts the AwakeSingleton messages; the registration below ties that message name to this
    // method.
    void OnAwakeSingleton() { ++awakeMessages; }
    int awakeMessages = 0;
};

class Opted : public Tallowpine::Singletons::SingletonScenelet<Opted> {
public:
    // Answering false keeps the object out of the registry, so it is not counted and Instance()
    // does not return it.
    bool isSingletonObject() const override { return false; }
};

class Console : public Tallowpine::Singletons::StagehostSingletonPersistent<Console> {};

struct RandomTable {
    int rows = 0;
};

}  // namespace SingletonTests

HOST_REGISTER_TYPE(SingletonTests::Solo, Host::Behaviour).Message("AwakeSingleton", &SingletonTests::Solo::OnAwakeSingleton);
HOST_REGISTER_TYPE(SingletonTests::Opted, Host::Behaviour);
HOST_REGISTER_TYPE(SingletonTests::Console, Host::Behaviour);

namespace {

using namespace SingletonTests;
using Tallowpine::Singletons::BuiltInDataAssets;
using Tallowpine::Singletons::SingletonRegistries;
using Tallowpine::Singletons::SingletonScriptableObject;

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Host::Engine::Reset();
        SingletonRegistries::ResetAll();
    }
    static Solo& MakeSolo(const char* name) { return Host::GameObject::Create(name).AddComponent<Solo>(); }
};

// A second object does not displace the first. It is counted and logged, and becomes the instance
// only when the first is gone and the count has dropped from 2 to 1.
TEST_F(SingletonTest, FirstAwakeIsTheInstanceAndTheNextTakesOverWhenItIsDestroyed) {
    Host::LogCapture log;
    Solo& first = MakeSolo("First");
    Solo& second = MakeSolo("Second");
    EXPECT_EQ(Solo::Instance(), &first);
    EXPECT_EQ(Solo::Registry::GlobalInstanceCount(), 2);
    EXPECT_EQ(log.texts(Host::LogLevel::Info), std::vector<std::string>{"More than one instance of SingletonScenelet Solo"});
    EXPECT_EQ(first.awakeMessages, 1);
    EXPECT_EQ(second.awakeMessages, 0);  // sent once until the count falls back to 0

    Host::Destroy(first.gameObject());
    Host::Engine::Step(0.016f);
    EXPECT_EQ(Solo::Registry::GlobalInstanceCount(), 1);
    EXPECT_EQ(Solo::Instance(), &second);
}

TEST_F(SingletonTest, AfterTheLastIsDestroyedTheNextToWakeHearsAwakeSingletonAgain) {
    Solo& only = MakeSolo("Only");
    EXPECT_EQ(only.awakeMessages, 1);
    Host::Destroy(only.gameObject());
    Host::Engine::Step(0.016f);
    EXPECT_EQ(Solo::Registry::GlobalInstanceCount(), 0);
    EXPECT_EQ(Solo::DoesInstanceExist(), nullptr);

    Solo& next = MakeSolo("Next");
    EXPECT_EQ(next.awakeMessages, 1);
    EXPECT_EQ(Solo::Instance(), &next);
}

TEST_F(SingletonTest, ObjectOutsideTheProtocolIsNeverRegisteredCountedOrFound) {
    Host::GameObject::Create("Opted").AddComponent<Opted>();
    EXPECT_EQ(Opted::Registry::GlobalInstanceCount(), 0);
    EXPECT_EQ(Opted::Instance(), nullptr);
}

// The message count is 2 because the object hears AwakeSingleton when it wakes and again when
// Instance() finds it after the reset. A handler of that message must bear a repeat.
TEST_F(SingletonTest, InstanceFindsALoadedObjectWhenNoneIsRegistered) {
    Solo& solo = MakeSolo("Solo");
    SingletonRegistries::ResetAll();  // as if the registry had never seen it
    EXPECT_EQ(Solo::Instance(), &solo);
    EXPECT_TRUE(Solo::Registry::AwakeSingletonCalled());
    EXPECT_EQ(solo.awakeMessages, 2);
}

// DoesInstanceExist is a plain query, while ActivateSingletonInstance may create. The root count
// of 0 shows that neither the template itself nor the query put an object into the scene.
TEST_F(SingletonTest, DoesInstanceExistNeverLogsNorCreatesButActivateDoes) {
    Host::TemplateRegistry::Register("SoloTemplate", [](Host::GameObject& root) { root.AddComponent<Solo>(); });
    Host::GameObject* prefab = Host::TemplateRegistry::Get("SoloTemplate").get();
    ASSERT_NE(prefab, nullptr);
    Solo::SetSingletonAutoCreate(prefab);

    Host::LogCapture log;
    EXPECT_EQ(Solo::DoesInstanceExist(), nullptr);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(Host::Scenes::Active().rootCount(), 0);

    Solo::ActivateSingletonInstance();
    ASSERT_EQ(Host::Scenes::Active().rootCount(), 1);
    EXPECT_EQ(Host::Scenes::Active().root(0).name(), prefab->name());  // the template's name, no "(Clone)"
    EXPECT_NE(Solo::DoesInstanceExist(), nullptr);
}

// A missing instance is a quiet null from Instance() but an error from ActivateSingletonInstance.
// With a template that lacks the component, Instance() logs an error too.
TEST_F(SingletonTest, NothingFoundOrCreatedIsReportedOnlyWhenAsked) {
    Host::LogCapture log;
    EXPECT_EQ(Solo::Instance(), nullptr);
    EXPECT_TRUE(log.entries().empty());
    Solo::ActivateSingletonInstance();
    EXPECT_EQ(log.texts(Host::LogLevel::Error), std::vector<std::string>{"No singleton component Solo found in the scene."});

    log.Clear();
    Host::TemplateRegistry::Register("Empty", [](Host::GameObject&) {});
    Solo::SetSingletonAutoCreate(Host::TemplateRegistry::Get("Empty").get());
    EXPECT_EQ(Solo::Instance(), nullptr);
    EXPECT_EQ(log.texts(Host::LogLevel::Error), std::vector<std::string>{"Auto created object does not have component Solo"});
}

// Persistence does not depend on being the instance: the second console is moved to the kept scene
// as well.
TEST_F(SingletonTest, PersistentSecondInstanceSurvivesLoadsWithoutReplacingTheFirst) {
    Console& first = Host::GameObject::Create("First").AddComponent<Console>();
    Console& second = Host::GameObject::Create("Second").AddComponent<Console>();
    Host::Scenes::LoadSceneImmediate("Next");
    Host::Engine::Step(0.016f);
    EXPECT_EQ(Console::Instance(), &first);
    EXPECT_EQ(&second.gameObject().scene(), &Host::Scenes::Kept());
}

TEST_F(SingletonTest, PersistentKeepsItsObjectAcrossLoads) {
    Host::GameObject& kept = Host::GameObject::Create("Kept");
    kept.AddComponent<Tallowpine::Singletons::Persistent>();
    // A handle turns false when its object is destroyed; a plain reference could not tell.
    const Host::Handle<Host::GameObject> handle(kept);
    Host::Scenes::LoadSceneImmediate("Next");
    Host::Engine::Step(0.016f);
    EXPECT_TRUE(handle);
}

// The asset is found as RandomTable, without its namespace. The first null is not remembered,
// since the same call succeeds after Register; a loaded asset is, so the loader runs once.
TEST_F(SingletonTest, ScriptableObjectLoadsByShortTypeNameOnce) {
    EXPECT_EQ(SingletonScriptableObject<RandomTable>::Instance(), nullptr);  // no asset: nothing, silently
    int loads = 0;
    BuiltInDataAssets::Register<RandomTable>("RandomTable", [&] {
        ++loads;
        return std::make_shared<RandomTable>(RandomTable{7});
    });
    EXPECT_EQ(SingletonScriptableObject<RandomTable>::Instance()->rows, 7);
    EXPECT_EQ(SingletonScriptableObject<RandomTable>::Instance()->rows, 7);
    EXPECT_EQ(loads, 1);
}

}  // namespace
