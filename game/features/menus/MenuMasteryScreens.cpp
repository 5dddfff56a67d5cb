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

std::function<bool(MasteryScreenServices&)>& MasteryScreenHooks() {
    static std::function<bool(MasteryScreenServices&)> hooks;
    return hooks;
}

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
    if (!tutorial.CompleteWeaponMastery && services.openWeaponTutorial) {
        std::weak_ptr<WeaponMasteryPresenter> weakWeapon = weapon;
        hooks.push_back(weapon->OnShowing.Subscribe([this, weakWeapon, &tutorial, open = services.openWeaponTutorial] {
            // Offered at every showing until the walk has run to its end.
            if (weakWeapon.expired() || _weaponTutorialOpen || tutorial.CompleteWeaponMastery) return;
            _weaponTutorialOpen = true;
            open(*this, weakWeapon, [self = Host::Handle<MenuScenePresenter>(this)](bool shown) {
                MenuScenePresenter* menu = self.get();
                if (!menu) return;
                menu->_weaponTutorialOpen = false;
                if (!shown) return;  // a template that did not load is tried again at the next showing
                Tallowpine::UI::TransitionMap::Enable();
                if (!menu->_masteryTutorialHooks.empty()) menu->_masteryTutorialHooks.front().Unsubscribe();
            });
        }));
    } else {
        hooks.emplace_back();  // the weapon tutorial's place stays first
    }
    if (!tutorial.CompleteChargeMastery && services.openChargeTutorial) {
        std::weak_ptr<ChargeMasteryPresenter> weakCharge = charge;
        hooks.push_back(charge->OnShowing.Subscribe([this, weakCharge, &tutorial, open = services.openChargeTutorial, save = services.saveGame] {
            auto shown = weakCharge.lock();
            ChargeMasteryView* view = shown ? shown->View() : nullptr;
            // The charge walk follows the weapon one, and only once.
            if (!view || _chargeTutorialOpen || !tutorial.CompleteWeaponMastery || tutorial.CompleteChargeMastery) return;
            _chargeTutorialOpen = true;
            open(*this, *view, [this, &tutorial, save] {
                // The overlay saves its own flag at its last page; one that ended short of it still counts.
                if (!tutorial.CompleteChargeMastery) {
                    tutorial.CompleteChargeMastery = true;
                    if (save) save();
                }
                if (_masteryTutorialHooks.size() > 1) _masteryTutorialHooks[1].Unsubscribe();
            });
        }));
    }
    return weapon;
}

}  // namespace Framework::Menus
