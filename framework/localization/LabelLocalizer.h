#pragma once
// What TextLocalizer and TextMeshLocalizer share: a key (typed in, or picked from LocalizationId),
// an optional chain of string modifiers, and the registration that refills the label whenever
// the language changes.

#include <memory>
#include <string>
#include <string_view>

#include "framework/localization/ILocalizationManager.h"
#include "framework/localization/LocalizationId.h"
#include "framework/localization/StringModifiers.h"
#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/RoutineHandle.h"

namespace Host::UI {
class TextLabel;
}

namespace Tallowpine::Localization {

class LabelLocalizer : public Host::Behaviour, public ILocalizable {
public:
    ~LabelLocalizer() override;

    LocalizationId Id() const { return _id; }
    const std::string& StringId() const { return stringId; }
    void SetStringId(std::string id) { stringId = std::move(id); }
    const StringProcessor& Processor() const { return _stringProcessor; }
    void SetProcessor(StringProcessor processor) { _stringProcessor = std::move(processor); }

    // The key: stringId when it is not empty, else the member name of _id.
    std::string_view Key() const;
    // Refills the label in `language` through the manager it is registered with (nothing without
    // a manager or a label).
    void OnLocalizing(SystemLanguage language) override;

    // What the editor does when the component is first attached: pick up the label already on
    // the object and take its text as the key.
    virtual void OnAttachedInEditor() = 0;

    // Registered with a manager that still exists.
    bool IsRegistered() const { return !registeredWith_.expired(); }

    static void DeclareFields(Host::TypeBuilder<LabelLocalizer>& builder);

protected:
    LabelLocalizer() = default;

    virtual Host::UI::TextLabel* Label() const = 0;
    // The text for `key` from `manager`; `typedKey` tells a stringId key from an _id one.
    virtual std::string Lookup(const ILocalizationManager& manager, std::string_view key, bool typedKey) const;
    // Through the processor, then into the label.
    void Show(std::string text) const;
    std::shared_ptr<ILocalizationManager> Manager() const;

    void Start() override;
    void OnDestroy() override;

private:
    class Listener;

    // Registers now, or waits on the scheduler for the manager one frame at a time (a scene change
    // kills that wait with every other scheduled routine).
    void RegisterOrWait();
    void RegisterWith(const std::shared_ptr<ILocalizationManager>& manager);
    void Unregister();
    bool IsDying() const;

    LocalizationId _id{};
    std::string stringId;
    StringProcessor _stringProcessor;

    // The manager holds listeners weakly and the component belongs to its object, so the manager
    // is given this small forwarder, which lives exactly as long as the component.
    Host::RuntimeOnly<std::shared_ptr<Listener>> listener_;
    Host::RuntimeOnly<std::weak_ptr<ILocalizationManager>> registeredWith_;
    Host::RuntimeOnly<Host::RoutineHandle> waiting_;
};

}  // namespace Tallowpine::Localization
