#include "host/core/LifeHandle.h"

#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;

struct ITagged {
    virtual ~ITagged() = default;
};
class Tagged : public Behaviour, public ITagged {};

class LifeHandleTest : public HostTest::HostFixture {};

// An object reused in place: the handles of its last life, taken through any type and copied
// before, read absent, and those of the new life read it.
TEST_F(LifeHandleTest, ANewLifeOfTheObjectLeavesEveryHandleOfTheLastOneAbsent) {
    GameObject& go = GameObject::Create("Copy");
    Tagged& tagged = go.AddComponent<Tagged>();
    const LifeHandle<GameObject> object(go);
    const LifeHandle<Tagged> component(tagged);
    const LifeHandle<Behaviour> base = component;
    const LifeHandle<ITagged> face(static_cast<ITagged*>(&tagged));
    const LifeHandle<GameObject> copied = object;
    ASSERT_EQ(face.get(), &tagged);
    EXPECT_EQ(base.get(), &tagged);

    go.NextLife();
    EXPECT_FALSE(object);
    EXPECT_FALSE(copied);
    EXPECT_FALSE(component);
    EXPECT_FALSE(base);
    EXPECT_FALSE(face);
    EXPECT_TRUE(object.object()) << "the object lives on";

    const LifeHandle<ITagged> now(static_cast<ITagged*>(&tagged));
    EXPECT_EQ(now.get(), &tagged);
    EXPECT_NE(LifeHandle<GameObject>(go), object);
    EXPECT_EQ(LifeHandle<GameObject>(go), LifeHandle<GameObject>(&go));

    Destroy(go);
    Engine::Step(0.02f);
    EXPECT_FALSE(now);
    EXPECT_EQ(LifeHandle<GameObject>(nullptr), nullptr);
}

}  // namespace
