// Every services struct the hub's fillers make, made over the shipped hub on the built-in data and
// walked field by field: a required hook left empty, or a callback still declared as a bare
// std::function, fails here with its name. The walk knows no struct, so a new member is checked
// as it is declared; a new filler is one line of kFillers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/HookWalk.h"
#include "game/features/menus/MasteryScreenServices.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/arena/ArenaScreenServices.h"
#include "game/features/menus/arena/ArenaShopPresenter.h"
#include "game/features/quests/MissionPresenter.h"
#include "game/features/quests/xmas/SpecialEventPresenter.h"
#include "game/features/shop/blackmarket/BlackMarketScreen.h"
#include "game/features/shop/chests/ChestShops.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/tabs/ShopTabServices.h"
#include "game/features/scenes/events/StageEventSetUp.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/shop/vip/VipPresenter.h"
#include "game/hub/wiring/AdventureScreenServices.h"
#include "game/hub/wiring/DailyRewardDialogHooks.h"
#include "game/hub/wiring/DataServices.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/wiring/IconSlotServices.h"
#include "game/hub/wiring/MenuArenaScreen.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/scenes/ArenaScene.h"
#include "game/hub/scenes/MenuScene.h"
#include "game/hub/scenes/RaidScene.h"
#include "game/hub/scenes/TestScene.h"
#include "game/hub/scenes/TutorialScene.h"
#include "game/hub/wiring/MenuScreenHookParts.h"
#include "game/hub/wiring/MenuUpgradeScreenHooks.h"
#include "game/hub/wiring/MissionScreenHooks.h"
#include "game/hub/wiring/PiggyBankServices.h"
#include "game/hub/wiring/QuestHubServices.h"
#include "game/hub/wiring/RaidSceneHooks.h"
#include "game/hub/wiring/SaveGameDialogHooks.h"
#include "game/hub/wiring/SceneHookFillers.h"
#include "game/hub/wiring/SecretShopServices.h"
#include "game/hub/wiring/SettingsServices.h"
#include "game/hub/wiring/ShopTabHooks.h"
#include "game/hub/wiring/VipScreenHooks.h"
#include "game/hub/wiring/XmasScreenHooks.h"
#include "game/hub/presentation/DialogHelper.h"
#include "tests/game/hub/RoadKit.h"

namespace {

using namespace Framework;
using Menus::MenuScenePresenter;


// The unset required hooks of what one filler made; a filler that checks its own result reports
// through the error it throws.
using Walk = std::function<std::vector<std::string>(GameSceneManager&, MenuScenePresenter&)>;

// Runs each listed maker over one booted hub and its menu and gathers the names of the required
// hooks left empty. Walked turns a maker of any result type into a Walk, which calls it, unwraps
// the result through Made and passes it to UnsetHooks. Filled serves a maker that writes into a
// struct and answers with a bool. Fillers keeps the list, and the test joins what all the walks
// return into a single failure message. Makers run only when a Walk is called, so the hub and the
// menu must be up by then.
template <class T>
const T& Made(const T& services) {
    // Hands back the argument itself, not a copy, so the caller has to keep the struct alive while
    // it uses the result.
    return services;
}
// For a shared_ptr this more specialized overload wins, so the walk goes through the struct's
// fields and not over the pointer.
template <class T>
const T& Made(const std::shared_ptr<T>& services) {
    // Dereferenced without a check: a maker that returns a pointer must return one that is set.
    return *services;
}

// The makers return unrelated types, and wrapping each in a lambda gives them all the one
// signature a vector can hold. UnsetHooks is therefore instantiated here once for each maker's own
// result type.
template <class Make>
Walk Walked(const char* name, Make make) {
    // Both captures are copies, since the Walk outlives this call. The name is copied only as a
    // pointer, so it has to be a string literal or something that lives as long.
    return [name, make](GameSceneManager& hub, MenuScenePresenter& menu) -> std::vector<std::string> {
        try {
            // The result is held in a local because Made returns a reference into it, which
            // UnsetHooks is still reading.
            const auto services = make(hub, menu);
            return UnsetHooks(Made(services), name);
        } catch (const UnsetHookError& error) {
            // A maker that checks itself throws on an empty hook. Turning that error into a list
            // of one lets the remaining walks run and puts the message beside the others. An
            // exception of another type isn't caught here.
            return {error.what()};
        }
    };
}

// What a filler the scene asks for at run time fills; none without the hub is a failure too.
template <class Services>
Services Filled(const std::function<bool(Services&)>& fill) {
    // Starts out default-made, so a hook the filler doesn't touch stays as the struct declares it
    // and shows up in the walk.
    Services services;
    // Covers both ways to get nothing: there is no fill function at all, or it ran and answered
    // false. ADD_FAILURE records the failure without leaving the function, so the struct is still
    // returned and walked as it is.
    if (!fill || !fill(services)) ADD_FAILURE() << "a filler found no hub";
    return services;
}

// Returns a reference to one list shared by all callers; its entries are meant to be called and
// can't be changed through it.
const std::vector<Walk>& Fillers() {
    using Hub = GameSceneManager;
    using Menu = MenuScenePresenter;
    // Built on the first call and kept until the program ends. The lambdas capture nothing and
    // take the hub and the menu as arguments, so the list holds no pointer into a hub that a
    // fixture later tears down.
    static const std::vector<Walk> fillers = {
        Walked("MenuSceneServices", [](Hub& hub, Menu&) { return MakeMenuSceneServices(hub); }),
        Walked("MasteryScreenServices",
               [](Hub& hub, Menu&) { return Filled(MakeMenuSceneServices(hub).masteryServices.Get()); }),
        Walked("DailyRewardDialogServices",
               [](Hub& hub, Menu&) { return MakeDailyRewardDialogServices(hub); }),
        Walked("StageDetailServices",
               [](Hub& hub, Menu&) { return MakeStageDetailServices(hub, [](bool) {}); }),
        Walked("MapSelectionServices",
               [](Hub& hub, Menu& menu) { return MakeMapSelectionServices(hub, menu); }),
        Walked("SettingsServices", [](Hub& hub, Menu&) { return MakeSettingsServices(hub); }),
        Walked("ArenaScreenServices",
               [](Hub& hub, Menu& menu) { return MakeArenaScreenServices(hub, menu); }),
        Walked("ArenaShopServices", [](Hub& hub, Menu&) { return MakeArenaShopServices(hub); }),
        Walked("ArenaManagerServices",
               [](Hub& hub, Menu&) { return MakeArenaManagerServices(hub.RewardsEffectManager); }),
        Walked("StoreDatabase::Services", [](Hub& hub, Menu&) { return MakeStoreDatabaseServices(hub); }),
        Walked("StoreItemServices", [](Hub& hub, Menu&) { return hub.StoreManager->ItemServices; }),
        Walked("ChestShopServices", [](Hub& hub, Menu&) { return MakeChestShopServices(hub); }),
        Walked("ShopTabServices",
               [](Hub& hub, Menu&) {
                   // The filler writes into a struct its caller owns, so one is made here and
                   // returned for the walk.
                   ShopTabServices services;
                   FillShopTabServices(hub, services);
                   return services;
               }),
        Walked("PiggyBankServices",
               [](Hub& hub, Menu&) { return MakePiggyBankServices(*hub.RewardsEffectManager); }),
        Walked("IconSlotServices", [](Hub& hub, Menu&) { return MakeIconSlotServices(hub); }),
        Walked("QuestServices",
               [](Hub& hub, Menu&) {
                   // This maker takes three parts of the hub instead of the hub itself, so it can
                   // be handed its sources one by one.
                   return MakeQuestServices(hub.RewardsEffectManager, hub.SaveLoadManager,
                                            hub.IconDatabase());
               }),
        Walked("RaidDialogServices", [](Hub& hub, Menu&) { return MakeRaidDialogHooks(hub); }),
        Walked("MissionScreenServices",
               [](Hub& hub, Menu& menu) { return MissionScreenHooksFile::Services(menu, hub); }),
        Walked("XmasScreenServices",
               [](Hub& hub, Menu& menu) { return XmasScreenHooksFile::XmasServices(menu, hub); }),
        Walked("VipScreenServices",
               [](Hub& hub, Menu& menu) { return VipScreenHooksFile::VipServices(menu, hub); }),
        Walked("InventoryScreenServices",
               [](Hub& hub, Menu& menu) { return MakeInventoryScreenServices(hub, menu, {}); }),
        Walked("BlacksmithTabServices", [](Hub&, Menu& menu) { return MakeBlacksmithTabServices(menu); }),
        Walked("CraftingScreenServices",
               [](Hub& hub, Menu& menu) { return MakeCraftingScreenServices(hub, menu); }),
        Walked("PetTabServices", [](Hub&, Menu& menu) { return MakePetTabServices(menu); }),
        Walked("CommunityServices", [](Hub& hub, Menu&) { return MakeCommunityServices(hub); }),
        Walked("BlackMarketServices", [](Hub& hub, Menu&) { return MakeBlackMarketServices(hub); }),
        Walked("DialogHelperServices", [](Hub& hub, Menu&) { return MakeDialogHelperServices(hub); }),
        Walked("SaveGameDialogServices", [](Hub& hub, Menu&) { return MakeSaveGameDialogServices(hub); }),
        Walked("ShopGemPurchase", [](Hub&, Menu&) { return DialogHelper::GemPurchase(); }),
        Walked("AdsRewardsDialog::Services",
               [](Hub& hub, Menu&) {
                   // The manager is passed on by reference, so the pointer is checked before it is
                   // dereferenced. Throwing UnsetHookError makes a null manager one more line of
                   // the report, where a dereference would end the whole run.
                   if (!hub.AdsGiftManager) throw UnsetHookError("the hub's AdsGiftManager");
                   return DialogHelper::AdsRewardsServices(*hub.AdsGiftManager, AsyncGameSave(hub));
               }),
        // The hooks each battle scene is handed as the hub builds it.
        Walked("BattleMenuHooks", [](Hub& hub, Menu&) { return Stages::MakeBattleMenuHooks(hub); }),
        Walked("SceneDialogHooks", [](Hub& hub, Menu&) { return Stages::MakeSceneDialogHooks(hub); }),
        Walked("ArenaSceneHooks", [](Hub& hub, Menu&) { return Stages::MakeArenaSceneHooks(hub); }),
        Walked("AdventureSceneHooks", [](Hub& hub, Menu&) { return Stages::MakeAdventureSceneHooks(hub); }),
        Walked("TutorialSceneHooks", [](Hub& hub, Menu&) { return Stages::MakeTutorialSceneHooks(hub); }),
        Walked("WaveSceneHooks", [](Hub& hub, Menu&) { return Stages::MakeWaveSceneHooks(hub); }),
        Walked("RaidSceneHooks", [](Hub& hub, Menu&) { return Stages::MakeRaidSceneHooks(hub); }),
        Walked("TowerSceneHooks", [](Hub& hub, Menu&) { return Stages::MakeTowerSceneHooks(hub); }),
        // The services each battle scene fills from its hub at every step.
        Walked("AdventureSceneServices",
               [](Hub& hub, Menu&) { return Stages::MakeAdventureSceneServices(hub, nullptr); }),
        Walked("TutorialSceneServices", [](Hub& hub, Menu&) { return Stages::MakeTutorialSceneServices(hub); }),
        Walked("WaveSceneServices", [](Hub& hub, Menu&) { return Stages::MakeWaveSceneServices(hub); }),
        Walked("RaidSceneServices", [](Hub& hub, Menu&) { return Stages::MakeRaidSceneServices(hub); }),
        Walked("ArenaSceneServices", [](Hub& hub, Menu&) { return Stages::MakeArenaSceneServices(hub); }),
        Walked("WeaponSwitchSources",
               [](Hub& hub, Menu&) {
                   // What the hub adds to the adventure's weapon-switch lesson; the scene fills the rest.
                   Stages::StageEventSources sources;
                   // An empty coroutine takes the place of what the scene would set, so the walk
                   // doesn't report that hook as one the hub left out.
                   sources.weaponSwitch.loadNewRequestedAssets = []() -> Host::Task<void> { co_return; };
                   Stages::MakeAdventureSceneHooks(hub).fillStageEventSources(sources);
                   // Only the weapon-switch part is returned, so this entry says nothing about the
                   // other members of the sources.
                   return sources.weaponSwitch;
               }),
    };
    // The reference stays valid after the return because the list is static.
    return fillers;
}

// Adds nothing to the road fixture; it gives the test a suite name of its own in the report.
class HubWiringTest : public BootTest::RoadFixture {};

TEST_F(HubWiringTest, EveryFillerOfTheShippedHubFillsEveryRequiredHook) {
    // A returning player, so the tap leads to the menu with every screen's filler in reach.
    GameSceneManager* hub = BootTest::BootToTapToPlay();
    // Each pointer is asserted before use because the steps below dereference it, and a boot that
    // failed should stop here with a plain message.
    ASSERT_NE(hub, nullptr);
    // The records are written before the tap, because the tap acts on them when it decides where
    // to lead.
    BootTest::TutorialPlayedAndHeroNamed(*hub);
    ASSERT_TRUE(BootTest::TapToMainPage());
    // Fetched after the tap has reached the main page; the menu's presenter is what several makers
    // need as their second argument.
    MenuScenePresenter* menu = BootTest::MenuPresenter();
    ASSERT_NE(menu, nullptr);

    // Gaps are collected over the whole list and judged once at the end, so a single run names
    // them all instead of stopping at the first.
    std::vector<std::string> unset;
    // The walks run in list order on the same hub and menu, so whatever one maker changes there is
    // seen by the next. The inner loop keeps the returned vector alive while it runs, which is why
    // its strings can be moved out.
    for (const Walk& walk : Fillers())
        for (std::string& path : walk(*hub, *menu)) unset.push_back(std::move(path));
    // Puts each name on a line of its own: two gaps A and B give a line break, two spaces and A,
    // then the same with B.
    std::string names;
    for (const std::string& path : unset) names += "\n  " + path;
    EXPECT_TRUE(unset.empty()) << "required hooks the hub leaves unset:" << names;
}

}  // namespace
