#include "host/ui/Text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace {

// Templates name labels by class and fill their "text"; the shared base is not a label of its own.
TEST(TextLabelTest, LabelsAreMadeByNameWithTheirTextField) {
    Host::Engine::Reset();
    Host::GameObject& go = Host::GameObject::Create("Caption");
    for (const char* type : {"Text", "RichText"}) {
        Host::Component* label = go.AddComponent(type);
        ASSERT_NE(label, nullptr) << type;
        Host::TypeRegistry::FindField(typeid(*label), "text")->set(*label, "Hello", {});
        EXPECT_EQ(static_cast<Host::UI::TextLabel*>(label)->text(), "Hello");
    }
    EXPECT_EQ(go.GetComponent<Host::UI::RichText>(), &go.componentAt(2));
    EXPECT_FALSE(Host::TypeRegistry::Find("TextLabel")->create);
    Host::Engine::Reset();
}

}  // namespace
