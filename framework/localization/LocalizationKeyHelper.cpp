/*
 * Maps a language to fixed text in two independent switches: a locale code for code that needs
 * one, and a display name for the player. Neither keeps state, and each has a default, so every
 * language value gets an answer.
 */
#include "framework/localization/LocalizationKeyHelper.h"

namespace Tallowpine::Localization {

// The views point at string literals, so they stay valid for the whole run and callers may keep
// them.
std::string_view LocalizationKeyHelper::ToCountryCode(SystemLanguage language) {
    using L = SystemLanguage;
    switch (language) {
        case L::Afrikaans: return "af-ZA";
        case L::Arabic: return "ar-SA";
        case L::Basque: return "eu-ES";
        case L::Belarusian: return "be-BY";
        case L::Bulgarian: return "bg-BG";
        case L::Catalan: return "ca-ES";
        // All three Chinese values share one code, so a code cannot be turned back into the exact
        // language it came from.
        case L::Chinese:
        case L::ChineseSimplified:
        case L::ChineseTraditional: return "zh-CN";
        case L::Czech: return "cs-CZ";
        case L::Danish: return "da-DK";
        case L::Dutch: return "nl-NL";
        case L::English: return "en-US";
        case L::Estonian: return "et-EE";
        case L::Faroese: return "fo-FO";
        case L::Finnish: return "fi-FI";
        case L::French: return "fr-FR";
        case L::German: return "de-DE";
        case L::Greek: return "el-GR";
        case L::Hebrew: return "he-IL";
        case L::Hungarian: return "hu-HU";
        case L::Icelandic: return "is-IS";
        case L::Indonesian: return "id-ID";
        case L::Italian: return "it-IT";
        case L::Japanese: return "ja-JP";
        case L::Korean: return "ko-KR";
        case L::Latvian: return "lv-LV";
        case L::Lithuanian: return "lt-LT";
        case L::Norwegian: return "no-NO";
        case L::Polish: return "pl-PL";
        case L::Portuguese: return "pt-PT";
        case L::Romanian: return "ro-RO";
        case L::Russian: return "ru-RU";
        case L::SerboCroatian: return "sr-RS";
        case L::Slovak: return "sk-SK";
        case L::Slovenian: return "sl-SI";
        case L::Spanish: return "es-ES";
        case L::Swedish: return "sv-SE";
        case L::Thai: return "th-TH";
        case L::Turkish: return "tr-TR";
        case L::Ukrainian: return "uk-UA";
        case L::Vietnamese: return "vi-VN";
        default: return "zz-US";
    }
}

// The literals hold accented, Cyrillic, Thai, Chinese and Korean characters, so the file's
// encoding must survive editing, and the label's font needs those glyphs.
std::string LanguageUtils::ConvertToText(SystemLanguage language) {
    using L = SystemLanguage;
    switch (language) {
        case L::English: return "English";
        case L::Vietnamese: return "Tiếng Việt";
        case L::Indonesian: return "Indonesian";
        case L::Spanish: return "Española";
        case L::Russian: return "русский";
        case L::Chinese:
        case L::ChineseSimplified:
        case L::ChineseTraditional: return "中文";
        case L::Portuguese: return "Português";
        case L::Thai: return "ไทย";
        case L::Korean: return "한국어";
        // Languages without a case show their enum member name: French gives "French".
        default: {
            const auto name = Util::EnumToString(language);
            return name;
        }
    }
}

}  // namespace Tallowpine::Localization
