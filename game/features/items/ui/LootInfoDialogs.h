#pragma once
// The information dialogs a loot slot opens on a click, and the dialog table rows that serve them
// (all with the generic OK id). The currency, stamina, arena-ticket and costume-chest dialogs
// belong to screens above the items; until those screens draw their own they are the plain
// title-icon-amount-description dialog, with the extra lines a loot needs.

#include <vector>

#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/features/items/BoosterWidgets.h"
#include "game/features/items/ui/MaterialPanels.h"
#include "host/ui/Text.h"

namespace Framework {

class GoldInfoDialog : public BasicInfoDialog {};

class StaminaInfoDialog : public BasicInfoDialog {
public:
    Host::Handle<Host::UI::TextLabel> fullDescriptionText;
    static void DeclareFields(Host::TypeBuilder<StaminaInfoDialog>& t);
};

class ArenaTicketInfoDialog : public BasicInfoDialog {};

// The experience info (the slot fillers show experience in the plain dialog).
class ExpInfoDialog : public BasicInfoDialog {};

// A material: the storage's material view (name, icon, description, rarity and amount).
class MaterialInfoDialog : public UI::InfoDialog {
public:
    Host::Handle<MaterialInfoView> materialInfoView;
    static void DeclareFields(Host::TypeBuilder<MaterialInfoDialog>& t);
};

// A chest of costumes not yet drawn: how many, and whether weapons or armour.
class RandomCostumeChestInfoDialog : public BasicInfoDialog {
public:
    // The content text: whether the chest holds weapon or armour costumes.
    void SetDescription(const std::string& text) {
        if (auto* label = descriptionText.get()) label->SetText(text);
    }
};

struct LootInfoDialogs {
    static constexpr const char* GoldPath = "dialogs/GoldInfoDialog";
    static constexpr const char* StaminaPath = "dialogs/StaminaInfoDialog";
    static constexpr const char* BasicPath = "dialogs/BasicInfoDialog";
    static constexpr const char* ArenaTicketPath = "dialogs/ArenaTicketInfoDialog";
    static constexpr const char* BoosterPath = "dialogs/BoosterInfoDialog";
    static constexpr const char* MaterialPath = "dialogs/MaterialInfoDialog";
    static constexpr const char* CostumeChestPath = "dialogs/RandomCostumeChestInfoDialog";
    static constexpr const char* RunePath = "dialogs/RuneInfoDialog";
    static constexpr const char* RandomRunePath = "dialogs/RandomRuneInfoDialog";
    // The templates (also the item popups'); again after an engine reset.
    static void Register();
    // Every dialog a slot opens, the item compare popup included.
    static std::vector<Tallowpine::UI::ModalDialogData> DialogData();
};

}  // namespace Framework
