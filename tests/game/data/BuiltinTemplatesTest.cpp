// The built-in templates (data/templates, written by tools/gen_templates.py): every file builds
// through the template registry without a warning or an error, and the example status comes out
// with the values its file gives, not the class's defaults.

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/battle/status/BaseStatus.h"
#include "game/battle/status/ControlStatuses.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace {

namespace fs = std::filesystem;
using Framework::Status::StatusOnHead;
using Framework::Status::Stun;

fs::path TemplatesDataDir() {
    if (const char* dir = std::getenv("RPG_DATA_DIR")) return dir;
    return fs::path(RPG_SOURCE_DIR) / "data";
}

// Template keys: the paths below data/templates/ without ".json", in a fixed order.
std::vector<std::string> TemplateKeys() {
    const fs::path root = TemplatesDataDir() / "templates";
    std::vector<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        keys.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

class BuiltinTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Host::Files::SetDataRoot(TemplatesDataDir());
    }
    void TearDown() override { Host::Engine::Reset(); }
};

TEST_F(BuiltinTemplatesTest, EveryTemplateBuildsWithoutAComplaint) {
    const std::vector<std::string> keys = TemplateKeys();
    EXPECT_THAT(keys, ::testing::Contains("statuses/Stun"));
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        Host::LogCapture log;
        const Host::Handle<Host::GameObject> asset = Host::TemplateRegistry::Get(key);
        EXPECT_TRUE(asset);
        EXPECT_THAT(log.texts(Host::LogLevel::Warning), ::testing::IsEmpty());
        EXPECT_THAT(log.texts(Host::LogLevel::Error), ::testing::IsEmpty());
        EXPECT_THAT(log.texts(Host::LogLevel::Exception), ::testing::IsEmpty());
    }
}

TEST_F(BuiltinTemplatesTest, TheStunTemplateCarriesItsData) {
    const Host::Handle<Host::GameObject> asset = Host::TemplateRegistry::Get("statuses/Stun");
    ASSERT_TRUE(asset);
    const Stun* stun = asset->GetComponent<Stun>();
    ASSERT_NE(stun, nullptr);
    EXPECT_FLOAT_EQ(stun->Duration(), 1.5f);
    EXPECT_EQ(stun->MaxGlobalStack(), 1);
    EXPECT_EQ(stun->MaxLocalStack(), 0);
    EXPECT_FALSE(stun->Override());
    EXPECT_FALSE(stun->Permanent());
    EXPECT_TRUE(stun->Expirable());
    EXPECT_TRUE(stun->boundHorizontal);
    EXPECT_TRUE(stun->Tags().HasTag("CrowdControl"));
    EXPECT_TRUE(stun->Tags().HasTag("Stun"));
    // The placement is the head marker beside it on the root.
    const auto* head = asset->GetComponent<StatusOnHead>();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(stun->Placement(), head);
    EXPECT_FLOAT_EQ(head->offset.y, 0.25f);
}

}  // namespace
