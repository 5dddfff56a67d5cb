#include "framework/localization/StringModifiers.h"

#include "framework/util/TextCase.h"

namespace Tallowpine::Localization {

std::string UpperCaseModifier::Processing(std::string_view str) const { return Util::TextCase::ToUpper(str); }

std::string TitleCaseModifier::Processing(std::string_view str) const { return Util::TextCase::ToTitleCase(str); }

std::string FirstCharUpperModifier::Processing(std::string_view str) const {
    return Util::TextCase::FirstCharUpper(str);
}

std::string AppendModifier::Processing(std::string_view str) const {
    std::string out(str);
    out += _text;
    return out;
}

std::string PrefixModifier::Processing(std::string_view str) const {
    std::string out = _prefix;
    out += str;
    return out;
}

std::string StringProcessor::Process(std::string_view str) const {
    std::string text(str);
    for (const auto& weak : _modifiers) {
        if (const auto modifier = weak.lock()) text = modifier->Processing(text);
    }
    return text;
}

}  // namespace Tallowpine::Localization
