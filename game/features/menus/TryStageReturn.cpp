#include "game/features/menus/TryStageReturn.h"

#include <string>

#include "framework/scenes/BaseSceneManager.h"
#include "framework/scenes/ShortTermMemory.h"
#include "game/core/TryStageMemories.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/shop/ShopStandIns.h"
#include "game/features/shop/TryStageWriters.h"
#include "host/core/Handle.h"

namespace Framework::Menus {

namespace TryStageReturnFile {

// Read when the screen shows, not when asked: the manager's memory is the one of that moment.
template <class TRecord>
void ForgetRecord() {
    if (auto* manager = Tallowpine::SceneManagement::BaseSceneManager::Instance())
        if (auto* memory = manager->GetShortTermMemory()) memory->Forget<TRecord>();
}

}  // namespace TryStageReturnFile

bool TryCharacterFromSelection(Data::CharacterType hero) {
    if (hero == Data::CharacterType::Witch) return Shop::TryStageWriters::TryCharacter(hero, "Set11", {0, 1, 3});
    if (hero == Data::CharacterType::Fighter) return Shop::TryStageWriters::TryCharacter(hero, "Set0", {2, 1, 4});
    return false;
}

TryStageRoads TryStageRoadsOf(MenuScenePresenter& menu) {
    TryStageRoads roads;
    const Host::Handle<MenuScenePresenter> scene(&menu);
    roads.openCharacterSelection = [scene](std::function<void()> then) {
        if (MenuScenePresenter* shown = scene.get())
            shown->LoadCharacterSelectionView([then = std::move(then)](Tallowpine::UI::BaseViewPresenter& presenter, bool) {
                presenter.Show();
                if (then) then();
            });
    };
    roads.openShop = [scene](std::function<void(ShopPresenter&)> then) {
        if (MenuScenePresenter* shown = scene.get())
            shown->LoadShopView([then = std::move(then)](Tallowpine::UI::BaseViewPresenter& presenter, bool) {
                presenter.Show();
                if (auto* shop = dynamic_cast<ShopPresenter*>(&presenter); shop && then) then(*shop);
            });
    };
    return roads;
}

bool ReturnFromTryStage(Tallowpine::SceneManagement::ShortTermMemory& memory, const TryStageRoads& roads) {
    if (memory.HasMemory<Stages::TryCharacterMemory>()) {
        memory.Forget<Stages::TryCharacterMemory>();
        if (roads.openCharacterSelection) roads.openCharacterSelection({});
        return true;
    }
    if (const auto costume = memory.RetrieveMemory<Stages::TryCostumeMemory>()) {
        if (roads.openShop)
            roads.openShop([id = costume->CostumePackStoreItemId()](ShopPresenter& shop) {
                shop.SelectCostumeShop();
                shop.ShowStorePopup(id);
                TryStageReturnFile::ForgetRecord<Stages::TryCostumeMemory>();
            });
        return true;
    }
    if (const auto pet = memory.RetrieveMemory<Stages::TryPetMemory>()) {
        if (roads.openShop)
            roads.openShop([id = pet->PetShopId()](ShopPresenter& shop) {
                shop.SelectPetShop();
                shop.ShowStorePopup(id);
                TryStageReturnFile::ForgetRecord<Stages::TryPetMemory>();
            });
        return true;
    }
    return false;
}

}  // namespace Framework::Menus
