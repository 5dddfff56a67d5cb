// The built-in skeletons (data/skeletons, written by tools/gen_skeletons.py): every file loads and
// plays through the runtime without a complaint, and every animation, event and skin the game asks
// for by name is in the skeleton that is asked. The names here are the game's, written down
// independently of the generator's tables; the sheets say which sets, masteries and monsters exist.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/skeleton/AnimationState.h"
#include "host/skeleton/Skeleton.h"
#include "host/skeleton/SkeletonDataCache.h"

namespace {

using namespace Host::Skeleton;
using Json = nlohmann::json;
using Names = std::vector<std::string>;

// The environment variable wins whenever it is set, so the tests can run against another data
// folder; otherwise the source tree fixed at build time is used.
std::filesystem::path DataDir() {
    if (const char* dir = std::getenv("RPG_DATA_DIR")) return dir;
    return std::filesystem::path(RPG_SOURCE_DIR) / "data";
}

// A sheet that cannot be opened leaves the stream with nothing to read, and the parse then throws,
// so the test fails instead of running on empty data.
Json Sheet(const char* file) {
    std::ifstream in(DataDir() / "sheets" / file);
    return Json::parse(in);
}

// What every actor plays, monsters included: standing, running, hurt, death and the reactions of
// the hit, toss-up, knock-back, knock-down, knock-out, stun and shackle statuses.
const Names kActorAnimations = {"idle", "run", "hit", "die", "hit-on-air", "X1", "X2", "X3", "knockDown", "up",
                                "knock-back", "knock-down-1", "knock-down-2", "bound", "stun", "kk"};
// What only the hero's states and weapon moves play.
const Names kHeroAnimations = {"start", "run-to-idle", "run-turn", "attack-to-idle", "attack-to-run", "jump-up",
                               "jump-down", "landing-to-idle", "landing-to-run", "dash", "landing-attack"};
// Events the hero's states look up and the animation they must fire in.
const std::vector<std::pair<std::string, std::string>> kHeroEvents = {
    {"run", "foot-step"},          {"landing-to-idle", "foot-step"}, {"landing-to-run", "foot-step"},
    {"run-turn", "move"},          {"hit", "move"},                  {"knock-back", "move"},
    {"knock-down-1", "move"},      {"knock-down-2", "move"},         {"landing-attack", "xuong"},
    {"landing-attack", "chamdat"}, {"landing-attack", "attack"},     {"landing-attack", "rung"},
};

// Points the skeleton cache at the data folder and holds the lookups the tests share. Keys are
// paths below that folder, without the extension.
class BuiltinSkeletonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        SkeletonDataCache::SetFolder(DataDir() / "skeletons");
    }
    void TearDown() override { Host::Engine::Reset(); }

    // Reports a failed load but still returns, because a fatal assertion cannot be used in a
    // function that returns a value; callers assert on the result before using it.
    static std::shared_ptr<const SkeletonData> Load(const std::string& key) {
        auto data = SkeletonDataCache::Load(key);
        EXPECT_TRUE(data) << key << " must load";
        return data;
    }
    // Returns the first event of that name in the animation, or null. The pointer leads into the
    // animation's own list, so it is good only while the skeleton data is held.
    static const Event* FindKeyed(const Animation& animation, std::string_view event) {
        for (const Event& e : animation.events())
            if (e.name() == event) return &e;
        return nullptr;
    }
    // Looks up prefix and name joined together: with a prefix "bow/", "idle" is sought as
    // "bow/idle". Skeletons without groups pass an empty prefix. A failure does not stop the loop,
    // so one run lists all the absent names.
    static void ExpectAnimations(const SkeletonData& data, const std::string& prefix, const Names& names) {
        for (const auto& name : names) EXPECT_TRUE(data.FindAnimation(prefix + name)) << data.name() << ": " << prefix + name;
    }
};

TEST_F(BuiltinSkeletonsTest, EveryFileLoadsAndPlaysEachAnimationToItsEndWithoutAComplaint) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataDir() / "skeletons")) {
        if (entry.path().extension() != ".json") continue;
        // Turns the file path back into a cache key: skeletons/hero/effect/Bow.json becomes
        // hero/effect/Bow. The generic form keeps forward slashes on each platform.
        std::string key = std::filesystem::relative(entry.path(), DataDir() / "skeletons").replace_extension().generic_string();
        SCOPED_TRACE(key);
        ++files;
        // Opened before the load, so complaints made while reading the file count as well as those
        // made while playing.
        Host::LogCapture log;
        auto data = Load(key);
        ASSERT_TRUE(data);
        Skeleton skeleton(data);
        // Tries each skin by name; the last one stays on for the playback below.
        for (const auto& skin : data->skins()) EXPECT_TRUE(skeleton.SetSkin(skin->name()));
        skeleton.SetToSetupPose();
        AnimationState state(data);
        for (const Animation& animation : data->animations()) {
            EXPECT_GT(animation.duration(), 0.f) << animation.name() << " must take time, so its end can be waited for";
            std::size_t events = 0;
            // The counter belongs to this pass of the loop and is captured by reference, so the
            // subscription has to end with the pass as well.
            auto sub = state.onEvent.Subscribe([&](TrackEntry&, const Event&) { ++events; });
            TrackEntry* entry = state.SetAnimation(0, animation.name(), false);
            ASSERT_TRUE(entry);
            // An upper bound so that an animation that never completes cannot hang the test. At 60
            // frames a second, 0.5 s gives 30 + 2 = 32 frames; the two spare ones absorb the
            // truncation and the rounding of the summed steps.
            const int frames = static_cast<int>(animation.duration() * 60.f) + 2;
            for (int i = 0; i < frames && !entry->IsComplete(); ++i) {
                // One frame in the runtime's order: advance time, pose the skeleton, work out
                // world transforms, then hand out events. Completion is tested only before a
                // frame, so the frame that ends the animation still delivers its events.
                state.Update(1.f / 60.f);
                state.Apply(skeleton);
                skeleton.UpdateWorldTransform();
                state.DeliverEvents();
            }
            EXPECT_TRUE(entry->IsComplete()) << animation.name();
            // Equality catches an event fired twice as well as one that was skipped.
            EXPECT_EQ(events, animation.events().size()) << animation.name() << ": every event fires before the end";
        }
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty log.
        EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
    }
    // Without this a folder holding no skeleton files would pass, as the loop would have checked
    // nothing.
    EXPECT_GT(files, 0) << "no skeletons under " << (DataDir() / "skeletons");
}

TEST_F(BuiltinSkeletonsTest, EachMasterySkeletonPlaysTheHerosNamesUnderItsAnimationPrefix) {
    const Json core = Sheet("Core.json");
    // Goes by the sheet's rows, so a mastery added there is checked without a change here.
    for (const Json& mastery : core["WeaponMasteryModel"]) {
        const auto type = mastery["MasteryType"].get<std::string>();
        const auto prefix = mastery["AnimationPrefix"].get<std::string>();
        SCOPED_TRACE(type);
        auto data = Load(mastery["SkeletonAsset"].get<std::string>());
        ASSERT_TRUE(data);
        // Comes before the next check because back() may not be called on an empty string.
        ASSERT_FALSE(prefix.empty());
        ASSERT_EQ(prefix.back(), '/') << "the prefix is an animation group";
        ExpectAnimations(*data, prefix, kActorAnimations);
        ExpectAnimations(*data, prefix, kHeroAnimations);

        for (const auto& [animation, event] : kHeroEvents) {
            const Animation* a = data->FindAnimation(prefix + animation);
            ASSERT_TRUE(a) << animation;
            const Event* e = FindKeyed(*a, event);
            ASSERT_TRUE(e) << animation << " fires " << event;
            // Only move carries numbers that are checked here; both must be positive, as a zero
            // would mean no distance or no time.
            if (event == "move") {
                EXPECT_GT(e->floatValue, 0.f) << animation << ": a distance in 1/75 units";
                EXPECT_GT(e->intValue, 0) << animation << ": a duration in frames";
            }
        }
        // The attacks strike inside their animation, so the window closes before the sheath.
        int attacks = 0;
        for (const Animation& a : data->animations()) {
            // Drops the group so names can be matched on their own; substr throws if a name is
            // shorter than the prefix.
            const std::string name = a.name().substr(prefix.size());
            // Keeps names that begin with "attack-" but not the transitions: attack-1 would count,
            // attack-to-run would not, and landing-attack does not begin that way.
            if (name.rfind("attack-", 0) != 0 || name.rfind("attack-to-", 0) == 0) continue;
            ++attacks;
            const Event* hit = FindKeyed(a, "attack");
            ASSERT_TRUE(hit) << a.name();
            // Strictly less, so a strike on the very last moment of the animation fails.
            EXPECT_LT(hit->time, a.duration()) << a.name();
        }
        // Needed because the loop above also passes when no name matches.
        EXPECT_GE(attacks, 1) << "a basic-attack combo";
        // Asks whether the skeleton defines the event at all, not whether an animation fires it;
        // voice, for one, is checked nowhere else here.
        for (const char* e : {"move", "foot-step", "attack", "rung", "voice", "xuong", "chamdat"})
            EXPECT_TRUE(data->FindEvent(e)) << e;

        // The weapon effect repeats every body animation, as long as the body's.
        auto effect = Load("hero/effect/" + type);
        ASSERT_TRUE(effect);
        for (const Animation& a : data->animations()) {
            // The comparison runs one way: each body animation needs a twin under the same full
            // name, prefix included, while extra animations in the effect are not looked at.
            const Animation* twin = effect->FindAnimation(a.name());
            ASSERT_TRUE(twin) << a.name();
            EXPECT_FLOAT_EQ(twin->duration(), a.duration()) << a.name();
        }
    }
}

TEST_F(BuiltinSkeletonsTest, EverySetDressesEveryBodySlotOfEachMasteryAndHasItsParts) {
    const Json core = Sheet("Core.json");
    // The body slots are the same for all masteries, but the weapon's slot differs. The lookup
    // uses at(), which throws for an unlisted type, so a mastery added to the sheet needs an entry
    // here too.
    const std::map<std::string, std::string> weaponSlot = {
        {"GreatSword", "Sword"}, {"Bow", "Bow"}, {"Hammer", "Hammer"}, {"Orb", "Orb"}, {"Fighter", "Arm"}};
    for (const Json& mastery : core["WeaponMasteryModel"]) {
        auto data = Load(mastery["SkeletonAsset"].get<std::string>());
        ASSERT_TRUE(data);
        for (const Json& set : core["EquipmentSetData"]) {
            // Skins go by the graphic set id, whereas the part skeletons further down go by the
            // set's own Id.
            const auto id = set["GraphicSetId"].get<std::string>();
            SCOPED_TRACE(data->name() + " " + id);
            // Mixed the way the equipment mixer does: every slot then shows the set's image.
            Skin mixed("MixedSkin");
            const Names slots = {"Head", "Body", "Hand", "Leg", weaponSlot.at(mastery["MasteryType"].get<std::string>())};
            for (const auto& slot : slots) {
                auto skin = data->FindSkin(id + "/" + slot);
                ASSERT_TRUE(skin) << id + "/" + slot;
                // Merges one slot's skin into the mixed one, so after five rounds it holds the
                // whole outfit.
                mixed.AddSkin(*skin);
            }
            // A new skeleton for each set, so an attachment left from the previous set cannot hide
            // a gap in this one.
            Skeleton skeleton(data);
            skeleton.SetSkin(std::make_shared<Skin>(mixed));
            // Must follow SetSkin: the setup pose is what makes the slots pick up their
            // attachments from the new skin.
            skeleton.SetSlotsToSetupPose();
            for (const Slot& slot : skeleton.slots()) {
                ASSERT_TRUE(slot.attachment()) << slot.data().name;
                // The slash is part of the match, so a set "A1" is not satisfied by an image under
                // "A10/". The loop covers all of the skeleton's slots, not just the five names
                // mixed above.
                EXPECT_EQ(slot.attachment()->path.rfind(id + "/", 0), 0u) << slot.data().name << " shows " << slot.attachment()->path;
            }
        }
    }
    // The multi-slot figure: six pieces per set, the chest holding every slot it layers by.
    for (const Json& set : core["EquipmentSetData"]) {
        const auto id = set["Id"].get<std::string>();
        for (const char* piece : {"head", "body", "Rearhand", "Fronthand", "Rearleg", "Frontleg"}) {
            // Each piece is a skeleton of its own and has to carry the full list of actor
            // animations, here without a prefix, so the pieces can play the same one together.
            auto part = Load("parts/" + id + "/" + piece);
            ASSERT_TRUE(part);
            ExpectAnimations(*part, "", kActorAnimations);
        }
        auto chest = Load("parts/" + id + "/body");
        ASSERT_TRUE(chest);
        // The index is negative when a slot is absent, so zero is a valid answer.
        for (const char* slot : {"head", "torso", "Rear-arm", "Front-arm", "Rear-foot-1", "Front-foot-1", "weapon"})
            EXPECT_GE(chest->FindSlotIndex(slot), 0) << id << " " << slot;
    }
    EXPECT_TRUE(Load("parts/OHSword/sword1"));
    EXPECT_TRUE(Load("parts/OHSword/effect"));
}

TEST_F(BuiltinSkeletonsTest, EveryMonsterOfTheSheetsHasASkeletonThatFightsAndTakesEveryStatus) {
    Names ids;
    const Json core = Sheet("Core.json"), monsters = Sheet("Monster.json");
    // Ids come from two sheets; one listed in both is simply checked twice.
    for (const Json& row : core["Monster"]) ids.push_back(row["Id"].get<std::string>());
    for (const Json& row : monsters["MonsterPrefabData"]) ids.push_back(row["Id"].get<std::string>());
    // An empty list would let the loop below pass without loading a single monster.
    ASSERT_FALSE(ids.empty());
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        auto data = Load("monsters/" + id);
        ASSERT_TRUE(data);
        ExpectAnimations(*data, "", kActorAnimations);
        const Animation* attack = data->FindAnimation("attack");
        ASSERT_TRUE(attack);
        ASSERT_TRUE(FindKeyed(*attack, "attack"));
        // The lookup is repeated without a null test, which is allowed only because the assertion
        // above has already found the event.
        EXPECT_LT(FindKeyed(*attack, "attack")->time, attack->duration());
        const Animation* hit = data->FindAnimation("hit");
        ASSERT_TRUE(hit);
        // Only presence is asked for; unlike for the hero, the event's distance and duration are
        // not checked.
        EXPECT_TRUE(FindKeyed(*hit, "move"));
    }
}

TEST_F(BuiltinSkeletonsTest, FiguresAndEffectsHaveTheAnimationsAndEventsTheirFeaturesPlay) {
    // One skeleton and what its feature plays; each pair in events is the animation first, then
    // the event that must fire in it.
    struct Case {
        const char* key;
        Names animations;
        std::vector<std::pair<std::string, std::string>> events;
    };
    const std::vector<Case> cases = {
        {"hero/charge-aura", {"charge-1", "charge-2", "charge-3"}, {}},
        {"ui/wave-announcer",
         {"start", "wave-1", "wave-2", "wave-3", "wave-4", "wave-5", "wave-6", "wave-7", "wave-8", "wave-9", "wave-10"},
         {}},
        {"ui/auto-toggle", {"on", "off"}, {}},
        {"ui/boss-warning", {"start", "idle", "end"}, {}},
        {"monsters/elite-effect", {"animation", "animation2"}, {}},
        {"props/loot-chest", {"open-1", "open-2", "idle-2"}, {{"open-2", "open"}}},
        {"effects/arrow-rain", {"animation"}, {{"animation", "attack"}, {"animation", "rung"}, {"animation", "end"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto data = Load(c.key);
        ASSERT_TRUE(data);
        ExpectAnimations(*data, "", c.animations);
        for (const auto& [animation, event] : c.events) {
            // Asserted, since the event search below dereferences it.
            const Animation* a = data->FindAnimation(animation);
            ASSERT_TRUE(a) << animation;
            EXPECT_TRUE(FindKeyed(*a, event)) << animation << " fires " << event;
        }
    }
    // The rain ends after its last hit: "end" despawns it.
    auto rain = Load("effects/arrow-rain");
    ASSERT_TRUE(rain);
    // Reads the last entry of the list, which is the latest event only as long as the list is kept
    // in time order.
    EXPECT_EQ(rain->FindAnimation("animation")->events().back().name(), "end");
}

}  // namespace
