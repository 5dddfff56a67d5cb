/*
 * Implements small text transformations as components and the processor that chains them. The
 * processor does not own the modifiers: it holds handles to components on other objects, which are
 * stored in data as object paths. Read turns those paths into handles, Process runs the text
 * through them in list order, and Write turns them back into paths.
 */
#include "framework/localization/StringModifiers.h"

#include <stdexcept>

#include "framework/util/TextCase.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"

namespace Tallowpine::Localization {

std::string UpperCaseModifier::Processing(std::string_view str) const { return Util::TextCase::ToUpper(str); }

void UpperCaseModifier::DeclareFields(Host::TypeBuilder<UpperCaseModifier>& builder) {
    builder.Field("_invariant", &UpperCaseModifier::_invariant);
}

std::string TitleCaseModifier::Processing(std::string_view str) const { return Util::TextCase::ToTitleCase(str); }

std::string FirstCharUpperModifier::Processing(std::string_view str) const {
    return Util::TextCase::FirstCharUpper(str);
}

std::string AppendModifier::Processing(std::string_view str) const {
    std::string out(str);
    out += _text;
    return out;
}

void AppendModifier::DeclareFields(Host::TypeBuilder<AppendModifier>& builder) {
    builder.Field("_text", &AppendModifier::_text);
}

std::string PrefixModifier::Processing(std::string_view str) const {
    std::string out = _prefix;
    out += str;
    return out;
}

void PrefixModifier::DeclareFields(Host::TypeBuilder<PrefixModifier>& builder) {
    builder.Field("_prefix", &PrefixModifier::_prefix);
}

// Each modifier receives the previous one's result, so order matters: "gold" through upper case
// and then an appended "s" gives "GOLDs", and the other way round "GOLDS". Empty handles are
// skipped, and with no modifiers the text comes back unchanged.
std::string StringProcessor::Process(std::string_view str) const {
    std::string text(str);
    for (const auto& handle : _modifiers) {
        if (const BaseStringModifier* modifier = handle.get()) text = modifier->Processing(text);
    }
    return text;
}

// Fills a local list and moves it in at the end, so a bad entry that throws leaves the old chain
// intact. A null value clears the chain; an object without "_modifiers" throws.
void StringProcessor::Read(const nlohmann::json& value, const Host::FieldContext& context) {
    std::vector<ModifierHandle> modifiers;
    if (!value.is_null()) {
        for (const auto& entry : value.at("_modifiers")) {
            // A null entry keeps its place as an empty handle, so later entries hold their
            // positions.
            if (entry.is_null()) {
                modifiers.emplace_back();
                continue;
            }
            const std::string path = entry.get<std::string>();
            Host::Transform& target = Host::detail::ResolveTemplatePath(context, path);
            // The path names an object, not a component, so the lookup asks for the shared base
            // type and accepts whichever kind of modifier is there.
            auto* modifier = target.gameObject().GetComponent<BaseStringModifier>();
            if (!modifier) throw std::runtime_error("no string modifier at \"" + path + "\"");
            modifiers.emplace_back(modifier);
        }
    }
    _modifiers = std::move(modifiers);
}

nlohmann::json StringProcessor::Write(const Host::Component& from) const {
    // Created as an array explicitly, so that an empty chain is written as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& handle : _modifiers) list.push_back(Host::detail::PathFromRoot(from, handle.id()));
    return {{"_modifiers", std::move(list)}};
}

// Rewrites the handles in place; the number and order of modifiers stay the same.
void StringProcessor::Remap(const Host::HandleRemap& remap) {
    for (auto& handle : _modifiers) remap.Remap(handle);
}

}  // namespace Tallowpine::Localization

// The concrete modifiers below name this base as their parent; it is the type Read asks for.
HOST_REGISTER_TYPE(Tallowpine::Localization::BaseStringModifier, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Localization::UpperCaseModifier, Tallowpine::Localization::BaseStringModifier);
HOST_REGISTER_TYPE(Tallowpine::Localization::TitleCaseModifier, Tallowpine::Localization::BaseStringModifier);
HOST_REGISTER_TYPE(Tallowpine::Localization::FirstCharUpperModifier, Tallowpine::Localization::BaseStringModifier);
HOST_REGISTER_TYPE(Tallowpine::Localization::AppendModifier, Tallowpine::Localization::BaseStringModifier);
HOST_REGISTER_TYPE(Tallowpine::Localization::PrefixModifier, Tallowpine::Localization::BaseStringModifier);
