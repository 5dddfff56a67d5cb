/*
 * Checks how object trees are built as templates, from builder functions or from files, and how
 * copies of them behave. The component types are registered with named fields, which template
 * files set by name. A test gets a template from TemplateRegistry by key, copies it with
 * Instantiate, then compares the copy's values and the callbacks drained by TakeEvents. Handles
 * inside a tree must point into the copy afterwards, not back into the original. Failures are read
 * from a LogCapture, since a faulty template yields an empty handle or a partial tree and not an
 * exception.
 */
#include <gmock/gmock.h>

#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/host/core/HostTestSupport.h"

namespace HostTest {

// The initial amount matters: the faulty template supplies a bad value for this field, and the
// test expects the 1 set here to remain.
class Damage : public Host::Behaviour {
public:
    int amount = 1;
};

// Covers both ways a handle gets remapped in a copy. The handles weapon and body are registered
// fields and need no code here, while damage is not registered and depends on RemapHandles.
class Mover : public Host::Behaviour {
public:
    float speed = 1.f;
    Host::Handle<Host::GameObject> weapon;
    Host::Handle<Host::Transform> body;
    Host::Handle<Damage> damage;  // not serialized: remapped by the hook below
    void RemapHandles(const Host::HandleRemap& remap) override { remap.Remap(damage); }

protected:
    void Awake() override { Events().push_back("Mover:Awake"); }
};

}  // namespace HostTest

// The label is what the recorder puts before each event, so a copy has to carry it over for its
// events to read "coin:Awake" and the like.
HOST_REGISTER_TYPE(HostTest::Recorder, Host::Behaviour).Field("label", &HostTest::Recorder::label);
HOST_REGISTER_TYPE(HostTest::Damage, Host::Behaviour).Field("amount", &HostTest::Damage::amount);
// The damage handle is left out on purpose of the test: a template file cannot set it, and only
// the RemapHandles override covers it.
HOST_REGISTER_TYPE(HostTest::Mover, Host::Behaviour)
    .Field("speed", &HostTest::Mover::speed)
    .Field("weapon", &HostTest::Mover::weapon)
    .Field("body", &HostTest::Mover::body);

namespace {

using namespace Host;
using HostTest::Damage;
using HostTest::Mover;
using HostTest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TemplateTest : public HostTest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Keys without a registered builder, such as "Enemy" or "Faulty", are looked up in this
        // folder.
        TemplateRegistry::SetFolder(std::string(RPG_SOURCE_DIR) + "/tests/host/data/templates");
    }
};

TEST(TypeRegistryTest, NamesAndBaseChainsByNameAndType) {
    const TypeInfo* mover = TypeRegistry::Find("Mover");
    ASSERT_NE(mover, nullptr);
    // Both separators lead to the same record, and the stored full name uses dots. The short name
    // works as well, as long as no other type shares it.
    EXPECT_EQ(mover, TypeRegistry::Find("HostTest::Mover"));
    EXPECT_EQ(mover, TypeRegistry::Find("HostTest.Mover"));
    EXPECT_EQ(mover->fullName, "HostTest.Mover");
    EXPECT_EQ(TypeRegistry::FullName(typeid(Mover)), "HostTest.Mover");
    EXPECT_EQ(TypeRegistry::ShortName(typeid(Mover)), "Mover");
    EXPECT_TRUE(TypeRegistry::IsA("Mover", "Component"));
    EXPECT_TRUE((TypeRegistry::IsA<Mover, Behaviour>()));
    // The order of arguments counts: the derived type comes first and the base second. Two types
    // that merely share a base are not related either.
    EXPECT_FALSE(TypeRegistry::IsA("Behaviour", "Mover"));
    EXPECT_FALSE(TypeRegistry::IsA("Mover", "Damage"));
    EXPECT_EQ(TypeRegistry::Find("Behaviour")->create, nullptr);  // abstract in spirit: no factory needed
    EXPECT_NE(TypeRegistry::Create("Damage"), nullptr);
}

TEST_F(TemplateTest, BuilderTemplateIsAnAssetWithoutCallbacksAndCopiesRunTheirLifeCycle) {
    // The builder fills in a root that the registry provides and names after the key, which is why
    // the copy is later called "Coin(Clone)".
    TemplateRegistry::Register("Coin", [](GameObject& root) {
        root.SetTag("Loot");
        root.AddComponent<Recorder>("coin");
        GameObject::Create("Sparkle", &root.transform()).AddComponent<Damage>().amount = 7;
    });
    Handle<GameObject> coin = TemplateRegistry::Get("Coin");
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->isAsset());
    EXPECT_EQ(coin, TemplateRegistry::Get("Coin"));  // built once
    // The asset lives outside the active scene, so it adds no root there and the step below gives
    // it no callbacks.
    EXPECT_EQ(Scenes::Active().rootCount(), 0);
    Engine::Step(1.f / 60);
    EXPECT_THAT(TakeEvents(), IsEmpty());

    GameObject& copy = Instantiate(*coin, {3, 4, 0}, Rotation::Flip());
    // Awake and OnEnable have run by the time Instantiate returns, without a step. Start would
    // need one.
    EXPECT_THAT(TakeEvents(), ElementsAre("coin:Awake", "coin:OnEnable"));
    EXPECT_EQ(copy.name(), "Coin(Clone)");
    EXPECT_EQ(copy.tag(), "Loot");
    EXPECT_EQ(copy.transform().position(), Vector3(3, 4, 0));
    EXPECT_EQ(copy.transform().rotation(), Rotation::Flip());
    EXPECT_EQ(copy.GetComponentInChildren<Damage>()->amount, 7);
    EXPECT_EQ(copy.GetComponent<Recorder>()->label, "coin");
    // The copy is an object of its own, with its own id, although tag, label and child values
    // match the template's.
    EXPECT_NE(copy.GetInstanceID(), coin->GetInstanceID());

    LogCapture log;
    Destroy(*coin);
    EXPECT_TRUE(log.Contains("Destroying a template asset is not permitted: Coin"));
}

TEST_F(TemplateTest, FileTemplateSetsFieldsResolvesNestedTemplatesAndCopiesRemapHandles) {
    Handle<GameObject> asset = TemplateRegistry::Get("Enemy");
    ASSERT_TRUE(asset);
    const Mover* original = asset->GetComponent<Mover>();
    ASSERT_NE(original, nullptr);
    EXPECT_FLOAT_EQ(original->speed, 2.5f);
    EXPECT_EQ(asset->tag(), "Monster");
    Transform* blade = asset->transform().Find("Hand/Blade");
    ASSERT_NE(blade, nullptr);
    // The weapon handle read from the file resolves to an object inside the same tree, here the
    // blade that came in through a nested template.
    EXPECT_EQ(original->weapon.get(), &blade->gameObject());
    EXPECT_EQ(blade->gameObject().layer(), 8);  // from the nested template
    EXPECT_EQ(blade->localPosition(), Vector3(1, 0, 0));  // override
    EXPECT_EQ(blade->gameObject().GetComponent<Damage>()->amount, 5);

    // No file can set damage, as it is not a registered field. It is set by hand so that the copy
    // has a handle into the original's tree for RemapHandles to turn.
    const_cast<Mover*>(original)->damage = blade->gameObject().GetComponent<Damage>();
    GameObject& copy = Instantiate(*asset);
    const Mover* mover = copy.GetComponent<Mover>();
    EXPECT_THAT(TakeEvents(), ElementsAre("Mover:Awake"));
    Transform* copiedBlade = copy.transform().Find("Hand/Blade");
    ASSERT_NE(copiedBlade, nullptr);
    // Comparing addresses with the copied blade catches a handle still pointing at the template:
    // its blade has the same values but is another object.
    EXPECT_EQ(mover->weapon.get(), &copiedBlade->gameObject());
    EXPECT_EQ(mover->body.get(), copy.transform().Find("Body"));
    EXPECT_EQ(mover->damage.get(), copiedBlade->gameObject().GetComponent<Damage>());
    EXPECT_EQ(copy.transform().position(), Vector3(0, 1, 0));
    EXPECT_FALSE(copiedBlade->gameObject().activeInHierarchy());  // under the inactive Hand
}

TEST_F(TemplateTest, InactiveOriginalGivesAnInactiveCopyThatWakesWhenActivated) {
    TemplateRegistry::Register("Pooled", [](GameObject& root) { root.AddComponent<Recorder>("pooled"); });
    GameObject& tpl = *TemplateRegistry::Get("Pooled");
    // The copy takes over the inactive state, so Instantiate runs no callbacks. Awake is only put
    // off: the first SetActive(true) runs it, followed by OnEnable.
    tpl.SetActive(false);
    GameObject& copy = Instantiate(tpl);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_THAT(TakeEvents(), IsEmpty());
    copy.SetActive(true);
    EXPECT_THAT(TakeEvents(), ElementsAre("pooled:Awake", "pooled:OnEnable"));

    // A copy of a scene object under a parent keeps its local values by default.
    GameObject& holder = GameObject::Create("Holder");
    holder.transform().SetPosition({10, 0, 0});
    copy.transform().SetPosition({1, 2, 0});
    GameObject& second = Instantiate(copy, holder);
    // Each copy adds its own suffix, so a copy of a copy carries two.
    EXPECT_EQ(second.name(), "Pooled(Clone)(Clone)");
    // The local position (1, 2, 0) is kept under a holder at (10, 0, 0), which gives (11, 2, 0) in
    // the world.
    EXPECT_EQ(second.transform().position(), Vector3(11, 2, 0));
    GameObject& third = Instantiate(copy, holder, true);
    // With true the world position is kept instead, so x stays 1 and the local x has to become 1 -
    // 10 = -9.
    EXPECT_EQ(third.transform().position(), Vector3(1, 2, 0));
}

TEST_F(TemplateTest, FaultyTemplatesAreReportedAndNothingCrashes) {
    LogCapture log;
    EXPECT_FALSE(TemplateRegistry::Get("Missing"));
    EXPECT_TRUE(log.Contains("Template not found: Missing"));
    // A key that leads out of the folder gets a message of its own, distinct from a template that
    // is merely not found.
    EXPECT_FALSE(TemplateRegistry::Get("../secrets"));
    EXPECT_TRUE(log.Contains("Invalid template key: \"../secrets\""));
    // The baseline for both failures below: neither the self-containing template nor the throwing
    // builder may leave objects behind.
    const std::size_t objectsBefore = detail::LiveObjectCount();
    EXPECT_FALSE(TemplateRegistry::Get("Loop"));
    EXPECT_TRUE(log.Contains("Template Loop contains itself"));
    EXPECT_EQ(detail::LiveObjectCount(), objectsBefore);  // the half-built tree is dropped
    // An int is not a std::exception, so there is no what() to report. This takes the path that
    // must catch everything and log "unknown exception".
    TemplateRegistry::Register("Thrower", [](GameObject&) { throw 42; });
    EXPECT_FALSE(TemplateRegistry::Get("Thrower"));
    EXPECT_TRUE(log.Contains("unknown exception"));
    EXPECT_EQ(detail::LiveObjectCount(), objectsBefore);

    Handle<GameObject> faulty = TemplateRegistry::Get("Faulty");
    ASSERT_TRUE(faulty);  // the sound parts are kept
    // The value that could not be read leaves the member at its initial 1, and the component
    // itself is kept.
    EXPECT_EQ(faulty->GetComponent<Damage>()->amount, 1);
    EXPECT_TRUE(log.Contains("Template Faulty: unknown component type \"NoSuchType\" on Faulty"));
    EXPECT_TRUE(log.Contains("Template Faulty: unknown field Damage.unknown"));
    EXPECT_TRUE(log.ContainsSubstring("Template Faulty: bad value for Damage.amount"));
}

}  // namespace

namespace {

// A behaviour deep under objects that hold none must still be reached wherever its branch goes:
// moved under another parent, copied, deactivated with an ancestor, or left alone after its
// neighbour's removal.
TEST_F(TemplateTest, ABehaviourDeepInABranchIsReachedAfterMovesCopiesAndRemovals) {
    using namespace Host;
    // Only Leaf holds a behaviour. Callbacks must find it through Top, Middle and Other, which
    // have none of their own.
    GameObject& top = GameObject::Create("Top");
    GameObject& middle = GameObject::Create("Middle", &top.transform());
    GameObject& leaf = GameObject::Create("Leaf", &middle.transform());
    leaf.AddComponent<HostTest::Recorder>("leaf");
    GameObject& other = GameObject::Create("Other");
    TakeEvents();

    middle.transform().SetParent(&other.transform(), false);
    // Middle now hangs under Other, so deactivating its former ancestor must not reach the leaf.
    top.SetActive(false);  // no longer above the leaf
    EXPECT_TRUE(TakeEvents().empty());
    other.SetActive(false);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"leaf:OnDisable"});
    other.SetActive(true);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"leaf:OnEnable"});

    GameObject& copy = Instantiate(other);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"leaf:Awake", "leaf:OnEnable"}));
    copy.SetActive(false);
    // One event, not two: the original branch under Other stays active and only the copied leaf
    // answers.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"leaf:OnDisable"});

    // A second behaviour goes; the first still hears its branch's deactivation.
    auto& extra = middle.AddComponent<HostTest::Recorder>("extra");
    // The extra behaviour sits on Middle, above the leaf. Removing it must not make the branch
    // count as empty, or the leaf would miss its OnDisable. The step lets the removal finish, and
    // TakeEvents then drops its events.
    Destroy(extra);
    Engine::Step(kFrame);
    TakeEvents();
    other.SetActive(false);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"leaf:OnDisable"});
}

}  // namespace
