/*
 * Checks which components the lookups find and in what order, within one hierarchy and across
 * scenes. Each marked component carries a number, and the results are turned into number lists, so
 * a wrong member and a wrong order both show. Lookups go through the interface as well as the
 * concrete class, since a behaviour can be found by any type it implements.
 */
#include <gmock/gmock.h>

#include "host/templates/TemplateRegistry.h"
#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;
using ::testing::ElementsAre;

struct IMarker {
    virtual ~IMarker() = default;
    virtual int mark() const = 0;
};

class Marked : public Behaviour, public IMarker {
public:
    explicit Marked(int id = 0) : id_(id) {}
    int mark() const override { return id_; }

private:
    int id_;
};

class LookupTest : public HostTest::HostFixture {};

std::vector<int> Marks(const std::vector<IMarker*>& found) {
    std::vector<int> out;
    for (auto* m : found) out.push_back(m->mark());
    return out;
}

TEST_F(LookupTest, HierarchyLookupsGoInPreOrderAndSkipInactiveUnlessAsked) {
    // root(1) -> [a(2) -> [a1 inactive (3)], b inactive (4) -> [b1 (5)]], c (6)
    GameObject& root = GameObject::Create("Root");
    root.AddComponent<Marked>(1);
    GameObject& a = GameObject::Create("A", &root.transform());
    a.AddComponent<Marked>(2);
    GameObject& a1 = GameObject::Create("A1", &a.transform());
    a1.AddComponent<Marked>(3);
    a1.SetActive(false);
    GameObject& b = GameObject::Create("B", &root.transform());
    b.AddComponent<Marked>(4);
    GameObject& b1 = GameObject::Create("B1", &b.transform());
    b1.AddComponent<Marked>(5);
    // Its child keeps its own active flag but is now inactive in the hierarchy, so 4 and 5 both
    // drop out of the default lookups.
    b.SetActive(false);
    GameObject& c = GameObject::Create("C", &root.transform());
    c.AddComponent<Marked>(6);

    EXPECT_EQ(Marks(root.GetComponentsInChildren<IMarker>()), (std::vector<int>{1, 2, 6}));
    EXPECT_EQ(Marks(root.GetComponentsInChildren<IMarker>(true)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The search begins at the object itself. As that is inactive, nothing beneath it counts
    // either, and the result is null.
    EXPECT_EQ(b.GetComponentInChildren<IMarker>(), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<IMarker>(true)->mark(), 4);
    // Both the object itself (5) and its parent (4) are inactive, so the first hit is the root.
    EXPECT_EQ(b1.GetComponentInParent<Marked>()->mark(), 1);  // inactive ones skipped on the way up
    EXPECT_EQ(b1.GetComponentInParent<Marked>(true)->mark(), 5);
    EXPECT_EQ(a.GetComponentInParent<Transform>(), &a.transform());
    EXPECT_EQ(a1.GetComponentInParent<IMarker>(true)->mark(), 3);
    EXPECT_EQ(c.GetComponent<Behaviour>(), c.GetComponent<Marked>());
    EXPECT_EQ(c.GetComponents<Component>().size(), 2u);  // Transform and Marked
}

TEST_F(LookupTest, FindObjectsOfTypeWalksActiveThenKeptScenesAndNeverTemplates) {
    // If templates were searched, 99 would turn up in the lists below.
    TemplateRegistry::Register("Marked", [](GameObject& root) { root.AddComponent<Marked>(99); });
    ASSERT_TRUE(TemplateRegistry::Get("Marked"));
    GameObject& kept = GameObject::Create("Kept");
    kept.AddComponent<Marked>(1);
    DontDestroyOnLoad(kept);
    GameObject::Create("First").AddComponent<Marked>(2);
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.AddComponent<Marked>(3);
    hidden.SetActive(false);
    GameObject::Create("Second").AddComponent<Marked>(4);

    // The kept object was created first but comes last, because DontDestroyOnLoad moved it out of
    // the active scene.
    EXPECT_EQ(Marks(FindObjectsOfType<IMarker>()), (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(Marks(FindObjectsOfType<IMarker>(true)), (std::vector<int>{2, 3, 4, 1}));
    EXPECT_EQ(FindObjectOfType<Marked>()->mark(), 2);
}

}  // namespace
