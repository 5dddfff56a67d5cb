/*
 * Brings the player back from a costume or pet trial to the shop item that was tried.
 * ReturnFromTryStage finds the trial's record and hands a callback to the openShop road, which
 * TryStageRoadsOf builds on the menu scene. The record is forgotten only inside that callback, so
 * it survives if the shop does not open.
 */
#include "game/features/menus/TryStageReturn.h"

#include <string>

#include "framework/scenes/BaseSceneManager.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/core/TryStageMemories.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/shop/TryStageWriters.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "host/core/Handle.h"

namespace Framework::Menus {

namespace TryStageReturnFile {

// Read when the screen shows, not when asked: the manager's memory is the one of that moment.
template <class TRecord>
void ForgetRecord() {
    if (auto* manager = Tallowpine::SceneManagement::BaseSceneManager::Instance())
        if (auto* memory = manager->GetShortTermMemory()) memory->Forget<TRecord>();
}

// The shop on that tab with the popup of the shop item; the record goes once they show.
template <class TRecord>
bool OpenShopPopup(const TryStageRoads& roads, void (ShopPresenter::*selectTab)(), const std::string& shopItemId) {
    // The id is copied into the callback, which may run after the caller's string is gone.
    if (roads.openShop)
        roads.openShop([selectTab, shopItemId](ShopPresenter& shop) {
            (shop.*selectTab)();
            shop.ShowStorePopup(shopItemId);
            ForgetRecord<TRecord>();
        });
    // True means that a record was found, even when no openShop road is set.
    return true;
}

}  // namespace TryStageReturnFile

// Only these two heroes have a trial here; any other gets false and nothing is written.
bool TryCharacterFromSelection(Data::CharacterType hero) {
    if (hero == Data::CharacterType::Witch) return Shop::TryStageWriters::TryCharacter(hero, "Set11", {0, 1, 3});
    if (hero == Data::CharacterType::Fighter) return Shop::TryStageWriters::TryCharacter(hero, "Set0", {2, 1, 4});
    return false;
}

TryStageRoads TryStageRoadsOf(MenuScenePresenter& menu) {
    TryStageRoads roads;
    // Held as a handle and resolved when the road is used, so a menu that is gone by then opens
    // nothing.
    const Host::Handle<MenuScenePresenter> scene(&menu);
    roads.openShop = [scene](std::function<void(ShopPresenter&)> then) {
        if (MenuScenePresenter* shown = scene.get())
            shown->LoadShopView([then = std::move(then)](Tallowpine::UI::BaseViewPresenter& presenter, bool) {
                // Shown before the callback runs, so the tab and popup are chosen on a visible
                // shop.
                presenter.Show();
                if (auto* shop = dynamic_cast<ShopPresenter*>(&presenter); shop && then) then(*shop);
            });
    };
    return roads;
}

// The costume record is checked first; if both exist, the pet record is left untouched.
bool ReturnFromTryStage(Tallowpine::SceneManagement::ShortTermMemory& memory, const TryStageRoads& roads) {
    if (const auto costume = memory.RetrieveMemory<Stages::TryCostumeMemory>())
        return TryStageReturnFile::OpenShopPopup<Stages::TryCostumeMemory>(roads, &ShopPresenter::SelectCostumeShop,
                                                                           costume->CostumePackStoreItemId());
    if (const auto pet = memory.RetrieveMemory<Stages::TryPetMemory>())
        return TryStageReturnFile::OpenShopPopup<Stages::TryPetMemory>(roads, &ShopPresenter::SelectPetShop, pet->PetShopId());
    return false;
}

}  // namespace Framework::Menus
