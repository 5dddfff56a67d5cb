// Template files come through the data root's file source: its delay and failure reach a load.

#include <gtest/gtest.h>

#include "host/core/TypeFields.h"
#include "host/deferred/TaskLoop.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/host/core/HostTestSupport.h"
#include "tests/host/io/DeepJson.h"

namespace HostTest {
class SourceProbe : public Host::Behaviour {
public:
    int power = 0;
};
}  // namespace HostTest

// The JSON below names this type without its namespace, as "SourceProbe", and its "power" entry
// reaches the member through this registration.
HOST_REGISTER_TYPE(HostTest::SourceProbe, Host::Behaviour).Field("power", &HostTest::SourceProbe::power);

namespace {

using namespace Host;
using HostTest::SourceProbe;

class TemplateSourceTest : public HostTest::HostFixture {
protected:
    // Installs an in-memory source holding two templates, with Orb nesting fx/Glow as a child, so
    // loading Orb also needs the second file.
    void SetUp() override {
        HostFixture::SetUp();
        files = std::make_shared<MemoryFileSource>();
        files->Add("templates/Orb.json", R"({"name": "Orb", "components": [{"type": "SourceProbe", "fields": {"power": 7}}],
                                            "children": [{"template": "fx/Glow"}]})");
        files->Add("templates/fx/Glow.json", R"({"name": "Glow"})");
        Files::SetSource(files);
    }
    // Shared with Files, so delays and failures that a test sets here after SetUp still affect the
    // installed source.
    std::shared_ptr<MemoryFileSource> files;
};

TEST_F(TemplateSourceTest, AnAsyncLoadWaitsForTheSourceThenBuildsTheAssetOnce) {
    files->SetDelayFrames("templates/Orb.json", 3);
    auto load = TaskLoop::Run(TemplateRegistry::LoadAsync("Orb"));
    // With a delay of 3 frames the load is still pending after two steps and finishes during the
    // third.
    Engine::StepFrames(2, 1.f / 60.f);
    EXPECT_FALSE(load.IsDone());
    Engine::Step(1.f / 60.f);
    ASSERT_TRUE(load.IsCompleted());
    Handle<GameObject> orb = load.Result();
    ASSERT_TRUE(orb);
    EXPECT_EQ(orb->GetComponent<SourceProbe>()->power, 7);
    ASSERT_EQ(orb->transform().childCount(), 1);
    // The child takes the name written inside its file, "Glow", not the path "fx/Glow" that refers
    // to it.
    EXPECT_EQ(orb->transform().GetChild(0).gameObject().name(), "Glow");
    // Built once: Get and a second load hand back the same asset at once.
    EXPECT_EQ(TemplateRegistry::Get("Orb"), orb);
    auto again = TaskLoop::Run(TemplateRegistry::LoadAsync("Orb"));
    // No frame has been stepped since the call and the 3-frame delay is still set, so finishing
    // here shows that the file was not waited for again.
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), orb);
    EXPECT_TRUE(TemplateRegistry::Has("fx/Glow"));
    EXPECT_FALSE(TemplateRegistry::Has("fx/Missing"));
}

TEST_F(TemplateSourceTest, AFailingReadReachesBothLoadsWithThePathAndTheReason) {
    files->SetDelaySeconds("templates/Orb.json", 0.25);
    files->SetFailure("templates/Orb.json", "Input/output error");
    LogCapture log;
    auto load = TaskLoop::Run(TemplateRegistry::LoadAsync("Orb"));
    // Ten frames of 0.02 s make 0.2 s, short of the 0.25 s delay; the next ten reach 0.4 s and
    // pass it. The failure is therefore reported after the delay, not at the call.
    Engine::StepFrames(10, 0.02f);
    EXPECT_FALSE(load.IsDone());
    Engine::StepFrames(10, 0.02f);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_FALSE(load.Result());
    EXPECT_TRUE(log.Contains("Template Orb: memory:templates/Orb.json: Input/output error"));

    // Without this the message from the async load would satisfy the next log check, whatever Get
    // did.
    log.Clear();
    EXPECT_FALSE(TemplateRegistry::Get("Orb"));
    EXPECT_TRUE(log.Contains("Template Orb: memory:templates/Orb.json: Input/output error"));
    // A nested template that fails takes its parent down, named.
    files->ClearFailure("templates/Orb.json");
    files->SetFailure("templates/fx/Glow.json", "Permission denied");
    EXPECT_FALSE(TemplateRegistry::Get("Orb"));
    EXPECT_TRUE(log.Contains("Template fx/Glow: memory:templates/fx/Glow.json: Permission denied"));
    files->ClearFailure("templates/fx/Glow.json");
    // Succeeds after three failed attempts because a failure is not remembered: once the source
    // can read both files, Get builds the template.
    EXPECT_TRUE(TemplateRegistry::Get("Orb"));
}

TEST_F(TemplateSourceTest, MissingAndDeeplyNestedFilesAreRefused) {
    files->Add("templates/Deep.json", HostTest::DeepJson());
    LogCapture log;
    EXPECT_FALSE(TemplateRegistry::Get("Deep"));
    EXPECT_TRUE(log.Contains("Template Deep: memory:templates/Deep.json is nested deeper than 256 levels"));
    auto missing = TaskLoop::Run(TemplateRegistry::LoadAsync("Nowhere"));
    // A name with no file completes at once, with no frame stepped, and gives an empty result.
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_FALSE(missing.Result());
    EXPECT_TRUE(log.Contains("Template not found: Nowhere"));
}

}  // namespace
