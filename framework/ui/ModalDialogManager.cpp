/*
 * Builds a lookup from dialog class to table rows and answers which template serves a class and
 * id. Initialize has to run after modalDialogData is filled, and again after it changes, because
 * the lookup holds copies of the rows. The show and pool templates in the header go through
 * TemplateFor, which logs a failed lookup and returns null.
 */
#include "framework/ui/ModalDialogManager.h"

#include "framework/util/EnumNames.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Tallowpine::UI {

void ModalDialogManager::Initialize() {
    _modalLookup.clear();
    for (const ModalDialogData& data : modalDialogData) _modalLookup[data.ModelType()].push_back(data);
}

const ModalDialogData* ModalDialogManager::FindDialogData(std::type_index type, Framework::DialogId dialogId) const {
    const auto it = _modalLookup.find(type);
    if (it == _modalLookup.end()) {
        Host::Log::Error("Modal Dialog Type does not exist " + Host::TypeRegistry::FullName(type));
        return nullptr;
    }
    // The first match wins, so a later row with the same class and id has no effect.
    for (const ModalDialogData& data : it->second)
        if (data.Id() == dialogId) return &data;
    // A known class without this id is not logged here; TemplateFor reports it.
    return nullptr;
}

Host::GameObject* ModalDialogManager::TemplateFor(std::type_index type, Framework::DialogId dialogId) const {
    const ModalDialogData* data = FindDialogData(type, dialogId);
    Host::GameObject* dialogTemplate = data ? data->Template() : nullptr;
    if (!data) {
        Host::Log::Error("No Modal Dialog Data with Id" + Util::EnumToString(dialogId));
    } else if (!dialogTemplate) {
        // A table row whose template is gone is a data fault: say which, and show nothing.
        Host::Log::Error("Modal Dialog template is missing for Id " + Util::EnumToString(dialogId) + " of " +
                         Host::TypeRegistry::FullName(type));
    }
    return dialogTemplate;
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::ModalDialogManager, Host::Behaviour);
