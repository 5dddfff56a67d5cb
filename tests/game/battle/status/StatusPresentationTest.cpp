/*
 * Tests what a player sees of a status: floating headers, the icon bar, ground surfaces and
 * statuses that only alter an actor's look. Every test builds a small scene through the shared
 * fixture, adds statuses to an actor's engine by spawning copies of inactive templates, and then
 * reads the presentation objects. Time moves in two ways: one status engine is driven by hand, or
 * the whole host is stepped when the order between objects or a component's own timer matters.
 * Base set-up resets the host, so it has to run before any scene object is made.
 */
#include "game/battle/status/StatusPresentation.h"

#include <nlohmann/json.hpp>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/animation/SpineAnimationEngine.h"
#include "host/core/RectTransform.h"
#include "host/core/TypeFields.h"
#include "host/skeleton/SkeletonAfterImage.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Screen.h"
#include "tests/game/battle/status/StatusFixture.h"

namespace StatusTest {
// The bar picks icons by exact class, so filling three slots with some left waiting takes further
// distinct classes besides the stun, bleed and burn probes of the fixture.
class FreezeProbe : public RecordingStatus {};
class PoisonProbe : public RecordingStatus {};
}  // namespace StatusTest

HOST_REGISTER_TYPE(StatusTest::FreezeProbe, StatusTest::RecordingStatus);
HOST_REGISTER_TYPE(StatusTest::PoisonProbe, StatusTest::RecordingStatus);

namespace StatusTest {
namespace {

using namespace Framework::Status;
using Host::GameObject;
using Tallowpine::Pooling::PoolFactory;
using Tallowpine::Pooling::PoolManager;

class StatusPresentationTest : public StatusFixture {
protected:
    // Runs whole host frames, unlike Frame, which drives a single status engine. Half a second is
    // exact in binary, so sums such as 8 * 0.5 = 4 carry no rounding error and a test can name the
    // very frame where a duration ends.
    static void Step(int frames = 1, float dt = 0.5f) {
        for (int i = 0; i < frames; ++i) Host::Engine::Step(dt);
    }
    // A UI image on its own rect object under `parent`.
    static Host::UI::Image& ImageObject(const char* name, Host::Transform* parent) {
        return GameObject::CreateWithRect(name, parent).AddComponent<Host::UI::Image>();
    }
    // Puts the graphic on the template, so call it before the status is added. It hands back the
    // same template to let the call wrap MakeTemplate. The `template` keyword is required because
    // the type of `status` depends on T.
    template <class T> T& WithGraphic(T& status, const char* icon) {
        status.gameObject().template AddComponent<StatusGraphic>().icon = icon;
        return status;
    }
};

// ---- headers

class StatusHeaderTest : public StatusPresentationTest {
protected:
    // The base set-up resets the host, so the camera and the header template are made after it.
    // The camera also has to exist before the first controller, which takes it from the MainCamera
    // tag.
    void SetUp() override {
        StatusPresentationTest::SetUp();
        auto& cameraObject = GameObject::Create("Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Host::Camera>();

        // Each header built from this template points at the image on its own object, so setting
        // one header's sprite leaves the others alone.
        Host::TemplateRegistry::Register("StatusHeader", [](GameObject& header) {
            auto& image = header.AddComponent<Host::UI::Image>();
            header.AddComponent<StatusHeader>().image = Host::Handle<Host::UI::Image>(image);
        });
        headerPrefab = Host::TemplateRegistry::Get("StatusHeader").get();
    }
    // The canvas stays inactive until every handle is set, so the controller first becomes active
    // with its actor, prefab, root and canvas in place. Activating it earlier would let it start
    // on empty handles.
    StatusHeaderController& MakeController(Actor& actor) {
        auto& canvasObject = GameObject::CreateWithRect("Canvas");
        canvasObject.SetActive(false);
        auto& canvas = canvasObject.AddComponent<Host::UI::Canvas>();
        auto& root = GameObject::CreateWithRect("Headers", &canvasObject.transform());
        auto& controller = canvasObject.AddComponent<StatusHeaderController>();
        controller.actor = Host::Handle<Actor>(actor);
        controller.headerPrefab = Host::Handle<GameObject>(*headerPrefab);
        controller.headerRoot = Host::Handle<Host::Transform>(root.transform());
        controller.canvas = Host::Handle<Host::UI::Canvas>(canvas);
        canvasObject.SetActive(true);
        return controller;
    }
    // Keeps the controller's order and gives -1 for a handle whose header is gone, so a stale
    // entry shows up as a mismatch instead of a null access.
    static std::vector<int> HeaderIds(const StatusHeaderController& controller) {
        std::vector<int> ids;
        for (const auto& h : controller.StatusHeaders()) ids.push_back(h.get() ? h->StatusInstanceId : -1);
        return ids;
    }
    Host::Camera* camera = nullptr;
    GameObject* headerPrefab = nullptr;
};

TEST_F(StatusHeaderTest, OnlyStatusesWithAGraphicOnTheControllersActorGetAHeader) {
    auto& target = MakeActor("Target");
    auto& other = MakeActor("Other");
    auto& controller = MakeController(target);
    EXPECT_EQ(controller.canvas->worldCamera.get(), camera);
    EXPECT_EQ(StatusHeaderController::MainCamera(), camera);

    auto& plain = MakeTemplate<BleedProbe>("Plain");
    auto& shown = WithGraphic(MakeTemplate<StunProbe>("Shown"), "icons/stun");
    Engine(target).AddStatus(&other, plain.gameObject(), false);
    EXPECT_TRUE(controller.StatusHeaders().empty());
    // The same template that gets a header below is used here, so the receiving actor is the only
    // thing that can keep the header away. The engine's owner is the target; the first argument is
    // the source.
    Engine(other).AddStatus(&target, shown.gameObject(), false);
    EXPECT_TRUE(controller.StatusHeaders().empty()) << "another actor's status";

    auto* status = Engine(target).AddStatus(&other, shown.gameObject(), false).get();
    ASSERT_EQ(controller.StatusHeaders().size(), 1u);
    auto* header = controller.StatusHeaders()[0].get();
    // The id is that of the spawned copy's object, not the template's. That is what tells apart
    // two statuses made from one template.
    EXPECT_EQ(header->StatusInstanceId, status->gameObject().GetInstanceID());
    EXPECT_EQ(header->image->sprite, "icons/stun");
    EXPECT_EQ(header->transform().parent(), controller.headerRoot.get());
    EXPECT_TRUE(header->gameObject().activeInHierarchy());
}

TEST_F(StatusHeaderTest, TwoHeadersOfOneClassAndEachRemovalTakesOnlyItsOwn) {
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    auto& controller = MakeController(target);
    auto& stun = WithGraphic(MakeTemplate<StunProbe>("Stun"), "icons/stun");
    // Two copies from one source have to live on the target together, so the stack limit is set
    // before the first is added.
    stun.SetMaxLocalStack(2);
    auto* first = Engine(target).AddStatus(&source, stun.gameObject(), false).get();
    auto* second = Engine(target).AddStatus(&source, stun.gameObject(), false).get();
    const int firstId = first->gameObject().GetInstanceID();
    const int secondId = second->gameObject().GetInstanceID();
    EXPECT_EQ(HeaderIds(controller), (std::vector<int>{firstId, secondId}));
    // Taken while the header is still listed: after the removal the controller no longer leads to
    // it, but the pooled object lives on and can be inspected.
    auto* firstHeader = controller.StatusHeaders()[0].get();

    // Clearing does not take the status out of the engine's list at once. The late pass inside
    // Frame does that, and the header goes with it, so both headers are still counted in between.
    Engine(target).ClearStatus(*first, false);
    EXPECT_EQ(HeaderIds(controller).size(), 2u) << "the header waits for the late pass";
    Frame(Engine(target));
    EXPECT_EQ(HeaderIds(controller), (std::vector<int>{secondId}));
    EXPECT_FALSE(firstHeader->gameObject().activeSelf()) << "back in its pool";
    EXPECT_FALSE(PoolManager::Instance()->IsLentOut(firstHeader->gameObject()));

    // The pooled header serves the next status.
    auto* third = Engine(target).AddStatus(&source, stun.gameObject(), false).get();
    // New headers join at the end, so the list now reads second, third. The object is the one
    // given back above, and its id must have been rewritten for the new status.
    EXPECT_EQ(controller.StatusHeaders().back().get(), firstHeader);
    EXPECT_EQ(firstHeader->StatusInstanceId, third->gameObject().GetInstanceID());
}

TEST_F(StatusHeaderTest, TheCameraIsTakenOnceForEveryControllerAndForgottenAtReset) {
    auto& a = MakeActor("A");
    MakeController(a);
    auto& otherCamera = GameObject::Create("Camera2");
    // The tag moves to another camera before the second controller is made. A fresh search would
    // find Camera2, so getting the first camera again shows that the earlier result was kept.
    camera->gameObject().SetTag("Untagged");
    otherCamera.SetTag("MainCamera");
    otherCamera.AddComponent<Host::Camera>();
    auto& second = MakeController(MakeActor("B"));
    EXPECT_EQ(second.canvas->worldCamera.get(), camera);
    // The kept camera is static and would otherwise outlive the scene. Only the static accessor is
    // asked after this point, as the references above belong to the scene before the reset.
    Host::Engine::Reset();
    EXPECT_EQ(StatusHeaderController::MainCamera(), nullptr);
}

// ---- bar

class StatusBarTest : public StatusPresentationTest {
protected:
    void SetUp() override {
        StatusPresentationTest::SetUp();
        auto& lookupObject = GameObject::Create("Lookup");
        lookup = &lookupObject.AddComponent<StatusImageLookup>();
        // BleedProbe stands in two entries: the first would give it icons/a, the second
        // icons/bleed. The later one wins, which leaves icons/a to StunProbe alone.
        lookup->statusImages = {{{typeid(StunProbe), typeid(BleedProbe)}, "icons/a"},
                                {{typeid(BleedProbe)}, "icons/bleed"},
                                {{typeid(BurnProbe)}, "icons/burn"},
                                {{typeid(FreezeProbe)}, "icons/freeze"},
                                {{typeid(PoisonProbe)}, "icons/poison"}};
        auto& barObject = GameObject::CreateWithRect("Bar");
        // Slots and lookup are put in place while the bar is inactive, so it starts with three
        // complete slots.
        barObject.SetActive(false);
        for (int i = 0; i < 3; ++i) {
            auto& frame = ImageObject("Slot", &barObject.transform());
            ImageObject("Fill", &frame.transform());
            ImageObject("Icon", &frame.transform());
            // The icon component comes last, once its frame has both children. It is handed no
            // references here, so the hierarchy is all it has to find its images by: the frame on
            // its own object, then Fill, then Icon.
            frame.gameObject().AddComponent<StatusIcon>();
        }
        bar = &barObject.AddComponent<StatusBar>();
        bar->lookup = Host::Handle<StatusImageLookup>(*lookup);
        barObject.SetActive(true);
    }
    // One string per slot: the sprite, with a leading "-" if the slot is inactive. A bare "-"
    // therefore means both inactive and without a leftover sprite.
    std::vector<std::string> Shown() const {
        std::vector<std::string> sprites;
        for (const auto& slot : bar->StatusImages())
            sprites.push_back(slot->Active() ? slot->Image()->sprite : "-" + slot->Image()->sprite);
        return sprites;
    }
    StatusImageLookup* lookup = nullptr;
    StatusBar* bar = nullptr;
};

TEST_F(StatusBarTest, ShowsTheFirstStatusesThatFitAndSlidesTheNextIn) {
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    bar->Initialize(target);
    ASSERT_EQ(bar->StatusImages().size(), 3u);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_FALSE(bar->StatusImages()[0]->FrameImage()->enabled());

    // Holds only the statuses that have an icon, so its indices match the bar's order: 0 stun, 1
    // bleed, 2 burn, 3 freeze, 4 poison. The one without an icon is added but not stored.
    std::vector<BaseStatus*> statuses;
    statuses.push_back(
        Engine(target).AddStatus(&source, MakeTemplate<StunProbe>("Stun").gameObject(), false).get());
    Engine(target).AddStatus(&source, MakeTemplate<Framework::Status::NullStatus>("NoIcon").gameObject(), false);
    statuses.push_back(
        Engine(target).AddStatus(&source, MakeTemplate<BleedProbe>("Bleed").gameObject(), false).get());
    statuses.push_back(
        Engine(target).AddStatus(&source, MakeTemplate<BurnProbe>("Burn").gameObject(), false).get());
    statuses.push_back(
        Engine(target).AddStatus(&source, MakeTemplate<FreezeProbe>("Freeze").gameObject(), false).get());
    statuses.push_back(
        Engine(target).AddStatus(&source, MakeTemplate<PoisonProbe>("Poison").gameObject(), false).get());
    EXPECT_EQ(bar->Statuses().size(), 5u) << "the status without an icon is not listed";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"icons/a", "icons/bleed", "icons/burn"}))
        << "exact class, the later entry wins a class listed twice";

    // Removing the first moves the others up a slot, and freeze, listed but hidden until now,
    // takes the third.
    Engine(target).ClearStatus(*statuses[0], false);
    Frame(Engine(target));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"icons/bleed", "icons/burn", "icons/freeze"}));

    // Three removals fall into one late pass. Poison moves from fifth place to the first slot, and
    // the two slots left over must be emptied rather than keep their old icons.
    for (int i : {1, 2, 3}) Engine(target).ClearStatus(*statuses[i], false);
    Frame(Engine(target));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"icons/poison", "-", "-"}));
}

TEST_F(StatusBarTest, FillsFollowExpirableStatusesAndANonExpirableSlotKeepsItsFill) {
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    auto& other = MakeActor("Other");
    bar->Initialize(target);
    auto* timed =
        Engine(target).AddStatus(&source, MakeTemplate<StunProbe>("Stun", 4.f).gameObject(), false).get();
    auto* held =
        Engine(target).AddStatus(&source, MakeTemplate<BleedProbe>("Bleed", 4.f).gameObject(), false).get();
    Engine(other).AddStatus(&source, MakeTemplate<BurnProbe>("Burn").gameObject(), false);
    EXPECT_EQ(bar->Statuses().size(), 2u) << "another actor's status is not shown";

    // The actors tick their statuses in the frame; the bar, made first, reads them before that.
    Step(2);
    auto fill = [&](int slot) { return bar->StatusImages()[slot]->DurationImage()->fillAmount(); };
    // The first frame reads 4 s left and then ticks to 3.5; the second reads 3.5, and 3.5 / 4 =
    // 0.875. If the actors ticked before the bar, this would be 0.75.
    EXPECT_FLOAT_EQ(fill(0), 0.875f);
    EXPECT_FLOAT_EQ(fill(1), 0.875f);

    held->SetExpirable(false);  // its timer empties, its slot keeps what it showed
    Step(2);
    // The fourth frame reads 2.5 s left, and 2.5 / 4 = 0.625. The held status started level with
    // this one, so its unchanged 0.875 comes only from no longer being expirable.
    EXPECT_FLOAT_EQ(fill(0), 0.625f);
    EXPECT_FLOAT_EQ(fill(1), 0.875f);
    EXPECT_FALSE(timed->IsExpired());
}

TEST_F(StatusBarTest, TheLookupReadsItsClassesByNameFromData) {
    const auto* field = Host::TypeRegistry::FindField(typeid(StatusImageLookup), "_statusImages");
    ASSERT_NE(field, nullptr);
    // The capture has to be in place before the field is set, because the unknown class name is
    // logged while the JSON is read. That name is dropped and the rest of its entry still counts.
    Host::LogCapture log;
    field->set(*lookup, nlohmann::json::parse(R"([{"Types": ["StunProbe", "NoSuchStatus"], "Image": "icons/stun"}])"), {});
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("NoSuchStatus"), std::string::npos);
    // Setting the field changes the entries only; the lookup is rebuilt from them here, before
    // GetImage is asked.
    lookup->BuildLookup();
    auto& target = MakeActor("Target");
    auto& source = MakeActor("Source");
    auto* stun = Engine(target).AddStatus(&source, MakeTemplate<StunProbe>("Stun").gameObject(), false).get();
    auto* bleed =
        Engine(target).AddStatus(&source, MakeTemplate<BleedProbe>("Bleed").gameObject(), false).get();
    ASSERT_NE(lookup->GetImage(*stun), nullptr);
    EXPECT_EQ(*lookup->GetImage(*stun), "icons/stun");
    EXPECT_EQ(lookup->GetImage(*bleed), nullptr) << "the entries read replace those set before";
}

// ---- surface

class StatusSurfaceTest : public StatusPresentationTest {};

TEST_F(StatusSurfaceTest, GoesBackToItsPoolAfterItsDurationAndStartsAfreshWhenReused) {
    Host::TemplateRegistry::Register("Puddle", [](GameObject& root) { root.AddComponent<StatusSurface>().Duration = 4.f; });
    auto& prefab = *Host::TemplateRegistry::Get("Puddle");
    // With a single warmed instance, every later spawn can be checked to return this same object,
    // which is what makes the reuse checks meaningful.
    PoolFactory::WarmPool(prefab, 1);

    auto& surface = *PoolFactory::Spawn(prefab);
    auto* pooled = &surface;
    ASSERT_TRUE(surface.activeSelf());
    Step(7);  // 3.5 s
    EXPECT_TRUE(surface.activeSelf());
    Step(1);
    EXPECT_FALSE(surface.activeSelf());
    EXPECT_FALSE(PoolManager::Instance()->IsLentOut(surface));
    EXPECT_FLOAT_EQ(surface.GetComponent<StatusSurface>()->Timer(), 0.f);

    // Reused, and once more after an early give-back: a full 4 s each time.
    for (int life = 0; life < 2; ++life) {
        // The first life runs its full time. The second is cut off after 3 steps, 1.5 s, and
        // spawned again: a timer that carried on would reach 4 s during the next 7 steps, so still
        // being active after them proves a restart from zero.
        SCOPED_TRACE(life);
        auto& again = *PoolFactory::Spawn(prefab);
        ASSERT_EQ(&again, pooled);
        if (life == 1) {
            Step(3);
            PoolFactory::Despawn(&again);
            PoolFactory::Spawn(prefab);
        }
        Step(7);
        EXPECT_TRUE(again.activeSelf());
        Step(1);
        EXPECT_FALSE(again.activeSelf());
    }
    EXPECT_EQ(surface.GetComponent<StatusSurface>()->Recorded(), 0u) << "a surface records no status on contact";
}

// ---- look-only statuses

class LookOnlyStatusTest : public StatusPresentationTest {
protected:
    // An actor with an animation engine of three sets and a ghost trail on a child.
    Actor& MakeLookActor() {
        // The animation sets are added before Initialize, and both the animation engine and the
        // ghost trail exist before the actor is initialized. The "default" set is the one in use
        // at first.
        auto& go = GameObject::Create("Monster");
        go.AddComponent<StatusEngine>();
        auto& engine = go.AddComponent<Framework::Character::SpineAnimationEngine>();
        for (const char* key : {"default", "stance", "rage"}) engine.MutableAnimationSets().emplace_back(key);
        engine.Initialize();
        auto& ghost = GameObject::Create("Ghost", &go.transform()).AddComponent<Host::Skeleton::SkeletonAfterImage>();
        ghost.color = {0.2f, 0.2f, 0.2f, 0.5f};
        auto& actor = go.AddComponent<Actor>();
        actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
        return actor;
    }
    static std::string CurrentSet(Actor& actor) {
        return actor.GetComponent<Framework::Character::SpineAnimationEngine>()->CurrentAnimationSet()->Keyword();
    }
};

TEST_F(LookOnlyStatusTest, EachRestoresWhatItChangedAtItsEnd) {
    auto& actor = MakeLookActor();
    auto& source = MakeActor("Source");
    auto* ghost = actor.GetComponentInChildren<Host::Skeleton::SkeletonAfterImage>();
    const Host::Color red{1.f, 0.f, 0.f, 0.8f};

    auto& ghostTemplate = MakeTemplate<GhostEffectStatus>("Ghosting", 1.f);
    ghostTemplate.color = red;
    auto* ghosting = Engine(actor).AddStatus(&source, ghostTemplate.gameObject(), false).get();
    EXPECT_TRUE(ghost->ghostingEnabled);
    EXPECT_EQ(ghost->color, red);
    // One tick as long as the duration ends the status within this frame, so the colour and the
    // switch must already be restored.
    Frame(Engine(actor), 1.f);
    EXPECT_TRUE(ghosting->IsExpired());
    EXPECT_FALSE(ghost->ghostingEnabled);
    EXPECT_EQ(ghost->color, (Host::Color{0.2f, 0.2f, 0.2f, 0.5f}));

    auto& stanceTemplate = MakeTemplate<ChangeAnimationSetStatus>("Stance", 1.f);
    stanceTemplate.setKeyword = "stance";
    auto* stance = Engine(actor).AddStatus(&source, stanceTemplate.gameObject(), false).get();
    EXPECT_EQ(CurrentSet(actor), "stance");
    // The set is restored by the clearing itself, with no frame in between; only the removal from
    // the engine's list waits for the late pass.
    Engine(actor).ClearStatus(*stance, false);
    EXPECT_EQ(CurrentSet(actor), "default");

    Engine(actor).AddStatus(&source, MakeTemplate<Rage>("Rage", 1.f).gameObject(), false);
    EXPECT_EQ(CurrentSet(actor), "rage");
    Frame(Engine(actor), 1.f);
    EXPECT_EQ(CurrentSet(actor), "default");

    auto& graphicTemplate = MakeTemplate<GraphicStatus>("Aura", 1.f);
    auto& visual = GameObject::Create("Visual", &graphicTemplate.transform());
    (void)visual;
    auto* aura = Engine(actor).AddStatus(&source, graphicTemplate.gameObject(), false).get();
    // This child belongs to the spawned copy. The visual made above is the template's own and is
    // not the one that the renderer switch acts on.
    auto& child = aura->transform().GetChild(0).gameObject();
    Engine(actor).SetActiveRenderer(false);
    EXPECT_FALSE(child.activeSelf());
    Engine(actor).SetActiveRenderer(true);
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(LookOnlyStatusTest, AnActorWithoutTheirEnginesIsLeftAlone) {
    auto& bare = MakeActor("Bare");
    auto& source = MakeActor("Source");
    auto& stanceTemplate = MakeTemplate<ChangeAnimationSetStatus>("Stance", 1.f);
    stanceTemplate.setKeyword = "stance";
    // Each of these statuses would change something this actor lacks. It must still be added, take
    // the renderer switch and expire normally; all last 1 s, so a single 1 s frame finishes each.
    for (GameObject* t : {&MakeTemplate<GhostEffectStatus>("Ghosting").gameObject(), &stanceTemplate.gameObject(),
                          &MakeTemplate<Rage>("Rage").gameObject(), &MakeTemplate<GraphicStatus>("Aura").gameObject()}) {
        SCOPED_TRACE(t->name());
        auto* status = Engine(bare).AddStatus(&source, *t, false).get();
        ASSERT_NE(status, nullptr);
        Engine(bare).SetActiveRenderer(false);
        Frame(Engine(bare), 1.f);
        EXPECT_TRUE(status->IsExpired());
    }
    // The late pass in each round has already taken out the expired status, so none is left
    // behind.
    EXPECT_EQ(Engine(bare).Statuses().size(), 0u);
}

}  // namespace
}  // namespace StatusTest
