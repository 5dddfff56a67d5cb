#pragma once
// What the statistics and quest tests share: a clean engine per test, actors with tags, and a
// recorder of a float tracker's change events.

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/quests/Statistic.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/time/Clock.h"
#include "framework/util/DateTimeExtension.h"

namespace QuestTest {

using namespace Framework;
using namespace Framework::Quests;

class QuestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    // A dead body as "acdie" carries it.
    static Character::Actor& MakeActor(std::initializer_list<const char*> tags) {
        auto& actor = Host::GameObject::Create("Body").AddComponent<Character::Actor>();
        for (const char* tag : tags) actor.Tagger().AddTag(tag);
        return actor;
    }
    static void Die(Character::Actor& actor) { Tallowpine::EventSystem::Messenger::Broadcast<Character::Actor*>("acdie", &actor); }
    static float Value(std::string_view name) { return Statistic::GetFloatValueFromTracker(name); }
};

// Every value a tracker's change event carried.
class Heard {
public:
    explicit Heard(FloatValueTracker& tracker) : subscription_(tracker.OnValueChange.Subscribe([this](float v) { values.push_back(v); })) {}
    explicit Heard(std::string_view name) {
        std::shared_ptr<FloatValueTracker> tracker;
        if (Statistic::TryGetTracker(name, tracker)) subscription_ = tracker->OnValueChange.Subscribe([this](float v) { values.push_back(v); });
    }
    std::vector<float> values;

private:
    Host::EventSubscription subscription_;
};

// A plain piece of equipment of that rarity for that slot.
inline Items::ItemPtr QuestItem(Data::ItemRarity rarity = Data::ItemRarity::Normal, Data::SlotType slot = Data::SlotType::Helm) {
    return Items::EquipableItem::Create(Data::ItemType::Helm, slot, "icon", "base", nullptr, "", "", 1, 1, 1, rarity, {}, 0.f, 0.f,
                                        10, Data::CharacterType::None);
}

// Sets the host clock to a date of the game's calendar.
inline void SetNow(Tallowpine::Util::DateTime when) {
    using namespace std::chrono;
    Host::Clock::SetManual(Host::Clock::time_point(duration_cast<Host::Clock::duration>(when.time_since_epoch())));
}

}  // namespace QuestTest
