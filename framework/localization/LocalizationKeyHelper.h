#pragma once
// Keys of texts whose names follow a pattern (currencies, rarities, maps, materials, runes,
// boosters, tower floors), the look-ups through a manager, and the locale code of each language.
// The enum parameters are the game's own enumerations (declared with TALLOWPINE_ENUM).

#include <string>
#include <string_view>

#include "framework/localization/ILocalizationManager.h"

namespace Tallowpine::Localization {

class LocalizationKeyHelper {
public:
    template <Util::ReflectedEnum E>
    static std::string CurrencyNameKey(E currencyType) {
        return "Currency_" + Util::EnumToString(currencyType) + "_Name";
    }
    template <Util::ReflectedEnum E>
    static std::string MaterialRarityKey(E materialRarity) {
        return "MatRarity_" + Util::EnumToString(materialRarity);
    }
    static std::string MapNameKey(int mapId) { return "WorldMap_MapName_" + std::to_string(mapId); }
    // Magic 1, Rare 2, Legendary 3 have keys of their own; every other rarity reads as Normal.
    template <class E>
    static std::string ItemRarityNameKey(E itemRarity) {
        switch (static_cast<int>(itemRarity)) {
            case 1: return "IR_Magic";
            case 2: return "IR_Rare";
            case 3: return "IR_Legendary";
            default: return "IR_Normal";
        }
    }
    template <Util::ReflectedEnum E>
    static std::string ItemTypeNameKey(E itemType) {
        return Util::EnumToString(itemType);
    }
    template <Util::ReflectedEnum E>
    static std::string RuneNameKey(E runeType) {
        return "RuneName_" + Util::EnumToString(runeType);
    }
    template <class E>
    static std::string DifficultyNameKey(E difficulty) {
        switch (static_cast<int>(difficulty)) {
            case 1: return "Dif_Hard";
            case 2: return "Dif_Expert";
            case 3: return "Dif_Master";
            default: return "Dif_Normal";
        }
    }
    template <Util::ReflectedEnum E>
    static std::string MaterialNameKey(E materialType) {
        return Util::EnumToString(materialType) + "_Name";
    }
    template <Util::ReflectedEnum E>
    static std::string MaterialDescriptionKey(E materialType) {
        return Util::EnumToString(materialType) + "_Desc";
    }
    static std::string BoosterNameKey(std::string_view id) { return "Booster_Name_" + std::string(id); }
    static std::string TowerFloorRewardDescriptionKey(int floorId) { return "Tower" + std::to_string(floorId); }

    // The texts of those keys.
    template <class E>
    static std::string GetCurrencyName(const ILocalizationManager& m, E v) { return m.GetLocalizedString(CurrencyNameKey(v)); }
    template <class E>
    static std::string GetMaterialRarityKey(const ILocalizationManager& m, E v) { return m.GetLocalizedString(MaterialRarityKey(v)); }
    static std::string GetMapName(const ILocalizationManager& m, int mapId) { return m.GetLocalizedString(MapNameKey(mapId)); }
    template <class E>
    static std::string GetItemRarityName(const ILocalizationManager& m, E v) { return m.GetLocalizedString(ItemRarityNameKey(v)); }
    template <class E>
    static std::string GetItemTypeName(const ILocalizationManager& m, E v) { return m.GetLocalizedString(ItemTypeNameKey(v)); }
    template <class E>
    static std::string GetRuneName(const ILocalizationManager& m, E v) { return m.GetLocalizedString(RuneNameKey(v)); }
    template <class E>
    static std::string GetDifficultyName(const ILocalizationManager& m, E v) { return m.GetLocalizedString(DifficultyNameKey(v)); }
    template <class E>
    static std::string GetMaterialName(const ILocalizationManager& m, E v) { return m.GetLocalizedString(MaterialNameKey(v)); }
    template <class E>
    static std::string GetMaterialDescription(const ILocalizationManager& m, E v) { return m.GetLocalizedString(MaterialDescriptionKey(v)); }
    static std::string GetBoosterName(const ILocalizationManager& m, std::string_view id) { return m.GetLocalizedString(BoosterNameKey(id)); }
    static std::string GetTowerFloorRewardDescription(const ILocalizationManager& m, int floorId) {
        return m.GetLocalizedString(TowerFloorRewardDescriptionKey(floorId));
    }

    // "en-US" style code; a language outside the table gets "zz-US".
    static std::string_view ToCountryCode(SystemLanguage language);
};

class LanguageUtils {
public:
    // The language's own name as the settings screens show it; the English name for languages
    // without one of their own.
    static std::string ConvertToText(SystemLanguage language);
};

}  // namespace Tallowpine::Localization
