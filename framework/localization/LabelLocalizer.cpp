#include "framework/localization/LabelLocalizer.h"

#include <stdexcept>

#include "framework/localization/LocalizationService.h"
#include "framework/util/EnumNames.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/deferred/Scheduler.h"
#include "host/deferred/Task.h"
#include "host/ui/Text.h"

namespace Tallowpine::Localization {

// Forwards to the component while it exists; a call that races its destruction is dropped.
class LabelLocalizer::Listener final : public ILocalizable {
public:
    explicit Listener(LabelLocalizer& owner) : owner_(&owner) {}
    void OnLocalizing(SystemLanguage language) override {
        if (LabelLocalizer* owner = owner_.get()) owner->OnLocalizing(language);
    }

private:
    Host::Handle<LabelLocalizer> owner_;
};

LabelLocalizer::~LabelLocalizer() = default;

std::string_view LabelLocalizer::Key() const { return stringId.empty() ? Util::EnumName(_id) : std::string_view(stringId); }

void LabelLocalizer::OnLocalizing(SystemLanguage language) {
    (void)language;  // lookups answer in the manager's current language, which this is
    if (!Label()) return;
    const auto manager = Manager();
    if (!manager) return;
    Show(Lookup(*manager, Key(), !stringId.empty()));
}

std::string LabelLocalizer::Lookup(const ILocalizationManager& manager, std::string_view key, bool typedKey) const {
    (void)typedKey;
    return manager.GetLocalizedString(key);
}

void LabelLocalizer::Show(std::string text) const {
    Host::UI::TextLabel* label = Label();
    if (!label) return;
    if (!_stringProcessor.empty()) text = _stringProcessor.Process(text);
    label->SetText(std::move(text));
}

std::shared_ptr<ILocalizationManager> LabelLocalizer::Manager() const {
    if (auto manager = registeredWith_.lock()) return manager;
    return LocalizationService::Current();
}

// Registered once, at the first Start rather than the first activation so that fields set by code
// right after AddComponent are in place; a disabled label stays registered and keeps its text
// current, and only its destruction lets go.
void LabelLocalizer::Start() { RegisterOrWait(); }

void LabelLocalizer::OnDestroy() { Unregister(); }

// Destroyed this frame, on its own or with its object or a parent: it must not register any more.
bool LabelLocalizer::IsDying() const {
    if (isMarkedForDestroy()) return true;
    for (const Host::Transform* t = &transform(); t; t = t->parent())
        if (t->gameObject().isMarkedForDestroy()) return true;
    return false;
}

void LabelLocalizer::RegisterOrWait() {
    Unregister();
    if (auto manager = LocalizationService::Current()) {
        RegisterWith(manager);
        return;
    }
    const Host::Handle<LabelLocalizer> self = *this;
    waiting_ = Host::Scheduler::RunRoutine([self]() -> Host::Task<void> {
        std::shared_ptr<ILocalizationManager> manager;
        while (!(manager = LocalizationService::Current())) co_await Host::NextFrame();
        if (LabelLocalizer* label = self.get(); label && !label->IsDying()) label->RegisterWith(manager);
    });
}

void LabelLocalizer::RegisterWith(const std::shared_ptr<ILocalizationManager>& manager) {
    if (!listener_) listener_ = std::make_shared<Listener>(*this);
    registeredWith_ = manager;
    manager->Register(listener_);  // shows the text at once
}

void LabelLocalizer::Unregister() {
    waiting_.Kill();
    waiting_ = {};
    if (auto manager = registeredWith_.lock(); manager && listener_) manager->Unregister(listener_);
    registeredWith_.reset();
}

void LabelLocalizer::DeclareFields(Host::TypeBuilder<LabelLocalizer>& builder) {
    builder
        .Field(
            "_id",
            [](LabelLocalizer& localizer, const nlohmann::json& value) {
                // A member name, or its number as data may write it.
                const auto id = Util::EnumParse<LocalizationId>(
                    value.is_number_integer() ? std::to_string(value.get<int>()) : value.get<std::string>(), false);
                if (!id) throw std::invalid_argument("not a localization id: " + value.dump());
                localizer._id = *id;
            },
            [](const LabelLocalizer& localizer) { return nlohmann::json(Util::EnumToString(localizer._id)); })
        .Field("stringId", &LabelLocalizer::stringId)
        .Field(
            "_stringProcessor",
            [](LabelLocalizer& localizer, const nlohmann::json& value, const Host::FieldContext& context) {
                localizer._stringProcessor.Read(value, context);
            },
            [](const LabelLocalizer& localizer) { return localizer._stringProcessor.Write(localizer); },
            [](LabelLocalizer& localizer, const Host::HandleRemap& remap) { localizer._stringProcessor.Remap(remap); });
}

}  // namespace Tallowpine::Localization

HOST_REGISTER_TYPE(Tallowpine::Localization::LabelLocalizer, Host::Behaviour);
