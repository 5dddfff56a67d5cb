/*
 * Checks the global service slots and the translation shortcuts that go through them. A test
 * registers a service, and later lookups return it only while it is alive, because the locator
 * does not own what it is given. The shortcuts build a key, ask the registered manager for its
 * text, then add colour or parameters. The fake manager records the keys asked for, so tests can
 * see how a key was built.
 */
#include "game/core/ServiceLocator.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/singletons/SingletonRegistries.h"
#include "host/core/Engine.h"

namespace {

using namespace Framework;

// Texts by key; a missing key reads as "?key". Remembers the keys asked for.
class TableLocalization : public Tallowpine::Localization::ILocalizationManager {
public:
    // The transparent comparator lets find take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> texts;
    // Mutable because lookups are const yet have to leave a trace.
    mutable std::vector<std::string> asked;
    std::string GetLocalizedString(std::string_view id) const override {
        asked.emplace_back(id);
        const auto found = texts.find(id);
        if (found != texts.end()) return found->second;
        std::string missing = "?";
        return missing.append(id);
    }
    // Appends only the first parameter, after a bar, which is enough to show that a parameter
    // arrived and how it was turned into text.
    std::string GetLocalizedString(std::string_view id,
                                   std::span<const Tallowpine::Util::FormatArg> parameters) const override {
        return GetLocalizedString(id) + "|" +
               (parameters.empty() ? "" : Tallowpine::Util::ToInvariantString(parameters.front()));
    }
    Tallowpine::Localization::SystemLanguage CurrentLanguage() const override {
        return Tallowpine::Localization::SystemLanguage::English;
    }
    void Register(const std::shared_ptr<Tallowpine::Localization::ILocalizable>&) override {}
    void Unregister(const std::shared_ptr<Tallowpine::Localization::ILocalizable>&) override {}
    void SetLanguage(Tallowpine::Localization::SystemLanguage) override {}
    bool SupportLanguage(Tallowpine::Localization::SystemLanguage) const override { return true; }
    void ApplyCurrentLanguage() override {}
    void ClearListeners() override {}
};

class StageController : public Tallowpine::SceneManagement::BaseSceneController {
public:
    void RequestAssets() override {}
};

class ServiceLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both resets come before the locator is created; an engine reset afterwards would destroy
        // the object that carries it.
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
        localization = std::make_shared<TableLocalization>();
        ServiceLocator::RegisterLocalizationManager(localization);
    }
    void TearDown() override { Host::Engine::Reset(); }
    // The test's owning reference: the registered manager stays reachable while this is held, and
    // resetting it empties the slot.
    std::shared_ptr<TableLocalization> localization;
};

TEST_F(ServiceLocatorTest, SlotsAreEmptyUntilFilledAndLetGoOfWhatDies) {
    EXPECT_EQ(ServiceLocator::AudioManager(), nullptr);
    EXPECT_EQ(ServiceLocator::SceneManager(), nullptr);
    auto& controller = Host::GameObject::Create("Stage").AddComponent<StageController>();
    ServiceLocator::RegisterSceneController(&controller);
    EXPECT_EQ(ServiceLocator::SceneController(), &controller);
    Host::Destroy(controller.gameObject());
    // The destroyed controller is checked after a step, by which time the destruction has taken
    // effect; the slot then reads as null instead of dangling.
    Host::Engine::Step(0.016f);
    EXPECT_EQ(ServiceLocator::SceneController(), nullptr);
    localization.reset();
    EXPECT_EQ(ServiceLocator::LocalizationManager(), nullptr);
    // With no manager to ask, the shortcut returns an empty string and does not fail.
    EXPECT_EQ(ServiceLocatorUtils::Localize("OK"), "");
}

TEST_F(ServiceLocatorTest, ShortcutsTranslateThroughTheRegisteredManager) {
    // Bad has an unclosed brace on purpose, to drive the formatting failure at the end.
    localization->texts = {{"Gold", "Gold"}, {"Dif_Master", "Master"}, {"Reward", "{0} x{1}"}, {"Bad", "{0"}};
    EXPECT_EQ(ServiceLocatorUtils::Localize(Data::Difficulty::Master), "Master");
    // The difficulty is turned into a key by putting Dif_ before its name, so Master asks for
    // Dif_Master.
    EXPECT_EQ(localization->asked.back(), "Dif_Master");
    EXPECT_EQ(ServiceLocatorUtils::Localize(Tallowpine::Localization::LocalizationId::OK), "?OK");
    EXPECT_EQ(ServiceLocatorUtils::LocalizeWrapRichTextColor("Gold", "#FF0000"), "<color=#FF0000>Gold</color>");
    EXPECT_EQ(ServiceLocatorUtils::LocalizeFormat("Reward", std::string("Gem"), 3), "Gem x3");
    // A game object passed as the parameter is rendered by its name, hence Chest after the bar.
    EXPECT_EQ(ServiceLocatorUtils::Localize("Gold", Host::GameObject::Create("Chest")), "Gold|Chest");
    Host::LogCapture log;
    // A text that cannot be formatted comes back unformatted, with exactly one warning logged.
    EXPECT_EQ(ServiceLocatorUtils::LocalizeFormat("Bad", 1), "{0");
    EXPECT_EQ(log.texts(Host::LogLevel::Warning).size(), 1u);
}

}  // namespace
