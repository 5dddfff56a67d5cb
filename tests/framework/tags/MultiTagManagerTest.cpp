/*
 * Checks that a manager answers tag questions by an object's instance id for as long as the tagger
 * on that object is enabled, and that a second tagger under the same id is refused.
 */
#include "framework/tags/MultiTagManager.h"

#include <gtest/gtest.h>

#include "framework/singletons/SingletonRegistries.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"

namespace {

using namespace Tallowpine::Tag;

class MultiTagManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        // Created after the registries are emptied, so the taggers of this test meet this manager
        // and not one from an earlier test.
        manager = &Host::GameObject::Create("Tags").AddComponent<MultiTagManager>();
    }
    void TearDown() override { Host::Engine::Reset(); }
    MultiTagManager* manager = nullptr;
};

TEST_F(MultiTagManagerTest, TaggerIsKnownByItsObjectWhileEnabled) {
    Host::GameObject& elite = Host::GameObject::Create("Elite");
    auto& tagger = elite.AddComponent<GameObjectTagger>(std::vector<std::string>{"Monster", "Elite"});
    const int id = elite.GetInstanceID();
    EXPECT_TRUE(manager->HasTag(id, "Elite"));
    EXPECT_TRUE(manager->HasTags(id, std::vector<std::string_view>{"Monster", "Elite"}));
    tagger.SetEnabled(false);
    EXPECT_FALSE(manager->HasTag(id, "Elite"));
    // An id that no tagger was registered under simply has no tags; the query does not fail.
    EXPECT_FALSE(manager->HasTag(id + 1000, "Elite"));
}

TEST_F(MultiTagManagerTest, SecondTaggerOnOneObjectFailsAtItsRegistration) {
    Host::GameObject& go = Host::GameObject::Create("Twice");
    go.AddComponent<GameObjectTagger>(std::vector<std::string>{"Boss"});
    Host::LogCapture log;
    // This one carries no tags, so the clash comes from the shared object and not from a repeated
    // tag.
    go.AddComponent<GameObjectTagger>();  // the engine reports what a life-cycle step throws
    EXPECT_TRUE(log.ContainsSubstring("An item with the same key has already been added."));
    EXPECT_TRUE(manager->HasTag(go.GetInstanceID(), "Boss"));  // the first one stays registered
}

}  // namespace
