// Filling the arena's player list with 50 opponent rows from its warm pool (layout off, each row's
// icons asked through the shared context, names escaped for rich text), against writing the same
// texts and sprites into the same 50 rows' parts directly. Each iteration times both, so
// "x_baseline" compares them under the same load; "rows_made" stays at 50.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "game/features/menus/arena/ArenaPlayerList.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "host/ui/Layout.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace {

using namespace Framework;
using namespace Framework::Menus;

// Makes a named child with a rect under the parent, puts a T on it and returns that component by
// reference, so a row's fields can be pointed at it in one line.
template <class T> T& ListPart(Host::Transform& parent, const char* name) { return Host::GameObject::CreateWithRect(name, &parent).AddComponent<T>(); }

// The constructor builds the world and the destructor resets the engine, so the list pointer is
// good just for the life of this struct. UpdateData gets the address of the rows vector, which is
// why the records live here beside the list rather than in the constructor.
struct ArenaListBench {
    ArenaScrollView* list = nullptr;
    std::vector<std::shared_ptr<Arena::ArenaData>> rows;

    ArenaListBench() {
        // Set before anything is built, so that lesser messages do not reach the console, whose
        // output would slow the timed fills.
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject& root = Host::GameObject::CreateWithRect("Root");
        root.AddComponent<Host::UI::Canvas>();
        list = &ListPart<ArenaScrollView>(root.transform(), "List");
        list->contentHolder = &Host::GameObject::CreateWithRect("Content", &list->transform()).transform();
        list->layout = &list->contentHolder->gameObject().AddComponent<Host::UI::VerticalLayoutGroup>();
        Host::GameObject& row = Host::GameObject::CreateWithRect("Row", &root.transform());
        // The template hangs under Root and not under the content holder, and it is switched off,
        // so it does not count as one of the shown rows.
        row.SetActive(false);
        auto& cell = row.AddComponent<ArenaPlayerInfoCell>();
        Host::Transform& rt = row.transform();
        cell.rankBox = &ListPart<RankBox>(rt, "RankBox");
        cell.playerIcon = &ListPart<Host::UI::Image>(rt, "Avatar");
        cell.playerCountryFlag = &ListPart<Host::UI::Image>(rt, "Flag");
        cell.rankIcon = &ListPart<Host::UI::Image>(rt, "RankIcon");
        cell.playerName = &ListPart<Host::UI::RichText>(rt, "Name");
        cell.powerNumber = &ListPart<Host::UI::Text>(rt, "Power");
        cell.rankPoint = &ListPart<Host::UI::Text>(rt, "Points");
        cell.battleButton = &ListPart<Host::UI::Button>(rt, "Fight");
        list->rowTemplate = &row;
        // These three callbacks give the same answer for each player. The baseline loop below
        // writes the same three strings as literals, so a change here has to be made there too, or
        // the two sides no longer write the same sprites.
        list->SetFunctionRequestIcon([](const std::string&) { return std::string("Avatar/Warrior"); });
        list->SetFunctionRequestRankIcon([](int) { return std::string("Rank/Bronze"); });
        list->SetFunctionRequestCountryIcon([](const std::string&) { return std::string("Flag/VN"); });
        // Each record differs in id, points, name and power. The angle brackets give the rich text
        // escaping something to do: record 7 is "Player <7>" with 1007 points.
        for (int i = 0; i < 50; ++i) {
            auto record = std::make_shared<Arena::ArenaData>();
            record->userId = "user" + std::to_string(i);
            record->point = 1000 + i;
            record->basicPlayerInfo = std::make_shared<Arena::ArenaPlayerBasicInfo>(
                Arena::ArenaPlayerBasicInfo{"Player <" + std::to_string(i) + ">", "", "", 30, 5000 + i});
            rows.push_back(record);
        }
        list->UpdateData(&rows);  // the pool is warm from here on
    }
    ~ArenaListBench() { Host::Engine::Reset(); }
};

// The library's own time covers both halves of an iteration, the list's fill and the direct
// writes, so it is their sum. The two clocks kept here split them, and x_baseline is the figure to
// read for the list's overhead.
void BM_ArenaPlayerListFill50(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ArenaListBench b;
    Clock::duration filling{}, baseline{};
    std::size_t allocations = 0;
    for (auto _ : state) {
        // Read before the clock starts and compared after it stops, so the counter's own cost
        // stays out of the filling time and the baseline's string allocations stay out of
        // allocs_per_fill.
        const std::size_t before = Bench::AllocationCounter::count();
        const auto start = Clock::now();
        b.list->UpdateData(&b.rows);
        filling += Clock::now() - start;
        allocations += Bench::AllocationCounter::count() - before;
        const auto plainStart = Clock::now();
        for (std::size_t i = 0; i < b.rows.size(); ++i) {
            // Pairs cell i with record i. This relies on UpdateData having put at least as many
            // cells in rankCells as there are rows, so the fill has to come first.
            ArenaPlayerInfoCell& cell = *b.list->rankCells[i].get();
            const Arena::ArenaPlayerBasicInfo& info = *b.rows[i]->basicPlayerInfo;
            cell.playerIcon->sprite = "Avatar/Warrior";
            cell.playerCountryFlag->sprite = "Flag/VN";
            cell.rankIcon->sprite = "Rank/Bronze";
            // The name goes in as it is, with no escaping, so that work weighs on the list's side
            // of the ratio alone.
            cell.playerName->SetText("Lv." + std::to_string(info.Exp) + " " + info.PlayerName);
            cell.powerNumber->SetText(std::to_string(info.Power));
            cell.rankPoint->SetText(std::to_string(b.rows[i]->point));
        }
        baseline += Clock::now() - plainStart;
    }
    state.counters["rows_made"] = static_cast<double>(b.list->PoolSize());
    state.counters["allocs_per_fill"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // A ratio of sums over the whole run, not a mean of ratios: 300 ms of filling against 100 ms
    // of direct writes gives 3.
    state.counters["x_baseline"] = std::chrono::duration<double>(filling) / std::chrono::duration<double>(baseline);
}
BENCHMARK(BM_ArenaPlayerListFill50)->Unit(benchmark::kMicrosecond);

}  // namespace
