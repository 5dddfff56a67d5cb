// The brain-carrying state machine: a template names its brain file, the brain is read once and
// its copies share it, and it steps as any state machine does.
#include "game/battle/actors/brain/AIMachine.h"

#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeFields.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace {

using Framework::AI::AIMachine;

class AIMachineTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
};

TEST_F(AIMachineTest, ATemplateCarriesItsBrainAndItsCopiesShareIt) {
    auto files = std::make_shared<Host::MemoryFileSource>();
    files->Add("brains/Melee.json",
               R"({"Core": [{"Decision": {"Type": "BrainDecisionGroup"}, "True": "ActorIdleState"}]})");
    files->Add("brains/Broken.json", "[");
    files->Add("templates/test/Machine.json",
               R"({"components": [{"type": "AIMachine", "fields": {"_brain": "brains/Melee.json"}}]})");
    files->Add("templates/test/BrokenMachine.json",
               R"({"components": [{"type": "AIMachine", "fields": {"_brain": "brains/Broken.json"}}]})");
    Host::Files::SetSource(files);
    EXPECT_TRUE(
        Host::TypeRegistry::IsA(typeid(AIMachine), typeid(Tallowpine::StateMachine::MachineBehaviour)));

    const auto asset = Host::TemplateRegistry::Get("test/Machine");
    ASSERT_TRUE(asset);
    const AIMachine* machine = asset->GetComponent<AIMachine>();
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(machine->Brain(), nullptr);
    ASSERT_TRUE(machine->Brain()->CoreTransitions);
    EXPECT_EQ(machine->Brain()->CoreTransitions->size(), 1u);
    EXPECT_EQ(machine->BrainFile(), "brains/Melee.json");
    Host::GameObject& copy = Host::Instantiate(*asset, {0.f, 0.f, 0.f}, Host::Rotation::identity());
    EXPECT_EQ(copy.GetComponent<AIMachine>()->Brain(), machine->Brain());

    // A brain file that is refused leaves the machine without a brain, and says so.
    Host::LogCapture log;
    const auto broken = Host::TemplateRegistry::Get("test/BrokenMachine");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->GetComponent<AIMachine>()->Brain(), nullptr);
    EXPECT_TRUE(log.Contains("Brain brains/Broken.json refused: not JSON"));
}

}  // namespace
