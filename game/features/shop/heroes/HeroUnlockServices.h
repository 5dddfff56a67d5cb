#pragma once
// What unlocking a hero and selling its costume pack need of the floors above the shop, beside the
// shared store-item hooks (reward popup, profile entry, loose costumes): the hero's mastery
// skills, its worn items, the menu's hero selection and the cloud upload. The hub fills the hooks;
// an unset hook reads as "nothing there".

#include <functional>

#include "game/data/tables/GameEnums.h"
#include "game/core/Hook.h"

namespace Framework::Items {
class EquipmentBag;
class EquipmentHandler;
class ItemFactory;
}  // namespace Framework::Items

namespace Framework::Shop {

struct HeroUnlockServices {
    // Learns the mastery's `Active` skill of this id (level 1); false when the mastery has none.
    Hook<bool(Data::ItemType mastery, int skillId)> learnActiveSkill{"learnActiveSkill"};
    Hook<Items::EquipmentHandler*(Data::CharacterType)> equipmentOf{"equipmentOf"};
    Hook<Items::EquipmentBag*()> equipmentBag{"equipmentBag"};
    Hook<const Items::ItemFactory*()> itemFactory{"itemFactory"};
    Hook<bool()> inMenuScene{"inMenuScene"};
    Hook<bool()> shopScreenShowing{"shopScreenShowing"};
    // The menu's hero selection, now.
    Hook<void()> openHeroSelection{"openHeroSelection"};
    // During an adventure stage: back to the menu, which then opens the hero selection; false
    // anywhere else.
    Hook<bool()> leaveStageForHeroSelection{"leaveStageForHeroSelection"};
    // Uploads the save once the purchase under way has been granted and saved.
    Hook<void()> uploadSaveAfterPurchase{"uploadSaveAfterPurchase"};
};

}  // namespace Framework::Shop
