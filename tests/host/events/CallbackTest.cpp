#include "host/events/Callback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Host::Callback;
using ::testing::ElementsAre;

// A callback made from a virtual method must reach what a virtual call on its object reaches at
// the moment of the call: the class under construction while the object is being built or torn
// down, the object's own override otherwise.
struct Listener {
    using Maker = std::function<Callback<int>(Listener&)>;
    Listener(std::vector<std::string>& heard, const Maker& make, std::vector<Callback<int>>& made)
        : log(&heard) {
        made.push_back(make(*this));
        made.back()(1);
    }
    virtual ~Listener() { made_->back()(4); }
    virtual void OnGold(int gold) { log->push_back("base:" + std::to_string(gold)); }
    std::vector<std::string>* log;
    std::vector<Callback<int>>* made_ = nullptr;
};
struct Hero final : Listener {
    using Listener::Listener;
    void OnGold(int gold) override { log->push_back("hero:" + std::to_string(gold)); }
};

TEST(CallbackTest, AVirtualListenerReachesTheOverrideAVirtualCallWould) {
    const std::vector<std::pair<const char*, Listener::Maker>> makers = {
        {"bound", [](Listener& l) { return Callback<int>::Bind<&Listener::OnGold>(l); }},
        {"run-time", [](Listener& l) { return Callback<int>(l, &Listener::OnGold); }},
    };
    for (const auto& [form, make] : makers) {
        SCOPED_TRACE(form);
        std::vector<std::string> heard;
        std::vector<Callback<int>> made;
        {
            Hero hero(heard, make, made);
            hero.made_ = &made;
            const Callback<int> copy = made.back();  // copied before any call saw the built object
            made.back()(2);
            copy(3);
        }
        EXPECT_THAT(heard, ElementsAre("base:1", "hero:2", "hero:3", "base:4"));
    }
}

// The method's object sits at an offset inside the target (a second base): the call must reach
// that subobject, for virtual and plain methods alike.
struct First {
    virtual ~First() = default;
    virtual void OnFirst(int) {}
    int first = 1;
};
struct Second {
    virtual ~Second() = default;
    virtual void OnHit(int damage) { heard.push_back("second:" + std::to_string(damage + tag)); }
    void OnPlain(int damage) { heard.push_back("plain:" + std::to_string(damage + tag)); }
    int tag = 100;
    std::vector<std::string> heard;
};
struct Both : First, Second {
    void OnHit(int damage) override { heard.push_back("both:" + std::to_string(damage + tag + first)); }
};

TEST(CallbackTest, AMethodOfASecondBaseReachesThatBase) {
    Both both;
    Callback<int>::Bind<&Second::OnHit>(both)(1);
    Callback<int>(both, static_cast<void (Both::*)(int)>(&Second::OnHit))(2);
    Callback<int>(both, &Both::OnHit)(3);
    Callback<int>::Bind<&Second::OnPlain>(both)(4);
    Callback<int>(both, static_cast<void (Both::*)(int)>(&Second::OnPlain))(5);
    EXPECT_THAT(both.heard, ElementsAre("both:102", "both:103", "both:104", "plain:104", "plain:105"));
    EXPECT_EQ(Callback<int>::Bind<&Second::OnHit>(both), Callback<int>(both, &Second::OnHit));
}

// Class-type arguments reach listeners by reference, so the method is called as itself.
struct Namer {
    virtual ~Namer() = default;
    virtual void OnName(std::string name) { names.push_back(name); }
    void OnNames(std::string first, const std::string& second) const { names.push_back(first + second); }
    mutable std::vector<std::string> names;
};
struct LoudNamer : Namer {
    void OnName(std::string name) override { names.push_back(name + "!"); }
};

TEST(CallbackTest, ClassTypeArgumentsReachVirtualAndConstMethods) {
    LoudNamer namer;
    const std::string hero = "hero";
    Callback<std::string>::Bind<&Namer::OnName>(namer)(hero);
    Callback<std::string>(namer, &Namer::OnName)(hero);
    const Namer& constant = namer;
    Callback<std::string, const std::string&>(constant, &Namer::OnNames)(hero, "ine");
    EXPECT_THAT(namer.names, ElementsAre("hero!", "hero!", "heroine"));
    EXPECT_EQ(hero, "hero");
}

}  // namespace
