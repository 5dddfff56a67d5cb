// The floors of game/: every #include "game/..." of game/ points down a floor, stays in its own
// area, or follows an arrow listed here between two areas of one floor; the arrows of a floor form
// no cycle. A forward declaration of a type, and a hub file defining functions of a lower floor's
// type, count as arrows too. The tree is read at test time, so a new file is checked without a
// build edit.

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
    // floor 1: the stage grid and the charge meter, actors, combat, skills, AI, statuses, moves, bots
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
    {"battle/bots", "battle/actors"},
    {"battle/bots", "battle/moves"},  // the bots read the held moves and the attack states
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
    {"features/menus", "features/quests"},    // the lazy loading knows the mission screen by its presenter
    {"features/menus", "features/arena"},     // the hero screen cleans typed names as the arena does
    {"features/menus", "features/effects"},   // number tweens, camera scripts
    {"features/menus", "features/services"},  // the settings read the gift-code replies
    {"features/scenes", "features/effects"},  // the damage overlay, stat rows
    {"features/scenes", "features/menus"},    // the victory's ad offers (VictoryRewardOffers)
    // floor 3: presentation, the save strategies, the rules that read the hub, the scenes, their
    // hooks and the screens' services, start-up, developer tools (the hub itself is the floor's root)
    {"hub/save", "hub/presentation"},
    {"hub/rules", "hub/presentation"},
    {"hub/rules", "hub/save"},  // the loadouts read the pet records
    {"hub/scenes", "hub/presentation"},
    {"hub/scenes", "hub/save"},
    {"hub/scenes", "hub/rules"},  // the menu's red dots
    {"hub/wiring", "hub/presentation"},
    {"hub/wiring", "hub/save"},
    {"hub/wiring", "hub/scenes"},  // the scenes' controllers and cameras the hooks load and wrap
    {"hub/wiring", "hub/rules"},  // the loadouts the hooks build from the hub
    {"hub/startup", "hub/presentation"},
    {"hub/startup", "hub/save"},
    {"hub/startup", "hub/rules"},
    {"hub/startup", "hub/scenes"},
    {"hub/startup", "hub/wiring"},
    {"hub/dev", "hub/save"},
    {"hub/dev", "hub/scenes"},  // the tutorial's developer panel
};

// A file directly in a floor's folder (game/hub/*.h, *.cpp: the hub, its construction and its
// scene table) is the floor's composition root: it builds every area of its floor, and every area
// of the floor takes the hub it builds, so no arrow is listed for it.
bool IsFloorRoot(const std::string& area) { return area != "core" && area.find('/') == std::string::npos; }

// Includes against the floors, file by file: none is left, and none is to come back (a fixed one
// fails EveryExceptionIsStillNeeded until it is taken out here).
const std::set<std::pair<std::string, std::string>> kExceptions{};

// Today's forward declarations of types the file may not include, and files defining functions
// that a lower floor declares, as (file, type, or class or function defined): each is to remove,
// and the list only shrinks, as the one above.
const std::set<std::pair<std::string, std::string>> kNameExceptions{
    // To remove: the core's interfaces and events name the actor, skill, status and loot types.
    {"game/core/CombatEvents.h", "Framework::Character::Actor"},
    {"game/core/CritEvent.h", "Framework::Character::Actor"},
    {"game/core/IDamageCalculator.h", "Framework::Character::Actor"},
    {"game/core/IPassive.h", "Framework::Character::Actor"},
    {"game/core/ISkillEngine.h", "Framework::Character::Actor"},
    {"game/core/ISkillEngine.h", "Framework::Skills::BaseSkill"},
    {"game/core/LootBag.h", "Framework::Items::CurrencyBag"},
    {"game/core/LootBag.h", "Framework::Items::EquipableItem"},
    {"game/core/LootBag.h", "Framework::Items::EquipmentBag"},
    {"game/core/LootBag.h", "Framework::Items::MaterialBag"},
    {"game/core/LootBag.h", "Framework::Items::RuneBag"},
    {"game/core/LootBag.h", "Framework::MaterialRuntime"},
    {"game/core/MainMenuEvent.h", "Framework::Menus::MainMenuPresenter"},
    {"game/core/StatusDealerQuery.h", "Framework::Damage::DamageDealer"},
    {"game/core/engines/ActorList.h", "Framework::Character::Actor"},
    {"game/core/engines/IInputHandler.h", "Framework::Character::Actor"},
    {"game/core/engines/IMovementEngine.h", "Framework::Character::Actor"},
    {"game/core/engines/IStatusEngine.h", "Framework::Character::Actor"},
    {"game/core/engines/IStatusEngine.h", "Framework::Status::BaseStatus"},
    {"game/data/rows/CostumeRows.h", "Framework::ILoot"},
    {"game/data/rows/EconomyRows.h", "Framework::ILoot"},
    {"game/data/rows/StageRows.h", "Framework::Attributes::TeamModifier"},
    // To remove: what the core declares and a higher floor defines.
    {"game/battle/combat/HitEvents.cpp", "NotifyHitListeners"},
    {"game/battle/combat/HitEvents.cpp", "SendBeginCalculation"},
    {"game/battle/combat/HitEvents.cpp", "SendDamageResult"},
    {"game/battle/combat/HitEvents.cpp", "SendKilledBy"},
    {"game/battle/status/StatusAddons.cpp", "IsSameStatus"},
    {"game/battle/status/StatusAddons.cpp", "ListenStatusAdded"},
    {"game/battle/status/StatusAddons.cpp", "ListenStatusRemoved"},
    {"game/battle/status/StatusAddons.cpp", "StatusClassOf"},
    {"game/battle/status/StatusDealerQuery.cpp", "StatusDamageDealer"},
    {"game/features/items/LootBag.cpp", "LootBag"},
    // To remove: the hero, its controls and the bots know the loadout, the profile, the hub and
    // the attack states by name.
    {"game/battle/actors/hero/PlayerActor.h", "Framework::PlayerGameplayData"},
    {"game/battle/actors/hero/PlayerActor.h", "Framework::Progression::PetActor"},
    {"game/battle/actors/hero/PlayerActor.h", "Framework::Progression::WeaponMasteryRuntime"},
    {"game/battle/actors/hero/PlayerActor.h", "Framework::Status::BaseStatus"},
    {"game/battle/actors/input/BaseInputHandler.h", "Framework::Monsters::AIBehaviorDatabase"},
    {"game/battle/actors/states/BaseSkillState.h", "Framework::Character::BaseJumpAttackState"},
    {"game/battle/actors/states/BaseSkillState.h", "Framework::Character::BaseLandingAttackState"},
    {"game/battle/actors/states/BaseSkillState.h", "Framework::Character::BasicAttackState"},
    {"game/battle/bots/BotNodeKit.h", "Framework::PlayerData"},
    {"game/battle/bots/BotNodeKit.h", "Framework::Progression::WeaponMasteryRuntime"},
    // To remove: features that take the hub, its icon handlers or reward popups, or a feature
    // beside them that their floor's arrows don't allow.
    {"game/features/arena/ArenaRecords.h", "Framework::GameSceneManager"},
    {"game/features/arena/ArenaUtils.h", "Framework::GameSceneManager"},
    {"game/features/arena/ArenaUtils.h", "Framework::PlayerData"},
    {"game/features/items/LootDropFactory.h", "Framework::IconSlotHandler"},
    {"game/features/items/ui/ItemSlotFactory.h", "Framework::IconSlotHandler"},
    {"game/features/menus/CommunityPresenter.h", "Framework::IconSlotHandler"},
    {"game/features/menus/CommunityPresenter.h", "Framework::RewardsEffectManager"},
    {"game/features/menus/CommunityPresenter.h", "Framework::Save::ISaveLoadManager"},
    {"game/features/menus/SettingsPresenter.h", "Framework::RewardsEffectManager"},
    {"game/features/profile/FakePlayerGenerator.h", "Framework::GameSceneManager"},
    {"game/features/progression/Pets.h", "Framework::PlayerData"},
    {"game/features/progression/crafting/CraftingManager.h", "Framework::RewardsEffectManager"},
    {"game/features/scenes/AdventureScene.h", "Framework::GameSceneManager"},
    {"game/features/scenes/GameplayScene.h", "Framework::GameSceneManager"},
    {"game/features/scenes/RaidModeDialogPresenter.h", "Framework::IconSlotHandler"},
    {"game/features/scenes/events/GraveResurrectionEvent.h", "Framework::GameSceneManager"},
    {"game/features/services/RateManager.h", "Framework::PlayerData"},
    {"game/features/shop/GameStoreAdsManager.h", "Framework::Menus::MainMenuPresenter"},
    {"game/features/shop/GameStoreAdsManager.h", "Framework::PlayerData"},
    {"game/features/shop/offers/PackagePopups.h", "Framework::GameSceneManager"},
    {"game/features/shop/store/IStoreItem.h", "Framework::GameSceneManager"},
    {"game/features/stages/tower/TowerMemories.h", "Framework::ILoot"},
    // To remove: functions of features that read the hub, defined on the hub's floor.
    {"game/hub/scenes/ArenaSnapshotCapture.cpp", "ArenaData"},
    {"game/hub/scenes/ArenaSnapshotCapture.cpp", "ArenaUtils"},
    {"game/hub/rules/FakePlayerGenerator.cpp", "FakePlayerGenerator"},
    {"game/hub/rules/GameStoreAdsManagerReads.cpp", "GameStoreAdsManager"},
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

// Why area `from` may not lean on area `to`, or nothing.
std::optional<std::string> ArrowRefusal(const std::string& from, const std::string& to) {
    if (from == to) return std::nullopt;
    const std::string arrow = from + " -> " + to;
    if (FloorOf(to) > FloorOf(from)) return arrow + " reaches up a floor";
    if (FloorOf(to) == FloorOf(from) && !IsFloorRoot(from) && !IsFloorRoot(to) && !kSameFloorArrows.contains({from, to}))
        return arrow + " is not an allowed arrow of its floor";
    return std::nullopt;
}

// Why `file` may not include `target` (both relative to the source folder), or nothing.
std::optional<std::string> Refusal(const std::string& file, const std::string& target) {
    const auto from = AreaOf(file);
    const auto to = AreaOf(target);
    if (!from) return "is on no floor of game/";
    if (!to) return "includes " + target + ", which is on no floor of game/";
    if (kExceptions.contains({file, target})) return std::nullopt;
    if (const auto why = ArrowRefusal(*from, *to)) return *why + " (" + target + ")";
    return std::nullopt;
}

using Arrows = std::set<std::pair<std::string, std::string>>;

// One cycle of `arrows` as the areas it passes (the first again at the end), or nothing.
std::optional<std::vector<std::string>> FindCycle(const Arrows& arrows) {
    std::map<std::string, std::vector<std::string>> next;
    for (const auto& [from, to] : arrows) next[from].push_back(to);
    std::map<std::string, int> state;  // 1 on the current path, 2 done
    std::vector<std::string> path;
    std::optional<std::vector<std::string>> found;
    auto visit = [&](auto& self, const std::string& area) -> void {
        state[area] = 1;
        path.push_back(area);
        for (const auto& to : next[area]) {
            if (found) break;
            if (state[to] == 1) {
                found.emplace(std::find(path.begin(), path.end(), to), path.end());
                found->push_back(to);
            } else if (state[to] == 0) {
                self(self, to);
            }
        }
        path.pop_back();
        state[area] = 2;
    };
    for (const auto& [from, to] : arrows)
        if (!found && state[from] == 0) visit(visit, from);
    return found;
}

struct Include {
    std::string file;
    int line;
    std::string target;
};

struct Source {
    std::string file;
    std::vector<std::string> lines;
};

// Every source of game/, read once, by file name.
const std::vector<Source>& GameSources() {
    static const std::vector<Source> sources = [] {
        const fs::path root = RPG_SOURCE_DIR;
        std::vector<Source> out;
        for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".in")) continue;
            Source source{entry.path().lexically_relative(root).generic_string(), {}};
            std::ifstream in(entry.path());
            for (std::string text; std::getline(in, text);) source.lines.push_back(std::move(text));
            out.push_back(std::move(source));
        }
        std::sort(out.begin(), out.end(), [](const Source& a, const Source& b) { return a.file < b.file; });
        return out;
    }();
    return sources;
}

std::vector<Include> GameIncludes() {
    static const std::regex include(R"(^\s*#\s*include\s*"(game/[^"]+)\")");
    std::vector<Include> out;
    std::smatch m;
    for (const Source& source : GameSources())
        for (std::size_t i = 0; i < source.lines.size(); ++i)
            if (source.lines[i].find("include") != std::string::npos &&
                std::regex_search(source.lines[i], m, include))
                out.push_back({source.file, int(i) + 1, m[1].str()});
    return out;
}

bool IsHeader(const std::string& file) {
    return file.ends_with(".h");
}

// A name met at namespace scope: a forward declaration, or a function defined out of its class.
struct Named {
    std::string file;
    int line;
    std::string name;   // as written; a forward declaration's qualified by its namespaces
    std::string scope;  // a definition's namespaces ("A::B::")
};

// What the declarations of game/ say, read line by line at namespace scope. Headers are written
// one declaration per line and unindented inside namespaces, which is all this reading needs.
struct Declarations {
    std::map<std::string, std::set<std::string>> typeAreas;      // a class defined in a header
    std::map<std::string, std::set<std::string>> functionAreas;  // a free function a header declares
    std::vector<Named> forwardDeclarations;
    std::vector<Named> definitions;  // qualified (or free) functions a .cpp defines
};

// The code of a line: comments gone, literals emptied, so their braces don't count.
std::string CodeOf(const std::string& line, bool& inComment) {
    std::string code;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (inComment) {
            if (line.compare(i, 2, "*/") == 0) inComment = false, ++i;
            continue;
        }
        if (line.compare(i, 2, "//") == 0) break;
        if (line.compare(i, 2, "/*") == 0) {
            inComment = true, ++i;
            continue;
        }
        code += line[i];
        if (line[i] == '"' || line[i] == '\'') {
            const char quote = line[i];
            while (++i < line.size() && line[i] != quote)
                if (line[i] == '\\') ++i;
            code += quote;
        }
    }
    return code;
}

void ReadDeclarations(Declarations& out, const std::string& file, const std::vector<std::string>& lines) {
    static const std::regex classHead(
        R"(^(?:template\s*<.*>\s*)?(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?([:{;]))");
    static const std::regex namespaceHead(R"(^\s*(?:inline\s+)?namespace\s*([\w:]*)\s*\{)");
    static const std::regex skipped(
        R"(^(?:#|namespace\b|using\b|template\b|typedef\b|class\b|struct\b|enum\b|union\b|static_assert\b|friend\b|extern\s*"|\}))");
    static const std::regex function(R"(^[^=;{}()]*?\b((?:\w+::)*)(~?\w+)\s*\()");
    const auto area = AreaOf(file);
    if (!area) return;
    // One entry a brace: the namespace it opens ("" unnamed), or nothing for any other brace.
    std::vector<std::optional<std::string>> braces;
    bool inComment = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string code = CodeOf(lines[i], inComment);
        const bool atNamespaceScope =
            std::all_of(braces.begin(), braces.end(), [](const auto& b) { return b.has_value(); });
        const bool unnamed =
            std::any_of(braces.begin(), braces.end(), [](const auto& b) { return b && b->empty(); });
        std::string scope;
        for (const auto& b : braces)
            if (b && !b->empty()) scope += *b + "::";
        std::smatch m;
        const std::size_t start = code.find_first_not_of(" \t");
        const std::string trimmed = start == std::string::npos ? "" : code.substr(start);
        // The cheap tests first: the expressions are slow on every line of the tree.
        const bool classLike =
            trimmed.starts_with("class") || trimmed.starts_with("struct") || trimmed.starts_with("template");
        if (atNamespaceScope && classLike && std::regex_search(trimmed, m, classHead)) {
            if (m[2] == ";")
                out.forwardDeclarations.push_back({file, int(i) + 1, scope + m[1].str(), ""});
            else if (IsHeader(file))
                out.typeAreas[scope + m[1].str()].insert(*area);
        } else if (atNamespaceScope && !unnamed && start == 0 && code.find('(') != std::string::npos &&
                   !std::regex_search(code, skipped) && std::regex_search(code, m, function) &&
                   m[2] != "operator") {
            if (IsHeader(file) && m[1].length() == 0)
                out.functionAreas[scope + m[2].str()].insert(*area);
            else if (!IsHeader(file) && code.find(';') >= code.find('{'))  // a body, not a declaration
                out.definitions.push_back({file, int(i) + 1, m[1].str() + m[2].str(), scope});
        }
        const bool opensNamespace =
            code.find("namespace") != std::string::npos && std::regex_search(code, m, namespaceHead);
        bool first = true;
        for (const char c : code) {
            if (c == '{') {
                braces.push_back(opensNamespace && first ? std::optional<std::string>(m[1].str())
                                                         : std::nullopt);
                first = false;
            } else if (c == '}' && !braces.empty()) {
                braces.pop_back();
            }
        }
    }
}

const Declarations& GameDeclarations() {
    static const Declarations declarations = [] {
        Declarations out;
        for (const Source& source : GameSources()) ReadDeclarations(out, source.file, source.lines);
        return out;
    }();
    return declarations;
}

// The areas a name written in namespace `scope` ("A::B::") reaches in `table`, looked up from the
// innermost namespace out as the compiler does.
std::set<std::string> Lookup(const std::map<std::string, std::set<std::string>>& table, std::string scope,
                             const std::string& name) {
    for (;;) {
        if (const auto it = table.find(scope + name); it != table.end()) return it->second;
        if (scope.empty()) return {};
        const std::size_t outer = scope.rfind("::", scope.size() - 3);
        scope.resize(outer == std::string::npos ? 0 : outer + 2);
    }
}

// The areas of the class (or else the header) that declares what `definition` defines.
std::set<std::string> OwnerAreas(const Declarations& d, const Named& definition) {
    const std::size_t cut = definition.name.rfind("::");
    if (cut != std::string::npos)
        if (auto owners = Lookup(d.typeAreas, definition.scope, definition.name.substr(0, cut));
            !owners.empty())
            return owners;
    return Lookup(d.functionAreas, definition.scope, definition.name);
}

// A forward declaration or an out-of-class definition that leans on another area against the
// floors: `key` is the declared type, or the class (else the function) defined.
struct NameArrow {
    std::string file;
    int line;
    std::string key;
    std::string why;
};

// Of the arrows `refuse` judges from each owner area, the refusal when none is allowed (a name
// that two areas define is taken at its best), else nothing.
template <class Refuse>
std::optional<std::string> BestRefusal(const std::set<std::string>& owners, Refuse refuse) {
    std::optional<std::string> why;
    for (const auto& owner : owners) {
        why = refuse(owner);
        if (!why) return std::nullopt;
    }
    return why;
}

// Every forward declaration of a type of another area the file may not include, and every
// definition in a file of a function whose class or header sits on a lower floor (the lower code
// calls up into it), found by name against the classes and functions that game/'s headers declare.
std::vector<NameArrow> NameArrows() {
    const Declarations& d = GameDeclarations();
    std::vector<NameArrow> out;
    for (const Named& declared : d.forwardDeclarations) {
        const auto type = d.typeAreas.find(declared.name);
        if (type == d.typeAreas.end()) continue;  // a host or framework type
        const std::string from = *AreaOf(declared.file);
        if (const auto why =
                BestRefusal(type->second, [&](const std::string& to) { return ArrowRefusal(from, to); }))
            out.push_back(
                {declared.file, declared.line, declared.name, "declares " + declared.name + ": " + *why});
    }
    for (const Named& defined : d.definitions) {
        const std::string at = *AreaOf(defined.file);
        const auto owners = OwnerAreas(d, defined);
        if (owners.empty()) continue;
        const auto why = BestRefusal(owners, [&](const std::string& owner) -> std::optional<std::string> {
            if (FloorOf(owner) >= FloorOf(at)) return std::nullopt;
            return owner + " -> " + at + " reaches up a floor";
        });
        const std::size_t cut = defined.name.rfind("::");
        const std::string key = cut == std::string::npos ? defined.name : defined.name.substr(0, cut);
        if (why) out.push_back({defined.file, defined.line, key, "defines " + defined.name + ": " + *why});
    }
    return out;
}

TEST(LayeringTest, EveryIncludeOfGameFollowsTheFloors) {
    const auto includes = GameIncludes();
    ASSERT_FALSE(includes.empty()) << "no game/ sources under " << RPG_SOURCE_DIR;
    for (const auto& inc : includes)
        if (const auto why = Refusal(inc.file, inc.target)) ADD_FAILURE() << inc.file << ":" << inc.line << ": " << *why;
}

TEST(LayeringTest, EveryForwardDeclarationAndDefinitionFollowsTheFloors) {
    ASSERT_FALSE(GameDeclarations().typeAreas.empty()) << "no classes read under " << RPG_SOURCE_DIR;
    for (const auto& arrow : NameArrows())
        if (!kNameExceptions.contains({arrow.file, arrow.key}))
            ADD_FAILURE() << arrow.file << ":" << arrow.line << ": " << arrow.why;
}

TEST(LayeringTest, TheArrowsOfAFloorFormNoCycle) {
    const auto joined = [](const std::vector<std::string>& areas) {
        std::string text;
        for (const auto& area : areas) text += (text.empty() ? "" : " -> ") + area;
        return text;
    };
    if (const auto cycle = FindCycle(kSameFloorArrows))
        ADD_FAILURE() << joined(*cycle) << " closes a cycle: break one arrow";

    EXPECT_EQ(FindCycle({{"a", "b"}, {"b", "c"}, {"c", "d"}, {"c", "a"}}),
              (std::vector<std::string>{"a", "b", "c", "a"}));
    EXPECT_EQ(FindCycle({{"a", "a"}}), (std::vector<std::string>{"a", "a"}));
    EXPECT_FALSE(FindCycle({{"a", "b"}, {"b", "c"}, {"a", "c"}, {"d", "c"}}));  // two ways to c, no way back
}

TEST(LayeringTest, EveryExceptionIsStillNeeded) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& inc : GameIncludes()) seen.insert({inc.file, inc.target});
    for (const auto& [file, target] : kExceptions) {
        EXPECT_TRUE(seen.contains({file, target})) << file << " no longer includes " << target << ": drop the exception";
        const auto from = AreaOf(file);
        const auto to = AreaOf(target);
        ASSERT_TRUE(from && to) << file << " -> " << target;
        EXPECT_TRUE(ArrowRefusal(*from, *to))
            << file << " -> " << target << " is allowed anyway: drop the exception";
    }
    std::set<std::pair<std::string, std::string>> refused;
    for (const auto& arrow : NameArrows()) refused.insert({arrow.file, arrow.key});
    for (const auto& exception : kNameExceptions)
        EXPECT_TRUE(refused.contains(exception))
            << exception.first << " no longer leans on " << exception.second
            << " against the floors: drop the exception";
}

TEST(LayeringTest, DeclarationsAreReadAtNamespaceScope) {
    const std::vector<std::string> lower{
        "namespace Framework::Shop {",
        "class Vault;  // a forward declaration of its own",
        "class Till : public Base {",
        "    struct Inner {};  // a member: not a type of the namespace",
        "    class Drawer;",
        "};",
        "void Open(int);",
        "}  // namespace Framework::Shop",
    };
    const std::vector<std::string> upper{
        "namespace Framework {",
        "class Till;  // no such type here: not Shop's",
        "namespace Shop {",
        "class Till;",
        "}",
        "namespace {",
        "void Open(int) {}  // a helper of its own",
        "}  // namespace",
        "std::string Shop::Till::Name() const {",
        "    const char* text = \"{ not a brace }\";",
        "}",
        "void Shop::Open(int) { /* { */ }",
        "}  // namespace Framework",
    };
    Declarations d;
    ReadDeclarations(d, "game/features/shop/Till.h", lower);
    ReadDeclarations(d, "game/hub/Till.cpp", upper);
    EXPECT_EQ(d.typeAreas,
              (std::map<std::string, std::set<std::string>>{{"Framework::Shop::Till", {"features/shop"}}}));
    EXPECT_EQ(d.functionAreas.count("Framework::Shop::Open"), 1u);
    std::vector<std::string> forward, defined;
    for (const Named& n : d.forwardDeclarations)
        forward.push_back(n.file + ":" + std::to_string(n.line) + " " + n.name);
    for (const Named& n : d.definitions) {
        defined.push_back(n.file + ":" + std::to_string(n.line) + " " + n.scope + n.name);
        EXPECT_EQ(OwnerAreas(d, n), (std::set<std::string>{"features/shop"})) << n.name;
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"game/features/shop/Till.h:2 Framework::Shop::Vault",
                                                 "game/hub/Till.cpp:2 Framework::Till",
                                                 "game/hub/Till.cpp:4 Framework::Shop::Till"}));
    EXPECT_EQ(defined, (std::vector<std::string>{"game/hub/Till.cpp:9 Framework::Shop::Till::Name",
                                                 "game/hub/Till.cpp:12 Framework::Shop::Open"}));
}

TEST(LayeringTest, TheRulesRefuseWhatReachesUpOrSideways) {
    struct Case {
        const char* file;
        const char* target;
        bool allowed;
    };
    const Case cases[] = {
        {"game/battle/actors/Actor.h", "game/core/ISkillEngine.h", true},                  // down a floor
        {"game/hub/GameSceneManager.cpp", "game/data/tables/Config.h", true},         // down three floors
        {"game/battle/actors/Actor.h", "game/battle/actors/engines/Foo.h", true},          // its own area
        {"game/core/engines/IHealth.h", "game/core/HitRecords.h", true},                   // core is one area
        {"game/battle/status/BaseStatus.h", "game/battle/skills/BaseSkill.h", true},       // a listed arrow
        {"game/battle/skills/BaseSkill.h", "game/battle/status/BaseStatus.h", false},      // its reverse
        {"game/battle/actors/Actor.cpp", "game/features/stages/raid/RaidModeManager.h", false},  // up a floor
        {"game/core/Foo.h", "game/hub/GameSceneManager.h", false},                    // up three
        {"game/data/sheets/Formula.h", "game/core/StatKey.h", false},                      // unlisted, floor 0
        {"game/features/items/Loot.h", "game/features/menus/Menu.h", false},               // unlisted, floor 2
        {"game/misc/Foo.h", "game/core/Foo.h", false},                                     // file on no floor
        {"game/core/Foo.h", "game/misc/Bar.h", false},                                     // target on no floor
    };
    for (const auto& c : cases)
        EXPECT_EQ(!Refusal(c.file, c.target).has_value(), c.allowed) << c.file << " -> " << c.target;
}

}  // namespace
