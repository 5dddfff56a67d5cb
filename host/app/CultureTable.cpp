/*
 * Holds a fixed culture table, built on first use and shared by reference, and a separate current
 * number format that depends on no row.
 */
#include "host/app/CultureTable.h"

namespace Host {

// Rows fill CultureInfo by position, so reordering its fields would shift the values. With the
// vi-VN separators 1234.5 is written 1.234,5.
const std::vector<CultureInfo>& CultureTable::SpecificCultures() {
    // "\u00a0" and "\u202f" are the no-break spaces those cultures group digits with.
    static const std::vector<CultureInfo> cultures = {
        {"en-US", "en", false, {".", ","}, "US", "USD", "$"},
        {"vi-VN", "vi", false, {",", "."}, "VN", "VND", "\u20ab"},
        {"id-ID", "id", false, {",", "."}, "ID", "IDR", "Rp"},
        {"es-ES", "es", false, {",", "."}, "ES", "EUR", "\u20ac"},
        {"ru-RU", "ru", false, {",", "\u00a0"}, "RU", "RUB", "\u20bd"},
        {"zh-CN", "zh", false, {".", ","}, "CN", "CNY", "\u00a5"},
        {"pt-BR", "pt", false, {",", "."}, "BR", "BRL", "R$"},
        {"th-TH", "th", false, {".", ","}, "TH", "THB", "\u0e3f"},
        {"af-ZA", "af", false, {",", "\u00a0"}, "ZA", "ZAR", "R"},
        {"ko-KR", "ko", false, {".", ","}, "KR", "KRW", "\u20a9"},
    };
    return cultures;
}

const CultureNumberFormat& CultureTable::CurrentNumberFormat() {
    static const CultureNumberFormat invariant{".", ","};
    return invariant;
}

}  // namespace Host
