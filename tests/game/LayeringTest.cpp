// The floors of game/: every #include "game/..." of game/ points down a floor, stays in its own
// area, or follows an arrow listed here between two areas of one floor. The tree is read at test
// time, so a new file is checked without a build edit.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Floor of each top folder of game/: core and data at the bottom, the hub on top.
const std::map<std::string, int> kFloors{{"core", 0}, {"data", 0}, {"battle", 1}, {"features", 2}, {"hub", 3}};

// Arrows between areas of one floor, each pointing down the floor's order (listed bottom-up).
const std::set<std::pair<std::string, std::string>> kSameFloorArrows{
    // floor 0: the sheet reader, then the tables and rows read with it, the save records, the core
    {"data/tables", "data/sheets"},
    {"data/rows", "data/sheets"},
    {"data/rows", "data/tables"},
    {"data/save", "data/sheets"},
    {"data/save", "data/rows"},
    {"data/save", "data/tables"},
    {"core", "data/sheets"},
    {"core", "data/rows"},
    {"core", "data/tables"},
    {"core", "data/save"},
    // floor 1: the stage grid and the charge meter, actors, combat, skills, AI, statuses
    {"battle/actors", "battle/grid"},
    {"battle/actors", "battle/weapons"},
    {"battle/combat", "battle/actors"},
    {"battle/combat", "battle/grid"},
    {"battle/combat", "battle/weapons"},
    {"battle/skills", "battle/actors"},
    {"battle/skills", "battle/combat"},
    {"battle/skills", "battle/grid"},
    {"battle/ai", "battle/actors"},
    {"battle/ai", "battle/skills"},
    {"battle/ai", "battle/moves"},  // the bots read the held moves and the attack states
    {"battle/status", "battle/actors"},
    {"battle/status", "battle/combat"},
    {"battle/status", "battle/skills"},
    {"battle/status", "battle/ai"},
    {"battle/moves", "battle/actors"},
    {"battle/moves", "battle/combat"},
    {"battle/moves", "battle/weapons"},
    {"battle/moves", "battle/status"},
    {"battle/moves", "battle/skills"},
    {"battle/passives", "battle/actors"},
    {"battle/passives", "battle/combat"},
    {"battle/passives", "battle/weapons"},
    {"battle/passives", "battle/skills"},
    {"battle/passives", "battle/status"},
    {"battle/passives", "battle/moves"},
    // floor 2: items, shop, progression, arena, services; the profile, then quests and menus on top
    {"features/shop", "features/items"},
    {"features/shop", "features/services"},  // the ads read their remote experiments and app key
    {"features/progression", "features/items"},
    {"features/progression", "features/shop"},
    {"features/arena", "features/items"},
    {"features/arena", "features/progression"},
    {"features/arena", "features/stages"},  // the arena opens with an adventure stage
    {"features/quests", "features/items"},
    {"features/quests", "features/stages"},
    {"features/quests", "features/progression"},
    {"features/quests", "features/profile"},
    {"features/quests", "features/shop"},  // the daily reward dialogs ask for rewarded ads
    {"features/services", "features/items"},
    {"features/profile", "features/items"},
    {"features/profile", "features/progression"},
    {"features/profile", "features/arena"},
    {"features/profile", "features/stages"},
    {"features/menus", "features/shop"},
    {"features/menus", "features/stages"},
    {"features/menus", "features/profile"},
    {"features/scenes", "features/items"},
    {"features/scenes", "features/progression"},
    {"features/scenes", "features/profile"},
    {"features/scenes", "features/stages"},
    {"features/scenes", "features/arena"},  // the arena battle and its result screen
    {"features/monsters", "features/items"},
    {"features/stages", "features/shop"},  // the raid's daily tickets grow with the VIP rank
    {"features/menus", "features/progression"},
    {"features/menus", "features/items"},
    {"features/menus", "features/quests"},  // the lazy loading knows the mission screen by its presenter
    {"features/menus", "features/arena"},  // the hero screen cleans typed names as the arena does
    {"features/menus", "features/effects"},   // number tweens, camera scripts
    {"features/menus", "features/services"},  // the settings read the gift-code replies
    {"features/scenes", "features/effects"},  // the damage overlay, stat rows
    // floor 3: presentation, the save strategies, the hub and start-up
    {"hub/save", "hub/presentation"},
    {"hub/boot", "hub/presentation"},
    {"hub/boot", "hub/save"},
};

// Today's remaining includes against the floors, file by file: each is to remove, and the list
// only shrinks (a fixed one fails EveryExceptionIsStillNeeded until it is taken out here).
const std::set<std::pair<std::string, std::string>> kExceptions{
    {"game/battle/actors/hero/PlayerActor.cpp", "game/battle/status/StatusEngine.h"},
    // To remove: the hero and the battle controls read the profile, the shop and the hub.
    {"game/battle/actors/hero/PlayerActor.cpp", "game/features/profile/PlayerGameplayData.h"},
    {"game/battle/actors/controls/BattleControls.cpp", "game/features/profile/PlayerGameplayData.h"},
    {"game/battle/actors/controls/BattleControls.cpp", "game/features/shop/vip/VipManager.h"},
    {"game/battle/actors/controls/BattleControls.cpp", "game/hub/boot/GameSceneManager.h"},
    // To remove: features that read the hub or the save strategies' record owners.
    {"game/features/menus/MenuSceneController.cpp", "game/hub/boot/GameSceneManager.h"},
    {"game/features/profile/PlayerGameplayData.cpp", "game/hub/boot/GameSceneManager.h"},
    {"game/features/profile/PlayerGameplayData.cpp", "game/hub/save/PetRecords.h"},
    {"game/features/profile/PlayerGameplayData.cpp", "game/hub/presentation/IconDatabase.h"},
};

// "core" is one area; elsewhere an area is a floor folder and its first subfolder
// ("battle/actors"); a file directly in a floor folder belongs to the floor's own area.
std::optional<std::string> AreaOf(const std::string& path) {
    static const std::regex shape(R"(game/([^/]+)/(?:([^/]+)/)?.*)");
    std::smatch m;
    if (!std::regex_match(path, m, shape) || !kFloors.contains(m[1].str())) return std::nullopt;
    if (m[1] == "core" || !m[2].matched) return m[1].str();
    return m[1].str() + "/" + m[2].str();
}

int FloorOf(const std::string& area) { return kFloors.at(area.substr(0, area.find('/'))); }

// Why `file` may not include `target` (both relative to the source folder), or nothing.
std::optional<std::string> Refusal(const std::string& file, const std::string& target) {
    const auto from = AreaOf(file);
    const auto to = AreaOf(target);
    if (!from) return "is on no floor of game/";
    if (!to) return "includes " + target + ", which is on no floor of game/";
    if (*from == *to || kExceptions.contains({file, target})) return std::nullopt;
    const std::string arrow = *from + " -> " + *to;
    if (FloorOf(*to) > FloorOf(*from)) return arrow + " reaches up a floor (" + target + ")";
    if (FloorOf(*to) == FloorOf(*from) && !kSameFloorArrows.contains({*from, *to}))
        return arrow + " is not an allowed arrow of its floor (" + target + ")";
    return std::nullopt;
}

struct Include {
    std::string file;
    int line;
    std::string target;
};

std::vector<Include> GameIncludes() {
    static const std::regex include(R"(^\s*#\s*include\s*"(game/[^"]+)\")");
    const fs::path root = RPG_SOURCE_DIR;
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".in")) continue;
        const std::string file = entry.path().lexically_relative(root).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        std::smatch m;
        for (int line = 1; std::getline(in, text); ++line)
            if (std::regex_search(text, m, include)) out.push_back({file, line, m[1].str()});
    }
    std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return out;
}

TEST(LayeringTest, EveryIncludeOfGameFollowsTheFloors) {
    const auto includes = GameIncludes();
    ASSERT_FALSE(includes.empty()) << "no game/ sources under " << RPG_SOURCE_DIR;
    for (const auto& inc : includes)
        if (const auto why = Refusal(inc.file, inc.target)) ADD_FAILURE() << inc.file << ":" << inc.line << ": " << *why;
}

TEST(LayeringTest, EveryExceptionIsStillNeeded) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& inc : GameIncludes()) seen.insert({inc.file, inc.target});
    for (const auto& [file, target] : kExceptions) {
        EXPECT_TRUE(seen.contains({file, target})) << file << " no longer includes " << target << ": drop the exception";
        const auto from = AreaOf(file);
        const auto to = AreaOf(target);
        ASSERT_TRUE(from && to) << file << " -> " << target;
        EXPECT_TRUE(*from != *to && (FloorOf(*to) > FloorOf(*from) || !kSameFloorArrows.contains({*from, *to})))
            << file << " -> " << target << " is allowed anyway: drop the exception";
    }
}

TEST(LayeringTest, TheRulesRefuseWhatReachesUpOrSideways) {
    struct Case {
        const char* file;
        const char* target;
        bool allowed;
    };
    const Case cases[] = {
        {"game/battle/actors/Actor.h", "game/core/ISkillEngine.h", true},                  // down a floor
        {"game/hub/boot/GameSceneManager.cpp", "game/data/tables/Config.h", true},         // down three floors
        {"game/battle/actors/Actor.h", "game/battle/actors/engines/Foo.h", true},          // its own area
        {"game/core/engines/IHealth.h", "game/core/HitRecords.h", true},                   // core is one area
        {"game/battle/status/BaseStatus.h", "game/battle/skills/BaseSkill.h", true},       // a listed arrow
        {"game/battle/skills/BaseSkill.h", "game/battle/status/BaseStatus.h", false},      // its reverse
        {"game/battle/actors/Actor.cpp", "game/features/stages/raid/RaidModeManager.h", false},  // up a floor
        {"game/core/Foo.h", "game/hub/boot/GameSceneManager.h", false},                    // up three
        {"game/data/sheets/Formula.h", "game/core/StatKey.h", false},                      // unlisted, floor 0
        {"game/features/items/Loot.h", "game/features/menus/Menu.h", false},               // unlisted, floor 2
        {"game/misc/Foo.h", "game/core/Foo.h", false},                                     // file on no floor
        {"game/core/Foo.h", "game/misc/Bar.h", false},                                     // target on no floor
    };
    for (const auto& c : cases)
        EXPECT_EQ(!Refusal(c.file, c.target).has_value(), c.allowed) << c.file << " -> " << c.target;
}

}  // namespace
