#pragma once
// One tuning constant as authored: a key and its text value ("GeneralConfig" tabs of the "Core",
// "Raid" and "Xmas" sheets). No id member, so rows are keyed by position.

#include <string>

#include "game/boot/sheets/RowSchema.h"

namespace Framework {

struct GeneralConfig {
    std::string ConfigName;  // letter case counts
    std::string ConfigValue;

    static Data::RowSchema<GeneralConfig> Describe() {
        return Data::RowSchema<GeneralConfig>("Framework.GeneralConfig")
            .Field("ConfigName", &GeneralConfig::ConfigName)
            .Field("ConfigValue", &GeneralConfig::ConfigValue);
    }
};

}  // namespace Framework
