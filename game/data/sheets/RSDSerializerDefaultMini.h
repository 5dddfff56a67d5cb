#pragma once
// A second sheet serializer over a dictionary-based JSON reading: the objects of the document are
// read sorted by member name, not in document order. The game uses RSDSerializerDefaultLit.
//
// What the lost order changes:
//   - The row id is unaffected: it comes from the member named "id" in any letter case (or the
//     row's position), found by name either way.
//   - A description's field names are the row's column names in name order, without the column
//     named "id" in any letter case. A first column named otherwise cannot be told apart and
//     stays among the field names. Readers that rely on column order (localization's language
//     columns) should use RSDSerializerDefaultLit.
//   - Tabs are read in name order; rows keep their order (arrays are ordered).
//   - A column repeated in one row object keeps its last value.

#include "game/data/sheets/RSDSerializerBase.h"

namespace Framework::Data {

class RSDSerializerDefaultMini : public RSDSerializerBase {
public:
    // Rows filled by the game's converter, per member type at compile time.
    explicit RSDSerializerDefaultMini(std::shared_ptr<const RowTypeRegistry> registry)
        : RSDSerializerBase(std::move(registry)) {}
    // Rows filled by `converter`; none logs "[RSDSerializerDefaultMini] Creating default converter
    // 'RSDConverterDefault' ..." and uses a new RSDConverterDefault.
    RSDSerializerDefaultMini(std::shared_ptr<const RowTypeRegistry> registry,
                             std::shared_ptr<const IRSDConverter> converter)
        : RSDSerializerBase(std::move(registry), std::move(converter), "RSDSerializerDefaultMini") {}

    ParsedSheets Deserialize(std::vector<RSDSheetDesc>& descriptions, std::string_view json) const override;
};

}  // namespace Framework::Data
