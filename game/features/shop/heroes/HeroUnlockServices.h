#pragma once
// What unlocking a hero and selling its costume pack need of the floors above the shop: the
// hero's mastery skills, its worn items and costumes, the profile entry, the menu's hero
// selection and the cloud upload. The hub fills the hooks; an unset hook reads as "nothing there".

#include <functional>

#include "game/data/tables/GameEnums.h"
#include "game/features/items/Loot.h"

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
    std::function<Items::EquipmentHandler*(Data::CharacterType)> costumesOf;
    std::function<Items::EquipmentBag*()> equipmentBag;
    std::function<const Items::ItemFactory*()> itemFactory;
    // Gives the hero an empty profile entry when it has none.
    std::function<void(Data::CharacterType)> preventNullCharacter;
    // Into the reward popup.
    std::function<void(const LootPtr&)> queueReward;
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
