/*
 * Exercises localized labels from editor set-up to destruction, inside a stepped engine. A
 * localizer takes its key from the text of its label, registers on a frame step once a manager is
 * available, and from then on rewrites the label at each language change. Tests therefore set
 * fields first, step the engine, and only then read the label. The manager is reached through a
 * service, so a test that removes it must set it again before labels can register, and a recording
 * subclass shows when listeners come and go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationService.h"
#include "framework/localization/StringModifiers.h"
#include "framework/localization/TextLocalizer.h"
#include "framework/localization/TextMeshLocalizer.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/core/TypeFields.h"
#include "host/ui/Text.h"

namespace {

using namespace Tallowpine::Localization;
using Host::GameObject;
using Host::UI::RichText;
using Host::UI::Text;

std::shared_ptr<const LocalizationData> TextRow(std::string id, std::string en, std::string vi) {
    LocalizationData row;
    row.Id = std::move(id);
    row.English = std::move(en);
    row.Vietnamese = std::move(vi);
    return std::make_shared<const LocalizationData>(std::move(row));
}

// Keeps what it was given so a test can see whether a listener is still alive.
class RecordingManager : public LocalizationManager {
public:
    using LocalizationManager::LocalizationManager;
    void Register(const std::shared_ptr<ILocalizable>& localizable) override {
        registered.push_back(localizable);
        LocalizationManager::Register(localizable);
    }
    void Unregister(const std::shared_ptr<ILocalizable>& localizable) override {
        ++unregistered;
        LocalizationManager::Unregister(localizable);
    }
    // Weak, because a shared pointer here would keep each listener alive and the check that it has
    // expired could not pass.
    std::vector<std::weak_ptr<ILocalizable>> registered;
    int unregistered = 0;
};

// Writes a field by name and from JSON through its registered description instead of a setter;
// root is the object from which paths in the value are resolved. An unknown name fails the test
// but returns only from this helper, so the caller carries on.
void SetField(Host::Component& component, const char* name, const nlohmann::json& value, GameObject* root = nullptr) {
    const Host::FieldInfo* field = Host::TypeRegistry::FindField(typeid(component), name);
    ASSERT_NE(field, nullptr) << name;
    field->set(component, value, Host::FieldContext{root});
}

class TextLocalizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        LocalizationService::SetCurrent(manager);
    }
    void TearDown() override { Host::Engine::Reset(); }

    // A label whose editor-time text is its key, as the editor sets it up.
    template <class Localizer, class Label>
    Localizer& MakeLabel(const char* objectName, const char* key) {
        GameObject& go = GameObject::Create(objectName);
        // The text must be in place before the editor hook runs, since the hook reads the key from
        // it.
        go.AddComponent<Label>().SetText(key);
        auto& localizer = go.AddComponent<Localizer>();
        localizer.OnAttachedInEditor();
        return localizer;
    }
    static const std::string& Shown(const TextLocalizer& l) { return l.Text()->text(); }
    static const std::string& Shown(const TextMeshLocalizer& l) { return l.Text()->text(); }

    std::shared_ptr<RecordingManager> manager = std::make_shared<RecordingManager>(LocalizationSheet{
        {"English", "Vietnamese"},
        {{TextRow("OK", "OK", "Đồng ý"), TextRow("Cancel", "Cancel", "Hủy")}, {TextRow("Greeting", "Hi {0}", "Chào {0}")}}});
};

TEST_F(TextLocalizerTest, ShowsItsKeyOnStartAndAgainOnEveryLanguageChange) {
    TextLocalizer& label = MakeLabel<TextLocalizer, Text>("Button", "OK");
    TextLocalizer& missing = MakeLabel<TextLocalizer, Text>("Other", "Nope");
    EXPECT_EQ(label.StringId(), "OK");
    EXPECT_FALSE(label.IsRegistered());  // code may still set fields until the first frame
    Host::Engine::Step(0.016f);
    EXPECT_EQ(Shown(label), "OK");
    EXPECT_EQ(Shown(missing), "Missing Nope English");
    manager->SetLanguage(SystemLanguage::Vietnamese);
    EXPECT_EQ(Shown(label), "Đồng ý");
    EXPECT_EQ(Shown(missing), "Missing Nope Vietnamese");
}

TEST_F(TextLocalizerTest, TypedKeyWinsOverThePickedId) {
    TextLocalizer& label = MakeLabel<TextLocalizer, Text>("Button", "OK");
    // The picked id now reads Cancel, yet the label goes on showing the typed key's text; the id
    // counts only while no typed key is set.
    SetField(label, "_id", "Cancel");
    EXPECT_EQ(label.Id(), LocalizationId::Cancel);
    Host::Engine::Step(0.016f);
    EXPECT_EQ(Shown(label), "OK");
    label.SetStringId("");
    manager->ApplyCurrentLanguage();
    EXPECT_EQ(Shown(label), "Cancel");
    SetField(label, "_id", static_cast<int>(LocalizationId::OK));  // data may write the number
    EXPECT_EQ(label.Key(), "OK");
}

TEST_F(TextLocalizerTest, RichLabelFormatsATypedKeyWithItsObjectName) {
    TextMeshLocalizer& typed = MakeLabel<TextMeshLocalizer, RichText>("Hero", "Greeting");
    TextMeshLocalizer& missing = MakeLabel<TextMeshLocalizer, RichText>("Hero", "Nope");
    TextMeshLocalizer& picked = MakeLabel<TextMeshLocalizer, RichText>("Hero", "");
    SetField(picked, "_id", "OK");
    Host::Engine::Step(0.016f);
    // The object name Hero fills {0} of "Hi {0}".
    EXPECT_EQ(Shown(typed), "Hi Hero");
    EXPECT_EQ(Shown(missing), "Id Missing Nope English");  // the parameterised lookup's message
    EXPECT_EQ(Shown(picked), "OK");
    manager->SetLanguage(SystemLanguage::Vietnamese);
    EXPECT_EQ(Shown(typed), "Chào Hero");

    // SetId shows the plain text at once; the next change formats it like any typed key.
    typed.SetId("Greeting");
    EXPECT_EQ(Shown(typed), "Chào {0}");
    manager->ApplyCurrentLanguage();
    EXPECT_EQ(Shown(typed), "Chào Hero");
}

TEST_F(TextLocalizerTest, EditorAttachTakesTheLabelOnlyWhenThereIsOne) {
    GameObject& panel = GameObject::Create("Panel");
    GameObject& child = GameObject::Create("Caption", &panel.transform());
    RichText& caption = child.AddComponent<RichText>();
    caption.SetText("OK");
    auto& rich = panel.AddComponent<TextMeshLocalizer>();
    // The panel has no label of its own yet, so the hook finds the one on its child.
    rich.OnAttachedInEditor();
    EXPECT_EQ(rich.Text().get(), &caption);
    EXPECT_EQ(rich.StringId(), "OK");

    RichText& own = panel.AddComponent<RichText>();
    own.SetText("Cancel");
    rich.OnAttachedInEditor();  // a label is set already: kept
    EXPECT_EQ(rich.Text().get(), &caption);
    EXPECT_EQ(rich.StringId(), "OK");

    auto& plain = panel.AddComponent<TextLocalizer>();  // no plain label on the object
    plain.OnAttachedInEditor();
    EXPECT_FALSE(plain.Text());
    Host::Engine::Step(0.016f);  // a localizer without a label shows nothing and does not fail
    // Registering does not depend on having a label.
    EXPECT_TRUE(plain.IsRegistered());
}

TEST_F(TextLocalizerTest, WaitsForTheManagerOneFrameAtATime) {
    LocalizationService::Reset();
    TextLocalizer& label = MakeLabel<TextLocalizer, Text>("Button", "OK");
    Host::Engine::StepFrames(3, 0.016f);
    EXPECT_EQ(Shown(label), "OK");  // still the editor text
    // The label is not registered and so misses this change; it must read the current language
    // when it registers later, which gives the Vietnamese text below.
    manager->SetLanguage(SystemLanguage::Vietnamese);
    EXPECT_FALSE(label.IsRegistered());
    LocalizationService::SetCurrent(manager);
    Host::Engine::Step(0.016f);
    EXPECT_TRUE(label.IsRegistered());
    EXPECT_EQ(Shown(label), "Đồng ý");
}

TEST_F(TextLocalizerTest, ALabelDestroyedWhileWaitingNeverRegisters) {
    LocalizationService::Reset();
    TextLocalizer& label = MakeLabel<TextLocalizer, Text>("Button", "OK");
    Host::Engine::Step(0.016f);
    const std::size_t registeredBefore = manager->registered.size();
    // The wait for a manager must end with the object; otherwise the label would register during
    // the two steps after a manager appears.
    Host::Destroy(label.gameObject());
    LocalizationService::SetCurrent(manager);
    Host::Engine::StepFrames(2, 0.016f);
    EXPECT_EQ(manager->registered.size(), registeredBefore);
}

TEST_F(TextLocalizerTest, DisabledLabelStaysCurrentAndADestroyedOneIsForgotten) {
    TextLocalizer& label = MakeLabel<TextLocalizer, Text>("Button", "OK");
    Host::Engine::Step(0.016f);
    // Disabling differs from destroying: the localizer stays registered and keeps its text current
    // while disabled, so nothing has to be caught up on enabling.
    label.SetEnabled(false);
    EXPECT_TRUE(label.IsRegistered());
    manager->SetLanguage(SystemLanguage::Vietnamese);
    EXPECT_EQ(Shown(label), "Đồng ý");
    label.SetEnabled(true);
    EXPECT_EQ(Shown(label), "Đồng ý");

    ASSERT_FALSE(manager->registered.empty());
    // The label made above registered last, so the newest entry is its listener.
    const std::weak_ptr<ILocalizable> listener = manager->registered.back();
    const int unregisteredBefore = manager->unregistered;
    Host::Destroy(label.gameObject());
    Host::Engine::Step(0.016f);
    EXPECT_TRUE(listener.expired());  // nothing left for the manager to call
    EXPECT_GT(manager->unregistered, unregisteredBefore);
    // A change with the listener gone must pass without touching the destroyed label.
    manager->SetLanguage(SystemLanguage::English);
}

TEST_F(TextLocalizerTest, ModifiersRewriteInOrderAndDestroyedOnesAreSkipped) {
    GameObject& mods = GameObject::Create("Mods");
    auto& prefix = mods.AddComponent<PrefixModifier>("Lv ");
    auto& upper = mods.AddComponent<UpperCaseModifier>(true);
    auto& suffix = mods.AddComponent<AppendModifier>("!");
    // The order decides the result: the prefix is added before the upper-casing and becomes LV,
    // while the suffix comes after it. The empty entry is skipped.
    const StringProcessor processor({prefix, {}, upper, suffix});
    EXPECT_EQ(processor.Process("abc"), "LV ABC!");
    EXPECT_EQ(StringProcessor().Process("abc"), "abc");
    EXPECT_EQ(TitleCaseModifier().Processing("the GREAT sword"), "The Great Sword");
    // Only the first character changes; title case by contrast also lowers the rest of each word,
    // as GREAT becomes Great.
    EXPECT_EQ(FirstCharUpperModifier().Processing("gREAT sword"), "Great sword");
    EXPECT_EQ(FirstCharUpperModifier().Processing(""), "");

    TextLocalizer& label = MakeLabel<TextLocalizer, Text>("Button", "Cancel");
    label.SetProcessor(processor);
    Host::Engine::Step(0.016f);
    EXPECT_EQ(Shown(label), "LV CANCEL!");
    Host::Destroy(suffix);
    // Destruction takes effect at the end of the frame, so a step is needed before the modifier
    // counts as gone.
    Host::Engine::Step(0.016f);
    manager->ApplyCurrentLanguage();
    EXPECT_EQ(Shown(label), "LV CANCEL");
}

TEST_F(TextLocalizerTest, SerializedFieldsReadPathsAndACopyUsesItsOwnModifiers) {
    GameObject& panel = GameObject::Create("Panel");
    // The panel is inactive while its fields are written and copied; only the copy is activated
    // later, so only its localizer starts.
    panel.SetActive(false);
    GameObject& mods = GameObject::Create("Mods", &panel.transform());
    mods.AddComponent<PrefixModifier>();
    SetField(*mods.GetComponent<PrefixModifier>(), "_prefix", "> ", &panel);
    auto& label = panel.AddComponent<RichText>();
    auto& localizer = panel.AddComponent<TextMeshLocalizer>();
    SetField(localizer, "_text", "", &panel);
    SetField(localizer, "_id", "OK", &panel);
    // Mods is a path from the panel to its child, which carries the prefix modifier.
    SetField(localizer, "_stringProcessor", {{"_modifiers", {"Mods"}}}, &panel);
    EXPECT_EQ(localizer.Text().get(), &label);
    const Host::FieldInfo* processorField = Host::TypeRegistry::FindField(typeid(localizer), "_stringProcessor");
    // The getter turns the modifier back into the path it was set from.
    EXPECT_EQ(processorField->get(localizer), (nlohmann::json{{"_modifiers", {"Mods"}}}));

    GameObject& copy = Host::Instantiate(panel);
    // The original and its modifiers are destroyed, so the copy's references must point at its own
    // Mods child to give the prefix.
    Host::Destroy(panel);
    copy.SetActive(true);
    Host::Engine::Step(0.016f);
    EXPECT_EQ(copy.GetComponent<RichText>()->text(), "> OK");
}

}  // namespace
