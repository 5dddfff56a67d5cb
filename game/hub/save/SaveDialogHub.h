#pragma once
// What the cloud-save dialog reads of the hub and does with it. The hub implements it, so the
// dialog, a floor below, never includes the hub.

#include <string>

namespace Tallowpine::UI {
class ModalDialogManager;
}

namespace Framework {
class PlayerData;
namespace Items {
class CurrencyBag;
}
}  // namespace Framework

namespace Framework::Save {

class ISaveLoadManager;

class ISaveDialogHub {
public:
    virtual ~ISaveDialogHub() = default;
    virtual const std::string& SaveDialogVersion() const = 0;
    virtual ISaveLoadManager* SaveDialogSaveManager() const = 0;
    virtual Tallowpine::UI::ModalDialogManager* SaveDialogDialogs() const = 0;
    virtual PlayerData* SaveDialogPlayer() const = 0;
    virtual Items::CurrencyBag* SaveDialogCurrencies() const = 0;
    // Drops the hub's state before the start-up scene loads the restored save.
    virtual void Reset() = 0;
};

}  // namespace Framework::Save
