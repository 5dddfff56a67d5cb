#pragma once
// The game's sheet serializer: reads the JSON document (member order kept, so each row's first
// member is its id column) and fills rows of the registered row classes.

#include "game/data/sheets/RSDSerializerBase.h"

namespace Framework::Data {

class RSDSerializerDefaultLit : public RSDSerializerBase {
public:
    // The game's form: rows filled by the game's converter, per member type at compile time.
    explicit RSDSerializerDefaultLit(std::shared_ptr<const RowTypeRegistry> registry)
        : RSDSerializerBase(std::move(registry)) {}
    // Rows filled by `converter`; none logs "[RSDSerializerDefaultLit] Creating default converter
    // 'RSDConverterDefault' ..." and uses a new RSDConverterDefault.
    RSDSerializerDefaultLit(std::shared_ptr<const RowTypeRegistry> registry,
                            std::shared_ptr<const IRSDConverter> converter)
        : RSDSerializerBase(std::move(registry), std::move(converter), "RSDSerializerDefaultLit") {}

    ParsedSheets Deserialize(std::vector<RSDSheetDesc>& descriptions, std::string_view json) const override;
};

}  // namespace Framework::Data
