// The menu's part of the mastery screens: it builds them from the hub's services and opens their
// one-time tutorials.
#include "framework/ui/TransitionMap.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/menus/ChargeMasteryPresenter.h"
#include "game/features/menus/MasteryScreenServices.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/WeaponMasteryTutorialPresenter.h"
#include "game/features/progression/SwapSkillPresenter.h"

namespace Framework::Menus {

std::shared_ptr<WeaponMasteryPresenter> MenuScenePresenter::InitializeWeaponMasteryView(const MasteryScreenServices& services) {
    Host::GameObject& root = gameObject();
    if (!services.playerData || !services.weaponMasteries || !services.chargeMasteries || !services.tutorialSave) return nullptr;
    if (!root.GetComponentInChildren<WeaponMasteryView>(true)) return nullptr;
    auto swap = std::make_shared<Progression::SwapSkillPresenter>(*this, root.transform());
    auto charge = std::make_shared<ChargeMasteryPresenter>(*this, root.transform(), *services.playerData, *services.chargeMasteries);
    charge->NotEnoughNotice = services.notEnoughNotice;
    charge->SaveGame = services.saveGame;
    auto weapon = std::make_shared<WeaponMasteryPresenter>(*this, root.transform(), *services.playerData, swap, charge,
                                                           *services.weaponMasteries);
    weapon->NotEnoughNotice = services.notEnoughNotice;
    weapon->AutoHideNotice = services.autoHideNotice;
    weapon->OpenPriceSlider = services.openPriceSlider;
    weapon->ShowYesNo = services.showYesNo;
    weapon->SaveGame = services.saveGame;
    weapon->AllowBackTransition();
    AddViewPresenter(weapon);

    Save::TutorialSave& tutorial = *services.tutorialSave;
    auto& hooks = _masteryTutorialHooks.value();
    hooks.clear();
    // The hooks and the walks' callbacks hold a handle, not the menu itself: a walk can end after
    // the menu has gone.
    const Host::Handle<MenuScenePresenter> self(this);
    if (!tutorial.CompleteWeaponMastery) {
        std::weak_ptr<WeaponMasteryPresenter> weakWeapon = weapon;
        hooks.push_back(weapon->OnShowing.Subscribe([self, weakWeapon, &tutorial, open = services.openWeaponTutorial] {
            MenuScenePresenter* menu = self.get();
            // Offered at every showing until the walk has run to its end.
            if (!menu || weakWeapon.expired() || menu->_weaponTutorialOpen || tutorial.CompleteWeaponMastery) return;
            menu->_weaponTutorialOpen = true;
            open(*menu, weakWeapon, [self](bool shown) {
                MenuScenePresenter* scene = self.get();
                if (!scene) return;
                scene->_weaponTutorialOpen = false;
                if (!shown) return;  // a template that did not load is tried again at the next showing
                Tallowpine::UI::TransitionMap::Enable();
                if (!scene->_masteryTutorialHooks.empty()) scene->_masteryTutorialHooks.front().Unsubscribe();
            });
        }));
    } else {
        hooks.emplace_back();  // the weapon tutorial's place stays first
    }
    if (!tutorial.CompleteChargeMastery) {
        std::weak_ptr<ChargeMasteryPresenter> weakCharge = charge;
        hooks.push_back(charge->OnShowing.Subscribe([self, weakCharge, &tutorial, open = services.openChargeTutorial, save = services.saveGame] {
            MenuScenePresenter* menu = self.get();
            auto shown = weakCharge.lock();
            ChargeMasteryView* view = shown ? shown->View() : nullptr;
            // The charge walk follows the weapon one, and runs to its end once.
            if (!menu || !view || menu->_chargeTutorialOpen || !tutorial.CompleteWeaponMastery || tutorial.CompleteChargeMastery) return;
            menu->_chargeTutorialOpen = true;
            open(*menu, *view, [self, &tutorial, save](bool opened) {
                MenuScenePresenter* scene = self.get();
                if (!scene) return;
                scene->_chargeTutorialOpen = false;
                if (!opened) return;  // a template that did not load is tried again at the next showing
                // The overlay saves its own flag at its last page; one that ended short of it still counts.
                if (!tutorial.CompleteChargeMastery) {
                    tutorial.CompleteChargeMastery = true;
                    save();
                }
                if (scene->_masteryTutorialHooks.size() > 1) scene->_masteryTutorialHooks[1].Unsubscribe();
            });
        }));
    }
    return weapon;
}

}  // namespace Framework::Menus
