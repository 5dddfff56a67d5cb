// Events a template binds: calls to registered methods of its own tree, resolved when the template
// is read, pointed into each copy, raised before code subscribers; a call that does not resolve
// refuses the template with an error naming the template, the field and the call.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/core/AuthoredEventField.h"
#include "host/core/Scene.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/host/core/HostTestSupport.h"

namespace HostTest {

class Bell : public Host::Behaviour {
public:
    // Kept per object, so a test can tell whether a copy's bell or the template's own was rung.
    int rings = 0;
    void Ring() {
        ++rings;
        Events().push_back(gameObject().name() + ":Ring");
    }
};

// A derived bell rings its own way: a call names the base, the object's own handler answers.
class LoudBell : public Bell {
public:
    // Leaves rings alone and records another word, so the event list shows which handler answered.
    void RingLoud() { Events().push_back(gameObject().name() + ":RingLoud"); }
};

class Ringer : public Host::Behaviour {
public:
    Host::AuthoredEvent<> onRing;
    Host::AuthoredEvent<int> onCount;  // arguments reach code subscribers only
    // The names given here are the keys a template uses under "fields", and the ones
    // TypeRegistry::FindField looks up.
    static void DeclareFields(Host::TypeBuilder<Ringer>& t) {
        Host::EventField(t, "onRing", &Ringer::onRing);
        Host::EventField(t, "onCount", &Ringer::onCount);
    }
};

}  // namespace HostTest

// Registering a message makes the method callable by name from a template; a name that is not
// registered, such as "Toll", is refused.
HOST_REGISTER_TYPE(HostTest::Bell, Host::Behaviour).Message("Ring", &HostTest::Bell::Ring);
// The same message name points to another function here. A call authored as Bell.Ring on a
// LoudBell therefore runs RingLoud, although Ring is not virtual.
HOST_REGISTER_TYPE(HostTest::LoudBell, HostTest::Bell)
    .Message("Ring", &HostTest::LoudBell::RingLoud);
HOST_REGISTER_TYPE(HostTest::Ringer, Host::Behaviour);

namespace {

using namespace Host;
using HostTest::Bell;
using HostTest::Ringer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AuthoredEventTest : public HostTest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The test's name is part of the path, so two tests of this fixture do not write their
        // templates into the same folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("authored-event-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        TemplateRegistry::SetFolder(folder_);
    }
    void TearDown() override {
        // The base clean-up goes first, so the folder still exists while it runs.
        HostFixture::TearDown();
        std::filesystem::remove_all(folder_);
    }

    // A tower whose ringer on the root rings what `calls` name; its bells hang below.
    void WriteTower(const std::string& key, const std::string& calls) {
        // The text of calls is pasted in as raw JSON, so a test can pass a list, null or a value
        // of the wrong kind. The stream is a temporary that closes at the end of the statement,
        // which puts the whole file on disk before the registry reads it. The key names only the
        // file: the root object is called Tower in each one.
        std::ofstream(folder_ / (key + ".json")) << R"({"name": "Tower", "components": [
              {"type": "Ringer", "fields": {"onRing": )" + calls + R"(}}],
            "children": [{"name": "Top", "components": [{"type": "Bell"}],
                          "children": [{"name": "Small", "components": [{"type": "LoudBell"}]}]}]})";
    }

    std::filesystem::path folder_;
};

TEST_F(AuthoredEventTest, ACopyRingsItsOwnBellsInOrderBeforeCodeSubscribers) {
    // Paths start below the object that holds the ringer, so the root's name is not part of them.
    // Top is listed twice on purpose: a repeated call is kept and runs again in its own place.
    WriteTower("Tower", R"([{"target": "Top", "component": "Bell", "method": "Ring"},
                            {"target": "Top/Small", "component": "Bell", "method": "Ring"},
                            {"target": "Top", "component": "Bell", "method": "Ring"}])");
    const Handle<GameObject> asset = TemplateRegistry::Get("Tower");
    ASSERT_TRUE(asset);
    GameObject& copy = Instantiate(*asset);
    Ringer& ringer = *copy.GetComponent<Ringer>();
    const EventSubscription code = ringer.onRing.Subscribe([] { HostTest::Events().push_back("code"); });
    // Drops whatever was recorded so far, so the next check sees only what Invoke causes.
    TakeEvents();
    ringer.onRing.Invoke();
    EXPECT_THAT(TakeEvents(), ElementsAre("Top:Ring", "Small:RingLoud", "Top:Ring", "code"));
    // Two of the three calls name Top, so the copy's bell counts 2. The template's bell stays at
    // 0, because the copy's calls point into its own tree.
    EXPECT_EQ(copy.transform().Find("Top")->gameObject().GetComponent<Bell>()->rings, 2);
    EXPECT_EQ(asset->transform().Find("Top")->gameObject().GetComponent<Bell>()->rings, 0);
    // The field writes back what it read, the component by the object's own type.
    const FieldInfo* field = TypeRegistry::FindField(typeid(Ringer), "onRing");
    ASSERT_NE(field, nullptr);
    const nlohmann::json written = field->get(ringer);
    ASSERT_EQ(written.size(), 3u);
    // Authored as Bell, the component comes back as LoudBell, while the method keeps its
    // registered name Ring and not the C++ name RingLoud.
    EXPECT_EQ(written[1], (nlohmann::json{{"target", "Top/Small"}, {"component", "LoudBell"}, {"method", "Ring"}}));
    // A copy of the copy takes its calls, not the live subscribers.
    GameObject& again = Instantiate(copy);
    TakeEvents();
    // The subscription made on the first copy is still held here, yet "code" does not appear for
    // the second.
    again.GetComponent<Ringer>()->onRing.Invoke();
    EXPECT_THAT(TakeEvents(), ElementsAre("Top:Ring", "Small:RingLoud", "Top:Ring"));
}

TEST_F(AuthoredEventTest, ACallThatDoesNotResolveRefusesTheTemplateNamingTheFieldAndTheCall) {
    struct Case {
        const char* calls;
        const char* says;
    };
    // Calls are numbered from 1 in the messages. The second case puts a good call before the bad
    // one, to show that one failure is enough to refuse the template and that the message counts
    // the right call. An empty target is a valid path, so that case fails on the missing Bell and
    // not on the path.
    const Case cases[] = {
        {R"([{"target": "Nowhere", "component": "Bell", "method": "Ring"}])",
         R"(Ringer.onRing: call 1 ("Nowhere" Bell.Ring): no object at path "Nowhere")"},
        {R"([{"target": "Top", "component": "Bell", "method": "Ring"}, {"target": "Top", "component": "Gong", "method": "Ring"}])",
         R"(Ringer.onRing: call 2 ("Top" Gong.Ring): no component type named "Gong")"},
        {R"([{"target": "", "component": "Bell", "method": "Ring"}])",
         R"(Ringer.onRing: call 1 ("" Bell.Ring): the object at "" has no Bell)"},
        {R"([{"target": "Top", "component": "Bell", "method": "Toll"}])",
         R"(Ringer.onRing: call 1 ("Top" Bell.Toll): Bell has no callable method "Toll")"},
        {R"([{"target": "Top", "message": "Ring"}])", R"(Ringer.onRing: call 1 ("Top" .): a call names its)"},
        {R"("Top")", "Ringer.onRing: an authored event is a list of calls"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own key and file, Bad0 to Bad5, so no lookup can be answered by an
        // earlier case.
        const std::string key = "Bad" + std::to_string(n++);
        WriteTower(key, c.calls);
        LogCapture log;
        EXPECT_FALSE(TemplateRegistry::Get(key)) << c.calls;
        const std::vector<std::string> errors = log.texts(LogLevel::Error);
        // Exactly one error is expected for each template. The ASSERT also stops the test before
        // errors[0] is read from an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.calls;
        EXPECT_THAT(errors[0], HasSubstr("Template " + key + ": refused: ")) << c.calls;
        EXPECT_THAT(errors[0], HasSubstr(c.says)) << c.calls;
    }
    // The objects of a template are built among the assets, so a refusal has to take them away
    // again.
    EXPECT_EQ(Scenes::Assets().rootCount(), 0) << "no half-built tower stays behind";
}

TEST_F(AuthoredEventTest, NoCallsAndAnEventWithArgumentsRaiseOnlyTheCodeSubscribers) {
    // A null field counts as no calls and does not refuse the template, unlike a plain string.
    WriteTower("Quiet", "null");
    const Handle<GameObject> asset = TemplateRegistry::Get("Quiet");
    ASSERT_TRUE(asset);
    Ringer& ringer = *Instantiate(*asset).GetComponent<Ringer>();
    EXPECT_FALSE(ringer.onRing.HasListeners());
    int counted = 0;
    const EventSubscription code = ringer.onCount.Subscribe([&](int n) { counted += n; });
    // The template says nothing about onCount, and the event still works for code: the argument 3
    // reaches the subscriber.
    ringer.onCount.Invoke(3);
    EXPECT_EQ(counted, 3);
}

}  // namespace
