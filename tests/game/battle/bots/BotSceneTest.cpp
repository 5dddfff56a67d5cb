// A headless stage with a greatsword hero bot on its built-in trees (the main tree splicing the
// weapon's base tree, its skill and basic-attack trees), switched on through its tree input and
// ticked in the hero's input step: it walks right while nothing is in sight, turns to the dummy
// monster that comes in behind it and combos it until it dies, casting its slot skill whenever
// that is ready. The dummy takes a hit per Attack press in reach (the weapon's attack moves are
// not on this hero). The same seed repeats the presses and the frames exactly.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/random/Random.h"
#include "tests/game/battle/bots/BotKit.h"

namespace {

using namespace BotKit;
using Framework::Data::ItemType;

std::vector<std::shared_ptr<Framework::AIBehaviorData>> BuiltInRows() {
    std::ifstream in(HeroStateKit::DataDir() / "sheets" / "Core.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::shared_ptr<Framework::AIBehaviorData>> rows;
    const nlohmann::json core = nlohmann::json::parse(text.str());
    for (const auto& j : core.at("AIBehaviorData")) {
        auto row = std::make_shared<Framework::AIBehaviorData>();
        row->Id = j.at("Id");
        row->ItemType = *Tallowpine::Util::EnumParse<ItemType>(j.at("ItemType").get<std::string>(), false);
        row->BehaviorType = *Tallowpine::Util::EnumParse<Framework::BehaviorType>(j.at("BehaviorType").get<std::string>(), false);
        row->SkillId = std::stoi(j.at("SkillId").get<std::string>());
        row->BehaviorPath = j.at("BehaviorPath");
        row->CounterBehaviorPath = j.at("CounterBehaviorPath");
        rows.push_back(row);
    }
    return rows;
}

class BotSceneTest : public BotTest {
protected:
    struct Hits {
        Bot* bot = nullptr;
        Actor* dummy = nullptr;
        std::vector<std::string>* trace = nullptr;
        void OnAttack() {
            trace->push_back(std::to_string(Host::Time::frameCount()) + " attack");
            if (!dummy || dummy->IsDead() || std::fabs(dummy->transform().position().x - bot->X()) > 1.f) return;
            dummy->Health().SetCurrentHealth(dummy->Health().CurrentHealth() - 10.f);
            if (dummy->Health().CurrentHealth() <= 0.f) {
                dummy->SetIsDead(true);
                trace->push_back(std::to_string(Host::Time::frameCount()) + " dies");
            }
        }
        void OnSkill() { trace->push_back(std::to_string(Host::Time::frameCount()) + " skill"); }
    };

    std::vector<std::string> Run() {
        Host::Engine::Reset();
        SetUp();
        Host::Random::InitState(41);
        database = Framework::Monsters::AIBehaviorDatabase(BuiltInRows());
        std::vector<std::string> paths{"AI/Main", "AI/Empty", "AI/GreatSword/Base", "AI/GreatSword/BasicAttack",
                                       "AI/GreatSword/Skill2", "AI/GreatSword/Skill5", "AI/GreatSword/Dodge2"};
        PreloadBuiltIn(paths);
        std::vector<std::string> trace;
        Bot bot = MakeBot({0.f, 0.f, 0.f}, ItemType::GreatSword);
        // The slot skill is the dash, kept under the first skill's marker with a 3 s cooldown.
        auto& skill = *bot.hero->gameObject().GetComponent<DashState>();
        skill.SetCooldown(3.f);
        bot.hero->AddStateAs(typeid(Framework::Character::IFirstSkill), skill);
        Hits hits{&bot, nullptr, &trace};
        bot.input->SubscribeControl(ControlCode::Attack, ControlAction::Bind<&Hits::OnAttack>(hits));
        bot.input->SubscribeControl(ControlCode::Skill1, ControlAction::Bind<&Hits::OnSkill>(hits));
        Stand(bot);
        bot.tree->SetExternalBehavior(preloader->GetAsset<bt::TreeAsset>("AI/Main"));
        bot.input->SetActive(true);  // switches the tree on

        for (int i = 0; i < 60; ++i) Host::Engine::Step(kDt);
        const float walked = bot.X();
        trace.push_back("walked " + std::to_string(walked));
        EXPECT_GT(walked, 1.f) << "walks right without a target";

        Actor& dummy = MakeDummy({walked - 3.f, 0.f, 0.f}, 1, "Dummy");
        dummy.Health().SetMaxHealth(3000.f);  // some seconds of combos: the skill comes ready meanwhile
        dummy.Health().SetCurrentHealth(3000.f);
        hits.dummy = &dummy;
        bot.tree->SetExternalBehavior(preloader->GetAsset<bt::TreeAsset>("AI/Main"));  // loaded afresh with its target
        bot.input->SetActive(false);
        bot.input->SetActive(true);
        EXPECT_TRUE(StepUntil([&] { return bot.movement->DirectionSign() < 0.f; }, 120)) << "turns to the dummy";
        EXPECT_TRUE(StepUntil([&] { return dummy.IsDead(); }, 1200)) << "combos it to death";
        trace.push_back("frame " + std::to_string(Host::Time::frameCount()) + " x " + std::to_string(bot.X()));
        return trace;
    }
};

TEST_F(BotSceneTest, AGreatswordBotWalksOnTurnsCombosAndCastsAndRepeatsFromTheSameSeed) {
    const auto first = Run();
    const auto count = [&](const std::string& what) {
        return std::count_if(first.begin(), first.end(), [&](const std::string& line) { return line.ends_with(what); });
    };
    EXPECT_EQ(count(" dies"), 1);
    EXPECT_GE(count(" attack"), 6);
    EXPECT_GE(count(" skill"), 1) << "casts its skill when ready";
    const auto second = Run();
    EXPECT_EQ(first, second);
}

}  // namespace
