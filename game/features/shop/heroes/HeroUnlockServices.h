#pragma once
// What unlocking a hero and selling its costume pack need of the floors above the shop, beside the
// shared store-item hooks (reward popup, profile entry, loose costumes): the hero's mastery
// skills, its worn items, the menu's hero selection and the cloud upload. The hub fills the hooks;
// an unset hook reads as "nothing there".

#include <functional>

#include "game/data/tables/GameEnums.h"

namespace Framework::Items {
class EquipmentBag;
class EquipmentHandler;
class ItemFactory;
}  // namespace Framework::Items

namespace Framework::Shop {

struct HeroUnlockServices {
    // Learns the mastery's `Active` skill of this id (level 1); false when the mastery has none.
    std::function<bool(Data::ItemType mastery, int skillId)> learnActiveSkill;
    std::function<Items::EquipmentHandler*(Data::CharacterType)> equipmentOf;
    std::function<Items::EquipmentBag*()> equipmentBag;
    std::function<const Items::ItemFactory*()> itemFactory;
    std::function<bool()> inMenuScene;
    std::function<bool()> shopScreenShowing;
    // The menu's hero selection, now.
    std::function<void()> openHeroSelection;
    // During an adventure stage: back to the menu, which then opens the hero selection; false
    // anywhere else.
    std::function<bool()> leaveStageForHeroSelection;
    // Uploads the save once the purchase under way has been granted and saved.
    std::function<void()> uploadSaveAfterPurchase;
};

}  // namespace Framework::Shop
