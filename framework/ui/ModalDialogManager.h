#pragma once
// Spawns modal dialogs on request. A caller names the dialog class and a DialogId; the dialog
// table says which template serves that pair, and a copy comes from the pools. Nothing is queued
// or merged: two requests show two copies, the later one on top.

#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/DialogId.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"

namespace Tallowpine::UI {

// One row of the dialog table: the class a template's root component has, its id, the template.
class ModalDialogData {
public:
    ModalDialogData(std::type_index modelType, Framework::DialogId id, Host::Handle<Host::GameObject> dialogTemplate)
        : _modelType(modelType), _id(id), _template(dialogTemplate) {}
    template <class T>
    static ModalDialogData Of(Framework::DialogId id, Host::Handle<Host::GameObject> dialogTemplate) {
        return ModalDialogData(std::type_index(typeid(T)), id, dialogTemplate);
    }

    std::type_index ModelType() const { return _modelType; }
    Framework::DialogId Id() const { return _id; }
    Host::GameObject* Template() const { return _template.get(); }

private:
    std::type_index _modelType;
    Framework::DialogId _id;
    Host::Handle<Host::GameObject> _template;
};

class ModalDialogManager : public Host::Behaviour {
public:
    // The dialog table, set on the hub's object.
    std::vector<ModalDialogData> modalDialogData;

    // Groups the table by dialog class; entries of one class keep their table order.
    void Initialize();

    template <class T> const ModalDialogData* FindDialogData(Framework::DialogId dialogId) const {
        return FindDialogData(std::type_index(typeid(T)), dialogId);
    }
    const ModalDialogData* FindDialogData(std::type_index type, Framework::DialogId dialogId) const;

    // Spawned, not shown: the caller fills it, then calls its Show.
    template <class T> bool TryShowModalDialogDelayShow(Framework::DialogId dialogId, T*& dialog) {
        dialog = nullptr;
        Host::GameObject* dialogTemplate = TemplateFor(std::type_index(typeid(T)), dialogId);
        if (!dialogTemplate) return false;
        dialog =
            Pooling::PoolFactory::Spawn<T>(*dialogTemplate, Host::Vector3::zero(), Host::Rotation::identity())
                .get();
        return dialog != nullptr;
    }
    // The same, under `parent` at local position zero.
    template <class T>
    bool TryShowModalDialogDelayShow(Host::Transform* parent, Framework::DialogId dialogId, T*& dialog) {
        dialog = nullptr;
        Host::GameObject* dialogTemplate = TemplateFor(std::type_index(typeid(T)), dialogId);
        if (!dialogTemplate) return false;
        dialog = Pooling::PoolFactory::Spawn<T>(*dialogTemplate, parent, Host::Vector3::zero(),
                                                Host::Rotation::identity())
                     .get();
        return dialog != nullptr;
    }
    // Spawned and shown at once; the caller fills it in the same frame.
    template <class T> bool TryShowModalDialog(Framework::DialogId dialogId, T*& dialog) {
        if (!TryShowModalDialogDelayShow<T>(dialogId, dialog)) return false;
        dialog->Show();
        return true;
    }
    // Warms the template's pool with `amount` copies; only warmed templates are reused.
    template <class T> void PoolDialog(Framework::DialogId dialogId, int amount) {
        if (Host::GameObject* dialogTemplate = TemplateFor(std::type_index(typeid(T)), dialogId))
            Pooling::PoolFactory::WarmPool(*dialogTemplate, amount);
    }

private:
    // The entry's template, or null with the "No Modal Dialog Data with Id" error.
    Host::GameObject* TemplateFor(std::type_index type, Framework::DialogId dialogId) const;

    std::unordered_map<std::type_index, std::vector<ModalDialogData>> _modalLookup;
};

}  // namespace Tallowpine::UI
